/*
 * Passes the given text to the log at info level.
 */
#include "devtools/debug_text.h"

#include "platform/log.h"

namespace gd::devtools {

void debug_text::debug_t(Log& log, std::string_view txt) {
  log.info(txt);
}

}  // namespace gd::devtools
