// The board view: the scene's named objects, the ground, cell positions, tile views, grid
// markers and the edge pieces around the open cells.
#include <algorithm>
#include <array>

#include "board/cell_names.h"
#include "board/jew.h"
#include "board/panel_buy_item.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "profile/game_data.h"
#include "profile/round.h"
#include "rules/edges.h"
#include "rules/grid.h"

namespace gd {

std::string TouchGame::artSet() const {
  return std::to_string(service<GameData>().mapType);
}

std::string TouchGame::tileTemplate(int32_t code) const {
  return "j" + std::to_string(code) + "_" + artSet();
}

void TouchGame::findSceneObjects() {
  Engine& e = engine();
  moneyC = e.need("moneyC");
  if (const View* counter = e.get(moneyC)) counterScale_ = counter->scale;
  bg = e.need("gridbg");
  grideage = e.need("grideage");
  selected = e.need("selected");
  scoreTxtTitle = e.need("scoreTxtTitle");
  scoreTxt = e.need("scoreTxt");
  lb_scoreTxt = scoreTxt;
  container = e.need("jcontainer");
  explodeanim = e.need("explodeanim");
  activeitemanim = e.need("activeitemanim");
  pickitemanim = e.need("pickitemanim");
  ready0 = e.need("ready0");
  ready1 = e.need("ready1");
  ready2 = e.need("ready2");
  preview = e.need("preview");
  lbcScoreg0 = lbcScore0 = e.need("lbcScore0");
  lbcScoreg1 = lbcScore1 = e.need("lbcScore1");
  lbcScoreg2 = lbcScore2 = e.need("lbcScore2");
  finger = e.need("hand");
  buyItemPanel = e.need("buyItemPanel");
  buyItemContainer = e.views().findChild(buyItemPanel, "buyItemContainer");
  spHelp = e.need("spHelp");
  Black = e.need("Black");
  panelScoreBoard = e.need("panelScoreBoard");
  tutorContext = e.need("tutorContext");
  // The coin label is the first labelled view under "money".
  lbCoinView = {};
  for (ViewId id : e.views().subtree(e.need("money"))) {
    if (e.get(id)->label.present) {
      lbCoinView = id;
      break;
    }
  }
}

void TouchGame::setLabel(ViewId view, const std::string& text) {
  if (View* v = engine().get(view)) v->label.text = text;
}

// The scene's layout draws its tile pictures (item buttons, shop icons, the score board's rows)
// in the default art set; they are shown in the player's set, like every tile the board makes.
void TouchGame::showArtSet() {
  const std::string suffix = "_" + artSet();
  ViewPool& views = engine().views();
  for (ViewId id : views.all()) {
    std::string& image = views.get(id)->sprite.image;
    const std::size_t cut = image.rfind('_');
    if (image.size() < 2 || image[0] != 'j' || cut == std::string::npos) continue;
    const std::string_view name(image);
    // Both parts must parse as codes, so other pictures whose names start with j keep their image.
    // With set 3, "j12_1" splits at index 3 into "12" and "1" and becomes "j12_3".
    if (!parseCode(name.substr(1, cut - 1)) || !parseCode(name.substr(cut + 1))) continue;
    image.replace(cut, std::string::npos, suffix);
  }
}

void TouchGame::buildView() {
  findSceneObjects();
  showArtSet();
  ViewId ground = engine().instantiate("g10bg_" + artSet(), {0, -0.5f, 0});
  if (View* v = engine().get(ground)) v->scale = {12, 13, 1};
  const GameData& data = service<GameData>();
  setLabel(scoreTxtTitle, "Game Score: ");
  setLabel(lb_scoreTxt, std::to_string(data.cScore));
  setLabel(lbCoinView, std::to_string(data.cCoin));
  gridwidth = gridheight = kCellSize;
  for (const ShopItem& item : shopItems()) showStock(item);
  engine().setActive(buyItemPanel, false);
  loadSlotsAndViews();
  refreshEage();
  engine().setActive(finger, round_.isTutorial);
  if (round_.isTutorial) {
    engine().views().setWorldPosition(finger, setPos(finger, 1, 5, true));
    engine().setActive(spHelp, true);
    setTutorText();
  }
}

// Falls back to kCellSize while a dimension is not positive, so cells asked for before buildView
// sets the size do not all land on one spot.
std::pair<float, float> TouchGame::cellSize() const {
  return {gridwidth > 0 ? gridwidth : kCellSize, gridheight > 0 ? gridheight : kCellSize};
}

// The x term reduces to gw * (x - 3), and y grows downwards on screen. With cells of size 1 and bg
// at height 0, cell (0, 0) has its corner at (-3, 3). Each call also refreshes cameraOffstY from
// bg, so positions follow the ground.
Vec3 TouchGame::cellCorner(int x, int y) {
  const auto [gw, gh] = cellSize();
  cameraOffstY = engine().views().worldPosition(bg).y;
  return {gw * static_cast<float>(x - 6) + 3 * gw,
          cameraOffstY + 3 * gh - gh * static_cast<float>(y), 0};
}

Vec3 TouchGame::cellCentre(int x, int y) {
  const auto [gw, gh] = cellSize();
  const Vec3 offset{(gw - kCellSize) * 0.5f + kCellSize / 2,
                    (gh - kCellSize) * 0.5f + kCellSize / 2, 0};
  return cellCorner(x, y) + offset;
}

// Boxes are listed row by row, so cell (x, y) is at index y * kBoardSize + x. The edge code below
// numbers cells the other way round, x * kBoardSize + y.
std::vector<FocusBox> TouchGame::focusBoxes() {
  const auto [gw, gh] = cellSize();
  std::vector<FocusBox> out;
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) out.push_back({cellCentre(x, y), gw, gh});
  }
  return out;
}

