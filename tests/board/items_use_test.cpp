// Using the items: a held item turns the current tile into its special tile, and the wildcard,
// the bomb and the mover then act through the placement turn.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "board/touch_game.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "rules/board_codec.h"
#include "rules/boards.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

class ItemUse : public SceneFixture {
 protected:
  // A saved game on `rows` with current tile `current` and preview 2, holding the items given.
  void openGame(const test::Rows& rows, int32_t current, int allfit, int bomb, int shove) {
    seedInt("firstPlay", 1);
    seedString("jewMap", encodeBoard(test::board(rows)));
    seedInt("cjew", current);
    seedInt("cpreview", 2);
    seedInt("nAllFit", allfit);
    seedInt("nBomb", bomb);
    seedInt("nShove", shove);
    open("level1");
    sounds();
  }
  bool shown(std::string_view name) { return engine().views().activeInHierarchy(find(name)); }
  std::string currentTemplate() {
    const View* v = engine().get(board()->slotViews().current);
    return v ? v->templateName : "<none>";
  }
  std::map<std::string, std::string> stored() {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : prefs().entries()) {
      out[key] = value.kind == PrefValue::Kind::Int ? std::to_string(value.i) : value.s;
    }
    return out;
  }
  void twice(int x, int y) {
    tapCell(x, y);
    tapCell(x, y);
  }
};

constexpr test::Rows kSomeTiles{". . . . . .", ". . . . . .", ". . 3 . . .",
                                ". . . . . .", ". . . . . .", "1 . . . . 2"};

TEST_F(ItemUse, HeldWildcardReplacesTheCurrentTile) {
  openGame(kSomeTiles, 3, 1, 0, 0);
  ASSERT_FALSE(shown("redplus1"));
  tapView("allfit");
  TouchGame& game = *board();
  EXPECT_EQ(game.slots().current, 101);
  EXPECT_EQ(currentTemplate(), "j101_2");
  EXPECT_EQ(game.slots().preview, 2);  // the preview is untouched
  EXPECT_EQ(profile().nAllFit, 0);
  EXPECT_EQ(prefs().GetInt("nAllFit", 1), 0);
  EXPECT_EQ(prefs().GetInt("cjew", 0), 101);
  EXPECT_TRUE(shown("redplus1"));
  EXPECT_FALSE(shown("buyItemPanel"));
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
  EXPECT_TRUE(find("texplode"));
  EXPECT_EQ(sounds(), std::vector<std::string>{"select"});
  // The 3 that was current is gone: the only 3 left is the board's.
  int threes = 0;
  for (ViewId id : engine().views().all()) threes += engine().get(id)->templateName == "j3_2";
  EXPECT_EQ(threes, 1);
  runSeconds(1.1);
  EXPECT_FALSE(find("texplode"));
}

TEST_F(ItemUse, PlacedWildcardJoinsTheLowestGroupOrLandsAsAOne) {
  // (3, 2) touches two 2s below and two 4s above: the wildcard plays as a 2.
  openGame(
      {". . . . . .", ". . 4 4 . .", ". . . . . .", ". . . 2 2 .", ". . . . . .", ". . . . . ."}, 3,
      1, 0, 0);
  tapView("allfit");
  EXPECT_NEAR(engine().get(board()->slotViews().current)->scale.x, 0.4f, 1e-6);
  twice(3, 2);
  EXPECT_EQ(cell(3, 2), 3);
  EXPECT_EQ(cell(3, 3), 0);
  EXPECT_EQ(cell(4, 3), 0);
  EXPECT_EQ(cell(3, 1), 4);

  profile().nAllFit = 1;
  tapView("allfit");
  twice(0, 5);
  EXPECT_EQ(cell(0, 5), 1);
  runSeconds(0.5);
  ASSERT_TRUE(find("jew_0_5"));
  EXPECT_EQ(engine().get(find("jew_0_5"))->templateName, "j1_2");
}

TEST_F(ItemUse, UsingAnItemDropsAHalfMadeChoice) {
  openGame(kSomeTiles, 3, 1, 0, 0);
  tapCell(4, 4);
  ASSERT_EQ(board()->chosenCell(), "4_4");
  tapView("allfit");
  EXPECT_EQ(board()->chosenCell(), "");
  EXPECT_FALSE(find("jew_4_4"));
  EXPECT_EQ(cell(4, 4), 0);
}

TEST_F(ItemUse, BombOverAWildcardSpendsTheWildcard) {
  openGame(kSomeTiles, 3, 1, 1, 0);
  tapView("allfit");
  tapView("bomb");
  EXPECT_EQ(board()->slots().current, 102);
  EXPECT_EQ(currentTemplate(), "j102_2");
  EXPECT_EQ(profile().nAllFit, 0);
  EXPECT_EQ(profile().nBomb, 0);
}

