// What the player and the driver are told when saving does not work: a damaged save replaced at
// start, a disk that refuses writes during play (and saving that comes back), and the driver's
// quit that reports a last save that failed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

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

TEST_F(SaveNotice, ADamagedSaveReplacedAtStartIsNamedInState) {
  writeFile(path, "a save that is not one any more, and long enough to be read as one....");
  GameSession session(shimSession(path, kVfs));
  Driver driver(session);
  const std::string notice = ask(driver, "state").at("notice");
  EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
  EXPECT_NE(notice.find("prefs.sqlite3.damaged-"), std::string::npos) << notice;
  EXPECT_EQ(ask(driver, "quit").at("ok"), true);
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

}  // namespace
}  // namespace gd::reltest
