#pragma once
// The daily board: one board for each UTC date, the same for every player on every device. Its
// start (the fresh board, the monster, the first two tiles) and its whole supply of tiles come
// from a seed derived from the date alone:
//
//   seed = SplitMix64(kDailyGameConstant + yyyymmdd)
//   SplitMix64(x): z = x + 0x9E3779B97F4A7C15;
//                  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
//                  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
//                  return z ^ (z >> 31)            (all in unsigned 64-bit arithmetic)
//
// The game's random source (gd::Random, pcg32) starts from that seed and draws, in order:
//   1. the six tiles of a fresh board, as `freshBoard` draws them;
//   2. on a monster day (seed % 6 != 0: five days in six) one monster (1001) on the k-th empty
//      cell in column-major order (x outer, y inner), k = range(0, empty cells - 1);
//   3. the current tile and then the preview, as the endless game draws a tile at a score of 0
//      (`drawTile` with the monsters on the board).
// The supply of the game then goes on from that state, as in the endless game.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/random.h"
#include "rules/grid.h"

namespace gd {

// The scene that plays the daily board, on level1's layout and the endless game's rules.
inline constexpr std::string_view kDailyScene = "daily";

inline constexpr uint64_t kDailyGameConstant = 0x476C696D6D657221;  // "Glimmer!"

uint64_t splitMix64(uint64_t x);
// The seed of the daily board of `date` (yyyymmdd).
uint64_t dailySeed(int32_t date);

struct DailyStart {
  uint64_t seed = 0;
  Grid grid{};
  std::optional<Cell> monster;  // where the day's monster stands; none on a quiet day
  int32_t current = 0;
  int32_t preview = 0;
  Random rng;  // the game's random source after the start's draws
};

// The start of the daily board of `date`: a pure function of the date.
DailyStart dailyStart(int32_t date);

}  // namespace gd
