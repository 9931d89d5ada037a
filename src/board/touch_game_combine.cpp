// Combination on the board: the search runs over the bare grid (rules/combine.h); here its cells
// become the tile views that pulse, slide into the destination and disappear.

#include <string>

#include "audio/game_manager.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "rules/combine.h"

namespace gd {

namespace {

constexpr double kSlideSeconds = 0.2;  // merged tiles slide into the destination
constexpr double kRiseSeconds = 1.0;   // the destination's old view rises ...
constexpr double kFadeSeconds = 0.5;   // ... and is gone after half of it
constexpr float kRise = 0.5f;
constexpr int kOnTop = 1000;

// The merge sound by the code the merge makes. A ten plays "level6", not "level11".
const char* mergeSound(int32_t result) {
  if (result <= 2) return "level1";
  if (result <= 5) return "level5";
  if (result == 6 || result == 10) return "level6";
  if (result <= 9) return "level9";
  return "level11";
}

}  // namespace

void TouchGame::checkCombine(int32_t xx, int32_t yy, int32_t isSpecial, bool isAutoCheck) {
  combineScore = 0;
  stopZooms();
  combineObjects.clear();

  const CombineSearch search = findCombination(mapData, {xx, yy}, isSpecial, cJewNo, isAutoCheck);
  // In a placement check the origin is the selection view, which stands on the still empty cell.
  const ViewId origin = isSpecial == kPlacementCheck && cJew ? cJew : tileViewAt(xx, yy);
  for (Cell c : search.members) {
    const ViewId v = c == search.origin ? origin : tileViewAt(c.x, c.y);
    if (v) combineObjects.push_back(v);
  }
  if (search.result != 0) cCombineResult = search.result;
  combineScore = search.score;

  if (search.pulse == Pulse::Members) {
    for (ViewId v : combineObjects) setZoom(v, true);
  } else if (search.pulse == Pulse::Origin) {
    setZoom(origin, true);
  }
}

bool TouchGame::checkDead(int32_t xx, int32_t yy, int32_t type) {
  return gd::checkDead(mapData, xx, yy, type);
}

int32_t TouchGame::combineJews(ViewId desJew_) {
  if (combineObjects.size() < 3) {
    combineObjects.clear();
    return 0;
  }
  GameManager::getInstance()->playSfx(mergeSound(cCombineResult));

  ViewPool& views = engine().views();
  const ViewId dest = desJew_ ? desJew_ : cJew;
  const Vec3 destPos = views.worldPosition(dest);
  const std::string destName = views.exists(dest) ? views.get(dest)->name() : std::string();

  for (ViewId m : combineObjects) {
    if (!views.exists(m)) continue;
    const std::optional<Cell> cell = cellFromViewName(views.get(m)->name());
    if (!cell) continue;
    engine().sendMessage(m, "stopMove");
    View* v = views.get(m);
    if (!v) continue;
    if (near(views.worldPosition(m), destPos)) {
      engine().scheduler().tween(
          m, TweenStep{TweenProperty::Position, destPos + Vec3{0, kRise, 0}, {}, kRiseSeconds});
      v->sprite.color = Color{1, 1, 1, 0.5f};
      v->sprite.order = kOnTop;
      engine().destroyAfter(m, kFadeSeconds);
      mapData[cell->x][cell->y] = cCombineResult;
    } else {
      engine().scheduler().tween(
          m, TweenStep{TweenProperty::Position, destPos, {}, kSlideSeconds, Ease::InBack});
      engine().destroyAfter(m, kSlideSeconds);
    }
    if (v->name() != destName) mapData[cell->x][cell->y] = kEmpty;
    // It leaves the board now, while it slides out: off the board's tags and cell names, so a
    // look-up of its cell finds only what stands there.
    v->tag = "Untagged";
    views.rename(m, "merged");
    removeCGrid(cell->x, cell->y);
  }
  const auto merged = static_cast<int32_t>(combineObjects.size());
  combineObjects.clear();
  return merged;
}

void TouchGame::stopZooms() {
  for (ViewId v : combineObjects) setZoom(v, false);
}

}  // namespace gd
