// Combination on the board: the search runs over the bare grid (rules/combine.h); here its cells
// become the tile views that pulse, slide into the destination and disappear.

#include <string>

#include "board/touch_game.h"
#include "platform/engine.h"
#include "rules/combine.h"
#include "rules/turn.h"

namespace gd {

namespace {

constexpr double kSlideSeconds = 0.2;  // merged tiles slide into the destination
constexpr double kRiseSeconds = 1.0;   // the destination's old view rises ...
constexpr double kFadeSeconds = 0.5;   // ... and is gone after half of it
constexpr float kRise = 0.5f;
constexpr int kUnderTiles = 49;  // tile pictures draw at 50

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
    combineObjects.push_back(c == search.origin ? origin : tileViewAt(c.x, c.y));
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

int32_t TouchGame::combineJews(const Merge& merge, ViewId destView, Cell dest) {
  // The preview's pulse ends with the merge it showed.
  stopZooms();
  combineObjects.clear();
  if (!merge.merged()) return 0;
  sfx(mergeSound(merge.result));

  ViewPool& views = engine().views();
  const Vec3 destPos = views.worldPosition(destView);
  for (Cell cell : merge.cells) {
    const ViewId m = cell == dest ? destView : tileViewAt(cell.x, cell.y);
    if (pieces.at(cell) == m) pieces.take(cell);
    removeCGrid(cell.x, cell.y);
    if (!views.exists(m)) continue;
    engine().sendMessage(m, "stopMove");
    View* v = views.get(m);
    if (!v) continue;
    // Merged tiles go under the new tile and fade as they leave, so they never hide it.
    v->sprite.order = kUnderTiles;
    const double life = cell == dest ? kFadeSeconds : kSlideSeconds;
    if (cell == dest) {
      engine().scheduler().tween(
          m, TweenStep{TweenProperty::Position, destPos + Vec3{0, kRise, 0}, {}, kRiseSeconds});
    } else {
      engine().scheduler().tween(
          m, TweenStep{TweenProperty::Position, destPos, {}, kSlideSeconds, Ease::InBack});
    }
    engine().scheduler().tween(m, TweenStep{TweenProperty::Alpha, {}, Color{1, 1, 1, 0}, life});
    engine().destroyAfter(m, life);
    // It leaves the board now, while it slides out.
    v->tag = "Untagged";
    views.rename(m, "merged");
  }
  return static_cast<int32_t>(merge.cells.size());
}

void TouchGame::stopZooms() {
  for (ViewId v : combineObjects) setZoom(v, false);
}

}  // namespace gd
