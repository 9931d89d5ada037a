// Score milestones in the game scene: each reached once while the game is the best, the coins
// paid and stored, one rank flag at a time, the crown, and nothing at all during the script.
#include "board/touch_game.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "progress_fixture.h"

namespace gd {
namespace {

using test::ProgressTest;

// Stores flags, scores and coins, opens the game scene on them, and checks which milestone and
// rank flags, payments, sounds and panels follow. The Reach rows all run through one parameterised
// test; the other tests follow single cases such as closing the panel, tapping through it or
// reaching the crown. Seeds have to be in place before a scene opens, because the resumed game
// starts from them. A call to sounds() hands over what was heard since the call before, so tests
// also use it to discard earlier sounds.
struct Reach {
  // Becomes part of the test's name as well, so it must be unique and hold only letters, digits
  // and underscores.
  const char* what;
  std::vector<std::string> before;  // flags stored before the game
  const char* score;                // the resumed game's stored score
  // A best above the score holds every milestone back, as in the row with 40000 against 50000.
  const char* best;                 // the stored best score
  std::vector<std::string> present;
  std::vector<std::string> absent;
  // Coins expected on top of the 300 that the test seeds.
  int64_t paid;
  // How often "finish" is heard, once for each step that pays. Zero also means that no rank panel
  // is expected.
  int finishes;
};
void PrintTo(const Reach& c, std::ostream* os) {
  *os << c.what;
}

class Milestones : public ProgressTest, public ::testing::WithParamInterface<Reach> {};

TEST_P(Milestones, ReachedOnceWithTheirCoinsAndOneRankFlag) {
  const Reach& c = GetParam();
  seedFlags(c.before);
  seedString("score", c.score);
  seedString("bestScore", c.best);
  seedString("coin", "300");
  openVia("level1");
  // Kept in a variable because a second call would no longer return the sounds made while the
  // scene opened.
  const auto heard = sounds();
  for (const std::string& key : c.present) EXPECT_TRUE(prefs().HasKey(key)) << key;
  for (const std::string& key : c.absent) EXPECT_FALSE(prefs().HasKey(key)) << key;
  int ranks = 0;
  // Counts all twelve rank flags, so a step that sets its own flag but leaves the one before it
  // behind is caught even where the row does not list it.
  for (int n = 0; n < 12; ++n) ranks += prefs().HasKey(keys::rank(n)) ? 1 : 0;
  EXPECT_EQ(ranks, 1);
  EXPECT_EQ(count(heard, "finish"), c.finishes);
  EXPECT_EQ(profile().cCoin, 300 + c.paid);
  // The payment must reach the stored text as well as the live profile, or it would be lost with
  // the session.
  EXPECT_EQ(prefs().GetString("coin"), std::to_string(300 + c.paid));
  EXPECT_EQ(shown("LevelUppanel"), c.finishes > 0);
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked)
      << "a rank comes between turns: the board stays free";

