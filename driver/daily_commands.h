#pragma once
// The driver's commands of the daily board: `daily [YYYY-MM-DD]` opens the daily board of today
// (or of the date given, which the game then treats as today).

#include <string>

#include "driver/commands.h"

namespace gd {

std::string dailyCommand(CommandCall& call);

}  // namespace gd
