// Game over: the placement that fills the board without merging, the score board with its rows,
// bonus, coins and best score, the cleared game, and "TRY AGAIN".
#include "board/panel_score_board.h"
#include "profile/game_data.h"
#include "rules_scene.h"

namespace gd {
namespace {

using test::RulesScene;

// Ones and twos in a checkerboard: no two equal tiles touch. The bottom-right cell is empty.
constexpr std::array<std::string_view, 6> kAlmostFull{"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2",
                                                      "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 ."};

struct Ending {
  const char* what;
  const char* score;
  int32_t bestjew;
  std::vector<int> made;  // values with one landing each in this game
  const char* bestScore;  // stored before
  int64_t total;
  int64_t coins;
  const char* bestAfter;
};
void PrintTo(const Ending& c, std::ostream* os) {
  *os << c.what;
}

class GameOver : public RulesScene, public ::testing::WithParamInterface<Ending> {
 protected:
  void openEnding(const Ending& e) {
    seedString("score", e.score);
    seedInt("bestjew", e.bestjew);
    seedString("bestScore", e.bestScore);
    seedString("coin", "300");
    for (int v : e.made) seedString("nj" + std::to_string(v), "1");
    seedInt("score3K", 1);
    seedInt("RANK01", 1);
    openOn(kAlmostFull, 3);
  }
  ViewId row(int n) {
    return engine().views().findChild(find("panelScoreBoard"), "sj" + std::to_string(n));
  }
  const View* child(ViewId parent, const char* name) {
    return engine().get(engine().views().findChild(parent, name));
  }
};

TEST_P(GameOver, FillingTheLastCellEndsTheGameAndSettlesTheBoard) {
  const Ending& e = GetParam();
  openEnding(e);
  place(5, 5);
  EXPECT_TRUE(GameData::getInstance().isFail);
  EXPECT_TRUE(played(sounds(), "gameover"));
  EXPECT_FALSE(view("panelScoreBoard")->active) << "the board shows a tenth of a second later";

  runSeconds(0.15);
  ASSERT_TRUE(view("panelScoreBoard")->active);
  const View* total = child(find("panelScoreBoard"), "totalScore");
  EXPECT_EQ(total->label.text, "Total Score: " + std::to_string(e.total));
  EXPECT_EQ(child(find("panelScoreBoard"), "basicScore")->label.text, e.score);
  EXPECT_EQ(GameData::getInstance().cCoin, 300 + e.coins);
  EXPECT_EQ(prefs().GetString("coin"), std::to_string(300 + e.coins));
  EXPECT_EQ(prefs().GetString("bestScore"), e.bestAfter);

  // The stored game is gone; coins, best score, the best tile and ranks stay.
  for (const char* key : {"jewMap", "score", "cjew", "cpreview", "gameStep", "nj200"}) {
    EXPECT_FALSE(prefs().HasKey(key)) << key;
  }
  EXPECT_EQ(prefs().GetString("nj1"), "0");
  EXPECT_EQ(prefs().GetInt("bestjew", 0), e.bestjew);
  EXPECT_TRUE(prefs().HasKey("score3K"));
  EXPECT_TRUE(prefs().HasKey("RANK01"));

  // The board ignores the player now.
  tapCell(0, 0);
  EXPECT_EQ(board()->cBlock, "");
}

INSTANTIATE_TEST_SUITE_P(
    Board, GameOver,
    ::testing::Values(
        Ending{"ValuesUpToSeven", "2990", 7, {1, 2, 3, 4, 5, 6, 7}, "0", 3001, 13, "3001"},
        Ending{"EarlierGamesCountUpToTheBestTile", "0", 8, {}, "0", 18, 6, "18"},
        Ending{"BelowTheBestScore", "2990", 7, {1, 2, 3, 4, 5, 6, 7}, "5000", 3001, 13, "5000"},
        Ending{"EqualToTheBestScore", "2990", 7, {1, 2, 3, 4, 5, 6, 7}, "3001", 3001, 13, "3001"},
        // Totals past 2^31 - 1 pay their coins in full.
        Ending{"ThreeBillion", "3000000000", 4, {}, "0", 3000000000, 10000000, "3000000000"},
        Ending{"PastTheInt32Top", "2147483647", 10, {}, "0", 2147483682, 7158293, "2147483682"}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(GameOver, TheRowsShowCountsAndHideValuesNeverReached) {
  seedString("nj200", "4");
  seedString("nj201", "2");
  openEnding({"", "2990", 7, {1, 2, 3, 4, 5, 6, 7}, "0", 0, 0, ""});
  place(5, 5);
  runSeconds(0.15);
  for (int n = 1; n <= 10; ++n) {
    const View* r = engine().get(row(n));
    ASSERT_NE(r, nullptr) << n;
    const bool unknown = n > 7;
    EXPECT_EQ(r->sprite.color, unknown ? (Color{0, 0, 0, 1}) : (Color{1, 1, 1, 1})) << n;
    EXPECT_EQ(child(row(n), "lb?")->active, unknown) << n;
    const std::string count = n == 3 ? "2" : n <= 7 ? "1" : "0";  // the placed 3 landed too
    EXPECT_EQ(child(row(n), "Label")->label.text, " X " + count) << n;
  }
  EXPECT_EQ(child(row(11), "Label")->label.text, "X4");
  EXPECT_EQ(child(row(12), "Label")->label.text, "X2");
  EXPECT_EQ(engine().get(engine().views().findChild(find("btnAgain"), "Label"))->label.text,
            "TRY AGAIN");
  const View* sign = view("gameover");
  EXPECT_TRUE(sign->active);
  runSeconds(2.1);
  EXPECT_NEAR(sign->scale.x, 0.75f, 1e-4);
}

TEST_F(GameOver, TryAgainRestartsOnAFreshBoard) {
  openEnding({"", "2990", 7, {1, 2, 3, 4, 5, 6, 7}, "0", 0, 0, ""});
  place(5, 5);
  runSeconds(0.15);
  click("btnAgain");
  runFrames(3);
  ASSERT_NE(board(), nullptr);
  EXPECT_FALSE(GameData::getInstance().isFail);
  EXPECT_FALSE(view("panelScoreBoard")->active);
  int tiles = 0;
  for (const auto& column : board()->mapData) {
    for (int32_t code : column) tiles += code != 0;
  }
  EXPECT_EQ(tiles, 6) << "a fresh board";
  EXPECT_EQ(GameData::getInstance().cScore, 0);
  EXPECT_EQ(GameData::getInstance().cCoin, 313);
}

TEST_F(RulesScene, AFillingPlacementThatMergesDoesNotEndTheGame) {
  openOn({"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 3", "2 1 2 1 3 ."},
         3);
  place(5, 5);
  EXPECT_EQ(cell(5, 5), 4);
  EXPECT_FALSE(GameData::getInstance().isFail);
  EXPECT_FALSE(played(sounds(), "gameover"));
  runSeconds(0.3);
  EXPECT_FALSE(view("panelScoreBoard")->active);
  EXPECT_TRUE(prefs().HasKey("jewMap"));
}

TEST(ScoreBonus, TakesTheTotalIn64Bits) {
  const std::vector<int64_t> none(10, 0);
  EXPECT_EQ(scoreBonus(int64_t{1} << 40, none, 4).coins, (int64_t{1} << 40) / 300);
  const ScoreBonus top = scoreBonus(2147483647, none, 12);
  EXPECT_EQ(top.total, 2147483682);
  EXPECT_EQ(top.coins, 15 + 2147483682 / 300);
}

}  // namespace
}  // namespace gd
