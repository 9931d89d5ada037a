// Monsters on the board: the pass that turns trapped monsters into relics, the relic merges it
// starts, and the step each free monster takes after a placement.
#include "board/monster_action.h"
#include "profile/game_data.h"
#include "rules_scene.h"

namespace gd {
namespace {

using test::RulesScene;

// Adds the kill counter to the board scene. On these boards M is a monster, stored in the grid as
// 1001, and a trapped one turns into code 200.
class Monsters : public RulesScene {
 protected:
  MonsterAction* monsterAt(int x, int y) {
    return MonsterAction::of(engine(), find(cellName(x, y)));
  }
  // Falls back to "0", so a test can compare the text even before the first kill is stored.
  std::string kills() { return prefs().GetString("monsterkilled_1001_2", "0"); }
};

// The corner has two neighbours: the 5 on its right and the cell filled here. The change happens
// with the placement, without waiting for the step delay.
TEST_F(Monsters, ATrappedMonsterBecomesRelicOneWithItsKillAndNoPoints) {
  // The corner monster's last free neighbour is filled by the placement.
  openOn({"M 5 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         2);
  place(0, 1);
  EXPECT_EQ(cell(0, 0), 200);
  const View* relic = view("jew_0_0");
  ASSERT_NE(relic, nullptr);
  // The tag has to change along with the code, or the view would still be found among the
  // monsters.
  EXPECT_EQ(relic->tag, "jew");
  EXPECT_EQ(relic->templateName, board()->tileTemplate(200));
  EXPECT_TRUE(find("grid_0_0"));
  EXPECT_TRUE(tagged("monster").empty());
  EXPECT_EQ(kills(), "1");
  EXPECT_EQ(prefs().GetString("nj200"), "1");
  EXPECT_EQ(profile().cScore, 0);
  EXPECT_TRUE(popups().empty());
  runSeconds(0.5);
  EXPECT_EQ(cell(0, 0), 200) << "a relic never walks";
}

// A cell chosen while a monster walks is still chosen after its step: the second tap places.
TEST_F(Monsters, AChoiceMadeWhileAMonsterStepsStands) {
  openOn({"M . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         2);
  place(5, 5);
  tapCell(3, 3);
  runSeconds(0.5);
  ASSERT_NE(cell(0, 0), 1001) << "the monster stepped";
  EXPECT_EQ(board()->chosenCell(), "3_3");
  tapCell(3, 3);
  EXPECT_EQ(cell(3, 3), 1) << "the preview, current since the first placement, is placed";
}

// A monster stepping onto the chosen cell takes it: the choice and its preview go.
TEST_F(Monsters, AMonsterSteppingOntoTheChosenCellTakesTheChoice) {
  openOn({"M 5 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         2);
  place(5, 5);
  tapCell(0, 1);  // the monster's only free neighbour
  runSeconds(0.5);
  ASSERT_EQ(cell(0, 1), 1001);
  EXPECT_EQ(board()->chosenCell(), "");
  // The view of the preview must go too, or two views would share the cell.
  EXPECT_FALSE(engine().get(board()->selectionView()));
  EXPECT_EQ(engine().views().findAll(cellName(0, 1)).size(), 1u) << "only the monster stands there";
}

// Connected monsters are judged as a group. The left one is shut in by the 5 and its companion,
// but 2,0 is open to the right one, so neither becomes a relic.
TEST_F(Monsters, TwoConnectedMonstersStayWhileOneCanMove) {
  openOn({"M M . . . .", "5 5 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         3);
  place(4, 4);
  EXPECT_EQ(cell(0, 0), 1001);
  EXPECT_EQ(cell(1, 0), 1001);
  EXPECT_EQ(kills(), "0");
  runSeconds(0.3);
  EXPECT_EQ(cell(0, 0), 1001);
  EXPECT_EQ(cell(1, 0), 0);
  EXPECT_EQ(cell(2, 0), 1001) << "the free one stepped into its only gap";
}

// The pair is walled in from the start, and a placement far away is enough to set off the check.
// Two relics are one short of a merge, so both stay. The stored 3 kills become 5.
TEST_F(Monsters, ATrappedPairBecomesTwoRelicsThatDoNotMergeAndCountsTwoKills) {
  seedString("monsterkilled_1001_2", "3");
  openOn({"M M 5 . . .", "5 5 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         3);
  place(4, 4);
  EXPECT_EQ(cell(0, 0), 200);
  EXPECT_EQ(cell(1, 0), 200);
  EXPECT_EQ(kills(), "5");
  EXPECT_EQ(prefs().GetString("nj200"), "2");
  EXPECT_EQ(profile().cScore, 0);
  EXPECT_TRUE(tagged("monster").empty());
}

// Checks the timing on both sides of the 0.2 s delay: nothing has moved at 0.1 s, and at 0.25 s
// the grid has. The view then needs longer to reach the new cell.
TEST_F(Monsters, ALoneMonsterStepsIntoItsOnlyFreeNeighbourAfterThePlacement) {
  openOn({"M 5 . . . .", ". 5 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         3);
  place(5, 5);
  runSeconds(0.1);
  EXPECT_EQ(cell(0, 0), 1001) << "the step waits 0.2 s";
  runSeconds(0.15);
  EXPECT_EQ(cell(0, 0), 0);
  EXPECT_EQ(cell(0, 1), 1001);
  const ViewId moved = find("jew_0_1");
  ASSERT_TRUE(moved);
  EXPECT_EQ(engine().get(moved)->tag, "monster");
  // The trigger sits on the first child of the monster view; a step down sets "walk".
  EXPECT_EQ(engine().get(engine().get(moved)->children()[0])->trigger, "walk");
  EXPECT_EQ(prefs().GetString("jewMap"), encodeBoard(board()->grid())) << "saved after the step";
  runSeconds(0.6);
  EXPECT_TRUE(near(engine().views().worldPosition(moved), board()->cellCentre(0, 1)));
}

// The fives close the right and lower sides, which leaves the cell above as the only way out.
TEST_F(Monsters, AMonsterStepsUpWithTheBackTrigger) {
  openOn({". 5 . . . .", "M 5 . . . .", "5 . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         3);
  place(5, 5);
  runSeconds(0.3);
  EXPECT_EQ(cell(0, 0), 1001);
  EXPECT_EQ(engine().get(engine().get(find("jew_0_0"))->children()[0])->trigger, "back");
}

// The cell below stays free throughout, so only the message holds the monster back. The second
// placement shows that the stop outlasts a single turn.
TEST_F(Monsters, AMonsterToldToStopNeverSteps) {
  openOn({"M 5 . . . .", ". 5 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         3);
  engine().sendMessage(find("jew_0_0"), "stopMove");
  place(5, 5);
  place(4, 5);
  runSeconds(1);
  EXPECT_EQ(cell(0, 0), 1001);
  EXPECT_EQ(cell(0, 1), 0);
}

// A board whose monster at 2,2 is closed in by its four neighbours and turns into a relic with
// matching relics beside it.
struct RelicChain {
  const char* what;
  std::array<std::string_view, 6> rows;
  int32_t result;
  int32_t points;
};
void PrintTo(const RelicChain& c, std::ostream* os) {
  *os << c.what;
}

class RelicChains : public Monsters, public ::testing::WithParamInterface<RelicChain> {};

// The 3 placed at 5,5 takes no part in the merge; it only sets off the check. The relic born at
// 2,2 then draws in its neighbours, so the result stands where the monster was.
TEST_P(RelicChains, TheNewRelicMergesOnTheMonstersCell) {
  const RelicChain& c = GetParam();
  openOn(c.rows, 3);
  place(5, 5);
  EXPECT_EQ(cell(2, 2), c.result);
  EXPECT_EQ(cell(2, 1), 0);
  EXPECT_EQ(cell(2, 3), 0);
  EXPECT_EQ(profile().cScore, c.points);
  // A chain shows one pop-up with the whole sum, not one for each merge.
  EXPECT_EQ(popups(), std::vector<std::string>{"+" + std::to_string(c.points)});
  EXPECT_TRUE(played(sounds(), "level11"));
  EXPECT_EQ(kills(), "1");
  EXPECT_EQ(profile().nj(c.result), 1);
  runSeconds(0.6);
  const std::vector<ViewId> onCell = engine().views().findAll("jew_2_2");
  ASSERT_EQ(onCell.size(), 1u);
  EXPECT_EQ(engine().get(onCell[0])->templateName, board()->tileTemplate(c.result));
  EXPECT_FALSE(find("jew_2_1"));
  EXPECT_EQ(prefs().GetString("jewMap"), encodeBoard(board()->grid()));
}

// The new relic and two R1 give 201 for 300 points. In the second case that 201 has an R2 on each
// side, so the three become 202 for 600 more, 900 in all.
INSTANTIATE_TEST_SUITE_P(
    Board, RelicChains,
    ::testing::Values(RelicChain{.what = "TwoRelicsOne",
                                 .rows = {". . . . . .", ". . R1 . . .", ". 5 M 5 . .",
                                          ". . R1 . . .", ". . . . . .", ". . . . . ."},
                                 .result = 201,
                                 .points = 300},
                      RelicChain{.what = "ThenTwoRelicsTwo",
                                 .rows = {". . . . . .", ". . R1 . . .", ". R2 M R2 . .",
                                          ". . R1 . . .", ". . . . . .", ". . . . . ."},
                                 .result = 202,
                                 .points = 900}),
    [](const auto& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace gd
