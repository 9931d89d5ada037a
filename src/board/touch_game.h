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
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/view.h"

namespace gd {

class PrefStore;

// The touch record the board receives: the view under the press and the screen position.
struct Gesture {
  ViewId pickObject;
  ScreenPoint position;
};

class TouchGame : public Behaviour {
 public:
  static constexpr int32_t maxN = 10;

  void configure(const nlohmann::json& params) override;
  void start() override;
  void update() override;

  // ---- Board model and saved board ----
  std::array<std::array<int32_t, 6>, 6> mapData{};
  void initData();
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

  // ---- Board view ----
  float gridwidth = 0, gridheight = 0;
  float cameraOffstY = 0;
  ViewId moneyC, bg, grideage, selected, scoreTxtTitle, scoreTxt, lbCoinView, container;
  ViewId explodeanim, activeitemanim, pickitemanim;
  ViewId ready0, ready1, ready2, preview;
  ViewId lbcScoreg0, lbcScoreg1, lbcScoreg2;
  ViewId redplus1, redplus2, redplus3;
  ViewId buyItemContainer, finger;
  ViewId buyItemPanel, spHelp, Black, panelScoreBoard, tutorContext;
  Vec3 setPos(ViewId view, int x, int y, bool normal);
  void createAnGrid(int trow, int tcol);
  void removeCGrid(int cx, int cy);
  void createAnEage(int type, int cx, int cy, float rotation);
  void refreshEage();
  // Makes the tile view of a code on cell (x, y), named, tagged and under the container.
  ViewId makeTileView(int32_t code, int x, int y);

  // ---- Touch input and the placement turn ----
  std::string cBlock;
  ViewId cJew;
  bool testmode = false;
  int32_t n = 0;
  Vec3 lastTestPos;
  void On_TouchStart(const Gesture& gesture);

  // ---- Combination ----
  std::map<std::string, int32_t> checkedDick;
  std::vector<std::pair<int32_t, int32_t>> wait4check;
  std::vector<ViewId> combineObjects;
  int32_t cCombineResult = 0;
  int32_t combineScore = 0;
  void checkCombine(int32_t xx, int32_t yy, int32_t isSpecial, bool isAutoCheck);
  void check4(int32_t xx, int32_t yy, int32_t type);
  bool checkDead(int32_t xx, int32_t yy, int32_t type);
  int32_t combineJews(ViewId desJew_);
  void stopZooms();

  // ---- Monsters ----
  void checkMonster();

  // ---- Scoring ----
  void showScore(const std::string& tscore, Vec3 pos, int32_t type);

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
  bool tutorialGate(int x, int y);
  void setTutorText();

 private:
  PrefStore& prefs();
};

}  // namespace gd
