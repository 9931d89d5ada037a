// The pure step of a move: what a placement, the bomb or the mover does to a bare board, the
// monster pass that follows, and the end of the game.
#include "rules/turn.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "rules/boards.h"

namespace gd {
namespace {

using test::board;
using test::Rows;

// One move with everything it should report. The cases name their fields, and a field left out
// keeps its default, so a case that gives no score, trapped or killed also checks that none of
// these happened. Designated initialisers must follow the order of declaration, so reordering the
// fields breaks the table.
struct MoveCase {
  std::string name;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
  // instead of the raw bytes of the struct.
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
  Rows before;
  // Column first, then row: {1, 0} is the second entry of the first row string. The grid is
  // indexed the same way, as [x][y].
  Cell cell;
  int32_t code;
  MoveKind kind;
  Rows after;
  int32_t landed = 0;
  int32_t lifted = 0;
  int32_t killed = 0;
  // The landing cell counts once, however long the chain. A 4 placed beside two 4s and then two 5s
  // gives 5: three cells of 4 and the two old 5s, but not the 5 made in between.
  int merged = 0;  // cells the move's own merge consumed
  // The sum over all steps of a chain. The expected scores fit 100 times the tile's value for each
  // tile merged: three 1s give 300, three 3s give 900, and the chain of 4s and 5s gives 1200 +
  // 1500 = 2700.
  int32_t score = 0;
  // One entry for each group, not for each monster: {2} is a single group of two connected
  // monsters, while two separate monsters would be {1, 1}.
  std::vector<int> trapped = {};  // monsters per trapped group
  int32_t relicScore = 0;         // points of the trapped groups' relic merges
  // Judged after the merge: a 3 in the last cell beside two other 3s becomes a 4 and frees two
  // cells, so the game goes on.
  bool boardFull = false;
};

// The table is built on the first call and lives until the program ends, so the reference handed
// to ValuesIn stays valid.
const std::vector<MoveCase>& moveCases() {
  static const std::vector<MoveCase> cases = {
      {.name = "APlacementThatMergesNothing",
       .before = {". . . . . .", ". 3 . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {1, 0},
       .code = 3,
       .kind = MoveKind::Placed,
       .after = {". 3 . . . .", ". 3 . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                 ". . . . . ."},
       .landed = 3},
      {.name = "ThreeOnesMakeATwo",
       .before = {"1 1 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {2, 0},
       .code = 1,
       .kind = MoveKind::Placed,
       .after = {". . 2 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                 ". . . . . ."},
       .landed = 2,
       .merged = 3,
       .score = 300},
      {.name = "AFourChainsThroughTheFivesIntoASix",
       .before = {". 4 . . . .", "4 . 5 . . .", ". 5 . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {1, 1},
       .code = 4,
       .kind = MoveKind::Placed,
       .after = {". . . . . .", ". 6 . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                 ". . . . . ."},
       .landed = 6,
       .merged = 5,
       .score = 2700},
      {.name = "AWildcardThatFindsNoGroupLandsAsAOne",
       .before = {"3 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {1, 0},
       .code = kWildcard,
       .kind = MoveKind::Placed,
       .after = {"3 1 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                 ". . . . . ."},
       .landed = 1},
      {.name = "ATileOnAnOccupiedCellIsRefused",
       .before = {"3 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {0, 0},
       .code = 2,
       .kind = MoveKind::Refused,
       .after = {"3 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                 ". . . . . ."}},
      {.name = "AnItemOnAnEmptyCellIsRefused",
       .before = test::kEmptyRows,
       .cell = {0, 0},
       .code = kBomb,
       .kind = MoveKind::Refused,
       .after = test::kEmptyRows},
      {.name = "TheBombClearsATile",
       .before = {". . . . . .", ". . 7 . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {2, 1},
       .code = kBomb,
       .kind = MoveKind::Bombed,
       .after = test::kEmptyRows},
      {.name = "ABombedMonsterLeavesARelicThatMerges",
       .before = {". . . . . .", ". . . . . .", ". . M R1 R1 .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {2, 2},
       .code = kBomb,
       .kind = MoveKind::Bombed,
       .after = {". . . . . .", ". . . . . .", ". . R2 . . .", ". . . . . .", ". . . . . .",
                 ". . . . . ."},
       .landed = kRelic2,
       .killed = kMonster,
       .merged = 3,
       .score = 300},
      {.name = "TheMoverLiftsAMonster",
       .before = {"M 2 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {0, 0},
       .code = kMover,
       .kind = MoveKind::Lifted,
       .after = {". 2 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                 ". . . . . ."},
       .lifted = kMonster},
      {.name = "APlacementTrapsAMonsterWhoseRelicMerges",
       .before = {"M R1 R1 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {0, 1},
       .code = 3,
       .kind = MoveKind::Placed,
       .after = {"R2 . . . . .", "3 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                 ". . . . . ."},
       .landed = 3,
       .trapped = {1},
       .relicScore = 300},
      {.name = "TwoConnectedMonstersTrappedTogether",
       .before = {"M M 4 . . .", "5 6 . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {3, 3},
       .code = 1,
       .kind = MoveKind::Placed,
       .after = {"R1 R1 4 . . .", "5 6 . . . .", ". . . . . .", ". . . 1 . .", ". . . . . .",
                 ". . . . . ."},
       .landed = 1,
       .trapped = {2}},
      // Only a placement and a bomb that hits a monster run the monster pass.
      {.name = "AShoveLeavesAnAlreadyTrappedMonsterAlone",
       .before = {"M 1 . . . 4", "1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                  ". . . . . ."},
       .cell = {5, 0},
       .code = kMover,
       .kind = MoveKind::Lifted,
       .after = {"M 1 . . . .", "1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                 ". . . . . ."},
       .lifted = 4},
      {.name = "FillingTheLastCellWithoutAMergeEndsTheGame",
       .before = {"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2",
                  "2 1 2 1 2 ."},
       .cell = {5, 5},
       .code = 3,
       .kind = MoveKind::Placed,
       .after = {"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2",
                 "2 1 2 1 2 3"},
       .landed = 3,
       .boardFull = true},
      {.name = "FillingTheLastCellWithAMergeGoesOn",
       .before = {"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 3",
                  "2 1 2 1 3 ."},
       .cell = {5, 5},
       .code = 3,
       .kind = MoveKind::Placed,
       .after = {"1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 2", "2 1 2 1 2 1", "1 2 1 2 1 .",
                 "2 1 2 1 . 4"},
       .landed = 4,
       .merged = 3,
       .score = 900},
  };
  return cases;
}

// Empty on purpose: it only carries the case to the test body through GetParam().
class Move : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Move, GivesItsOutcomeAndTheNewGrid) {
  const MoveCase& c = GetParam();
  const Grid before = board(c.before);
  // No draw is passed, so a move that takes the last tile leaves an empty board here, as
  // TheBombClearsATile expects. The fresh board has its own test below.
  const TurnOutcome out = applyMove(before, c.cell, c.code);
  EXPECT_EQ(out.kind, c.kind);
  // Comparing the formatted text makes a failure show both boards as readable rows.
  EXPECT_EQ(formatRows(out.grid), formatRows(board(c.after)));
  EXPECT_EQ(out.landed, c.landed);
  EXPECT_EQ(out.lifted, c.lifted);
  EXPECT_EQ(out.killed, c.killed);
  EXPECT_EQ(static_cast<int>(out.merge.cells.size()), c.merged);
  // The score is read only when a merge took place, so a case without one has to keep its score at
  // 0.
  EXPECT_EQ(out.merge.merged() ? out.merge.score : 0, c.score);
  std::vector<int> trapped;
  int32_t relicScore = 0;
  // Reduces the groups to the two things a case states: the number of monsters in each, in the
  // order reported, and one sum of relic points. Groups whose relics did not merge add nothing, as
  // with the two R1 left by two trapped monsters.
  for (const TrappedGroup& g : out.trapped) {
    trapped.push_back(static_cast<int>(g.monsters.size()));
    if (g.relics.merged()) relicScore += g.relics.score;
  }
  EXPECT_EQ(trapped, c.trapped);
  EXPECT_EQ(relicScore, c.relicScore);
  EXPECT_EQ(out.boardFull, c.boardFull);
  // A refused move has to hand back the very same grid, so this compares the cells themselves and
  // not only their text.
  if (c.kind == MoveKind::Refused) {
    EXPECT_EQ(out.grid, before);
  }
}

// The case's name becomes the last part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, Move, ::testing::ValuesIn(moveCases()),
                         [](const auto& p) { return p.param.name; });

// A trapped monster next to two relics 1 merges them into a relic 2 on its own cell and scores.
TEST(MonsterPass, TrappedRelicsMergeOnTheFirstMonstersCell) {
  // The corner monster has just two neighbours, (1, 0) and (0, 1), and both are taken. Once it
  // turns into an R1, the three relics are connected through its cell and merge there.
  Grid g = board(
      {"M R1 . . . .", "R1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  // Works on g in place and returns what it did, so both the list and the board are checked below.
  const std::vector<TrappedGroup> pass = passMonsters(g);
  // Must hold before pass[0] is read.
  ASSERT_EQ(pass.size(), 1u);
  // The group reports the code of the monster that was trapped, not the relic it became.
  EXPECT_EQ(pass[0].code, kMonster);
  EXPECT_EQ(pass[0].monsters, (std::vector<Cell>{{0, 0}}));
  EXPECT_TRUE(pass[0].relics.merged());
  EXPECT_EQ(pass[0].relics.result, kRelic2);
  EXPECT_EQ(pass[0].relics.score, 300);
  EXPECT_EQ(g[0][0], kRelic2);
  EXPECT_EQ(g[1][0], kEmpty);
}

TEST(MonsterPass, AMonsterWithAFreeNeighbourStays) {
  // Below the monster stands a 1, but (1, 0) is free, and one free neighbour is enough to keep it
  // a monster.
  Grid g = board(
      {"M . . . . .", "1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  // A copy is needed because passMonsters changes the grid it is given.
  const Grid before = g;
  EXPECT_TRUE(passMonsters(g).empty());
  EXPECT_EQ(g, before);
}

// A bomb or a shove that takes the last tile lays a fresh board around its own cell, drawn
// only then; the fresh tile drawn for that cell gives way to what the move left there.
TEST(FreshBoard, TheMoveThatTakesTheLastTileDrawsOneAroundItsCell) {
  // Six placements, the first of them on (0, 0), the cell both moves below act on. That one is
  // dropped, leaving 6 - 1 = 5.
  const std::array<Placement, 6> drawn{
      {{{0, 0}, 1}, {{2, 3}, 2}, {{4, 4}, 3}, {{1, 5}, 1}, {{3, 0}, 2}, {{5, 2}, 3}}};
  int draws = 0;
  // Counts its calls by reference, so the test can tell a draw that was never asked for from one
  // whose result went unused.
  const FreshBoardDraw draw = [&] {
    ++draws;
    return drawn;
  };
  const Grid lastTile = board(
      {"5 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  // The bomb destroys the 5 and the mover lifts it into the hand. Either way the board is left
  // without a tile, so both must lead to the same fresh board.
  for (int32_t item : {kBomb, kMover}) {
    SCOPED_TRACE(item);
    // Reset for each item, or the second pass would count 2.
    draws = 0;
    const TurnOutcome out = applyMove(lastTile, {0, 0}, item, draw);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(out.freshBoard.size(), 5u);
    // The top left stays empty although a 1 was drawn for it. The other five stand where they were
    // drawn: {{2, 3}, 2}, for instance, is the 2 in the third column of the fourth row.
    EXPECT_EQ(formatRows(out.grid),
              formatRows(board({". . . 2 . .", ". . . . . .", ". . . . . 3", ". . 2 . . .",
                                ". . . . 3 .", ". 1 . . . ."})));
    EXPECT_TRUE(out.trapped.empty());
  }
  // The second tile, the 1 at column 5 and row 1, outlives the bomb and is what keeps the draw
  // from being called.
  const Grid twoTiles = board(
      {"5 . . . . .", ". . . . . 1", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  draws = 0;
  const TurnOutcome out = applyMove(twoTiles, {0, 0}, kBomb, draw);
  EXPECT_EQ(draws, 0) << "a board with a tile left draws nothing";
  EXPECT_TRUE(out.freshBoard.empty());
  EXPECT_EQ(out.grid[5][1], 1);
  EXPECT_EQ(out.grid[0][0], kEmpty);
}

// Only the exact codes pay: a 9 and a relic 2, each one step below a paying code, are worth 0.
TEST(Collect, TensAndThirdRelicsPayCoins) {
  EXPECT_EQ(collectCoins(10), 400);
  EXPECT_EQ(collectCoins(kRelic3), 200);
  for (int32_t code : {0, 9, kRelic2, kMonster, kWildcard}) EXPECT_EQ(collectCoins(code), 0);
}

TEST(Collect, ATapOnACollectableEmptiesItsCellOnly) {
  const Grid g = board(
      {"10 R3 9 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  // Both collects start from the same unchanged g, so the second one still finds the 10 on the
  // board.
  for (const auto& [cell, code, coins] :
       {std::tuple{Cell{0, 0}, 10, int64_t{400}}, std::tuple{Cell{1, 0}, kRelic3, int64_t{200}}}) {
    const std::optional<Collected> got = collectAt(g, cell);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, code);
    EXPECT_EQ(got->coins, coins);
    // The expected board is g with this one cell emptied. Comparing whole grids would also catch a
    // change to any other cell.
    Grid expected = g;
    at(expected, cell) = kEmpty;
    EXPECT_EQ(got->grid, expected);
  }
  EXPECT_FALSE(collectAt(g, {2, 0})) << "a 9 is no collect";
  // An empty cell, and on the next line a cell off the board, whose columns end at 5, give no
  // result just as the 9 does.
  EXPECT_FALSE(collectAt(g, {3, 0}));
  EXPECT_FALSE(collectAt(g, {6, 0}));
}

TEST(MonsterMove, TheMonsterTakesItsCodeToTheNewCell) {
  const Grid g = board(
      {"M . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  // The moved board is a new grid. The old cell must be emptied as well as the new one filled, or
  // the monster would stand twice.
  const Grid moved = moveMonster(g, {0, 0}, {1, 0});
  EXPECT_EQ(moved[0][0], kEmpty);
  EXPECT_EQ(moved[1][0], kMonster);
}

}  // namespace
}  // namespace gd
