/*
 * Pins down how a search around one cell collects equal neighbours, chains into higher values and
 * scores them, and how the merge then changes the board. Most searches are rows of one table that
 * a parameterized test runs; other tests pick rows from it by name to look at level groups or the
 * merge. Further tests cover the trapped-monster check, which decides whether a monster group
 * counts at all. Cells are written as {x, y}, while the boards are written row by row.
 */
#include "rules/combine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "rules/boards.h"

namespace gd {
namespace {

using test::board;
using test::Rows;

// One search and everything it should yield. Rows that use kPlacementCheck leave the origin empty,
// as before a piece is put down; rows with an explicit search code have that code on the origin
// already.
struct SearchCase {
  std::string name;
  friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
  Rows rows;
  Cell origin;
  int32_t searchCode;  // kPlacementCheck: search with `current`
  int32_t current;
  // In the order found: up, down, left, right of each visited cell, nearer cells first. The origin
  // stands once, after the first level's neighbours, and later levels add only their own cells
  // behind it.
  std::vector<Cell> members;
  // Code left on the origin after the last level, or 0 when nothing merges, even if members were
  // recorded.
  int32_t result;
  // Sum over the levels. For number tiles a level gives 100 x value x group size, with the origin
  // counted: three 3s give 900, and 4s chaining into 5s give 3 x 400 + 3 x 500 = 2700.
  int32_t score;
  // The code each level combined, one entry per merge; empty when the result is 0.
  std::vector<int32_t> levelValues;
  // In the placement rows this is Members when something combined and Origin when nothing did. The
  // rows with an explicit code expect None, apart from RelicsChainToRelic3.
  Pulse pulse;
};

constexpr int32_t P = kPlacementCheck;

// Worked row, BusyBoardClimbsFourLevels: four 1s and the origin give 500; the origin, now a 2,
// meets three 2s for 800, then as a 3 three 3s for 1200, then as a 4 five 4s for 2400. That makes
// 4900 points, 16 members and a 5 as result. No 5 lies next to the origin, so the chain ends
// there.
const std::vector<SearchCase>& searchCases() {
  // A wildcard takes the lowest value that has a connected group of two or more beside it, with
  // relics tried after 9: a lone 1 is passed over for two 7s, while two 1s win against two 3s. It
  // never takes 10 or relic 3.
  static const std::vector<SearchCase> cases = {
      {.name = "OneNeighbourDoesNotCombine",
       .rows = {". 3 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {1, 1},
       .searchCode = P,
       .current = 3,
       .members = {},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::Origin},
      {.name = "ThreesUpAndLeft",
       .rows = {". 3 . . . .", "3 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {1, 1},
       .searchCode = P,
       .current = 3,
       .members = {{1, 0}, {0, 1}, {1, 1}},
       .result = 4,
       .score = 900,
       .levelValues = {3},
       .pulse = Pulse::Members},
      {.name = "SquareOfTwosCountsFour",
       .rows = {"2 2 . . . .", "2 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {1, 1},
       .searchCode = P,
       .current = 2,
       .members = {{1, 0}, {0, 1}, {0, 0}, {1, 1}},
       .result = 3,
       .score = 800,
       .levelValues = {2},
       .pulse = Pulse::Members},
      {.name = "FoursChainIntoFives",
       .rows = {". . . . . .", ". . 4 . . .", ". 4 . 5 . .", ". . 5 . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = 4,
       .members = {{2, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 2}},
       .result = 6,
       .score = 2700,
       .levelValues = {4, 5},
       .pulse = Pulse::Members},
      {.name = "AllFourSidesInExpansionOrder",
       .rows = {". . . . . .", ". . 6 . . .", ". 6 . 6 . .", ". . 6 . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = 6,
       .members = {{2, 1}, {2, 3}, {1, 2}, {3, 2}, {2, 2}},
       .result = 7,
       .score = 3000,
       .levelValues = {6},
       .pulse = Pulse::Members},
      {.name = "BusyBoardClimbsFourLevels",
       .rows = {"5 6 3 3 6 9", "7 8 3 5 6 R1", "1 1 . 2 2 8", "1 9 4 M 2 9", "1 6 4 4 9 10",
                "5 4 4 2 1 R2"},
       .origin = {2, 2},
       .searchCode = P,
       .current = 1,
       .members = {{1, 2},
                   {0, 2},
                   {0, 3},
                   {0, 4},
                   {2, 2},
                   {3, 2},
                   {4, 2},
                   {4, 3},
                   {2, 1},
                   {2, 0},
                   {3, 0},
                   {2, 3},
                   {2, 4},
                   {2, 5},
                   {3, 4},
                   {1, 5}},
       .result = 5,
       .score = 4900,
       .levelValues = {1, 2, 3, 4},
       .pulse = Pulse::Members},
      {.name = "BreadthFirstAlongLongArms",
       .rows = {". . 1 . . .", ". . 1 . . .", "1 1 . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = 1,
       .members = {{2, 1}, {1, 2}, {2, 0}, {0, 2}, {2, 2}},
       .result = 2,
       .score = 500,
       .levelValues = {1},
       .pulse = Pulse::Members},
      {.name = "NinesStopAtTenBesideTens",
       .rows = {". . . . . .", ". . 9 . . .", ". 9 . 10 . .", ". . 10 . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = 9,
       .members = {{2, 1}, {1, 2}, {2, 2}},
       .result = 10,
       .score = 2700,
       .levelValues = {9},
       .pulse = Pulse::Members},
      {.name = "TenNeverCombines",
       .rows = {". 10 . . . .", "10 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {1, 1},
       .searchCode = P,
       .current = 10,
       .members = {},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::Origin},
      {.name = "WildcardTakesOnesThenMeetsTwos",
       .rows = {". . 2 . . .", ". . 2 . . .", ". . . . . .", ". . 1 . . .", ". . 1 . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = kWildcard,
       .members = {{2, 3}, {2, 4}, {2, 2}, {2, 1}, {2, 0}},
       .result = 3,
       .score = 900,
       .levelValues = {1, 2},
       .pulse = Pulse::Members},
      {.name = "WildcardTakesLowestValue",
       .rows = {". . 3 . . .", ". . 3 . . .", ". . . . . .", ". . 1 . . .", ". . 1 . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = kWildcard,
       .members = {{2, 3}, {2, 4}, {2, 2}},
       .result = 2,
       .score = 300,
       .levelValues = {1},
       .pulse = Pulse::Members},
      {.name = "WildcardPassesLoneLowerTile",
       .rows = {". . . . . .", ". . 1 . . .", ". 7 . . . .", ". 7 . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = kWildcard,
       .members = {{1, 2}, {1, 3}, {2, 2}},
       .result = 8,
       .score = 2100,
       .levelValues = {7},
       .pulse = Pulse::Members},
      {.name = "WildcardTriesRelicsAfterNines",
       .rows = {". . . . . .", ". . R1 10 . .", ". 10 . R1 . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = kWildcard,
       .members = {{2, 1}, {3, 2}, {2, 2}},
       .result = kRelic2,
       .score = 300,
       .levelValues = {kRelic1},
       .pulse = Pulse::Members},
      {.name = "WildcardNeverTakesTenOrRelic3",
       .rows = {". . . . . .", ". . 10 R3 . .", ". 10 . R3 . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = kWildcard,
       .members = {},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::Origin},
      {.name = "WildcardFindsNothing",
       .rows = {". . . . . .", ". . 1 . . .", ". 2 . R1 . .", ". . 5 . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = kWildcard,
       .members = {},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::Origin},
      {.name = "BombFindsNothing",
       .rows = {". . . . . .", ". . 1 . . .", ". 1 . 1 . .", ". . 1 . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = kBomb,
       .members = {},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::Origin},
      {.name = "MoverFindsNothing",
       .rows = {". . . . . .", ". . R1 . . .", ". R1 . M . .", ". . M . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = P,
       .current = kMover,
       .members = {},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::Origin},
      {.name = "LiftedRelicCombinesWhenPlaced",
       .rows = {". R1 . . . .", "R1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {1, 1},
       .searchCode = P,
       .current = kRelic1,
       .members = {{1, 0}, {0, 1}, {1, 1}},
       .result = kRelic2,
       .score = 300,
       .levelValues = {kRelic1},
       .pulse = Pulse::Members},
      {.name = "RelicPairIsRecordedButDoesNotMerge",
       .rows = {"R1 R1 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {0, 0},
       .searchCode = kRelic1,
       .current = 0,
       .members = {{1, 0}, {0, 0}},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::None},
      {.name = "LoneRelicIsRecorded",
       .rows = {". . . . . .", ". . . . . .", ". . R1 . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = kRelic1,
       .current = 0,
       .members = {{2, 2}},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::None},
      {.name = "RelicsChainToRelic3",
       .rows = {". . R1 . . .", ". . R1 . . .", ". R2 R1 R2 . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = kRelic1,
       .current = 0,
       .members = {{2, 1}, {2, 0}, {2, 2}, {1, 2}, {3, 2}},
       .result = kRelic3,
       .score = 900,
       .levelValues = {kRelic1, kRelic2},
       .pulse = Pulse::Members},
      {.name = "ChainStopsAtSmallLaterGroup",
       .rows = {". . R1 . . .", ". . R1 . . .", ". R2 R1 . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {2, 2},
       .searchCode = kRelic1,
       .current = 0,
       .members = {{2, 1}, {2, 0}, {2, 2}},
       .result = kRelic2,
       .score = 300,
       .levelValues = {kRelic1},
       .pulse = Pulse::None},
      {.name = "TrappedMonsterAlone",
       .rows = {"M 1 . . . .", "1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {0, 0},
       .searchCode = kMonster,
       .current = 0,
       .members = {{0, 0}},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::None},
      {.name = "MonsterGroupWithFreeMemberIsVoid",
       .rows = {"M M . . . .", "1 1 . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {0, 0},
       .searchCode = kMonster,
       .current = 0,
       .members = {},
       .result = 0,
       .score = 0,
       .levelValues = {},
       .pulse = Pulse::None},
      {.name = "TrappedMonsterTrio",
       .rows = {"M M M 1 . .", "1 1 1 . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                ". . . . . ."},
       .origin = {1, 0},
       .searchCode = kMonster,
       .current = 0,
       .members = {{0, 0}, {2, 0}, {1, 0}},
       .result = kRelic2,
       .score = 240600,
       .levelValues = {kMonster},
       .pulse = Pulse::None},

  };
  return cases;
}

// Looks a table row up by name, so renaming a row breaks the tests that ask for it. On an unknown
// name it records a failure and returns the first row, because a reference has to be returned and
// the caller carries on.
const SearchCase& caseNamed(std::string_view name) {
  for (const SearchCase& c : searchCases())
    if (c.name == name) return c;
  ADD_FAILURE() << "no case " << name;
  return searchCases().front();
}

class SearchTable : public testing::TestWithParam<SearchCase> {};

// Runs one table row and also checks that the parts agree with the totals: the level points add up
// to the score, and the values appear in chain order.
TEST_P(SearchTable, FindsMembersResultAndScore) {
  const SearchCase& c = GetParam();
  const CombineSearch s = findCombination(board(c.rows), c.origin, c.searchCode, c.current, false);
  EXPECT_EQ(s.members, c.members);
  EXPECT_EQ(s.result, c.result);
  EXPECT_EQ(s.score, c.score);
  std::vector<int32_t> values;
  int32_t sum = 0;
  for (const CombineLevel& level : s.levels) {
    values.push_back(level.value);
    sum += level.points;
    // The origin takes part in every level again, although the member list holds it once; hence
    // FoursChainIntoFives has two groups of 3 but only 5 members.
    EXPECT_EQ(level.group.back(), c.origin) << "the origin closes each group";
  }
  EXPECT_EQ(values, c.levelValues);
  EXPECT_EQ(sum, s.score);
  EXPECT_EQ(s.pulse, c.pulse);
  EXPECT_EQ(s.count(), static_cast<int>(c.members.size()));
}

// Row names become test names, so each must be unique and made of letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(Rules, SearchTable, testing::ValuesIn(searchCases()),
                         [](const auto& tpi) { return tpi.param.name; });

// The first level is 3 x 400 = 1200 points. Its merge turns the origin into a 5, which makes the
// two 5s beside it a second group of three, worth 3 x 500 = 1500.
TEST(Search, ChainKeepsEachLevelsGroupInVisitOrder) {
  const SearchCase& c = caseNamed("FoursChainIntoFives");
  const CombineSearch s = findCombination(board(c.rows), c.origin, P, 4, false);
  ASSERT_EQ(s.levels.size(), 2u);
  EXPECT_EQ(s.levels[0].group, (std::vector<Cell>{{2, 1}, {1, 2}, {2, 2}}));
  EXPECT_EQ(s.levels[0].points, 1200);
  EXPECT_EQ(s.levels[1].group, (std::vector<Cell>{{2, 3}, {3, 2}, {2, 2}}));
  EXPECT_EQ(s.levels[1].points, 1500);
}

TEST(Search, AutomaticCheckNeverPulses) {
  // The last argument, true, silences the pulse in every row, placement rows included, but must
  // not change which cells are found.
  for (const SearchCase& c : searchCases()) {
    const CombineSearch s = findCombination(board(c.rows), c.origin, c.searchCode, c.current, true);
    EXPECT_EQ(s.pulse, Pulse::None) << c.name;
    EXPECT_EQ(s.members, c.members) << c.name;
  }
}

TEST(Search, VoidSearchIsFlagged) {
  const SearchCase& c = caseNamed("MonsterGroupWithFreeMemberIsVoid");
  // The monster at x = 1 has an empty cell to its right, which voids the whole group though the
  // other one is closed in.
  EXPECT_TRUE(findCombination(board(c.rows), c.origin, kMonster, 0, true).voided);
  // The two 1s below are too few to merge, yet that is an ordinary outcome and not a void one.
  EXPECT_FALSE(findCombination(board(c.rows), {0, 1}, 1, 0, true).voided);
}

TEST(Search, NoCodeOrNoCellFindsNothing) {
  const Grid g = board(test::kEmptyRows);
  // Neither 0 nor a negative number is a piece. On an all-empty board, a search that accepted 0
  // would collect every cell.
  for (int32_t code : {0, -5}) {
    const CombineSearch s = findCombination(g, {2, 2}, P, code, false);
    EXPECT_TRUE(s.members.empty());
    EXPECT_EQ(s.result, 0);
  }
  // x = 6 is the first column past the edge. A placement on the board that combines nothing pulses
  // the origin, but this one gives no pulse at all.
  const CombineSearch off = findCombination(g, {6, 0}, P, 1, false);
  EXPECT_TRUE(off.members.empty());
  EXPECT_EQ(off.pulse, Pulse::None);
}

TEST(Search, FullBoardOfOnesStaysInBoard) {
  Grid g{};
  for (auto& column : g) column.fill(1);
  // The origin is empty and gets the placed 1, so the 35 others and the origin make 36 cells and
  // 36 x 100 = 3600 points. The search touches every edge and meets cells from several sides, yet
  // must count each once.
  g[0][0] = kEmpty;
  const CombineSearch s = findCombination(g, {0, 0}, P, 1, false);
  EXPECT_EQ(s.count(), kCellCount);
  EXPECT_EQ(s.score, 3600);
  EXPECT_EQ(s.result, 2);
}

struct DeadCase {
  std::string name;
  friend void PrintTo(const DeadCase& c, std::ostream* os) { *os << c.name; }
  Rows rows;
  Cell cell;
  // For a monster, dead means that no direct neighbour is empty. Board edges count as closed, so a
  // corner needs only two occupied neighbours.
  bool dead;
};

class DeadTable : public testing::TestWithParam<DeadCase> {};

TEST_P(DeadTable, TrappedOnlyWithoutEmptyNeighbour) {
  const DeadCase& c = GetParam();
  const Grid g = board(c.rows);
  // checkDead gets the code of the cell as well as its position, and the answer depends on it: a 5
  // with free cells all around is still dead, while a monster there would not be.
  EXPECT_EQ(checkDead(g, c.cell.x, c.cell.y, at(g, c.cell)), c.dead);
}

// Another monster or a relic closes a side as a number does, even if that monster is free itself:
// in BottomRightCornerClosedByMonster the one at x = 4 has empty neighbours, yet the corner is
// dead. Cells that touch only diagonally are ignored.
INSTANTIATE_TEST_SUITE_P(
    Rules, DeadTable,
    testing::Values(DeadCase{.name = "TopLeftCornerClosed",
                             .rows = {"M 1 . . . .", "2 . . . . .", ". . . . . .", ". . . . . .",
                                      ". . . . . .", ". . . . . ."},
                             .cell = {0, 0},
                             .dead = true},
                    DeadCase{.name = "TopLeftCornerOneFree",
                             .rows = {"M . . . . .", "2 . . . . .", ". . . . . .", ". . . . . .",
                                      ". . . . . .", ". . . . . ."},
                             .cell = {0, 0},
                             .dead = false},
                    DeadCase{.name = "BottomRightCornerClosedByMonster",
                             .rows = {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                                      ". . . . . R1", ". . . . M M"},
                             .cell = {5, 5},
                             .dead = true},
                    DeadCase{.name = "TopEdgeClosed",
                             .rows = {". . 3 M 3 .", ". . . 4 . .", ". . . . . .", ". . . . . .",
                                      ". . . . . .", ". . . . . ."},
                             .cell = {3, 0},
                             .dead = true},
                    DeadCase{.name = "RightEdgeOneFree",
                             .rows = {". . . . . .", ". . . . . 1", ". . . . . M", ". . . . 1 .",
                                      ". . . . . .", ". . . . . ."},
                             .cell = {5, 2},
                             .dead = false},
                    DeadCase{.name = "BottomLeftCornerClosed",
                             .rows = {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                                      "1 . . . . .", "M 1 . . . ."},
                             .cell = {0, 5},
                             .dead = true},
                    DeadCase{.name = "InnerAllClosed",
                             .rows = {". . . . . .", ". . 1 . . .", ". 1 M 1 . .", ". . 1 . . .",
                                      ". . . . . .", ". . . . . ."},
                             .cell = {2, 2},
                             .dead = true},
                    DeadCase{.name = "InnerDiagonalsDoNotCount",
                             .rows = {". . . . . .", ". 1 . 1 . .", ". . M . . .", ". 1 . 1 . .",
                                      ". . . . . .", ". . . . . ."},
                             .cell = {2, 2},
                             .dead = false},
                    DeadCase{.name = "TileIsAlwaysDead",
                             .rows = {". . . . . .", ". . . . . .", ". . 5 . . .", ". . . . . .",
                                      ". . . . . .", ". . . . . ."},
                             .cell = {2, 2},
                             .dead = true}),
    [](const auto& tpi) { return tpi.param.name; });

// The answer follows the search order, with the given cell last, and is all or nothing: one free
// monster clears the whole list.
TEST(TrappedMonsters, KeepsOnlyMonstersOfTheGroup) {
  const Grid trio = board(
      {"M M M 1 . .", "1 1 1 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  EXPECT_EQ(trappedMonsters(trio, {1, 0}), (std::vector<Cell>{{0, 0}, {2, 0}, {1, 0}}));
  const Grid free = board(
      {"M M . . . .", "1 1 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  EXPECT_TRUE(trappedMonsters(free, {0, 0}).empty());
  EXPECT_TRUE(trappedMonsters(free, {0, 1}).empty());
  // Relics 2 met by the monster search's later level are not converted.
  const Grid nextToRelics = board(
      {"M R2 . . . .", "R2 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  // The relics close the corner monster in, so it is dead, and only its own cell is returned.
  EXPECT_EQ(trappedMonsters(nextToRelics, {0, 0}), (std::vector<Cell>{{0, 0}}));
}

TEST(ApplyMerge, EmptiesMembersAndWritesResultOnDestination) {
  const SearchCase& c = caseNamed("FoursChainIntoFives");
  Grid g = board(c.rows);
  const CombineSearch s = findCombination(g, c.origin, P, 4, false);
  // The returned number is the count of cells merged, the destination included. The destination is
  // itself in the list, so it has to end with the result and not be emptied with the rest.
  EXPECT_EQ(applyMerge(g, s.members, c.origin, s.result), 5);
  Grid expected{};
  expected[2][2] = 6;
  EXPECT_EQ(g, expected);

  Grid pair = board(caseNamed("RelicPairIsRecordedButDoesNotMerge").rows);
  const Grid before = pair;
  // Two cells are below the minimum of three, so even with a result code given the call returns 0
  // and leaves the grid alone.
  EXPECT_EQ(applyMerge(pair, {{0, 0}, {1, 0}}, {0, 0}, kRelic2), 0);
  EXPECT_EQ(pair, before);
}

}  // namespace
}  // namespace gd
