// The board rules in the headless game: the wildcard's search on a crowded board, the monster
// pass with six monsters, and whole games of automatic play with the store in memory and in
// SQLite.

#include <benchmark/benchmark.h>

#include <string>

#include "profile/game_data.h"
#include "profile/round.h"
//
#include "board/touch_game.h"
#include "game/session.h"
#include "platform/pref_store.h"
#include "rules/board_codec.h"
#include "rules/grid.h"
#include "temp_dir.h"
#include "touch_game_probe.h"

namespace gd {
namespace {

std::unique_ptr<GameSession> openBoard(const Grid& board, int32_t current,
                                       const std::string& prefsPath = "") {
  SessionOptions options;
  options.prefsPath = prefsPath;
  options.seed = 5;
  options.scene = "level1";
  options.echoLog = false;
  auto session = std::make_unique<GameSession>(std::move(options));
  session->prefs().SetInt("firstPlay", 1);
  session->prefs().SetString("jewMap", encodeBoard(board));
  session->prefs().SetInt("cjew", current);
  session->prefs().SetInt("cpreview", 1);
  session->frame({});
  return session;
}

// Ones and twos in a checkerboard with one empty cell at (2, 2): a wildcard there tries every
// value, 1 to 9 and both relics, and finds nothing (its worst case).
Grid crowded() {
  Grid g{};
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) g[x][y] = 1 + (x + y) % 2;
  }
  g[2][2] = kEmpty;
  return g;
}

void BM_CheckCombineWildcardCrowded(benchmark::State& state) {
  auto session = openBoard(crowded(), kWildcard);
  TouchGame* board = session->engine().findBehaviour<TouchGame>();
  for (auto _ : state) {
    TouchGameProbe::checkCombine(*board, 2, 2);
    benchmark::DoNotOptimize(board->pulsing().data());
  }
}
BENCHMARK(BM_CheckCombineWildcardCrowded);

// Six monsters that can all still move: each costs a code check, and the pass ends with the
// edge redraw.
void BM_MonsterPassSixMonsters(benchmark::State& state) {
  Grid g{};
  for (int i = 0; i < 6; ++i) g[i][i % 2 == 0 ? 1 : 4] = kMonster;
  g[0][0] = 3;
  g[5][5] = 4;
  auto session = openBoard(g, 1);
  TouchGame* board = session->engine().findBehaviour<TouchGame>();
  for (auto _ : state) {
    Grid grid = board->grid();
    TouchGameProbe::checkMonster(*board, passMonsters(grid));
    session->engine().views().sweep();
  }
}
BENCHMARK(BM_MonsterPassSixMonsters)->Unit(benchmark::kMicrosecond);

// Whole games of automatic play (a touch every 0.01 s, every second one confirming), from a
// fresh board to the reload after game over. Reports the turns a game took.
void autoPlay(benchmark::State& state, const std::string& path) {
  auto session = openBoard(Grid{}, 1, path);
  // The automatic touches are drawn over a 500 x 900 pixel screen; on the game's 720 x 1280
  // screen they miss the right column and the bottom rows, and no game could end.
  session->engine().camera().screenWidth = 500;
  session->engine().camera().screenHeight = 900;
  // The round of the scene now open: a game over ends it, the reload brings a fresh one.
  const auto over = [&session] {
    const Round* round = session->engine().services().find<Round>();
    return round && round->isFail;
  };
  int64_t frames = 0;
  constexpr int kFrameCap = 200000;
  for (auto _ : state) {
    TouchGame* board = session->engine().findBehaviour<TouchGame>();
    if (!board) {
      state.SkipWithError("no board");
      break;
    }
    board->setTestMode(true);
    int f = 0;
    while (!over() && f < kFrameCap) {
      session->frame({});
      ++f;
    }
    while (over() && f < kFrameCap) {
      session->frame({});
      ++f;
    }
    if (f >= kFrameCap) {
      state.SkipWithError("a game did not end");
      break;
    }
    frames += f;
  }
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["frames/game"] =
      static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_AutoPlayGamesInMemory(benchmark::State& state) {
  autoPlay(state, "");
}
BENCHMARK(BM_AutoPlayGamesInMemory)->Unit(benchmark::kMillisecond);

void BM_AutoPlayGamesSqlite(benchmark::State& state) {
  const bench::TempDir dir("board-rules");
  autoPlay(state, dir.file("prefs.sqlite3"));
}
BENCHMARK(BM_AutoPlayGamesSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gd
