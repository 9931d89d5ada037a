#pragma once
// The replay's behaviour types: the replay bar and the History screen.

#include "platform/engine.h"

namespace gd {
void registerReplay(Engine& engine);
}
