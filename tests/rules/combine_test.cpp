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

struct SearchCase {
  std::string name;
  friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
  Rows rows;
  Cell origin;
  int32_t searchCode;  // kPlacementCheck: search with `current`
  int32_t current;
  std::vector<Cell> members;
  int32_t result;
  int32_t score;
  std::vector<int32_t> levelValues;
  Pulse pulse;
};

constexpr int32_t P = kPlacementCheck;

const std::vector<SearchCase>& searchCases() {
  static const std::vector<SearchCase> cases = {
      {"OneNeighbourDoesNotCombine",
       {". 3 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {1, 1},
       P,
       3,
       {},
       0,
       0,
       {},
       Pulse::Origin},
      {"ThreesUpAndLeft",
       {". 3 . . . .", "3 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {1, 1},
       P,
       3,
       {{1, 0}, {0, 1}, {1, 1}},
       4,
       900,
       {3},
       Pulse::Members},
      {"SquareOfTwosCountsFour",
       {"2 2 . . . .", "2 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {1, 1},
       P,
       2,
       {{1, 0}, {0, 1}, {0, 0}, {1, 1}},
       3,
       800,
       {2},
       Pulse::Members},
      {"FoursChainIntoFives",
       {". . . . . .", ". . 4 . . .", ". 4 . 5 . .", ". . 5 . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       P,
       4,
       {{2, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 2}},
       6,
       2700,
       {4, 5},
       Pulse::Members},
      {"AllFourSidesInExpansionOrder",
       {". . . . . .", ". . 6 . . .", ". 6 . 6 . .", ". . 6 . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       P,
       6,
       {{2, 1}, {2, 3}, {1, 2}, {3, 2}, {2, 2}},
       7,
       3000,
       {6},
       Pulse::Members},
      {"BusyBoardClimbsFourLevels",
       {"5 6 3 3 6 9", "7 8 3 5 6 R1", "1 1 . 2 2 8", "1 9 4 M 2 9", "1 6 4 4 9 10",
        "5 4 4 2 1 R2"},
       {2, 2},
       P,
       1,
       {{1, 2},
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
       5,
       4900,
       {1, 2, 3, 4},
       Pulse::Members},
      {"BreadthFirstAlongLongArms",
       {". . 1 . . .", ". . 1 . . .", "1 1 . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       P,
       1,
       {{2, 1}, {1, 2}, {2, 0}, {0, 2}, {2, 2}},
       2,
       500,
       {1},
       Pulse::Members},
      {"NinesStopAtTenBesideTens",
       {". . . . . .", ". . 9 . . .", ". 9 . 10 . .", ". . 10 . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       P,
       9,
       {{2, 1}, {1, 2}, {2, 2}},
       10,
       2700,
       {9},
       Pulse::Members},
      {"TenNeverCombines",
       {". 10 . . . .", "10 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {1, 1},
       P,
       10,
       {},
       0,
       0,
       {},
       Pulse::Origin},
      {"WildcardTakesOnesThenMeetsTwos",
       {". . 2 . . .", ". . 2 . . .", ". . . . . .", ". . 1 . . .", ". . 1 . . .", ". . . . . ."},
       {2, 2},
       P,
       kWildcard,
       {{2, 3}, {2, 4}, {2, 2}, {2, 1}, {2, 0}},
       3,
       900,
       {1, 2},
       Pulse::Members},
      {"WildcardTakesLowestValue",
       {". . 3 . . .", ". . 3 . . .", ". . . . . .", ". . 1 . . .", ". . 1 . . .", ". . . . . ."},
       {2, 2},
       P,
       kWildcard,
       {{2, 3}, {2, 4}, {2, 2}},
       2,
       300,
       {1},
       Pulse::Members},
      {"WildcardPassesLoneLowerTile",
       {". . . . . .", ". . 1 . . .", ". 7 . . . .", ". 7 . . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       P,
       kWildcard,
       {{1, 2}, {1, 3}, {2, 2}},
       8,
       2100,
       {7},
       Pulse::Members},
      {"WildcardTriesRelicsAfterNines",
       {". . . . . .", ". . R1 10 . .", ". 10 . R1 . .", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       {2, 2},
       P,
       kWildcard,
       {{2, 1}, {3, 2}, {2, 2}},
       kRelic2,
       300,
       {kRelic1},
       Pulse::Members},
      {"WildcardNeverTakesTenOrRelic3",
       {". . . . . .", ". . 10 R3 . .", ". 10 . R3 . .", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       {2, 2},
       P,
       kWildcard,
       {},
       0,
       0,
       {},
       Pulse::Origin},
      {"WildcardFindsNothing",
       {". . . . . .", ". . 1 . . .", ". 2 . R1 . .", ". . 5 . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       P,
       kWildcard,
       {},
       0,
       0,
       {},
       Pulse::Origin},
      {"BombFindsNothing",
       {". . . . . .", ". . 1 . . .", ". 1 . 1 . .", ". . 1 . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       P,
       kBomb,
       {},
       0,
       0,
       {},
       Pulse::Origin},
      {"MoverFindsNothing",
       {". . . . . .", ". . R1 . . .", ". R1 . M . .", ". . M . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       P,
       kMover,
       {},
       0,
       0,
       {},
       Pulse::Origin},
      {"LiftedRelicCombinesWhenPlaced",
       {". R1 . . . .", "R1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {1, 1},
       P,
       kRelic1,
       {{1, 0}, {0, 1}, {1, 1}},
       kRelic2,
       300,
       {kRelic1},
       Pulse::Members},
      {"RelicPairIsRecordedButDoesNotMerge",
       {"R1 R1 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {0, 0},
       kRelic1,
       0,
       {{1, 0}, {0, 0}},
       0,
       0,
       {},
       Pulse::None},
      {"LoneRelicIsRecorded",
       {". . . . . .", ". . . . . .", ". . R1 . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       kRelic1,
       0,
       {{2, 2}},
       0,
       0,
       {},
       Pulse::None},
      {"RelicsChainToRelic3",
       {". . R1 . . .", ". . R1 . . .", ". R2 R1 R2 . .", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       {2, 2},
       kRelic1,
       0,
       {{2, 1}, {2, 0}, {2, 2}, {1, 2}, {3, 2}},
       kRelic3,
       900,
       {kRelic1, kRelic2},
       Pulse::Members},
      {"ChainStopsAtSmallLaterGroup",
       {". . R1 . . .", ". . R1 . . .", ". R2 R1 . . .", ". . . . . .", ". . . . . .",
        ". . . . . ."},
       {2, 2},
       kRelic1,
       0,
       {{2, 1}, {2, 0}, {2, 2}},
       kRelic2,
       300,
       {kRelic1},
       Pulse::None},
      {"TrappedMonsterAlone",
       {"M 1 . . . .", "1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {0, 0},
       kMonster,
       0,
       {{0, 0}},
       0,
       0,
       {},
       Pulse::None},
      {"MonsterGroupWithFreeMemberIsVoid",
       {"M M . . . .", "1 1 . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {0, 0},
       kMonster,
       0,
       {},
       0,
       0,
       {},
       Pulse::None},
      {"TrappedMonsterTrio",
       {"M M M 1 . .", "1 1 1 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {1, 0},
       kMonster,
       0,
       {{0, 0}, {2, 0}, {1, 0}},
       kRelic2,
       240600,
       {kMonster},
       Pulse::None},
  };
  return cases;
}

const SearchCase& caseNamed(std::string_view name) {
  for (const SearchCase& c : searchCases())
    if (c.name == name) return c;
  ADD_FAILURE() << "no case " << name;
  return searchCases().front();
}

class SearchTable : public testing::TestWithParam<SearchCase> {};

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
    EXPECT_EQ(level.group.back(), c.origin) << "the origin closes each group";
  }
  EXPECT_EQ(values, c.levelValues);
  EXPECT_EQ(sum, s.score);
  EXPECT_EQ(s.pulse, c.pulse);
  EXPECT_EQ(s.count(), static_cast<int>(c.members.size()));
}

INSTANTIATE_TEST_SUITE_P(Rules, SearchTable, testing::ValuesIn(searchCases()),
                         [](const auto& tpi) { return tpi.param.name; });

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
  for (const SearchCase& c : searchCases()) {
    const CombineSearch s = findCombination(board(c.rows), c.origin, c.searchCode, c.current, true);
    EXPECT_EQ(s.pulse, Pulse::None) << c.name;
    EXPECT_EQ(s.members, c.members) << c.name;
  }
}

TEST(Search, VoidSearchIsFlagged) {
  const SearchCase& c = caseNamed("MonsterGroupWithFreeMemberIsVoid");
  EXPECT_TRUE(findCombination(board(c.rows), c.origin, kMonster, 0, true).voided);
  EXPECT_FALSE(findCombination(board(c.rows), {0, 1}, 1, 0, true).voided);
}

TEST(Search, NoCodeOrNoCellFindsNothing) {
  const Grid g = board(test::kEmptyRows);
  for (int32_t code : {0, -5}) {
    const CombineSearch s = findCombination(g, {2, 2}, P, code, false);
    EXPECT_TRUE(s.members.empty());
    EXPECT_EQ(s.result, 0);
  }
  const CombineSearch off = findCombination(g, {6, 0}, P, 1, false);
  EXPECT_TRUE(off.members.empty());
  EXPECT_EQ(off.pulse, Pulse::None);
}

TEST(Search, FullBoardOfOnesStaysInBoard) {
  Grid g{};
  for (auto& column : g) column.fill(1);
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
  bool dead;
};

class DeadTable : public testing::TestWithParam<DeadCase> {};

TEST_P(DeadTable, TrappedOnlyWithoutEmptyNeighbour) {
  const DeadCase& c = GetParam();
  const Grid g = board(c.rows);
  EXPECT_EQ(checkDead(g, c.cell.x, c.cell.y, at(g, c.cell)), c.dead);
}

INSTANTIATE_TEST_SUITE_P(Rules, DeadTable,
                         testing::Values(DeadCase{"TopLeftCornerClosed",
                                                  {"M 1 . . . .", "2 . . . . .", ". . . . . .",
                                                   ". . . . . .", ". . . . . .", ". . . . . ."},
                                                  {0, 0},
                                                  true},
                                         DeadCase{"TopLeftCornerOneFree",
                                                  {"M . . . . .", "2 . . . . .", ". . . . . .",
                                                   ". . . . . .", ". . . . . .", ". . . . . ."},
                                                  {0, 0},
                                                  false},
                                         DeadCase{"BottomRightCornerClosedByMonster",
                                                  {". . . . . .", ". . . . . .", ". . . . . .",
                                                   ". . . . . .", ". . . . . R1", ". . . . M M"},
                                                  {5, 5},
                                                  true},
                                         DeadCase{"TopEdgeClosed",
                                                  {". . 3 M 3 .", ". . . 4 . .", ". . . . . .",
                                                   ". . . . . .", ". . . . . .", ". . . . . ."},
                                                  {3, 0},
                                                  true},
                                         DeadCase{"RightEdgeOneFree",
                                                  {". . . . . .", ". . . . . 1", ". . . . . M",
                                                   ". . . . 1 .", ". . . . . .", ". . . . . ."},
                                                  {5, 2},
                                                  false},
                                         DeadCase{"BottomLeftCornerClosed",
                                                  {". . . . . .", ". . . . . .", ". . . . . .",
                                                   ". . . . . .", "1 . . . . .", "M 1 . . . ."},
                                                  {0, 5},
                                                  true},
                                         DeadCase{"InnerAllClosed",
                                                  {". . . . . .", ". . 1 . . .", ". 1 M 1 . .",
                                                   ". . 1 . . .", ". . . . . .", ". . . . . ."},
                                                  {2, 2},
                                                  true},
                                         DeadCase{"InnerDiagonalsDoNotCount",
                                                  {". . . . . .", ". 1 . 1 . .", ". . M . . .",
                                                   ". 1 . 1 . .", ". . . . . .", ". . . . . ."},
                                                  {2, 2},
                                                  false},
                                         DeadCase{"TileIsAlwaysDead",
                                                  {". . . . . .", ". . . . . .", ". . 5 . . .",
                                                   ". . . . . .", ". . . . . .", ". . . . . ."},
                                                  {2, 2},
                                                  true}),
                         [](const auto& tpi) { return tpi.param.name; });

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
  EXPECT_EQ(trappedMonsters(nextToRelics, {0, 0}), (std::vector<Cell>{{0, 0}}));
}

TEST(ApplyMerge, EmptiesMembersAndWritesResultOnDestination) {
  const SearchCase& c = caseNamed("FoursChainIntoFives");
  Grid g = board(c.rows);
  const CombineSearch s = findCombination(g, c.origin, P, 4, false);
  EXPECT_EQ(applyMerge(g, s.members, c.origin, s.result), 5);
  Grid expected{};
  expected[2][2] = 6;
  EXPECT_EQ(g, expected);

  Grid pair = board(caseNamed("RelicPairIsRecordedButDoesNotMerge").rows);
  const Grid before = pair;
  EXPECT_EQ(applyMerge(pair, {{0, 0}, {1, 0}}, {0, 0}, kRelic2), 0);
  EXPECT_EQ(pair, before);
}

}  // namespace
}  // namespace gd
