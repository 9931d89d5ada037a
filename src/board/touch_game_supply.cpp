// The tile supply: the current tile, the preview that follows it and the two side slots.
#include "board/touch_game.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "profile/game_data.h"
#include "profile/round.h"
#include "rules/draws.h"
#include "rules/move_log.h"

namespace gd {

namespace {
constexpr double kSlotTweenSeconds = 0.2;
constexpr double kPreviewRevealSeconds = 0.2;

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

// The share is of the piece's own template scale, its size on the board: a monster, whose
// picture sits on a child at half scale, comes out as big as a stone beside it.
Vec3 TouchGame::slotScale(int32_t code, float share) const {
  float onBoard = 1;
  if (const nlohmann::json* desc = engine().layouts().templateDesc(tileTemplate(code))) {
    const nlohmann::json& scale = desc->value("scale", nlohmann::json(1));
    if (scale.is_number()) onBoard = scale.get<float>();
    if (scale.is_array() && !scale.empty() && scale[0].is_number()) onBoard = scale[0].get<float>();
  }
  // A relic stands small on its cell (a pot, a chest): in a slot it is drawn larger, to read as
  // well as a stone's digit.
  constexpr float kRelicGrow = 1.4f;
  if (code >= kRelic1 && code <= kRelic3) share *= kRelicGrow;
  return {onBoard * share, onBoard * share, 1};
}

ViewId TouchGame::makeSlotView(int32_t code, ViewId at, float share) {
  ViewId v = engine().instantiate(tileTemplate(code), engine().views().worldPosition(at));
  if (View* view = engine().get(v)) view->scale = slotScale(code, share);
  return v;
}

// A slot view slides to a slot's position while it takes the slot scale of its code.
void TouchGame::slideToSlot(ViewId view, ViewId slot, int32_t code) {
  Scheduler& s = engine().scheduler();
  s.tween(
      view,
      TweenStep{
          TweenProperty::Position, engine().views().worldPosition(slot), {}, kSlotTweenSeconds});
  s.tween(view,
          TweenStep{TweenProperty::Scale, slotScale(code, kSlotShare), {}, kSlotTweenSeconds});
}

void TouchGame::scaleCurrentTile() {
  if (View* v = engine().get(readyJew0))
    v->scale = slotScale(cJewNo, isItem(cJewNo) ? kItemShare : kSlotShare);
}

void TouchGame::generateNew(int monsters) {
  if (engine().get(readyJew0)) return;
  while (cPreviewNo <= 0) cPreviewNo = getRnd(monsters);
  readyJew0 = makeSlotView(cPreviewNo, preview, kSlotShare);
  cJewNo = cPreviewNo;
  slideToSlot(readyJew0, ready0, cJewNo);

  const int32_t c = getRnd(monsters);
  previewJew = makeSlotView(c, preview, kPreviewShare);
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
  // The timer holds this view's id rather than reading previewJew later, so a newer preview is not
  // revealed early by an older timer.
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
  slideToSlot(side, ready0, sideNo);
  slideToSlot(readyJew0, k == 1 ? ready1 : ready2, cJewNo);
  std::swap(side, readyJew0);
  std::swap(sideNo, cJewNo);
  syncCJew();
  saveReadyJew();
}

void TouchGame::parkInSide(int k) {
  const Vec3 from = engine().views().worldPosition(ready0);
  ViewId copy = engine().clone(readyJew0, {});
  if (!copy) copy = makeSlotView(cJewNo, ready0, kSlotShare);
  engine().views().setWorldPosition(copy, from);
  slideToSlot(copy, k == 1 ? ready1 : ready2, cJewNo);
  (k == 1 ? readyJew1 : readyJew2) = copy;
  (k == 1 ? ready1No : ready2No) = cJewNo;
  syncCJew();
  ClearCreateNew(countMonsters(mapData));
  saveReadyJew();
}

}  // namespace gd
