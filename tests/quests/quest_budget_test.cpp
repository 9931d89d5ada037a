// A quest's budget of placements: "Moves left N" counts down with each placement and an item
// use, the quest fails once it is spent with the goal unmet, and the failed panel offers five
// more placements for coins once per attempt, paid and granted in one commit.
#include <algorithm>

#include <gtest/gtest.h>

#include "board/touch_game.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "rules/quest.h"
#include "screens/quest_play.h"
#include "support/recording_backend.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

// Level 2 ("Make a 4") resumed on a board where a 1 placed at the top left merges nothing.
constexpr std::string_view kQuietBoard =
    "0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_2_";

class QuestBudget : public SceneFixture {
 protected:
  void SetUp() override { seedInt("firstPlay", 1); }
  // Level 2 resumed with `used` of its placements made.
  void openLevelTwo(int used, SceneOptions options = {}) {
    seedString("quest2_jewMap", kQuietBoard);
    seedInt("quest2_cjew", 1);
    seedInt("quest2_cpreview", 1);
    seedString("quest2_movesUsed", std::to_string(used));
    open("level2", std::move(options));
  }
  void place(int x, int y, double wait) {
    tapCell(x, y);
    tapCell(x, y);
    runSeconds(wait);
  }
  std::string movesText() { return view("questMoves")->label.text; }
  bool active(std::string_view name) { return engine().views().activeInHierarchy(find(name)); }
  std::string failedText(std::string_view child) {
    return engine().get(engine().views().findChild(find("questFailed"), child))->label.text;
  }
  // Spends the last placement of the budget and waits for the turn to settle.
  void spendTheLastMove(int x) {
    ASSERT_EQ(movesText(), "Moves left 1");
    place(x, 0, 0.1);
    EXPECT_EQ(movesText(), "Moves left 0");
    EXPECT_FALSE(round().isFail) << "the last turn settles first";
    EXPECT_EQ(round().isLock, Round::Lock::Panel) << "and takes no placement";
    runSeconds(QuestPlay::kSettleSeconds);
  }
  const int budget_ = questLevel(2)->moveBudget;
};

TEST_F(QuestBudget, EachPlacementCountsDown) {
  openLevelTwo(0);
  EXPECT_EQ(movesText(), "Moves left " + std::to_string(budget_));
  EXPECT_EQ(view("questLevelName")->label.text, "Level 2");
  place(0, 0, 0.5);
  EXPECT_EQ(movesText(), "Moves left " + std::to_string(budget_ - 1));
  place(2, 0, 0.5);
  EXPECT_EQ(movesText(), "Moves left " + std::to_string(budget_ - 2));
  // A restart resumes the count with the game.
  open("level2");
  EXPECT_EQ(movesText(), "Moves left " + std::to_string(budget_ - 2));
}

// An undone placement gives its move back.
TEST_F(QuestBudget, AnUndonePlacementNoLongerCounts) {
  seedInt("nUndo", 1);
  openLevelTwo(3);
  place(0, 0, 0.5);
  ASSERT_EQ(movesText(), "Moves left " + std::to_string(budget_ - 4));
  board()->touchItems("undo");
  runFrames(2);
  EXPECT_EQ(movesText(), "Moves left " + std::to_string(budget_ - 3));
  EXPECT_EQ(prefs().GetString("quest2_movesUsed"), "3");
  EXPECT_EQ(board()->grid()[0][0], 0);
}

