/*
 * Tests the random draws in two ways: by counting results over many seeded draws, and by replaying
 * the expected sequence on a second generator with the same seed. The replay checks how many
 * numbers are consumed and in what order, not just the results, because one draw too many puts the
 * two generators out of step. A change to the order of draws therefore fails here even if the odds
 * stay the same.
 */
#include "rules/draws.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace gd {
namespace {

// Counts of each code over `draws` draws, index = code.
std::array<int, 7> histogram(uint64_t seed, int monsters, int draws) {
  Random rng(seed);
  std::array<int, 7> counts{};
  for (int i = 0; i < draws; ++i) {
    const int32_t code = drawTile(rng, monsters, false);
    // A code outside 1 to 5 is reported and skipped before it can index the array; slots 0 and 6
    // stay zero.
    if (code < 1 || code > 5) {
      ADD_FAILURE() << "code " << code;
      continue;
    }
    ++counts[code];
  }
  return counts;
}

void expectOdds(const std::array<int, 7>& counts, int draws, const std::array<double, 7>& odds) {
  for (int code = 1; code <= 5; ++code) {
    const double p = odds[code];
    // The standard deviation of a binomial count; five of them leave room for chance. For 297,000
    // draws at 196/297 the count must lie within about 1,291 of 196,000.
    const double sigma = std::sqrt(draws * p * (1 - p));
    EXPECT_NEAR(counts[code], draws * p, 5 * sigma) << "code " << code;
  }
}

TEST(DrawTile, OddsWithoutMonsters) {
  constexpr int kDraws = 297000;
  // Of 99 equally likely numbers, 65 give a 1, 30 give a 2 when no monster stands, three give 3 to
  // 5 evenly and one gives 1 to 3 evenly. So a 1 has (65 + 1/3) / 99 = 196/297.
  expectOdds(histogram(11, 0, kDraws), kDraws,
             {0, 196.0 / 297, 91.0 / 297, 4.0 / 297, 3.0 / 297, 3.0 / 297});
}

TEST(DrawTile, ThreeMonstersMakeMoreOnes) {
  // The 50..59 band gives a 1 with 19/27 when three monsters stand on the board.
  constexpr int kDraws = 297000;
  // Each monster gives a chance of 1/3 for a 1, so three give 1 - (2/3)^3 = 19/27. That share of
  // the band moves from the twos to the ones.
  const double band = 10.0 / 99;
  const double one = 196.0 / 297 + band * 19 / 27;
  const double two = 91.0 / 297 - band * 19 / 27;
  expectOdds(histogram(12, 3, kDraws), kDraws, {0, one, two, 4.0 / 297, 3.0 / 297, 3.0 / 297});
}

// The documented draw sequence, replayed on a second generator.
int32_t replayDraw(Random& rng, int monsters) {
  const int r = rng.range(1, 99);
  if (r <= 29 || r >= 64) return 1;
  if (r <= 49) return 2;
  if (r <= 59) {
    // Stops at the first 0, so the count of numbers used varies from one to `monsters`, and is
    // none without monsters.
    for (int k = 0; k < monsters; ++k)
      if (rng.range(0, 2) == 0) return 1;
    return 2;
  }
  return r <= 62 ? rng.range(3, 5) : rng.range(1, 3);
}

TEST(DrawTile, SeededRunFollowsDocumentedDraws) {
  Random rng(99);
  Random replay(99);
  for (int i = 0; i < 20000; ++i) {
    const int monsters = i % 4;
    // ASSERT stops at the first mismatch, since everything after it would differ too.
    ASSERT_EQ(drawTile(rng, monsters, false), replayDraw(replay, monsters)) << "draw " << i;
  }
}

TEST(DrawTile, TutorialGivesTwosButStillDraws) {
  Random rng(5);
  Random replay(5);
  for (int i = 0; i < 5000; ++i) {
    EXPECT_EQ(drawTile(rng, 2, true), 2);
    replayDraw(replay, 2);
  }
  // One more number from each generator agrees only if the tutorial draws consumed as many as the
  // plain ones.
  EXPECT_EQ(rng.range(0, 1000000), replay.range(0, 1000000));
}

TEST(FreshBoard, SixDistinctCellsOfOneToThree) {
  std::set<int> cellsSeen;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    Random rng(seed);
    const auto tiles = freshBoard(rng);
    std::set<int> cells;
    for (const Placement& t : tiles) {
      EXPECT_TRUE(inBoard(t.cell));
      EXPECT_GE(t.code, 1);
      EXPECT_LE(t.code, 3);
      // Gives each cell its own number, so a repeated cell would leave the set smaller than six.
      cells.insert(t.cell.x * kBoardSize + t.cell.y);
      cellsSeen.insert(t.cell.x * kBoardSize + t.cell.y);
    }
    EXPECT_EQ(cells.size(), 6u);
  }
  EXPECT_EQ(cellsSeen.size(), static_cast<size_t>(kCellCount));
}

