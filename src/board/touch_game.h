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

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/cell_views.h"
#include "board/crown_marks.h"
#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/view.h"
#include "profile/round.h"
#include "profile/undo_point.h"
#include "rules/grid.h"
#include "rules/turn.h"

namespace gd {

class PrefStore;
class Jew;
struct ShopItem;
struct Move;
struct QuestLevel;

// The touch record the board receives: the view under the press and the screen position.
struct Gesture {
  ViewId pickObject;
  ScreenPoint position;
};

class TouchGame : public Behaviour {
 public:
  static constexpr float kCellSize = 0.64f;
  // Where the selection marker waits while nothing is chosen.
  static constexpr Vec3 kOffBoard{-1000, 0, 0};

  ~TouchGame() override;
  // Params: {"testmode": bool} starts the automatic play mode with the scene.
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;
  // The keyboard cursor stops on each of the 36 cells.
  std::vector<FocusBox> focusBoxes() override;

  // ---- What the rest of the game reads of the board ----
  const Grid& grid() const { return mapData; }
  // The codes of the current tile, the preview and the two side slots (0: empty).
  struct Slots {
    int32_t current = 0, preview = 0, side1 = 0, side2 = 0;
  };
  Slots slots() const { return {cJewNo, cPreviewNo, ready1No, ready2No}; }
  // The views showing them, in the same order.
  struct SlotViews {
    ViewId current, preview, side1, side2;
  };
  SlotViews slotViews() const { return {readyJew0, previewJew, readyJew1, readyJew2}; }
  // The cell key ("x_y") of the cell a first tap chose, "" while none is chosen.
  const std::string& chosenCell() const { return cBlock; }
  // The current tile shown on the chosen cell (or an item's view on its target); none while
  // nothing is chosen.
  ViewId selectionView() const { return cJew; }
  // The tutorial's step (1 .. 13; past the last once it has ended).
  int32_t tutorialStep() const { return tutorStep; }
  // The centre of cell (x, y) in world units, from the current world y of "gridbg".
  Vec3 cellCentre(int x, int y);
  // "j" + code + "_" + mapType.
  std::string tileTemplate(int32_t code) const;
  // The view of the board piece on cell (x, y); none when the cell holds none.
  ViewId tileViewAt(int x, int y) const;
  // The views the preview of the chosen cell pulses, and the points that merge would score.
  const std::vector<ViewId>& pulsing() const { return combineObjects; }
  int32_t previewScore() const { return combineScore; }
  // The hidden templates the score pop-ups of kinds 0, 1 and 2 are copies of.
  std::array<ViewId, 3> popupTemplates() const { return {lbcScoreg0, lbcScoreg1, lbcScoreg2}; }
  // The touches the automatic play mode has made.
  int32_t testTouches() const { return n; }

  // ---- What the rest of the game asks of it ----
  // The item buttons: use the item in stock, or open its shop.
  void touchItems(const std::string& itemName);
  // The Undo item: the last turn taken back, and everything it changed, as it was before it
  // (the board, the slots, the score, the counters, the random state, the coins it paid).
  // Refused with a word on the board in the tutorial, once the game is over, while a panel is
  // up, and when there is no turn to take back (none yet in this game, or it was just undone).
  // True when it was taken back.
  bool undoLastTurn();
  // Why an undo cannot be made now; "" when it can.
  std::string undoRefusal() const;
  // A recorded move played as the player made it: a tap on a cell, a slot, or an item in stock.
  void playMove(const Move& move);
  // Whether the board takes the next move now: no monster step due, no press waiting, no panel
  // up, the game not over.
  bool readyForMove() const;
  // No monster step is due and no press waits: the board shows all that was played.
  bool settled() const { return stepsDue_ == 0 && heldPresses_.empty(); }
  // The game is on and nothing holds the board: its time runs.
  bool readyForPlay() const;
  // The item shop sold `itemName`: it goes into stock.
  void itemBought(const std::string& itemName);
  // Starts or stops the automatic play mode (the driver and tests; the layout uses the param).
  void setTestMode(bool on);
  bool inTestMode() const { return testmode; }
  // The supply's next tile, drawn with `monsters` on the board.
  int32_t getRnd(int monsters);
  // Writes the board, the slots, the score and the coins to the store.
  void saveAllJew();
  // A monster view on the board learns this controller and its cell (x, y).
  void bindMonster(ViewId monsterView, int x, int y);
  // A monster's step from one cell to the next: the grid and the cell table follow. False (and
  // nothing changes) when `monsterView` is not the piece on `from` (lifted, merged, replaced).
  bool monsterStepped(ViewId monsterView, Cell from, Cell to);
  // A monster was told to step, and took the step (or never will): presses on the board, its
  // slots and its items wait while any step is due, then play in order.
  void stepStarted() { ++stepsDue_; }
  void stepEnded() {
    if (stepsDue_ > 0) --stepsDue_;
  }
  // The centre of cell (x, y) for `view`; unless `normal`, the view takes the cell's name (a
  // monster stepping onto it) and a choice of that cell is dropped.
  Vec3 setPos(ViewId view, int x, int y, bool normal);

