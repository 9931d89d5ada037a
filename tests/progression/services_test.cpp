// Game services over the sandbox provider: the sign-in at start and "LOG", the achievements sent
// only while signed in, the boards screen's buttons and label, the leaderboard submission and
// the sandbox's own screens.
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "progress_fixture.h"
#include "screens/main_menu.h"

namespace gd {
namespace {

using Answer = SandboxScoreServices::Answer;
using test::ProgressTest;

// Runs the menu and the boards screen against the sandbox provider and checks the sign-in, the
// achievements and scores sent, and the buttons shown. Scripted answers are used up in order: the
// facade's sign-in at the menu, the controller's, then one started by a button. They and the
// seeded flags must be set before the first scene opens, because the menu starts the sign-in.
// Being signed in is held twice, by the provider and by the stored "LOG" key, and several tests
// make the two differ.
struct SignIn {
  const char* what;
  // An empty list leaves the sandbox to its default, which is to sign in, as the Success row
  // shows.
  std::vector<Answer> answers;  // the facade's sign-in, then the controller's
  bool logBefore;
  // Expected for the stored key and for the provider's own state alike.
  bool log;
  // Follows the facade's answer alone: when only the controller's second try succeeds, "LOG" is
  // stored but this stays false.
  bool authored;
};
void PrintTo(const SignIn& c, std::ostream* os) {
  *os << c.what;
}

class SignInAtStart : public ProgressTest, public ::testing::WithParamInterface<SignIn> {};

TEST_P(SignInAtStart, StoresLogAsTheAnswerSays) {
  const SignIn& c = GetParam();
  scriptSignIns(c.answers);
  if (c.logBefore) seedInt("LOG", 1);
  open("MainMenu");
  runFrames(1);
  EXPECT_EQ(prefs().HasKey("LOG"), c.log);
  EXPECT_EQ(sandbox().isSignedIn(), c.log);
  EXPECT_EQ(GameManager::of(engine())->isAuthored, c.authored);
}

INSTANTIATE_TEST_SUITE_P(
    Services, SignInAtStart,
    ::testing::Values(
        SignIn{"Success", {}, false, true, true},
        SignIn{"BothFail", {Answer::Fail, Answer::Fail}, false, false, false},
        SignIn{"FailureDeletesAStoredLog", {Answer::Fail, Answer::Fail}, true, false, false},
        SignIn{"TheControllerTriesAgain", {Answer::Fail, Answer::Succeed}, false, true, false}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(ProgressTest, TheServicesControllerOutlivesTheMenu) {
  openVia("Brindlemor");
  EXPECT_TRUE(find("GPS"));
  open("MainMenu");
  open("Brindlemor");
  // Counted over all the views, because a lookup by name could not tell one controller from two.
  // The second visit to the menu is what would add another if each menu made its own.
  int controllers = 0;
  for (ViewId id : engine().views().all()) {
    if (engine().get(id)->name() == "GPS") ++controllers;
  }
  EXPECT_EQ(controllers, 1);
}

struct Report {
  const char* what;
  std::vector<Answer> answers;
  std::vector<std::string> flags;
  // The names one frame is expected to send, in the order they go out.
  std::vector<std::string> perFrame;
};
void PrintTo(const Report& c, std::ostream* os) {
  *os << c.what;
}

class Achievements : public ProgressTest, public ::testing::WithParamInterface<Report> {};

TEST_P(Achievements, ReachedOnesGoOutEveryFrameWhileSignedIn) {
  const Report& c = GetParam();
  scriptSignIns(c.answers);
  seedFlags(c.flags);
  openVia("Brindlemor");
  // Opening the scenes may already have sent some, so only what is added after this point is
  // compared. The position holds only while the list is below the sandbox's limit, past which old
  // entries are dropped.
  const std::size_t before = sandbox().achievementSubmissions().size();
  runFrames(2);
  std::vector<std::string> expected;
  // Nothing marks an achievement as already sent, so two frames give the row's list twice: Gray,
  // Triangle, Gray, Triangle for "TwoDiamonds".
  for (int frame = 0; frame < 2; ++frame) {
    expected.insert(expected.end(), c.perFrame.begin(), c.perFrame.end());
  }
  const auto& sent = sandbox().achievementSubmissions();
  EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<long>(before), sent.end()),
            expected);
}

// The first achievement belongs to score15K, so score0K and score3K send nothing even while signed
// in.
INSTANTIATE_TEST_SUITE_P(
    Services, Achievements,
    ::testing::Values(Report{"OnlyThe3000MilestoneSendsNothing", {}, {"score0K", "score3K"}, {}},
                      Report{"TwoDiamonds",
                             {},
                             {"score3K", "score15K", "score60K"},
                             {"GrayDiamond", "TriangleDimonds"}},
                      Report{"SignedOutSendsNothing",
                             {Answer::Fail, Answer::Fail},
                             {"score15K", "score1.5T"},
                             {}},
                      Report{"TheCrown", {}, {"score1.5T"}, {"DiamondCrown"}}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(ProgressTest, ReportsOfALongSessionKeepOnlyTheLatestSubmissions) {
  seedFlags({"score15K", "score1.5T"});
  openVia("Brindlemor");
  // Two achievements a frame: enough frames to pass the kept number.
  runFrames(static_cast<int>(SandboxScoreServices::kKeptSubmissions / 2) + 8);
  const auto& sent = sandbox().achievementSubmissions();
  // The frames above send at least 15 submissions more than are kept, so an exact size shows that
  // the surplus was dropped. The two checks below show that the newest pair survived in its order.
  ASSERT_EQ(sent.size(), SandboxScoreServices::kKeptSubmissions);
  EXPECT_EQ(sent.back(), "DiamondCrown");
  EXPECT_EQ(sent[sent.size() - 2], "GrayDiamond");
}

TEST_F(ProgressTest, BoardsScreenFollowsTheProviderAndLog) {
  openVia("Brindlemor");
  runFrames(1);
  EXPECT_FALSE(shown("OpenPage")) << "the maker's page button has no page to open";
  EXPECT_TRUE(shown("ExitLog"));
  EXPECT_FALSE(shown("EnterLog"));
  EXPECT_EQ(view("BBtnTxt")->label.text, "TOP PLAYERS");

  // Signed in at the provider but "LOG" gone: the screen offers the sign-in.
  prefs().DeleteKey("LOG");
  runFrames(1);
  EXPECT_TRUE(shown("EnterLog"));
  EXPECT_FALSE(shown("ExitLog"));
  EXPECT_EQ(view("BBtnTxt")->label.text, "LOGIN");

  click("EnterLog");
  runFrames(1);
  EXPECT_TRUE(prefs().HasKey("LOG"));
  EXPECT_EQ(view("BBtnTxt")->label.text, "TOP PLAYERS");

  // Signing out clears both sides, the stored key and the provider, whereas deleting the key above
  // left the provider signed in.
  click("ExitLog");
  runFrames(1);
  EXPECT_FALSE(prefs().HasKey("LOG"));
  EXPECT_FALSE(sandbox().isSignedIn());
  runFrames(1);
  EXPECT_EQ(view("BBtnTxt")->label.text, "LOGIN");
}

TEST_F(ProgressTest, LeaderboardButtonSubmitsTheLargerScoreAndShowsTheSandboxBoard) {
  // Without this flag the screen shows LockPanel in place of the submit button.
  seedFlags({"score30K"});
  seedString("score", "12000");
  seedString("bestScore", "20000");
  openVia("Brindlemor");
  ASSERT_TRUE(shown("Sumbit"));
  sounds();
  click("Sumbit");
  runFrames(1);
  EXPECT_EQ(count(sounds(), "click"), 1);
  // One entry only: the larger of 12000 and 20000 goes out, and the smaller is not sent as well.
  EXPECT_EQ(sandbox().scoreSubmissions(), std::vector<int64_t>{20000});
  EXPECT_EQ(sandbox().best(), 20000);
  ASSERT_TRUE(shown("sandboxLeaderboard"));
  EXPECT_EQ(view("sandboxLeaderboardNotice")->label.text,
            "Sandbox leaderboard: offline, nothing leaves this device");
  EXPECT_NE(view("sandboxLeaderboardRows")->label.text.find("20000"), std::string::npos);
  click("Close");
  runFrames(1);
  // Looks for the view itself rather than its visibility, as closing removes the sandbox screen
  // and does not just hide it.
  EXPECT_FALSE(find("sandboxLeaderboard"));
}

TEST_F(ProgressTest, LeaderboardButtonSubmitsWithoutWaitingForASignIn) {
  // The two failures leave the player signed out at the menu, and the held third answer is the one
  // the button's sign-in waits for.
  scriptSignIns({Answer::Fail, Answer::Fail, Answer::Hold});
  seedFlags({"score30K"});
  seedString("bestScore", "5000");
  openVia("Brindlemor");
  click("Sumbit");
  runFrames(1);
  // The score has gone out although the sign-in is still unanswered; "LOG" follows only once that
  // answer is released.
  EXPECT_EQ(sandbox().scoreSubmissions(), std::vector<int64_t>{5000});
  EXPECT_FALSE(prefs().HasKey("LOG"));
  sandbox().finishHeldSignIns(true);
  EXPECT_TRUE(prefs().HasKey("LOG"));
}

TEST_F(ProgressTest, LateSignInAnswerAfterTheScreenWentIsIgnored) {
  scriptSignIns({Answer::Fail, Answer::Fail, Answer::Hold});
  openVia("Brindlemor");
  click("EnterLog");
  runFrames(1);
  // Leaves the screen while its sign-in is still held, so the answer released next arrives after
  // the one who asked is gone.
  open("MainMenu");
  sandbox().finishHeldSignIns(true);
  EXPECT_FALSE(prefs().HasKey("LOG")) << "no controller is left to take the answer";
}

TEST_F(ProgressTest, AchievementsButtonShowsTheSandboxList) {
  seedFlags({"score15K"});
  openVia("Brindlemor");
  click("ShowAchive");
  runFrames(1);
  ASSERT_TRUE(shown("sandboxAchievements"));
  EXPECT_EQ(view("sandboxAchievementsNotice")->label.text,
            "Sandbox achievements: offline, nothing leaves this device");
  EXPECT_NE(view("sandboxAchievementsRows")->label.text.find("GrayDiamond  unlocked"),
            std::string::npos);
  // The provider records its own identifier for the achievement, while the list on the screen
  // shows the name the game submits.
  EXPECT_EQ(sandbox().unlocked(), std::vector<std::string>{"glimmerdeep.diamond.gray"});
}

TEST_F(ProgressTest, BoardsButtonLockedUntil30000) {
  openVia("Brindlemor");
  EXPECT_TRUE(shown("LockPanel"));
  EXPECT_FALSE(shown("Sumbit"));
  sounds();
  click("LockPanel");
  runFrames(1);
  EXPECT_EQ(count(sounds(), "wrong"), 1);
  EXPECT_TRUE(sandbox().scoreSubmissions().empty());
}

TEST_F(ProgressTest, GalleryLightsTheReachedRanksAndDiamonds) {
  seedFlags({"score0K", "score3K", "score15K", "RANK02"});
  openVia("Brindlemor");
  const Color dim{0.25f, 0.25f, 0.32f, 0.55f};
  for (int n = 0; n < 12; ++n) {
    // Only RANK02 is stored, yet ranks 0 to 2 must all be lit: the highest flag lights those below
    // it, and the dim colour starts at 3.
    EXPECT_EQ(view("galleryRank" + std::to_string(n))->sprite.color == dim, n > 2) << n;
  }
  // Diamonds are numbered from 1. score3K opens the first and score15K the second, while score0K
  // opens none.
  for (int k = 1; k < 12; ++k) EXPECT_EQ(shown("UnLock" + std::to_string(k)), k <= 2) << k;
}

struct MenuBoard {
  const char* what;
  std::vector<Answer> answers;
  bool opens;
};

class MenuLeaderboard : public ProgressTest, public ::testing::WithParamInterface<MenuBoard> {};

TEST_P(MenuLeaderboard, OpensOnlyWhenSignedIn) {
  scriptSignIns(GetParam().answers);
  open("MainMenu");
  logLines();
  // The test builds a bare view with this name and hands it to the menu, so the name alone selects
  // the action.
  ViewId button = engine().build({{"name", "btnGC"}}, {});
  engine().findBehaviour<MainMenu>()->OnClick(button);
  runFrames(1);
  // The log line is expected in both rows; only the board itself depends on the sign-in.
  EXPECT_TRUE(logged("showLeaderboard"));
  EXPECT_EQ(static_cast<bool>(find("sandboxLeaderboard")), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Services, MenuLeaderboard,
                         ::testing::Values(MenuBoard{"SignedIn", {}, true},
                                           MenuBoard{
                                               "SignedOut", {Answer::Fail, Answer::Fail}, false}),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace gd
