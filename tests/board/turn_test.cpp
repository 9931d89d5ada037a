// The placement turn: the touch-to-cell mapping, the two-tap placement, pick-ups and items.
#include <algorithm>

#include "board/touch_game.h"
#include "board_text.h"
#include "platform/announcer.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

// Drives whole turns through taps on the open scene and then checks the grid, the views, the
// profile and the stored keys. A first tap on an empty cell chooses it and shows the current tile
// there, while the grid keeps 0; a second tap on the same cell places the tile, moves the preview
// up to current and saves. Tens and relics pay out on the first tap, whereas the bomb and the
// mover need two taps on an occupied cell. The derived fixtures add touch positions, pick-up cases
// and a reader for the coin counter.
class Turn : public SceneFixture {
 protected:
  void openWith(const std::array<std::string_view, 6>& rows, int32_t cjew, int32_t cpreview = 1) {
    seedInt("firstPlay", 1);
    seedString("jewMap", test::jewMap(rows));
    seedInt("cjew", cjew);
    seedInt("cpreview", cpreview);
    open("level1");
    sounds();
  }
  float bgY() { return worldOf("gridbg").y; }
  bool heard(const std::string& clip) {
    const auto s = sounds();
    return std::find(s.begin(), s.end(), clip) != s.end();
  }
  static constexpr std::array<std::string_view, 6> kCorner = {
      ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . 1"};
};

struct TouchCase {
  const char* name;
  float wx;
  float wyFromBg;      // world y relative to "gridbg"
  const char* chosen;  // "" when the touch is ignored
};

class TouchMapping : public Turn, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchMapping, ChoosesTheCellUnderTheTouch) {
  openWith(kCorner, 2);
  const TouchCase& c = GetParam();
  tapWorld({c.wx, bgY() + c.wyFromBg, 0});
  EXPECT_EQ(board()->chosenCell(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Edges, TouchMapping,
                         ::testing::Values(TouchCase{"justRightOfLeftEdge", -1.91f, 0.1f, "0_3"},
                                           TouchCase{"rightOfRightEdge", 1.93f, 0.1f, ""},
                                           TouchCase{"justLeftOfRightEdge", 1.91f, 0.1f, "5_3"},
                                           TouchCase{"aboveTop", 0.1f, 2.57f, ""},
                                           TouchCase{"justBelowTop", 0.1f, 2.55f, "3_0"},
                                           TouchCase{"justAboveBottom", 0.1f, -1.27f, "3_5"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Turn, TwoTapsOnAnEmptyCellPlaceTheCurrentTile) {
  openWith(kCorner, 2, 3);
  const std::string before = prefs().GetString("jewMap");
  tapCell(2, 2);
  EXPECT_EQ(board()->chosenCell(), "2_2");
  EXPECT_EQ(cell(2, 2), 0);
  EXPECT_TRUE(near(worldOf("selected"), board()->cellCentre(2, 2)));
  tapCell(2, 2);
  EXPECT_EQ(cell(2, 2), 2);
  EXPECT_EQ(board()->slots().current, 3);
  EXPECT_EQ(board()->chosenCell(), "");
  EXPECT_EQ(profile().gameStep, 1);
  EXPECT_EQ(profile().nj2, 1);
  EXPECT_EQ(prefs().GetString("gameStep"), "1");
  EXPECT_NE(prefs().GetString("jewMap"), before);
  EXPECT_EQ(prefs().GetString("jewMap"), encodeBoard(board()->grid()));
  EXPECT_EQ(prefs().GetInt("cjew"), 3);
  EXPECT_TRUE(heard("select"));
  const View* placed = view("jew_2_2");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->tag, "jew");
  EXPECT_TRUE(find("grid_2_2"));
  EXPECT_EQ(worldOf("selected").x, -1000);
}

// A screen reader hears what each turn did.
TEST_F(Turn, EachTurnIsSaidToTheScreenReader) {
  struct Heard : Announcer {
    std::vector<std::string> said;
    void announce(std::string_view text) override { said.emplace_back(text); }
  } heard;
  openWith(
      {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "1 1 . . . ."},
      1);
  engine().platform().announcer = &heard;
  tapCell(2, 5);
  tapCell(2, 5);
  // The announcer lives on this test's stack, so the pointer is cleared before the ASSERT below,
  // which could return early and leave it dangling.
  engine().platform().announcer = nullptr;
  ASSERT_FALSE(heard.said.empty());
  // The message counts rows and columns from 1, so cell (2, 5) is read out as row 6, column 3.
  EXPECT_EQ(heard.said.front(), "Placed 1 on row 6, column 3: merged into 2, score 300");
}

TEST_F(Turn, TapsOnAnotherEmptyCellMoveTheChoice) {
  openWith(kCorner, 2, 3);
  tapCell(2, 2);
  tapCell(3, 2);
  EXPECT_EQ(board()->chosenCell(), "3_2");
  EXPECT_EQ(cell(2, 2), 0);
  EXPECT_FALSE(find("jew_2_2"));
  EXPECT_TRUE(find("jew_3_2"));
}

TEST_F(Turn, ATapOnAnOccupiedCellDropsTheChoice) {
  openWith(kCorner, 2, 3);
  tapCell(2, 2);
  tapCell(5, 5);
  EXPECT_EQ(board()->chosenCell(), "");
  EXPECT_FALSE(find("jew_2_2"));
  EXPECT_EQ(cell(5, 5), 1);
  EXPECT_EQ(board()->slots().current, 2);
  EXPECT_EQ(worldOf("selected").x, -1000);
}

// One collectable tile: its board token, the current tile or item held at the time, the coins it
// pays and the seconds its view lives on after the tap.
struct PickUpCase {
  const char* name;
  const char* token;
  int32_t current;
  int64_t coins;
  double linger;
};

class PickUp : public Turn, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUp, CollectsCoinsAndEmptiesTheCell) {
  const PickUpCase& c = GetParam();
  const std::string row = std::string(c.token) + " . . . . 1";
  openWith({row, ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
           c.current);
  // Taken before the tap, because the view loses its cell name when it is collected and is
  // followed by its id from then on.
  const ViewId tile = find("jew_0_0");
  tapCell(0, 0);
  EXPECT_EQ(cell(0, 0), 0);
  // No coins are seeded and the profile starts at 300, so a ten brings it to 700 and a relic to
  // 500.
  EXPECT_EQ(profile().cCoin, 300 + c.coins);
  EXPECT_EQ(prefs().GetString("coin"), std::to_string(300 + c.coins));
  EXPECT_TRUE(heard("getcoin"));
  EXPECT_FALSE(find("grid_0_0"));
  // The collected view lingers for its animation but is no longer the cell's tile view.
  ASSERT_NE(engine().get(tile), nullptr);
  EXPECT_EQ(engine().get(tile)->tag, "Untagged");
  EXPECT_FALSE(find("jew_0_0"));
  EXPECT_EQ(engine().get(tile)->trigger, "open");
  runSeconds(c.linger + 0.05);
  EXPECT_EQ(engine().get(tile), nullptr);
}

// A ten pays 400, which would overflow a signed 64-bit total, so the credit has to stop at
// INT64_MAX in the profile and in the stored text alike.
TEST_F(Turn, CoinsAtTheTopStayThereAfterAPickUp) {
  seedString("coin", "9223372036854775807");
  openWith(
      {"10 . . . . 1", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
      2);
  tapCell(0, 0);
  EXPECT_EQ(profile().cCoin, INT64_MAX);
  EXPECT_EQ(prefs().GetString("coin"), "9223372036854775807");
}

// Holding the bomb (102) or the mover (103) makes no difference: the single tap collects the tile
// instead of starting the item's two-tap use on an occupied cell.
INSTANTIATE_TEST_SUITE_P(Tiles, PickUp,
                         ::testing::Values(PickUpCase{"ten", "10", 2, 400, 10},
                                           PickUpCase{"tenWithBomb", "10", 102, 400, 10},
                                           PickUpCase{"relic3", "R3", 2, 200, 0.2},
                                           PickUpCase{"relic3WithMover", "R3", 103, 200, 0.2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Turn, ATilePlacedWhereATenWaitsIsTheCellsOwnView) {
  openWith(
      {"10 . . . . 1", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
      3, 2);
  // The first tap collects the ten, the second chooses the emptied cell and the third places the
  // 3.
  tapCell(0, 0);
  tapCell(0, 0);
  tapCell(0, 0);
  ASSERT_EQ(cell(0, 0), 3);
  const View* v = view("jew_0_0");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->templateName, board()->tileTemplate(3));
  // By now the ten's lingering view has reached the end of its 10 seconds; its removal must not
  // take the new tile of the same cell with it.
  runSeconds(10.1);
  EXPECT_NE(view("jew_0_0"), nullptr);
}

TEST_F(Turn, ABombClearsAnOccupiedCellInTwoTaps) {
  openWith(
      {"4 . . . . 1", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
      102, 3);
  tapCell(0, 0);
  EXPECT_EQ(cell(0, 0), 4);
  EXPECT_TRUE(near(worldOf("selected"), board()->cellCentre(0, 0)));
  tapCell(0, 0);
  EXPECT_EQ(cell(0, 0), 0);
  EXPECT_FALSE(find("jew_0_0"));
  // Using an item counts as a turn: it advances the supply and gameStep as a placement does.
  EXPECT_EQ(board()->slots().current, 3);
  EXPECT_EQ(profile().itemUsed, 1);
  EXPECT_EQ(profile().gameStep, 1);
  EXPECT_TRUE(heard("explosion"));
  EXPECT_EQ(prefs().GetString("jewMap"), encodeBoard(board()->grid()));
}

TEST_F(Turn, AMoverLiftsATileThatBecomesCurrent) {
  openWith(
      {"4 . . . . 1", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
      103, 3);
  const ViewId lifted = find("jew_0_0");
  tapCell(0, 0);
  tapCell(0, 0);
  EXPECT_EQ(cell(0, 0), 0);
  EXPECT_EQ(board()->slots().current, 4);
  // The slot takes over the board's own view instead of making a new one. The view therefore has
  // to lose its "jew" tag and its cell name, or it would still be found as the tile of (0, 0).
  EXPECT_EQ(board()->slotViews().current, lifted);
  EXPECT_EQ(engine().get(lifted)->tag, "Untagged");
  EXPECT_FALSE(find("jew_0_0"));
  EXPECT_TRUE(heard("bounce"));
  runSeconds(0.3);
  EXPECT_TRUE(near(engine().views().worldPosition(lifted), worldOf("ready0")));
  tapCell(3, 3);
  tapCell(3, 3);
  EXPECT_EQ(cell(3, 3), 4);
}

TEST_F(Turn, ABombOnAnEmptyCellIsDroppedAndNothingIsSaved) {
  openWith(kCorner, 102, 3);
  runFrames(1);
  const std::string before = prefs().GetString("jewMap");
  prefs().DeleteKey("cjew");
  runFrames(1);
  tapCell(2, 2);
  // A save of the slots writes "cjew" back, so the key staying away shows that none took place.
  // Deleting it again here makes the final check speak for the second tap alone.
  prefs().DeleteKey("cjew");
  runFrames(1);
  tapCell(2, 2);
  EXPECT_EQ(board()->slots().current, 102);
  EXPECT_EQ(cell(2, 2), 0);
  EXPECT_FALSE(find("jew_2_2"));
  EXPECT_FALSE(prefs().HasKey("cjew"));
  EXPECT_EQ(prefs().GetString("jewMap"), before);
}

// The wildcard (101) finds no group to complete around (2, 2), so it turns into a 1 in the grid,
// in its picture and in the profile's count.
TEST_F(Turn, AWildcardWithNoGroupLandsAsAOne) {
  openWith(kCorner, 101, 3);
  tapCell(2, 2);
  tapCell(2, 2);
  EXPECT_EQ(cell(2, 2), 1);
  EXPECT_EQ(view("jew_2_2")->templateName, board()->tileTemplate(1));
  EXPECT_EQ(profile().nj1, 1);
}

TEST_F(Turn, TouchesAreIgnoredWhileAPanelHoldsTheLock) {
  openWith(kCorner, 2, 3);
  round().isLock = Round::Lock::Panel;
  tapCell(2, 2);
  EXPECT_EQ(board()->chosenCell(), "");
  // Released before isFail is set, so that the second half tests the failed round by itself.
  round().isLock = Round::Lock::Unlocked;
  round().isFail = true;
  tapCell(2, 2);
  EXPECT_EQ(board()->chosenCell(), "");
}

TEST_F(Turn, TheAutomaticPlayModeTapsAndConfirms) {
  openWith(kCorner, 2, 3);
  board()->setTestMode(true);
  runSeconds(2);
  board()->setTestMode(false);
  EXPECT_GT(board()->testTouches(), 50);
  EXPECT_GT(profile().gameStep, 0);
  EXPECT_EQ(prefs().GetString("jewMap"), encodeBoard(board()->grid()));
}

// A collect shows at once: the piece rises and fades, and a burst of coins flies to the counter.
TEST_F(Turn, ACollectLiftsThePieceAndSendsCoinsToTheCounter) {
  openWith(
      {". . . . . .", ". . . . . .", ". . . . . .", ". . 10 . . .", ". . . . . .", ". . . . . ."},
      2);
  runSeconds(0.5);
  EXPECT_LT(engine().get(board()->tileViewAt(2, 3))->sprite.color.g, 0.99f)
      << "a ten shimmers: a tap collects it";
  tapCell(2, 3);
  EXPECT_EQ(engine().views().findAll("coinFly").size(), 6u);
  runSeconds(0.4);
  const View* lifted = view("collected");
  ASSERT_NE(lifted, nullptr) << "the ten plays out its animation";
  // Fully transparent but still alive: a ten's view stays for 10 seconds, far longer than the
  // fade.
  EXPECT_NEAR(lifted->sprite.color.a, 0, 1e-3);
  EXPECT_GT(engine().views().worldPosition(find("collected")).y, board()->cellCentre(2, 3).y);
  runSeconds(0.5);
  EXPECT_TRUE(engine().views().findAll("coinFly").empty()) << "every coin has landed";
}

// The coins are credited and stored at once; the counter counts up to them while they fly.
class CoinCounter : public Turn {
 protected:
  void openWithTwoTens() {
    openWith({". . . . . .", ". . . . . .", ". . . . . .", ". . 10 . . .", ". . . . . .",
              ". . . . 10 ."},
             2);
  }
  // The coin counter: the first labelled view under "money".
  int64_t shown() {
    for (ViewId id : engine().views().subtree(find("money"))) {
      // The label has to hold a bare number. stoll stops at the first character that is not a
      // digit, so a grouped 1,100 would read as 1.
      if (const View* v = engine().get(id); v->label.present) return std::stoll(v->label.text);
    }
    // A fatal assertion needs a void function, so the failure is recorded and -1 returned, a
    // number no coin check expects.
    ADD_FAILURE() << "no coin label";
    return -1;
  }
};

TEST_F(CoinCounter, CountsUpWhileTheCoinsFly) {
  openWithTwoTens();
  tapCell(2, 3);
  EXPECT_EQ(profile().cCoin, 700);
  EXPECT_EQ(prefs().GetString("coin"), "700");
  EXPECT_EQ(shown(), 300) << "no coin has set off yet";
  runSeconds(0.45);
  EXPECT_GT(shown(), 300);
  EXPECT_LT(shown(), 700);
  runSeconds(0.5);
  EXPECT_EQ(shown(), 700);
}

TEST_F(CoinCounter, ASecondCollectGoesOnFromTheNumberShown) {
  openWithTwoTens();
  tapCell(2, 3);
  runSeconds(0.4);
  tapCell(4, 5);
  EXPECT_EQ(prefs().GetString("coin"), "1100");
  int64_t last = shown();
  for (int frame = 0; frame < 60; ++frame) {
    runFrames(1);
    // The second count starts while the first is still under way, so a restart from an older
    // number would show here as a step down.
    EXPECT_GE(shown(), last) << "frame " << frame;
    last = shown();
  }
  EXPECT_EQ(last, 1100);
}

TEST_F(CoinCounter, CoinsSpentDuringTheCountShowAtOnce) {
  openWithTwoTens();
  tapCell(2, 3);
  runSeconds(0.4);
  profile().addCoins(-250);
  runFrames(1);
  // 700 - 250 = 450. A count still running towards 700 would overwrite this, so the second check
  // waits until well after its end.
  EXPECT_EQ(shown(), 450);
  runSeconds(1);
  EXPECT_EQ(shown(), 450);
}

// The points of a merge show above the new tile with an outline, wholly over the board, and the
// merged tiles go under the new tile as they fade.
TEST_F(Turn, APopUpShowsAboveTheNewTileInsideTheBoard) {
  openWith(
      {". . . . . .", ". . . . . 3", ". . . . 3 .", ". . . . . .", ". . . . . .", ". . . . . ."},
      3);
  tapCell(5, 2);
  tapCell(5, 2);
  const Vec3 centre = board()->cellCentre(5, 2);
  int shown = 0;
  for (ViewId id : engine().views().findAll("lbcScore0")) {
    // The hidden template has the same name as its copies, so it is told apart by id.
    if (id == board()->popupTemplates()[0]) continue;
    const View* v = engine().get(id);
    ++shown;
    EXPECT_EQ(v->label.text, "+900");
    EXPECT_GT(v->label.outline.a, 0);
    const Vec3 at = engine().views().worldPosition(id);
    EXPECT_GT(at.y, centre.y + 0.3f) << "above the new tile, not over it";
    // Half the width of "+900": 4 characters at 0.62 of the label size each, scaled to the world.
    // Column 5 is centred at x 1.6, only 0.32 from the board's edge at 1.92, so a text wider than
    // a cell has to shift left.
    const float half = 0.5f * 4 * 0.62f * v->label.size * engine().views().worldScale(id).x;
    EXPECT_LE(at.x + half, 1.92f + 1e-3) << "inside the board";
  }
  EXPECT_EQ(shown, 1);
  for (ViewId id : engine().views().findAll("merged")) {
    EXPECT_LT(engine().get(id)->sprite.order,
              engine().get(board()->tileViewAt(5, 2))->sprite.order);
  }
}

// Through many turns with monsters walking, merging and being trapped, the cell table holds
// exactly one live view for every occupied cell, made for its code, and none for an empty one.
TEST_F(Turn, TheCellTableFollowsTheGridThroughAutomaticPlay) {
  openWith(
      {"M . . . . M", ". . . . . .", ". . M . . .", ". . . . . .", ". M . . . .", ". . . . . ."}, 2,
      3);
  board()->setTestMode(true);
  // Stops at the first failing frame; a lasting mismatch would otherwise be reported again on each
  // later frame.
  for (int frame = 0; frame < 900 && !HasFailure(); ++frame) {
    runFrames(1);
    TouchGame* game = board();
    if (!game) continue;
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) {
        const int32_t code = game->grid()[x][y];
        const View* piece = engine().get(game->tileViewAt(x, y));
        if (code == 0) {
          EXPECT_EQ(piece, nullptr) << "frame " << frame << " cell " << x << "," << y;
        } else if (!piece) {
          ADD_FAILURE() << "no view for " << code << " on " << x << "," << y << " frame " << frame;
        } else {
          EXPECT_EQ(piece->templateName, board()->tileTemplate(code))
              << "frame " << frame << " cell " << x << "," << y;
        }
      }
    }
  }
  // Without enough turns the loop above would pass on a board that hardly changed.
  EXPECT_GT(profile().gameStep, 10);
}

}  // namespace
}  // namespace gd
