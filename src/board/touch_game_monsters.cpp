// The monster pass: after a placement, trapped monsters turn into relics 1, and the relics they
// leave may merge at once and score.

#include <string>

#include "board/jew.h"
#include "board/monster_action.h"
#include "profile/game_data.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "rules/grid.h"

namespace gd {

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
    int32_t replaced = 0;
    int32_t code = 0;
    for (ViewId m : std::vector<ViewId>(combineObjects)) {
      const View* v = views.get(m);
      if (!v || v->tag == "Untagged") continue;
      const std::optional<Cell> cell = cellFromViewName(v->name());
      if (!cell || mapData[cell->x][cell->y] < 1000) continue;
      code = mapData[cell->x][cell->y];
      const std::string name = v->name();
      const ViewId relic =
          engine().instantiate(tileTemplate(kRelic1), setPos(m, cell->x, cell->y, true), container);
      views.rename(relic, name);
      views.get(relic)->tag = "jew";
      mapData[cell->x][cell->y] = kRelic1;
      createAnGrid(cell->x, cell->y);
      engine().destroy(m);
      data.addJewNo(kRelic1);
      if (!dest) dest = relic;
      ++replaced;
    }
    if (replaced > 0) data.addKill(code, replaced);
    combineObjects.clear();
    cCombineResult = 0;
    if (!dest) continue;

    const Cell d = *cellFromViewName(views.get(dest)->name());
    checkCombine(d.x, d.y, kRelic1, true);
    if (combineObjects.size() < 3) continue;
    const ViewId made =
        engine().instantiate(tileTemplate(cCombineResult), setPos(dest, d.x, d.y, true), container);
    views.get(made)->tag = "jew";
    mapData[d.x][d.y] = cCombineResult;
    data.addJewNo(cCombineResult);
    combineJews(dest);
    views.rename(made, tileViewName(d));
    if (Jew* jew = jewOf(made)) jew->delayShow();
    createAnGrid(d.x, d.y);
    combineObjects.clear();
    cCombineResult = 0;
    showScore(std::to_string(combineScore), popupPlace(views.worldPosition(dest)), 0);
  }

  cJew = {};
  cBlock.clear();
  refreshEage();
  stopZooms();
}

}  // namespace gd
