// The level menu's opening and continue, and the game scene's pop-up watcher.

#include <cctype>
#include <string>

#include "profile/round.h"
#include "screens/game_panels.h"
#include "screens/level_menu.h"
#include "screens/level_picker.h"
#include "screens_fixture.h"

namespace gd::testing {
namespace {

// Drives the level menu and the game scene's PopController through the ScreensTest fixture: a test
// seeds preferences, opens a scene, clicks controls by name, lets time run, then reads views,
// sounds, profile and scene name. What a scene reads at its opening has to be seeded before it
// opens. Timed steps are checked shortly before and shortly after their end, which pins the length
// from both sides. The score test at the end needs no engine.
class LevelMenuTest : public ScreensTest {};

TEST_F(LevelMenuTest, OpeningReadsTheMapTypeAndCoversForASecond) {
  seedInt("mapType", 1);
  open("LevelMenu");
  EXPECT_EQ(profile().mapType, 1);
  EXPECT_TRUE(shown("StrtFade"));
  EXPECT_FALSE(shown("PanelFade"));
  EXPECT_FALSE(shown("Black"));
  EXPECT_TRUE(heard(sounds(), "bg_music"));
  runSeconds(0.5);
  EXPECT_TRUE(shown("StrtFade"));
  const float a = view("StrtFade")->sprite.color.a;
  EXPECT_TRUE(a > 0.1f && a < 0.9f) << "the cover lifts, never stands: alpha " << a;
  runSeconds(0.55);
  EXPECT_FALSE(shown("StrtFade"));
}

TEST_F(LevelMenuTest, ContinueIsOfferedOnlyOverASavedGame) {
  // Looks the label up on each call, so it reads the views of the menu opened last.
  auto offer = [this] {
    return engine().get(engine().views().findChild(find("continueLevel01"), "Label"))->label.text;
  };
  open("LevelMenu");
  EXPECT_EQ(offer(), "New game");
  seedString("jewMap", "3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  open("LevelMenu");
  EXPECT_EQ(offer(), "Continue");
}

// The two fades of the way into the game darken the screen through both seconds: it is never
// plain black for longer than one frame's fade step.
TEST_F(LevelMenuTest, ContinueDarkensThroughBothFades) {
  seedInt("firstPlay", 1);
  open("LevelMenu");
  click("continueLevel01");
  runSeconds(1.02);
  // At 1.02 s the second fade has just begun, so the tolerance of 0.05 leaves room for its first
  // steps.
  const float half = view("PanelFade")->sprite.color.a;
  EXPECT_NEAR(half, LevelMenu::kFirstFadeAlpha, 0.05f);
  // Halfway through the second fade the cover must be darker than the first one left it, yet not
  // black: the second carries on from the first.
  runSeconds(0.5);
  EXPECT_GT(view("PanelFade")->sprite.color.a, half + 0.1f);
  EXPECT_LT(view("PanelFade")->sprite.color.a, 0.95f);
}

// levelPassed is what the run has reached; cLevel is the zero-based level that continue must
// choose for it.
struct ContinueCase {
  int32_t levelPassed, cLevel;
};

class ContinueTest : public LevelMenuTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueTest, ContinueSetsTheLevelAndOpensTheGameAfterTwoFades) {
  seedInt("firstPlay", 1);
  open("LevelMenu");
  // With nothing stored the profile falls back to 2, and opening the menu does not write that
  // value.
  EXPECT_FALSE(prefs().HasKey("mapType"));
  EXPECT_EQ(profile().mapType, 2);
  // Set after the menu has opened, so a level worked out at opening would miss it.
  data().levelPassed = GetParam().levelPassed;
  // sounds() returns the clips since its last call and forgets them; this bare call drops the
  // opening music, so the next check sees the tap alone.
  sounds();
  click("continueLevel01");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"click"}));
  runSeconds(0.5);
  EXPECT_TRUE(shown("PanelFade"));
  EXPECT_GT(view("PanelFade")->sprite.color.a, 0.2f);
  // 1.05 s after the tap the first fade is over: level, map type and music have changed, though
  // the scene switches only after the second.
  runSeconds(0.55);
  EXPECT_EQ(data().cLevel, GetParam().cLevel);
  EXPECT_EQ(prefs().GetInt("mapType", -1), 1);
  EXPECT_EQ(profile().mapType, 1);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"bg_music2"}));
  runSeconds(0.9);  // 1.95 s after the tap
  EXPECT_EQ(engine().sceneName(), "LevelMenu");
  runSeconds(0.1);
  EXPECT_EQ(engine().sceneName(), "level1");
  EXPECT_TRUE(heard(sounds(), "bgmusic"));
}

// The level follows levelPassed up to 19, the last index: 20 and 25 both give 19.
INSTANTIATE_TEST_SUITE_P(Levels, ContinueTest,
                         ::testing::Values(ContinueCase{0, 0}, ContinueCase{7, 7},
                                           ContinueCase{19, 19}, ContinueCase{20, 19},
                                           ContinueCase{25, 19}));

TEST_F(LevelMenuTest, StoredMapTypeIsReadBackWhenTheMenuOpensAgain) {
  seedInt("firstPlay", 1);
  open("LevelMenu");
  click("continueLevel01");
  runSeconds(2.1);
  ASSERT_EQ(engine().sceneName(), "level1");
  profile().mapType = 2;  // as in a new run of the application
  // The 1 that continue stored must replace the 2 held in memory.
  open("LevelMenu");
  EXPECT_EQ(profile().mapType, 1);
}

