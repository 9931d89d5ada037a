/*
 * Feeds each command line to one Driver over the session and reads its JSON reply, turning the
 * first failure into a "path:line: command: reason" message.
 */
#include "window/script.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "driver/driver.h"

namespace gd {

std::string runScript(GameSession& session, const std::string& path) {
  std::ifstream in(path);
  if (!in) return "cannot read the script " + path;
  Driver driver(session);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blanks and comments are skipped, so the number matches the file.
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // getline strips only '\n'; the line has a non-blank character, so back() is valid.
    if (line.back() == '\r') line.pop_back();
    const auto answer = nlohmann::json::parse(driver.handle(line), nullptr, false);
    if (answer.is_discarded() || !answer.value("ok", false)) {
      const std::string why =
          answer.is_object() && answer.contains("error") ? answer["error"].get<std::string>() : "";
      return path + ":" + std::to_string(number) + ": " + line + ": " + why;
    }
    // Lines after this are not run, yet the script still counts as a success.
    if (driver.finished()) break;
  }
  return "";
}

}  // namespace gd
