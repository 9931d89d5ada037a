/*
 * Round-trips boards between text rows and the grid, rejects malformed rows, and checks the
 * monster count and fullness. Text runs row by row while the grid is indexed column first, so
 * g[x][y] is token x of row y.
 */
#include "rules/grid.h"

#include <gtest/gtest.h>

#include "rules/boards.h"

namespace gd {
namespace {

using test::board;

TEST(Grid, RowsAreReadIntoColumnsAndBack) {
  const Grid g =
      board({". 3 . . . .",  //
             "R1 . . . . M", ". . . . . .", ". . . . . .", ". . . . . .", "W B V R2 R3 10"});
  EXPECT_EQ(g[1][0], 3);
  EXPECT_EQ(g[0][1], kRelic1);
  EXPECT_EQ(g[5][1], kMonster);
  EXPECT_EQ(g[0][5], kWildcard);
  EXPECT_EQ(g[3][5], kRelic2);
  EXPECT_EQ(g[5][5], 10);
  EXPECT_EQ(gridFromRows({}), std::nullopt);
  const auto back = formatRows(g);
  // Six one-character tokens, five spaces and the newline make 12 characters.
  EXPECT_EQ(back.substr(0, 12), ". 3 . . . .\n");
  const std::string last = "W B V R2 R3 10\n";
  EXPECT_EQ(back.substr(back.size() - last.size()), last);
}

TEST(Grid, RejectsBadRows) {
  test::Rows rows = test::kEmptyRows;
  rows[2] = ". . . . .";
  EXPECT_EQ(gridFromRows(rows), std::nullopt);
  rows[2] = ". . . . . x";
  EXPECT_EQ(gridFromRows(rows), std::nullopt);
  rows[2] = ". . . . . -1";
  EXPECT_EQ(gridFromRows(rows), std::nullopt);
}

TEST(Grid, CountsMonstersAndFullness) {
  Grid g = board({"M . . . . .", ". 1001 . . . .", ". . 1000 . . .", ". . . 999 . .", ". . . . . .",
                  ". . . . . ."});
  // Four cells are filled, yet only three count as monsters, which pins the limit among the codes
  // around 1000.
  EXPECT_EQ(countMonsters(g), 3);
  EXPECT_FALSE(isFull(g));
  for (auto& column : g) column.fill(1);
  EXPECT_TRUE(isFull(g));
}

}  // namespace
}  // namespace gd
