// Kill during play and power loss. The turn writer plays automatically on a store file and
// acknowledges every committed frame; it is killed with SIGKILL at a drawn place, and the file
// must then pass SQLite's integrity check and hold the acknowledged turn or the one being
// committed: never a mix of two turns, never an older one. A power loss also drops the unsynced
// tail of the write-ahead log, which may lose turns (counted) but must not mix them.
//
// The places are drawn from the work, not the clock: after an acknowledged frame, or just before
// a drawn write to the store's files, where the writer halts and waits for its kill. The same
// draws give the same verdicts on any machine. Without frame transactions, kills drawn inside
// the frames that change several keys must find mixed saves: that is the proof that the check
// sees the fault it guards against.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <pcg_random.hpp>
#include <random>

#include "platform/engine.h"
#include "rel_support.h"
#include "turn_runs.h"

namespace gd::reltest {
namespace {

namespace fs = std::filesystem;

// The length of each seed's reference game; every kill point is drawn inside it.
constexpr long kFrames = 1000;
constexpr uint64_t kSeeds[] = {11, 12, 13};

struct Tally {
  std::map<Verdict, int> verdicts;
  long turnsLost = 0;
  long framesLost = 0, mostFramesLost = 0;  // frames of play a run lost
  long inCommits = 0;                       // kills that landed inside a frame's writes
  int count(Verdict v) const {
    auto it = verdicts.find(v);
    return it == verdicts.end() ? 0 : it->second;
  }
  void print(const char* what, long runs) const {
    std::cout << "[ " << what << " ] runs " << runs << ": intact " << count(Verdict::Intact)
              << ", integrity failures " << count(Verdict::IntegrityFailure) << ", mixed "
              << count(Verdict::Mixed) << ", lost " << count(Verdict::Lost)
              << " (turns lost in all " << turnsLost << "); killed inside a frame's writes "
              << inCommits << "\n";
  }
  double mostSecondsLost() const { return mostFramesLost * Engine::kFrameSeconds; }
  void printSecondsLost(long runs) const {
    std::cout << "[ power loss ] seconds of play lost: at most " << mostSecondsLost()
              << ", on average " << framesLost * Engine::kFrameSeconds / static_cast<double>(runs)
              << " per run\n";
  }
};

enum class Fault { Kill, PowerLoss };

// Drops the write-ahead log's unsynced tail at a random point, as a power cut would.
void dropUnsyncedTail(const std::string& path, const RunReport& run, pcg32& rng) {
  const std::string wal = path + "-wal";
  std::error_code ec;
  const auto size = static_cast<long>(fs::file_size(wal, ec));
  if (ec || run.walDirtyFrom < 0 || size <= run.walDirtyFrom) return;
  const long cut = std::uniform_int_distribution<long>(run.walDirtyFrom, size)(rng);
  ASSERT_EQ(::truncate(wal.c_str(), cut), 0);
}

// The saved state and the writes after every frame of each seed's game, from one whole run.
// How the store commits does not change the game, only its writes: one reference per seed and
// way of committing serves every test.
const RunReport& reference(uint64_t seed, bool perChange) {
  static std::map<std::pair<uint64_t, bool>, RunReport> references;
  const auto key = std::make_pair(seed, perChange);
  if (auto it = references.find(key); it != references.end()) return it->second;
  ScratchDir scratch("reference");
  return references[key] = referenceRun(
             WriterArgs{
                 .prefsPath = scratch.file("prefs.sqlite3"), .seed = seed, .perChange = perChange},
             kFrames);
}

long keysChanged(const std::string& before, const std::string& after) {
  const auto a = nlohmann::json::parse(before), b = nlohmann::json::parse(after);
  long n = 0;
  for (const auto& [key, value] : b.items()) n += !a.contains(key) || a[key] != value;
  for (const auto& [key, value] : a.items()) n += !b.contains(key);
  return n;
}

// The frames whose save changes several keys: committed one change at a time, a kill inside
// their writes leaves some of the frame's changes without the others.
std::vector<long> multiChangeFrames(const RunReport& ref) {
  std::vector<long> frames;
  for (long k = 1; k <= kFrames; ++k) {
    if (ref.writes[k] - ref.writes[k - 1] > 1 &&
        keysChanged(stateAt(ref, k - 1), stateAt(ref, k)) > 1) {
      frames.push_back(k);
    }
  }
  return frames;
}

enum class Draw { Anywhere, InsideMultiChangeFrames };

// A quarter of the kills between frames, the rest just before a write: anywhere in the game, or
// past the first write of a frame that changes several keys.
KillPoint drawKill(const RunReport& ref, Draw draw, pcg32& rng) {
  using Kind = KillPoint::Kind;
  const auto uniform = [&rng](long lo, long hi) {
    return std::uniform_int_distribution<long>(lo, hi)(rng);
  };
  if (draw == Draw::InsideMultiChangeFrames) {
    const std::vector<long> frames = multiChangeFrames(ref);
    if (frames.empty()) {
      ADD_FAILURE() << "no frame of the reference changes several keys";
      return {Kind::AfterFrame, 0};
    }
    const long k = frames[static_cast<size_t>(uniform(0, static_cast<long>(frames.size()) - 1))];
    return {Kind::AtWrite, uniform(ref.writes[k - 1] + 2, ref.writes[k])};
  }
  if (uniform(0, 3) == 0) return {Kind::AfterFrame, uniform(0, kFrames - 1)};
  return {Kind::AtWrite, uniform(ref.writes[0] + 1, ref.writes[kFrames])};
}

std::string describe(const KillPoint& p) {
  return (p.kind == KillPoint::Kind::AfterFrame ? "after frame " : "at write ") +
         std::to_string(p.at);
}

Tally killMany(long runs, bool perChange, Fault fault, Draw draw, uint64_t rngSeed) {
  ScratchDir scratch("kill");
  pcg32 rng(rngSeed);
  Tally tally;
  for (long i = 0; i < runs; ++i) {
    const uint64_t seed = kSeeds[static_cast<size_t>(i) % std::size(kSeeds)];
    const RunReport& ref = reference(seed, perChange);
    const fs::path dir = scratch.path() / "run";
    fs::remove_all(dir);
    fs::create_directory(dir);
    const std::string path = (dir / "prefs.sqlite3").string();
    const KillPoint point = drawKill(ref, draw, rng);
    const RunReport run =
        killedRun(WriterArgs{.prefsPath = path, .seed = seed, .perChange = perChange}, point);
    if (fault == Fault::PowerLoss) dropUnsyncedTail(path, run, rng);
    const Judgement j = judge(path, reference(seed, false), run);
    ++tally.verdicts[j.verdict];
    tally.inCommits += point.kind == KillPoint::Kind::AtWrite;
    tally.turnsLost += j.turnsLost;
    tally.framesLost += j.framesLost;
    tally.mostFramesLost = std::max(tally.mostFramesLost, j.framesLost);
    if (j.verdict == Verdict::IntegrityFailure ||
        (j.verdict == Verdict::Lost && fault == Fault::Kill)) {
      ADD_FAILURE() << "run " << i << " (seed " << seed << ") killed " << describe(point) << ": "
                    << j.detail;
    }
  }
  return tally;
}

TEST(KillDuringPlay, NoIntegrityFailureNoMixNoLoss) {
  const long runs = runSize("GD_KILLS", 40);
  const Tally t = killMany(runs, false, Fault::Kill, Draw::Anywhere, 1);
  t.print("kill", runs);
  EXPECT_EQ(t.count(Verdict::IntegrityFailure), 0);
  EXPECT_EQ(t.count(Verdict::Mixed), 0);
  EXPECT_EQ(t.count(Verdict::Lost), 0);
}

TEST(KillDuringPlay, WithoutFrameTransactionsTheCheckFindsMixedSaves) {
  const long runs = runSize("GD_KILLS_UNSAFE", 40);
  const Tally t = killMany(runs, true, Fault::Kill, Draw::InsideMultiChangeFrames, 2);
  t.print("kill, one change at a time", runs);
  EXPECT_GT(t.count(Verdict::Mixed), 0);
}

TEST(PowerLoss, UnsyncedTailLostNoIntegrityFailureNoMix) {
  const long runs = runSize("GD_POWER_LOSSES", 30);
  const Tally t = killMany(runs, false, Fault::PowerLoss, Draw::Anywhere, 3);
  t.print("power loss", runs);
  t.printSecondsLost(runs);
  EXPECT_EQ(t.count(Verdict::IntegrityFailure), 0);
  EXPECT_EQ(t.count(Verdict::Mixed), 0);
  // Checkpoints every few seconds of play bound what a power cut takes.
  EXPECT_LE(t.mostSecondsLost(), 5.0);
}

}  // namespace
}  // namespace gd::reltest
