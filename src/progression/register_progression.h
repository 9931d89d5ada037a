#pragma once

#include "platform/engine.h"

namespace gd {

// Registers the rank and game-services behaviour types with the engine and installs the
// game-services sign-in that the profile loader starts.
void registerProgression(Engine& engine);

}  // namespace gd
