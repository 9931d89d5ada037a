#pragma once
// The driver's `sandbox ...` commands: scripted answers of the offline providers (game
// services, app store, rewarded video), so automation can play every outcome. One table, as
// the driver's own commands: a new answer to script is one row.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace gd {

struct SandboxCommand {
  std::string_view what;
  // The argument: alternatives "a|b|c" (checked before the handler runs) or one free word;
  // a placeholder among the alternatives ("WxH|off") leaves the check to the handler.
  std::string_view args;
  std::string_view help;
  // Returns "" when done, else the error.
  std::string (*run)(Engine& engine, const std::string& arg);
};

std::span<const SandboxCommand> sandboxCommands();

// Runs `sandbox WHAT ARG` (words[0] is "sandbox"). Returns "" when done, else the error.
std::string runSandboxCommand(Engine& engine, const std::vector<std::string>& words);

}  // namespace gd
