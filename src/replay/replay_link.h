#pragma once
// A replay asked for from outside the game (the command line's --replay, the page's ?replay=):
// the game opens on it, or on the History screen saying why the code was refused.

#include <string_view>

namespace gd {

class Engine;

void openReplayLink(Engine& engine, std::string_view code);

}  // namespace gd
