// Controls a player finds on the menus: the external links, shown only when the build sets them;
// the quit dialog's confirmation, which covers the screen and leaves through the quit scene; and
// the score board's way back to the main menu.
#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "screens_fixture.h"

namespace gd::testing {
namespace {

class MenuControls : public ScreensTest {};

TEST_F(MenuControls, EmptyLinksHideTheirControls) {
  open("MainMenu");
  EXPECT_FALSE(shown("btnMore"));
  EXPECT_FALSE(shown("btnReview"));
}

TEST_F(MenuControls, ASetLinkShowsItsControlAndOpensIt) {
  open("MainMenu");
  std::vector<std::string> opened;
  session().device().setUrlOpener([&](const std::string& url) { opened.push_back(url); });
  // The menu as a build with one link set would lay it out.
  ViewId menu = find("Menu");
  const nlohmann::json params{{"moreUrl", "https://example.org/more"}, {"reviewUrl", ""}};
  engine().destroy(menu);
  engine().addBehaviour(engine().build({{"name", "Menu"}}, {}), "MainMenu", &params);
  runFrames(1);
  EXPECT_TRUE(shown("btnMore"));
  EXPECT_FALSE(shown("btnReview"));
  click("btnMore");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/more"}));
}

TEST_F(MenuControls, QuitConfirmationCoversThenLeavesThroughTheQuitScene) {
  open("MainMenu");
  click("btnQuit");
  click("DoQuit");
  EXPECT_TRUE(shown("Black"));
  EXPECT_FALSE(session().device().quitRequested());
  runSeconds(1.2);
  EXPECT_TRUE(session().device().quitRequested());
}

TEST_F(MenuControls, TheScoreBoardLeadsBackToTheMainMenu) {
  seedInt("firstPlay", 1);
  // One empty cell and no group to make there: the next placement ends the game.
  seedString("jewMap", "1_2_3_4_5_6_2_3_4_5_6_7_3_4_5_6_7_8_4_5_6_7_8_9_5_6_7_8_9_1_6_7_8_9_1_0_");
  seedInt("cjew", 4);
  open("level1");
  tapCell(5, 5);
  tapCell(5, 5);
  runSeconds(0.2);
  ASSERT_TRUE(shown("panelScoreBoard"));
  sounds();
  click("btnTitle");
  EXPECT_TRUE(heard(sounds(), "click"));
  runSeconds(1.2);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
}

}  // namespace
}  // namespace gd::testing
