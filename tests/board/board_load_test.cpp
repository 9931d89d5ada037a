// The board's load at scene start, the fresh board and the saved form.
#include <set>

#include "board/touch_game.h"
#include "board_text.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

using test::jewMap;

// Seeds the preference store, opens the scene, then compares the board's grid, the tile views
// drawn for it and the text saved back. Seeding has to come before open(), because the stored keys
// are read at scene start. SetUp marks the first launch as done, so a test that wants the tutorial
// board must delete that key again. Two parameterized suites reuse the fixture, one with damaged
// board texts and one with stored current and preview tiles.
class BoardLoad : public SceneFixture {
 protected:
  void SetUp() override { seedInt("firstPlay", 1); }
  // Every occupied cell has exactly one tile view of its code, and no other tile view exists.
  void expectViewsMatchBoard() {
    int occupied = 0;
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) {
        const int32_t code = cell(x, y);
        if (code == 0) continue;
        ++occupied;
        const View* v = view("jew_" + std::to_string(x) + "_" + std::to_string(y));
        ASSERT_NE(v, nullptr) << x << "," << y;
        EXPECT_EQ(v->templateName, board()->tileTemplate(code));
        EXPECT_EQ(v->tag, isMonster(code) ? "monster" : "jew");
      }
    }
    // The loop shows that each occupied cell has its view; equal totals then rule out extra ones,
    // such as a view left on a cell whose code is 0.
    EXPECT_EQ(static_cast<int>(tagged("jew").size() + tagged("monster").size()), occupied);
  }
};

TEST_F(BoardLoad, FirstLaunchLoadsTheTutorialBoardAndSavesNothing) {
  seedDelete("firstPlay");
  open("level1");
  EXPECT_TRUE(round().isTutorial);
  EXPECT_EQ(prefs().GetInt("firstPlay", 0), 1);
  // The encoder ends each item with "_", the last one included, while the tutorial constant stops
  // without it.
  EXPECT_EQ(encodeBoard(board()->grid()), std::string(kTutorialBoard) + "_");
  EXPECT_EQ(board()->slots().current, 1);
  EXPECT_EQ(board()->slots().preview, 2);
  EXPECT_EQ(board()->slots().side1, 0);
  EXPECT_EQ(board()->slots().side2, 0);
  // Half a second of running time lets a delayed save show up before the keys are checked.
  runSeconds(0.5);
  for (const char* key : {"jewMap", "cjew", "cpreview", "ready1", "ready2", "score", "coin"}) {
    EXPECT_FALSE(prefs().HasKey(key)) << key;
  }
  expectViewsMatchBoard();
}

TEST_F(BoardLoad, AnEmptySavedBoardIsReplacedByAFreshSixTileBoard) {
  // Thirty-six zeros are well formed but hold no tile, so there is no game to resume and the load
  // lays six tiles with codes 1 to 3.
  std::string zeros;
  for (int i = 0; i < 36; ++i) zeros += "0_";
  seedString("jewMap", zeros);
  open("level1");
  int tiles = 0;
  for (const auto& column : board()->grid()) {
    for (int32_t code : column) {
      if (code == 0) continue;
      ++tiles;
      EXPECT_GE(code, 1);
      EXPECT_LE(code, 3);
    }
  }
  EXPECT_EQ(tiles, 6);
  expectViewsMatchBoard();
  EXPECT_EQ(prefs().GetString("jewMap"), encodeBoard(board()->grid()));
}

TEST_F(BoardLoad, TheSavedBoardComesBackAndIsSavedTheSameWay) {
  const std::string saved = jewMap({"1 . . M . 10", ". 2 . . . .", ". . R1 R2 R3 .", "9 . . . . .",
                                    ". . . . 4 .", "5 . . . . 3"});
  seedString("jewMap", saved);
  seedInt("cjew", 2);
  seedInt("cpreview", 3);
  open("level1");
  // The expected grid is built straight from the rows, without the codec, so a decoder that
  // mirrored a mistake of the encoder would still be caught here.
  EXPECT_EQ(board()->grid(), test::grid({"1 . . M . 10", ". 2 . . . .", ". . R1 R2 R3 .",
                                         "9 . . . . .", ". . . . 4 .", "5 . . . . 3"}));
  expectViewsMatchBoard();
  board()->saveAllJew();
  runFrames(1);
  const std::string text = prefs().GetString("jewMap");
  EXPECT_EQ(text, saved);
  EXPECT_EQ(std::count(text.begin(), text.end(), '_'), 36);
  EXPECT_EQ(text.back(), '_');
}

