// An undo is a turn like any other: a process killed right after the frame that undid the turn
// reopens on the undone game. The kill is the store's files copied as the frame left them, with
// no shutdown, and opened by a new session.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "driver/driver.h"
#include "game/session.h"
#include "rel_support.h"

namespace gd::reltest {
namespace {

using nlohmann::json;

SessionOptions onFile(const std::string& path) {
  SessionOptions o;
  o.prefsPath = path;
  o.seed = 5;
  o.scene = "MainMenu";
  o.echoLog = false;
  return o;
}

TEST(UndoKill, AKillAfterTheUndoReopensOnTheUndoneGame) {
  ScratchDir scratch{"undo-kill"};
  const std::string path = scratch.file("prefs.sqlite3");
  const std::string killed = scratch.file("killed.sqlite3");
  json undone;
  {
    GameSession session(onFile(path));
    Driver driver(session);
    for (const char* line :
         {"set firstPlay int 1", "set score0K int 1", "set scoreCS int 1", "set nUndo int 2",
          "scene level1", "frames 30", "cell 3 3", "cell 3 3", "frames 40"})
      ask(driver, line);
    undone = ask(driver, "state");
    ask(driver, "cell 0 0");
    ask(driver, "cell 0 0");
    ask(driver, "frames 40");
    ask(driver, "undo");
    ask(driver, "frames 3");
    ASSERT_EQ(ask(driver, "state")["board"], undone["board"]);
    // The kill: the files as the last frame left them, the session never shut down.
    for (const char* suffix : {"", "-wal", "-journal"}) {
      if (std::filesystem::exists(path + suffix))
        std::filesystem::copy_file(path + suffix, killed + suffix);
    }
  }
  GameSession reopened(onFile(killed));
  Driver driver(reopened);
  ask(driver, "scene level1");
  ask(driver, "frames 30");
  const json state = ask(driver, "state");
  EXPECT_EQ(state["board"], undone["board"]);
  EXPECT_EQ(state["slots"], undone["slots"]);
  EXPECT_EQ(state["profile"]["cScore"], undone["profile"]["cScore"]);
  EXPECT_EQ(state["profile"]["rngDraws"], undone["profile"]["rngDraws"]);
}

}  // namespace
}  // namespace gd::reltest
