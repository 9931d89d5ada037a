/*
 * Turns random numbers into supply tiles and opening boards. The caller owns the generator, and
 * each function advances it, so the number and order of the draws matter as much as their results.
 */
#include "rules/draws.h"

#include <numeric>
#include <utility>

namespace gd {

int32_t drawTile(Random& rng, int monsters, bool tutorialTwos) {
  const int r = rng.range(1, 99);
  int32_t code = 1;
  if (r >= 30 && r <= 49) {
    code = 2;
  } else if (r >= 50 && r <= 59) {
    // Each monster on the board gives another chance of a 1.
    code = 2;
    // With two monsters the 2 survives both chances with odds of 2/3 x 2/3 = 4/9. The break also
    // ends the drawing, so the number of draws varies.
    for (int k = 0; k < monsters; ++k) {
      if (rng.range(0, 2) == 0) {
        code = 1;
        break;
      }
    }
  } else if (r >= 60 && r <= 62) {
    code = rng.range(3, 5);
  } else if (r == 63) {
    code = rng.range(1, 3);
  }
  return tutorialTwos ? 2 : code;
}

int32_t drawEndlessTile(Random& rng, const EndlessDraw& draw) {
  const bool monsterMayCome =
      draw.score >= kMonsterDrawScore && draw.monsters + draw.waiting < kMonsterDrawCap;
  // The && skips the odds draw when no monster may come, leaving the generator untouched for
  // drawTile.
  if (monsterMayCome && rng.range(1, kMonsterDrawOdds) == 1) return kMonster;
  return drawTile(rng, draw.monsters, false);
}

std::array<Placement, 6> freshBoard(Random& rng) {
  std::array<int, kCellCount> cells{};
  std::iota(cells.begin(), cells.end(), 0);
  for (int i = 0; i < kCellCount; ++i) {
    // One short of the last index, as the game has always shuffled.
    const int j = rng.range(0, kCellCount - 2);
    if (i != j) std::swap(cells[i], cells[j]);
  }
  std::array<Placement, 6> tiles{};
  for (size_t k = 0; k < tiles.size(); ++k) {
    const int a = cells[k];
    // Item 8 gives column 2, row 1. The list stays a permutation of 0 to 35 through every swap, so
    // no two tiles share a cell.
    tiles[k] = {{a % kBoardSize, a / kBoardSize}, rng.range(1, 3)};
  }
  return tiles;
}

Grid layTiles(Grid grid, std::span<const Placement> tiles) {
  for (const Placement& p : tiles) at(grid, p.cell) = p.code;
  return grid;
}

}  // namespace gd
