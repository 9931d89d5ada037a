// Every quest can be won: the search over the pure rules, with the level's own seed, finds a
// winning line within the level's budget, and at one of the search widths its stars are set
// from, a line within its par (three stars). A change to a level or to the rules that makes one
// unwinnable, or its par out of reach, fails here.
#include <algorithm>

#include <gtest/gtest.h>

#include "support/quest_solver.h"

namespace gd {
namespace {

TEST(QuestSolver, EveryQuestIsWinnableWithinItsBudget) {
  for (const QuestLevel& level : questLevels()) {
    SCOPED_TRACE(level.number);
    const auto line = quests::solveQuest(level);
    ASSERT_TRUE(line) << "no winning line within " << level.moveBudget << " placements";
    EXPECT_LE(static_cast<int>(line->moves.size()), level.moveBudget);
    EXPECT_TRUE(line->end.won);
    EXPECT_TRUE(goalMet(level.goal, {line->end.grid, line->end.score, {}}));
  }
}

TEST(QuestSolver, EveryQuestIsWonWithinItsParAtOneSearchWidth) {
  for (const QuestLevel& level : questLevels()) {
    SCOPED_TRACE(level.number);
    QuestLevel par = level;
    par.moveBudget = level.parMoves;
    const bool won =
        std::any_of(quests::kLineWidths.begin(), quests::kLineWidths.end(),
                    [&par](int width) { return quests::solveQuest(par, width).has_value(); });
    EXPECT_TRUE(won) << "no line within the par of " << level.parMoves;
  }
}

// The star lines rise with the stars: two stars within 1.4 times the par, one within twice it.
TEST(QuestSolver, EveryQuestsStarLinesFollowItsPar) {
  for (const QuestLevel& level : questLevels()) {
    SCOPED_TRACE(level.number);
    EXPECT_EQ(level.parMoves % 5, 0);
    EXPECT_EQ(level.twoStarMoves, (level.parMoves * 14 + 5) / 10);
    EXPECT_EQ(level.moveBudget, 2 * level.parMoves);
  }
}

// The model fails a quest whose board fills without a merge.
TEST(QuestSolver, AFullBoardFailsTheModel) {
  QuestLevel level = *questLevel(2);
  level.rows = {"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2",
                "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 ."};
  level.goal = {GoalKind::ReachTile, 9};
  quests::QuestSim sim = quests::startQuest(level);
  sim.current = 3;
  quests::place(sim, level.goal, {5, 5});
  EXPECT_TRUE(sim.failed);
  EXPECT_FALSE(sim.won);
}

}  // namespace
}  // namespace gd