Vec3 TouchGame::setPos(ViewId view, int x, int y, bool normal) {
  const Vec3 centre = cellCentre(x, y);
  if (!normal) {
    engine().views().rename(view, tileViewName({x, y}));
    // A monster that steps onto the chosen cell takes it: a tile chosen there goes with its
    // view, an item stays in hand aimed at the monster. A choice elsewhere stands, so the
    // player's next tap there still places.
    if (cBlock == cellKey({x, y})) {
      if (actsOnOccupied(cJewNo)) {
        cBlock.clear();
      } else {
        dropSelection();
      }
    }
  }
  return centre;
}

// Name, tag and pieces entry are set together, and tileViewAt finds the view through that entry.
// Without inContainer the view gets an empty parent handle.
ViewId TouchGame::makeTileView(int32_t code, int x, int y, bool inContainer) {
  ViewId v = engine().instantiate(tileTemplate(code), cellCentre(x, y),
                                  inContainer ? container : ViewId{});
  engine().views().rename(v, tileViewName({x, y}));
  if (View* view = engine().get(v)) view->tag = isMonster(code) ? "monster" : "jew";
  pieces.put({x, y}, v);
  glowIfCollectable(v, code);
  return v;
}

ViewId TouchGame::tileViewAt(int x, int y) const {
  return pieces.at({x, y});
}

// Gives null for a view that carries no Jew, so callers test the result before use.
Jew* TouchGame::jewOf(ViewId view) {
  return engine().behaviour<Jew>(view);
}

void TouchGame::glowIfCollectable(ViewId view, int32_t code) {
  if (code != kMaxN && code != kRelic3) return;
  if (Jew* j = jewOf(view)) j->setGlow(true);
}

void TouchGame::setZoom(ViewId view, bool on) {
  if (Jew* j = jewOf(view)) j->setZoom(on);
}

// Despite the parameter names, trow is used as x and tcol as y. The marker's handle is not kept:
// removeCGrid finds it again by the name given here.
void TouchGame::createAnGrid(int trow, int tcol) {
  ViewId g = engine().instantiate("g10_" + artSet(), cellCentre(trow, tcol));
  engine().views().rename(g, gridMarkerName({trow, tcol}));
  if (View* v = engine().get(g)) v->tag = "grid";
}

void TouchGame::removeCGrid(int cx, int cy) {
  engine().destroy(engine().find(gridMarkerName({cx, cy})));
}