// A placement that merges is a placement too (the endless game's step count leaves it out).
TEST_F(QuestBudget, AMergingPlacementCounts) {
  seedString("quest2_jewMap",
             "1_0_0_0_0_0_1_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  seedInt("quest2_cjew", 1);
  seedInt("quest2_cpreview", 1);
  open("level2");
  place(2, 0, 0.5);
  EXPECT_EQ(board()->grid()[2][0], 2) << "the three 1s merged";
  EXPECT_EQ(movesText(), "Moves left " + std::to_string(budget_ - 1));
  EXPECT_EQ(prefs().GetString("quest2_movesUsed", ""), "1");
}

TEST_F(QuestBudget, AnItemUseIsAPlacement) {
  seedInt("nBomb", 1);
  openLevelTwo(0);
  tapView("bomb");
  runFrames(2);
  place(5, 5, 0.5);
  EXPECT_EQ(board()->grid()[5][5], 0) << "the bomb took the 2";
  EXPECT_EQ(movesText(), "Moves left " + std::to_string(budget_ - 1));
}

TEST_F(QuestBudget, TheLastMoveUnmetFailsAndOffersFiveMore) {
  openLevelTwo(budget_ - 1);
  spendTheLastMove(0);
  EXPECT_TRUE(round().isFail);
  EXPECT_FALSE(round().isWin);
  EXPECT_EQ(failedText("heading"), "Out of moves");
  EXPECT_TRUE(active("btnMoreMoves"));
  EXPECT_TRUE(active("btnRetry"));
  EXPECT_TRUE(active("btnLevel"));
  EXPECT_EQ(prefs().GetInt("levelPassed", 0), 0);
  EXPECT_TRUE(prefs().HasKey("quest2_jewMap")) << "the game waits for the answer to the offer";
  // Turned down: the game goes, and the retry starts from the design with the whole budget.
  click("btnRetry");
  runFrames(3);
  EXPECT_EQ(engine().sceneName(), "level2");
  EXPECT_EQ(board()->grid(), questStartGrid(*questLevel(2)));
  EXPECT_EQ(movesText(), "Moves left " + std::to_string(budget_));
}

std::optional<PrefValue> written(const std::vector<PrefChange>& transaction, std::string_view key) {
  const auto it = std::find_if(transaction.begin(), transaction.end(),
                               [key](const PrefChange& c) { return c.key == key; });
  if (it == transaction.end()) return std::nullopt;
  return it->value;
}

TEST_F(QuestBudget, FiveMoreMovesArePaidAndGrantedInOneCommitOncePerAttempt) {
  std::vector<std::vector<PrefChange>> transactions;
  seedString("coin", "300");
  openLevelTwo(budget_ - 1, {.makeStore = [&transactions](Log& log) {
                 return std::make_unique<PrefStore>(
                     log, PrefStore::Entries{}, std::make_unique<RecordingBackend>(transactions));
               }});
  spendTheLastMove(0);
  ASSERT_TRUE(round().isFail);
  transactions.clear();
  click("btnMoreMoves");
  runFrames(1);
  std::size_t purchases = 0;
  for (const auto& t : transactions) {
    const auto coin = written(t, "coin");
    const auto extra = written(t, "quest2_extraMoves");
    if (!coin && !extra) continue;
    ++purchases;
    ASSERT_TRUE(coin && extra) << "the coins go with the moves";
    EXPECT_EQ(coin->s, "100");
    EXPECT_EQ(extra->i, QuestPlay::kExtraMoves);
  }
  EXPECT_EQ(purchases, 1u);
  EXPECT_TRUE(prefs().HasKey("quest2_jewMap")) << "the game goes on from its saved board";
  EXPECT_FALSE(round().isFail);
  EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
  EXPECT_FALSE(active("questFailed"));
  EXPECT_EQ(movesText(), "Moves left 5");
  // The five are played out: the quest fails again, with no second offer, and its game goes.
  for (Cell c : {Cell{2, 0}, Cell{4, 0}, Cell{0, 2}, Cell{2, 2}}) place(c.x, c.y, 0.5);
  place(4, 2, 0.1);
  runSeconds(QuestPlay::kSettleSeconds);
  EXPECT_TRUE(round().isFail);
  EXPECT_FALSE(active("btnMoreMoves"));
  EXPECT_TRUE(active("btnRetry"));
  EXPECT_EQ(failedText("text"),
            "The goal was not met in " + std::to_string(budget_ + 5) + " moves.");
  EXPECT_FALSE(prefs().HasKey("quest2_jewMap"));
  EXPECT_FALSE(prefs().HasKey("quest2_extraMoves"));
  EXPECT_EQ(prefs().GetString("coin", ""), "100");
}

TEST_F(QuestBudget, TooFewCoinsKeepTheOfferAndTheCoins) {
  seedString("coin", "150");
  openLevelTwo(budget_ - 1);
  spendTheLastMove(0);
  click("btnMoreMoves");
  runFrames(1);
  EXPECT_TRUE(round().isFail);
  EXPECT_EQ(failedText("text"), "You need 200 coins for 5 more moves.");
  EXPECT_EQ(prefs().GetString("coin", ""), "150");
  EXPECT_FALSE(prefs().HasKey("quest2_extraMoves"));
  EXPECT_TRUE(active("btnMoreMoves"));
}

// A quit while the offer stands keeps the game: the next visit comes back to the same offer.
TEST_F(QuestBudget, AnOfferLeftOpenComesBackWithTheGame) {
  openLevelTwo(budget_ - 1);
  spendTheLastMove(0);
  const Grid board = this->board()->grid();
  open("level2");
  EXPECT_EQ(this->board()->grid(), board);
  runSeconds(QuestPlay::kSettleSeconds + 0.1);
  EXPECT_TRUE(round().isFail);
  EXPECT_TRUE(active("btnMoreMoves"));
}

// A budget that runs out on a placement which meets the goal wins.
TEST_F(QuestBudget, TheLastMoveThatMeetsTheGoalWins) {
  seedString("quest2_jewMap",
             "3_0_0_0_0_0_3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_");
  seedInt("quest2_cjew", 3);
  seedInt("quest2_cpreview", 1);
  seedString("quest2_movesUsed", std::to_string(budget_ - 1));
  open("level2");
  place(2, 0, 0.1);
  runSeconds(QuestPlay::kSettleSeconds);
  EXPECT_TRUE(round().isWin);
  EXPECT_FALSE(round().isFail);
  EXPECT_EQ(prefs().GetInt("levelPassed", 0), 2);
}

}  // namespace
}  // namespace gd
