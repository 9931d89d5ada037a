// The game scene's controls: opening, the one-second clock, the button table, the coin-shop and
// video panels, and the win and failure operations with their level records.

#include <cstdint>
#include <string>

#include "rules/quest.h"
#include "screens/game_panels.h"
#include "screens/main_script.h"
#include "screens_fixture.h"

namespace gd::testing {
namespace {

// Exercises the game scene's MainScript through its buttons and, for wins and failures, by calling
// gameWin and gameFailed directly. Results are read from the round (lock, tutorial, win, fail),
// the run's data, the stored records and the engine's scene and time scale. Pausing sets the time
// scale to 0, which holds the seconds count and the fades alike. Levels count from zero in cLevel
// and in the record keys but from one in scene names and quests: cLevel 1 is scene level2 and is
// recorded under levelScore_1.
class MainScriptTest : public ScreensTest {
 protected:
  // Looks the script up on each call, so it follows scene loads. Do not keep the reference across
  // one: it would belong to the scene left behind.
  MainScript& main() {
    MainScript* m = findMainScript(engine());
    EXPECT_NE(m, nullptr);
    return *m;
  }
  // Gives each level an entry of 0, so that a win's stars can be read back by index.
  void fillStars() { data().lvStar.assign(GameData::totalLevel, 0); }
};

TEST_F(MainScriptTest, OpeningFindsTheHudAndFadesIn) {
  openGame();
  EXPECT_EQ(findMainScript(engine()), engine().behaviour<MainScript>(find("PanelMain")));
  EXPECT_EQ(engine().timeScale, 1);
  EXPECT_TRUE(shown("mask"));
  EXPECT_FALSE(shown("Black"));
  runSeconds(1.05);
  EXPECT_FALSE(shown("mask"));
}

TEST_F(MainScriptTest, ClockCountsWholeSecondsAndFreezesWhilePaused) {
  openGame();
  // The extra hundredth lets the third tick land before the count is read.
  runSeconds(3.01);
  EXPECT_EQ(main().timeCount, 3);
  click("btnPause");
  EXPECT_EQ(engine().timeScale, 0);
  EXPECT_TRUE(shown("panelPause"));
  runSeconds(5);
  EXPECT_EQ(main().timeCount, 3);
  click("btnPauseClose");
  EXPECT_FALSE(shown("panelPause"));
  runSeconds(2);
  EXPECT_EQ(main().timeCount, 5);
}

// The seconds played count the player's time: animations switched off do not hurry them.
TEST_F(MainScriptTest, TheClockKeepsTimeWithAnimationsOff) {
  seedInt("animations", 2);
  openGame();
  // Checked first, because the clock's result means nothing here unless the animations are really
  // off.
  ASSERT_EQ(engine().scheduler().animationScale(), 0);
  runSeconds(3.01);
  EXPECT_EQ(main().timeCount, 3);
}

TEST_F(MainScriptTest, FadeHomeWaitsWhilePausedUntilTheBackKey) {
  openGame();
  click("btnPause");
  click("btnMain");
  // The way home has begun but its fade runs on scaled time, so three seconds at scale 0 do not
  // move it. The back key sets time going again, and the fade then needs its usual second.
  runSeconds(3);
  EXPECT_EQ(engine().sceneName(), "level1");
  pressBack();
  EXPECT_TRUE(shown("panelPause")) << "the back key only restarts the clock";
  runSeconds(1.1);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
}

TEST_F(MainScriptTest, RestartWhilePausedRunsTheReloadedScene) {
  openGame();
  addControl("btnRestart", "MainScript.buttonHandler");
  click("btnPause");
  click("btnRestart");
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "level1");
  // The reload has to restore the time scale, or the new scene would open frozen by the old pause.
  EXPECT_EQ(engine().timeScale, 1);
  EXPECT_FALSE(shown("panelPause"));
}

// "New game" on the pause panel asks first; keeping on goes back to the game as it was,
// confirming clears the game and opens a fresh board.
TEST_F(MainScriptTest, NewGameAsksThenClearsTheGameAndOpensAFreshBoard) {
  seedInt("firstPlay", 1);
  seedString("jewMap", "3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  seedString("score", "420");
  open("level1");
  ASSERT_EQ(cell(0, 0), 3);
  click("btnPause");
  click("btnNewGame");
  runFrames(1);
  EXPECT_TRUE(shown("panelNewGame"));
  EXPECT_FALSE(shown("panelPause"));
  click("btnNewGameNo");
  runFrames(1);
  EXPECT_FALSE(shown("panelNewGame"));
  EXPECT_FALSE(shown("panelPause")) << "back in the game, not on the pause panel";
  EXPECT_EQ(engine().timeScale, 1);
  EXPECT_EQ(cell(0, 0), 3);
  EXPECT_TRUE(prefs().HasKey("jewMap"));

  click("btnPause");
  click("btnNewGame");
  click("btnNewGameYes");
  runFrames(2);
  EXPECT_EQ(engine().sceneName(), "level1");
  EXPECT_EQ(engine().timeScale, 1);
  EXPECT_FALSE(shown("panelPause"));
  EXPECT_EQ(cell(0, 0), 0);
  EXPECT_EQ(data().cScore, 0);
  // The default is "0" too, so this holds whether the score was removed or written as zero.
  EXPECT_EQ(prefs().GetString("score", "0"), "0");
}

TEST_F(MainScriptTest, LevelControlFadesToTheLevelMenu) {
  openGame();
  sounds();
  click("btnLevel");
  EXPECT_TRUE(heard(sounds(), "click"));
  runSeconds(0.9);
  EXPECT_EQ(engine().sceneName(), "level1");
  runSeconds(0.2);
  EXPECT_EQ(engine().sceneName(), "LevelMenu");
}

TEST_F(MainScriptTest, HelpReloadsIntoTheTutorialButNotDuringIt) {
  openGame();
  click("btnHelp");
  // The default of 1 means that a 0 here can only have been written by the help button; it is what
  // makes the reloaded level open as a tutorial.
  EXPECT_EQ(prefs().GetInt("firstPlay", 1), 0);
  EXPECT_TRUE(engine().sceneSwitchPending());
  runFrames(2);
  EXPECT_EQ(engine().sceneName(), "level1");
  EXPECT_TRUE(round().isTutorial);
  click("btnHelp");
  EXPECT_FALSE(engine().sceneSwitchPending());
}

struct MoneyCase {
  const char* why;
  bool tutorial, won, failed, opens;
};

class MoneyBuyTest : public MainScriptTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyBuyTest, CoinShopOpensOnlyDuringAnOpenGame) {
  const MoneyCase& c = GetParam();
  openGame();
  // Lets the opening fade finish before the round's state is set by hand.
  runSeconds(1.1);
  round().isTutorial = c.tutorial;
  round().isWin = c.won;
  round().isFail = c.failed;
  sounds();
  click("btnMoneyBuy");
  EXPECT_EQ(shown("panelBuyCoins"), c.opens);
  // Opened from the HUD the shop takes its own lock, HudShop, while ShowShop takes Panel and
  // brings the cover.
  EXPECT_EQ(round().isLock, c.opens ? Round::Lock::HudShop : Round::Lock::Unlocked);
  EXPECT_EQ(heard(sounds(), "select"), c.opens);
  if (!c.opens) return;
  EXPECT_FALSE(shown("Black")) << "this way in has no cover";
  click("btnBuyCoinClose");
  EXPECT_FALSE(shown("panelBuyCoins"));
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
}

INSTANTIATE_TEST_SUITE_P(States, MoneyBuyTest,
                         ::testing::Values(MoneyCase{"open game", false, false, false, true},
                                           MoneyCase{"tutorial", true, false, false, false},
                                           MoneyCase{"won", false, true, false, false},
                                           MoneyCase{"failed", false, false, true, false}));

TEST_F(MainScriptTest, VideoPanelOpensOverTheCoverAndCloses) {
  openGame();
  sounds();
  click("ShowVideo");
  EXPECT_TRUE(shown("panelVideo"));
  EXPECT_TRUE(shown("Black"));
  EXPECT_EQ(round().isLock, Round::Lock::Panel);
  EXPECT_TRUE(heard(sounds(), "select"));
  click("HideVideo");
  EXPECT_FALSE(shown("panelVideo"));
  EXPECT_FALSE(shown("Black"));
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
}

TEST_F(MainScriptTest, CoinShopClosedAfterTheItemShopTakesItsCoverAway) {
  openGame();
  // The item shop's "SHOP" leaves its dark cover up when it opens the coin shop.
  engine().setActive(find("Black"), true);
  engine().setActive(find("panelBuyCoins"), true);
  round().isLock = Round::Lock::Panel;
  // The same close button serves the shop with and without a cover, so it has to clear the cover
  // and release whichever lock is held.
  click("btnBuyCoinClose");
  EXPECT_FALSE(shown("panelBuyCoins"));
  EXPECT_FALSE(shown("Black"));
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
}

TEST_F(MainScriptTest, ShopOperationsUseTheCover) {
  openGame();
  main().ShowShop();
  EXPECT_TRUE(shown("panelBuyCoins"));
  EXPECT_TRUE(shown("Black"));
  EXPECT_EQ(round().isLock, Round::Lock::Panel);
  main().HideShop();
  EXPECT_FALSE(shown("panelBuyCoins"));
  EXPECT_FALSE(shown("Black"));
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
}

// A quest's stars follow the placements it took, at the edges of its lines (level 2: three
// stars within 10, two within 14, one within the budget of 20, and one on moves bought past
// it); its level score is 100 a placement left on top of the quest's own score.
struct WinCase {
  // used counts the placements made, extra the moves bought on top of the budget, stars the
  // expected rating.
  int32_t used, extra, stars;
};

class GameWinTest : public MainScriptTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(GameWinTest, RecordsStarsByMovesTheLevelScoreAndTheNextLevel) {
  const WinCase& c = GetParam();
  const QuestLevel& level = *questLevel(2);
  seedInt("firstPlay", 1);
  // Seeded before the level opens, so the quest resumes with these placements and this score
  // already counted.
  seedString("quest2_movesUsed", std::to_string(c.used));
  seedString("quest2_score", "1234");
  if (c.extra) seedInt("quest2_extraMoves", c.extra);
  // A score from another level, there to show that bestScore is the sum over the levels and not
  // this win alone.
  seedInt("levelScore_3", 50);
  open("level2");
  fillStars();
  main().timeCount = 42;
  sounds();
  main().gameWin(false);
  // With 10 placements used this is (20 + 0 - 10) * 100 + 1234 = 2234; with 23 used and 5 bought,
  // (20 + 5 - 23) * 100 + 1234 = 1434.
  const int32_t score = (level.moveBudget + c.extra - c.used) * 100 + 1234;
  EXPECT_TRUE(round().isWin);
  EXPECT_TRUE(heard(sounds(), "applaud"));
  EXPECT_EQ(prefs().GetInt("levelScore_1", 0), score);
  EXPECT_EQ(prefs().GetInt("levelStar_1", 0), c.stars);
  EXPECT_EQ(data().lvStar[1], c.stars);
  EXPECT_EQ(data().bestScore, score + 50);
  EXPECT_EQ(data().levelPassed, 2);
  EXPECT_EQ(prefs().GetInt("levelPassed", -1), 2);
  runSeconds(3);
  EXPECT_EQ(main().timeCount, 42) << "the clock stops after a win";
}

// The pairs 10 and 11, then 14 and 15, stand on both sides of a star line. 23 is past the budget
// of 20 but within the 25 that the bought moves allow, and still earns one star.
INSTANTIATE_TEST_SUITE_P(Moves, GameWinTest,
                         ::testing::Values(WinCase{1, 0, 3}, WinCase{10, 0, 3}, WinCase{11, 0, 2},
                                           WinCase{14, 0, 2}, WinCase{15, 0, 1}, WinCase{20, 0, 1},
                                           WinCase{23, 5, 1}));

// The level's lines as the table holds them: the case list above is level 2's.
TEST(QuestLines, LevelTwoHasTheLinesItsWinCasesTest) {
  EXPECT_EQ(questLevel(2)->parMoves, 10);
  EXPECT_EQ(questLevel(2)->twoStarMoves, 14);
  EXPECT_EQ(questLevel(2)->moveBudget, 20);
}

// The level score stops at the largest stored number instead of wrapping, and never goes below
// the quest's own score.
TEST(QuestLines, TheLevelScoreNeverWraps) {
  EXPECT_EQ(questLevelScore(3, 250), 550);
  // A negative number of moves left counts as none, so the quest's own 250 remains.
  EXPECT_EQ(questLevelScore(-4, 250), 250);
  EXPECT_EQ(questLevelScore(0, -9), 0);
  // Multiplying INT64_MAX by 100 would overflow even 64 bits, so the limit has to be applied
  // before the product is formed.
  EXPECT_EQ(questLevelScore(INT64_MAX, INT64_MAX), INT32_MAX);
  EXPECT_EQ(questLevelScore(1, INT32_MAX), INT32_MAX);
}

TEST_F(MainScriptTest, WinKeepsBetterStoredRecords) {
  openGame();
  fillStars();
  // Better than what this game reaches, so the win must leave both stored values alone.
  seedInt("levelScore_0", 500);
  seedInt("levelStar_0", 3);
  main().timeCount = 400;
  main().gameWin(false);
  EXPECT_EQ(prefs().GetInt("levelScore_0", -1), 500);
  EXPECT_EQ(prefs().GetInt("levelStar_0", -1), 3);
  EXPECT_EQ(data().lvStar[0], 0) << "the profile shows this game's stars";
}

TEST_F(MainScriptTest, WinInTheLastLevelDoesNotRaiseLevelPassed) {
  openGame();
  fillStars();
  data().cLevel = 19;
  data().levelPassed = 5;
  data().cScore = 700;
  logLines();
  // Passing true also moves on to the next level. From index 19 there is none, so cLevel stays and
  // level20 is loaded again.
  main().gameWin(true);
  EXPECT_EQ(data().levelPassed, 5);
  EXPECT_FALSE(prefs().HasKey("levelPassed"));
  EXPECT_EQ(prefs().GetInt("levelScore_19", -1), 700) << "a level without a quest keeps its score";
  EXPECT_EQ(data().cLevel, 19);
  runFrames(1);
  EXPECT_TRUE(logged("level20")) << "the next level scene is asked for";
  EXPECT_EQ(engine().sceneName(), "level20");
}

// A game opened straight into a level has not loaded the star list: its win is still recorded
// whole, and the next level opens.
TEST_F(MainScriptTest, AWinBeforeTheStarsAreLoadedIsRecordedWholeAndMovesOn) {
  seedInt("firstPlay", 1);
  open("level2");
  // With an empty list there is no entry for this level, and the stored records must be written
  // all the same.
  data().lvStar.clear();
  main().gameWin(true);
  // No placement was made, so the whole budget is left: 20 * 100 = 2000 on a quest score of 0.
  EXPECT_EQ(prefs().GetInt("levelScore_1", -1), questLevel(2)->moveBudget * 100);
  EXPECT_EQ(prefs().GetInt("levelStar_1", -1), 3);
  EXPECT_EQ(data().cLevel, 2);
  EXPECT_TRUE(engine().sceneSwitchPending());
}

TEST_F(MainScriptTest, WinAndFailureExcludeEachOther) {
  openGame();
  fillStars();
  main().gameFailed();
  EXPECT_TRUE(round().isFail);
  sounds();
  main().gameWin(false);
  EXPECT_FALSE(round().isWin);
  EXPECT_TRUE(sounds().empty());
  EXPECT_FALSE(prefs().HasKey("levelScore_0"));

  // A new game clears the failure; without it the win below would be refused as the one above was.
  openGame();
  main().gameWin(false);
  sounds();
  main().gameFailed();
  EXPECT_FALSE(round().isFail);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(MainScriptTest, DirectWinThroughGameMainAsksForTheNextLevel) {
  openGame();
  fillStars();
  logLines();
  // Takes no argument and behaves as a win that moves on: cLevel rises at once, the scene follows
  // a frame later.
  engine().findBehaviour<GameMain>()->gameWin();
  EXPECT_EQ(data().cLevel, 1);
  runFrames(1);
  EXPECT_TRUE(logged("level2"));
  EXPECT_EQ(engine().sceneName(), "level2") << "the next level, a quest, opens";
}

TEST_F(MainScriptTest, ContinueStepsTheLevelUpToTheLast) {
  // 0 steps to 1 and opens level2; 19 is the last index, so it stays and opens level20. Each pass
  // opens the game again because the one before has left its scene.
  for (int32_t from : {0, 19}) {
    openGame();
    addControl("btnContinue", "MainScript.buttonHandler");
    data().cLevel = from;
    logLines();
    click("btnContinue");
    runFrames(1);
    EXPECT_EQ(data().cLevel, from == 19 ? 19 : from + 1);
    EXPECT_EQ(engine().sceneName(), from == 19 ? "level20" : "level2");
  }
}

}  // namespace
}  // namespace gd::testing