// Pieces must hang under grideage, because refreshEage counts and clears that view's children.
ViewId TouchGame::createAnEage(int type, int cx, int cy, float rotation) {
  ViewId piece = engine().instantiate("g" + std::to_string(type) + "_" + artSet(),
                                      cellCentre(cx, cy), grideage);
  if (View* v = engine().get(piece)) v->rotation = rotation;
  return piece;
}

// The board's edges drawn afresh: the result is exactly one piece per entry of the edge
// pattern under "grideage". Pieces that are already in place stay (a turn changes a few cells,
// and making views is the expensive part); every other child of "grideage" goes.
void TouchGame::refreshEage() {
  const float bgY = engine().views().worldPosition(bg).y;
  const View* g = engine().get(grideage);
  // Most calls follow a tap that changed no cell: when the board, its place and the drawn
  // pieces are as the last call left them, there is nothing to do.
  if (edgesDrawnFor_ && *edgesDrawnFor_ == mapData && g &&
      g->children().size() == drawnEdges_.size() &&
      std::all_of(drawnEdges_.begin(), drawnEdges_.end(), [&](const DrawnEdge& d) {
        const View* v = engine().get(d.view);
        return v && v->parent() == grideage && d.bgY == bgY;
      })) {
    return;
  }
  const std::vector<EdgePiece> wanted = edgePieces(mapData);
  // The pattern lists the pieces cell by cell: cell i's are wanted[first[i] .. first[i + 1]).
  std::array<std::size_t, kCellCount + 1> first{};
  for (const EdgePiece& w : wanted) ++first[w.cell.x * kBoardSize + w.cell.y + 1];
  for (int i = 0; i < kCellCount; ++i) first[i + 1] += first[i];
  std::vector<bool> placed(wanted.size(), false);
  std::vector<DrawnEdge> kept;
  kept.reserve(wanted.size());
  // The drawn pieces that are no longer wanted, in the order they were drawn; and whether the
  // drawn pieces are all of "grideage"'s children, as they are unless something else changed it.
  std::vector<ViewId> unwanted;
  bool onlyDrawn = g && g->children().size() == drawnEdges_.size();
  for (const DrawnEdge& drawn : drawnEdges_) {
    const View* v = engine().get(drawn.view);
    onlyDrawn = onlyDrawn && v && v->parent() == grideage;
    bool keep = false;
    if (v && drawn.bgY == bgY && inBoard(drawn.x, drawn.y)) {
      const int cell = drawn.x * kBoardSize + drawn.y;
      for (std::size_t i = first[cell]; i < first[cell + 1] && !keep; ++i) {
        keep = !placed[i] && wanted[i].type == drawn.type && wanted[i].rotation == drawn.rotation;
        placed[i] = placed[i] || keep;
      }
    }
    if (keep) {
      kept.push_back(drawn);
    } else {
      unwanted.push_back(drawn.view);
    }
  }
  if (onlyDrawn) {
    // The children are the drawn pieces, in the same order: the unwanted ones go.
    for (ViewId piece : unwanted) engine().destroy(piece);
  } else if (g) {
    std::vector<ViewId> keep;
    keep.reserve(kept.size());
    for (const DrawnEdge& k : kept) keep.push_back(k.view);
    auto byHandle = [](ViewId a, ViewId b) {
      return a.index != b.index ? a.index < b.index : a.gen < b.gen;
    };
    std::sort(keep.begin(), keep.end(), byHandle);
    for (ViewId child : std::vector<ViewId>(g->children())) {
      if (!std::binary_search(keep.begin(), keep.end(), child, byHandle)) engine().destroy(child);
    }
  }
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (placed[i]) continue;
    const EdgePiece& p = wanted[i];
    kept.push_back({p.type, p.cell.x, p.cell.y, p.rotation,
                    createAnEage(p.type, p.cell.x, p.cell.y, static_cast<float>(p.rotation)), bgY});
  }
  drawnEdges_ = std::move(kept);
  edgesDrawnFor_ = mapData;
  crownMarks_.show(*this);
}

}  // namespace gd
