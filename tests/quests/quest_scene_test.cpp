// Quests in their scenes: a met goal wins with the level's records, a full board fails, a
// quest keeps its own saved game apart from the endless one and resumes it, and the level
// menu's picker opens the levels one after another.
#include <algorithm>
#include <regex>

#include <gtest/gtest.h>

#include "board/touch_game.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/history.h"
#include "profile/keys.h"
#include "replay/replays.h"
#include "rules/board_codec.h"
#include "screens/quest_play.h"
#include "screens/screen_ops.h"
#include "support/quest_solver.h"
#include "support/recording_backend.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

class QuestScene : public SceneFixture {
 protected:
  void SetUp() override { seedInt("firstPlay", 1); }
  // The profile as the main menu's start-up load leaves it, playing level `number` (after the
  // session is made, which loads the profile).
  void playing(int number) {
    GameData& data = profile();
    data.lvStar.assign(static_cast<std::size_t>(GameData::totalLevel), 0);
    data.cLevel = number - 1;
  }
  // A placement, and the wait for the monsters' steps (each drawn 0.2 s after the placement).
  void place(int x, int y, double wait = 0.5) {
    tapCell(x, y);
    tapCell(x, y);
    runSeconds(wait);
  }
  std::string stored(std::string_view key) { return prefs().GetString(key, "(none)"); }
  // A won quest shows its panel once the board's merges have played, before any next level
  // loads; "Next" loads the next one.
  void nextFromTheWinPanel(std::string_view next) {
    EXPECT_TRUE(round().isWin);
    EXPECT_FALSE(engine().views().activeInHierarchy(find("questWon"))) << "the merges play first";
    runSeconds(QuestPlay::kWinPanelDelay + 0.05);
    EXPECT_TRUE(engine().views().activeInHierarchy(find("questWon")));
    runSeconds(2);
    EXPECT_FALSE(engine().sceneSwitchPending()) << "nothing loads but from Next";
    ASSERT_NE(engine().sceneName(), next);
    click("btnNext");
    runFrames(2);
    EXPECT_EQ(engine().sceneName(), next);
  }
  bool hasChild(std::string_view parent, std::string_view child) {
    for (ViewId id : engine().views().subtree(find(parent))) {
      if (engine().get(id)->name() == child) return true;
    }
    return false;
  }
};

constexpr std::string_view kEndlessBoard =
    "1_0_0_0_0_0_0_2_0_0_0_0_0_0_3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_";

TEST_F(QuestScene, TheSolversLineWinsLevelTwoWithItsRecords) {
  const QuestLevel& level = *questLevel(2);
  const auto line = quests::solveQuest(level);
  ASSERT_TRUE(line);
  open("level2");
  playing(2);
  EXPECT_EQ(board()->grid(), questStartGrid(level));
  EXPECT_EQ(view("questGoal")->label.text, "Best tile 3 / 4");
  EXPECT_EQ(view("questLevelName")->label.text, "Level 2");
  for (Cell c : line->moves) place(c.x, c.y, 0.1);
  EXPECT_EQ(prefs().GetInt("levelPassed", 0), 2) << "recorded in the winning turn";
  nextFromTheWinPanel("level3");
  EXPECT_EQ(prefs().GetInt("levelPassed", 0), 2);
  EXPECT_EQ(prefs().GetInt("levelStar_1", 0), 3);
  EXPECT_GT(prefs().GetInt("levelScore_1", 0), 0);
  EXPECT_EQ(profile().cLevel, 2);
  // Won and cleared: the next visit starts from the design again.
  EXPECT_EQ(stored("quest2_jewMap"), "(none)");
}

