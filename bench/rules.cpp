// The combination search on a busy board, beside a bare bit-board search of the same chain.

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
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

// Lower bound: the same chain searched on bit boards, one 36-bit mask per code (bit x * 6 + y):
// each level floods its group from the origin by shifting, and climbs while the group holds
// three or more; the masks are built from the grid inside the loop, as the search reads it.
constexpr uint64_t kAll = (uint64_t{1} << kCellCount) - 1;
// Cells whose row is not the first (or not the last): a shift along a column must not wrap.
constexpr uint64_t rowsFrom(int skip) {
  uint64_t m = 0;
  for (int i = 0; i < kCellCount; ++i) {
    if (i % kBoardSize != skip) m |= uint64_t{1} << i;
  }
  return m;
}
constexpr uint64_t kNotFirstRow = rowsFrom(0), kNotLastRow = rowsFrom(kBoardSize - 1);

uint64_t flood(uint64_t seed, uint64_t allowed) {
  uint64_t g = seed;
  for (;;) {
    const uint64_t n = (g | ((g << 1) & kNotFirstRow) | ((g >> 1) & kNotLastRow) |
                        (g << kBoardSize) | (g >> kBoardSize)) &
                       allowed & kAll;
    if (n == g) return g;
    g = n;
  }
}

struct BareChain {
  uint64_t members = 0;
  int32_t result = 0, score = 0;
};

BareChain bitboardChain(const Grid& grid, Cell origin, int32_t value) {
  std::array<uint64_t, kMaxN + 1> masks{};
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      const int32_t c = grid[x][y];
      if (c > 0 && c <= kMaxN) masks[static_cast<size_t>(c)] |= uint64_t{1} << (x * kBoardSize + y);
    }
  }
  const uint64_t seed = uint64_t{1} << (origin.x * kBoardSize + origin.y);
  BareChain out;
  for (int32_t v = value; v > 0 && v < kMaxN; ++v) {
    const uint64_t group = flood(seed, masks[static_cast<size_t>(v)] | seed);
    const int n = std::popcount(group);
    if (n < 3) break;
    out.members |= group;
    out.score += v * n;
    out.result = v + 1;
  }
  return out;
}

void BM_BitboardChainLowerBound(benchmark::State& state) {
  const Grid grid = busyBoard();
  const CombineSearch real = findCombination(grid, kOrigin, kPlacementCheck, 1, false);
  const BareChain bare = bitboardChain(grid, kOrigin, 1);
  if (bare.result != real.result || std::popcount(bare.members) != real.count()) {
    state.SkipWithError("the bit-board chain differs from the game's search");
    return;
  }
  for (auto _ : state) {
    BareChain c = bitboardChain(grid, kOrigin, 1);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_BitboardChainLowerBound);

}  // namespace
}  // namespace gd
