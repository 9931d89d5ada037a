// A game is an exact value: played in one process, or quit and reopened by a new process every
// few placements (each with a different session seed), it ends in exactly the same state,
// because the game's random source is saved with every board.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "game/session.h"
#include "profile/keys.h"
#include "rel_support.h"
#include "rules/grid.h"
#include "rules/turn.h"

namespace gd::reltest {
namespace {

using nlohmann::json;

// The empty cell whose placement merges most (the first in cell order on a tie): a player who
// lasts, so the game runs long enough to cross many reopenings.
std::optional<Cell> bestCell(const json& state) {
  Grid grid{};
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) grid[x][y] = state["board"][x][y];
  }
  const int32_t code = state["slots"]["cJewNo"];
  std::optional<Cell> best;
  std::size_t most = 0;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (grid[x][y] != kEmpty) continue;
      const std::size_t merged = applyMove(grid, {x, y}, code).merge.cells.size();
      if (!best || merged > most) {
        best = Cell{x, y};
        most = merged;
      }
    }
  }
  return best;
}

// The game's state after each of up to `placements` placements, a new session every `every`.
std::vector<json> play(const std::string& path, int placements, int every) {
  std::vector<json> trace;
  int done = 0;
  for (uint64_t run = 0; done < placements; ++run) {
    SessionOptions options;
    options.prefsPath = path;
    options.seed = 1000 + run;  // a new process draws its own session seed
    options.scene = "MainMenu";
    options.echoLog = false;
    GameSession session(std::move(options));
    Driver driver(session);
    ask(driver, "set firstPlay int 1");
    // Every rank already reached: no rank panel holds the board still mid-game.
    for (std::string_view flag : keys::kScoreMilestones)
      ask(driver, "set " + std::string(flag) + " int 1");
    ask(driver, "set " + std::string(keys::kScoreCS) + " int 1");
    ask(driver, "scene level1");
    ask(driver, "frames 30");
    for (int i = 0; i < every && done < placements; ++i, ++done) {
      const json state = ask(driver, "state");
      const std::optional<Cell> cell = bestCell(state);
      if (!cell) return trace;
      const std::string tap = "cell " + std::to_string(cell->x) + " " + std::to_string(cell->y);
      ask(driver, tap);
      ask(driver, tap);
      ask(driver, "frames 40");  // the monsters' steps and the merges play out
      trace.push_back(ask(driver, "state"));
      if (trace.back()["profile"]["isFail"]) return trace;  // the game is over
    }
    ask(driver, "quit");
  }
  return trace;
}

TEST(ResumeExact, AGameReopenedEveryTwentyPlacementsEndsAsOnePlayedThrough) {
  ScratchDir scratch{"resume"};
  const std::vector<json> straight = play(scratch.file("straight.sqlite3"), 200, 200);
  const std::vector<json> reopened = play(scratch.file("reopened.sqlite3"), 200, 20);
  ASSERT_GT(straight.size(), 20u) << "the game crossed a reopening";
  for (std::size_t i = 0; i < std::min(straight.size(), reopened.size()); ++i) {
    SCOPED_TRACE("placement " + std::to_string(i + 1));
    const json& a = straight[i];
    const json& b = reopened[i];
    ASSERT_EQ(b["board"], a["board"]);
    ASSERT_EQ(b["slots"], a["slots"]);
    for (const char* field : {"cScore", "cCoin", "gameStep", "rngDraws", "isFail"}) {
      ASSERT_EQ(b["profile"][field], a["profile"][field]) << field;
    }
  }
  EXPECT_EQ(reopened.size(), straight.size());
}

}  // namespace
}  // namespace gd::reltest
