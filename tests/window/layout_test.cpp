// Every text the player can see fits its frame, in every scene and every panel, in the desktop
// window and on a phone's screen, measured with the window's own font.
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/key_cursor.h"
#include "replay/replays.h"
#include "support/scene_fixture.h"
#include "window/layout_check.h"
#include "window/sdl_window.h"

namespace gd::testing {
namespace {

// The desktop window, and a tall phone's page in CSS pixels and at its pixel density: the font
// breaks lines a little differently at each size.
const WindowSize kSizes[] = {{720, 1280}, {390, 844, 1}, {780, 1688, 2}};

// The scenes a player sees; "Quit" and "startscene" pass on as soon as they open.
std::vector<std::string> playerScenes() {
  std::vector<std::string> out;
  for (std::string_view path : listAssets("scenes/")) {
    std::string name(path.substr(path.rfind('/') + 1));
    name = name.substr(0, name.rfind('.'));
    if (name != "Quit" && name != "startscene") out.push_back(name);
  }
  return out;
}

class LayoutTest : public SceneFixture {
 protected:
  void expectFits(bool openPanels) {
    ASSERT_TRUE(check_.ready()) << "the game font cannot be opened";
    for (const WindowSize& size : kSizes) {
      const auto problems =
          openPanels ? check_.scene(engine(), size) : check_.visible(engine(), size);
      for (const std::string& p : problems) ADD_FAILURE() << p;
    }
  }
  LayoutCheck check_;
};

TEST_F(LayoutTest, EveryTextOfEveryScreenAndPanelFitsItsFrame) {
  const auto scenes = playerScenes();
  ASSERT_GE(scenes.size(), 8u);
  seedInt("firstPlay", 1);
  for (const std::string& name : scenes) {
    SCOPED_TRACE(name);
    open(name);
    runSeconds(2.5);  // past the opening covers and fades
    expectFits(true);
  }
  // For the record: how close the phone's page comes to the least sizes.
  std::cout << "smallest text on the phone's page: " << check_.leastText().css << " CSS px, "
            << check_.leastText().what
            << "\nsmallest control on the phone's page: " << check_.leastControl().css
            << " CSS px, " << check_.leastControl().what << "\n";
}

// Texts that the game fills in: long numbers in the heads-up display, each item's shop panel.
TEST_F(LayoutTest, FilledInTextsFitTheirFrames) {
  seedInt("firstPlay", 1);
  seedString("score", "1234567");
  seedString("coin", "999999");
  open("level1");
  runSeconds(1.5);
  expectFits(false);
  for (const char* item : {"allfit", "bomb", "shove"}) {
    SCOPED_TRACE(item);
    tapView(item);
    runFrames(2);
    expectFits(false);
    click("btnNo");
    runFrames(2);
  }
}

// The count on each item button, one digit and the widest ("x9+"), inside its badge.
TEST_F(LayoutTest, ItemStockFitsItsBadge) {
  seedInt("firstPlay", 1);
  seedInt("nAllFit", 1);
  seedInt("nBomb", 12);
  seedInt("nShove", 3);
  seedInt("nUndo", 9);
  open("level1");
  runSeconds(1.5);
  for (const char* stock : {"stock1", "stock2", "stock3", "stock4"}) {
    EXPECT_TRUE(engine().views().activeInHierarchy(find(stock))) << stock;
  }
  expectFits(false);
}

// The coin shop's question, with the longest pack and price, in the store and in the game.
TEST_F(LayoutTest, TheCoinQuestionFitsItsFrame) {
  seedInt("firstPlay", 1);
  for (const char* scene : {"store", "level1"}) {
    SCOPED_TRACE(scene);
    open(scene);
    if (std::string(scene) == "level1") click("btnMoneyBuy");
    runSeconds(1.5);  // the store's prices are in
    click("BuyMoney04");
    ASSERT_TRUE(engine().views().activeInHierarchy(find("confirmBuy")));
    expectFits(false);
  }
}

// The score board of a game that ended with many tiles made and a six-figure total.
TEST_F(LayoutTest, ScoreBoardFitsItsFrame) {
  seedInt("firstPlay", 1);
  seedString("jewMap", "1_2_3_4_5_6_2_3_4_5_6_7_3_4_5_6_7_8_4_5_6_7_8_9_5_6_7_8_9_1_6_7_8_9_1_0_");
  seedInt("cjew", 4);
  seedInt("cpreview", 2);
  seedString("score", "987654");
  for (int n = 1; n <= 10; ++n) seedString("nj" + std::to_string(n), "1234");
  open("level1");
  tapCell(5, 5);
  tapCell(5, 5);
  runSeconds(4);
  ASSERT_TRUE(engine().views().activeInHierarchy(find("panelScoreBoard")));
  expectFits(false);
}

// The statistics with the widest figures each column can show, and the streak and stars.
TEST_F(LayoutTest, StatisticsWithTheWidestFiguresFitTheirFrames) {
  std::string history = "[";
  for (const char* mode : {"endless", "quest", "daily"}) {
    history += std::string(history.size() > 1 ? "," : "") +
               R"({"time":"2027-01-02T20:30:00Z","mode":")" + mode +
               R"(","level":20270102,"result":"over","seed":"1","score":999999,)" +
               R"("bestTile":10,"placements":9876543,"trapped":999999,"moves":"",)" +
               R"("crowns":999999,"seconds":3599996400})";
  }
  seedString("history", history + "]");
  for (int level = 1; level < 20; ++level) seedInt("levelStar_" + std::to_string(level), 3);
  open("Statistics");
  runSeconds(0.5);
  const View* figure = engine().get(engine().views().findChild(find("rowPlacements"), "daily"));
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->label.text, "9.87M");
  expectFits(false);
  seedString("history", "not a list");  // the longest note under the table
  open("Statistics");
  runSeconds(0.5);
  expectFits(false);
}

