// The start-up chain: the comic's clock and skip controls, the loading screen, the start scene,
// keeping the screen awake, quitting, the back key and unknown scene names.

#include <string>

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

TEST_F(StartUpTest, MaskControlAppearsOnlyAfterTwoSeconds) {
  open("Comic");
  EXPECT_TRUE(shown("Maskbtngrp"));
  EXPECT_FALSE(shown("Maskbtn"));
  EXPECT_FALSE(shown("Skipbtn"));
  // Stops one frame short of two seconds, so that the single frame run next must bring the control
  // up.
  runTo(*this, 2.0 - 1.0 / kFps);
  EXPECT_FALSE(shown("Maskbtn"));
  runFrames(1);
  EXPECT_TRUE(shown("Maskbtn"));
  EXPECT_FALSE(shown("Skipbtn"));
}

// The tap comes at 2.5 s, when the mask control is there. The skip button holds at 3.9 s after it
// and has given way to the mask control by 4.1 s.
TEST_F(StartUpTest, MaskTapShowsSkipButtonForFourSeconds) {
  open("Comic");
  runSeconds(2.5);
  click("Maskbtn");
  EXPECT_FALSE(shown("Maskbtn"));
  EXPECT_TRUE(shown("Skipbtn"));
  runSeconds(3.9);
  EXPECT_TRUE(shown("Skipbtn"));
  runSeconds(0.2);
  EXPECT_TRUE(shown("Maskbtn"));
  EXPECT_FALSE(shown("Skipbtn"));
  EXPECT_EQ(engine().sceneName(), "Comic");
}

// 119.9 + 0.2 = 120.1 s is just past the point where skipping ends; 138.8 + 0.3 = 139.1 s is just
// past the comic's end.
TEST_F(StartUpTest, NoSkipFrom120SecondsAndComicMovesOnAt139) {
  open("Comic");
  runTo(*this, 119.9);
  EXPECT_TRUE(shown("Maskbtn"));
  runSeconds(0.2);
  EXPECT_FALSE(shown("Maskbtn"));
  EXPECT_FALSE(shown("Skipbtn"));
  runSeconds(18.7);  // 138.8 s
  EXPECT_EQ(engine().sceneName(), "Comic");
  runSeconds(0.3);
  EXPECT_EQ(engine().sceneName(), "Loading");
}

// The voice is hidden within the tap, while the comic is still the current scene; Loading opens a
// frame later.
TEST_F(StartUpTest, SkipHidesTheVoiceBeforeLoadingOpens) {
  open("Comic");
  runSeconds(2.5);
  click("Maskbtn");
  click("Skipbtn");
  EXPECT_EQ(engine().sceneName(), "Comic");
  EXPECT_FALSE(shown("Voice"));
  EXPECT_TRUE(engine().sceneSwitchPending());
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "Loading");
}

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

TEST_F(StartUpTest, LoadingShowsFadeAtFiveAndLeavesAtSixForTheMainMenu) {
  open("Loading");
  EXPECT_FALSE(shown("FinalFade"));
  runTo(*this, 4.95);
  EXPECT_FALSE(shown("FinalFade"));
  runSeconds(0.1);
  EXPECT_TRUE(shown("FinalFade"));
  while (engine().sceneName() == "Loading" && engine().time() < 7) runFrames(1);
  // The tolerance is a little under two frames, as the switch can fall only on a frame.
  EXPECT_NEAR(engine().time(), 6.0, 0.03);
  EXPECT_EQ(engine().sceneName(), "startscene");
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
  EXPECT_TRUE(find("StartSplash")) << "the start scene's object survives";
}

// Ten seconds of frames at time scale 0 must count for nothing; the six run afterwards are enough
// to leave.
TEST_F(StartUpTest, WaitsDoNotAdvanceWhilePaused) {
  open("Loading");
  engine().timeScale = 0;
  runSeconds(10);
  EXPECT_EQ(engine().sceneName(), "Loading");
  EXPECT_FALSE(shown("FinalFade"));
  engine().timeScale = 1;
  runSeconds(6);
  EXPECT_NE(engine().sceneName(), "Loading");
}

TEST_F(StartUpTest, ScreenKeptAwakeInComicLoadingAndGame) {
  for (const char* scene : {"Comic", "Loading", "level1"}) {
    open(scene);
    // Opening may already have made calls, so only the increase is compared: one call for each
    // frame.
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

// The scene the key is pressed in, and the one open a frame later.
struct BackCase {
  const char* scene;
  const char* after;
};

class BackKeyTest : public ScreensTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, BackKeyUnpausesAndLeavesOnlyTheLevelMenu) {
  seedInt("firstPlay", 1);
  open(GetParam().scene);
  // Time is stopped first, so that finding 1 afterwards shows the key's own effect.
  engine().timeScale = 0;
  pressBack();
  EXPECT_EQ(engine().timeScale, 1);
  runFrames(1);  // a fade would take a second: one frame is a switch at once
  EXPECT_EQ(engine().sceneName(), GetParam().after);
}

// Only the first row changes scene; in the others the key does no more than set time going.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BackKeyTest,
    ::testing::Values(BackCase{"LevelMenu", "MainMenu"}, BackCase{"MainMenu", "MainMenu"},
                      BackCase{"level1", "level1"}, BackCase{"GameTip", "GameTip"},
                      BackCase{"Setting", "Setting"}, BackCase{"store", "store"},
                      BackCase{"Brindlemor", "Brindlemor"}));

}  // namespace
}  // namespace gd::testing