TEST(FreshBoard, SeededRunFollowsDocumentedDraws) {
  Random rng(31);
  Random replay(31);
  std::array<int, kCellCount> list{};
  for (int i = 0; i < kCellCount; ++i) list[i] = i;
  for (int i = 0; i < kCellCount; ++i) {
    // A number is drawn for every index, even when it equals i and nothing is swapped.
    const int j = replay.range(0, 34);
    if (i != j) std::swap(list[i], list[j]);
  }
  const auto tiles = freshBoard(rng);
  for (int k = 0; k < 6; ++k) {
    // List entries count along the rows: 13 is column 1, row 2. The tile codes are drawn only
    // after the whole shuffle, one per tile in order.
    EXPECT_EQ(tiles[k].cell, (Cell{list[k] % 6, list[k] / 6}));
    EXPECT_EQ(tiles[k].code, replay.range(1, 3));
  }
}

// The endless game's monster: about one draw in 40 from a score of 2,000, counted over 20,000
// seeded draws, and none where it may not come.
struct SurpriseCase {
  const char* what;
  EndlessDraw draw;
  bool monstersCome;
};

TEST(DrawEndlessTile, AMonsterComesAboutOnceInFortyDrawsWhereItMay) {
  // The draw's fields are monsters on the board, monsters in slots and score. The cases sit on
  // both sides of each limit: 1,999 against 2,000 points, and three monsters counted over board
  // and slots together.
  const SurpriseCase cases[] = {
      {"at 2,000 points", {0, 0, 2000}, true},
      {"two on the board", {2, 0, 50000}, true},
      {"below 2,000 points", {0, 0, 1999}, false},
      {"three on the board", {3, 0, 50000}, false},
      {"two on the board and one waiting in a slot", {2, 1, 50000}, false},
  };
  constexpr int kDraws = 20000;
  for (const SurpriseCase& c : cases) {
    SCOPED_TRACE(c.what);
    Random rng(21);
    int monsters = 0;
    for (int i = 0; i < kDraws; ++i) {
      const int32_t code = drawEndlessTile(rng, c.draw);
      monsters += code == kMonster ? 1 : 0;
      ASSERT_TRUE(code == kMonster || (code >= 1 && code <= 5)) << code;
    }
    if (c.monstersCome) {
      // At one in 40 that is 500 monsters expected, give or take about 110.
      const double p = 1.0 / kMonsterDrawOdds;
      EXPECT_NEAR(monsters, kDraws * p, 5 * std::sqrt(kDraws * p * (1 - p)));
    } else {
      EXPECT_EQ(monsters, 0);
    }
  }
}

// Where no monster may come the endless draw is the plain draw, number for number; where one
// may, the extra draw comes first and a miss goes on with the plain draw.
TEST(DrawEndlessTile, SeededRunFollowsDocumentedDraws) {
  Random rng(7);
  Random replay(7);
  for (int i = 0; i < 20000; ++i) {
    const int monsters = i % 4;
    const int64_t score = i % 3 == 0 ? 1500 : 2500;
    const int32_t code = drawEndlessTile(rng, {monsters, 0, score});
    const bool mayCome = score >= 2000 && monsters < 3;
    // The short circuit matters: where no monster may come, the replay must not use up a number.
    if (mayCome && replay.range(1, 40) == 1) {
      ASSERT_EQ(code, kMonster) << "draw " << i;
    } else {
      ASSERT_EQ(code, replayDraw(replay, monsters)) << "draw " << i;
    }
  }
}

}  // namespace
}  // namespace gd
