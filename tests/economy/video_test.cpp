// The rewarded-video panel over the sandbox advertising service.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "economy/play_video_ad.h"
#include "economy_fixture.h"

namespace gd::testing {
namespace {

class VideoTest : public EconomyTest {
 protected:
  // Stops one frame after the click, before the first poll has enabled the button. Tests that
  // press it must wait first.
  void openVideo() {
    openGame();
    click("ShowVideo");
    runFrames(1);
  }
  // The collider is what takes taps, so its enabled flag tells whether the button can be pressed.
  bool pressable() { return view("watchAdButton")->collider.enabled; }
  // The result is dereferenced unchecked, so a scene with the panel must be open.
  economy::PlayVideoAd& panel() { return *engine().findBehaviour<economy::PlayVideoAd>(); }
};

TEST_F(VideoTest, EventListsSkipWhatIsNotAViewName) {
  openGame();
  // "show" mixes a number with a name and "hide" is a bare string instead of a list. The number is
  // skipped and the bare string yields an empty list.
  const nlohmann::json params = {{"onAdFail", {{"show", {7, "Black"}}, {"hide", "panelVideo"}}}};
  const ViewId holder = engine().build(nlohmann::json{{"name", "videoHolder"}}, {});
  auto* ad =
      dynamic_cast<economy::PlayVideoAd*>(engine().addBehaviour(holder, "PlayVideoAd", &params));
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->onAdFail.show, std::vector<std::string>{"Black"});
  EXPECT_TRUE(ad->onAdFail.hide.empty());
}

TEST_F(VideoTest, TheButtonWaitsForThePollEvenWhilePaused) {
  openVideo();
  engine().timeScale = 0;  // the poll counts real time
  EXPECT_FALSE(pressable());
  // The button is still closed after 0.3 real seconds and open after 0.6, so the first poll falls
  // between the two.
  runSeconds(0.3);
  EXPECT_FALSE(pressable());
  runSeconds(0.3);
  EXPECT_TRUE(pressable());
  EXPECT_TRUE(panel().advertisementAvailable);
}

TEST_F(VideoTest, ReadinessFollowsTheServiceWithinAPollPeriod) {
  openVideo();
  runSeconds(0.6);
  ads().setReady(false);
  // Slightly more than a second, so that a poll falls inside the wait wherever the last one was.
  runSeconds(1.05);
  EXPECT_FALSE(pressable());
  EXPECT_FALSE(panel().advertisementAvailable);
  ads().setReady(true);
  runSeconds(1.05);
  EXPECT_TRUE(pressable());
  EXPECT_TRUE(panel().advertisementAvailable);
}

// One press of the button: whether the service is ready, the outcome it is told to give, and the
// coins, messages and number of videos that must follow.
struct ShowCase {
  const char* why;
  friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.why; }
  bool ready;
  ShowResult outcome;
  int64_t coinsAfter;
  bool thanks, sorry;
  int shows;
};

class ShowTest : public VideoTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTest, OnlyAVideoWatchedToItsEndPays) {
  const ShowCase& c = GetParam();
  openVideo();
  runSeconds(0.6);
  // The poll has already enabled the button, so in the "not ready" row the press still reaches the
  // panel before the next poll can close it. The panel then has to cope with a service that has no
  // video.
  ads().setReady(c.ready);
  ads().queueOutcome(c.outcome);
  sounds();
  click("watchAdButton");
  runFrames(2);
  EXPECT_EQ(shown("sandboxVideo"), c.shows == 1);
  if (c.shows == 1) {
    EXPECT_EQ(text("sandboxVideo"), "Sandbox video: no ad network");
  }
  engine().timeScale = 0;  // the sandbox video plays in real time
  // Long enough for the video to run out, after which its view must be gone.
  runSeconds(3.5);
  EXPECT_FALSE(shown("sandboxVideo"));
  EXPECT_EQ(ads().shows(), c.shows);
  EXPECT_EQ(coins(), c.coinsAfter);
  EXPECT_EQ(storedCoins(), std::to_string(c.coinsAfter));
  EXPECT_EQ(heard("getcoin"), c.coinsAfter > 300 ? 1 : 0);
  EXPECT_EQ(shown("videoThanks"), c.thanks);
  EXPECT_EQ(shown("videoSorry"), c.sorry);
}

// A finished video pays 100 on top of 300. In the last row the queued outcome is Finished, yet
// nothing is shown or paid, because the service is not ready.
INSTANTIATE_TEST_SUITE_P(
    Results, ShowTest,
    ::testing::Values(ShowCase{"finished", true, ShowResult::Finished, 400, true, false, 1},
                      ShowCase{"skipped", true, ShowResult::Skipped, 300, false, true, 1},
                      ShowCase{"failed", true, ShowResult::Failed, 300, false, true, 1},
                      ShowCase{"not ready", false, ShowResult::Finished, 300, false, true, 0}));

TEST_F(VideoTest, TheSandboxSkipButtonPaysNothingAndEveryFinishedVideoPays) {
  openVideo();
  runSeconds(0.6);
  click("watchAdButton");
  runFrames(1);
  click("skip");
  runSeconds(0.2);
  EXPECT_FALSE(shown("sandboxVideo"));
  EXPECT_EQ(coins(), 300);
  // The second round starts right after the first, so a finished video must leave the button
  // usable. The skipped one added nothing: 300 + 2 * 100 = 500.
  for (int i = 0; i < 2; ++i) {
    click("watchAdButton");
    runSeconds(3.5);
  }
  EXPECT_EQ(coins(), 500);
}

TEST_F(VideoTest, AVideoFinishedAfterItsSceneWentStillPays) {
  openVideo();
  runSeconds(0.6);
  click("watchAdButton");
  runFrames(1);
  // The scene with the panel is replaced while the video is running, so the reward cannot depend
  // on the panel still being there.
  open("MainMenu");
  runSeconds(3.5);
  EXPECT_EQ(storedCoins(), "400");
}

}  // namespace
}  // namespace gd::testing
