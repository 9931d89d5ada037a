#pragma once
// debug_text.debug_t: writes a line to the game's log.

#include <string_view>

namespace gd {
class Log;
}

namespace gd::devtools {

struct debug_text {
  static void debug_t(Log& log, std::string_view txt);
};

}  // namespace gd::devtools
