#pragma once
// The random draws of the board: the next tile of the supply (`getRnd`) and the six tiles of a
// fresh board (`createJews`). Every draw goes through gd::Random in the order documented below,
// so the same seed gives the same tiles.

#include <array>
#include <cstdint>
#include <span>

#include "platform/random.h"
#include "rules/grid.h"

namespace gd {

// `getRnd`: a new supply tile, 1..5. Draws, in order:
//   r = range(1, 99);
//   r 1..29 -> 1; r 30..49 -> 2; r 64..99 -> 1;
//   r 50..59 -> for each of `monsters` monsters u = range(0, 2), stopping at the first u == 0,
//              which gives 1; no u == 0 (or no monster) gives 2;
//   r 60..62 -> range(3, 5); r 63 -> range(1, 3).
// With `tutorialTwos` (the tutorial runs at step 9 or below) the draws are still made and the
// result is 2.
int32_t drawTile(Random& rng, int monsters, bool tutorialTwos);

struct Placement {
  Cell cell;
  int32_t code = 0;
};

// `createJews`: six tiles of 1..3 on six distinct cells, in the order the views are made.
// Draws: the cell list 0..35 is shuffled with j = range(0, 34) for i = 0..35 (swap when i != j);
// item a of the first six gives cell (a % 6, a / 6) and its code range(1, 3), drawn in turn.
std::array<Placement, 6> freshBoard(Random& rng);

// The grid with `tiles` put down on it.
Grid layTiles(Grid grid, std::span<const Placement> tiles);

}  // namespace gd
