#pragma once
// The driver's replay commands: open a replay from its code, play it a turn on or to its end,
// and what `state` and `history` add of replays.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "driver/commands.h"

namespace gd {

class Engine;

std::string replayOpen(CommandCall& call);
std::string replayStep(CommandCall& call);
std::string replayEnd(CommandCall& call);
// In a replay: "replayTurn", "replayMatches" (null until its end) and "replay" (the rest).
void describeReplay(Engine& engine, nlohmann::json& answer);

}  // namespace gd
