// The board view: edge pieces, the tile pulse and the cell positions.
#include <regex>
#include <set>

#include "board/cell_names.h"
#include "board/jew.h"
#include "board/touch_game.h"
#include "board_text.h"
#include "profile/game_data.h"
#include "rules/edges.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

// Checks what the open board draws against what the grid and the edge rules ask for. It reads back
// the edge pieces under "grideage" by their world position, the tile pulse by the view's scale,
// and the cell positions and names by handing a tile to setPos. The later tests look at the art
// and the scene itself: templates exist in both sets, one scene keeps to one set, and the named
// objects are there. Without a stored "mapType" the pieces come from set 2, which the expected
// edge names assume.
class BoardView : public SceneFixture {
 protected:
  void openWith(const std::array<std::string_view, 6>& rows) {
    seedInt("firstPlay", 1);
    seedString("jewMap", test::jewMap(rows));
    seedInt("cjew", 2);
    seedInt("cpreview", 3);
    open("level1");
  }
  // The edge pieces standing on cell (x, y): "template@rotation".
  std::vector<std::string> piecesAt(int x, int y) {
    std::vector<std::string> out;
    const Vec3 centre = board()->cellCentre(x, y);
    for (ViewId id : engine().get(find("grideage"))->children()) {
      if (!near(engine().views().worldPosition(id), centre)) continue;
      const View* v = engine().get(id);
      // Cast to int so that the rotation reads -90 with no decimals, as in the expected strings.
      out.push_back(v->templateName + "@" + std::to_string(static_cast<int>(v->rotation)));
    }
    return out;
  }
};

TEST(CellNames, AreTheCellsInDecimal) {
  EXPECT_EQ(cellKey({3, 0}), "3_0");
  EXPECT_EQ(tileViewName({3, 0}), "jew_3_0");
  EXPECT_EQ(gridMarkerName({5, 2}), "grid_5_2");
}

// The pieces are listed in the order in which they hang under "grideage", since the two lists are
// compared element by element.
struct EdgeCase {
  const char* what;
  std::array<std::string_view, 6> rows;
  Cell cell;
  std::vector<std::string> pieces;  // "template@rotation"
};

constexpr std::array<std::string_view, 6> kOneTile{". . . . . .", ". . . . . .", ". . . . . .",
                                                   ". . . 1 . .", ". . . . . .", ". . . . . ."};

TEST_F(BoardView, EdgePiecesByCell) {
  const EdgeCase cases[] = {
      {"top-left border", kOneTile, {0, 0}, {"g7_2@0"}},
      {"bottom-right border", kOneTile, {5, 5}, {"g2_2@-90"}},
      {"inner open cell", kOneTile, {1, 1}, {}},
      {"a tile's cell gets nothing", kOneTile, {3, 3}, {}},
      {"enclosed cell: closed piece, no corners",
       {". . . . . .", ". . 1 . . .", ". 2 . 3 . .", ". . 4 . . .", ". . . . . .", ". . . . . ."},
       {2, 2},
       {"g3_2@0"}},
      {"inner corners: a tile up-left and one down-right",
       {"1 . . . . .", ". . . . . .", ". . 2 . . .", ". . . . . .", ". . . . . .", ". . . . . ."},
       {1, 1},
       {"g111_2@0", "g112_2@-90"}},
      {"a monster's cell is drawn like an empty one",
       {"M . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . 1"},
       {0, 0},
       {"g7_2@0"}},
  };
  for (const EdgeCase& c : cases) {
    openWith(c.rows);
    EXPECT_EQ(piecesAt(c.cell.x, c.cell.y), c.pieces) << c.what;
  }
}

// After turns the pieces under "grideage" are exactly those the pattern asks for: none left
// over from the board before.
TEST_F(BoardView, RedrawnEdgesMatchTheBoardAfterTurns) {
  openWith(kOneTile);
  for (Cell c : {Cell{2, 3}, Cell{0, 0}, Cell{5, 5}, Cell{3, 2}}) {
    tapCell(c.x, c.y);
    tapCell(c.x, c.y);
    // Multisets ignore the order of the pieces but count them, so a leftover duplicate of a
    // correct piece still makes the two differ.
    std::multiset<std::string> want, have;
    // Worked out from the grid as it stands after the turn, so a merge or a randomly drawn tile
    // needs no special case. After the first turn the open top-left corner gives "g7_2@0@00".
    for (const EdgePiece& p : edgePieces(board()->grid())) {
      want.insert("g" + std::to_string(p.type) + "_2@" + std::to_string(p.rotation) + "@" +
                  std::to_string(p.cell.x) + std::to_string(p.cell.y));
    }
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) {
        for (const std::string& p : piecesAt(x, y)) {
          have.insert(p + "@" + std::to_string(x) + std::to_string(y));
        }
      }
    }
    EXPECT_EQ(have, want) << "after " << c.x << "," << c.y;
  }
}

