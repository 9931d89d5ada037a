// Combination on the board: the preview pulses, the merge, its pop-up and score, its sound.
#include "board/jew.h"
#include "profile/game_data.h"
#include "rules_scene.h"

namespace gd {
namespace {

using test::RulesScene;

// One merge to play out: the board before it, the code in hand, the cell tapped and what has to
// follow. The strings in rows run from top to bottom and the codes in a string from left to right,
// so x is the column and y the index into rows.
struct Merge {
  const char* what;
  std::array<std::string_view, 6> rows;
  int32_t current;
  int x, y;        // the placed cell
  int32_t result;  // the code that lands there
  // With number tiles each merge here pays value times tiles times 100, the placed tile included.
  // Three threes pay 3 * 3 * 100 = 900, and a chain adds up its merges under one pop-up.
  int32_t points;  // the pop-up and the score
  // Given per case because it does not follow the points: 2100 goes with level9 but 2700 with
  // level6.
  const char* sound;
  // Leaves out the placed cell. For a chain it holds the tiles of every merge, since they all end
  // up in that one cell.
  std::vector<std::pair<int, int>> consumed;  // cells that end empty
};
// GoogleTest finds this by argument lookup when it prints a parameter, so it has to stay in the
// namespace of Merge.
void PrintTo(const Merge& c, std::ostream* os) {
  *os << c.what;
}

class Merges : public RulesScene, public ::testing::WithParamInterface<Merge> {};

// Plays one case with two taps on the same cell: the first chooses it and shows what would merge,
// the second confirms. The grid and score are checked straight after the second tap, the views
// only after time has run.
TEST_P(Merges, PreviewPulsesThenTheConfirmationMergesScoresAndSounds) {
  const Merge& m = GetParam();
  openOn(m.rows, m.current);

  tapCell(m.x, m.y);
  // For a chain this includes tiles that only join in a later merge, so the preview has to follow
  // the chain to its end.
  for (auto [x, y] : m.consumed) {
    const Jew* jew = engine().behaviour<Jew>(find(cellName(x, y)));
    ASSERT_NE(jew, nullptr) << x << "," << y;
    EXPECT_TRUE(jew->isZoom) << "no pulse at " << x << "," << y;
  }
  // Read before the confirmation, while the grid is still unmerged; the promised score must equal
  // the one paid below.
  EXPECT_EQ(board()->previewScore(), m.points);

  tapCell(m.x, m.y);
  // Nothing waits for the slide before these checks: the grid, the profile and the label change
  // ahead of the views.
  EXPECT_EQ(cell(m.x, m.y), m.result);
  for (auto [x, y] : m.consumed) EXPECT_EQ(cell(x, y), 0) << x << "," << y;
  EXPECT_EQ(profile().cScore, m.points);
  EXPECT_EQ(popups(), std::vector<std::string>{"+" + std::to_string(m.points)});
  EXPECT_EQ(view("scoreTxt")->label.text, std::to_string(m.points));
  EXPECT_TRUE(played(sounds(), m.sound));
  EXPECT_EQ(profile().gameStep, 0) << "a merge is no step";

  // The merged tiles slide in and go; one view of the new code stands on the cell.
  runSeconds(0.6);
  for (auto [x, y] : m.consumed) {
    EXPECT_FALSE(find(cellName(x, y))) << x << "," << y;
    EXPECT_FALSE(find("grid_" + std::to_string(x) + "_" + std::to_string(y)));
  }
  // Collects all views of that name instead of the first one, so that a leftover of the selection
  // or of an old tile would be counted.
  const std::vector<ViewId> onCell = engine().views().findAll(cellName(m.x, m.y));
  ASSERT_EQ(onCell.size(), 1u);
  EXPECT_EQ(engine().get(onCell[0])->templateName, board()->tileTemplate(m.result));
  EXPECT_EQ(engine().get(onCell[0])->tag, "jew");
  EXPECT_TRUE(find("grid_" + std::to_string(m.x) + "_" + std::to_string(m.y)));
  EXPECT_EQ(prefs().GetString("score"), std::to_string(m.points));
  // With the 0.6 s above this makes 1.6 s, past the life of a pop-up.
  runSeconds(1.0);
  EXPECT_TRUE(popups().empty()) << "pop-ups live 1.3 s";
}

// The chain case joins three fours for 1200 into a 5, which joins two fives for 1500 into a 6:
// 2700 in all. The nines make a 10 beside two tens, which stay, so 10 is where number tiles stop.
// The wildcard, code 101, counts as one of its neighbours: 1 + 1 + wildcard pays 300 and gives a
// 2, then three twos pay 600. The what texts become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Board, Merges,
    ::testing::Values(Merge{.what = "ThreesUpAndLeft",
                            .rows = {". . . . . .", ". . 3 . . .", ". 3 . . . .", ". . . . . .",
                                     ". . . . . .", ". . . . . ."},
                            .current = 3,
                            .x = 2,
                            .y = 2,
                            .result = 4,
                            .points = 900,
                            .sound = "level5",
                            .consumed = {{2, 1}, {1, 2}}},
                      Merge{.what = "SquareOfTwos",
                            .rows = {"2 2 . . . .", "2 . . . . .", ". . . . . .", ". . . . . .",
                                     ". . . . . .", ". . . . . ."},
                            .current = 2,
                            .x = 1,
                            .y = 1,
                            .result = 3,
                            .points = 800,
                            .sound = "level5",
                            .consumed = {{0, 0}, {1, 0}, {0, 1}}},
                      Merge{.what = "ChainFromFourToSix",
                            .rows = {". . . . . .", ". 4 4 . . .", ". . . 5 . .", ". . . 5 . .",
                                     ". . . . . .", ". . . . . ."},
                            .current = 4,
                            .x = 3,
                            .y = 1,
                            .result = 6,
                            .points = 2700,
                            .sound = "level6",
                            .consumed = {{1, 1}, {2, 1}, {3, 2}, {3, 3}}},
                      Merge{.what = "NinesMakeATenAndStop",
                            .rows = {". . . . . .", "9 9 . 10 . .", ". . . 10 . .", ". . . . . .",
                                     ". . . . . .", ". . . . . ."},
                            .current = 9,
                            .x = 2,
                            .y = 1,
                            .result = 10,
                            .points = 2700,
                            .sound = "level6",
                            .consumed = {{0, 1}, {1, 1}}},
                      Merge{.what = "WildcardTakesOneThenChainsIntoTheTwos",
                            .rows = {". . . . . .", "1 1 . 2 2 .", ". . . . . .", ". . . . . .",
                                     ". . . . . .", ". . . . . ."},
                            .current = 101,
                            .x = 2,
                            .y = 1,
                            .result = 3,
                            .points = 900,
                            .sound = "level5",
                            .consumed = {{0, 1}, {1, 1}, {3, 1}, {4, 1}}},
                      Merge{.what = "WildcardWithTwoSevens",
                            .rows = {". . . . . .", ". 7 . . . .", ". 7 . . . .", ". . . . . .",
                                     ". . . . . .", ". . . . . ."},
                            .current = 101,
                            .x = 1,
                            .y = 3,
                            .result = 8,
                            .points = 2100,
                            .sound = "level9",
                            .consumed = {{1, 1}, {1, 2}}},
                      Merge{.what = "RelicsOneIntoRelicTwo",
                            .rows = {". . . . . .", "R1 R1 . . . .", ". . . . . .", ". . . . . .",
                                     ". . . . . .", ". . . . . ."},
                            .current = 101,
                            .x = 2,
                            .y = 1,
                            .result = 201,
                            .points = 300,
                            .sound = "level11",
                            .consumed = {{0, 1}, {1, 1}}}),
    [](const auto& p) { return std::string(p.param.what); });

// Two equal tiles are one short of a merge, so the placed 3 and its neighbour both stay.
TEST_F(RulesScene, ALoneNeighbourDoesNotMergeAndTheSelectionPulsesAlone) {
  openOn({". . . . . .", ". . 3 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         3);
  tapCell(2, 2);
  EXPECT_FALSE(engine().behaviour<Jew>(find("jew_2_1"))->isZoom);
  EXPECT_TRUE(engine().behaviour<Jew>(board()->selectionView())->isZoom);
  EXPECT_TRUE(board()->pulsing().empty());
  tapCell(2, 2);
  EXPECT_EQ(cell(2, 2), 3);
  EXPECT_EQ(cell(2, 1), 3);
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(profile().cScore, 0);
  // An ordinary placement counts as a step, unlike the merges above, which leave gameStep at 0.
  EXPECT_EQ(profile().gameStep, 1);
}

// Choosing a cell with no matching neighbours must release the tiles that the earlier choice set
// pulsing.
TEST_F(RulesScene, MovingTheChoiceStopsThePreviousPulses) {
  openOn({". . . . . .", ". . 3 . . .", ". 3 . . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
         3);
  tapCell(2, 2);
  // Makes sure the pulse had begun; otherwise the checks for its end would pass without showing
  // anything.
  ASSERT_TRUE(engine().behaviour<Jew>(find("jew_2_1"))->isZoom);
  tapCell(5, 5);
  EXPECT_FALSE(engine().behaviour<Jew>(find("jew_2_1"))->isZoom);
  EXPECT_FALSE(engine().behaviour<Jew>(find("jew_1_2"))->isZoom);
  // The flag falls with the tap, but the scale is compared only after it has had time to return to
  // rest.
  runSeconds(1.2);
  EXPECT_FLOAT_EQ(view("jew_2_1")->scale.x, Jew::kRestScale);
}

}  // namespace
}  // namespace gd
