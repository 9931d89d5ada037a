#pragma once
// The game's log: every line goes to standard error (when echo is on) and is kept until drained,
// so the headless driver can report the lines a command produced.

#include <string>
#include <string_view>
#include <vector>

namespace gd {

class Log {
 public:
  enum class Level { Info, Warn, Error };

  void info(std::string_view line) { write(Level::Info, line); }
  void warn(std::string_view line) { write(Level::Warn, line); }
  void error(std::string_view line) { write(Level::Error, line); }
  void write(Level level, std::string_view line);

  void setEcho(bool echo) { echo_ = echo; }
  // The lines written since the last drain, oldest first.
  std::vector<std::string> drain();
  const std::vector<std::string>& pending() const { return lines_; }

 private:
  bool echo_ = true;
  std::vector<std::string> lines_;
};

}  // namespace gd
