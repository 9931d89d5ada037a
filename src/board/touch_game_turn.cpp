// The placement turn: one press on the board, from the guards to the save.
#include <cmath>

#include "audio/game_manager.h"
#include "board/jew.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "rules/combine.h"
#include "rules/grid.h"

namespace gd {

namespace {
constexpr int64_t kRelic3Coins = 200;
constexpr int64_t kTenCoins = 400;
constexpr double kRelic3Linger = 0.2;
constexpr double kTenLinger = 10;
constexpr double kEffectSeconds = 1;
constexpr double kLiftSeconds = 0.2;

void sfx(std::string_view clip) {
  GameManager::getInstance()->playSfx(clip);
}
}  // namespace

std::pair<int, int> TouchGame::cellAt(Vec3 world) {
  const auto [w, h] = cellSize();
  const double gw = w, gh = h;
  cameraOffstY = engine().views().worldPosition(bg).y;
  const int x = static_cast<int>(std::floor((world.x - 3 * gw) / gw)) + 6;
  const int y = -static_cast<int>(std::floor((world.y - 3 * gh - cameraOffstY) / gh));
  return {x, y};
}

void TouchGame::markerOff() {
  engine().views().setWorldPosition(selected, kOffBoard);
}

void TouchGame::On_TouchStart(const Gesture& gesture) {
  const GameData& gd = GameData::getInstance();
  if (gd.isWin || gd.isFail) return;
  const View* picked = engine().get(gesture.pickObject);
  if (!picked || picked->name() != "gridbg" || gd.isLock != 0) return;
  const auto [x, y] = cellAt(engine().camera().screenToWorld(gesture.position));
  if (!inBoard(x, y)) return;
  if (GameData::isTutorial && !tutorialGate(x, y)) return;
  if (mapData[x][y] != 0) {
    touchOccupied(x, y);
  } else {
    touchEmpty(x, y);
    if (cancelledItem_) {
      cancelledItem_ = false;
      return;
    }
  }
  refreshEage();
  saveAllJew();
}

// ---- Occupied cell ----

void TouchGame::touchOccupied(int x, int y) {
  pickUp(x, y);
  if (cJewNo != kBomb && cJewNo != kMover) {
    syncCJew();
    return;
  }
  ViewPool& views = engine().views();
  if (!engine().get(cJew)) {
    cJew = engine().instantiate(tileTemplate(cJewNo), cellCorner(x, y), container);
    setZoom(cJew, true);
  } else {
    ViewId target = tileViewAt(x, y);
    if (target && near(views.worldPosition(target), views.worldPosition(selected))) {
      confirmItem(x, y, mapData[x][y], target);
      return;
    }
  }
  // This occupied cell becomes the item's choice.
  views.setWorldPosition(selected, cellCentre(x, y));
  if (engine().get(cJew)) views.setWorldPosition(cJew, cellCentre(x, y));
}

void TouchGame::detachFromCell(ViewId view, std::string_view newName) {
  if (View* v = engine().get(view)) {
    v->tag = "Untagged";
    engine().views().rename(view, newName);
  }
}

void TouchGame::pickUp(int x, int y) {
  struct Collectable {
    int32_t code;
    int64_t coins;
    double linger;
  };
  for (const Collectable& c : {Collectable{kRelic3, kRelic3Coins, kRelic3Linger},
                               Collectable{kMaxN, kTenCoins, kTenLinger}}) {
    if (mapData[x][y] != c.code) continue;
    ViewId v = tileViewAt(x, y);
    engine().setTrigger(v, "open");
    // The view lingers for its animation but is no longer the tile of this cell, so a tile
    // placed here meanwhile is never confused with it.
    detachFromCell(v, "collected");
    engine().destroyAfter(v, c.linger);
    mapData[x][y] = 0;
    removeCGrid(x, y);
    refreshEage();
    creditCoins(c.coins);
  }
}

void TouchGame::creditCoins(int64_t coins) {
  showScore("", engine().views().worldPosition(moneyC), 2);
  GameData& gd = GameData::getInstance();
  gd.cCoin += coins;
  prefs().SetString(keys::kCoin, std::to_string(gd.cCoin));
  setLabel(lbCoinView, std::to_string(gd.cCoin));
  sfx("getcoin");
}

void TouchGame::clearCellViews(int x, int y) {
  ViewId v = tileViewAt(x, y);
  if (const View* view = engine().get(v); view && view->tag != "Untagged") {
    engine().destroy(v);
    removeCGrid(x, y);
  }
}

void TouchGame::confirmItem(int x, int y, int32_t c, ViewId target) {
  engine().destroy(cJew);
  GameData& gd = GameData::getInstance();
  gd.addStep();
  gd.addItemUse();
  removeCGrid(x, y);
  ViewPool& views = engine().views();
  const bool bomb = cJewNo == kBomb;
  if (!bomb) {
    ViewId fx = engine().clone(pickitemanim, {});
    views.rename(fx, "tactive");
    views.setWorldPosition(fx, views.worldPosition(target));
    engine().destroyAfter(fx, kEffectSeconds);
    engine().destroy(readyJew0);
    setZoom(target, false);
    engine().scheduler().tween(
        target, TweenStep{TweenProperty::Position, views.worldPosition(ready0), {}, kLiftSeconds});
    readyJew0 = target;
    // At the current tile's scale at once: a lifted monster whose step falls due in this very
    // frame must not walk on the board it has left.
    scaleCurrentTile();
    detachFromCell(target, "lifted");
    cJewNo = c;
    sfx("bounce");
  } else {
    ViewId fx = engine().clone(explodeanim, {});
    views.rename(fx, "texplode");
    views.setWorldPosition(fx, views.worldPosition(target));
    engine().destroyAfter(fx, kEffectSeconds);
    ClearCreateNew();
    engine().destroy(target);
    sfx("explosion");
  }
  Grid others = mapData;
  others[x][y] = kEmpty;
  if (others == Grid{}) {
    createJews();
    // The fresh board may have put a tile on this cell; the cell is rewritten below, so its
    // view and marker go too and the grid and the views agree.
    clearCellViews(x, y);
  }
  if (bomb && isMonster(c)) {
    bombedMonster(x, y, c);
  } else {
    mapData[x][y] = 0;
  }
  cBlock.clear();
  cJew = {};
  markerOff();
}

void TouchGame::bombedMonster(int x, int y, int32_t c) {
  GameData& gd = GameData::getInstance();
  gd.addKill(c, 1);
  ViewId relic = makeTileView(kRelic1, x, y);
  createAnGrid(x, y);
  mapData[x][y] = kRelic1;
  checkCombine(x, y, kRelic1, false);
  gd.addJewNo(kRelic1);
  if (combineObjects.size() >= 3) mergeRelics(relic, {x, y}, false);
  checkMonster();
}

// ---- Empty cell ----

void TouchGame::touchEmpty(int x, int y) {
  if (!engine().get(cJew)) {
    cJew = engine().instantiate(tileTemplate(cJewNo), cellCorner(x, y), container);
  }
  ViewPool& views = engine().views();
  views.rename(cJew, tileViewName({x, y}));
  views.setWorldPosition(cJew, cellCentre(x, y));
  engine().get(cJew)->tag = isMonster(cJewNo) ? "monster" : "jew";
  stopZooms();
  const std::string key = cellKey({x, y});
  if (cBlock != key) {
    views.setWorldPosition(selected, cellCentre(x, y));
    cBlock = key;
    if (!isMonster(cJewNo)) {
      setZoom(cJew, true);
      checkCombine(x, y, kPlacementCheck, false);
    }
    return;
  }
  if (cJewNo == kBomb || cJewNo == kMover) {
    // Neither can go on an empty cell: the item stays current and nothing is saved.
    syncCJew();
    cancelledItem_ = true;
    return;
  }
  confirmPlacement(x, y);
}

void TouchGame::confirmPlacement(int x, int y) {
  engine().sendMessage(container, "touched");
  markerOff();
  if (isMonster(cJewNo)) {
    bindMonster(cJew, x, y);
  } else {
    setZoom(cJew, false);
  }
  sfx("select");
  ViewPool& views = engine().views();
  const Vec3 at = views.worldPosition(cJew);
  int32_t k = 0;
  if (isMonster(cJewNo)) {
    combineObjects.clear();
  } else {
    k = combineJews({});
  }
  if (!isMonster(cJewNo)) createAnGrid(x, y);
  GameData& gd = GameData::getInstance();
  if (k == 0) {
    if (cJewNo == kWildcard) {
      ViewId one = engine().instantiate(tileTemplate(1), at, container);
      views.rename(one, tileViewName({x, y}));
      engine().get(one)->tag = "jew";
      engine().destroy(cJew);
      cJewNo = 1;
    }
    gd.addJewNo(cJewNo);
    gd.addStep();
    cJew = {};
    mapData[x][y] = cJewNo;
  } else {
    ViewId result = engine().instantiate(tileTemplate(cCombineResult), at, container);
    if (Jew* j = jewOf(result)) j->delayShow();
    showScore(std::to_string(combineScore), at + Vec3{0, 0.1f, 0}, 0);
    mapData[x][y] = cCombineResult;
    gd.addJewNo(cCombineResult);
    views.rename(result, tileViewName({x, y}));
    cCombineResult = 0;
    engine().get(result)->tag = "jew";
  }
  ClearCreateNew();
  checkMonster();
  if (isFull(mapData) && k == 0) gameOver();
}

}  // namespace gd
