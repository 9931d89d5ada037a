#include "platform/log.h"

#include <cstdio>
#include <string>

namespace gd {
namespace {

// Lines often quote stored text (a key, a value from the save); a control character in it must
// not move the terminal's cursor, change its colours or start a line of its own.
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void Log::write(Level level, std::string_view raw) {
  const std::string line = printable(raw);
  if (echo_) {
    const char* tag = level == Level::Info ? "info" : level == Level::Warn ? "warn" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
  }
  // Bounded, so a long session with nobody draining cannot grow without limit.
  if (lines_.size() >= 1000) lines_.erase(lines_.begin(), lines_.begin() + 500);
  lines_.push_back(line);
}

std::vector<std::string> Log::drain() {
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

}  // namespace gd
