#include "platform/log.h"

#include <cstdio>

namespace gd {

void Log::write(Level level, std::string_view line) {
  if (echo_) {
    const char* tag = level == Level::Info ? "info" : level == Level::Warn ? "warn" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
  }
  // Bounded, so a long session with nobody draining cannot grow without limit.
  if (lines_.size() >= 1000) lines_.erase(lines_.begin(), lines_.begin() + 500);
  lines_.emplace_back(line);
}

std::vector<std::string> Log::drain() {
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

}  // namespace gd
