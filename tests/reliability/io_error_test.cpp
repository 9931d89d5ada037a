// I/O errors under the store: a VFS shim fails the n-th write, sync or truncation, once or from
// then on, for every n until a save gets through untouched. The store must keep the game going,
// log the failure once, and leave the file holding the turn before or the turn after, never a
// mix; a failure that passes must not lose the turn.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/log.h"
#include "rel_support.h"
#include "shim_vfs.h"
#include "store_state.h"

namespace gd::reltest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVfs = "gd-faults";

// Fails the n-th operation of one kind after it is armed, once or from then on.
struct FaultPlan {
  FileOp op = FileOp::Write;
  int nth = 1;
  bool persistent = false;
  int code = SQLITE_IOERR;
  bool armed = false;
  int seen = 0;
  int hits = 0;

  int operator()(const FileEvent& e) {
    if (!armed || e.op != op) return SQLITE_OK;
    ++seen;
    if (seen == nth || (persistent && seen > nth)) {
      ++hits;
      return code;
    }
    return SQLITE_OK;
  }
};

size_t linesWith(const std::vector<std::string>& lines, std::string_view part) {
  size_t n = 0;
  for (const auto& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

// The turn before: a board in play. The turn after changes the board, the slots, the score and
// the coins, adds a key and deletes one, as a placement that ends a tutorial hint would.
void applyTurn(PrefStore& store) {
  store.SetString(
      "jewMap", "1_0_3_2_1_1_0_1001_0_0_2_0_4_4_0_0_0_0_10_0_0_200_200_0_0_0_0_0_0_5_0_6_0_0_1_0_");
  store.SetInt("cjew", 1);
  store.SetInt("cpreview", 2);
  store.SetString("score", "987654330");
  store.SetString("coin", "12545");
  store.SetString("nj1", "901");
  store.SetString("gameStep", "4022");
  store.SetInt("ready2", 3);
  store.DeleteKey("nBomb");
}

struct Case {
  FileOp op;
  int code;
  const char* name;
};

const Case kCases[] = {
    {FileOp::Write, SQLITE_IOERR_WRITE, "write"},
    {FileOp::Write, SQLITE_FULL, "write (disk full)"},
    {FileOp::Sync, SQLITE_IOERR_FSYNC, "sync"},
    {FileOp::Truncate, SQLITE_IOERR_TRUNCATE, "truncate"},
};

TEST(IoErrors, EveryFailingOperationLeavesTheTurnBeforeOrAfter) {
  ScratchDir scratch("ioerr");
  installShimVfs(kVfs, false);
  const PrefStore::Entries before = midGameEntries();
  std::string beforeLine, afterLine;
  {
    Log quiet;
    PrefStore memory(quiet);  // the expected states, computed without a file
    writeEntries(memory, before);
    beforeLine = stateLine(memory.entries());
    applyTurn(memory);
    afterLine = stateLine(memory.entries());
  }

  std::map<std::string, int> tally;
  for (const Case& c : kCases) {
    for (bool persistent : {false, true}) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(c.name) + (persistent ? " from then on" : " once") +
                     ", operation " + std::to_string(n));
        const fs::path dir = scratch.path() / "s";
        fs::remove_all(dir);
        const std::string path = (dir / "prefs.sqlite3").string();
        FaultPlan plan{.op = c.op, .nth = n, .persistent = persistent, .code = c.code};
        setShimHook([&plan](const FileEvent& e) { return plan(e); });
        Log log;
        log.setEcho(false);
        {
          PrefOpenResult r = openPrefStore(path, log, PrefStoreOptions{.vfs = kVfs});
          ASSERT_TRUE(r.store->persistent());
          // Play's clock stands still: the four frames below fall in one second of play, so
          // the store never retries before Save, however slow the machine.
          r.store->setClock([] { return 0.0; });
          writeEntries(*r.store, before);
          r.store->Save();
          plan.armed = true;
          applyTurn(*r.store);
          for (int frame = 0; frame < 4; ++frame) r.store->commitFrame();
          r.store->Save();
          r.store->commitFrame();
          EXPECT_EQ(stateLine(r.store->entries()), afterLine) << "the game lost its own turn";
        }
        setShimHook({});
        const std::vector<std::string> lines = log.drain();
        EXPECT_LE(linesWith(lines, "could not save"), 1u);
        if (plan.hits == 0) break;  // the save went through before the n-th operation

        const ReadBack back = readBack(path);
        EXPECT_EQ(back.integrity, "ok");
        EXPECT_EQ(back.status, PrefOpenResult::Status::Opened);
        const bool isBefore = back.state == beforeLine;
        const bool isAfter = back.state == afterLine;
        EXPECT_TRUE(isBefore || isAfter) << "mixed save: " << back.state;
        if (!persistent) {
          EXPECT_TRUE(isAfter) << "a failure that passed lost the turn";
        }
        ++tally[std::string(c.name) + (persistent ? " persistent" : " once") +
                (isAfter    ? ": after"
                 : isBefore ? ": before"
                            : ": MIXED")];
      }
    }
  }
  for (const auto& [what, count] : tally) std::cout << "[ io ] " << what << ": " << count << "\n";
}

// A disk that is full as the game starts: the save is still shown, the player is told saving
// has stopped, and saving starts once there is room again, in the same run.
TEST(IoErrors, AFullDiskAtStartStopsSavingOnlyUntilThereIsRoom) {
  ScratchDir scratch("full");
  installShimVfs(kVfs, false);
  for (bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "a save with progress" : "no save yet");
    const std::string path = scratch.file(existing ? "saved.sqlite3" : "new.sqlite3");
    if (existing) {
      Log log;
      log.setEcho(false);
      openPrefStore(path, log, {}).store->SetString("coin", "777");
    }
    bool full = true;
    setShimHook([&full](const FileEvent& e) {
      return full && e.op == FileOp::Write ? SQLITE_FULL : SQLITE_OK;
    });
    Log log;
    log.setEcho(false);
    {
      PrefOpenResult r = openPrefStore(path, log, {.vfs = kVfs});
      PrefStore& store = *r.store;
      double now = 0;
      store.setClock([&now] { return now; });
      EXPECT_EQ(store.GetString("coin"), existing ? "777" : "");
      EXPECT_EQ(store.notice(), PrefStore::savingStoppedNotice("no space left"));
      store.SetString("coin", "778");
      store.commitFrame();
      EXPECT_TRUE(store.saveFailing());
      full = false;
      now += PrefStore::kRetrySeconds;
      store.commitFrame();
      EXPECT_FALSE(store.saveFailing()) << store.notice();
      EXPECT_EQ(store.notice(), "Saving works again.");
    }
    setShimHook({});
    EXPECT_EQ(readBack(path).state, R"({"coin":[1,"778"]})");
  }
}

}  // namespace
}  // namespace gd::reltest
