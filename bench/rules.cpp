// The combination search on a busy board, beside a bare flood fill of the same groups.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "rules/combine.h"

namespace gd {
namespace {

// A placed 1 at (2, 2) climbs four levels: 1s to the left, 2s to the right, 3s above, 4s below.
Grid busyBoard() {
  return gridFromRows({"5 6 3 3 6 9", "7 8 3 5 6 R1", "1 1 . 2 2 8", "1 9 4 M 2 9", "1 6 4 4 9 10",
                       "5 4 4 2 1 R2"})
      .value_or(Grid{});
}

constexpr Cell kOrigin{2, 2};

void BM_PlacementChain(benchmark::State& state) {
  const Grid grid = busyBoard();
  for (auto _ : state) {
    CombineSearch s = findCombination(grid, kOrigin, kPlacementCheck, 1, false);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_PlacementChain);

// A wildcard among lone neighbours tries every value, 1..9 and both relics: the longest search.
void BM_WildcardFindsNothing(benchmark::State& state) {
  Grid grid = busyBoard();
  grid[2][1] = 7;
  grid[1][2] = 8;
  grid[3][2] = 9;
  grid[2][3] = kRelic1;
  for (auto _ : state) {
    CombineSearch s = findCombination(grid, kOrigin, kPlacementCheck, kWildcard, false);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_WildcardFindsNothing);

// Lower bound: the same four groups flooded with a bit set and a stack, nothing recorded.
int floodFrom(const Grid& grid, Cell origin, int32_t value, uint64_t& seen) {
  std::array<Cell, kCellCount> stack{};
  int top = 0;
  int count = 0;
  stack[top++] = origin;
  seen |= uint64_t{1} << (origin.x * kBoardSize + origin.y);
  while (top > 0) {
    const Cell c = stack[--top];
    ++count;
    const Cell next[4] = {{c.x, c.y - 1}, {c.x, c.y + 1}, {c.x - 1, c.y}, {c.x + 1, c.y}};
    for (Cell n : next) {
      if (!inBoard(n) || grid[n.x][n.y] != value) continue;
      const uint64_t bit = uint64_t{1} << (n.x * kBoardSize + n.y);
      if (seen & bit) continue;
      seen |= bit;
      stack[top++] = n;
    }
  }
  return count;
}

void BM_FloodFillLowerBound(benchmark::State& state) {
  const Grid grid = busyBoard();
  for (auto _ : state) {
    int total = 0;
    for (int32_t value = 1; value <= 4; ++value) {
      uint64_t seen = 0;
      total += floodFrom(grid, kOrigin, value, seen);
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_FloodFillLowerBound);

}  // namespace
}  // namespace gd
