#pragma once
// The economy's behaviours: the coin shop's screen, the rewarded-video panel and the sandbox
// video, over the sandbox store and advertising service of this engine.

#include "platform/engine.h"

namespace gd {

void registerEconomy(Engine& engine);

}  // namespace gd