 private:
  // The benchmarks time single steps of a turn.
  friend class TouchGameProbe;

  // ---- Board model and saved board ----
  Grid mapData{};
  // The view of each cell's board piece, kept beside the grid.
  CellViews pieces;
  void initData();
  // The slot and view part of the load, run inside the view build.
  void loadSlotsAndViews();
  void createJews();
  void initGrid();
  void saveReadyJew();
  void saveOthers();
  void syncCJew();

  // ---- Tile supply ----
  int32_t cJewNo = 0, cPreviewNo = 0, ready1No = 0, ready2No = 0;
  ViewId readyJew0, previewJew, readyJew1, readyJew2;
  // The supply draws with the number of monsters on the board as the turn left it before its
  // monster pass.
  void generateNew(int monsters);
  void ClearCreateNew(int monsters);
  void touchReady(int32_t type);
  void showPreview(ViewId view);
  // A piece in a slot is drawn at a share of its size on the board; the NEXT stone fills most
  // of its slot, so its digit reads at a glance.
  static constexpr float kSlotShare = 0.7f, kItemShare = 0.8f, kPreviewShare = 0.6f;
  // The scale of a view of `code` drawn at `share` of its board size.
  Vec3 slotScale(int32_t code, float share) const;
  // The once-a-frame scale of the current tile view: items at kItemShare, the rest kSlotShare.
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
  ViewId buyItemContainer, finger;
  ViewId buyItemPanel, spHelp, Black, panelScoreBoard, tutorContext;
  // The cell size (gw, gh), also before the view build has set it.
  std::pair<float, float> cellSize() const;
  // The corner P(x, y) of the cell, before the centre offset.
  Vec3 cellCorner(int x, int y);
  void createAnGrid(int trow, int tcol);
  void removeCGrid(int cx, int cy);
  // Returns the piece made.
  ViewId createAnEage(int type, int cx, int cy, float rotation);
  void refreshEage();
  // The board's art set: the number after the last "_" of its template names.
  std::string artSet() const;
  // The tile view of a code on cell (x, y): named after the cell, tagged "jew" or "monster",
  // under the container (or the scene root when `inContainer` is false).
  ViewId makeTileView(int32_t code, int x, int y, bool inContainer = true);
  // The pulse of a view's tile behaviour (nothing when it has none).
  void setZoom(ViewId view, bool on);
  // Tens and relics 3 shimmer so that players know a tap collects them.
  void glowIfCollectable(ViewId view, int32_t code);
  Jew* jewOf(ViewId view);
  void setLabel(ViewId view, const std::string& text);

  // ---- Touch input and the placement turn ----
  std::string cBlock;
  ViewId cJew;
  bool testmode = false;
  int32_t n = 0;
  Vec3 lastTestPos;
  void On_TouchStart(const Gesture& gesture);
  // The cell under a world point, possibly outside 0 .. 5.
  std::pair<int, int> cellAt(Vec3 world);
  // Coins for a collected tile: pop-up at the coin counter, credit and store at once, sound;
  // the counter counts up to the new total while the coins fly to it.
  void creditCoins(int64_t coins);
  // The coin counter shows the profile's number on show (which counts up after a collect).
  void showCoinCount();
  void liftOff(ViewId piece);
  void coinBurst(Vec3 from);

  // ---- Combination ----
  // The search itself (its visited set and queue, `check4`) is the pure walk of rules/combine.h;
  // the board keeps what the merge needs: the views it consumes, the code it makes, its points.
  std::vector<ViewId> combineObjects;  // the views the preview pulses
  int32_t cCombineResult = 0;          // what the previewed group would make ...
  int32_t combineScore = 0;            // ... and its points
  void checkCombine(int32_t xx, int32_t yy, int32_t isSpecial, bool isAutoCheck);
  bool checkDead(int32_t xx, int32_t yy, int32_t type);
  // Draws a merge the rules worked out onto `destView` standing on cell `dest`: the merged views
  // slide in and go, the one on `dest` rises and fades; the preview's pulse ends. Returns how
  // many tiles merged (0 when the merge is none). The grid is the rules' business.
  int32_t combineJews(const Merge& merge, ViewId destView, Cell dest);
  void stopZooms();

