#pragma once
// The cell the placement benchmarks tap: an empty one none of whose neighbours holds the code
// to place, so the placement combines nothing; none when the board is too full to go on (fewer
// than four empty cells).

#include <optional>

#include "rules/grid.h"

namespace gd::bench {

inline std::optional<Cell> quietCell(const Grid& grid, int32_t current) {
  int empty = 0;
  std::optional<Cell> found;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (grid[x][y] != 0) continue;
      ++empty;
      bool quiet = true;
      for (Cell n : {Cell{x - 1, y}, Cell{x + 1, y}, Cell{x, y - 1}, Cell{x, y + 1}}) {
        quiet = quiet && !(inBoard(n) && grid[n.x][n.y] == current);
      }
      if (quiet && !found) found = Cell{x, y};
    }
  }
  if (empty < 4) return std::nullopt;
  return found;
}

}  // namespace gd::bench
