#include "rules/edges.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rules/boards.h"

namespace gd {

void PrintTo(const EdgePiece& p, std::ostream* os) {
  *os << "{" << p.type << " at (" << p.cell.x << "," << p.cell.y << ") " << p.rotation << "}";
}

namespace {

using test::board;

std::vector<EdgePiece> piecesAt(const Grid& grid, Cell cell) {
  std::vector<EdgePiece> out;
  for (const EdgePiece& p : edgePieces(grid))
    if (p.cell == cell) out.push_back(p);
  return out;
}

TEST(Edges, EmptyBoardFramesTheBorder) {
  const Grid g = board(test::kEmptyRows);
  const auto pieces = edgePieces(g);
  EXPECT_EQ(pieces.size(), 20u);
  EXPECT_EQ(piecesAt(g, {0, 0}), (std::vector<EdgePiece>{{7, {0, 0}, 0}}));
  EXPECT_EQ(piecesAt(g, {5, 5}), (std::vector<EdgePiece>{{2, {5, 5}, -90}}));
  EXPECT_EQ(piecesAt(g, {5, 0}), (std::vector<EdgePiece>{{2, {5, 0}, 0}}));
  EXPECT_EQ(piecesAt(g, {0, 5}), (std::vector<EdgePiece>{{5, {0, 5}, 0}}));
  EXPECT_EQ(piecesAt(g, {3, 0}), (std::vector<EdgePiece>{{13, {3, 0}, -90}}));
  EXPECT_EQ(piecesAt(g, {3, 5}), (std::vector<EdgePiece>{{16, {3, 5}, -90}}));
  EXPECT_EQ(piecesAt(g, {0, 3}), (std::vector<EdgePiece>{{13, {0, 3}, 0}}));
  EXPECT_EQ(piecesAt(g, {5, 3}), (std::vector<EdgePiece>{{13, {5, 3}, 180}}));
  EXPECT_TRUE(piecesAt(g, {2, 2}).empty());
  // Cells in the order of the saved board: column 0 first, top to bottom.
  EXPECT_EQ(pieces.front().cell, (Cell{0, 0}));
  EXPECT_EQ(pieces[1].cell, (Cell{0, 1}));
  EXPECT_EQ(pieces.back().cell, (Cell{5, 5}));
}

// Every pattern of closed sides on the inner cell (2, 2), bits up, down, left, right.
TEST(Edges, FullSideTable) {
  struct Row {
    int pattern;
    int type;
    int rotation;
  };
  const Row table[] = {{0b0000, 0, 0},    {0b0001, 13, 180}, {0b0010, 13, 0}, {0b0011, 11, 0},
                       {0b0100, 16, -90}, {0b0101, 2, -90},  {0b0110, 5, 0},  {0b0111, 6, 90},
                       {0b1000, 13, -90}, {0b1001, 2, 0},    {0b1010, 7, 0},  {0b1011, 6, -90},
                       {0b1100, 14, 0},   {0b1101, 1, 0},    {0b1110, 6, 0},  {0b1111, 3, 0}};
  for (const Row& row : table) {
    Grid g{};
    if (row.pattern & 0b1000) g[2][1] = 4;
    if (row.pattern & 0b0100) g[2][3] = kRelic1;
    if (row.pattern & 0b0010) g[1][2] = 999;
    if (row.pattern & 0b0001) g[3][2] = 1;
    std::vector<EdgePiece> expected;
    if (row.type != 0) expected.push_back({row.type, {2, 2}, row.rotation});
    EXPECT_EQ(piecesAt(g, {2, 2}), expected) << "pattern " << row.pattern;
  }
}

TEST(Edges, InnerCornersFollowTheSidePiece) {
  const Grid g = board(
      {". . . . . .", ". 1 . 2 . .", ". . . . . .", ". 3 . R1 . .", ". . . . . .", ". . . . . ."});
  EXPECT_EQ(piecesAt(g, {2, 2}),
            (std::vector<EdgePiece>{
                {111, {2, 2}, 0}, {112, {2, 2}, 0}, {111, {2, 2}, 90}, {112, {2, 2}, -90}}));
  // Each diagonal alone gives its own corner.
  const std::pair<Cell, EdgePiece> alone[] = {{{1, 1}, {111, {2, 2}, 0}},
                                              {{3, 1}, {112, {2, 2}, 0}},
                                              {{1, 3}, {111, {2, 2}, 90}},
                                              {{3, 3}, {112, {2, 2}, -90}}};
  for (const auto& [diagonal, corner] : alone) {
    Grid one{};
    at(one, diagonal) = 7;
    EXPECT_EQ(piecesAt(one, {2, 2}), std::vector<EdgePiece>{corner});
  }
  // A closed side hides the corners on it; a monster on the diagonal makes no corner.
  const Grid h = board(
      {". . . . . .", ". M . 5 . .", ". . . 4 . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  EXPECT_EQ(piecesAt(h, {2, 2}), (std::vector<EdgePiece>{{13, {2, 2}, 180}}));
}

TEST(Edges, WhichCellsGetPieces) {
  const Grid g = board({". . . . . .", ". . 1 . . .", ". 1 . 1 . .", ". . 1 M . .",
                        ". . . . 1000 .", ". . . . . ."});
  EXPECT_EQ(piecesAt(g, {2, 2}), (std::vector<EdgePiece>{{3, {2, 2}, 0}}));
  EXPECT_TRUE(piecesAt(g, {2, 1}).empty()) << "a tile gets no piece";
  // A monster's cell is drawn like an empty one, and a monster is no wall.
  EXPECT_EQ(piecesAt(g, {3, 3}), (std::vector<EdgePiece>{{7, {3, 3}, 0}}));
  EXPECT_EQ(piecesAt(g, {4, 3}), (std::vector<EdgePiece>{{111, {4, 3}, 0}}));
  // Code 1000 is skipped like a tile, yet it neither closes a side nor makes a corner.
  EXPECT_TRUE(piecesAt(g, {4, 4}).empty());
}

}  // namespace
}  // namespace gd
