// The board's hot paths in the headless game: redrawing the edges after a turn, and one whole
// placement (two taps, four frames) including the store's SQLite commit at the frame ends.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

#include "profile/game_data.h"
//
#include "board/touch_game.h"
#include "game/session.h"
#include "game/snapshot.h"
#include "platform/pref_store.h"
#include "quiet_cell.h"
#include "rules/board_codec.h"
#include "rules/combine.h"
#include "rules/draws.h"
#include "rules/edges.h"
#include "rules/grid.h"
#include "temp_dir.h"
#include "touch_game_probe.h"

namespace gd {
namespace {

// A session in level1 over `board` with the tutorial done; memory store unless a path is given.
std::unique_ptr<GameSession> openBoard(const Grid& board, const std::string& prefsPath = "") {
  SessionOptions options;
  options.prefsPath = prefsPath;
  options.seed = 11;
  options.scene = "level1";
  options.echoLog = false;
  auto session = std::make_unique<GameSession>(std::move(options));
  session->prefs().SetInt("firstPlay", 1);
  session->prefs().SetString("jewMap", encodeBoard(board));
  session->prefs().SetInt("cjew", 1);
  session->prefs().SetInt("cpreview", 2);
  session->frame({});
  return session;
}

// Tiles everywhere, no two equal neighbours: nothing could ever combine.
Grid fullBoard() {
  Grid g{};
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) g[x][y] = 1 + (x + 2 * y) % 5;
  }
  return g;
}

// One redraw after a turn: one cell flips between empty and a tile, so the pattern changes
// around it (a redraw of an unchanged board returns at once).
void refreshAfterTurns(benchmark::State& state, const Grid& board, Cell flipped) {
  auto session = openBoard(board);
  TouchGame* game = session->engine().findBehaviour<TouchGame>();
  const int32_t code = board[flipped.x][flipped.y];
  for (auto _ : state) {
    const int32_t now = game->grid()[flipped.x][flipped.y];
    TouchGameProbe::setCell(*game, flipped, now == code ? (code == 0 ? 4 : 0) : code);
    TouchGameProbe::refreshEage(*game);
    session->engine().views().sweep();
  }
}

void BM_RefreshEageFullBoard(benchmark::State& state) {
  refreshAfterTurns(state, fullBoard(), {2, 3});
}
BENCHMARK(BM_RefreshEageFullBoard);

// For comparison: a sparse board, where most cells get an edge piece or corners.
void BM_RefreshEageSparseBoard(benchmark::State& state) {
  Grid g{};
  g[1][1] = 3;
  g[4][2] = 5;
  g[2][4] = 1;
  refreshAfterTurns(state, g, {3, 3});
}
BENCHMARK(BM_RefreshEageSparseBoard);

std::optional<Cell> quietCell(const TouchGame& board) {
  return bench::quietCell(board.grid(), board.slots().current);
}

// Places non-combining tiles until the board fills up, then starts over off the clock, as a game
// begun on that board (its record of moves afresh, as bench_driver does).
void placeRepeatedly(benchmark::State& state, const std::string& path) {
  Grid start{};
  start[0][0] = 1;
  auto session = openBoard(start, path);
  TouchGame* board = session->engine().findBehaviour<TouchGame>();
  for (auto _ : state) {
    std::optional<Cell> at = quietCell(*board);
    if (!at) {
      state.PauseTiming();
      session->prefs().SetString("jewMap", encodeBoard(start));
      session->prefs().DeleteKey("moves");
      session->engine().loadScene("level1");
      session->frame({});
      board = session->engine().findBehaviour<TouchGame>();
      state.ResumeTiming();
      continue;
    }
    const Vec3 centre = board->cellCentre(at->x, at->y);
    session->tap(centre);
    session->tap(centre);
  }
}

void BM_PlacementWithCommit(benchmark::State& state) {
  const bench::TempDir dir("board");
  placeRepeatedly(state, dir.file("prefs.sqlite3"));
}
BENCHMARK(BM_PlacementWithCommit)->Unit(benchmark::kMicrosecond);

// The same with a memory-only store: the part of a placement that is not the SQLite commit.
void BM_PlacementInMemory(benchmark::State& state) {
  placeRepeatedly(state, "");
}
BENCHMARK(BM_PlacementInMemory)->Unit(benchmark::kMicrosecond);

// The lower bound of a placement: the same rules in a bare loop over a grid, on the same quiet
// cells as above (the board started over when it fills). The first tap's preview search; the
// second tap's search, the tile and its merge, the next supply tile, the game-over test, the
// edge pieces, the saved board and the turn's ten values written to a map.
void BM_BarePlacement(benchmark::State& state) {
  Grid start{};
  start[0][0] = 1;
  Grid grid = start;
  int32_t current = 1, preview = 2;
  int turn = 0;
  Random random(11);
  std::map<std::string, std::string, std::less<>> store;
  for (auto _ : state) {
    const std::optional<Cell> at = bench::quietCell(grid, current);
    if (!at) {
      grid = start;
      continue;
    }
    benchmark::DoNotOptimize(findCombination(grid, *at, kPlacementCheck, current, false));
    const CombineSearch s = findCombination(grid, *at, kPlacementCheck, current, false);
    grid[at->x][at->y] = current;
    if (s.count() >= 3) applyMerge(grid, s.members, *at, s.result);
    current = std::exchange(preview, drawTile(random, countMonsters(grid), false));
    benchmark::DoNotOptimize(isFull(grid));
    benchmark::DoNotOptimize(edgePieces(grid).size());
    ++turn;
    store["jewMap"] = encodeBoard(grid);
    for (const char* key :
         {"cjew", "cpreview", "ready1", "ready2", "coin", "score", "nj1", "gameStep", "bestjew"}) {
      store[key] = std::to_string(turn + current);
    }
    benchmark::DoNotOptimize(store.size());
  }
}
BENCHMARK(BM_BarePlacement)->Unit(benchmark::kMicrosecond);

// The floor under a placement: four frames of the same scene with no input.
void BM_FourIdleFrames(benchmark::State& state) {
  Grid start{};
  start[0][0] = 1;
  auto session = openBoard(start);
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) session->frame({});
  }
}
BENCHMARK(BM_FourIdleFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gd
