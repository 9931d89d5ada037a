// The placement turn: one press on the board, from the guards to the save.
#include <cmath>

#include "audio/game_manager.h"
#include "board/cell_names.h"
#include "board/jew.h"
#include "board/touch_game.h"
#include "platform/announcer.h"
#include "platform/engine.h"
#include "profile/game_data.h"
#include "profile/round.h"
#include "profile/undo_point.h"
#include "rules/announce.h"
#include "rules/combine.h"
#include "rules/grid.h"
#include "rules/move_log.h"
#include "rules/turn.h"

namespace gd {

namespace {
constexpr double kRelic3Linger = 0.2;
constexpr double kTenLinger = 10;
constexpr double kEffectSeconds = 1;
constexpr double kLiftSeconds = 0.2;
constexpr double kLiftOffSeconds = 0.35;  // a collected piece rises and fades
constexpr float kLiftRise = 0.45f;
constexpr float kLiftShrink = 0.7f;
constexpr int kBurstCoins = 6;
constexpr double kBurstStagger = 0.05;
constexpr double kBurstRise = 0.12;  // each coin hops up before it flies
constexpr double kBurstFlight = 0.45;
// The counter counts up from the first coin's flight to the last coin's landing.
constexpr double kCountDelay = kBurstRise;
constexpr double kCountSeconds = kBurstStagger * (kBurstCoins - 1) + kBurstFlight;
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
  if (round_.isWin || round_.isFail) return;
  const View* picked = engine().get(gesture.pickObject);
  if (!picked || picked->name() != "gridbg" || round_.isLock != Round::Lock::Unlocked) return;
  const auto [x, y] = cellAt(engine().camera().screenToWorld(gesture.position));
  if (!inBoard(x, y)) return;
  if (round_.isTutorial && !tutorialGate(x, y)) return;
  GameData& data = service<GameData>();
  const int64_t coinsBefore = data.cCoin;
  // A turn runs from its first touch (the choice of a cell) to the one that plays it.
  if (!turnStart_) {
    keepStart();
    turnStart_ = UndoPoint::capture(prefs(), round_, data.mapType);
  }
  const Touched touched = mapData[x][y] != 0 ? touchOccupied(x, y) : touchEmpty(x, y);
  if (touched == Touched::Nothing) return;
  recordMove(Move::onCell({x, y}));
  if (touched == Touched::Played) {
    data.addPlacement();
    turnStart_->coinsPaid = data.cCoin - coinsBefore;
    undo_ = std::move(turnStart_);
    turnStart_.reset();
  }
  refreshEage();
  saveAllJew();
}

// ---- Occupied cell ----

TouchGame::Touched TouchGame::touchOccupied(int x, int y) {
  const bool collected = pickUp(x, y);
  if (!actsOnOccupied(cJewNo)) {
    syncCJew();
    return collected ? Touched::Played : Touched::Chosen;
  }
  ViewPool& views = engine().views();
  if (!engine().get(cJew)) {
    cJew = engine().instantiate(tileTemplate(cJewNo), cellCorner(x, y), container);
    setZoom(cJew, true);
  } else {
    // The marker standing on this cell is the choice made by the tap before (the piece on it
    // may still be walking in).
    ViewId target = tileViewAt(x, y);
    if (target && near(views.worldPosition(selected), cellCentre(x, y))) {
      confirmItem(x, y, target);
      return Touched::Played;
    }
  }
  // This occupied cell becomes the item's choice.
  views.setWorldPosition(selected, cellCentre(x, y));
  if (engine().get(cJew)) views.setWorldPosition(cJew, cellCentre(x, y));
  return collected ? Touched::Played : Touched::Chosen;
}

void TouchGame::detachFromCell(ViewId view, std::string_view newName) {
  if (View* v = engine().get(view)) {
    v->tag = "Untagged";
    engine().views().rename(view, newName);
  }
}

bool TouchGame::pickUp(int x, int y) {
  const std::optional<Collected> got = collectAt(mapData, {x, y});
  if (!got) return false;
  // A 10 lingers for its animation.
  const double linger = got->code == kRelic3 ? kRelic3Linger : kTenLinger;
  ViewId v = pieces.take({x, y});
  engine().setTrigger(v, "open");
  detachFromCell(v, "collected");
  liftOff(v);
  coinBurst(cellCentre(x, y));
  engine().destroyAfter(v, linger);
  mapData = got->grid;
  removeCGrid(x, y);
  refreshEage();
  creditCoins(got->coins);
  return true;
}

// A collected piece leaves its cell at once: it rises, shrinks and fades while its animation
// plays out.
void TouchGame::liftOff(ViewId piece) {
  ViewPool& views = engine().views();
  const View* v = views.get(piece);
  if (!v) return;
  if (Jew* jew = jewOf(piece)) jew->setGlow(false);
  Scheduler& s = engine().scheduler();
  s.tween(piece, TweenStep{TweenProperty::Position,
                           views.worldPosition(piece) + Vec3{0, kLiftRise, 0},
                           {},
                           kLiftOffSeconds});
  s.tween(piece, TweenStep{TweenProperty::Scale, v->scale * kLiftShrink, {}, kLiftOffSeconds});
  s.tween(piece, TweenStep{TweenProperty::Alpha, {}, Color{1, 1, 1, 0}, kLiftOffSeconds});
}

// Coins fly one after another from the collected cell to the coin counter, which bumps as
// they land.
void TouchGame::coinBurst(Vec3 from) {
  ViewPool& views = engine().views();
  const View* counter = views.get(moneyC);
  if (!counter) return;
  const Vec3 to = views.worldPosition(moneyC);
  const Vec3 rest = counterScale_;
  Scheduler& s = engine().scheduler();
  for (int i = 0; i < kBurstCoins; ++i) {
    const ViewId coin = engine().clone(moneyC, {});
    if (!coin) return;
    views.rename(coin, "coinFly");
    const float spread = static_cast<float>(i - kBurstCoins / 2) * 0.08f;
    views.setWorldPosition(coin, from + Vec3{spread, 0, 0});
    views.get(coin)->scale = rest * 0.7f;
    const double wait = kBurstStagger * i;
    s.tween(
        coin,
        {TweenStep{TweenProperty::Position, from + Vec3{spread, 0.2f, 0}, {}, wait + kBurstRise},
         TweenStep{TweenProperty::Position, to, {}, kBurstFlight}});
    engine().destroyAfter(coin, wait + kBurstRise + kBurstFlight);
  }
  const double landed = kCountDelay + kCountSeconds;
  after(landed, [this, rest] {
    engine().scheduler().tween(moneyC, {TweenStep{TweenProperty::Scale, rest * 1.3f, {}, 0.08},
                                        TweenStep{TweenProperty::Scale, rest, {}, 0.12}});
  });
}

void TouchGame::creditCoins(int64_t coins) {
  showScore("", engine().views().worldPosition(moneyC), 2);
  GameData& data = service<GameData>();
  // A collect during a count goes on from the number on show.
  const double now = engine().time();
  const int64_t shown = data.coinsOnShow(now);
  data.addCoins(coins);
  data.countCoinsUp(shown, now + kCountDelay, kCountSeconds);
  sfx("getcoin");
}

void TouchGame::showCoinCount() {
  setLabel(lbCoinView, std::to_string(service<GameData>().coinsOnShow(engine().time())));
}

void TouchGame::confirmItem(int x, int y, ViewId target) {
  const int32_t item = cJewNo;
  engine().destroy(cJew);
  GameData& data = service<GameData>();
  data.addStep();
  data.addItemUse();
  removeCGrid(x, y);
  ViewPool& views = engine().views();
  const bool bomb = item == kBomb;
  // A shove's move is the placement of the stone it lifts.
  if (bomb) data.addMove();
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
    pieces.take({x, y});
    detachFromCell(target, "lifted");
    sfx("bounce");
  } else {
    ViewId fx = engine().clone(explodeanim, {});
    views.rename(fx, "texplode");
    views.setWorldPosition(fx, views.worldPosition(target));
    engine().destroyAfter(fx, kEffectSeconds);
    // The preview becomes current before the move draws a fresh board, if it needs one.
    ClearCreateNew(countMonsters(mapData));
    pieces.take({x, y});
    engine().destroy(target);
    sfx("explosion");
  }
  const TurnOutcome out =
      applyMove(mapData, {x, y}, item, [this] { return freshBoard(round_.rng); });
  if (!bomb) cJewNo = out.lifted;
  showFreshBoard(out.freshBoard);
  mapData = out.grid;
  if (out.killed != 0) bombedMonster(out);
  cBlock.clear();
  cJew = {};
  markerOff();
}

