// The tile supply: the current tile, the preview that follows it and the two side slots.
#include "board/touch_game.h"
#include "platform/engine.h"
#include "profile/game_data.h"
#include "profile/round.h"
#include "rules/draws.h"
#include "rules/move_log.h"

namespace gd {

namespace {
constexpr double kSlotTweenSeconds = 0.2;
constexpr double kPreviewRevealSeconds = 0.2;
constexpr Vec3 kSlotScale{0.35f, 0.35f, 1};
constexpr Vec3 kItemScale{0.4f, 0.4f, 1};
// The NEXT stone fills most of its slot, so its digit reads at a glance.
constexpr Vec3 kPreviewScale{0.3f, 0.3f, 1};

bool isItem(int32_t code) {
  return code == kWildcard || code == kBomb || code == kMover;
}
}  // namespace

int32_t TouchGame::getRnd(int monsters) {
  const bool tutorialTwos = round_.isTutorial && tutorStep <= 9;
  // Quests keep their designed supplies, and the scripted first game its own.
  if (round_.questLevel != 0 || round_.isTutorial) {
    return drawTile(round_.rng, monsters, tutorialTwos);
  }
  const int waiting =
      static_cast<int>(isMonster(cJewNo)) + isMonster(ready1No) + isMonster(ready2No);
  return drawEndlessTile(round_.rng, {monsters, waiting, service<GameData>().cScore});
}

ViewId TouchGame::makeSlotView(int32_t code, ViewId at, Vec3 scale) {
  ViewId v = engine().instantiate(tileTemplate(code), engine().views().worldPosition(at));
  if (View* view = engine().get(v)) view->scale = scale;
  return v;
}

// A slot view slides to a slot's position while it takes the slot scale.
void TouchGame::slideToSlot(ViewId view, ViewId slot) {
  Scheduler& s = engine().scheduler();
  s.tween(
      view,
      TweenStep{
          TweenProperty::Position, engine().views().worldPosition(slot), {}, kSlotTweenSeconds});
  s.tween(view, TweenStep{TweenProperty::Scale, kSlotScale, {}, kSlotTweenSeconds});
}

void TouchGame::scaleCurrentTile() {
  if (View* v = engine().get(readyJew0)) v->scale = isItem(cJewNo) ? kItemScale : kSlotScale;
}

void TouchGame::generateNew(int monsters) {
  if (engine().get(readyJew0)) return;
  while (cPreviewNo <= 0) cPreviewNo = getRnd(monsters);
  readyJew0 = makeSlotView(cPreviewNo, preview, kSlotScale);
  cJewNo = cPreviewNo;
  slideToSlot(readyJew0, ready0);

  const int32_t c = getRnd(monsters);
  previewJew = makeSlotView(c, preview, kPreviewScale);
  cPreviewNo = c;
  engine().setActive(previewJew, false);
  showPreview(previewJew);
  cJew = {};
}

void TouchGame::ClearCreateNew(int monsters) {
  if (engine().get(readyJew0)) {
    engine().destroy(readyJew0);
    readyJew0 = {};
  }
  if (engine().get(previewJew)) {
    engine().destroy(previewJew);
    previewJew = {};
    cJew = {};
  }
  generateNew(monsters);
}

void TouchGame::showPreview(ViewId view) {
  after(kPreviewRevealSeconds, [this, view] { engine().setActive(view, true); });
}

void TouchGame::touchReady(int32_t type) {
  if (round_.isTutorial || round_.isWin || round_.isFail) return;
  recordMove(Move::onSlot(type));
  if (type == 2 && ready2No != 0) return swapWithSide(2);
  if (type == 1 && ready1No != 0) return swapWithSide(1);
  if (type == 2 || type == 1) return parkInSide(type);
  if (type == 0) {
    if (ready1No == 0) return parkInSide(1);
    if (ready2No == 0) return parkInSide(2);
  }
  saveReadyJew();
}

void TouchGame::swapWithSide(int k) {
  ViewId& side = k == 1 ? readyJew1 : readyJew2;
  int32_t& sideNo = k == 1 ? ready1No : ready2No;
  slideToSlot(side, ready0);
  slideToSlot(readyJew0, k == 1 ? ready1 : ready2);
  std::swap(side, readyJew0);
  std::swap(sideNo, cJewNo);
  syncCJew();
  saveReadyJew();
}

void TouchGame::parkInSide(int k) {
  const Vec3 from = engine().views().worldPosition(ready0);
  ViewId copy = engine().clone(readyJew0, {});
  if (!copy) copy = makeSlotView(cJewNo, ready0, kSlotScale);
  engine().views().setWorldPosition(copy, from);
  slideToSlot(copy, k == 1 ? ready1 : ready2);
  (k == 1 ? readyJew1 : readyJew2) = copy;
  (k == 1 ? ready1No : ready2No) = cJewNo;
  syncCJew();
  ClearCreateNew(countMonsters(mapData));
  saveReadyJew();
}

}  // namespace gd