  // Later frames reach nothing again.
  runFrames(3);
  // The score is still past the threshold in these frames, so the stored milestone flags are what
  // keeps the coins from being paid again.
  EXPECT_EQ(count(sounds(), "finish"), 0);
  EXPECT_EQ(profile().cCoin, 300 + c.paid);
}

// The position of a milestone in this list is the number of its rank: score0K goes with RANK00 and
// score600K with RANK09, which leaves two steps to the top.
const std::vector<std::string> kUpTo600K = {"score0K",   "score3K",   "score15K",  "score30K",
                                            "score60K",  "score100K", "score150K", "score300K",
                                            "score400K", "score600K", "RANK09"};

// In "ThreeStepsInOneFrame", 35000 passes 3000, 15000 and 30000 but not 60000. That pays 3 * 100
// coins, and since each step removes the rank flag before its own, only RANK03 is left. Reaching
// score0K sets a rank but pays nothing and makes no sound.
INSTANTIATE_TEST_SUITE_P(
    Progress, Milestones,
    ::testing::Values(
        Reach{"NewPlayerStartsAtRankZeroQuietly", {}, "0", "0", {"score0K", "RANK00"}, {}, 0, 0},
        Reach{"Exactly3000",
              {"score0K", "RANK00"},
              "3000",
              "0",
              {"score3K", "RANK01"},
              {"RANK00"},
              100,
              1},
        Reach{"JustBelow3000", {"score0K", "RANK00"}, "2999", "0", {"RANK00"}, {"score3K"}, 0, 0},
        Reach{"ThreeStepsInOneFrame",
              {"score0K", "RANK00"},
              "35000",
              "0",
              {"score3K", "score15K", "score30K", "RANK03"},
              {"RANK00", "RANK01", "RANK02", "score60K"},
              300,
              3},
        Reach{"BelowTheBestReachesNothing",
              {"score0K", "RANK00"},
              "40000",
              "50000",
              {"RANK00"},
              {"score3K", "score30K"},
              0,
              0},
        Reach{"AlreadyReachedIsNotPaidAgain",
              {"score0K", "score3K", "RANK01"},
              "5000",
              "0",
              {"RANK01"},
              {"score15K"},
              0,
              0},
        Reach{"TheLastTwoSteps",
              kUpTo600K,
              "2000000",
              "0",
              {"score1T", "score1.5T", "RANK11"},
              {"RANK09", "RANK10", "RANKCS", "scoreCS"},
              1200,
              2}),
    [](const auto& p) { return std::string(p.param.what); });

// A new player's first game is the scripted one: its first frame sets rank zero, and its score
// reaches no further milestone.
TEST_F(ProgressTest, TheScriptedFirstGameSetsRankZeroOnly) {
  // Opened without openVia, which would store firstPlay and so skip the script.
  open("MainMenu");
  open("level1");
  ASSERT_TRUE(round().isTutorial);
  EXPECT_TRUE(prefs().HasKey("score0K"));
  EXPECT_TRUE(prefs().HasKey("RANK00"));
  EXPECT_EQ(count(sounds(), "finish"), 0);
  // Written straight into the live profile and well past 30000, so only the script can be what
  // holds the milestones back.
  profile().cScore = 40000;
  runFrames(3);
  for (std::string_view key : keys::kScoreMilestones) {
    // Comparing with key == "score0K" checks both sides in one line: that flag must be there and
    // the others must not.
    EXPECT_EQ(prefs().HasKey(key), key == "score0K") << key;
  }
  for (int n = 0; n < 12; ++n) EXPECT_EQ(prefs().HasKey(keys::rank(n)), n == 0) << n;
  // Not even a zero is stored: nothing has written the coins.
  EXPECT_FALSE(prefs().HasKey("coin"));
  EXPECT_FALSE(shown("LevelUppanel"));
}

TEST_F(ProgressTest, ClosingThePanelUnlocksTheBoard) {
  seedFlags({"score0K", "RANK00"});
  seedString("score", "3000");
  openVia("level1");
  ASSERT_TRUE(shown("LevelUppanel"));
  ASSERT_FALSE(shown("Black")) << "between turns the board stays in sight";
  click("HideLevelup");
  runFrames(1);
  EXPECT_FALSE(shown("LevelUppanel"));
  EXPECT_FALSE(shown("Black"));
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
  EXPECT_FALSE(prefs().HasKey("RANKCS")) << "below the top rank a close sets no crown";
  // The badge in the top bar shows rank 1, which is entry 0 of the rank arrays.
  EXPECT_TRUE(shown("Ranks0"));
  EXPECT_FALSE(shown("Ranks11"));
}

// A rank reached in the endless game shows between turns: the board is not locked, and the
// player's next tap on it closes the panel and plays; a second tap on the same cell places.
TEST_F(ProgressTest, ARankUpLeavesTheNextTapToTheBoard) {
  seedFlags({"score0K", "RANK00"});
  seedString("score", "3000");
  seedString("jewMap", "1_");
  // This is the piece in hand; the last check of the test finds the same 2 in the cell.
  seedInt("cjew", 2);
  openVia("level1");
  ASSERT_TRUE(shown("LevelUppanel"));
  EXPECT_TRUE(shown("levelUpHint"));
  tapCell(3, 2);
  EXPECT_FALSE(shown("LevelUppanel"));
  EXPECT_FALSE(shown("levelUpHint"));
  TouchGame* board = engine().behaviour<TouchGame>(find("gridbg"));
  // Stops the test here if the board is not found, since the lines below dereference the pointer.
  ASSERT_TRUE(board);
  EXPECT_EQ(board->chosenCell(), "3_2") << "the tap that closed the panel chose the cell";
  tapCell(3, 2);
  EXPECT_EQ(board->grid()[3][2], 2);
}

// The item buttons stay in play under a rank shown between turns: a Bomb in stock comes to hand.
TEST_F(ProgressTest, ARankUpLeavesTheItemButtonsToThePlayer) {
  seedFlags({"score0K", "RANK00"});
  seedString("score", "3000");
  seedInt("nBomb", 1);
  openVia("level1");
  ASSERT_TRUE(shown("LevelUppanel"));
  runFrames(1);
  tapView("bomb");
  EXPECT_FALSE(shown("LevelUppanel"));
  TouchGame* board = engine().behaviour<TouchGame>(find("gridbg"));
  ASSERT_TRUE(board);
  EXPECT_EQ(board->slots().current, kBomb);
}

// The panel's own button closes it and touches nothing under it.
TEST_F(ProgressTest, ThePanelsButtonOnlyClosesIt) {
  seedFlags({"score0K", "RANK00"});
  seedString("score", "3000");
  openVia("level1");
  ASSERT_TRUE(shown("LevelUppanel"));
  tapView("HideLevelup");
  runFrames(1);
  EXPECT_FALSE(shown("LevelUppanel"));
  TouchGame* board = engine().behaviour<TouchGame>(find("gridbg"));
  ASSERT_TRUE(board);
  // An empty cell name shows that the press did not fall through to the board, unlike a tap on a
  // cell, which closes the panel and chooses in one go.
  EXPECT_EQ(board->chosenCell(), "");
  EXPECT_TRUE(view("LevelUppanel")->collider.enabled) << "its frame holds presses again";
}

TEST_F(ProgressTest, AtTheTopRankTheCrownIsCelebratedOnceAndThenToggles) {
  seedFlags(kUpTo600K);
  seedString("score", "2000000");
  openVia("level1");
  // Discards the "finish" sounds of the last two ranks, so that the count of 1 further down
  // belongs to the crown alone.
  sounds();
  click("HideLevelup");
  runFrames(1);
  EXPECT_TRUE(prefs().HasKey("RANKCS"));
  // The crown takes two frames: RANKCS is there after the first, and the celebration with scoreCS
  // is checked after this one.
  runFrames(1);
  EXPECT_EQ(count(sounds(), "finish"), 1) << "the crown celebration";
  EXPECT_TRUE(prefs().HasKey("scoreCS"));
  EXPECT_TRUE(shown("LevelUppanel"));
  EXPECT_TRUE(shown("CS"));
  // Rank 1 is entry 0 of the pictures, so Level10 is the picture of rank 11, which the crown
  // replaces.
  EXPECT_FALSE(shown("Level10"));

  // A second close takes RANKCS away again, while scoreCS stays behind to prevent another
  // celebration.
  click("HideLevelup");
  runFrames(2);
  EXPECT_FALSE(prefs().HasKey("RANKCS"));
  EXPECT_EQ(count(sounds(), "finish"), 0) << "scoreCS keeps it to once";
  EXPECT_FALSE(view("CS")->active);
  EXPECT_TRUE(view("Level10")->active) << "the rank picture is back in place of the crown";
}

TEST_F(ProgressTest, DiamondsUnlockedByTheBestScoreLeaveTheRankAlone) {
  seedFlags({"score0K", "RANK00"});
  // A best of 20000 passes 3000 and 15000 but not 30000, so diamonds 1 and 2 are open and 3 is
  // locked. Opening the boards screen stores the two score flags without touching the rank.
  seedString("bestScore", "20000");
  seedString("score", "0");
  seedString("coin", "300");
  openVia("Brindlemor");
  for (int k : {1, 2}) {
    EXPECT_TRUE(view("UnLock" + std::to_string(k))->active) << k;
    EXPECT_FALSE(view("Lock" + std::to_string(k))->active) << k;
  }
  EXPECT_FALSE(view("UnLock3")->active);
  EXPECT_TRUE(view("Lock3")->active);
  EXPECT_TRUE(prefs().HasKey("score3K") && prefs().HasKey("score15K"));
  EXPECT_TRUE(prefs().HasKey("RANK00"));

  open("level1");
  EXPECT_EQ(profile().cCoin, 300) << "no reward for milestones of earlier games";
  // Exactly 30000 reaches the third step. It is the only one still without a flag, so 100 coins
  // are paid and 300 becomes 400.
  profile().cScore = 30000;
  runFrames(2);
  EXPECT_TRUE(prefs().HasKey("RANK03"));
  EXPECT_TRUE(prefs().HasKey("RANK00")) << "step 3 deletes only RANK02";
  EXPECT_EQ(profile().cCoin, 400);
  // RANK00 and RANK03 are both stored at this point; rank 3 wins and is shown by entry 2.
  EXPECT_TRUE(view("Ranks2")->active) << "the highest rank flag decides the views";
}

TEST_F(ProgressTest, TheDiamondsPanelOpensAndClosesFromTheTopBar) {
  seedFlags({"score0K", "RANK00"});
  openVia("level1");
  sounds();
  click("ShowDiamondsPanel");
  runFrames(1);
  EXPECT_TRUE(shown("DiamondsPanel"));
  // Unlike a rank reached between turns, this panel does lock the board until it is closed.
  EXPECT_EQ(round().isLock, Round::Lock::Panel);
  EXPECT_EQ(count(sounds(), "levelup"), 1);
  EXPECT_TRUE(shown("PaperRank11")) << "rank 0 is the last entry";
  EXPECT_EQ(view("galleryDiamond1")->sprite.color, view("galleryDiamond2")->sprite.color)
      << "neither diamond reached yet";
  click("HideDiamondsPanel");
  runFrames(1);
  EXPECT_FALSE(shown("DiamondsPanel"));
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
}

}  // namespace
}  // namespace gd
