#pragma once
// A start-up script for the window: lines of driver commands ("cell 2 3", "frames 30",
// "set coin int 500"), run against the session before the first drawn frame, so a screenshot
// can show any state of the game. Blank lines and lines starting with '#' are skipped.

#include <string>

#include "game/session.h"

namespace gd {

// Runs every line; stops at the first command that fails, with a message naming the line.
// Returns "" on success, else the message.
std::string runScript(GameSession& session, const std::string& path);

}  // namespace gd
