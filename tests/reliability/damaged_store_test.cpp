// Damaged store files: mutants of a real saved game (flipped bits, truncations, zeroed ranges,
// files that are not SQLite at all) opened as the game opens them. Each must either load exactly
// what was written or be refused with a log line, the damaged file kept aside or left alone and
// the game starting afresh. A changed value loaded without a word is the fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pcg_random.hpp>
#include <random>

#include "platform/log.h"
#include "rel_support.h"

namespace gd::reltest {
namespace {

namespace fs = std::filesystem;

enum class Mutation { FlipBits, Truncate, ZeroRange, Garbage, HeaderFlip };
constexpr Mutation kMutations[] = {Mutation::FlipBits, Mutation::Truncate, Mutation::ZeroRange,
                                   Mutation::Garbage, Mutation::HeaderFlip};

std::string mutate(std::string bytes, Mutation m, pcg32& rng) {
  auto below = [&rng](size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
  };
  switch (m) {
    case Mutation::FlipBits:
      for (size_t i = 1 + below(4); i > 0; --i) bytes[below(bytes.size())] ^= char(1 << below(8));
      break;
    case Mutation::HeaderFlip:  // the file header and the first page's own header
      bytes[below(112)] ^= char(1 << below(8));
      break;
    case Mutation::Truncate:
      bytes.resize(below(bytes.size()));
      break;
    case Mutation::ZeroRange: {
      const size_t at = below(bytes.size());
      const size_t len = 1 + below(std::min<size_t>(bytes.size() - at, 2048));
      std::fill_n(bytes.begin() + static_cast<long>(at), len, '\0');
      break;
    }
    case Mutation::Garbage:
      for (char& c : bytes) c = static_cast<char>(below(256));
      bytes.resize(below(bytes.size() * 2));
      break;
  }
  return bytes;
}

bool anyNameStartsWith(const fs::path& dir, const std::string& prefix) {
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().starts_with(prefix)) return true;
  }
  return false;
}

TEST(DamagedStore, EveryMutantLoadsExactlyOrIsRefusedAloud) {
  ScratchDir scratch("damaged");
  const std::string original = scratch.file("original.sqlite3");
  const PrefStore::Entries written = midGameEntries();
  {
    Log log;
    log.setEcho(false);
    PrefOpenResult r = openPrefStore(original, log);
    ASSERT_TRUE(r.store->persistent());
    writeEntries(*r.store, written);
    r.store->Save();
  }
  const std::string bytes = readFile(original);
  ASSERT_GT(bytes.size(), 4096u);

  const long count = runSize("GD_MUTANTS", 2000);
  pcg32 rng(20240611);
  std::map<std::string, int> outcomes;
  int silent = 0;
  for (long i = 0; i < count; ++i) {
    const Mutation m = kMutations[i % std::size(kMutations)];
    const fs::path dir = scratch.path() / "m";
    fs::remove_all(dir);
    fs::create_directory(dir);
    const std::string path = (dir / "prefs.sqlite3").string();
    const std::string mutant = mutate(bytes, m, rng);
    writeFile(path, mutant);

    Log log;
    log.setEcho(false);
    PrefOpenResult r = openPrefStore(path, log);
    const bool loggedProblem = !log.pending().empty();
    const auto& loaded = r.store->entries();
    using Status = PrefOpenResult::Status;
    std::string outcome;
    if (r.status == Status::Opened && loaded == written) {
      outcome = "loaded exactly";
    } else if (r.status == Status::RecoveredFromDamage && loaded.empty() && loggedProblem &&
               anyNameStartsWith(dir, "prefs.sqlite3.damaged-")) {
      outcome = "moved aside, fresh store";
    } else if (r.status == Status::MemoryOnly && loaded.empty() && loggedProblem &&
               readFile(path) == mutant) {
      outcome = "left alone, memory only";
    } else if (r.status == Status::MemoryOnly && loaded == written && loggedProblem &&
               readFile(path) == mutant) {
      // A header that refuses writes: the game plays on with the save's values, saving nothing.
      outcome = "loaded exactly, file refuses writes, memory only";
    } else if (r.status == Status::Created && mutant.empty() && loaded.empty()) {
      outcome = "empty file, fresh store";
    } else {
      outcome = "changed values loaded silently";
      ++silent;
      ADD_FAILURE() << "mutant " << i << " (kind " << static_cast<int>(m) << ") status "
                    << static_cast<int>(r.status) << ", " << loaded.size() << " keys";
    }
    ++outcomes[outcome];
  }
  for (const auto& [what, n] : outcomes) std::cout << "[ mutants ] " << what << ": " << n << "\n";
  EXPECT_EQ(silent, 0);
}

}  // namespace
}  // namespace gd::reltest
