// The animation setting: its three values, the first run following the system's wish for less
// motion, the Settings screen's button, and a turn's timing under each value. That the game
// played is the same under each is tests/scripts/animations_driver.sh's.

#include <string>
#include <tuple>
#include <utility>

#include "board/board_text.h"
#include "platform/device.h"
#include "screens/animation_setting.h"
#include "screens/screen_ops.h"
#include "screens_fixture.h"

namespace gd::testing {
namespace {

struct SettingCase {
  Animations animations;
  double scale;
  const char* name;
  Animations next;
};

TEST(AnimationSettingValues, ScaleNameAndNext) {
  for (const SettingCase& c : {SettingCase{Animations::Normal, 1, "normal", Animations::Fast},
                               SettingCase{Animations::Fast, 0.5, "fast", Animations::Off},
                               SettingCase{Animations::Off, 0, "off", Animations::Normal}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(animationScale(c.animations), c.scale);
    EXPECT_EQ(animationsName(c.animations), c.name);
    EXPECT_EQ(nextAnimations(c.animations), c.next);
  }
}

class AnimationSettingTest : public ScreensTest {
 protected:
  void lessMotion() {
    whenOpened([this] { session().device().setReducedMotion(true); });
  }
  double scale() { return engine().scheduler().animationScale(); }
};

TEST_F(AnimationSettingTest, TheFirstRunFollowsTheSystemAndStoresIt) {
  lessMotion();
  openGame();
  EXPECT_EQ(prefs().GetInt("animations", -1), 2);
  EXPECT_EQ(scale(), 0);
}

TEST_F(AnimationSettingTest, WithoutAWishTheFirstRunIsNormal) {
  openGame();
  EXPECT_EQ(prefs().GetInt("animations", -1), 0);
  EXPECT_EQ(scale(), 1);
}

TEST_F(AnimationSettingTest, ThePlayersChoiceOutlastsTheSystem) {
  lessMotion();
  seedInt("animations", 1);
  openGame();
  EXPECT_EQ(scale(), 0.5);
  EXPECT_EQ(prefs().GetInt("animations", -1), 1);
}

TEST_F(AnimationSettingTest, AnUnknownStoredValueIsNormalAndSaidSo) {
  seedInt("animations", 7);
  openGame();
  EXPECT_EQ(scale(), 1);
  EXPECT_TRUE(logged("none of normal (0), fast (1) or off (2)"));
}

TEST_F(AnimationSettingTest, TheSettingsButtonGoesRoundAndSaysWhereItIs) {
  open("Setting");
  const auto text = [this] {
    return engine().get(screens::labelIn(engine(), find("btnAnimations")))->label.text;
  };
  EXPECT_EQ(text(), "Animations: normal");
  for (const auto& [name, stored, s] :
       {std::tuple{"fast", 1, 0.5}, std::tuple{"off", 2, 0.0}, std::tuple{"normal", 0, 1.0}}) {
    SCOPED_TRACE(name);
    sounds();
    click("btnAnimations");
    EXPECT_EQ(text(), std::string("Animations: ") + name);
    EXPECT_EQ(prefs().GetInt("animations", -1), stored);
    EXPECT_EQ(scale(), s);
    EXPECT_TRUE(heard(sounds(), "click"));
  }
  seedInt("animations", 2);
  open("Setting");
  EXPECT_EQ(text(), "Animations: off") << "the screen opens on the stored setting";
}

// A placement that merges three 2s beside a monster: the merge at once, the monster's step
// after its wait.
class TurnTimingTest : public AnimationSettingTest {
 protected:
  void openBoard(int setting) {
    seedInt("animations", setting);
    seedInt("firstPlay", 1);
    seedString("jewMap", test::jewMap({". . . . . .", ". 2 2 . . .", ". . . . . .", ". . . M . .",
                                       ". . . . . .", ". . . . . ."}));
    seedInt("cjew", 2);
    seedInt("cpreview", 1);
    open("level1");
  }
  // Both taps; the second one's press confirms, so one frame has run since when this returns.
  void place(int x, int y) {
    tapCell(x, y);
    tapCell(x, y);
  }
  bool monsterStepped() { return cell(3, 3) != 1001; }
};

struct TimingCase {
  int setting;
  int stillWaitingAt;  // frames after the confirming press when the monster has not stepped
  int steppedBy;       // frames after it by which the turn has settled
};

class TurnTiming : public TurnTimingTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TurnTiming, TheTurnSettlesOnTheSettingsTime) {
  const TimingCase& c = GetParam();
  openBoard(c.setting);
  place(3, 1);
  EXPECT_EQ(cell(3, 1), 3) << "the merge itself is never delayed";
  EXPECT_EQ(cell(1, 1), 0);
  int frames = 1;
  if (c.stillWaitingAt > 0) {
    runFrames(c.stillWaitingAt - frames);
    frames = c.stillWaitingAt;
    EXPECT_FALSE(monsterStepped()) << "at frame " << frames;
  }
  runFrames(c.steppedBy - frames);
  EXPECT_TRUE(monsterStepped()) << "by frame " << c.steppedBy;
  EXPECT_FALSE(find("jew_1_1")) << "the merged stones are gone from the board";
}

// Off: settled within 3 frames (50 ms) of the confirming tap; fast: about twice as soon as
// normal, whose monster waits 0.2 s (12 frames).
INSTANTIATE_TEST_SUITE_P(Settings, TurnTiming,
                         ::testing::Values(TimingCase{0, 9, 14}, TimingCase{1, 4, 8},
                                           TimingCase{2, 0, 3}));

}  // namespace
}  // namespace gd::testing