TEST_F(ItemUse, BombClearsATile) {
  openGame(kSomeTiles, 3, 0, 1, 0);
  tapView("bomb");
  twice(2, 2);
  TouchGame& game = *board();
  EXPECT_EQ(cell(2, 2), 0);
  EXPECT_FALSE(find("jew_2_2"));
  EXPECT_FALSE(find("grid_2_2"));
  EXPECT_EQ(game.slots().current, 2);  // the preview became current
  EXPECT_EQ(profile().itemUsed, 1);
  EXPECT_EQ(decodeBoard(prefs().GetString("jewMap", "")).grid[2][2], 0);
  runSeconds(0.5);
  EXPECT_EQ(cell(0, 5), 1);
  EXPECT_EQ(cell(5, 5), 2);
}

// Bombing the last tile lays a fresh board, whose tiles get their grid markers like any other.
TEST_F(ItemUse, BombOnTheLastTileLaysAFreshBoardWithItsMarkers) {
  openGame(
      {". . . . . .", ". . . . . .", ". . 3 . . .", ". . . . . .", ". . . . . .", ". . . . . ."}, 3,
      0, 1, 0);
  tapView("bomb");
  twice(2, 2);
  int tiles = 0;
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      const std::string grid = "grid_" + std::to_string(x) + "_" + std::to_string(y);
      EXPECT_EQ(cell(x, y) != 0, engine().views().findAll(grid).size() == 1) << grid;
      EXPECT_LE(engine().views().findAll(grid).size(), 1u) << grid;
      tiles += cell(x, y) != 0;
    }
  }
  EXPECT_GE(tiles, 5) << "a fresh board, less any tile laid on the bombed cell";
}

TEST_F(ItemUse, BombedMonsterLeavesARelicThatMergesWithItsNeighbours) {
  openGame(
      {". . . . . .", ". . . . . .", ". . M R1 R1 .", ". . . . . .", ". . . . . .", "1 . . . . ."},
      3, 0, 1, 0);
  tapView("bomb");
  twice(2, 2);
  EXPECT_EQ(cell(2, 2), 201);
  EXPECT_EQ(cell(3, 2), 0);
  EXPECT_EQ(cell(4, 2), 0);
  EXPECT_TRUE(tagged("monster").empty());
  runSeconds(1.5);
  const ViewId relic = find("jew_2_2");
  ASSERT_TRUE(relic);
  EXPECT_EQ(engine().get(relic)->templateName, "j201_2");
  EXPECT_EQ(decodeBoard(prefs().GetString("jewMap", "")).grid[2][2], 201);
}

TEST_F(ItemUse, MoverLiftsAMonsterThatStepsWhenPutDown) {
  // The monster goes back down on (3, 3), whose only free neighbour is (3, 4).
  openGame(
      {"M . . . . .", ". . . . . .", ". . . 1 . .", ". . 2 . 3 .", ". . . . . .", ". . . . . ."}, 3,
      0, 0, 1);
  tapView("shove");
  twice(0, 0);
  TouchGame& game = *board();
  EXPECT_EQ(cell(0, 0), 0);
  EXPECT_EQ(game.slots().current, 1001);
  runSeconds(0.5);

  twice(3, 3);
  EXPECT_EQ(cell(3, 3), 1001);
  EXPECT_EQ(cell(3, 2), 1);
  EXPECT_EQ(cell(2, 3), 2);
  EXPECT_EQ(cell(4, 3), 3);
  EXPECT_EQ(game.slots().current, 2);
  runSeconds(0.5);
  int monsters = 0;
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) monsters += cell(x, y) == 1001;
  }
  EXPECT_EQ(monsters, 1);
  EXPECT_EQ(cell(3, 3), 0) << "the monster put down steps with the others";
  EXPECT_EQ(cell(3, 4), 1001);
}

// A monster lifted while its step is still pending never walks on the board it has left, in
// whichever frame the lift lands.
// Presses while the monster's step is due wait for it: the shove taken in hand at any moment of
// the wait lifts the monster from the cell it stepped to, and leaves no monster behind.
TEST_F(ItemUse, PressesDuringAStepWaitForItAndTheLiftTakesTheMonster) {
  for (int wait = 0; wait <= 6; wait += 3) {  // frames, all inside the 0.2 s wait
    SCOPED_TRACE(wait);
    openGame(
        {"M . 4 . . .", "5 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
        3, 0, 0, 1);
    twice(4, 4);  // the monster is told to step 0.2 s from now
    runFrames(wait);
    tapView("shove");
    ASSERT_EQ(cell(0, 0), 1001) << "the step is still due";
    EXPECT_NE(board()->slots().current, kMover) << "the press waits for the step";
    runSeconds(0.3);
    ASSERT_EQ(board()->slots().current, kMover) << "and is played once it was taken";
    ASSERT_EQ(cell(0, 0), 0);
    const Cell at = cell(1, 0) == 1001 ? Cell{1, 0} : Cell{0, 1};
    ASSERT_EQ(cell(at.x, at.y), 1001);
    twice(at.x, at.y);
    runSeconds(0.5);
    EXPECT_EQ(board()->slots().current, 1001);
    int monsters = 0;
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) monsters += cell(x, y) == 1001;
    }
    EXPECT_EQ(monsters, 0) << "the lifted monster is the current tile only";
  }
}

