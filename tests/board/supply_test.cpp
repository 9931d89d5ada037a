// The tile supply: the odds of a draw, parking and swapping with the side slots.
#include <map>

#include "board/touch_game.h"
#include "board_text.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

// Opens the scene on a stored board with chosen slot contents, then draws many tiles or taps the
// slots and compares the slot values, their views and the stored keys. A tap on "ready0" parks the
// current tile if a side slot is free, and a tap on "ready1" or "ready2" swaps it with the tile
// parked there. All seeding comes before the scene opens, because the game takes its board and
// slots from the store.
class Supply : public SceneFixture {
 protected:
  // A 0 in r1 or r2 leaves that side slot empty. Without the "firstPlay" seed the scene would open
  // on the tutorial, as in the last test here.
  void openWith(const std::array<std::string_view, 6>& rows, int32_t cjew, int32_t cpreview,
                int32_t r1 = 0, int32_t r2 = 0) {
    seedInt("firstPlay", 1);
    seedString("jewMap", test::jewMap(rows));
    seedInt("cjew", cjew);
    seedInt("cpreview", cpreview);
    seedInt("ready1", r1);
    seedInt("ready2", r2);
    open("level1");
  }
  static constexpr std::array<std::string_view, 6> kOneTile = {
      "1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."};
};

// 30000 draws with a fixed seed; each share is within 1 % of its exact odds.
TEST_F(Supply, DrawsFollowTheOddsWithoutMonsters) {
  openWith(kOneTile, 1, 2);
  std::map<int32_t, int> seen;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++seen[board()->getRnd(countMonsters(board()->grid()))];
  const std::map<int32_t, double> odds = {
      {1, 196.0 / 297}, {2, 91.0 / 297}, {3, 4.0 / 297}, {4, 3.0 / 297}, {5, 3.0 / 297}};
  for (const auto& [code, p] : odds) EXPECT_NEAR(seen[code] / double(kDraws), p, 0.01) << code;
  // The lookups above add an entry even for a listed code that was not drawn, so a larger size
  // means that a code outside the table came up.
  EXPECT_EQ(seen.size(), odds.size());
}

TEST_F(Supply, MonstersOnTheBoardMakeOnesLikelier) {
  openWith(
      {"M . M . M .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."}, 1,
      2);
  // Band 50 .. 59 (a tenth of the draws) gives a 1 with 19/27 instead of never.
  const double ones = (65 + 10 * 19.0 / 27 + 1.0 / 3) / 99.0;
  int seen = 0;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) seen += board()->getRnd(countMonsters(board()->grid())) == 1;
  // With no monsters the share of ones is 196/297, about 0.660; with the three here it is about
  // 0.731, a gap far wider than the tolerance.
  EXPECT_NEAR(seen / double(kDraws), ones, 0.01);
}

TEST_F(Supply, ParkingTheCurrentTileAdvancesTheSupply) {
  openWith(kOneTile, 3, 4);
  tapView("ready0");
  TouchGame& b = *board();
  EXPECT_EQ(b.slots().side1, 3);
  EXPECT_EQ(b.slots().current, 4);
  // The new preview is a random draw, so only its lower bound can be checked.
  EXPECT_GE(b.slots().preview, 1);
  runSeconds(0.3);
  EXPECT_TRUE(near(engine().views().worldPosition(b.slotViews().side1), worldOf("ready1")));
  EXPECT_TRUE(near(engine().views().worldPosition(b.slotViews().current), worldOf("ready0")));
  EXPECT_TRUE(engine().views().activeInHierarchy(b.slotViews().preview));
  EXPECT_EQ(prefs().GetInt("ready1"), 3);
  EXPECT_EQ(prefs().GetInt("cjew"), 4);
  EXPECT_EQ(prefs().GetInt("cpreview"), b.slots().preview);
}

TEST_F(Supply, TappingTheCurrentTileWithBothSideSlotsFullOnlySaves) {
  openWith(kOneTile, 3, 4, 5, 2);
  // The slots do not change here, so the tap's save shows only in the deleted key coming back with
  // 3.
  prefs().DeleteKey("cjew");
  tapView("ready0");
  TouchGame& b = *board();
  EXPECT_EQ(b.slots().current, 3);
  EXPECT_EQ(b.slots().preview, 4);
  EXPECT_EQ(b.slots().side1, 5);
  EXPECT_EQ(b.slots().side2, 2);
  EXPECT_EQ(prefs().GetInt("cjew"), 3);
}

TEST_F(Supply, SwappingInAParkedItemShowsItLarger) {
  openWith(kOneTile, 3, 4, 0, 102);
  tapView("ready2");
  runSeconds(0.3);
  TouchGame& b = *board();
  EXPECT_EQ(b.slots().current, 102);
  EXPECT_EQ(b.slots().side2, 3);
  EXPECT_FLOAT_EQ(engine().get(b.slotViews().current)->scale.x, 0.4f);
  EXPECT_EQ(engine().get(b.slotViews().current)->templateName, board()->tileTemplate(102));
  EXPECT_EQ(engine().get(b.slotViews().side2)->templateName, board()->tileTemplate(3));
  EXPECT_EQ(prefs().GetInt("ready2"), 3);
}

TEST_F(Supply, ASwapDropsTheChosenCell) {
  openWith(kOneTile, 3, 4, 2, 0);
  tapCell(3, 3);
  ASSERT_EQ(board()->chosenCell(), "3_3");
  tapView("ready1");
  EXPECT_EQ(board()->chosenCell(), "");
  EXPECT_FALSE(engine().get(board()->selectionView()));
  EXPECT_EQ(worldOf("selected").x, -1000);
  EXPECT_FALSE(find("jew_3_3"));
  EXPECT_EQ(board()->slots().current, 2);
}

TEST_F(Supply, TheTutorialIgnoresSlotsAndDrawsTwos) {
  open("level1");
  ASSERT_TRUE(round().isTutorial);
  tapView("ready0");
  EXPECT_EQ(board()->slots().side1, 0);
  EXPECT_EQ(board()->slots().current, 1);
  // With the normal odds a 2 comes up in 91 of 297 draws, so fifty in a row cannot be put down to
  // luck.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(board()->getRnd(countMonsters(board()->grid())), 2);
}

}  // namespace
}  // namespace gd
