// Game over: the placement that fills the board without merging, the score board with its rows,
// bonus, coins and best score, the cleared game, and "TRY AGAIN".
#include <limits>

#include "board/panel_score_board.h"
#include "profile/game_data.h"
#include "profile/history.h"
#include "rules/move_log.h"
#include "rules_scene.h"

namespace gd {
namespace {

using test::RulesScene;

// Ones and twos in a checkerboard: no two equal tiles touch. The bottom-right cell is empty.
constexpr std::array<std::string_view, 6> kAlmostFull{"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2",
                                                      "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 ."};

// One finished game: what is stored before it and what the settlement must leave. Every field has
// a default, so a case names just the values it cares about and the text pointers are never null.
struct Ending {
  const char* what = "";
  // Kept as text, as the preferences store it, which lets a case go beyond 32 bits.
  const char* score = "0";      // the game's score before the last placement
  int32_t bestjew = 0;          // the best tile of earlier games
  // Each value v is stored as a count of 1 under "nj" followed by v.
  std::vector<int> made;        // values with one landing each in this game
  const char* bestScore = "0";  // stored before
  // The score plus the bonus points. This is what the best score is compared with, while the
  // history keeps the score without the bonus.
  int64_t total = 0;
  // What the game pays on top of the 300 coins that openEnding stores.
  int64_t coins = 0;
  const char* bestAfter = "";
};
void PrintTo(const Ending& c, std::ostream* os) {
  *os << c.what;
}

// Serves both TEST_P and TEST_F cases. Those written with TEST_F have no parameter, so they must
// pass their own Ending to openEnding and not call GetParam.
class GameOver : public RulesScene, public ::testing::WithParamInterface<Ending> {
 protected:
  // Stores the values first and opens the scene last, so that the scene starts from them. The 3 in
  // hand matches nothing on a board of ones and twos, so placing it at 5,5 fills the board without
  // a merge.
  void openEnding(const Ending& e) {
    seedString("score", e.score);
    seedInt("bestjew", e.bestjew);
    seedString("bestScore", e.bestScore);
    seedString("coin", "300");
    for (int v : e.made) seedString("nj" + std::to_string(v), "1");
    // These two entries do not belong to the current game; they are here to show that clearing the
    // game spares them.
    seedInt("score3K", 1);
    seedInt("RANK01", 1);
    openOn(kAlmostFull, 3);
  }
  // Searches under the panel rather than the whole scene; the rows are numbered from 1.
  ViewId row(int n) {
    return engine().views().findChild(find("panelScoreBoard"), "sj" + std::to_string(n));
  }
  const View* child(ViewId parent, const char* name) {
    return engine().get(engine().views().findChild(parent, name));
  }
};

// Follows the end in two stages: the failure flag and the sound come with the placement, the panel
// and the settled numbers after a short delay.
TEST_P(GameOver, FillingTheLastCellEndsTheGameAndSettlesTheBoard) {
  const Ending& e = GetParam();
  openEnding(e);
  place(5, 5);
  EXPECT_TRUE(round().isFail);
  EXPECT_TRUE(played(sounds(), "gameover"));
  EXPECT_FALSE(view("panelScoreBoard")->active) << "the board shows a tenth of a second later";

  // Long enough for the 0.1 s delay before the panel shows.
  runSeconds(0.15);
  ASSERT_TRUE(view("panelScoreBoard")->active);
  const View* total = child(find("panelScoreBoard"), "totalScore");
  EXPECT_EQ(total->label.text, "Total Score: " + std::to_string(e.total));
  // Shows the score without the bonus: 2990 in the case whose total is 3001.
  EXPECT_EQ(child(find("panelScoreBoard"), "basicScore")->label.text, e.score);
  EXPECT_EQ(profile().cCoin, 300 + e.coins);
  EXPECT_EQ(prefs().GetString("coin"), std::to_string(300 + e.coins));
  EXPECT_EQ(prefs().GetString("bestScore"), e.bestAfter);

  // The stored game is gone; coins, best score, the best tile and ranks stay.
  for (const char* key : {"jewMap", "score", "cjew", "cpreview", "gameStep", "nj200"}) {
    EXPECT_FALSE(prefs().HasKey(key)) << key;
  }
  // The counts of number tiles are set back to "0", whereas the keys above are removed altogether.
  EXPECT_EQ(prefs().GetString("nj1"), "0");
  // The 3 just placed is below every bestjew in the table, so the stored value must come through
  // unchanged.
  EXPECT_EQ(prefs().GetInt("bestjew", 0), e.bestjew);
  EXPECT_TRUE(prefs().HasKey("score3K"));
  EXPECT_TRUE(prefs().HasKey("RANK01"));

  // The board ignores the player now.
  tapCell(0, 0);
  EXPECT_EQ(board()->chosenCell(), "");
}

// Coins are the total divided by 300, rounded down, plus a bonus for high tiles. With best tile 7
// the score 2990 gains 11 points, and 3001 / 300 = 10 plus 3 gives 13 coins. With best tile 8 a
// score of 0 still gains 18 points and 6 coins. Best tile 10 adds 35 points and 15 coins, so
// 2147483682 / 300 = 7158278 becomes 7158293. Best tile 4 adds nothing. A best score is replaced
// only by a higher total.
INSTANTIATE_TEST_SUITE_P(Board, GameOver,
                         ::testing::Values(Ending{.what = "ValuesUpToSeven",
                                                  .score = "2990",
                                                  .bestjew = 7,
                                                  .made = {1, 2, 3, 4, 5, 6, 7},
                                                  .bestScore = "0",
                                                  .total = 3001,
                                                  .coins = 13,
                                                  .bestAfter = "3001"},
                                           Ending{.what = "EarlierGamesCountUpToTheBestTile",
                                                  .score = "0",
                                                  .bestjew = 8,
                                                  .bestScore = "0",
                                                  .total = 18,
                                                  .coins = 6,
                                                  .bestAfter = "18"},
                                           Ending{.what = "BelowTheBestScore",
                                                  .score = "2990",
                                                  .bestjew = 7,
                                                  .made = {1, 2, 3, 4, 5, 6, 7},
                                                  .bestScore = "5000",
                                                  .total = 3001,
                                                  .coins = 13,
                                                  .bestAfter = "5000"},
                                           Ending{.what = "EqualToTheBestScore",
                                                  .score = "2990",
                                                  .bestjew = 7,
                                                  .made = {1, 2, 3, 4, 5, 6, 7},
                                                  .bestScore = "3001",
                                                  .total = 3001,
                                                  .coins = 13,
                                                  .bestAfter = "3001"},
                                           // Totals past 2^31 - 1 pay their coins in full.
                                           Ending{.what = "ThreeBillion",
                                                  .score = "3000000000",
                                                  .bestjew = 4,
                                                  .bestScore = "0",
                                                  .total = 3000000000,
                                                  .coins = 10000000,
                                                  .bestAfter = "3000000000"},
                                           Ending{.what = "PastTheInt32Top",
                                                  .score = "2147483647",
                                                  .bestjew = 10,
                                                  .bestScore = "0",
                                                  .total = 2147483682,
                                                  .coins = 7158293,
                                                  .bestAfter = "2147483682"}),
                         [](const auto& p) { return std::string(p.param.what); });

// Rows 1 to 10 stand for the number tiles and rows 11 and 12 for codes 200 and 201. The best tile
// decides what counts as reached, here 7, and the counts come from the stored nj values.
TEST_F(GameOver, TheRowsShowCountsAndHideValuesNeverReached) {
  // Stored before openEnding, because that call opens the scene.
  seedString("nj200", "4");
  seedString("nj201", "2");
  openEnding({.score = "2990", .bestjew = 7, .made = {1, 2, 3, 4, 5, 6, 7}});
  place(5, 5);
  runSeconds(0.15);
  for (int n = 1; n <= 10; ++n) {
    const View* r = engine().get(row(n));
    ASSERT_NE(r, nullptr) << n;
    const bool unknown = n > 7;
    // A value not yet reached is tinted black and covered by its "lb?" child; a reached one keeps
    // its own colours.
    EXPECT_EQ(r->sprite.color, unknown ? (Color{0, 0, 0, 1}) : (Color{1, 1, 1, 1})) << n;
    EXPECT_EQ(child(row(n), "lb?")->active, unknown) << n;
    const std::string count = n == 3 ? "2" : n <= 7 ? "1" : "0";  // the placed 3 landed too
    EXPECT_EQ(child(row(n), "Label")->label.text, " X " + count) << n;
  }
  // The labels of the two relic rows have no space before the X, unlike those of the number rows.
  EXPECT_EQ(child(row(11), "Label")->label.text, "X4");
  EXPECT_EQ(child(row(12), "Label")->label.text, "X2");
  EXPECT_EQ(engine().get(engine().views().findChild(find("btnAgain"), "Label"))->label.text,
            "TRY AGAIN");
  const View* sign = view("gameover");
  EXPECT_TRUE(sign->active);
  // Gives the sign time to finish its animation before its final scale is compared.
  runSeconds(2.1);
  EXPECT_NEAR(sign->scale.x, 0.75f, 1e-4);
}

// The score board covers the upper board, where the side slots are: after the end they must
// not park, swap or store anything.
TEST_F(GameOver, NothingUnderTheScoreBoardReacts) {
  openEnding({.score = "2990", .bestjew = 7, .made = {1, 2, 3, 4, 5, 6, 7}});
  place(5, 5);
  runSeconds(0.15);
  // Taken after the end, so the comparison below sees only what the taps do.
  const int32_t current = board()->slots().current;
  for (const char* slot : {"ready1", "ready2", "ready0", "allfit", "bomb", "shove"}) {
    tapView(slot);
  }
  EXPECT_EQ(board()->slots().current, current);
  EXPECT_EQ(board()->slots().side1, 0);
  EXPECT_EQ(board()->slots().side2, 0);
  // The end removed or never wrote these keys, so finding one now means that a tap stored part of
  // a game that is over.
  for (const char* key : {"cjew", "cpreview", "ready1", "ready2", "jewMap"}) {
    EXPECT_FALSE(prefs().HasKey(key)) << key << " stored after the game was cleared";
  }
}

// The game that ended is in the history, with its moves, in the commit that cleared it.
TEST_F(GameOver, TheEndedGameJoinsTheHistory) {
  openEnding({.score = "2990", .bestjew = 7, .made = {1, 2, 3, 4, 5, 6, 7}});
  // Tapping a taken cell places nothing, yet it is recorded: the record below has three moves but
  // one placement.
  tapCell(0, 0);  // a cell the board holds: a tap of the game's moves all the same
  place(5, 5);
  runSeconds(0.15);
  const std::vector<GameRecord> list = readHistory(prefs());
  // Must stop the test when the list is empty, since front() on an empty vector is undefined.
  ASSERT_EQ(list.size(), 1u);
  const GameRecord& r = list.front();
  EXPECT_EQ(r.mode, "endless");
  EXPECT_EQ(r.result, "over");
  // The plain score, without the 11 bonus points that the panel adds.
  EXPECT_EQ(r.score, 2990);
  EXPECT_EQ(r.bestTile, 7);
  EXPECT_EQ(r.placements, 1);
  // The first character is made into a string so that each plus appends; adding bare characters
  // would sum their codes. The two equal moves at the end are the choosing and the confirming tap
  // of place.
  EXPECT_EQ(r.moves, std::string{moveChar(Move::onCell({0, 0}))} + moveChar(Move::onCell({5, 5})) +
                         moveChar(Move::onCell({5, 5})));
  EXPECT_EQ(r.seed, std::to_string(round().seed));
  EXPECT_EQ(r.time.size(), 20u);
  EXPECT_FALSE(prefs().HasKey("moves")) << "the game's own moves went with it";
}

// Clearing a game does not write a record by itself; only a game that came to its end gets one.
TEST_F(GameOver, AGameLeftForANewOneIsNoRecord) {
  openEnding({.score = "2990", .bestjew = 7, .made = {1, 2, 3, 4, 5, 6, 7}});
  profile().clearGame();
  EXPECT_TRUE(readHistory(prefs()).empty());
}

// Restarting must open a new game while the coins just paid stay in the profile.
TEST_F(GameOver, TryAgainRestartsOnAFreshBoard) {
  openEnding({.score = "2990", .bestjew = 7, .made = {1, 2, 3, 4, 5, 6, 7}});
  place(5, 5);
  runSeconds(0.15);
  click("btnAgain");
  // The restart is not complete within the click, so a few frames run before the board is looked
  // up again.
  runFrames(3);
  ASSERT_NE(board(), nullptr);
  EXPECT_FALSE(round().isFail);
  EXPECT_FALSE(view("panelScoreBoard")->active);
  int tiles = 0;
  for (const auto& column : board()->grid()) {
    // The comparison binds before the addition, so each filled cell adds 1.
    for (int32_t code : column) tiles += code != 0;
  }
  EXPECT_EQ(tiles, 6) << "a fresh board";
  EXPECT_EQ(profile().cScore, 0);
  // The 300 stored coins plus the 13 paid for the game that ended.
  EXPECT_EQ(profile().cCoin, 313);
}

// Coins and score both start at the largest 64-bit value. Paying more coins must leave them there,
// as a plain addition would overflow. The values are stored directly because openEnding would
// overwrite the coins with 300.
TEST_F(GameOver, CoinsAndScoresAtTheTopStayThereThroughTheScoreBoard) {
  seedString("coin", "9223372036854775807");
  seedString("score", "9223372036854775807");
  for (int v : {6, 7, 8, 9, 10}) seedString("nj" + std::to_string(v), "1");
  openOn(kAlmostFull, 3);
  place(5, 5);
  runSeconds(0.15);
  EXPECT_EQ(prefs().GetString("coin"), "9223372036854775807");
  EXPECT_EQ(prefs().GetString("bestScore"), "9223372036854775807");
  EXPECT_EQ(profile().cCoin, INT64_MAX);
}

// The placement that filled the board was saved, then the game was quit before its end.
TEST_F(GameOver, AStoredFullBoardEndsAsSoonAsTheSceneOpens) {
  seedString("score", "2990");
  seedString("bestScore", "100");
  seedString("coin", "300");
  std::array<std::string_view, 6> full = kAlmostFull;
  // Fills the last cell with a 1, which keeps the checkerboard, so there is still nothing to
  // merge.
  full[5] = "2 1 2 1 2 1";
  openOn(full, 3);
  runSeconds(0.2);
  EXPECT_TRUE(round().isFail);
  EXPECT_TRUE(view("panelScoreBoard")->active);
  EXPECT_FALSE(prefs().HasKey("jewMap")) << "the ended game is cleared";
  EXPECT_EQ(prefs().GetString("bestScore"), "2990");
  // No best tile is stored, so there is no bonus: 2990 / 300 gives 9 coins and 309 in all.
  EXPECT_EQ(prefs().GetString("coin"), std::to_string(300 + 2990 / 300));
}

// The 3 at 5,5 joins the threes above it and to its left. The merge frees two cells, so fullness
// has to be judged after merging, not when the tile lands.
TEST_F(RulesScene, AFillingPlacementThatMergesDoesNotEndTheGame) {
  openOn({"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 3", "2 1 2 1 3 ."},
         3);
  place(5, 5);
  EXPECT_EQ(cell(5, 5), 4);
  EXPECT_FALSE(round().isFail);
  EXPECT_FALSE(played(sounds(), "gameover"));
  // Well past the delay of the panel, so a late end would show up here.
  runSeconds(0.3);
  EXPECT_FALSE(view("panelScoreBoard")->active);
  EXPECT_TRUE(prefs().HasKey("jewMap"));
}

// Calls the calculation without a scene. The arguments are the score, ten tile counts, all zero
// here, and the best tile. Best tile 12 gives the same 35 points and 15 coins as 10 does in the
// table above.
TEST(ScoreBonus, TakesTheTotalIn64Bits) {
  const std::vector<int64_t> none(10, 0);
  EXPECT_EQ(scoreBonus(int64_t{1} << 40, none, 4).coins, (int64_t{1} << 40) / 300);
  const ScoreBonus top = scoreBonus(2147483647, none, 12);
  EXPECT_EQ(top.total, 2147483682);
  EXPECT_EQ(top.coins, 15 + 2147483682 / 300);
  // The total stops at the 64-bit maximum instead of wrapping, and the coins are worked out from
  // that capped total.
  const ScoreBonus full = scoreBonus(std::numeric_limits<int64_t>::max(), none, 12);
  EXPECT_EQ(full.total, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(full.coins, 15 + std::numeric_limits<int64_t>::max() / 300);
}

}  // namespace
}  // namespace gd
