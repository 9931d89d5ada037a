// Quest goals over bare boards, the level table, and the scene names of the quests.
#include "rules/quest.h"

#include <gtest/gtest.h>

namespace gd {
namespace {

// Parses through gridFromRows, whose optional is unwrapped with value(): a row that does not parse
// throws here and fails the test, so a misspelt case can't pass on a default board.
Grid rows(const std::array<std::string_view, kBoardSize>& r) {
  return gridFromRows(r).value();
}

// One line of the goal table. The cases fill it by position, so a new or moved field has to be
// matched in every case below.
struct GoalCase {
  const char* what;
  QuestGoal goal;
  std::array<std::string_view, kBoardSize> board;
  int64_t score;
  // Written as {} the array is four zeros, which is empty hands. Only the lifted monster case puts
  // a code here.
  std::array<int32_t, 4> slots;
  bool met;
};

TEST(QuestGoal, ReadsTheBoardScoreAndSlots) {
  // Shared by the cases where the tiles must not decide the answer: the score, a monster held in a
  // slot, and a row outside the board.
  const std::array<std::string_view, 6> empty{". . . . . .", ". . . . . .", ". . . . . .",
                                              ". . . . . .", ". . . . . .", ". . . . . ."};
  // Cases sit on both sides of a limit: 20000 meets a score goal of 20000 and 19999 does not, an 8
  // meets a goal of 7 and a 6 does not. For ClearRow the target is a row index from 0 at the top
  // to 5 at the bottom, so 6 is off the board and stays unmet even when no tile stands anywhere.
  const GoalCase cases[] = {
      {"a 7 stands",
       {GoalKind::ReachTile, 7},
       {". . . . . .", ". 7 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       0,
       {},
       true},
      {"an 8 counts for a 7",
       {GoalKind::ReachTile, 7},
       {"8 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       0,
       {},
       true},
      {"a 6 is short",
       {GoalKind::ReachTile, 7},
       {"6 6 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       0,
       {},
       false},
      {"relics are not numbers",
       {GoalKind::ReachTile, 7},
       {"R3 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       0,
       {},
       false},
      {"score reached", {GoalKind::Score, 20000}, empty, 20000, {}, true},
      {"score one short", {GoalKind::Score, 20000}, empty, 19999, {}, false},
      {"no monster left",
       {GoalKind::TrapMonsters, 3},
       {"R1 R1 . . . .", ". R1 . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       0,
       {},
       true},
      {"a monster on the board",
       {GoalKind::TrapMonsters, 3},
       {"M . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       0,
       {},
       false},
      {"a lifted monster in hand",
       {GoalKind::TrapMonsters, 1},
       empty,
       0,
       {kMonster, 1, 0, 0},
       false},
      {"a crown stands",
       {GoalKind::Crown, 1},
       {". . . . . .", ". . . . . .", ". . R3 . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       0,
       {},
       true},
      {"relic 2 is no crown",
       {GoalKind::Crown, 1},
       {"R2 R2 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       0,
       {},
       false},
      {"top row clear",
       {GoalKind::ClearRow, 0},
       {". . . . . .", "1 2 3 4 5 6", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       0,
       {},
       true},
      {"one tile on the top row",
       {GoalKind::ClearRow, 0},
       {". . . . . 1", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       0,
       {},
       false},
      {"a monster on the bottom row",
       {GoalKind::ClearRow, 5},
       {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "M . . . . ."},
       0,
       {},
       false},
      {"a row off the board never clears", {GoalKind::ClearRow, 6}, empty, 0, {}, false},
  };
  for (const GoalCase& c : cases) {
    const Grid grid = rows(c.board);
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and c.what tells
    // which one failed.
    EXPECT_EQ(goalMet(c.goal, {grid, c.score, c.slots}), c.met) << c.what;
  }
}

// The target shapes the wording as well as the number: "an" before 8, a comma in the thousands,
// the singular for one monster, and top or bottom for rows 0 and 5.
TEST(QuestGoal, TextsSayTheGoal) {
  EXPECT_EQ(goalText({GoalKind::ReachTile, 7}), "Make a 7");
  EXPECT_EQ(goalText({GoalKind::ReachTile, 8}), "Make an 8");
  EXPECT_EQ(goalText({GoalKind::Score, 20000}), "Score 20,000");
  EXPECT_EQ(goalText({GoalKind::Score, 3000}), "Score 3,000");
  EXPECT_EQ(goalText({GoalKind::TrapMonsters, 3}), "Turn all 3 monsters into relics");
  EXPECT_EQ(goalText({GoalKind::TrapMonsters, 1}), "Turn the monster into a relic");
  EXPECT_EQ(goalText({GoalKind::Crown, 1}), "Build a crown");
  EXPECT_EQ(goalText({GoalKind::ClearRow, 0}), "Clear the top row");
  EXPECT_EQ(goalText({GoalKind::ClearRow, 5}), "Clear the bottom row");
}

// Every level reads, starts unwon, counts its monsters right, and its star lines rise: three
// stars within the par, two within the next line, one within the budget.
TEST(QuestLevels, NineteenSoundDesigns) {
  ASSERT_EQ(questLevels().size(), 19u);
  int expected = kFirstQuest;
  for (const QuestLevel& level : questLevels()) {
    SCOPED_TRACE(level.number);
    // Compares first and advances after, so a gap, a repeat or a swap in the numbering fails at
    // the first level out of step.
    EXPECT_EQ(level.number, expected++);
    const std::optional<Grid> grid = gridFromRows(level.rows);
    // The grid is dereferenced from here on, so a level that doesn't parse has to end the test
    // now.
    ASSERT_TRUE(grid);
    // Score 0 and empty slots are the state before the first move. A ClearRow level therefore
    // needs something standing on its row from the start.
    EXPECT_FALSE(goalMet(level.goal, {*grid, 0, {}}));
    EXPECT_FALSE(isFull(*grid));
    if (level.goal.kind == GoalKind::TrapMonsters) {
      // The target is also the number the goal text shows, as in "Turn all 3 monsters into
      // relics", so it has to equal what stands on the starting board.
      EXPECT_EQ(countMonsters(*grid), level.goal.target);
    }
    EXPECT_GT(level.parMoves, 0);
    EXPECT_LT(level.parMoves, level.twoStarMoves);
    EXPECT_LT(level.twoStarMoves, level.moveBudget);
  }
}

// Case is ignored, but the number must be written plainly: "level02" is refused although 2 is a
// quest. The answer 0 stands for no quest, which also covers the numbers just outside the table, 1
// and 21.
TEST(QuestLevels, SceneNamesFindTheirQuest) {
  EXPECT_EQ(questOfScene("level2"), 2);
  EXPECT_EQ(questOfScene("LEVEL20"), 20);
  EXPECT_EQ(questOfScene("level1"), 0);
  EXPECT_EQ(questOfScene("level21"), 0);
  EXPECT_EQ(questOfScene("level02"), 0);
  EXPECT_EQ(questOfScene("level"), 0);
  EXPECT_EQ(questOfScene("LevelMenu"), 0);
  EXPECT_EQ(questLevel(1), nullptr);
  EXPECT_EQ(questLevel(15)->goal.kind, GoalKind::Crown);
}

// The order of the levels: each long quest (a par of 30 or more) is followed by a shorter one
// to rest on, the crowns come in the last quarter, and the longest quest is the last.
TEST(QuestLevels, DifficultyRisesInASawToothToTheCrownsAndTheLongestLast) {
  const auto levels = questLevels();
  // Ends the test on a wrong count, since the fixed indexes and back() below rely on the levels
  // being there.
  ASSERT_EQ(levels.size(), 19u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].number);
    EXPECT_EQ(levels[i].number, kFirstQuest + static_cast<int>(i));
    // Crowns may stand from quest 15 on, but a later quest need not be one.
    if (levels[i].goal.kind == GoalKind::Crown) {
      EXPECT_GE(levels[i].number, 15);
    }
    // With 19 levels the bound stops at index 16. Index 17 is left out because its successor,
    // index 18, is the longest quest and could not be shorter.
    if (levels[i].parMoves >= 30 && i + 2 < levels.size()) {
      EXPECT_LT(levels[i + 1].parMoves, levels[i].parMoves);
    }
    // Equal pars pass, so another quest may tie with the last one but not exceed it.
    EXPECT_LE(levels[i].parMoves, levels.back().parMoves);
  }
  // The first long quest comes only after a few short ones.
  EXPECT_LT(levels[0].parMoves, 30);
  EXPECT_LT(levels[1].parMoves, 30);
  EXPECT_LT(levels[2].parMoves, 30);
}

}  // namespace
}  // namespace gd
