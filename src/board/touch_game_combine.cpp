// Combination on the board: the search runs over the bare grid (rules/combine.h); here its cells
// become the tile views that pulse, slide into the destination and disappear.

#include <string>

#include "audio/game_manager.h"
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
  combineCells.clear();

  const CombineSearch search = findCombination(mapData, {xx, yy}, isSpecial, cJewNo, isAutoCheck);
  // In a placement check the origin is the selection view, which stands on the still empty cell.
  const ViewId origin = isSpecial == kPlacementCheck && cJew ? cJew : tileViewAt(xx, yy);
  for (Cell c : search.members) {
    combineObjects.push_back(c == search.origin ? origin : tileViewAt(c.x, c.y));
    combineCells.push_back(c);
  }
  if (search.result != 0) cCombineResult = search.result;
  combineScore = search.score;

  if (search.pulse == Pulse::Members) {
    for (ViewId v : combineObjects) setZoom(v, true);
  } else if (search.pulse == Pulse::Origin) {
    setZoom(origin, true);
  }
}

void TouchGame::takeMerge(const Merge& merge, ViewId destView, Cell dest) {
  stopZooms();
  combineObjects.clear();
  combineCells.clear();
  for (Cell c : merge.cells) {
    combineObjects.push_back(c == dest ? destView : tileViewAt(c.x, c.y));
    combineCells.push_back(c);
  }
  cCombineResult = merge.result;
  combineScore = merge.score;
}

bool TouchGame::checkDead(int32_t xx, int32_t yy, int32_t type) {
  return gd::checkDead(mapData, xx, yy, type);
}

int32_t TouchGame::combineJews(ViewId desJew_, Cell dest) {
  if (combineCells.size() < 3) {
    combineObjects.clear();
    combineCells.clear();
    return 0;
  }
  GameManager::of(*this)->playSfx(mergeSound(cCombineResult));

  ViewPool& views = engine().views();
  const Vec3 destPos = views.worldPosition(desJew_ ? desJew_ : cJew);
  for (std::size_t i = 0; i < combineCells.size(); ++i) {
    const Cell cell = combineCells[i];
    const ViewId m = combineObjects[i];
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
  const auto merged = static_cast<int32_t>(combineCells.size());
  combineObjects.clear();
  combineCells.clear();
  return merged;
}

void TouchGame::stopZooms() {
  for (ViewId v : combineObjects) setZoom(v, false);
}

}  // namespace gd
