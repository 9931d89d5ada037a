// A placement through the headless driver, as automation makes it ("cell X Y" twice, each line
// parsed, run for its frames and answered in JSON), beside its floor: the bare line protocol
// (bench/bare/headless_loop.h) placing on its own board in the same way. Both tap quiet cells,
// so no placement combines, and start over off the clock when the board fills up: the game as
// a game begun on that board, its record of moves started afresh (else every iteration would add
// to one record that no game could reach, and the figure would grow with the iteration count).
// The game's store is in memory here: the commit is bench_store's figure.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bare/headless_loop.h"
#include "board/touch_game.h"
#include "driver/driver.h"
#include "game/session.h"
#include "quiet_cell.h"
#include "rules/board_codec.h"

namespace gd {
namespace {

std::string cellLine(Cell c) {
  return "cell " + std::to_string(c.x) + " " + std::to_string(c.y);
}

void BM_DriverPlacement(benchmark::State& state) {
  SessionOptions options;
  options.prefsPath = "";
  options.seed = 11;
  options.scene = "level1";
  options.echoLog = false;
  GameSession session(std::move(options));
  Grid start{};
  start[0][0] = 1;
  const std::string fresh = "set jewMap str " + encodeBoard(start);
  Driver driver(session);
  for (const std::string& line :
       {std::string("set firstPlay int 1"), fresh, std::string("scene level1")}) {
    driver.handle(line);
  }
  TouchGame* board = session.engine().findBehaviour<TouchGame>();
  std::size_t answered = 0;
  for (auto _ : state) {
    const std::optional<Cell> at =
        board ? bench::quietCell(board->grid(), board->slots().current) : std::nullopt;
    if (!at) {
      state.PauseTiming();
      driver.handle(fresh);
      driver.handle("del moves");
      driver.handle("scene level1");
      board = session.engine().findBehaviour<TouchGame>();
      state.ResumeTiming();
      if (!board) {
        state.SkipWithError("no board");
        return;
      }
      continue;
    }
    const std::string line = cellLine(*at);
    answered += driver.handle(line).size();
    answered += driver.handle(line).size();
  }
  benchmark::DoNotOptimize(answered);
}
BENCHMARK(BM_DriverPlacement)->Unit(benchmark::kMicrosecond);

void BM_BareDriverPlacement(benchmark::State& state) {
  bench::BareHeadless bare;
  std::size_t answered = 0;
  for (auto _ : state) {
    const std::optional<Cell> at = bench::quietCell(bare.grid(), bare.current());
    if (!at) {
      bare.reset();
      continue;
    }
    const std::string line = cellLine(*at);
    answered += bare.handle(line).size();
    answered += bare.handle(line).size();
  }
  benchmark::DoNotOptimize(answered);
}
BENCHMARK(BM_BareDriverPlacement)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gd
