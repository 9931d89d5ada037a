// The board model and its saved form: the load at scene start, the fresh six-tile board and
// the save after each turn.
#include "board/jew.h"
#include "board/saved_board.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "rules/board_codec.h"
#include "rules/draws.h"

namespace gd {

void TouchGame::initData() {
  lang = "en";
  PrefStore& store = prefs();
  std::string s = store.GetString(keys::kJewMap, "");
  mapData = {};
  if (store.GetInt(keys::kFirstPlay, 0) == 0) {
    store.SetInt(keys::kFirstPlay, 1);
    GameData::isTutorial = true;
  }
  if (GameData::isTutorial) s = std::string(kTutorialBoard);
  if (!s.empty()) {
    SavedBoard saved = readSavedBoard(s);
    for (const std::string& problem : saved.problems) {
      engine().log().warn("saved board: " + problem + "; that cell starts empty");
    }
    mapData = saved.grid;
  }
  GameData::getInstance().loadForGameScene();
}

int32_t TouchGame::storedSlot(std::string_view key) {
  const int32_t code = prefs().GetInt(key, 0);
  if (code == 0 || engine().layouts().templateDesc(tileTemplate(code))) return code;
  engine().log().warn("stored tile slot \"" + std::string(key) + "\" holds " +
                      std::to_string(code) + ", which no tile shows; the slot starts empty");
  return 0;
}

void TouchGame::loadSlotsAndViews() {
  cJewNo = storedSlot(keys::kCJew);
  cPreviewNo = storedSlot(keys::kCPreview);
  int32_t r1 = storedSlot(keys::kReady1);
  int32_t r2 = storedSlot(keys::kReady2);
  if (GameData::isTutorial) {
    cJewNo = 1;
    cPreviewNo = 2;
    r1 = r2 = 0;
  }
  constexpr Vec3 kRestoredSide{0.35f, 0.35f, 0.35f};
  if (r1 != 0) {
    readyJew1 = makeSlotView(r1, ready1, kRestoredSide);
    ready1No = r1;
  }
  if (r2 != 0) {
    readyJew2 = makeSlotView(r2, ready2, kRestoredSide);
    ready2No = r2;
  }
  if (cJewNo != 0) {
    // A current tile without a usable preview gets a freshly drawn one.
    while (cPreviewNo <= 0) cPreviewNo = getRnd();
    readyJew0 = makeSlotView(cJewNo, ready0, {0.35f, 0.35f, 1});
    previewJew = makeSlotView(cPreviewNo, preview, {0.2f, 0.2f, 0.2f});
  } else {
    ClearCreateNew();
  }
  for (int i = 0; i < kCellCount; ++i) {
    const int x = i / kBoardSize;
    const int y = i % kBoardSize;
    const int32_t code = mapData[x][y];
    if (code == 0) continue;
    if (!engine().layouts().templateDesc(tileTemplate(code))) {
      engine().log().warn("saved board: no tile shows code " + std::to_string(code) +
                          "; that cell starts empty");
      mapData[x][y] = 0;
      continue;
    }
    ViewId v = makeTileView(code, x, y);
    if (isMonster(code)) bindMonster(v, x, y);
  }
  // Markers for the loaded tiles first: a fresh board lays its own.
  initGrid();
  ViewPool& views = engine().views();
  if (views.findAllByTag("jew").empty() && views.findAllByTag("monster").empty()) createJews();
}

void TouchGame::createJews() {
  for (const Placement& p : freshBoard(*engine().platform().random)) {
    makeTileView(p.code, p.cell.x, p.cell.y, false);
    createAnGrid(p.cell.x, p.cell.y);
    mapData[p.cell.x][p.cell.y] = p.code;
  }
  saveAllJew();
}

void TouchGame::initGrid() {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (isTile(mapData[x][y])) createAnGrid(x, y);
    }
  }
}

void TouchGame::saveAllJew() {
  if (GameData::isTutorial) return;
  saveReadyJew();
  saveOthers();
  prefs().SetString(keys::kJewMap, encodeBoard(mapData));
}

void TouchGame::saveReadyJew() {
  if (GameData::isTutorial) return;
  PrefStore& store = prefs();
  store.SetInt(keys::kCJew, cJewNo);
  store.SetInt(keys::kCPreview, cPreviewNo);
  store.SetInt(keys::kReady1, ready1No);
  store.SetInt(keys::kReady2, ready2No);
}

void TouchGame::saveOthers() {
  if (GameData::isTutorial) return;
  const GameData& gd = GameData::getInstance();
  prefs().SetString(keys::kScore, std::to_string(gd.cScore));
  prefs().SetString(keys::kCoin, std::to_string(gd.cCoin));
}

void TouchGame::syncCJew() {
  if (engine().get(cJew)) {
    dropSelection();
  }
  stopZooms();
}

void TouchGame::dropSelection() {
  setZoom(cJew, false);
  engine().destroy(cJew);
  markerOff();
  cJew = {};
  cBlock.clear();
}

}  // namespace gd
