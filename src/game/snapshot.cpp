#include "game/snapshot.h"

#include "profile/game_data.h"

namespace gd {

void describeGame(Engine& engine, nlohmann::json& state) {
  (void)engine;
  state["profile"] = GameData::getInstance().toJson();
}

std::optional<Vec3> boardCellCentre(Engine& engine, int x, int y) {
  (void)engine;
  (void)x;
  (void)y;
  return std::nullopt;
}

}  // namespace gd