  // ---- Monsters ----
  // Shows the monster pass of a turn: each trapped group turns into relics 1, which may merge.
  void checkMonster(const std::vector<TrappedGroup>& trapped);
  // Every monster on the board has a step due, taken in cell order (column by column).
  void stepMonsters();
  // Relics, three or more, merge onto `dest` standing on cell `d`: the new tile takes the cell,
  // is counted and scores. `appear` holds it back until the relics have slid in.
  void mergeRelics(const Merge& relics, ViewId dest, Cell d, bool appear);

  // ---- Scoring ----
  // A pop-up of kind 0 ("+" and the points, which join `cScore`), 1 ("+" only) or 2 (the text
  // as it is) at world position `pos`.
  void showScore(const std::string& tscore, Vec3 pos, int32_t type);
  // Where the points of a merge show: just above the cell of the tile it made.
  Vec3 popupAbove(Cell c);
  Vec3 insideBoard(ViewId popup, Vec3 pos) const;

  // ---- Items ----
  void generateSpecial(int32_t itemNo);
  void refreshItemIcon(const std::string& itemName);
  // An item's button shows how many are held ("x2"), or its buy badge when none is.
  void showStock(const ShopItem& item);

  // ---- Game over ----
  void gameOver();
  // A stored board with no empty cell is a game whose end a quit or a kill cut short.
  void endFullStoredBoard();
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

  PrefStore& prefs();
  void sfx(std::string_view clip) const;
  void findSceneObjects();
  void showArtSet();
  void buildView();
  // The game's random source: a fresh quest's own seed, the stored state of a game in progress,
  // or a new seed from the session's source for a new game (and for a state that is damaged).
  void loadRandom(const QuestLevel* freshQuest);
  // Slot codes from the store that no template can show are dropped (logged).
  int32_t storedSlot(std::string_view key);
  ViewId makeSlotView(int32_t code, ViewId at, float share);
  void slideToSlot(ViewId view, ViewId slot, int32_t code);
  void swapWithSide(int k);
  void parkInSide(int k);
  void runTestTouch();
  void markerOff();
  // Takes the selection view off the board and forgets the chosen cell.
  void dropSelection();
  // Steps of the turn.
  // What a touch on the board did: nothing (nothing is saved), a choice, or a turn played.
  enum class Touched { Nothing, Chosen, Played };
  Touched touchOccupied(int x, int y);
  // Collects a 10 or a relic 3 on the cell; false when it holds neither.
  bool pickUp(int x, int y);
  void confirmItem(int x, int y, ViewId target);
  void bombedMonster(const TurnOutcome& out);
  Touched touchEmpty(int x, int y);
  void confirmPlacement(const TurnOutcome& out);
  // Takes a cell's view off the board's names and tags at once (it may linger as an effect).
  void detachFromCell(ViewId view, std::string_view newName);
  // The views and markers of a fresh board's tiles.
  void showFreshBoard(std::span<const Placement> tiles);
  // The edge pieces on the board, as drawn by the last refreshEage.
  struct DrawnEdge {
    int type = 0, x = 0, y = 0, rotation = 0;
    ViewId view;
    float bgY = 0;  // the board's place when it was drawn
  };
  std::vector<DrawnEdge> drawnEdges_;
  std::optional<Grid> edgesDrawnFor_;  // the board the last refreshEage drew
  Round round_;  // the game this scene plays, handed to the session while the scene lasts
  // The stored game as it stood before the last turn of this scene, until it is undone, and as
  // it stood at the first touch of the turn under way.
  std::optional<UndoPoint> undo_;
  std::optional<UndoPoint> turnStart_;
  int stepsDue_ = 0;
  std::deque<Vec3> heldPresses_;  // presses that came while steps were due, oldest first
  // A press at a world point on the board, a slot or an item.
  void press(Vec3 world);
  void refuseUndo(const std::string& why);
  // Adds a move to the game's stored moves (none in the tutorial).
  void recordMove(const Move& move);
  // The game as it stood before its first move, kept once (a new game keeps "fresh").
  void keepStart();
  double lastUpdate_ = -1;  // game time of the last update, for the time played
  bool testLoopRunning_ = false;
  Vec3 counterScale_{1, 1, 1};  // the coin counter's own scale, which its bump returns to
  CrownMarks crownMarks_;
};

}  // namespace gd
