// The board model and its saved form: the load at scene start, the fresh six-tile board and
// the save after each turn.
#include "board/jew.h"
#include "board/saved_board.h"
#include "board/touch_game.h"

#include <cmath>
#include <cstdlib>
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/random.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "profile/round.h"
#include "profile/undo_point.h"
#include "rules/board_codec.h"
#include "rules/draws.h"
#include "rules/move_log.h"
#include "rules/quest.h"

namespace gd {

void TouchGame::initData() {
  lang = "en";
  PrefStore& store = prefs();
  std::string s = store.GetString(round_.gameKey(keys::kJewMap), "");
  mapData = {};
  const QuestLevel* quest = questLevel(round_.questLevel);
  loadRandom(quest && s.empty() ? quest : nullptr);
  if (quest) {
    // A fresh quest starts from its design.
    if (s.empty()) mapData = questStartGrid(*quest);
  } else if (round_.isTutorial) {
    // The tutorial plays once: the next game scene opens on the player's own game.
    store.SetInt(keys::kFirstPlay, 1);
  }
  if (round_.isTutorial) {
    s = std::string(kTutorialBoard);
  } else if (s.empty()) {
    // A new game: its seed (a quest's design too) is all its moves need to play again.
    store.SetString(round_.gameKey(keys::kStart), kFreshStart);
  }
  round_.playSeconds =
      static_cast<double>(std::strtoll(
          store.GetString(round_.gameKey(keys::kPlayTime), "0").c_str(), nullptr, 10)) /
      1000.0;
  if (!s.empty()) {
    SavedBoard saved = readSavedBoard(s);
    for (const std::string& problem : saved.problems) {
      engine().log().warn("saved board: " + problem + "; that cell starts empty");
    }
    mapData = saved.grid;
  }
  service<GameData>().loadForGameScene();
}

void TouchGame::loadRandom(const QuestLevel* freshQuest) {
  // A fresh quest draws from its own seed, the one its winning line was proven with.
  if (freshQuest) return round_.startGame(freshQuest->seed);
  const PrefStore& store = prefs();
  const std::string state = store.GetString(round_.gameKey(keys::kRng), "");
  if (!state.empty() && !round_.isTutorial) {
    if (round_.rng.restore(state)) {
      const std::string seed = store.GetString(round_.gameKey(keys::kSeed), "");
      round_.seed = std::strtoull(seed.c_str(), nullptr, 10);
      return;
    }
    engine().log().warn("stored random state \"" + state +
                        "\" is not one; the game goes on from a new seed");
  }
  round_.startGame(engine().platform().random->nextSeed());
}

// Gives back a code that has a tile template, or 0 for an empty slot, so callers can make a view
// from a nonzero result without another check.
int32_t TouchGame::storedSlot(std::string_view key) {
  const int32_t code = prefs().GetInt(key, 0);
  if (code == 0 || engine().layouts().templateDesc(tileTemplate(code))) return code;
  engine().log().warn("stored tile slot \"" + std::string(key) + "\" holds " +
                      std::to_string(code) + ", which no tile shows; the slot starts empty");
  return 0;
}

void TouchGame::loadSlotsAndViews() {
  cJewNo = storedSlot(round_.gameKey(keys::kCJew));
  cPreviewNo = storedSlot(round_.gameKey(keys::kCPreview));
  int32_t r1 = storedSlot(round_.gameKey(keys::kReady1));
  int32_t r2 = storedSlot(round_.gameKey(keys::kReady2));
  if (round_.isTutorial) {
    cJewNo = 1;
    cPreviewNo = 2;
    r1 = r2 = 0;
  }
  if (r1 != 0) {
    readyJew1 = makeSlotView(r1, ready1, kSlotShare);
    ready1No = r1;
  }
  if (r2 != 0) {
    readyJew2 = makeSlotView(r2, ready2, kSlotShare);
    ready2No = r2;
  }
  if (cJewNo != 0) {
    // A current tile without a usable preview gets a freshly drawn one.
    while (cPreviewNo <= 0) cPreviewNo = getRnd(countMonsters(mapData));
    readyJew0 = makeSlotView(cJewNo, ready0, kSlotShare);
    previewJew = makeSlotView(cPreviewNo, preview, kPreviewShare);
  } else {
    ClearCreateNew(countMonsters(mapData));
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
  if (mapData == Grid{}) createJews();
}

void TouchGame::createJews() {
  const std::array<Placement, 6> tiles = freshBoard(round_.rng);
  showFreshBoard(tiles);
  mapData = layTiles(mapData, tiles);
  saveAllJew();
}

void TouchGame::showFreshBoard(std::span<const Placement> tiles) {
  for (const Placement& p : tiles) {
    makeTileView(p.code, p.cell.x, p.cell.y, false);
    createAnGrid(p.cell.x, p.cell.y);
  }
}

void TouchGame::initGrid() {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (isTile(mapData[x][y])) createAnGrid(x, y);
    }
  }
}

void TouchGame::saveAllJew() {
  if (round_.isTutorial) return;
  // A quest that is over has cleared its game; a monster's late step must not bring it back.
  if (round_.questLevel != 0 && (round_.isWin || round_.isFail)) return;
  saveReadyJew();
  saveOthers();
  prefs().SetString(round_.gameKey(keys::kJewMap), encodeBoard(mapData));
  prefs().SetString(round_.gameKey(keys::kPlayTime),
                    std::to_string(std::llround(round_.playSeconds * 1000)));
}

void TouchGame::saveReadyJew() {
  if (round_.isTutorial) return;
  PrefStore& store = prefs();
  store.SetInt(round_.gameKey(keys::kCJew), cJewNo);
  store.SetInt(round_.gameKey(keys::kCPreview), cPreviewNo);
  store.SetInt(round_.gameKey(keys::kReady1), ready1No);
  store.SetInt(round_.gameKey(keys::kReady2), ready2No);
  // The draws that made these slots are part of the same save.
  store.SetString(round_.gameKey(keys::kRng), round_.rng.state());
  store.SetString(round_.gameKey(keys::kSeed), std::to_string(round_.seed));
}

void TouchGame::keepStart() {
  if (round_.isTutorial) return;
  PrefStore& store = prefs();
  const std::string key = round_.gameKey(keys::kStart);
  if (store.HasKey(key)) return;
  // The slots and the random source as they stand, which a game taken up from an older save
  // has not stored yet.
  saveReadyJew();
  store.SetString(key, UndoPoint::capture(store, round_, service<GameData>().mapType).toText());
}

void TouchGame::recordMove(const Move& move) {
  if (round_.isTutorial) return;
  // A slot's or an item's move is recorded before it acts, a cell's start was kept at its touch.
  keepStart();
  PrefStore& store = prefs();
  const std::string key = round_.gameKey(keys::kMoves);
  store.SetString(key, store.GetString(key, "") + moveChar(move));
}

void TouchGame::saveOthers() {
  if (round_.isTutorial) return;
  service<GameData>().saveScoreAndCoins();
}

// Called when the current tile changes, so that a selection showing the old tile does not stay on
// the board. The pulses stop even with no selection, as combineObjects may still hold zoomed
// tiles.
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
  // With cBlock empty, the next tap on the same cell selects it again; a key left here would make
  // touchEmpty take that tap as the confirmation.
  cBlock.clear();
}

}  // namespace gd
