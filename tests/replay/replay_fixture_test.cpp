// A replay code kept in the repository (tests/data/replay_code.txt, an endless game of 94 turns)
// replays to its end here as on the web page, whose browser test plays the same file: a code of
// this version stays playable by every later build of the same version.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "game/session.h"

namespace gd {
namespace {

TEST(ReplayFixture, TheKeptCodeReplaysToItsRecord) {
  std::ifstream in(std::string(GD_SOURCE_DIR) + "/tests/data/replay_code.txt");
  std::string code;
  ASSERT_TRUE(std::getline(in, code));
  SessionOptions o;
  o.prefsPath = "";
  o.scene = "MainMenu";
  o.echoLog = false;
  GameSession session(std::move(o));
  Driver driver(session);
  ASSERT_TRUE(nlohmann::json::parse(driver.handle("replay " + code))["ok"]);
  const nlohmann::json end = nlohmann::json::parse(driver.handle("replayend"));
  EXPECT_EQ(end["replayMatches"], true) << end.dump();
  EXPECT_EQ(end["replayTurn"], 94);
}

}  // namespace
}  // namespace gd