// The History screen full of the longest records, and the replay bar at its longest verdict.
TEST_F(LayoutTest, HistoryAndTheReplayBarFitTheirFrames) {
  seedInt("firstPlay", 1);
  std::string records = "[";
  for (int i = 0; i < 9; ++i) {
    records += std::string(i ? "," : "") +
               R"({"time":"2027-12-31T23:59:59Z","mode":"quest","level":20,"result":"failed",)"
               R"("seed":"18446744073709551615","score":9999999,"bestTile":10,"placements":12345,)"
               R"("trapped":999,"moves":"","seconds":35999})";
  }
  seedString("history", records + "]");
  open("History");
  runSeconds(1.5);
  expectFits(false);

  ReplayGame game;
  game.mode = "endless";
  game.seed = 1;
  game.score = 9999999;
  game.turns = 99999;
  ASSERT_EQ(engine().services().find<Replays>()->open(game, "History"), "");
  runSeconds(4);  // no moves: it ends at once, and not as recorded
  ASSERT_FALSE(engine().views().findAll("replayBar").empty());
  expectFits(false);
}

// The name shown over each icon button while the mouse rests on it fits on the screen, on its
// plate, and hides nothing it should not.
TEST_F(LayoutTest, TooltipsFitWhereTheyAppear) {
  ASSERT_TRUE(check_.ready());
  seedInt("firstPlay", 1);
  for (const char* scene : {"MainMenu", "level1"}) {
    SCOPED_TRACE(scene);
    open(scene);
    runSeconds(1.5);
    int tips = 0;
    for (const KeyCursor::Target& t : KeyCursor::targets(engine())) {
      FrameInput in;
      in.pointer = engine().camera().worldToScreen(t.centre);
      session().frame(in);
      const ViewId tip = find("tooltip");
      if (!tip || !engine().views().activeInHierarchy(tip)) continue;
      ++tips;
      for (const WindowSize& size : kSizes) {
        for (const std::string& p : check_.subtree(engine(), tip, size)) {
          ADD_FAILURE() << p;
        }
      }
    }
    EXPECT_GE(tips, 5) << "the icon buttons name themselves";
  }
}

// The smallest desktop window draws the game no smaller than the phone's page the sizes above
// are checked on, so its texts and controls are no smaller either.
TEST(SmallestWindowTest, IsNoSmallerThanThePhonesPage) {
  const float phone = Letterbox::fit(390, 844, 720, 1280).scale;
  EXPECT_GE(Letterbox::fit(SdlWindow::kMinimumWidth, SdlWindow::kMinimumHeight, 720, 1280).scale,
            phone - 1e-4f);
}

// The sandbox's own screens of the boards: its leaderboard and its achievements, signed in.
TEST_F(LayoutTest, SandboxBoardsFitTheirFrames) {
  ASSERT_TRUE(check_.ready());
  seedInt("firstPlay", 1);
  seedString("bestScore", "40000");
  seedInt("score30K", 1);  // the leaderboard opens at 30,000
  open("Brindlemor");
  runSeconds(1.5);
  click("EnterLog");
  runSeconds(1);
  for (const char* control : {"Sumbit", "ShowAchive"}) {
    SCOPED_TRACE(control);
    click(control);
    runFrames(2);
    expectFits(false);
    click("Close");
    runFrames(2);
  }
}

}  // namespace
}  // namespace gd::testing
