#pragma once
// AutoPlay: the game scene "level1" headless in the board's automatic play mode, over a store
// of our choosing: a SQLite file (optionally without frame transactions, the fault the kill test
// must catch) or memory. One call, one frame of 1/60 s, exactly as the game runs it. With the
// same seed the same frames make the same saves.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/random.h"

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
  ~AutoPlay();

  // One frame; the first starts the scene. Automatic play is switched on for every board the
  // scene brings up (a game over in this mode reloads the scene with a new board).
  void frame();
  Engine& engine() { return *engine_; }
  PrefStore& prefs() { return *prefs_; }
  Log& log() { return log_; }
  RecordingAudio& audio() { return audio_; }
  PrefOpenResult::Status storeStatus() const { return status_; }
  // The board of the running scene; nullptr between scenes.
  TouchGame* board();

 private:
  Log log_;
  std::unique_ptr<PrefStore> prefs_;
  PrefOpenResult::Status status_ = PrefOpenResult::Status::MemoryOnly;
  RecordingAudio audio_;
  Random random_;
  Device device_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace gd::reltest
