// The monster pass: after a placement, trapped monsters turn into relics 1, and the relics they
// leave may merge at once and score.

#include <string>

#include "board/jew.h"
#include "board/monster_action.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "profile/game_data.h"
#include "rules/grid.h"

namespace gd {

void TouchGame::mergeRelics(ViewId dest, Cell d, bool appear) {
  combineJews(dest);
  const ViewId made = makeTileView(cCombineResult, d.x, d.y);
  mapData[d.x][d.y] = cCombineResult;
  createAnGrid(d.x, d.y);
  GameData::getInstance().addJewNo(cCombineResult);
  if (Jew* jew = jewOf(made); jew && appear) jew->delayShow();
  cCombineResult = 0;
  showScore(std::to_string(combineScore), popupPlace(engine().views().worldPosition(made)), 0);
}

void TouchGame::bindMonster(ViewId monsterView, int x, int y) {
  if (MonsterAction* monster = MonsterAction::of(engine(), monsterView))
    monster->attach(*this, x, y);
}

void TouchGame::checkMonster() {
  ViewPool& views = engine().views();
  GameData& data = GameData::getInstance();

  for (ViewId monster : views.findAllByTag("monster")) {
    const View* mv = views.get(monster);
    if (!mv || mv->tag != "monster") continue;
    const std::optional<Cell> at = cellFromViewName(mv->name());
    if (!at) continue;
    checkCombine(at->x, at->y, mapData[at->x][at->y], true);

    // Every trapped monster of the group leaves a relic 1 in its place; the first is where the
    // relics then look for a group.
    ViewId dest;
    Cell destCell;
    int32_t replaced = 0;
    int32_t code = 0;
    for (ViewId m : std::vector<ViewId>(combineObjects)) {
      const View* v = views.get(m);
      if (!v || v->tag == "Untagged") continue;
      const std::optional<Cell> cell = cellFromViewName(v->name());
      if (!cell || !isMonster(mapData[cell->x][cell->y])) continue;
      code = mapData[cell->x][cell->y];
      const ViewId relic = makeTileView(kRelic1, cell->x, cell->y);
      mapData[cell->x][cell->y] = kRelic1;
      createAnGrid(cell->x, cell->y);
      engine().destroy(m);
      data.addJewNo(kRelic1);
      if (!dest) {
        dest = relic;
        destCell = *cell;
      }
      ++replaced;
    }
    if (replaced > 0) data.addKill(code, replaced);
    combineObjects.clear();
    cCombineResult = 0;
    if (!dest) continue;

    checkCombine(destCell.x, destCell.y, kRelic1, true);
    if (combineObjects.size() >= 3) mergeRelics(dest, destCell, true);
  }

  cJew = {};
  cBlock.clear();
  refreshEage();
  stopZooms();
}

}  // namespace gd
