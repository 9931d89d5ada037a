/*
 * Builds the start of a day's game from its date number. dailyStart seeds one generator, takes the
 * board, the monster's cell and the two tiles from it in turn, and hands it back in the result for
 * later draws. Adding, removing or moving a draw shifts the ones after it.
 */
#include "rules/daily_board.h"

#include <vector>

#include "rules/draws.h"

namespace gd {

namespace {
constexpr uint64_t kQuietDayEvery = 6;  // one day in six starts without a monster
}  // namespace

uint64_t splitMix64(uint64_t x) {
  uint64_t z = x + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t dailySeed(int32_t date) {
  return splitMix64(kDailyGameConstant + static_cast<uint64_t>(static_cast<uint32_t>(date)));
}

DailyStart dailyStart(int32_t date) {
  DailyStart start;
  start.seed = dailySeed(date);
  start.rng.seed(start.seed);
  start.grid = layTiles(Grid{}, freshBoard(start.rng));
  if (start.seed % kQuietDayEvery != 0) {
    std::vector<Cell> empty;
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) {
        if (start.grid[x][y] == 0) empty.push_back({x, y});
      }
    }
    // The fresh board fills six distinct cells, so 30 are empty and the index runs from 0 to 29.
    const Cell at =
        empty[static_cast<std::size_t>(start.rng.range(0, static_cast<int>(empty.size()) - 1))];
    start.grid[at.x][at.y] = kMonster;
    start.monster = at;
  }
  // Counted once the monster is down, since the count affects both tile draws.
  const int monsters = countMonsters(start.grid);
  start.current = drawTile(start.rng, monsters, false);
  start.preview = drawTile(start.rng, monsters, false);
  return start;
}

}  // namespace gd
