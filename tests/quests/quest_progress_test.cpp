// A quest's goal line counts its goal's progress as the game goes, for every kind of goal, and
// the help button of a quest tells how to meet the goal instead of starting the tutorial.
#include <gtest/gtest.h>

#include "board/touch_game.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "rules/quest.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

// Checks the line that tells a quest's progress, first as a plain function and then in a running
// scene. The parameterised cases hand a goal, board, score and slots straight to goalProgress and
// compare the text, with no scene open. The scene tests seed a saved game, open its level and read
// the questGoal label before and after one placement. They find their level by its goal through
// levelWith, so a new level order does not break them, while the help test takes level 6 by number
// and compares with whatever goal stands there.
struct ProgressCase {
  // Becomes the test's name in the suite below, so it must be unique there and hold only letters,
  // digits or underscores.
  std::string_view name;
  QuestGoal goal;
  // The first string is the top row, and spaces part the cells: "." is empty, M a monster, R1 and
  // R2 relics.
  std::array<std::string_view, kBoardSize> rows;
  int64_t score;
  // Tiles off the board. They do not count as reached: bestTile holds a 6 here and still shows 5.
  std::array<int32_t, 4> slots;
  std::string_view shown;
};

class GoalProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(GoalProgress, CountsFromTheBoard) {
  const ProgressCase& c = GetParam();
  // The optional may come back empty, and the ASSERT ends the case before *grid is read.
  const std::optional<Grid> grid = gridFromRows(c.rows);
  ASSERT_TRUE(grid);
  EXPECT_EQ(goalProgress(c.goal, {*grid, c.score, c.slots}), c.shown);
}

