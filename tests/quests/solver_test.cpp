// Every quest can be won: the search over the pure rules, with the level's own seed, finds a
// winning line within the level's par. A change to a level or to the rules that makes one
// unwinnable fails here.
#include <gtest/gtest.h>

#include "support/quest_solver.h"

namespace gd {
namespace {

TEST(QuestSolver, EveryQuestIsWinnableWithinItsPar) {
  for (const QuestLevel& level : questLevels()) {
    SCOPED_TRACE(level.number);
    const auto line = quests::solveQuest(level);
    ASSERT_TRUE(line) << "no winning line within " << level.parMoves << " placements";
    EXPECT_LE(static_cast<int>(line->moves.size()), level.parMoves);
    EXPECT_TRUE(line->end.won);
    EXPECT_TRUE(goalMet(level.goal, {line->end.grid, line->end.score, {}}));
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
