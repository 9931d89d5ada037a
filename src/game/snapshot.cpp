#include "game/snapshot.h"

#include "profile/game_data.h"
#include "profile/round.h"
//
#include "board/touch_game.h"

namespace gd {

void describeGame(Engine& engine, nlohmann::json& state) {
  // The driver's state shows the game in progress beside the profile, as one object; outside a
  // game scene the round's fields stand at a fresh round's values.
  nlohmann::json profile = engine.services().get<GameData>().toJson();
  const Round* round = engine.services().find<Round>();
  profile.update(round ? round->toJson() : Round{}.toJson());
  state["profile"] = profile;
  TouchGame* board = engine.findBehaviour<TouchGame>();
  if (!board) return;
  nlohmann::json columns = nlohmann::json::array();
  for (const auto& column : board->grid()) columns.push_back(column);
  state["board"] = columns;
  state["slots"] = {{"cJewNo", board->slots().current},
                    {"cPreviewNo", board->slots().preview},
                    {"ready1No", board->slots().side1},
                    {"ready2No", board->slots().side2}};
  state["cBlock"] = board->chosenCell();
  state["tutorStep"] = board->tutorialStep();
}

std::optional<Vec3> boardCellCentre(Engine& engine, int x, int y) {
  TouchGame* board = engine.findBehaviour<TouchGame>();
  // Cells run from 0 to 5 both ways: (5, 5) has a centre, (6, 0) gives nothing.
  if (!board || x < 0 || x > 5 || y < 0 || y > 5) return std::nullopt;
  return board->cellCentre(x, y);
}

}  // namespace gd