TEST_F(QuestScene, AFullBoardFailsAndOffersRetryOrTheLevelMenu) {
  seedString("jewMap", kEndlessBoard);
  seedString("quest2_jewMap",
             "1_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_0_");
  seedInt("quest2_cjew", 3);
  seedInt("quest2_cpreview", 1);
  open("level2");
  playing(2);
  sounds();
  place(5, 5);
  EXPECT_TRUE(round().isFail);
  EXPECT_FALSE(round().isWin);
  const std::vector<std::string> played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), "gamelose"), played.end());
  EXPECT_TRUE(engine().views().activeInHierarchy(find("btnRetry")));
  EXPECT_TRUE(engine().views().activeInHierarchy(find("btnLevel")));
  EXPECT_FALSE(engine().views().activeInHierarchy(find("btnMoreMoves")))
      << "more moves do not make room";
  EXPECT_EQ(engine().get(engine().views().findChild(find("questFailed"), "heading"))->label.text,
            "No room left");
  EXPECT_FALSE(engine().views().activeInHierarchy(find("panelScoreBoard")));
  EXPECT_EQ(stored("quest2_jewMap"), "(none)");
  EXPECT_EQ(stored("jewMap"), kEndlessBoard);
  EXPECT_EQ(prefs().GetInt("levelPassed", 0), 0);
  click("btnRetry");
  runFrames(3);
  EXPECT_EQ(engine().sceneName(), "level2");
  EXPECT_EQ(board()->grid(), questStartGrid(*questLevel(2)));
}

TEST_F(QuestScene, AQuestKeepsItsOwnGameAndResumesIt) {
  seedString("jewMap", kEndlessBoard);
  seedString("score", "1234");
  seedInt("cjew", 4);
  open("level3");
  playing(3);
  place(0, 0);
  const Grid afterTurn = board()->grid();
  EXPECT_NE(afterTurn, questStartGrid(*questLevel(3)));
  EXPECT_EQ(stored("quest3_jewMap"), encodeBoard(afterTurn));
  EXPECT_EQ(stored("jewMap"), kEndlessBoard);
  EXPECT_EQ(stored("score"), "1234");
  EXPECT_EQ(prefs().GetInt("cjew", 0), 4);
  // A restart of the scene resumes the quest where it was.
  open("level3");
  EXPECT_EQ(board()->grid(), afterTurn);
  // And the endless game still finds its own board.
  open("level1");
  EXPECT_EQ(stored("jewMap"), kEndlessBoard);
  EXPECT_EQ(board()->grid()[0][0], 1);
  EXPECT_EQ(round().questLevel, 0);
}

// Opened by its scene's name, without the level menu or the start-up load: the win is still the
// scene's level, recorded, and never lowers the levels passed.
TEST_F(QuestScene, AQuestOpenedByItsSceneWinsItsOwnLevelAndLowersNothing) {
  const QuestLevel& level = *questLevel(4);
  const auto line = quests::solveQuest(level);
  ASSERT_TRUE(line);
  seedInt("levelPassed", 10);
  open("level4");
  // Each placement waits for the monsters' steps, as the solver's line has them.
  for (Cell c : line->moves) place(c.x, c.y);
  EXPECT_EQ(prefs().GetInt("levelPassed", 0), 10);
  EXPECT_EQ(prefs().GetInt("levelStar_3", 0),
            questStars(level, static_cast<int64_t>(line->moves.size())));
  EXPECT_GT(prefs().GetInt("levelScore_3", 0), 0);
  EXPECT_FALSE(prefs().HasKey("levelScore_0"));
  nextFromTheWinPanel("level5");
}

