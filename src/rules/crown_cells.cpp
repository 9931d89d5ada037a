#include "rules/crown_cells.h"

#include "rules/combine.h"

namespace gd {

namespace {

// The relic merges a relic 1 on `cell` sets off, climbing as long as each new relic finds a
// group, as the monster pass does.
int32_t relicChainFrom(Grid grid, Cell cell) {
  at(grid, cell) = kRelic1;
  const CombineSearch search = findCombination(grid, cell, kRelic1, 0, true);
  return search.count() >= 3 ? search.result : kRelic1;
}

}  // namespace

std::vector<Cell> crownCells(const Grid& grid) {
  std::vector<Cell> cells;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      const int32_t here = grid[x][y];
      if (here != kEmpty && !isMonster(here)) continue;
      if (relicChainFrom(grid, {x, y}) == kRelic3) cells.push_back({x, y});
    }
  }
  return cells;
}

}  // namespace gd
