#pragma once
// TouchGame: the board controller of the game scene "level1", on the view "gridbg".
//
// It owns the board `mapData`, the tile slots and the tile views for the life of the scene and
// carries each turn from the press to the save. It is the orchestrator only: each topic lives
// in its own file (touch_game_*.cpp), and every rule that needs only the grid is a pure
// function in rules/ that these methods call and then draw.
//
// The layout of this header follows the topics: board and save, supply, view, turn, then
// combination, monsters, scoring, items, game over and tutorial.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/view.h"
#include "rules/grid.h"

namespace gd {

class PrefStore;
class Jew;

// The touch record the board receives: the view under the press and the screen position.
struct Gesture {
  ViewId pickObject;
  ScreenPoint position;
};

class TouchGame : public Behaviour {
 public:
  static constexpr int32_t maxN = 10;
  static constexpr float kCellSize = 0.64f;
  // Where the selection marker waits while nothing is chosen.
  static constexpr Vec3 kOffBoard{-1000, 0, 0};

  // Params: {"testmode": bool} starts the automatic play mode with the scene.
  void configure(const nlohmann::json& params) override;
  void start() override;
  void update() override;

  // ---- Board model and saved board ----
  Grid mapData{};
  void initData();
  // The slot and view part of the load, run inside the view build.
  void loadSlotsAndViews();
  void createJews();
  void initGrid();
  void saveAllJew();
  void saveReadyJew();
  void saveOthers();
  void syncCJew();

  // ---- Tile supply ----
  int32_t cJewNo = 0, cPreviewNo = 0, ready1No = 0, ready2No = 0;
  ViewId readyJew0, previewJew, readyJew1, readyJew2;
  int32_t getRnd();
  void generateNew();
  void ClearCreateNew();
  void touchReady(int32_t type);
  void showPreview(ViewId view);
  // The once-a-frame scale of the current tile view: 0.4 for items, else 0.35.
  void scaleCurrentTile();

  // ---- Board view ----
  float gridwidth = 0, gridheight = 0;
  float cameraOffstY = 0;
  ViewId moneyC, bg, grideage, selected, scoreTxtTitle, scoreTxt, lbCoinView, container;
  ViewId lb_scoreTxt;  // the view carrying the score label (lbCoinView carries the coin label)
  ViewId explodeanim, activeitemanim, pickitemanim;
  ViewId ready0, ready1, ready2, preview;
  ViewId lbcScoreg0, lbcScoreg1, lbcScoreg2;  // pop-up templates
  ViewId lbcScore0, lbcScore1, lbcScore2;     // the views carrying their labels
  ViewId redplus1, redplus2, redplus3;
  ViewId buyItemContainer, finger;
  ViewId buyItemPanel, spHelp, Black, panelScoreBoard, tutorContext;
  Vec3 setPos(ViewId view, int x, int y, bool normal);
  // The centre of cell (x, y) in world units, from the current world y of "gridbg".
  Vec3 cellCentre(int x, int y);
  // The cell size (gw, gh), also before the view build has set it.
  std::pair<float, float> cellSize() const;
  // The corner P(x, y) of the cell, before the centre offset.
  Vec3 cellCorner(int x, int y);
  void createAnGrid(int trow, int tcol);
  void removeCGrid(int cx, int cy);
  // Returns the piece made.
  ViewId createAnEage(int type, int cx, int cy, float rotation);
  void refreshEage();
  // "j" + code + "_" + mapType.
  static std::string tileTemplate(int32_t code);
  // The tile view of a code on cell (x, y): named after the cell, tagged "jew" or "monster",
  // under the container (or the scene root when `inContainer` is false).
  ViewId makeTileView(int32_t code, int x, int y, bool inContainer = true);
  // The tile view standing on cell (x, y), found by its name; none when there is none.
  ViewId tileViewAt(int x, int y) const;
  // The pulse of a view's tile behaviour (nothing when it has none).
  void setZoom(ViewId view, bool on);
  Jew* jewOf(ViewId view);
  void setLabel(ViewId view, const std::string& text);

