// Kill during play and power loss. The turn writer plays automatically on a store file and
// acknowledges every committed frame; it is killed with SIGKILL at a random instant, and the file
// must then pass SQLite's integrity check and hold the acknowledged turn or the one being
// committed: never a mix of two turns, never an older one. A power loss also drops the unsynced
// tail of the write-ahead log, which may lose turns (counted) but must not mix them.
//
// Every write to the log is slowed to 1 ms, like a slow card, so that a good share of the kills
// land inside a commit. Without frame transactions the same kills must find mixed saves: that is
// the proof that the check sees the fault it guards against.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <pcg_random.hpp>
#include <random>

#include "platform/engine.h"
#include "rel_support.h"
#include "turn_runs.h"

namespace gd::reltest {
namespace {

namespace fs = std::filesystem;

// Beyond what a run reaches in the longest kill delay, so every kill lands during play.
constexpr long kFrames = 1000;
constexpr long kWriteDelayUs = 1000;
constexpr uint64_t kSeeds[] = {11, 12, 13};

struct Tally {
  std::map<Verdict, int> verdicts;
  long turnsLost = 0;
  long framesLost = 0, mostFramesLost = 0;  // frames of play a run lost
  long furthest = 0;                        // the latest frame any run acknowledged
  int count(Verdict v) const {
    auto it = verdicts.find(v);
    return it == verdicts.end() ? 0 : it->second;
  }
  void print(const char* what, long runs) const {
    std::cout << "[ " << what << " ] runs " << runs << ": intact " << count(Verdict::Intact)
              << ", integrity failures " << count(Verdict::IntegrityFailure) << ", mixed "
              << count(Verdict::Mixed) << ", lost " << count(Verdict::Lost)
              << " (turns lost in all " << turnsLost << "); furthest frame " << furthest << "\n";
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

// The saved state after every frame of each seed's game, from one whole run. How the store
// commits does not change the game, so one reference serves every test.
const RunReport& reference(uint64_t seed) {
  static std::map<uint64_t, RunReport> references;
  if (auto it = references.find(seed); it != references.end()) return it->second;
  ScratchDir scratch("reference");
  return references[seed] = referenceRun(WriterArgs{
             .prefsPath = scratch.file("prefs.sqlite3"), .seed = seed, .frames = kFrames});
}

Tally killMany(long runs, bool perChange, Fault fault, uint64_t rngSeed) {
  ScratchDir scratch("kill");
  pcg32 rng(rngSeed);
  Tally tally;
  for (long i = 0; i < runs; ++i) {
    const uint64_t seed = kSeeds[static_cast<size_t>(i) % std::size(kSeeds)];
    const fs::path dir = scratch.path() / "run";
    fs::remove_all(dir);
    fs::create_directory(dir);
    const std::string path = (dir / "prefs.sqlite3").string();
    WriterArgs args{.prefsPath = path,
                    .seed = seed,
                    .frames = kFrames,
                    .perChange = perChange,
                    .writeDelayUs = kWriteDelayUs};
    const double killAfterMs = std::uniform_real_distribution<double>(3, 400)(rng);
    const RunReport run = killedRun(args, killAfterMs);
    if (fault == Fault::PowerLoss) dropUnsyncedTail(path, run, rng);
    const Judgement j = judge(path, reference(seed), run);
    ++tally.verdicts[j.verdict];
    tally.furthest = std::max(tally.furthest, run.lastOk);
    tally.turnsLost += j.turnsLost;
    tally.framesLost += j.framesLost;
    tally.mostFramesLost = std::max(tally.mostFramesLost, j.framesLost);
    if (j.verdict == Verdict::IntegrityFailure ||
        (j.verdict == Verdict::Lost && fault == Fault::Kill)) {
      ADD_FAILURE() << "run " << i << " killed after " << killAfterMs << " ms: " << j.detail;
    }
  }
  return tally;
}

TEST(KillDuringPlay, NoIntegrityFailureNoMixNoLoss) {
  const long runs = runSize("GD_KILLS", 40);
  const Tally t = killMany(runs, false, Fault::Kill, 1);
  t.print("kill", runs);
  EXPECT_LT(t.furthest, kFrames) << "a run finished before its kill: raise kFrames";
  EXPECT_EQ(t.count(Verdict::IntegrityFailure), 0);
  EXPECT_EQ(t.count(Verdict::Mixed), 0);
  EXPECT_EQ(t.count(Verdict::Lost), 0);
}

TEST(KillDuringPlay, WithoutFrameTransactionsTheCheckFindsMixedSaves) {
  const long runs = runSize("GD_KILLS_UNSAFE", 40);
  const Tally t = killMany(runs, true, Fault::Kill, 2);
  t.print("kill, one change at a time", runs);
  EXPECT_GT(t.count(Verdict::Mixed), 0);
}

TEST(PowerLoss, UnsyncedTailLostNoIntegrityFailureNoMix) {
  const long runs = runSize("GD_POWER_LOSSES", 30);
  const Tally t = killMany(runs, false, Fault::PowerLoss, 3);
  t.print("power loss", runs);
  t.printSecondsLost(runs);
  EXPECT_EQ(t.count(Verdict::IntegrityFailure), 0);
  EXPECT_EQ(t.count(Verdict::Mixed), 0);
  // Checkpoints every few seconds of play bound what a power cut takes.
  EXPECT_LE(t.mostSecondsLost(), 5.0);
}

}  // namespace
}  // namespace gd::reltest
