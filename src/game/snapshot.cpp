#include "game/snapshot.h"

#include "profile/game_data.h"
//
#include "board/touch_game.h"

namespace gd {

void describeGame(Engine& engine, nlohmann::json& state) {
  state["profile"] = engine.services().get<GameData>().toJson();
  TouchGame* board = engine.findBehaviour<TouchGame>();
  if (!board) return;
  nlohmann::json columns = nlohmann::json::array();
  for (const auto& column : board->mapData) columns.push_back(column);
  state["board"] = columns;
  state["slots"] = {{"cJewNo", board->cJewNo},
                    {"cPreviewNo", board->cPreviewNo},
                    {"ready1No", board->ready1No},
                    {"ready2No", board->ready2No}};
  state["cBlock"] = board->cBlock;
  state["tutorStep"] = board->tutorStep;
}

std::optional<Vec3> boardCellCentre(Engine& engine, int x, int y) {
  TouchGame* board = engine.findBehaviour<TouchGame>();
  if (!board || x < 0 || x > 5 || y < 0 || y > 5) return std::nullopt;
  return board->cellCentre(x, y);
}

}  // namespace gd
