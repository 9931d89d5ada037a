// The main menu: settings on at every launch, the two switches, the lock, the menu's buttons and
// its ways out; and the settings screen's switches.

#include <string>

#include "platform/device.h"
#include "screens/main_menu.h"
#include "screens_fixture.h"

namespace gd::testing {
namespace {

// Walks the main menu from launch to its ways out, and the settings screen that changes the same
// settings. openMenu goes through startscene, as a launch does, and leaves MainMenu open. Tests
// then click and compare the run's data, the stored preference and what the screen shows. In data
// and preferences 0 means on and 1 means off, and a switch's own on flag is true while its setting
// is off. Sounds are drained before an action where a test must hear that action alone.
class MainMenuTest : public ScreensTest {
 protected:
  // The start scene brings its own music player, as in play.
  void openMenu() {
    SceneOptions options;
    options.musicPlayer = false;
    open("startscene", options);
    runFrames(1);
    // ASSERT_EQ returns without a value when it fails, so this helper has to stay void.
    ASSERT_EQ(engine().sceneName(), "MainMenu");
  }
  bool switchOn(std::string_view name) { return view(name)->on; }
};

TEST_F(MainMenuTest, EveryLaunchStartsWithMusicAndEffectsOn) {
  // Both settings are stored as off, so the zeros below show that a launch overwrites them in
  // storage as well as in the run's data.
  seedInt("sound", 1);
  seedInt("sfx", 1);
  openMenu();
  EXPECT_EQ(data().isSoundOn, 0);
  EXPECT_EQ(data().isSfxOn, 0);
  EXPECT_EQ(prefs().GetInt("sound", -1), 0);
  EXPECT_EQ(prefs().GetInt("sfx", -1), 0);
  EXPECT_FALSE(switchOn("ToggleMusic"));
  EXPECT_FALSE(switchOn("ToggleSfx"));
  EXPECT_TRUE(shown("MusicOn"));
  EXPECT_FALSE(shown("MusicOff"));
  EXPECT_TRUE(heard(sounds(), "bg_music"));
}

TEST_F(MainMenuTest, OpeningCoverHidesAfterOneSecond) {
  openMenu();
  EXPECT_TRUE(shown("StrtFade"));
  EXPECT_FALSE(shown("Black"));
  runSeconds(1.05);
  EXPECT_FALSE(shown("StrtFade"));
}

TEST_F(MainMenuTest, MusicSwitchStopsAndRestartsTheMusic) {
  openMenu();
  sounds();
  click("ToggleMusic");
  EXPECT_EQ(data().isSoundOn, 1);
  EXPECT_EQ(prefs().GetInt("sound", -1), 1);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click"}));
  // The data and the preference change with the click itself; the icons are read one frame later.
  runFrames(1);
  EXPECT_TRUE(shown("MusicOff"));
  EXPECT_FALSE(shown("MusicOn"));

  click("ToggleMusic");
  EXPECT_EQ(data().isSoundOn, 0);
  EXPECT_EQ(prefs().GetInt("sound", -1), 0);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click", "bg_music"})) << "from its beginning";
}

TEST_F(MainMenuTest, ReopeningTheMenuDoesNotRestartItsMusic) {
  openMenu();
  sounds();
  // The menu is left and opened again within one run; a second bg_music would mean the track began
  // anew.
  engine().loadScene("GameTip");
  runFrames(1);
  engine().loadScene("MainMenu");
  runFrames(1);
  EXPECT_FALSE(heard(sounds(), "bg_music"));
}

TEST_F(MainMenuTest, EffectSwitchClicksOnlyWhenEffectsComeBack) {
  openMenu();
  sounds();
  click("ToggleSfx");
  EXPECT_EQ(data().isSfxOn, 1);
  EXPECT_EQ(prefs().GetInt("sfx", -1), 1);
  EXPECT_TRUE(sounds().empty());
  click("ToggleSfx");
  EXPECT_EQ(data().isSfxOn, 0);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click"}));
}

TEST_F(MainMenuTest, MusicOffHoldsThroughAGameAndBack) {
  openMenu();
  click("ToggleMusic");
  sounds();
  seedInt("firstPlay", 1);
  engine().loadScene("level1");
  runSeconds(0.5);
  // MainMenu is loaded directly and not through startscene, so the launch's reset to on must not
  // happen here.
  engine().loadScene("MainMenu");
  runFrames(2);
  EXPECT_EQ(data().isSoundOn, 1);
  EXPECT_TRUE(switchOn("ToggleMusic"));
  EXPECT_TRUE(shown("MusicOff"));
  for (const std::string& clip : sounds()) {
    // rfind with position 0 matches only at the start, so this catches any clip whose name begins
    // with bg, such as bg_music, bg_music2 or bgmusic.
    EXPECT_TRUE(clip.rfind("bg", 0) != 0) << "music started: " << clip;
  }
}

class MainMenuLockTest : public MainMenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MainMenuLockTest, LockIgnoresEveryControlButTheMenuOperations) {
  openMenu();
  addControl(GetParam(), "MainMenu.OnClick");
  sounds();
  // This first click sets the lock; the clicks on the switch, the shop and the tips after it must
  // do nothing.
  click(GetParam());
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click"}));
  click("ToggleMusic");
  EXPECT_EQ(data().isSoundOn, 0);
  EXPECT_FALSE(switchOn("ToggleMusic")) << "a locked switch stays as it was";
  click("btnShop");
  click("btnGameTip");
  // Longer than the shop's one-second way out, so an exit begun in spite of the lock would show by
  // now.
  runSeconds(1.5);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
  click("loadLevelMenu");
  runSeconds(1.1);
  EXPECT_EQ(engine().sceneName(), "LevelMenu");
}

INSTANTIATE_TEST_SUITE_P(Controls, MainMenuLockTest, ::testing::Values("btnStart"));

TEST_F(MainMenuTest, ContinueIsOfferedOnlyOverASavedGame) {
  openMenu();
  EXPECT_FALSE(shown("btnContinue"));
  seedString("jewMap", "3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  engine().loadScene("MainMenu");
  runFrames(1);
  EXPECT_TRUE(shown("btnContinue"));
}

// One tap from the menu to the saved board, behind a fade shorter than half a second; the menu
// takes no other tap on the way.
TEST_F(MainMenuTest, ContinueOpensTheSavedGameAtOnce) {
  seedInt("firstPlay", 1);
  seedString("jewMap", "3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  openMenu();
  sounds();
  click("btnContinue");
  EXPECT_TRUE(heard(sounds(), "click"));
  // The tips open within a frame or so when the menu takes the tap, so arriving in level1 shows
  // that this one was ignored.
  click("btnGameTip");
  runSeconds(MainMenu::kContinueFadeSeconds + 0.05);
  EXPECT_EQ(engine().sceneName(), "level1");
  // The first number of the saved string is the cell at row 0, column 0.
  EXPECT_EQ(cell(0, 0), 3) << "the saved board";
  EXPECT_EQ(data().mapType, 1) << "the game's own art set";
}

// Both times count from the click. A notBefore of 0 skips the check that the menu is still open.
struct LeaveCase {
  const char* control;
  double notBefore;  // seconds the scene is still the menu
  double by;         // seconds by which the target is open
  const char* target;
};

class MainMenuLeaveTest : public MainMenuTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MainMenuLeaveTest, ControlLeavesForItsScene) {
  const LeaveCase& c = GetParam();
  openMenu();
  click(c.control);
  if (c.notBefore > 0) {
    runSeconds(c.notBefore);
    EXPECT_EQ(engine().sceneName(), "MainMenu");
  }
  // Only the rest of the time is run: for the shop 0.95 s have passed, so 0.15 s more reach 1.1.
  runSeconds(c.by - c.notBefore);
  EXPECT_EQ(engine().sceneName(), c.target);
}

// The first three controls switch scenes at once; the last three wait for a fade of about one
// second.
INSTANTIATE_TEST_SUITE_P(Controls, MainMenuLeaveTest,
                         ::testing::Values(LeaveCase{"btnGameTip", 0, 0.02, "GameTip"},
                                           LeaveCase{"btnSetting", 0, 0.02, "Setting"},
                                           LeaveCase{"btnStats", 0, 0.02, "Statistics"},
                                           LeaveCase{"btnShop", 0.95, 1.1, "store"},
                                           LeaveCase{"loadLevelMenu", 0.95, 1.1, "LevelMenu"},
                                           LeaveCase{"GotoBoards", 0.95, 1.1, "Brindlemor"}));

TEST_F(MainMenuTest, LevelMenuFadeIsBlackOnTheWay) {
  openMenu();
  click("loadLevelMenu");
  runSeconds(0.5);
  const View* mask = view("mask");
  // Stops the test before the lines below would read through a null view.
  ASSERT_TRUE(mask && mask->active);
  EXPECT_GT(mask->sprite.color.a, 0.2f);
  EXPECT_LT(mask->sprite.color.a, 1.0f);
  EXPECT_EQ(mask->sprite.color.r, 0);
}

TEST_F(MainMenuTest, QuitYesClosesAtOnceAndDoQuitAfterTheCover) {
  openMenu();
  click("btnQuit");
  EXPECT_TRUE(shown("panelQuit"));
  click("btnQuitNo");
  EXPECT_FALSE(shown("panelQuit"));
  EXPECT_FALSE(session().device().quitRequested());
  // No layout holds it: the dialog confirms through DoQuit.
  addControl("btnQuitYes", "MainMenu.OnClick");
  // No time runs between this click and the check, so the quit request must come from the click
  // itself.
  click("btnQuitYes");
  EXPECT_TRUE(session().device().quitRequested());
}

TEST_F(MainMenuTest, DoQuitCoversWaitsAndOpensTheQuitScene) {
  openMenu();
  sounds();
  engine().findBehaviour<MainMenu>()->DoQuit();
  EXPECT_TRUE(shown("Black"));
  runSeconds(0.95);
  // The device is asked to quit only once the Quit scene is reached, after the cover's second.
  EXPECT_FALSE(session().device().quitRequested());
  runSeconds(0.2);
  EXPECT_EQ(engine().sceneName(), "Quit");
  EXPECT_TRUE(session().device().quitRequested());
  EXPECT_TRUE(sounds().empty()) << "quitting plays no click";
}

TEST_F(MainMenuTest, EmptyLinksOpenNothing) {
  openMenu();
  std::vector<std::string> opened;
  // Records the addresses in place of opening them, so an empty link that was still passed on
  // would leave an entry.
  session().device().setUrlOpener([&](const std::string& url) { opened.push_back(url); });
  addControl("btnMore", "MainMenu.OnClick");
  addControl("btnReview", "MainMenu.OnClick");
  click("btnMore");
  click("btnReview");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(engine().sceneName(), "MainMenu");
}

TEST_F(MainMenuTest, SettingScreenSwitchesShowAndStoreTheSettings) {
  openMenu();
  click("btnSetting");
  runFrames(1);
  ASSERT_EQ(engine().sceneName(), "Setting");
  EXPECT_FALSE(switchOn("ToggleMusic"));
  click("ToggleSfx");
  EXPECT_EQ(data().isSfxOn, 1);
  EXPECT_EQ(prefs().GetInt("sfx", -1), 1);
  runFrames(1);
  EXPECT_TRUE(shown("SoundOff"));
  // In spite of its name, this control leads from the settings back to the main menu.
  click("loadnewlevel");
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
  EXPECT_TRUE(switchOn("ToggleSfx")) << "the menu shows the choice of this run";
}

}  // namespace
}  // namespace gd::testing
