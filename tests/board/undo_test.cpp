// The Undo item: the last turn taken back exactly (the stored game byte for byte, the same next
// tile), once; coins a collect paid go back and coins bought since stay; a quest's move comes
// back; nothing to undo in the tutorial, after the game or twice in a row; the shop sells it.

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

using Stored = std::map<std::string, std::string>;

constexpr test::Rows kTiles{"1 . . . . .", ". 3 . . . .",  ". . . . . .",
                            ". . . . . .", ". . . . 10 .", ". . . . . ."};

class Undo : public SceneFixture {
 protected:
  void openGame(int undos, const test::Rows& rows = kTiles) {
    seedInt("firstPlay", 1);
    seedString("jewMap", encodeBoard(test::board(rows)));
    seedInt("cjew", 1);
    seedInt("cpreview", 2);
    seedInt("nUndo", undos);
    open("level1");
    runFrames(2);
    sounds();
  }
  Stored stored() {
    Stored out;
    for (const auto& [key, value] : prefs().entries()) {
      out[key] = value.kind == PrefValue::Kind::Int ? std::to_string(value.i) : value.s;
    }
    return out;
  }
  // Every stored key but the Undo stock.
  Stored game() {
    Stored out = stored();
    out.erase("nUndo");
    return out;
  }
  void place(int x, int y) {
    tapCell(x, y);
    tapCell(x, y);
    runSeconds(0.5);
  }
  // A tap on the Undo button beside the other items.
  void undo() {
    tapView("undo");
    runFrames(2);
  }
  bool saidOnBoard(const std::string& words) {
    for (ViewId id : engine().views().findAll("lbcScore2")) {
      if (engine().get(id)->label.text == words) return true;
    }
    return false;
  }
};

TEST_F(Undo, TakesBackTheTurnByteForByteAndTheSameTileComesNext) {
  openGame(2);
  place(3, 3);  // a turn of its own, so the undo point is this game's
  const Stored before = game();
  const Grid boardBefore = board()->grid();
  place(0, 1);  // the 1 joins the 1 above: no merge, a step
  const Stored afterOnce = game();
  const TouchGame::Slots slotsAfter = board()->slots();
  ASSERT_NE(afterOnce, before);

  undo();
  EXPECT_EQ(game(), before) << "every stored key as it was before the turn";
  EXPECT_EQ(board()->grid(), boardBefore);
  EXPECT_EQ(prefs().GetInt("nUndo", -1), 1);
  EXPECT_EQ(profile().nUndo, 1);

  place(0, 1);
  // The time played goes on through the undo: the one key that differs.
  Stored again = game();
  Stored once = afterOnce;
  again.erase("playTime");
  once.erase("playTime");
  EXPECT_EQ(again, once) << "the turn played again draws the same tiles";
  EXPECT_EQ(board()->slots().current, slotsAfter.current);
  EXPECT_EQ(board()->slots().preview, slotsAfter.preview);
}

TEST_F(Undo, ASecondUndoInARowIsRefused) {
  openGame(2);
  place(3, 3);
  undo();
  ASSERT_EQ(profile().nUndo, 1);
  const Stored once = stored();
  undo();
  EXPECT_EQ(stored(), once);
  EXPECT_TRUE(saidOnBoard("Only the last move can be undone"));
}

TEST_F(Undo, CoinsACollectPaidGoBackAndCoinsBoughtSinceStay) {
  seedString("coin", "100");
  openGame(1);
  tapCell(4, 4);  // the 10 pays 400
  runSeconds(1);
  ASSERT_EQ(profile().cCoin, 500);
  profile().addCoins(1000);  // bought in the coin shop meanwhile
  undo();
  EXPECT_EQ(profile().cCoin, 1100);
  EXPECT_EQ(prefs().GetString("coin"), "1100");
  EXPECT_EQ(board()->grid()[4][4], 10) << "the 10 is back";
}

TEST_F(Undo, NothingToUndoInTheTutorialAfterTheGameOrBeforeAnyTurn) {
  openGame(1);
  undo();
  EXPECT_TRUE(saidOnBoard("Only the last move can be undone"));
  EXPECT_EQ(profile().nUndo, 1);

  place(3, 3);
  round().isFail = true;
  EXPECT_FALSE(board()->undoLastTurn());
  EXPECT_EQ(profile().nUndo, 1);

  seedInt("firstPlay", 0);
  open("level1");
  ASSERT_TRUE(round().isTutorial);
  EXPECT_EQ(board()->undoRefusal(), "No undo in the tutorial");
}

TEST_F(Undo, WithoutOneInStockTheShopSellsItAndUseTakesTheTurnBack) {
  seedString("coin", "200");
  openGame(0);
  const Grid start = board()->grid();
  place(3, 3);
  undo();
  EXPECT_EQ(round().cBuyItem, "undo");
  EXPECT_EQ(round().isLock, Round::Lock::Panel);
  click("btnYes");
  runFrames(2);
  EXPECT_EQ(board()->grid(), start);
  EXPECT_EQ(profile().cCoin, 50) << "the Undo costs 150";
  EXPECT_EQ(profile().nUndo, 0);
}

TEST_F(Undo, IsCommittedWithItsOwnFrame) {
  openGame(1);
  place(3, 3);
  const Stored before = game();
  place(0, 1);
  undo();
  // What the next start reads is what the last commit left: the frame of the undo.
  PrefStore::Entries kept = prefs().entries();
  EXPECT_FALSE(prefs().hasPending());
  kept.erase("nUndo");
  Stored keptText;
  for (const auto& [key, value] : kept) {
    keptText[key] = value.kind == PrefValue::Kind::Int ? std::to_string(value.i) : value.s;
  }
  EXPECT_EQ(keptText, before);
}

}  // namespace
}  // namespace gd
