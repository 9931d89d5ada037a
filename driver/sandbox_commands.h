#pragma once
// The driver's `sandbox ...` commands: scripted answers of the offline providers (game
// services, app store, rewarded video), so automation can play every outcome.

#include <string>
#include <vector>

#include "platform/engine.h"

namespace gd {

// Runs `sandbox WHAT ...` (words[0] is "sandbox"). Returns "" when done, else the error.
std::string runSandboxCommand(Engine& engine, const std::vector<std::string>& words);

}  // namespace gd