  // ---- Touch input and the placement turn ----
  std::string cBlock;
  ViewId cJew;
  bool testmode = false;
  int32_t n = 0;
  Vec3 lastTestPos;
  void On_TouchStart(const Gesture& gesture);
  // Starts or stops the automatic play mode (the driver and tests; the layout uses the param).
  void setTestMode(bool on);
  // The cell under a world point, possibly outside 0 .. 5.
  std::pair<int, int> cellAt(Vec3 world);
  // Coins for a collected tile: pop-up at the coin counter, credit, store, label, sound.
  void creditCoins(int64_t coins);

  // ---- Combination ----
  // The search itself (its visited set and queue, `check4`) is the pure walk of rules/combine.h;
  // the board keeps what the merge needs: the views it consumes, the code it makes, its points.
  std::vector<ViewId> combineObjects;
  int32_t cCombineResult = 0;
  int32_t combineScore = 0;
  void checkCombine(int32_t xx, int32_t yy, int32_t isSpecial, bool isAutoCheck);
  bool checkDead(int32_t xx, int32_t yy, int32_t type);
  int32_t combineJews(ViewId desJew_);
  void stopZooms();

  // ---- Monsters ----
  void checkMonster();
  // A monster view on the board learns this controller and its cell (x, y).
  void bindMonster(ViewId monsterView, int x, int y);
  // The relics of the last search, three or more, merge onto `dest` standing on cell `d`: the
  // new tile takes the cell, is counted and scores. `appear` holds it back until the relics
  // have slid in.
  void mergeRelics(ViewId dest, Cell d, bool appear);

  // ---- Scoring ----
  // A pop-up of kind 0 ("+" and the points, which join `cScore`), 1 ("+" only) or 2 (the text
  // as it is) at world position `pos`.
  void showScore(const std::string& tscore, Vec3 pos, int32_t type);
  // Where a relic merge's pop-up goes: the tile's world position over the camera's orthographic
  // size, less 0.1 in x, taken in the space of the pop-ups' parent (whose scale undoes the
  // division), as a world position for showScore.
  Vec3 popupPlace(Vec3 tileWorld) const;

  // ---- Items ----
  void touchItems(const std::string& itemName);
  void generateSpecial(int32_t itemNo);
  void refreshItemIcon(const std::string& itemName);
  void itemBought(const std::string& itemName);

  // ---- Game over ----
  void gameOver();
  void gameovered();
  void waitlastjewadded();

  // ---- Tutorial ----
  std::string lang;
  int32_t tutorStep = 1;
  // The gate of a touch on (x, y) while the tutorial runs: true lets the turn go on.
  // A refused touch returns false; so does the last step's touch, which ends the script by
  // reloading the scene.
  bool tutorialGate(int x, int y);
  void setTutorText();

 private:
  PrefStore& prefs();
  void findSceneObjects();
  void buildView();
  // Slot codes from the store that no template can show are dropped (logged).
  int32_t storedSlot(std::string_view key);
  ViewId makeSlotView(int32_t code, ViewId at, Vec3 scale);
  void slideToSlot(ViewId view, ViewId slot);
  void swapWithSide(int k);
  void parkInSide(int k);
  void runTestTouch();
  void markerOff();
  // Takes the selection view off the board and forgets the chosen cell.
  void dropSelection();
  // Steps of the turn.
  void touchOccupied(int x, int y);
  void pickUp(int x, int y);
  void confirmItem(int x, int y, int32_t c, ViewId target);
  void bombedMonster(int x, int y, int32_t c);
  void touchEmpty(int x, int y);
  void confirmPlacement(int x, int y);
  // Takes a cell's view off the board's names and tags at once (it may linger as an effect).
  void detachFromCell(ViewId view, std::string_view newName);
  // Removes a tile view and marker that a fresh board put on a cell the turn then rewrites.
  void clearCellViews(int x, int y);
  // The edge pieces on the board, as drawn by the last refreshEage.
  struct DrawnEdge {
    int type = 0, x = 0, y = 0, rotation = 0;
    ViewId view;
    float bgY = 0;  // the board's place when it was drawn
  };
  std::vector<DrawnEdge> drawnEdges_;
  bool testLoopRunning_ = false;
  // Set by a bomb or mover confirmed on an empty cell: that turn saves nothing.
  bool cancelledItem_ = false;
};

}  // namespace gd
