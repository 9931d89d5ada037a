/*
 * Checks that board text and grids convert into each other without loss, and that text which is
 * not a whole board is refused. Fixed examples pin the format and the refusals; two seeded random
 * tests then encode many boards, one decoding the text unchanged and the other after damaging it.
 * The decoder reports a status, and the tests expect an empty grid whenever it is not Ok.
 */
#include "rules/board_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/random.h"
#include "rules/boards.h"

namespace gd {
namespace {

std::string repeat(std::string_view item, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += item;
  return s;
}

TEST(BoardCodec, SavesColumnsTopToBottom) {
  Grid g{};
  g[0][5] = 1;
  g[1][0] = kMonster;
  // Column 0 comes first: five empty cells, then the 1 in row 5. The monster is item 7, the top of
  // column 1, which leaves 36 - 7 = 29 empty cells.
  const std::string expected = repeat("0_", 5) + "1_" + "1001_" + repeat("0_", 29);
  EXPECT_EQ(encodeBoard(g), expected);
  const DecodedBoard back = decodeBoard(expected);
  EXPECT_EQ(back.status, BoardTextStatus::Ok);
  EXPECT_EQ(back.grid, g);
}

TEST(BoardCodec, TutorialBoardWithoutTrailingMark) {
  const DecodedBoard d = decodeBoard(kTutorialBoard);
  ASSERT_EQ(d.status, BoardTextStatus::Ok);
  EXPECT_EQ(d.grid, test::board({". . . . . .", ". . . . . .", ". . . . . .", ". . . . . 2",
                                 "1 . 2 . 3 .", "1 . . . 3 ."}));
}

TEST(BoardCodec, EmptyTextIsNoBoard) {
  const DecodedBoard d = decodeBoard("");
  EXPECT_EQ(d.status, BoardTextStatus::Empty);
  EXPECT_EQ(d.grid, Grid{});
}

TEST(BoardCodec, ItemsAfterTheLastCellAreIgnored) {
  const std::string cells = repeat("2_", 36);
  for (const std::string& tail : {std::string("junk"), std::string("5_x_"), std::string("_")}) {
    const DecodedBoard d = decodeBoard(cells + tail);
    EXPECT_EQ(d.status, BoardTextStatus::Ok) << tail;
    EXPECT_EQ(d.grid[5][5], 2);
  }
}

TEST(BoardCodec, DamagedTextIsRejectedWhole) {
  // With 35 valid cells in front, each item added below is the 36th and last one needed, so the
  // refusal can only come from that item.
  const std::string good = repeat("1_", 35);
  const std::string cases[] = {
      "_",
      "1",
      good,                      // 35 cells
      good.substr(0, 20),        // cut short
      good + "x_",               // not a number
      good + "-1_",              // signs are never written
      good + " 1_",              // nor spaces
      good + "1.5_",             // nor fractions
      "1__" + repeat("1_", 34),  // an empty item
      good + "11_",              // codes no board can hold
      good + "101_",
      good + "203_",
      good + "999_",
      good + "10000_",
      good + "99999999999_",  // beyond int32
  };
  for (const std::string& text : cases) {
    const DecodedBoard d = decodeBoard(text);
    EXPECT_EQ(d.status, BoardTextStatus::Damaged) << text;
    EXPECT_EQ(d.grid, Grid{}) << text;
    EXPECT_FALSE(d.problem.empty()) << text;
  }
}

// A board of codes that the game can hold, drawn from a seeded generator.
Grid randomBoard(Random& rng) {
  static constexpr int32_t kCodes[] = {0, 0, 0,  1,   2,   3,   4,    5,    6,   7,
                                       8, 9, 10, 200, 201, 202, 1000, 1001, 9999};
  Grid g{};
  for (auto& column : g)
    for (int32_t& code : column) code = kCodes[rng.range(0, std::size(kCodes) - 1)];
  return g;
}

TEST(BoardCodec, RoundTripOverManyBoards) {
  Random rng(4242);
  for (int i = 0; i < 2000; ++i) {
    const Grid g = randomBoard(rng);
    const std::string text = encodeBoard(g);
    ASSERT_EQ(text.back(), '_');
    const DecodedBoard d = decodeBoard(text);
    ASSERT_EQ(d.status, BoardTextStatus::Ok) << text;
    ASSERT_EQ(d.grid, g) << text;
  }
}

TEST(BoardCodec, MangledTextNeverYieldsAForeignCode) {
  static constexpr char kAlphabet[] = "0123456789_-x ";
  Random rng(77);
  for (int i = 0; i < 5000; ++i) {
    std::string text = encodeBoard(randomBoard(rng));
    const int edits = rng.range(1, 4);
    for (int e = 0; e < edits; ++e) {
      // The text cannot run empty: 36 items take at least 72 characters, and four erasures of up
      // to 8 leave 40 or more.
      const int at = rng.range(0, static_cast<int>(text.size()) - 1);
      switch (rng.range(0, 2)) {
        case 0:
          // sizeof counts the closing zero byte, so the last usable index is sizeof - 2: 14
          // characters, size 15, index 13.
          text[at] = kAlphabet[rng.range(0, sizeof(kAlphabet) - 2)];
          break;
        case 1:
          text.erase(at, rng.range(1, 8));
          break;
        default:
          text.insert(at, 1, kAlphabet[rng.range(0, sizeof(kAlphabet) - 2)]);
      }
    }
    const DecodedBoard d = decodeBoard(text);
    if (d.status != BoardTextStatus::Ok) {
      EXPECT_EQ(d.grid, Grid{}) << text;
      continue;
    }
    // Damage can still leave a readable board, for instance when one digit replaces another, so an
    // Ok result is checked by encoding and decoding it again.
    const DecodedBoard again = decodeBoard(encodeBoard(d.grid));
    EXPECT_EQ(again.grid, d.grid) << text;
  }
}

}  // namespace
}  // namespace gd
