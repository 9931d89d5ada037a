/*
 * Reads command lines, finds each one's row in the command table, checks the argument count, runs
 * the handler and writes one JSON line back. The handler shares the answer and the finished flag
 * by reference, so it can fill the one and end the loop through the other.
 */
#include "driver/driver.h"

#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "driver/commands.h"

namespace gd {
namespace {

using nlohmann::json;

// Answers are always valid JSON: bytes that are not UTF-8 (in a command or a stored value)
// come out as U+FFFD instead of stopping the driver.
std::string reply(const json& answer) {
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string fail(const std::string& why) {
  return reply(json{{"ok", false}, {"error", why}});
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

}  // namespace

std::string Driver::handle(const std::string& line) {
  const auto tokens = words(line);
  if (tokens.empty()) return fail("empty command");
  for (const Command& command : driverCommands()) {
    if (command.name != tokens[0]) continue;
    const int args = static_cast<int>(tokens.size()) - 1;
    if (args < command.minArgs || args > command.maxArgs) return fail("usage: " + usage(command));
    json answer{{"ok", true}};
    CommandCall call{session_, tokens, line, answer, finished_};
    // An error replaces the whole answer, so fields the handler had already filled are dropped.
    const std::string problem = command.run(call);
    return problem.empty() ? reply(answer) : fail(problem);
  }
  return fail("unknown command: " + line);
}

int Driver::run(std::istream& in, std::ostream& out) {
  for (std::string line; !finished_ && std::getline(in, line);) {
    // Lines ending in CRLF would otherwise leave a '\r' at the end of free-text values and key
    // names.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << handle(line) << '\n' << std::flush;
    if (session_.device().quitRequested()) break;
  }
  // After quit this is the second call, so shutdown has to bear being repeated.
  session_.shutdown();
  return session_.prefs().unsavedReason().empty() ? 0 : 1;
}

}  // namespace gd
