// The stored records follow each quest to its new number: every quest of the earlier order,
// known by its goal and seed, stands in the level table at the number the records move to.
#include <gtest/gtest.h>

#include <array>

#include "profile/level_numbering.h"
#include "rules/quest.h"

namespace gd {
namespace {

struct EarlierQuest {
  int number;
  QuestGoal goal;
  uint64_t seed;
};

using G = GoalKind;
constexpr EarlierQuest kEarlierOrder[] = {
    {2, {G::ReachTile, 4}, 1002},     {3, {G::Score, 3000}, 1003},
    {4, {G::ReachTile, 5}, 1016},     {5, {G::ClearRow, 0}, 1005},
    {6, {G::TrapMonsters, 1}, 1012},  {7, {G::ReachTile, 6}, 1007},
    {8, {G::Score, 8000}, 1008},      {9, {G::TrapMonsters, 2}, 1009},
    {10, {G::ClearRow, 5}, 1010},     {11, {G::ReachTile, 7}, 1011},
    {12, {G::TrapMonsters, 3}, 1012}, {13, {G::Crown, 1}, 1017},
    {14, {G::Score, 10000}, 1014},    {15, {G::ClearRow, 0}, 1015},
    {16, {G::TrapMonsters, 3}, 1016}, {17, {G::TrapMonsters, 4}, 1017},
    {18, {G::Crown, 1}, 1025},        {19, {G::Score, 12000}, 1019},
    {20, {G::ReachTile, 7}, 1020},
};

TEST(LevelOrder, EachEarlierQuestStandsWhereItsRecordsMove) {
  std::array<bool, kLastQuest + 1> taken{};
  for (const EarlierQuest& was : kEarlierOrder) {
    SCOPED_TRACE(was.number);
    const int now = newLevelNumber(was.number);
    ASSERT_GE(now, kFirstQuest);
    ASSERT_LE(now, kLastQuest);
    EXPECT_FALSE(taken[static_cast<std::size_t>(now)]) << "two quests moved to level " << now;
    taken[static_cast<std::size_t>(now)] = true;
    const QuestLevel* level = questLevel(now);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->goal.kind, was.goal.kind);
    EXPECT_EQ(level->goal.target, was.goal.target);
    EXPECT_EQ(level->seed, was.seed);
  }
  EXPECT_EQ(newLevelNumber(1), 1) << "the endless game keeps its records";
}

}  // namespace
}  // namespace gd
