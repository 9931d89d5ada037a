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

// The endless game's surprises: from a score of kMonsterDrawScore on, a monster comes with the
// preview about once in kMonsterDrawOdds draws, so trapping, relics and crowns belong to the
// endless game too; never while kMonsterDrawCap monsters are in play (on the board or waiting in
// a slot). Quests and the scripted first game keep `drawTile`: their supplies are designed.
inline constexpr int64_t kMonsterDrawScore = 2000;
inline constexpr int kMonsterDrawOdds = 40;
inline constexpr int kMonsterDrawCap = 3;

struct EndlessDraw {
  int monsters = 0;  // on the board: they also make 1s likelier, as in `drawTile`
  int waiting = 0;   // monsters in the tile slots, not placed yet
  int64_t score = 0;
};

// The endless game's `getRnd`. When a monster may come (score and cap) it first draws
// u = range(1, kMonsterDrawOdds), and u == 1 gives the monster (1001) with no further draw;
// otherwise, and whenever no monster may come, the draws of `drawTile` follow.
int32_t drawEndlessTile(Random& rng, const EndlessDraw& draw);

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
