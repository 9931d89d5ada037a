#pragma once
// GameSession: one running game with every service it needs (log, store, audio, random source,
// device hooks) and the engine over them. The window and the headless driver each own one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pad_device.h"
#include "platform/pref_store.h"
#include "platform/random.h"
#include "platform/save_folder.h"

namespace gd {

namespace devtools {
class SandboxPadDevice;
}
class GameBindings;

struct SessionOptions {
  std::optional<std::string> prefsPath;  // nothing: the default file; "" : memory only
  // Read-only showing of the save; in tests also another VFS, no frame transactions.
  PrefStoreOptions storeOptions;
  // Tests: a store of their own (over a backend that records each transaction), in place of
  // the file or memory store above.
  std::function<std::unique_ptr<PrefStore>(Log&)> makeStore;
  uint64_t seed = 0;            // 0: seeded from the clock
  std::string scene = "Comic";  // the first scene
  bool echoLog = true;
  std::unique_ptr<AudioBackend> audio;  // nothing: no sound, clips recorded
  // The persistent music player is made by the start scene; a session that starts past the
  // start-up chain (tests, --scene) builds it itself unless told not to.
  bool musicPlayer = true;
  // The game pad cover and rear touch pad; nothing: the scriptable sandbox (which starts as a
  // desktop does). The window passes the desktop's.
  std::unique_ptr<PadDevice> pad;
  bool debugLabels = false;  // a floating name over every touchable view
  // A save file to offer for import (the command line's --import FILE): the Save screen opens
  // with what it holds.
  std::optional<std::string> importFile;
};

class GameSession {
 public:
  explicit GameSession(SessionOptions options);
  ~GameSession();

  Engine& engine() { return *engine_; }
  Log& log() { return log_; }
  PrefStore& prefs() { return *prefs_; }
  AudioBackend& audio() { return *audio_; }
  Device& device() { return device_; }
  PadDevice& pad() { return *pad_; }
  // The scriptable pad device when the session has one; nullptr otherwise.
  devtools::SandboxPadDevice* sandboxPad() { return sandboxPad_; }
  // The recording backend when the session has no real sound; nullptr otherwise.
  RecordingAudio* recording() { return recording_; }
  uint64_t seed() const { return seed_; }
  // What the player is told about saving ("" when all is well).
  std::string notice() const { return prefs_->notice(); }

  // Loads a scene by name; one past the start-up chain also gets the persistent music player
  // the start scene would have made, so every way into a scene gives the same game.
  void openScene(std::string_view name);
  void frame(const FrameInput& input, double seconds = Engine::kFrameSeconds);
  // Keys held down by automation (the driver's `hold`), added to every frame's held keys until
  // released.
  void holdKey(const std::string& name, bool down);
  void releaseKeys() { scriptedKeys_.clear(); }
  // A tap at a world point, as a finger makes it: pressed in one frame, released in the next.
  void tap(Vec3 world);
  // Commits and flushes the store (quitting, closing the window).
  void shutdown();

 private:
  std::vector<std::string> scriptedKeys_;
  Log log_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<AudioBackend> audio_;
  RecordingAudio* recording_ = nullptr;
  Random random_;
  Device device_;
  std::unique_ptr<PadDevice> pad_;
  devtools::SandboxPadDevice* sandboxPad_ = nullptr;
  std::unique_ptr<SaveFolder> saveFolder_;
  uint64_t seed_ = 0;
  double playSeconds_ = 0;                  // frame time so far: the store's clock
  std::unique_ptr<GameBindings> bindings_;  // made after the engine, dropped after it
  std::unique_ptr<Engine> engine_;
  bool shutDown_ = false;
  bool musicPlayer_ = true;
};

// Registers every behaviour type of the game with the engine.
void registerGame(Engine& engine);

}  // namespace gd