void TouchGame::bombedMonster(const TurnOutcome& out) {
  const Cell cell = out.cell;
  GameData& data = service<GameData>();
  data.addKill(out.killed, 1);
  ViewId relic = makeTileView(kRelic1, cell.x, cell.y);
  createAnGrid(cell.x, cell.y);
  data.addJewNo(kRelic1);
  if (out.merge.merged()) mergeRelics(out.merge, relic, cell, false);
  checkMonster(out.trapped);
}

// ---- Empty cell ----

TouchGame::Touched TouchGame::touchEmpty(int x, int y) {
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
    return Touched::Chosen;
  }
  const TurnOutcome out = applyMove(mapData, {x, y}, cJewNo);
  if (out.kind == MoveKind::Refused) {
    // A bomb or a shove on an empty cell: the item stays current and nothing is saved.
    syncCJew();
    return Touched::Nothing;
  }
  confirmPlacement(out);
  return Touched::Played;
}

void TouchGame::confirmPlacement(const TurnOutcome& out) {
  const auto [x, y] = out.cell;
  markerOff();
  if (isMonster(cJewNo)) {
    bindMonster(cJew, x, y);
  } else {
    setZoom(cJew, false);
  }
  sfx("select");
  ViewPool& views = engine().views();
  const Vec3 at = views.worldPosition(cJew);
  const int32_t k = combineJews(out.merge, cJew, out.cell);
  if (!isMonster(cJewNo)) createAnGrid(x, y);
  GameData& data = service<GameData>();
  data.addMove();
  if (k == 0) {
    if (cJewNo != out.landed) {
      // A wildcard that merged nothing lands as a plain 1.
      ViewId plain = engine().instantiate(tileTemplate(out.landed), at, container);
      views.rename(plain, tileViewName({x, y}));
      engine().get(plain)->tag = "jew";
      engine().destroy(cJew);
      cJew = plain;
      cJewNo = out.landed;
    }
    pieces.put({x, y}, cJew);
    data.addJewNo(cJewNo);
    data.addStep();
    cJew = {};
  } else {
    ViewId result = engine().instantiate(tileTemplate(out.landed), at, container);
    if (Jew* j = jewOf(result)) j->delayShow();
    showScore(std::to_string(out.merge.score), popupAbove({x, y}), 0);
    glowIfCollectable(result, out.landed);
    data.addJewNo(out.landed);
    views.rename(result, tileViewName({x, y}));
    pieces.put({x, y}, result);
    engine().get(result)->tag = "jew";
  }
  const int32_t placed = cJewNo;
  int trapped = 0;
  for (const TrappedGroup& group : out.trapped) trapped += static_cast<int>(group.monsters.size());
  ClearCreateNew(countMonsters(out.beforePass));
  mapData = out.grid;
  checkMonster(out.trapped);
  stepMonsters();
  // A screen reader says what the turn did.
  announce(engine().platform().announcer,
           turnSentence({.placed = placed,
                         .column = x,
                         .row = y,
                         .mergedInto = out.merge.merged() ? out.landed : 0,
                         .trapped = trapped,
                         .score = data.cScore,
                         .gameOver = out.boardFull}));
  // A quest's full board is its failure, settled by the quest's own controls.
  if (out.boardFull && round_.questLevel == 0) gameOver();
}

}  // namespace gd
