// The desktop keyboard: the arrow keys move a cursor over what a tap can reach, Enter taps
// where it stands, and a whole game is played from the main menu to the next fresh board
// without a mouse.

#include <cmath>
#include <string>

#include "board/touch_game.h"
#include "platform/key_cursor.h"
#include "profile/game_data.h"
#include "screens_fixture.h"

namespace gd::testing {
namespace {

class KeyboardTest : public ScreensTest {
 protected:
  void key(NavKey k) {
    FrameInput in;
    in.keys.push_back(k);
    session().frame(in);
    runFrames(1);  // a tap's release
  }
  std::string standingOn() {
    const auto at = engine().keyCursor().shown();
    return at && engine().get(at->view) ? engine().get(at->view)->name() : "";
  }
  // Walks the cursor with the arrow keys to the place whose centre is `goal`.
  void walkTo(Vec3 goal) {
    key(NavKey::Down);  // shows the cursor
    for (int step = 0; step < 30; ++step) {
      const auto at = engine().keyCursor().shown();
      ASSERT_TRUE(at.has_value());
      const float dx = goal.x - at->centre.x, dy = goal.y - at->centre.y;
      if (std::fabs(dx) < 0.05f && std::fabs(dy) < 0.05f) return;
      const NavKey across = dx > 0 ? NavKey::Right : NavKey::Left;
      const NavKey upDown = dy > 0 ? NavKey::Up : NavKey::Down;
      const bool wide = std::fabs(dx) >= std::fabs(dy);
      key(wide ? across : upDown);
      // Nothing further that way: the other way round.
      if (engine().keyCursor().shown()->centre == at->centre) key(wide ? upDown : across);
    }
    FAIL() << "the cursor did not reach (" << goal.x << ", " << goal.y << ")";
  }
  void pressOn(std::string_view name) {
    walkTo(worldOf(name));
    ASSERT_EQ(standingOn(), name);
    key(NavKey::Press);
  }
  // The cursor frames one control, at that control's size now, and nothing else a tap can
  // reach.
  void expectFramesOneControl() {
    const auto at = engine().keyCursor().shown();
    ASSERT_TRUE(at.has_value());
    ASSERT_NE(engine().get(at->view), nullptr);
    SCOPED_TRACE(engine().get(at->view)->name());
    bool found = false;
    for (const KeyCursor::Target& t : KeyCursor::targets(engine())) {
      if (t.view == at->view && t.centre == at->centre) {
        found = true;
        EXPECT_NEAR(at->width, t.width, 1e-4f);
        EXPECT_NEAR(at->height, t.height, 1e-4f);
        continue;
      }
      EXPECT_FALSE(std::fabs(t.centre.x - at->centre.x) < at->width / 2 &&
                   std::fabs(t.centre.y - at->centre.y) < at->height / 2)
          << "the frame spans " << engine().get(t.view)->name() << " too";
    }
    EXPECT_TRUE(found) << "the cursor stands on something a tap cannot reach";
  }
  void pressCell(int x, int y) {
    walkTo(board()->cellCentre(x, y));
    key(NavKey::Press);
  }
};

// One empty cell left, (5, 5), where neither the current 4 nor the preview 2 makes a group.
constexpr const char* kLastCellBoard =
    "1_2_3_4_5_6_2_3_4_5_6_7_3_4_5_6_7_8_4_5_6_7_8_9_5_6_7_8_9_1_6_7_8_9_1_0_";

TEST_F(KeyboardTest, AWholeGameFromTheMenuToTheNextFreshBoardWithoutAMouse) {
  seedInt("firstPlay", 1);
  seedString("jewMap", kLastCellBoard);
  seedInt("cjew", 4);
  seedInt("cpreview", 2);
  open("MainMenu");
  runSeconds(1.1);
  pressOn("loadLevelMenu");
  runSeconds(1.1);
  ASSERT_EQ(engine().sceneName(), "LevelMenu");
  runSeconds(1.1);
  pressOn("continueLevel01");
  runSeconds(2.1);
  ASSERT_EQ(engine().sceneName(), "level1");
  runSeconds(1.1);

  pressOn("ready1");  // the current 4 goes on hold, the preview 2 comes up
  runSeconds(0.5);
  EXPECT_EQ(board()->slots().side1, 4);
  pressOn("bomb");  // none held: its shop opens, and only the shop can be reached
  runFrames(2);
  ASSERT_TRUE(shown("buyItemPanel"));
  for (const KeyCursor::Target& t : KeyCursor::targets(engine())) {
    EXPECT_NE(engine().get(t.view)->name(), "gridbg") << "the board is under the shop's cover";
  }
  pressOn("btnNo");
  runFrames(2);
  ASSERT_FALSE(shown("buyItemPanel"));

  pressCell(5, 5);
  key(NavKey::Press);  // the second tap on the same cell places the tile: the board is full
  runSeconds(3);
  ASSERT_TRUE(shown("panelScoreBoard"));
  pressOn("btnAgain");
  runFrames(2);
  EXPECT_EQ(engine().sceneName(), "level1");
  EXPECT_EQ(cell(0, 0), 0) << "a fresh board";
}

TEST_F(KeyboardTest, AMousePressHidesTheCursorUntilTheNextKey) {
  openGame();
  runSeconds(1.1);
  key(NavKey::Right);
  ASSERT_TRUE(engine().keyCursor().shown().has_value());
  const Vec3 before = engine().keyCursor().shown()->centre;
  tapWorld({0, -4.8f, 0});  // a tap on nothing in particular
  EXPECT_FALSE(engine().keyCursor().shown().has_value());
  key(NavKey::Right);  // back where it was, not moved on
  ASSERT_TRUE(engine().keyCursor().shown().has_value());
  EXPECT_NEAR(engine().keyCursor().shown()->centre.x, before.x, 1e-4f);
}

// Rank after rank as the score climbs: on each rank-up panel the cursor stands on its close
// button at once, framed at its size, and Enter closes the panel.
TEST_F(KeyboardTest, OnEachRankUpPanelEnterClosesIt) {
  seedInt("firstPlay", 1);
  seedInt("score0K", 1);
  seedInt("RANK00", 1);
  seedString("score", "3000");
  open("MainMenu");
  open("level1");
  runSeconds(1.1);
  for (int64_t score : {3000, 16000, 31000}) {
    SCOPED_TRACE(score);
    profile().cScore = score;
    runSeconds(1);
    ASSERT_TRUE(engine().views().activeInHierarchy(find("LevelUppanel")));
    // The endless game's rank panel holds nothing still: the cursor frames one control, and
    // Enter there is the next press, which closes it at once.
    key(NavKey::Down);
    expectFramesOneControl();
    key(NavKey::Press);
    runSeconds(1);
    EXPECT_FALSE(engine().views().activeInHierarchy(find("LevelUppanel")));
  }
}

// Each panel of the game screen, opened as a player opens it: the cursor frames one of the
// panel's controls at its size, and moving it stays on the panel's controls.
TEST_F(KeyboardTest, OnEveryPanelTheCursorFramesOneOfItsControls) {
  struct Panel {
    const char* opener;  // a control, or the item button pressed
    bool press;
    const char* panel;
  };
  const Panel panels[] = {{"btnPause", false, "panelPause"},
                          {"btnMoneyBuy", false, "panelBuyCoins"},
                          {"ShowVideo", false, "panelVideo"},
                          {"ShowDiamondsPanel", false, "DiamondsPanel"},
                          {"bomb", true, "buyItemPanel"}};
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.panel);
    openGame();
    runSeconds(1.1);
    if (p.press) {
      tapView(p.opener);
    } else {
      click(p.opener);
    }
    runSeconds(0.6);
    ASSERT_TRUE(engine().views().activeInHierarchy(find(p.panel)));
    for (NavKey k : {NavKey::Down, NavKey::Down, NavKey::Right, NavKey::Up, NavKey::Left}) {
      key(k);
      expectFramesOneControl();
      const auto at = engine().keyCursor().shown();
      ASSERT_TRUE(at.has_value());
      bool onPanel = false;
      for (ViewId v = at->view; v; v = engine().get(v)->parent()) onPanel |= v == find(p.panel);
      EXPECT_TRUE(onPanel) << "the cursor left the panel for " << engine().get(at->view)->name();
    }
  }
}

// From the main menu's buttons to the game's, the cursor frames the control it stands on at
// that control's size, never the size of the one it stood on before.
TEST_F(KeyboardTest, AfterAScreenChangeTheCursorFramesOneControlAtItsSize) {
  seedInt("firstPlay", 1);
  open("MainMenu");
  runSeconds(1.5);
  walkTo(worldOf("loadLevelMenu"));
  expectFramesOneControl();
  key(NavKey::Press);
  runSeconds(3);
  ASSERT_NE(engine().sceneName(), "MainMenu");
  expectFramesOneControl();
  key(NavKey::Down);
  expectFramesOneControl();
}

}  // namespace
}  // namespace gd::testing
