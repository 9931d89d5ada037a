// The cells where a monster turned into a relic 1 would finish a crown, on bare boards.
#include "rules/crown_cells.h"

#include <gtest/gtest.h>

#include <vector>

#include "boards.h"

namespace gd {
namespace {

using test::board;
using test::Rows;

// `cells` is compared as a vector, so the order counts as well as the content: by column, then by
// row.
struct CrownCase {
  const char* what;
  Rows rows;
  std::vector<Cell> cells;
};

TEST(CrownCells, MarkWhereARelicOneMergesUpToACrown) {
  // In the designed board a relic 1 at column 1, row 2 touches the relic 1 on its left, which
  // joins the one above it. The three make a relic 2 on that cell, and with the pair of relics 2
  // below it that makes three again: a crown. The last case shows the order, since (4,1) comes
  // before (5,0) although its row is lower on the board.
  const CrownCase cases[] = {
      {"nothing to finish", test::kEmptyRows, {}},
      {"the designed crown board: one cell joins the relics 1 beside both relics 2",
       {". . . . . .", "R1 . 2 . . .", "R1 . . . . .", "1 R2 R2 . . .", ". . . . . .",
        ". . . . . M"},
       {{1, 2}}},
      {"of the cells that make a relic 2, only the one beside the pair",
       {"R2 R2 . R1 R1 .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       {{2, 0}}},
      {"a monster standing on the cell is where it would be trapped",
       {"R2 R2 M R1 R1 .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       {{2, 0}}},
      {"a tile on the cell leaves no room for a monster",
       {"R2 R2 3 R1 R1 .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       {}},
      {"two relics 2 without relics 1 beside them",
       {"R2 R2 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {}},
      {"one relic 2 is not enough for the new one",
       {"R2 . R1 R1 . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       {}},
      {"three places around one pair of relics 1, in cell order",
       {"R2 R2 . R1 R1 .", ". . . . . R2", ". . . . . R2", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       {{2, 0}, {4, 1}, {5, 0}}},
  };
  for (const CrownCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(crownCells(board(c.rows)), c.cells);
  }
}

}  // namespace
}  // namespace gd
