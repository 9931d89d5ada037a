// The monster pass: after a placement, trapped monsters turn into relics 1, and the relics they
// leave may merge at once and score.

#include <string>

#include "board/jew.h"
#include "board/monster_action.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "profile/game_data.h"
#include "rules/grid.h"
#include "rules/turn.h"

namespace gd {

void TouchGame::mergeRelics(const Merge& relics, ViewId dest, Cell d, bool appear) {
  combineJews(relics, dest, d);
  const ViewId view = makeTileView(relics.result, d.x, d.y);
  createAnGrid(d.x, d.y);
  service<GameData>().addJewNo(relics.result);
  if (Jew* jew = jewOf(view); jew && appear) jew->delayShow();
  showScore(std::to_string(relics.score), popupAbove(d), 0);
}

void TouchGame::bindMonster(ViewId monsterView, int x, int y) {
  if (MonsterAction* monster = MonsterAction::of(engine(), monsterView))
    monster->attach(*this, x, y);
}

bool TouchGame::monsterStepped(ViewId monsterView, Cell from, Cell to) {
  if (!monsterView || pieces.at(from) != monsterView || !isMonster(at(mapData, from))) return false;
  mapData = moveMonster(mapData, from, to);
  pieces.move(from, to);
  return true;
}

void TouchGame::stepMonsters() {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (!isMonster(mapData[x][y])) continue;
      if (MonsterAction* monster = MonsterAction::of(engine(), pieces.at({x, y})))
        monster->touched();
    }
  }
}

void TouchGame::checkMonster(const std::vector<TrappedGroup>& trapped) {
  GameData& data = service<GameData>();
  for (const TrappedGroup& group : trapped) {
    // Every trapped monster of the group leaves a relic 1 in its place; the first is where the
    // relics then look for a group.
    ViewId dest;
    for (Cell cell : group.monsters) {
      engine().destroy(pieces.take(cell));
      const ViewId relic = makeTileView(kRelic1, cell.x, cell.y);
      createAnGrid(cell.x, cell.y);
      data.addJewNo(kRelic1);
      if (!dest) dest = relic;
    }
    data.addKill(group.code, static_cast<int32_t>(group.monsters.size()));
    if (group.relics.merged()) mergeRelics(group.relics, dest, group.monsters.front(), true);
  }
  combineObjects.clear();
  cJew = {};
  cBlock.clear();
  refreshEage();
  stopZooms();
}

}  // namespace gd
