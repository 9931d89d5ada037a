#pragma once
// What automation and tests can read of a running game: the profile, and the board while the
// scene has one.

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace gd {

// Adds "profile" and, while the scene has a board, "board", "slots", "cBlock" and "tutorStep".
void describeGame(Engine& engine, nlohmann::json& state);
// The world centre of board cell (x, y), when the scene has a board.
std::optional<Vec3> boardCellCentre(Engine& engine, int x, int y);

}  // namespace gd