// A monster that steps into the cell an item has chosen is the piece the item then acts on,
// never the item's own selection view that shares the cell.
TEST_F(ItemUse, ItemOnACellAMonsterJustSteppedIntoActsOnTheMonster) {
  for (const char* item : {"bomb", "shove"}) {
    SCOPED_TRACE(item);
    // The monster's only free neighbour is (1, 0).
    openGame(
        {"M . . . . .", "5 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
        3, 0, 1, 1);
    twice(4, 4);  // the monster steps 0.2 s from now
    tapView(item);
    tapCell(1, 0);
    runSeconds(0.8);
    ASSERT_EQ(cell(1, 0), 1001) << "the monster has walked into the chosen cell";
    tapCell(1, 0);
    const bool bomb = std::string_view(item) == "bomb";
    EXPECT_EQ(cell(1, 0), bomb ? 200 : 0);
    runSeconds(1.5);
    int monsterViews = 0;
    for (ViewId id : engine().views().all())
      monsterViews += engine().get(id)->templateName == "j1001_2";
    EXPECT_EQ(monsterViews, bomb ? 0 : 1) << "no monster is left behind on the board";
    EXPECT_EQ(decodeBoard(prefs().GetString("jewMap", "")).grid[1][0], bomb ? 200 : 0);
    if (bomb) continue;
    EXPECT_EQ(board()->slots().current, 1001);
    twice(3, 3);
    runSeconds(1);
    int monsters = 0;
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) monsters += cell(x, y) == 1001;
    }
    EXPECT_EQ(monsters, 1) << "putting the lifted monster down makes one monster";
    EXPECT_EQ(tagged("monster").size(), 1u);
  }
}

TEST_F(ItemUse, ItemConfirmedOnAnEmptyCellIsDroppedAndNothingSaved) {
  for (const char* item : {"bomb", "shove"}) {
    SCOPED_TRACE(item);
    openGame(kSomeTiles, 3, 0, 1, 1);
    tapView(item);
    const int32_t code = board()->slots().current;
    tapCell(4, 1);
    ASSERT_EQ(board()->chosenCell(), "4_1");
    const auto before = stored();
    tapCell(4, 1);
    EXPECT_EQ(board()->slots().current, code);
    EXPECT_EQ(board()->chosenCell(), "");
    EXPECT_EQ(cell(4, 1), 0);
    EXPECT_FALSE(find("jew_4_1"));
    EXPECT_EQ(stored(), before);
  }
}

TEST_F(ItemUse, ItemTapsIgnoredAfterTheGameHasEnded) {
  openGame(kSomeTiles, 3, 0, 1, 0);
  for (bool won : {false, true}) {
    GameData& data = profile();
    round().isFail = !won;
    round().isWin = won;
    tapView("bomb");
    tapView("shove");
    EXPECT_EQ(board()->slots().current, 3);
    EXPECT_EQ(data.nBomb, 1);
    EXPECT_FALSE(shown("buyItemPanel"));
    EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
    EXPECT_TRUE(sounds().empty());
  }
}

TEST_F(ItemUse, ItemTapsIgnoredWhileTheHudCoinShopIsUp) {
  openGame(kSomeTiles, 3, 0, 1, 0);
  round().isLock = Round::Lock::HudShop;
  board()->touchItems("bomb");
  board()->touchItems("shove");
  EXPECT_EQ(board()->slots().current, 3);
  EXPECT_EQ(round().isLock, Round::Lock::HudShop);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(ItemUse, ItemTapsIgnoredDuringTheTutorial) {
  seedInt("nBomb", 1);
  open("level1");  // a fresh store: the tutorial runs
  ASSERT_TRUE(round().isTutorial);
  sounds();
  tapView("bomb");
  tapView("allfit");
  EXPECT_EQ(board()->slots().current, 1);
  EXPECT_EQ(profile().nBomb, 1);
  EXPECT_FALSE(shown("buyItemPanel"));
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
  EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace gd
