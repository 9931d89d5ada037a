// The start-up chain: the comic's clock and skip controls, the loading screen, the start scene,
// keeping the screen awake, quitting, the back key and unknown scene names.

#include <string>

#include "screens/back_key.h"
#include "screens_fixture.h"

namespace gd::testing {
namespace {

// Follows the scenes from the comic to the main menu by running frames at 60 per second and
// looking just before and just after each timed change. The comic leads to Loading, that to the
// start scene, and that to the main menu one frame later. A requested scene opens on the next
// frame, so a switch can be pending while the old scene is still current. The waits use scaled
// time and stand still while the time scale is 0.
constexpr int kFps = 60;

class StartUpTest : public ScreensTest {};

// The scene opens in frame 1; `frames` frames after the open have then run.
void runTo(ScreensTest& t, double seconds) {
  // Opening has already used one frame, so one is taken off: for 2.5 s that leaves 150 - 1 = 149
  // to run.
  t.runFrames(static_cast<int>(seconds * kFps) - 1);
}

TEST_F(StartUpTest, AnyTapSkipsTheComicFromItsFirstFrame) {
  open("Comic");
  EXPECT_TRUE(shown("Maskbtn"));
  EXPECT_TRUE(shown("Skipbtn"));
  for (const char* control : {"Maskbtn", "Skipbtn"}) {
    SCOPED_TRACE(control);
    seedDelete("introSeen");  // each open is a first run again
    open("Comic");
    click(control);
    EXPECT_FALSE(shown("Voice")) << "the voice-over stops before the loading screen opens";
    EXPECT_TRUE(engine().sceneSwitchPending());
    runFrames(1);
    EXPECT_EQ(engine().sceneName(), "Loading");
  }
}

TEST_F(StartUpTest, TheComicIsVoicedUntilItIsSkipped) {
  open("Comic");
  EXPECT_TRUE(heard(sounds(), "comic_voice"));
  const std::size_t voices = session().recording()->liveVoices();
  ASSERT_GE(voices, 1u);
  click("Skipbtn");
  EXPECT_EQ(session().recording()->liveVoices(), voices - 1);
}

TEST_F(StartUpTest, TheComicMovesOnAt139SecondsWhateverTheAnimationSetting) {
  for (double scale : {1.0, 0.0}) {
    SCOPED_TRACE(scale);
    open("Comic");
    engine().scheduler().setAnimationScale(scale);
    seedDelete("introSeen");
    open("Comic");
    runTo(*this, 138.9);
    EXPECT_EQ(engine().sceneName(), "Comic");
    EXPECT_TRUE(shown("Maskbtn")) << "a tap still skips at the end";
    const double opened = engine().time();
    while (engine().sceneName() == "Comic" && engine().time() < opened + 1) runFrames(1);
    EXPECT_EQ(engine().sceneName(), "Loading");
    EXPECT_NEAR(engine().time() - opened, 139 - 138.9, 0.03);
    engine().scheduler().setAnimationScale(1);
  }
}

TEST_F(StartUpTest, TheFirstRunRemembersTheComic) {
  open("Comic");
  EXPECT_TRUE(prefs().HasKey("introSeen"));
}

struct ReturningCase {
  const char* key;
  bool isString;
};

class ReturningPlayerTest : public StartUpTest,
                            public ::testing::WithParamInterface<ReturningCase> {};

// A player who has seen the comic, or who has a game saved from before the comic was
// remembered, sees none of it: the first picture is blank and the menu is the third frame.
TEST_P(ReturningPlayerTest, OpensOnTheMainMenuWithoutTheComic) {
  if (GetParam().isString) {
    seedString(GetParam().key,
               "3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  } else {
    seedInt(GetParam().key, 1);
  }
  open("Comic");
  for (const char* picture : {"background", "comic_1", "Skipbtn"}) {
    EXPECT_FALSE(shown(picture)) << picture;
  }
  EXPECT_FALSE(heard(sounds(), "comic_voice"));
  runFrames(2);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Players, ReturningPlayerTest,
                         ::testing::Values(ReturningCase{"introSeen", false},
                                           ReturningCase{"jewMap", true}));

// Looks at 1 s, 35.5 s and 104.5 s, by which time the first, second and fourth pictures are up.
TEST_F(StartUpTest, ComicPicturesFollowOneAnother) {
  open("Comic");
  runSeconds(1);
  EXPECT_TRUE(shown("comic_1"));
  EXPECT_FALSE(shown("comic_2"));
  runSeconds(34.5);
  EXPECT_FALSE(shown("comic_1"));
  EXPECT_TRUE(shown("comic_2"));
  EXPECT_FLOAT_EQ(view("comic_2")->sprite.color.a, 1);
  runSeconds(34.5 * 2);
  EXPECT_TRUE(shown("comic_4")) << "the last picture stays until the comic ends";
  EXPECT_FALSE(shown("comic_3"));
}

TEST_F(StartUpTest, LoadingTakesOneFrameThenTheMainMenuOpens) {
  open("Loading");
  EXPECT_EQ(engine().sceneName(), "Loading");
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "startscene");
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
  EXPECT_TRUE(find("StartSplash")) << "the start scene's object survives";
}

TEST_F(StartUpTest, TheComicsClockStopsWhilePaused) {
  open("Comic");
  engine().timeScale = 0;
  runSeconds(200);
  EXPECT_EQ(engine().sceneName(), "Comic");
  engine().timeScale = 1;
  runSeconds(138.9);
  EXPECT_EQ(engine().sceneName(), "Comic");
  runSeconds(0.2);
  EXPECT_NE(engine().sceneName(), "Comic");
}

TEST_F(StartUpTest, ScreenKeptAwakeInComicAndGame) {
  for (const char* scene : {"Comic", "level1"}) {
    open(scene);
    const auto before = session().device().keepAwakeCalls();
    runFrames(3);
    EXPECT_EQ(session().device().keepAwakeCalls(), before + 3) << scene;
  }
}

TEST_F(StartUpTest, MainMenuOpensUnderEitherSpelling) {
  open("startscene");
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
  engine().loadScene("GameTip");
  runFrames(1);
  engine().loadScene("MainMenu");
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
}

// Opening the scene is enough: the request is made without a further frame.
TEST_F(StartUpTest, QuitSceneClosesTheApplication) {
  open("Quit");
  EXPECT_TRUE(session().device().quitRequested());
}

// A name with no scene behind it must leave the current scene running and name the missing one in
// the log.
TEST_F(StartUpTest, UnknownSceneLogsAndStays) {
  open("GameTip");
  logLines();
  engine().loadScene("level21");
  runFrames(2);
  EXPECT_EQ(engine().sceneName(), "GameTip");
  EXPECT_TRUE(logged("level21"));
}

// The back key on each screen and panel: what was open first, where the press leads, and what
// is then open and closed.
struct BackCase {
  const char* scene;
  const char* opened;  // a control clicked first to open a panel, or ""
  const char* after;   // the scene a second after the press
  const char* shown;   // a view open after it, or ""
  const char* hidden;  // a view closed after it, or ""
  double timeScale;
  friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.scene << " " << c.opened; }
};

class BackKeyTest : public StartUpTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, BackClosesThePanelOrLeavesTheScreen) {
  const BackCase& c = GetParam();
  seedInt("firstPlay", 1);
  open(c.scene);
  if (*c.opened) click(c.opened);
  pressBack();
  runSeconds(1.1);
  EXPECT_EQ(engine().sceneName(), c.after);
  if (*c.shown) {
    EXPECT_TRUE(shown(c.shown)) << c.shown;
  }
  if (*c.hidden) {
    EXPECT_FALSE(shown(c.hidden)) << c.hidden;
  }
  EXPECT_EQ(engine().timeScale, c.timeScale);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(BackCase{"Comic", "", "MainMenu", "", "", 1},
                      BackCase{"MainMenu", "", "MainMenu", "panelQuit", "", 1},
                      BackCase{"MainMenu", "btnQuit", "MainMenu", "", "panelQuit", 1},
                      BackCase{"LevelMenu", "", "MainMenu", "", "", 1},
                      BackCase{"Setting", "", "MainMenu", "", "", 1},
                      BackCase{"GameTip", "", "MainMenu", "", "", 1},
                      BackCase{"Statistics", "", "MainMenu", "", "", 1},
                      BackCase{"store", "", "MainMenu", "", "", 1},
                      BackCase{"Brindlemor", "", "MainMenu", "", "", 1},
                      BackCase{"Brindlemor", "ShowAchive", "Brindlemor", "", "sandboxAchievements",
                               1},
                      BackCase{"store", "BuyMoney01", "store", "", "confirmBuy", 1},
                      BackCase{"CoinPanelTest", "", "Comic", "", "", 1},
                      BackCase{"InputTest", "", "Comic", "", "", 1},
                      BackCase{"level1", "", "level1", "panelPause", "", 0},
                      BackCase{"level1", "btnPause", "level1", "", "panelPause", 1},
                      BackCase{"level1", "ShowVideo", "level1", "", "panelVideo", 1},
                      BackCase{"level1", "btnMoneyBuy", "level1", "", "panelBuyCoins", 1},
                      BackCase{"level1", "ShowDiamondsPanel", "level1", "", "DiamondsPanel", 1},
                      BackCase{"level2", "", "level2", "panelPause", "", 0}));

