/*
 * Finds the user's settings folder from the environment, then scans the first GTK settings file
 * that opens, GTK 4 before GTK 3, for one key; that file alone decides the answer.
 */
#include "window/desktop_motion.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace gd {
namespace {

// Narrows the view without copying, so the result lives only as long as the caller's text. The
// casts matter: std::isspace is undefined for negative char values.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool gtkAnimationsOff(std::string_view ini) {
  bool inSettings = false;
  bool off = false;
  while (!ini.empty()) {
    const auto end = ini.find('\n');
    const std::string_view line = trimmed(ini.substr(0, end));
    // A last line without a newline leaves `end` at npos: substr(0, npos) took the rest, and
    // emptying `ini` ends the loop.
    ini = end == std::string_view::npos ? std::string_view{} : ini.substr(end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      inSettings = line == "[Settings]";
      continue;
    }
    const auto eq = line.find('=');
    if (!inSettings || eq == std::string_view::npos) continue;
    if (trimmed(line.substr(0, eq)) != "gtk-enable-animations") continue;
    const std::string_view value = trimmed(line.substr(eq + 1));
    // Assigned, not returned, so the last entry wins: "false" followed by "1" gives false.
    off = value == "false" || value == "0" || value == "FALSE" || value == "False";
  }
  return off;
}

bool desktopAnimationsOff() {
  std::string config;
  // An unset, empty or relative path falls through to HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    config = std::string(home) + "/.config";
  } else {
    return false;
  }
  for (const char* gtk : {"/gtk-4.0/settings.ini", "/gtk-3.0/settings.ini"}) {
    std::ifstream file(config + gtk);
    if (!file) continue;
    std::ostringstream text;
    text << file.rdbuf();
    return gtkAnimationsOff(text.str());
  }
  return false;
}

}  // namespace gd