constexpr std::array<std::string_view, kBoardSize> kEmptyRows = {
    ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."};

// Trapped monsters show as the target less those still loose: trapNone has 3 loose of 3 and shows
// 0/3, trapOne has one on the board and one in the slots, so 3 - 2 = 1, and trapAll has none left,
// so even an empty board shows 2/2. The crown cases count R2 only, leaving out R1 and plain tiles.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, GoalProgress,
    ::testing::Values(
        ProgressCase{"bestTile",
                     {GoalKind::ReachTile, 7},
                     {"M . . . . .", ". 5 . . . .", "R2 . 3 . . .", ". . . . . .", ". . . . . .",
                      ". . . . . 1"},
                     0,
                     {6, 1, 0, 0},
                     "Best tile 5 / 7"},
        ProgressCase{"noTile", {GoalKind::ReachTile, 4}, kEmptyRows, 0, {}, "Best tile 0 / 4"},
        ProgressCase{"score", {GoalKind::Score, 3000}, kEmptyRows, 2150, {}, "2,150 / 3,000"},
        ProgressCase{"scorePast", {GoalKind::Score, 3000}, kEmptyRows, 12345, {}, "12,345 / 3,000"},
        ProgressCase{"trapNone",
                     {GoalKind::TrapMonsters, 3},
                     {"M . . . . M", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                      ". . M . . ."},
                     0,
                     {},
                     "Monsters trapped 0/3"},
        // A monster in hand or in a side slot is not trapped yet.
        ProgressCase{"trapOne",
                     {GoalKind::TrapMonsters, 3},
                     {"R1 . . . . M", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                      ". . . . . ."},
                     0,
                     {kMonster, 1, 0, 0},
                     "Monsters trapped 1/3"},
        ProgressCase{
            "trapAll", {GoalKind::TrapMonsters, 2}, kEmptyRows, 0, {}, "Monsters trapped 2/2"},
        ProgressCase{"crownOne",
                     {GoalKind::Crown, 1},
                     {". . . . . .", "R1 . 2 . . .", "R1 . . . . .", "1 R2 . . . .", ". . . . . .",
                      ". . . . . M"},
                     0,
                     {},
                     "Crown: relics 2 on the board 1/3"},
        ProgressCase{"crownTwo",
                     {GoalKind::Crown, 1},
                     {". . . . . .", ". . . . . .", ". . . . . .", ". R2 R2 . . .", ". . . . . .",
                      ". . . . . ."},
                     0,
                     {},
                     "Crown: relics 2 on the board 2/3"},
        ProgressCase{"topRow",
                     {GoalKind::ClearRow, 0},
                     {"2 . . 1 . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                      ". . . . . ."},
                     0,
                     {},
                     "Top row: 2 tiles left"},
        ProgressCase{"topRowMonster",
                     {GoalKind::ClearRow, 0},
                     {". . . M . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                      ". . . . . ."},
                     0,
                     {},
                     "Top row: 1 tile left"},
        ProgressCase{"bottomRow",
                     {GoalKind::ClearRow, 5},
                     {"1 1 1 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                      ". . . . . ."},
                     0,
                     {},
                     "Bottom row: 0 tiles left"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GoalHowTo, EveryQuestHasOneLine) {
  for (const QuestLevel& level : questLevels()) {
    SCOPED_TRACE(level.number);
    const std::string line = goalHowTo(level.goal);
    // The lower bound catches an empty or stub line for a goal kind.
    EXPECT_GT(line.size(), 20u);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

// The number of the level with this goal, wherever the level order puts it.
int levelWith(QuestGoal goal) {
  // Kind and target must both match, since several levels share a kind; the first match wins.
  for (const QuestLevel& level : questLevels()) {
    if (level.goal.kind == goal.kind && level.goal.target == goal.target) return level.number;
  }
  // ASSERT macros need a function returning void, so this records the failure and goes on with 0.
  ADD_FAILURE() << "no level has that goal";
  return 0;
}

class QuestCounter : public SceneFixture {
 protected:
  void SetUp() override { seedInt("firstPlay", 1); }
  // Level `number` resumed on `board`, the current tile `tile`.
  void resume(int number, std::string_view board, int32_t tile) {
    // The save must be seeded before open, which resumes from it. The board string runs column by
    // column, so cell (x, y) is entry x * 6 + y: entry 6 is (1, 0).
    const std::string prefix = "quest" + std::to_string(number) + "_";
    seedString(prefix + "jewMap", board);
    seedInt(prefix + "cjew", tile);
    seedInt(prefix + "cpreview", 1);
    open("level" + std::to_string(number));
    runFrames(1);
  }
  // A placement takes two taps on the same cell, and the half second lets the turn play out before
  // anything is read.
  void place(int x, int y) {
    tapCell(x, y);
    tapCell(x, y);
    runSeconds(0.5);
  }
  std::string goalLine() { return view("questGoal")->label.text; }
};

// Two 3s beside the cell, and a 3 placed there: the best tile climbs to 4.
constexpr std::string_view kTwoThrees =
    "3_0_0_0_0_0_3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_";

TEST_F(QuestCounter, TheBestTileCounts) {
  // A target of 5 keeps the quest unwon when the three 3s become a 4.
  resume(levelWith({GoalKind::ReachTile, 5}), kTwoThrees, 3);
  EXPECT_EQ(goalLine(), "Best tile 3 / 5");
  place(2, 0);
  EXPECT_EQ(goalLine(), "Best tile 4 / 5");
}

TEST_F(QuestCounter, TheScoreCounts) {
  resume(levelWith({GoalKind::Score, 3000}), kTwoThrees, 3);
  EXPECT_EQ(goalLine(), "0 / 3,000");
  place(2, 0);
  const int64_t score = profile().cScore;
  // Without this, a merge that scored nothing would still pass, both sides reading 0.
  ASSERT_GT(score, 0);
  EXPECT_EQ(goalLine(), grouped(score) + " / 3,000");
}

// The bottom row's two 1s merge onto the cell placed above them: the row is clear, and the goal
// line says so in the winning turn.
TEST_F(QuestCounter, TheRowCountsDownToItsWin) {
  // Entries 5 and 11 are cells (0, 5) and (1, 5). The 1 placed at (0, 4) touches the first, which
  // touches the second, and the merged tile stays in row 4.
  resume(levelWith({GoalKind::ClearRow, 5}),
         "0_0_0_0_0_1_0_0_0_0_0_1_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_", 1);
  EXPECT_EQ(goalLine(), "Bottom row: 2 tiles left");
  place(0, 4);
  EXPECT_TRUE(round().isWin);
  EXPECT_EQ(goalLine(), "Bottom row: 0 tiles left");
}

TEST_F(QuestCounter, TheHelpButtonTellsHowToMeetTheGoal) {
  open("level6");
  runFrames(1);
  click("btnHelp");
  runFrames(2);
  EXPECT_EQ(engine().sceneName(), "level6");
  EXPECT_FALSE(round().isTutorial) << "not the endless game's tutorial";
  ASSERT_TRUE(engine().views().activeInHierarchy(find("questHelp")));
  const ViewId panel = find("questHelp");
  // Looked up under the panel, because other quest panels have a child called "heading" too.
  EXPECT_EQ(engine().get(engine().views().findChild(panel, "heading"))->label.text,
            goalText(questLevel(6)->goal));
  EXPECT_EQ(engine().get(engine().views().findChild(panel, "text"))->label.text,
            goalHowTo(questLevel(6)->goal));
  // The open panel holds the board's lock, and closing it must give the lock back or no placement
  // could follow.
  EXPECT_EQ(round().isLock, Round::Lock::Panel);
  tapView("btnQuestHelpClose");
  runFrames(2);
  EXPECT_FALSE(engine().views().activeInHierarchy(find("questHelp")));
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
}

}  // namespace
}  // namespace gd
