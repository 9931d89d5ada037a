// The start-up chain: the comic's clock and skip controls, the loading screen, the start scene,
// keeping the screen awake, quitting, the back key and unknown scene names.

#include <string>

#include "screens_fixture.h"

namespace gd::testing {
namespace {

constexpr int kFps = 60;

class StartUpTest : public ScreensTest {};

// The scene opens in frame 1; `frames` frames after the open have then run.
void runTo(ScreensTest& t, double seconds) {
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

TEST_F(StartUpTest, QuitSceneClosesTheApplication) {
  open("Quit");
  EXPECT_TRUE(session().device().quitRequested());
}

TEST_F(StartUpTest, UnknownSceneLogsAndStays) {
  open("GameTip");
  logLines();
  engine().loadScene("level21");
  runFrames(2);
  EXPECT_EQ(engine().sceneName(), "GameTip");
  EXPECT_TRUE(logged("level21"));
}

struct BackCase {
  const char* scene;
  const char* after;
};

class BackKeyTest : public ScreensTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, BackKeyUnpausesAndLeavesOnlyTheLevelMenu) {
  seedInt("firstPlay", 1);
  open(GetParam().scene);
  engine().timeScale = 0;
  pressBack();
  EXPECT_EQ(engine().timeScale, 1);
  runFrames(1);  // a fade would take a second: one frame is a switch at once
  EXPECT_EQ(engine().sceneName(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BackKeyTest,
    ::testing::Values(BackCase{"LevelMenu", "MainMenu"}, BackCase{"MainMenu", "MainMenu"},
                      BackCase{"level1", "level1"}, BackCase{"GameTip", "GameTip"},
                      BackCase{"Setting", "Setting"}, BackCase{"store", "store"},
                      BackCase{"Brindlemor", "Brindlemor"}));

}  // namespace
}  // namespace gd::testing