TEST_F(BoardView, APulseRepeatsUntilTurnedOffAndRestsAtHalfScale) {
  openWith(
      {"1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  const ViewId tile = find("jew_0_0");
  Jew* jew = engine().behaviour<Jew>(tile);
  ASSERT_NE(jew, nullptr);
  jew->setZoom(true);
  runSeconds(0.5);
  EXPECT_NEAR(engine().get(tile)->scale.x, 0.4f, 0.02f);
  runSeconds(1.0);  // one and a half cycles in: shrinking again
  EXPECT_NEAR(engine().get(tile)->scale.x, 0.4f, 0.02f);
  EXPECT_FALSE(jew->stoped);
  jew->setZoom(false);
  // Read with no frame in between: turning the pulse off sets the resting scale of 0.5 itself. The
  // wait below is longer than one cycle of a second, so a pulse still running would have moved the
  // scale.
  EXPECT_FLOAT_EQ(engine().get(tile)->scale.x, 0.5f);
  EXPECT_TRUE(jew->stoped);
  runSeconds(1.2);
  EXPECT_FLOAT_EQ(engine().get(tile)->scale.x, 0.5f);
}

TEST_F(BoardView, SetPosRenamesAndDropsAChoiceOfThatCellOnly) {
  openWith(
      {"1 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
  tapCell(3, 3);
  ASSERT_EQ(board()->chosenCell(), "3_3");
  const ViewId tile = find("jew_0_0");
  // The last argument decides the renaming: false gives the tile the name of cell (4, 2), while
  // the later call with true returns the centre of (1, 1) and leaves the name alone.
  const Vec3 centre = board()->setPos(tile, 4, 2, false);
  EXPECT_EQ(engine().get(tile)->name(), "jew_4_2");
  EXPECT_EQ(board()->chosenCell(), "3_3");
  const float bgY = worldOf("gridbg").y;
  // Column 4 gives 2.56 - 1.6 = 0.96, and row 2 gives 2.24 - 1.28 = 0.96 above "gridbg"; y falls
  // as the row number grows.
  EXPECT_NEAR(centre.x, 0.64f * 4 - 1.6f, 1e-5f);
  EXPECT_NEAR(centre.y, bgY + 2.24f - 0.64f * 2, 1e-5f);
  EXPECT_TRUE(near(board()->setPos(tile, 1, 1, true), board()->cellCentre(1, 1)));
  EXPECT_EQ(engine().get(tile)->name(), "jew_4_2");
  board()->setPos(tile, 3, 3, false);
  EXPECT_EQ(board()->chosenCell(), "");
  EXPECT_FALSE(engine().get(board()->selectionView()));
}

// A new tile code or edge type has to be added to these lists by hand, or a template missing from
// one of the sets goes unnoticed here.
TEST_F(BoardView, EveryTileTemplateExistsInBothArtSets) {
  open("level1");
  for (const char* set : {"1", "2"}) {
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 101, 102, 103, 200, 201, 202, 1001}) {
      EXPECT_TRUE(engine().layouts().templateDesc("j" + std::to_string(code) + "_" + set)) << code;
    }
    for (int type : {1, 2, 3, 5, 6, 7, 10, 11, 13, 14, 16, 111, 112}) {
      EXPECT_TRUE(engine().layouts().templateDesc("g" + std::to_string(type) + "_" + set)) << type;
    }
    EXPECT_TRUE(engine().layouts().templateDesc(std::string("g10bg_") + set));
  }
}

// A stored art set 1 draws every picture of the game scene in set 1: the loaded tiles, the new
// ones, the slots, the item buttons and the score board's rows.
TEST_F(BoardView, OneArtSetPerSceneFromTheStoredMapType) {
  // Tiles "j<code>_<set>", markers, edges and the ground "g<type>_<set>", "g10bg_<set>".
  static const std::regex kArtPicture("[jg][0-9]+(?:bg)?_([0-9]+)");
  seedInt("mapType", 1);
  openWith(kOneTile);
  tapCell(0, 0);
  tapCell(0, 0);
  runSeconds(0.5);
  int tilePictures = 0;
  for (ViewId id : engine().views().all()) {
    const View* v = engine().get(id);
    for (const std::string& picture : {v->templateName, v->sprite.image}) {
      std::smatch set;
      // The whole name has to match, and group 1 is the set: "j102_1" gives "1", and so does
      // "g10bg_1". Other names are passed over.
      if (!std::regex_match(picture, set, kArtPicture)) continue;
      ++tilePictures;
      EXPECT_EQ(set[1], "1") << v->name() << " shows " << picture;
    }
  }
  // Guards the loop: if no name matched the pattern, the set check above would not have run at
  // all.
  EXPECT_GT(tilePictures, 20);
}

// No "firstPlay" is seeded, so this opens on the tutorial. Objects for other moments, such as
// "gameover" and "buyItemPanel", have to be in the scene from the start too.
TEST_F(BoardView, TheSceneHoldsEveryNamedObject) {
  open("level1");
  for (const char* name : {"gridbg",         "grideage",     "jcontainer",   "selected",
                           "ready0",         "ready1",       "ready2",       "preview",
                           "moneyC",         "money",        "scoreTxt",     "scoreTxtTitle",
                           "lbcScore0",      "lbcScore1",    "lbcScore2",    "explodeanim",
                           "activeitemanim", "pickitemanim", "allfit",       "bomb",
                           "shove",          "redplus1",     "redplus2",     "redplus3",
                           "hand",           "gameover",     "buyItemPanel", "buyItemContainer",
                           "btnMoneyBuy",    "btnYes",       "btnNo",        "panelScoreBoard",
                           "basicScore",     "totalScore",   "btnAgain",     "sj1",
                           "sj12",           "Black",        "spHelp",       "tutorContext"}) {
    EXPECT_TRUE(find(name)) << name;
  }
  EXPECT_EQ(view("scoreTxtTitle")->label.text, "Game Score: ");
}

}  // namespace
}  // namespace gd