TEST_F(LevelMenuTest, MainSceneCoversWaitsAndLoadsTheMenu) {
  open("LevelMenu");
  sounds();
  click("loadMainScene");
  EXPECT_TRUE(shown("Black"));
  EXPECT_TRUE(heard(sounds(), "click"));
  runSeconds(0.95);
  EXPECT_EQ(engine().sceneName(), "LevelMenu");
  runSeconds(0.1);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
}

TEST_F(LevelMenuTest, GameSceneLoadsTheCurrentLevelAtOnce) {
  seedInt("firstPlay", 1);
  open("LevelMenu");
  addControl("loadGameScene", "LevelMenu.loadGameScene");
  click("loadGameScene");
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "level1");
}

// PopController: which panels stay and whether the item buttons take touches.
struct PopCase {
  const char* why;
  bool coin, item, video, levelUp, diamonds;  // opened in the same frame
  bool coinAfter, itemAfter, videoAfter, levelUpAfter, diamondsAfter, touchable;
};

class PopControllerTest : public ScreensTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(PopControllerTest, FirstOpenPanelInPriorityOrderWins) {
  const PopCase& c = GetParam();
  openGame();
  PopController* pop = engine().findBehaviour<PopController>();
  ASSERT_NE(pop, nullptr);
  // The rank panels come with the rank gallery; stand-ins take their place here.
  engine().build({{"name", "LevelUppanel"}, {"active", false}}, {});
  engine().build({{"name", "DiamondsPanel"}, {"active", false}}, {});
  pop->start();
  for (const char* item : {"allfit", "bomb", "shove"}) ASSERT_TRUE(find(item)) << item;
  const std::pair<const char*, bool> open[] = {{"panelBuyCoins", c.coin},
                                               {"buyItemPanel", c.item},
                                               {"panelVideo", c.video},
                                               {"LevelUppanel", c.levelUp},
                                               {"DiamondsPanel", c.diamonds}};
  // All the panels are set before a single frame runs, so the controller has to settle them
  // together.
  for (auto [name, on] : open) engine().setActive(find(name), on);
  // The level-up stand-in is the panel opened with its lock (the diamonds panel's way too).
  if (c.levelUp) round().isLock = Round::Lock::Panel;
  runFrames(1);
  EXPECT_EQ(shown("panelBuyCoins"), c.coinAfter);
  EXPECT_EQ(shown("buyItemPanel"), c.itemAfter);
  EXPECT_EQ(shown("panelVideo"), c.videoAfter);
  EXPECT_EQ(shown("LevelUppanel"), c.levelUpAfter);
  EXPECT_EQ(shown("DiamondsPanel"), c.diamondsAfter);
  for (const char* item : {"allfit", "bomb", "shove"}) {
    EXPECT_EQ(view(item)->collider.enabled, c.touchable) << item;
  }
}

// The numbers follow PopCase: five panels opened, five still shown, then touchable. Coin shop
// beats item shop, item shop beats video, video beats level-up. The diamonds panel is the
// exception, staying open under the coin shop.
INSTANTIATE_TEST_SUITE_P(
    Panels, PopControllerTest,
    ::testing::Values(PopCase{"none", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
                      PopCase{"coin and item", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, false},
                      PopCase{"item and video", 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, false},
                      PopCase{"video and level-up", 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, false},
                      PopCase{"level-up under the coin shop", 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, false},
                      PopCase{"diamonds under the coin shop", 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, false},
                      PopCase{"level-up alone", 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, false},
                      PopCase{"diamonds alone", 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, false}),
    [](const ::testing::TestParamInfo<PopCase>& p) {
      std::string name = p.param.why;
      // Test names may not hold spaces or hyphens: "video and level-up" becomes
      // "video_and_level_up". The cast keeps a negative char out of isalnum, where it is
      // undefined.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// A rank shown between turns holds nothing: the item buttons take touches under it.
TEST_F(ScreensTest, ALevelUpPanelWithoutItsLockLeavesTheItemButtons) {
  openGame();
  PopController* pop = engine().findBehaviour<PopController>();
  ASSERT_NE(pop, nullptr);
  // Unlike the level-up cases above, the round's lock is left alone, so the different result comes
  // from the lock and not from the panel.
  engine().build({{"name", "LevelUppanel"}, {"active", true}}, {});
  pop->start();
  runFrames(1);
  EXPECT_TRUE(shown("LevelUppanel"));
  for (const char* item : {"allfit", "bomb", "shove"}) {
    EXPECT_TRUE(view(item)->collider.enabled) << item;
  }
}

// The endless tile's best score fits a tile at every size, and is never negative.
TEST(LevelPickerScore, ShortScoresFitATile) {
  // The pairs sit at the edges of each format: commas up to 9,999, whole thousands from 10,000,
  // one decimal from a million, whole millions from ten million, a fixed text from a billion.
  // Digits are cut, not rounded: 9,999,999 gives 9.9M, since rounding would give 10.0M.
  const std::pair<int64_t, std::string_view> cases[] = {
      {-5, "0"},
      {0, "0"},
      {999, "999"},
      {1'000, "1,000"},
      {9'999, "9,999"},
      {10'000, "10k"},
      {999'999, "999k"},
      {1'000'000, "1.0M"},
      {1'549'999, "1.5M"},
      {9'999'999, "9.9M"},
      {10'000'000, "10M"},
      {999'999'999, "999M"},
      {1'000'000'000, "1B+"},
      {INT64_MAX, "1B+"},
  };
  for (const auto& [score, text] : cases) {
    EXPECT_EQ(LevelPicker::shortScore(score), text) << score;
  }
}

}  // namespace
}  // namespace gd::testing
