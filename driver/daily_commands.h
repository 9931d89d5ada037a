#pragma once
// The driver's commands of the daily board and of sharing: `daily [YYYY-MM-DD]` opens the daily
// board of today (or of the date given, which the game then treats as today); `share` answers
// with the text the last finished game is shared with.

#include <string>

#include "driver/commands.h"

namespace gd {

std::string dailyCommand(CommandCall& call);
std::string shareCommand(CommandCall& call);

}  // namespace gd
