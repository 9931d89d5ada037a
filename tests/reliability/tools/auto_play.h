#pragma once
// AutoPlay: the game scene "level1" headless in the board's automatic play mode, over a store
// of our choosing: a SQLite file (optionally without frame transactions, the fault the kill test
// must catch) or memory. One call, one frame of 1/60 s, exactly as the game runs it. With the
// same seed the same frames make the same saves.

#include <cstdint>
#include <memory>
#include <string>

#include "game/session.h"

namespace gd {
class TouchGame;
}

namespace gd::reltest {

struct AutoPlayOptions {
  std::string prefsPath;  // "" : memory only
  uint64_t seed = 1;
  bool frameTransactions = true;
  std::string vfs;  // SQLite VFS of the store file; "" the default one
  bool echoLog = false;
};

class AutoPlay {
 public:
  explicit AutoPlay(const AutoPlayOptions& options);

  // One frame; the first starts the scene. Automatic play is switched on for every board the
  // scene brings up (a game over in this mode reloads the scene with a new board).
  void frame();
  Engine& engine() { return session_.engine(); }
  PrefStore& prefs() { return session_.prefs(); }
  Log& log() { return session_.log(); }
  // The board of the running scene; nullptr between scenes.
  TouchGame* board();

 private:
  GameSession session_;
};

}  // namespace gd::reltest
