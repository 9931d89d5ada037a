#pragma once

#include "platform/engine.h"

namespace gd {

// Registers the behaviour types of this part of the game with the engine.
void registerScreens(Engine& engine);

}  // namespace gd
