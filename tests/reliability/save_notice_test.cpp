// What the player and the driver are told when saving does not work: a damaged save replaced at
// start (for twenty seconds of play), a disk that refuses writes during play (and saving that
// comes back), and the driver's quit that reports a last save, or a last flush, that failed.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "driver/driver.h"
#include "game/session.h"
#include "rel_support.h"
#include "shim_vfs.h"

namespace gd::reltest {
namespace {

using nlohmann::json;

constexpr const char* kVfs = "gd-notice";

json ask(Driver& driver, const std::string& line) {
  return json::parse(driver.handle(line));
}

class SaveNotice : public ::testing::Test {
 public:
  void SetUp() override { installShimVfs(kVfs, false); }
  void TearDown() override { setShimHook({}); }
  ScratchDir scratch{"notice"};
  std::string path = scratch.file("prefs.sqlite3");
};

// A save of ours that SQLite cannot read: its header, then nothing a database could be.
const std::string kDamagedSave =
    std::string("SQLite format 3\0", 16) + "a save that is not one any more, and long enough";

TEST_F(SaveNotice, ADamagedSaveReplacedAtStartIsNamedInState) {
  writeFile(path, kDamagedSave);
  GameSession session(shimSession(path, kVfs));
  Driver driver(session);
  const std::string notice = ask(driver, "state").at("notice");
  EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
  EXPECT_NE(notice.find("prefs.sqlite3.damaged-"), std::string::npos) << notice;
  EXPECT_EQ(ask(driver, "quit").at("ok"), true);
}

TEST_F(SaveNotice, TheDamagedSaveNoticeLastsTwentySecondsOfPlay) {
  writeFile(path, kDamagedSave);
  GameSession session(shimSession(path, kVfs));
  Driver driver(session);
  ask(driver, "wait 19");
  const std::string notice = ask(driver, "state").at("notice");
  EXPECT_NE(notice.find("Your save was damaged"), std::string::npos) << notice;
  ask(driver, "wait 1.5");
  EXPECT_EQ(ask(driver, "state").at("notice"), "");
}

TEST_F(SaveNotice, AFailingDiskIsShownRetriedAndReportedByQuit) {
  bool full = false;
  setShimHook([&full](const FileEvent& e) {
    return full && e.op == FileOp::Write ? SQLITE_FULL : SQLITE_OK;
  });
  GameSession session(shimSession(path, kVfs));
  Driver driver(session);
  EXPECT_EQ(ask(driver, "state").at("notice"), "");

  full = true;
  ask(driver, "set coin str 777");
  const std::string notice = ask(driver, "state").at("notice");
  EXPECT_NE(notice.find("Saving has stopped (no space left)"), std::string::npos) << notice;

  full = false;
  ask(driver, "wait 1.1");  // the next attempt, a second later, goes through
  EXPECT_EQ(ask(driver, "state").at("notice"), "Saving works again.");
  ask(driver, "wait 5");
  EXPECT_EQ(ask(driver, "state").at("notice"), "");

  full = true;
  ask(driver, "set coin str 778");
  const json quit = ask(driver, "quit");
  EXPECT_EQ(quit.at("ok"), false);
  EXPECT_NE(quit.at("error").get<std::string>().find("could not be written"), std::string::npos);
}

TEST_F(SaveNotice, TheDriverExitsNonZeroWhenItsLastSaveFailed) {
  bool full = false;
  setShimHook([&full](const FileEvent& e) {
    return full && e.op == FileOp::Write ? SQLITE_FULL : SQLITE_OK;
  });
  GameSession session(shimSession(path, kVfs));
  Driver driver(session);
  full = true;
  std::istringstream in("set coin str 5\n");
  std::ostringstream out;
  EXPECT_EQ(driver.run(in, out), 1);
}

// How a run ends, through `quit` and through the end of its input: ok and exit 0 only when what
// the player did is on the disk, or the run was kept in memory on purpose.
TEST_F(SaveNotice, QuitIsOkOnlyWhenTheLastSaveAndItsFlushWereWritten) {
  struct Case {
    const char* name;
    std::optional<FileOp> failing;  // from the last change on, this operation fails
    bool memoryOnPurpose;
    bool secondCopy;
    const char* error;  // "" for ok
  };
  const Case cases[] = {
      {"written", std::nullopt, false, false, ""},
      {"memory on purpose", std::nullopt, true, false, ""},
      {"commit refused", FileOp::Write, false, false,
       "the last save could not be written (a disk error)"},
      {"flush refused", FileOp::Sync, false, false,
       "the last save could not be written (a disk error)"},
      {"second copy", std::nullopt, false, true,
       "nothing from this run was saved: Another copy of the game is already running"},
  };
  for (const Case& c : cases) {
    for (bool endOfInput : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (endOfInput ? ", end of input" : ", quit"));
      ScratchDir dir{"quit"};
      const std::string at = dir.file("prefs.sqlite3");
      std::unique_ptr<GameSession> first;
      if (c.secondCopy) first = std::make_unique<GameSession>(shimSession(at, kVfs));
      SessionOptions options = shimSession(at, kVfs);
      if (c.memoryOnPurpose) options.prefsPath = "";
      GameSession session(std::move(options));
      Driver driver(session);
      setShimHook(
          [&c](const FileEvent& e) { return c.failing == e.op ? SQLITE_IOERR : SQLITE_OK; });
      ask(driver, "set coin str 6");
      std::istringstream in(endOfInput ? "" : "quit\n");
      std::ostringstream out;
      const int code = driver.run(in, out);
      setShimHook({});
      EXPECT_EQ(code, *c.error ? 1 : 0);
      if (endOfInput) continue;
      const json answer = json::parse(out.str());
      EXPECT_EQ(answer.at("ok"), !*c.error) << answer;
      if (*c.error) {
        EXPECT_NE(answer.at("error").get<std::string>().find(c.error), std::string::npos) << answer;
      }
    }
  }
}

}  // namespace
}  // namespace gd::reltest