// Panels over panels close one at a time, the top first; "Keep playing" (the new game question's
// way back) returns to the game, not to the pause panel.
TEST_F(StartUpTest, BackClosesStackedPanelsTopFirst) {
  seedInt("firstPlay", 1);
  open("level1");
  const auto back = [this] {
    pressBack();
    runFrames(1);  // the close control's click
  };
  back();
  ASSERT_TRUE(shown("panelPause"));
  click("tips");
  ASSERT_TRUE(shown("panelHelp"));
  back();
  EXPECT_FALSE(shown("panelHelp"));
  EXPECT_TRUE(shown("panelPause"));
  EXPECT_EQ(engine().timeScale, 0);
  click("btnNewGame");
  ASSERT_TRUE(shown("panelNewGame"));
  back();
  EXPECT_FALSE(shown("panelNewGame"));
  EXPECT_FALSE(shown("panelPause"));
  EXPECT_EQ(engine().timeScale, 1);
}

// In a browser the main menu's back leaves the page, unless a panel is open on it.
TEST_F(StartUpTest, OnlyTheBareMainMenuLeavesThePage) {
  open("Setting");
  EXPECT_FALSE(backLeavesApp(engine()));
  open("MainMenu");
  EXPECT_TRUE(backLeavesApp(engine()));
  click("btnQuit");
  EXPECT_FALSE(backLeavesApp(engine()));
}

}  // namespace
}  // namespace gd::testing