TEST_F(BoardLoad, ASavedMonsterComesBackAtItsCell) {
  // Rows are y and columns are x: the M in row 0, column 1 belongs to cell (1, 0), which is item 1
  // * 6 + 0 = 6 of the text.
  seedString("jewMap", jewMap({". M . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                               ". . . . . .", ". . . . . 1"}));
  open("level1");
  EXPECT_EQ(cell(1, 0), kMonster);
  const View* m = view("jew_1_0");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->tag, "monster");
  EXPECT_TRUE(near(engine().views().worldPosition(find("jew_1_0")), board()->cellCentre(1, 0)));
}

struct DamagedCase {
  const char* name;
  std::string text;
  // An entry with code 0 says that the damaged item was dropped and its cell left empty.
  std::vector<std::pair<std::pair<int, int>, int32_t>> kept;  // cells that keep their code
};

class DamagedBoard : public BoardLoad, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedBoard, LoadsWhatIsValidAndLogsTheRest) {
  seedString("jewMap", GetParam().text);
  open("level1");
  for (const auto& [at, code] : GetParam().kept) {
    EXPECT_EQ(cell(at.first, at.second), code) << at.first << "," << at.second;
  }
  expectViewsMatchBoard();
  EXPECT_TRUE(logged("saved board"));
}

// Item 0 is a valid 4 unless it is the one replaced, which keeps the board from counting as empty
// and being swapped for a fresh one. withItem(7, "x2") starts 4_0_0_0_0_0_0_x2_0_ and runs to 36
// items.
std::string withItem(int index, const std::string& item) {
  std::string s;
  for (int i = 0; i < 36; ++i) s += (i == index ? item : (i == 0 ? "4" : "0")) + "_";
  return s;
}

// The short text stops after eight items, and both of its tiles survive. The other cases damage
// item 7 alone, so (0, 0) keeps its 4 and (1, 1) ends up empty; the huge number does not fit an
// int32_t.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedBoard,
    ::testing::Values(
        // Items i run down column i / 6: item 0 is (0, 0), item 7 is (1, 1).
        DamagedCase{"short", "4_0_0_0_0_0_0_3_", {{{0, 0}, 4}, {{1, 1}, 3}}},
        DamagedCase{"letters", withItem(7, "x2"), {{{0, 0}, 4}, {{1, 1}, 0}}},
        DamagedCase{"negative", withItem(7, "-5"), {{{0, 0}, 4}, {{1, 1}, 0}}},
        DamagedCase{"unknown code", withItem(7, "57"), {{{0, 0}, 4}, {{1, 1}, 0}}},
        DamagedCase{"item code", withItem(7, "102"), {{{0, 0}, 4}, {{1, 1}, 0}}},
        DamagedCase{"monster without art", withItem(7, "1500"), {{{0, 0}, 4}, {{1, 1}, 0}}},
        DamagedCase{"huge", withItem(7, "99999999999"), {{{0, 0}, 4}, {{1, 1}, 0}}}),
    [](const auto& p) {
      // GoogleTest wants letters, digits and underscores in test names, so the spaces are
      // replaced.
      std::string n = p.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

struct SlotCase {
  const char* name;
  int32_t cjew, cpreview;
  int32_t wantCurrent;  // 0: any fresh draw
  // True when the stored preview cannot end up as the preview, so the test checks just its range,
  // 1 to 5.
  bool previewFresh;
};

class StoredSlots : public BoardLoad, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(StoredSlots, RestoreOrDrawTheCurrentAndPreviewTiles) {
  const SlotCase& c = GetParam();
  seedString("jewMap", jewMap({"1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                               ". . . . . .", ". . . . . ."}));
  seedInt("cjew", c.cjew);
  seedInt("cpreview", c.cpreview);
  open("level1");
  TouchGame& b = *board();
  if (c.wantCurrent) {
    EXPECT_EQ(b.slots().current, c.wantCurrent);
  }
  EXPECT_GE(b.slots().current, 1);
  EXPECT_GE(b.slots().preview, 1);
  EXPECT_LE(b.slots().preview, 5);
  if (!c.previewFresh) {
    EXPECT_EQ(b.slots().preview, c.cpreview);
  }
  // These asserts stop the test before the comparisons below dereference a missing view.
  ASSERT_NE(engine().get(b.slotViews().current), nullptr);
  ASSERT_NE(engine().get(b.slotViews().preview), nullptr);
  EXPECT_EQ(engine().get(b.slotViews().current)->templateName,
            board()->tileTemplate(b.slots().current));
  EXPECT_EQ(engine().get(b.slotViews().preview)->templateName,
            board()->tileTemplate(b.slots().preview));
}

// A stored code without art is not restored. With current 66 and preview 4, the 4 moves up to
// current and a new preview is drawn; with current 3 and preview 77, the 3 stays and the preview
// alone is redrawn.
INSTANTIATE_TEST_SUITE_P(Slots, StoredSlots,
                         ::testing::Values(SlotCase{"none", 0, 0, 0, true},
                                           SlotCase{"both", 3, 4, 3, false},
                                           SlotCase{"noPreview", 3, 0, 3, true},
                                           SlotCase{"previewWithoutArt", 3, 77, 3, true},
                                           SlotCase{"currentWithoutArt", 66, 4, 4, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gd
