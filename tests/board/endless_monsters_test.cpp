// The endless game's surprise monsters in the scene: the supply brings them from 2,000 points
// on, never past three in play and never in a quest, and a monster that comes with the preview
// is placed like any tile and walks.
#include <gtest/gtest.h>

#include "board/touch_game.h"
#include "board_text.h"
#include "profile/game_data.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

class EndlessMonsters : public SceneFixture {
 protected:
  void SetUp() override { seedInt("firstPlay", 1); }
  // `prefix` "" for the endless game, "quest<N>_" for a quest.
  void resume(const std::string& prefix, const std::array<std::string_view, 6>& rows,
              std::string_view score, int32_t cjew = 1) {
    seedString(prefix + "jewMap", test::jewMap(rows));
    seedString(prefix + "score", score);
    seedInt(prefix + "cjew", cjew);
    seedInt(prefix + "cpreview", 1);
  }
  int monstersIn(int draws) {
    int n = 0;
    for (int i = 0; i < draws; ++i)
      n += board()->getRnd(countMonsters(board()->grid())) == kMonster ? 1 : 0;
    return n;
  }
  TouchGame* board() { return engine().behaviour<TouchGame>(find("gridbg")); }
  static constexpr std::array<std::string_view, 6> kOneTile = {
      "1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."};
};

TEST_F(EndlessMonsters, FromTwoThousandPointsTheSupplyBringsMonsters) {
  resume("", kOneTile, "2000");
  open("level1");
  ASSERT_EQ(profile().cScore, 2000);
  // About one in forty of 4,000 draws.
  const int seen = monstersIn(4000);
  EXPECT_GT(seen, 60);
  EXPECT_LT(seen, 150);
}

TEST_F(EndlessMonsters, NoneBelowTwoThousandNorPastThreeInPlay) {
  resume("", kOneTile, "1999");
  open("level1");
  EXPECT_EQ(monstersIn(4000), 0);
  resume("",
         {"M . M . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . M"},
         "50000");
  open("level1");
  EXPECT_EQ(monstersIn(4000), 0) << "three on the board";
  resume("",
         {"M . M . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         "50000", kMonster);
  open("level1");
  EXPECT_EQ(monstersIn(4000), 0) << "two on the board and one in hand";
}

TEST_F(EndlessMonsters, QuestsKeepTheirDesignedSupply) {
  resume("quest3_", kOneTile, "50000");
  open("level3");
  EXPECT_EQ(monstersIn(4000), 0);
}

TEST_F(EndlessMonsters, TheScriptedFirstGameKeepsItsOwnSupply) {
  seedDelete("firstPlay");
  open("level1");
  ASSERT_TRUE(round().isTutorial);
  profile().cScore = 5000;
  EXPECT_EQ(monstersIn(4000), 0);
}

TEST_F(EndlessMonsters, AMonsterInHandIsPlacedAndWalks) {
  resume("", kOneTile, "3000", kMonster);
  open("level1");
  tapCell(3, 3);
  tapCell(3, 3);
  EXPECT_EQ(board()->grid()[3][3], kMonster);
  EXPECT_EQ(tagged("monster").size(), 1u);
  runSeconds(0.5);
  EXPECT_EQ(board()->grid()[3][3], kEmpty) << "it stepped to a free neighbour";
  EXPECT_EQ(countMonsters(board()->grid()), 1);
}

}  // namespace
}  // namespace gd
