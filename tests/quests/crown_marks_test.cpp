// A crown quest marks the cells where a trapped monster would finish the crown, from its first
// picture on and after every turn; other levels show no marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/touch_game.h"
#include "rules/quest.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

// Opens the first crown quest, on its designed board or on a seeded one, and compares the visible
// crownMark views with the cells expected. The level is looked up by its goal, with 0 when there
// is none, so the tests follow the level list. A turn is played by place(), after which marks()
// reads the names again.
int firstCrownLevel() {
  for (const QuestLevel& level : questLevels()) {
    if (level.goal.kind == GoalKind::Crown) return level.number;
  }
  return 0;
}

// Relics 2 at (0, 0) and (1, 0), relics 1 at (3, 0) and (4, 0): only (2, 0) finishes a crown.
constexpr std::string_view kOneCrownCell =
    "201_0_0_0_0_0_201_0_0_0_0_0_0_0_0_0_0_0_200_0_0_0_0_0_200_0_0_0_0_0_0_0_0_0_0_0_";

class CrownMarksScene : public SceneFixture {
 protected:
  // Stored before any scene opens, so that the scripted first game does not run.
  void SetUp() override { seedInt("firstPlay", 1); }
  std::vector<std::string> marks() {
    std::vector<std::string> names;
    for (ViewId id : engine().views().all()) {
      const View* v = engine().get(id);
      if (v->name().starts_with("crownMark") && engine().views().activeInHierarchy(id))
        names.push_back(v->name());
    }
    return names;
  }
  TouchGame* board() { return engine().behaviour<TouchGame>(find("gridbg")); }
  void place(int x, int y) {
    // The first tap chooses the cell and the second places the stone.
    tapCell(x, y);
    tapCell(x, y);
    runSeconds(0.5);
  }
};

TEST_F(CrownMarksScene, TheDesignedCrownBoardShowsItsOneCell) {
  const int level = firstCrownLevel();
  ASSERT_NE(level, 0);
  open("level" + std::to_string(level));
  runFrames(1);
  ASSERT_EQ(marks(), std::vector<std::string>{"crownMark_1_2"});
  const Vec3 at = worldOf("crownMark_1_2");
  const Vec3 centre = board()->cellCentre(1, 2);
  EXPECT_FLOAT_EQ(at.x, centre.x);
  EXPECT_FLOAT_EQ(at.y, centre.y);
}

TEST_F(CrownMarksScene, TheMarksFollowTheBoardTurnByTurn) {
  const std::string prefix = "quest" + std::to_string(firstCrownLevel()) + "_";
  // The text lists the cells column by column, six to a column: (1, 0) is entry 6 and (4, 0) is
  // entry 24, so the free cell (2, 0) is entry 12.
  seedString(prefix + "jewMap", kOneCrownCell);
  seedInt(prefix + "cjew", 1);
  seedInt(prefix + "cpreview", 1);
  open("level" + std::to_string(firstCrownLevel()));
  runFrames(1);
  ASSERT_EQ(marks(), std::vector<std::string>{"crownMark_2_0"});
  const ViewId mark = find("crownMark_2_0");
  place(5, 5);
  EXPECT_EQ(marks(), std::vector<std::string>{"crownMark_2_0"});
  EXPECT_EQ(find("crownMark_2_0"), mark) << "a mark that stays is not made again";
  place(2, 0);
  EXPECT_TRUE(marks().empty()) << "a stone on the cell leaves no room for a monster";
}

TEST_F(CrownMarksScene, OtherLevelsShowNoMarks) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    // Level 1 stores its game under bare keys and quests under their own prefix. The board is the
    // one that gives a mark in a crown quest, so the level makes the difference.
    const std::string prefix = level == 1 ? "" : "quest" + std::to_string(level) + "_";
    seedString(prefix + "jewMap", kOneCrownCell);
    seedInt(prefix + "cjew", 1);
    open("level" + std::to_string(level));
    runFrames(1);
    EXPECT_TRUE(marks().empty());
  }
}

}  // namespace
}  // namespace gd
