/*
 * Checks how a monster picks its next cell: one of four slots is drawn, and drawn again until it
 * is free, while a monster with no free neighbour gets no step. Seeded replays compare both the
 * chosen cell and the generator's next value, so the number of draws is part of the contract.
 */
#include "rules/monster_step.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "rules/boards.h"

namespace gd {
namespace {

using test::board;

TEST(MonsterStep, OnlyFreeNeighbourIsTaken) {
  const Grid g = board(
      {". . . . . .", ". . 1 . . .", ". 1 M . . .", ". . R1 . . .", ". . . . . .", ". . . . . ."});
  // With one free slot, redrawing must end there whatever the seed draws first.
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    Random rng(seed);
    const auto step = chooseMonsterStep(g, {2, 2}, rng);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->to, (Cell{3, 2}));
    EXPECT_EQ(step->direction, StepDirection::Right);
  }
}

TEST(MonsterStep, TrappedMonsterStaysAndDrawsNothing) {
  // A corner monster: the border counts as blocked, a monster neighbour too.
  const Grid g = board(
      {"M M . . . .", "3 2 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  Random rng(7);
  EXPECT_FALSE(chooseMonsterStep(g, {0, 0}, rng));
  Random fresh(7);
  EXPECT_EQ(rng.range(0, 1000000), fresh.range(0, 1000000));
}

TEST(MonsterStep, RedrawsUntilAFreeSlotAsDocumented) {
  // Top edge: up is off the board, left is a tile; right and down are free.
  const Grid g = board(
      {"5 M . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  // Order is left, right, up, down; the off-board slot is kept so that index plus one matches the
  // StepDirection value.
  const std::array<Cell, 4> slots{{{0, 0}, {2, 0}, {1, -1}, {1, 1}}};
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Random rng(seed);
    Random replay(seed);
    int pick = replay.range(0, 3);
    while (pick != 1 && pick != 3) pick = replay.range(0, 3);
    const auto step = chooseMonsterStep(g, {1, 0}, rng);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->to, slots[pick]);
    EXPECT_EQ(static_cast<int>(step->direction), pick + 1);
    EXPECT_EQ(rng.range(0, 1000000), replay.range(0, 1000000)) << "same draws consumed";
  }
}

TEST(MonsterStep, FreeDirectionsAreEquallyLikely) {
  const Grid g = board(test::kEmptyRows);
  Random rng(2024);
  std::map<StepDirection, int> seen;
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) ++seen[chooseMonsterStep(g, {3, 3}, rng)->direction];
  ASSERT_EQ(seen.size(), 4u);
  // Sigma is about 87 here (the root of 40000 * 1/4 * 3/4), so 500 leaves more than five sigmas.
  for (const auto& [direction, n] : seen) EXPECT_NEAR(n, kDraws / 4, 500);
}

}  // namespace
}  // namespace gd
