#pragma once
// The driver's commands as one table: each row is a command's name, the words it takes, its
// handler and its help line. `help` and the README's command list are both made from it, so a
// new command is one row here and nothing else.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/session.h"

namespace gd {

// What a handler gets: the words of the line (words[0] is the command), the line as typed (for
// values with spaces), the answer to fill (it starts as {"ok":true}) and the session.
struct CommandCall {
  GameSession& session;
  const std::vector<std::string>& words;
  const std::string& line;
  nlohmann::json& answer;
  bool& finished;

  // Runs n frames, stopping early when the game asks to close.
  void frames(int n) const;
};

// Returns "" when the command did its work, else the error the answer carries.
using CommandHandler = std::string (*)(CommandCall& call);

struct Command {
  std::string_view name;
  std::string_view args;  // as the help shows them: "X Y", "[PREFIX]"; "" for none
  int minArgs;
  int maxArgs;
  std::string_view help;
  CommandHandler run;
};

std::span<const Command> driverCommands();

// The command's usage line: "tap X Y".
std::string usage(const Command& command);

// The rows of `help`: [{"usage","help"}...], the driver's commands and then the sandbox's.
nlohmann::json commandHelp();

}  // namespace gd