// The win panel: the level, the stars earned coming one at a time (the rest dimmed), the moves
// used against the star lines, the score and the time. Level 2 won on the 12th placement: two
// stars, 8 moves left of 20.
TEST_F(QuestScene, TheWinPanelCountsTheStarsInOneByOne) {
  seedString("quest2_jewMap",
             "3_0_0_0_0_0_3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  seedInt("quest2_cjew", 3);
  seedInt("quest2_cpreview", 1);
  seedString("quest2_movesUsed", "11");
  seedString("quest2_score", "1000");
  open("level2");
  playing(2);
  runSeconds(65);
  place(2, 0, 0.1);
  ASSERT_TRUE(round().isWin);
  const int32_t score = prefs().GetInt("levelScore_1", 0);
  EXPECT_GT(score, 8 * 100 + 1000) << "8 moves left and the merge's points";
  runSeconds(QuestPlay::kWinPanelDelay - 0.1 + 0.05);
  auto text = [this](std::string_view child) {
    return engine().get(engine().views().findChild(find("questWon"), child))->label.text;
  };
  auto star = [this](int n) {
    return engine().get(
        engine().views().findChild(find("questWon"), "winStar" + std::to_string(n)));
  };
  EXPECT_EQ(text("heading"), "Level 2 complete");
  EXPECT_EQ(text("movesUsed"), "Moves used 12");
  EXPECT_EQ(text("starLines"), "3 stars in 10, 2 in 14, 1 in 20");
  EXPECT_EQ(text("score"), "Score " + grouped(score));
  EXPECT_EQ(text("time"), "Time 1:05");
  EXPECT_EQ(star(1)->scale.x, 0) << "no star before its turn";
  runSeconds(QuestPlay::kStarGap + 0.1);
  EXPECT_GT(star(1)->scale.x, 0);
  EXPECT_EQ(star(2)->scale.x, 0) << "one at a time";
  runSeconds(QuestPlay::kStarGap * 3);
  EXPECT_NEAR(star(1)->scale.x, 1, 1e-3);
  EXPECT_NEAR(star(2)->scale.x, 1, 1e-3);
  EXPECT_LT(star(3)->sprite.color.r, 0.5f) << "the third is not earned";
  EXPECT_EQ(prefs().GetInt("levelStar_1", 0), 2);
  click("btnWinLevels");
  runSeconds(2.5);
  EXPECT_EQ(engine().sceneName(), "LevelMenu");
}

// The last level's goal is a score: resumed just short of it, one merge of three 6s wins it.
TEST_F(QuestScene, TheTwentiethLevelsWinOpensTheMainMenu) {
  ASSERT_EQ(questLevel(20)->goal.kind, GoalKind::Score);
  seedString("quest20_jewMap",
             "6_0_0_0_0_0_6_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  seedString("quest20_score", std::to_string(questLevel(20)->goal.target - 1));
  seedInt("quest20_cjew", 6);
  seedInt("quest20_cpreview", 1);
  open("level20");
  playing(20);
  place(2, 0, 0.1);
  EXPECT_EQ(prefs().GetInt("levelPassed", 0), 0);
  EXPECT_EQ(prefs().GetInt("levelStar_19", 0), 3);
  nextFromTheWinPanel("MainMenu");
}

TEST_F(QuestScene, ThePickersLocksFollowLevelPassed) {
  open("LevelMenu");
  EXPECT_FALSE(hasChild("levelTile1", "lock"));
  EXPECT_FALSE(hasChild("levelTile2", "lock"));
  EXPECT_TRUE(hasChild("levelTile3", "lock"));
  EXPECT_TRUE(hasChild("levelTile20", "lock"));
  click("levelTile3");
  runFrames(3);
  EXPECT_EQ(engine().sceneName(), "LevelMenu");
  EXPECT_EQ(view("pickerHint")->label.text, "Win level 2 to open level 3");

  seedInt("levelPassed", 2);
  seedInt("levelStar_1", 2);
  open("LevelMenu");
  EXPECT_FALSE(hasChild("levelTile3", "lock"));
  EXPECT_TRUE(hasChild("levelTile4", "lock"));
  click("levelTile3");
  runFrames(3);
  EXPECT_EQ(profile().cLevel, 2);
  EXPECT_EQ(engine().sceneName(), "level3");
}

// The endless game has no stars to fill: its tile shows the stored best score, a quest's tile
// its stars.
TEST_F(QuestScene, ThePickersFirstTileShowsTheEndlessBestScore) {
  seedString("bestScore", "48210");
  seedInt("levelStar_1", 2);
  open("LevelMenu");
  ASSERT_TRUE(hasChild("levelTile1", "best"));
  EXPECT_EQ(engine().get(engine().views().findChild(find("levelTile1"), "best"))->label.text,
            "48k");
  EXPECT_FALSE(hasChild("levelTile1", "star1"));
  EXPECT_FALSE(hasChild("levelTile2", "best"));
  EXPECT_TRUE(hasChild("levelTile2", "star3"));

  seedString("bestScore", "lots");
  open("LevelMenu");
  EXPECT_EQ(engine().get(engine().views().findChild(find("levelTile1"), "best"))->label.text, "0");
}

// A rank reached during a quest is stored and paid at once, but its panel waits for the quest's
// end and then opens once: mid-quest it would lock the board.
class QuietQuest : public QuestScene {
 protected:
  bool rankPanelUp() { return engine().views().activeInHierarchy(find("LevelUppanel")); }
  // Level 2 resumed with a score past the first milestone, from the main menu's start-up load.
  void openLevelTwoPastAMilestone(std::string_view board) {
    seedString("quest2_jewMap", board);
    seedString("quest2_score", "5000");
    seedInt("quest2_cjew", 3);
    seedInt("quest2_cpreview", 1);
    open("MainMenu");
    open("level2");
    playing(2);
    runFrames(2);
  }
  void expectStoredButQuiet() {
    EXPECT_FALSE(rankPanelUp());
    EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
    EXPECT_TRUE(prefs().HasKey(keys::kScoreMilestones[1]));
    EXPECT_TRUE(prefs().HasKey(keys::rank(1)));
    EXPECT_TRUE(prefs().HasKey("rankPanelWaiting"));
  }
};

TEST_F(QuietQuest, TheRankPanelWaitsForAFailedQuestAndOpensOnce) {
  openLevelTwoPastAMilestone(
      "1_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_0_");
  expectStoredButQuiet();
  const int64_t coins = profile().cCoin;
  place(5, 5);
  ASSERT_TRUE(round().isFail);
  runFrames(1);
  EXPECT_TRUE(rankPanelUp());
  EXPECT_FALSE(prefs().HasKey("rankPanelWaiting"));
  EXPECT_EQ(profile().cCoin, coins) << "the milestone was paid once, when reached";
  // Over the failed panel, where a tap reaches its button; the failed panel waits beneath.
  tapView("HideLevelup");
  runFrames(3);
  EXPECT_FALSE(rankPanelUp());
  EXPECT_TRUE(engine().views().activeInHierarchy(find("btnRetry")));
}

// A won quest is over too: the panel opens once, over the win panel, and not in the next level.
TEST_F(QuietQuest, TheRankPanelOpensOnceTheQuestIsWon) {
  openLevelTwoPastAMilestone(
      "3_0_0_0_0_0_3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  expectStoredButQuiet();
  place(2, 0, 0.1);
  ASSERT_TRUE(round().isWin);
  EXPECT_TRUE(rankPanelUp());
  EXPECT_FALSE(prefs().HasKey("rankPanelWaiting"));
  runSeconds(QuestPlay::kWinPanelDelay + 0.1);
  ASSERT_TRUE(engine().views().activeInHierarchy(find("questWon")));
  tapView("HideLevelup");
  runFrames(3);
  EXPECT_FALSE(rankPanelUp());
  click("btnNext");
  runFrames(3);
  ASSERT_EQ(engine().sceneName(), "level3");
  EXPECT_FALSE(rankPanelUp());
}

// A level opened from the picker is drawn in the endless game's art set, also for a player who
// never pressed continue, and the set is stored for the next start.
TEST_F(QuestScene, APickedLevelUsesTheGamesArtSet) {
  static const std::regex kArtPicture("[jg][0-9]+(?:bg)?_([0-9]+)");
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    seedDelete("mapType");
    open("LevelMenu");
    click("levelTile" + std::to_string(number));
    runFrames(2);
    ASSERT_EQ(engine().sceneName(), screens::levelScene(number));
    EXPECT_EQ(prefs().GetInt("mapType", 0), 1);
    int pictures = 0;
    for (ViewId id : engine().views().all()) {
      const View* v = engine().get(id);
      for (const std::string& picture : {v->templateName, v->sprite.image}) {
        std::smatch set;
        if (!std::regex_match(picture, set, kArtPicture)) continue;
        ++pictures;
        EXPECT_EQ(set[1], "1") << v->name() << " shows " << picture;
      }
    }
    EXPECT_GT(pictures, 20);
  }
}

// Every quest's solver line, played in its scene as a player reaches it: the start-up load of
// the main menu and the level menu's picker. No rank panel opens over the board on the way, and
// the win stores the level's records and moves on.
class QuestReplay : public QuestScene, public ::testing::WithParamInterface<int> {};

TEST_P(QuestReplay, TheSolversLineWinsInTheScene) {
  const int number = GetParam();
  const auto line = quests::solveQuest(*questLevel(number));
  ASSERT_TRUE(line);
  seedInt("levelPassed", number - 1);
  open("MainMenu");
  open("LevelMenu");
  click("levelTile" + std::to_string(number));
  runFrames(2);
  ASSERT_EQ(engine().sceneName(), screens::levelScene(number));
  for (Cell c : line->moves) {
    place(c.x, c.y, 0.25);
    if (round().isWin) break;
    ASSERT_FALSE(engine().views().activeInHierarchy(find("LevelUppanel")))
        << "a rank panel waits for the quest's end";
    ASSERT_EQ(round().isLock, Round::Lock::Unlocked);
  }
  const bool last = number == kLastQuest;
  EXPECT_EQ(prefs().GetInt("levelPassed", 0), last ? number - 1 : number);
  nextFromTheWinPanel(last ? "MainMenu" : screens::levelScene(number + 1));
  // The stars the line's length earns, and the placements it left at 100 points each.
  const QuestLevel& level = *questLevel(number);
  const int used = static_cast<int>(line->moves.size());
  EXPECT_EQ(prefs().GetInt("levelStar_" + std::to_string(number - 1), 0), questStars(level, used));
  EXPECT_GE(prefs().GetInt("levelScore_" + std::to_string(number - 1), 0),
            (level.moveBudget - used) * 100);

  // The won game's record replays to the same win, and the replay leaves the store as it was.
  const std::vector<GameRecord> history = readHistory(prefs());
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history.back().result, "won");
  const PrefStore::Entries before = prefs().entries();
  Replays& replays = *engine().services().find<Replays>();
  ASSERT_EQ(replays.open(replayOf(history.back()), "MainMenu"), "");
  replays.runToEnd();
  for (int i = 0; i < 60 * 60 && !replays.finished(); ++i) runFrames(1);
  EXPECT_EQ(replays.matches(), std::optional<bool>(true)) << replays.verdictText();
  EXPECT_EQ(replays.turn(), used);
  replays.close();
  runFrames(2);
  EXPECT_EQ(prefs().entries(), before);
}

bool touches(const std::vector<PrefChange>& transaction, std::string_view key) {
  return std::any_of(transaction.begin(), transaction.end(),
                     [key](const PrefChange& c) { return c.key == key; });
}

// The quest's game is cleared in the same transaction that records its win.
TEST_P(QuestReplay, TheWinIsOneTransaction) {
  const int number = GetParam();
  const auto line = quests::solveQuest(*questLevel(number));
  ASSERT_TRUE(line);
  std::vector<std::vector<PrefChange>> transactions;
  seedInt("levelPassed", number - 1);
  open("MainMenu", {.makeStore = [&transactions](Log& log) {
         return std::make_unique<PrefStore>(log, PrefStore::Entries{},
                                            std::make_unique<RecordingBackend>(transactions));
       }});
  open("LevelMenu");
  click("levelTile" + std::to_string(number));
  runFrames(2);
  for (Cell c : line->moves) place(c.x, c.y, 0.25);
  runFrames(2);
  const std::string board = "quest" + std::to_string(number) + "_jewMap";
  const std::string star = "levelStar_" + std::to_string(number - 1);
  size_t clears = 0;
  for (const auto& t : transactions) {
    const bool clearsBoard = std::any_of(
        t.begin(), t.end(), [&board](const PrefChange& c) { return c.key == board && !c.value; });
    if (!clearsBoard) continue;
    ++clears;
    EXPECT_TRUE(touches(t, star)) << "the game is cleared apart from its win's records";
  }
  EXPECT_EQ(clears, 1u);
  EXPECT_EQ(prefs().GetInt(star, 0),
            questStars(*questLevel(number), static_cast<int>(line->moves.size())));
}

INSTANTIATE_TEST_SUITE_P(EveryQuest, QuestReplay, ::testing::Range(kFirstQuest, kLastQuest + 1));

}  // namespace
}  // namespace gd
