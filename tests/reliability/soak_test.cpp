// Soak: automatic play, headless, on a memory store, with the board's invariants checked after
// every turn: the grid and the tile views agree cell by cell (name, tag, template), a grid
// marker stands under exactly the cells that hold a tile, views and scheduler entries stay
// bounded, and coins and scores never go negative. The test command plays a short form;
// scripts/soak.sh sets GD_SOAK_PLACEMENTS for the long one.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "auto_play.h"
#include "board/touch_game.h"
#include "profile/game_data.h"
#include "rel_support.h"
#include "rules/grid.h"

namespace gd::reltest {
namespace {

// Far above what one board can need (36 tiles, 36 markers, edges, slots, effects, panels), far
// below what a leak of a few views per turn reaches in a long run.
constexpr size_t kMaxViews = 1500;
constexpr size_t kMaxScheduled = 1500;

bool validCode(int32_t c) {
  return c == 0 || (c >= 1 && c <= 10) || (c >= 200 && c <= 202) || c > 999;
}

// Every broken invariant of the board as it stands, "" when there is none.
std::string boardProblems(AutoPlay& play, TouchGame& board) {
  Engine& engine = play.engine();
  // The selection preview carries the name of the chosen empty cell until it is confirmed.
  const View* selection = engine.views().get(board.selectionView());
  std::map<std::string, std::vector<const View*>> byName;
  for (ViewId id : engine.views().all()) {
    const View* v = engine.views().get(id);
    if (v != selection && (v->name().starts_with("jew_") || v->name().starts_with("grid_"))) {
      byName[v->name()].push_back(v);
    }
  }
  std::string out;
  auto problem = [&out](const std::string& what) {
    if (out.size() < 2000) out += what + "; ";
  };
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      const int32_t code = board.grid()[x][y];
      const std::string cell = std::to_string(x) + "_" + std::to_string(y);
      if (!validCode(code)) problem("cell " + cell + " holds code " + std::to_string(code));
      const auto& tiles = byName["jew_" + cell];
      const auto& markers = byName["grid_" + cell];
      if (code == 0) {
        if (!tiles.empty()) problem("empty cell " + cell + " has a tile view");
      } else if (tiles.size() != 1) {
        problem("cell " + cell + " (" + std::to_string(code) + ") has " +
                std::to_string(tiles.size()) + " tile views");
      } else {
        const View* v = tiles.front();
        const char* tag = code > 999 ? "monster" : "jew";
        if (v->tag != tag) problem("cell " + cell + " tile view tagged " + v->tag);
        if (v->templateName != board.tileTemplate(code)) {
          problem("cell " + cell + " (" + std::to_string(code) + ") shows " + v->templateName);
        }
      }
      const size_t wantMarkers = code >= 1 && code <= 999 ? 1 : 0;
      if (markers.size() != wantMarkers) {
        problem("cell " + cell + " (" + std::to_string(code) + ") has " +
                std::to_string(markers.size()) + " grid markers");
      }
    }
  }
  const GameData& profile = engine.services().get<GameData>();
  if (profile.cCoin < 0 || profile.cScore < 0 || profile.bestScore < 0) {
    problem("negative coins or score");
  }
  return out;
}

// Tiles that landed on empty cells in one frame: a placement, with or without a merge (a merge
// empties the other cells and fills the tapped one). Monster steps land 1001 and are not counted.
int landings(const Grid& before, const Grid& after) {
  int n = 0;
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) n += before[x][y] == 0 && after[x][y] >= 1 && after[x][y] <= 999;
  }
  return n;
}

TEST(Soak, AutomaticPlayKeepsTheBoardAndItsViewsInStep) {
  const long placements = runSize("GD_SOAK_PLACEMENTS", 3000);
  AutoPlay play(AutoPlayOptions{.prefsPath = "", .seed = 7});
  long placed = 0, frames = 0, checked = 0, failures = 0, games = 1;
  size_t maxViews = 0, maxScheduled = 0;
  // A new game is a new board view; the controller's address may be reused by the next scene.
  ViewId lastBoard;
  Grid lastGrid{};
  std::string lastSlots;
  const auto start = std::chrono::steady_clock::now();
  while (placed < placements) {
    play.frame();
    ++frames;
    play.log().drain();
    ASSERT_LT(frames, placements * 100 + 1000) << "automatic play stopped placing tiles";
    maxViews = std::max(maxViews, play.engine().views().size());
    maxScheduled = std::max(maxScheduled, play.engine().scheduler().size());
    ASSERT_LE(play.engine().views().size(), kMaxViews) << "views leak, frame " << frames;
    ASSERT_LE(play.engine().scheduler().size(), kMaxScheduled) << "waits leak, frame " << frames;
    TouchGame* board = play.board();
    if (!board || play.engine().sceneSwitchPending()) continue;
    const Grid grid = board->grid();
    const std::string slots = std::to_string(board->slots().current) + "," +
                              std::to_string(board->slots().preview) + "," + board->chosenCell();
    if (board->self() != lastBoard) {
      games += static_cast<bool>(lastBoard);
    } else {
      placed += landings(lastGrid, grid);
    }
    const bool changed = board->self() != lastBoard || grid != lastGrid || slots != lastSlots;
    lastBoard = board->self();
    lastGrid = grid;
    lastSlots = slots;
    if (!changed) continue;  // a frame without a touch or a move
    ++checked;
    if (const std::string p = boardProblems(play, *board); !p.empty()) {
      if (++failures <= 5) ADD_FAILURE() << "frame " << frames << ": " << p;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "[ soak ] " << placed << " placements in " << frames << " frames, " << games
            << " games, " << seconds << " s: " << placed / seconds << " placements/s; max views "
            << maxViews << ", max scheduled " << maxScheduled << ", frames with problems "
            << failures << " of " << checked << "\n";
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace gd::reltest
