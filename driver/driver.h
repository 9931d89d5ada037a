#pragma once
// The headless driver: the game with no window, steered by one command per line and answering
// each with one line of JSON. Frames are 1/60 s; a command's effects are committed to the store
// before its answer is written. The commands themselves are the table in driver/commands.

#include <iosfwd>
#include <string>

#include "game/session.h"

namespace gd {

class Driver {
 public:
  explicit Driver(GameSession& session) : session_(session) {}

  // Runs one command and returns its answer (one line, no newline).
  std::string handle(const std::string& line);
  // Reads commands until "quit", end of input, or the game closing itself. Returns the exit code.
  int run(std::istream& in, std::ostream& out);
  bool finished() const { return finished_; }

 private:
  GameSession& session_;
  bool finished_ = false;
};

}  // namespace gd
