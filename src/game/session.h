#pragma once
// GameSession: one running game with every service it needs (log, store, audio, random source,
// device hooks) and the engine over them. The window and the headless driver each own one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/random.h"

namespace gd {

struct SessionOptions {
  std::optional<std::string> prefsPath;  // nothing: the default file; "" : memory only
  PrefStoreOptions storeOptions;         // tests only: another VFS, no frame transactions
  uint64_t seed = 0;                     // 0: seeded from the clock
  std::string scene = "Comic";           // the first scene
  bool echoLog = true;
  std::unique_ptr<AudioBackend> audio;  // nothing: no sound, clips recorded
  // The persistent music player is made by the start scene; a session that starts past the
  // start-up chain (tests, --scene) builds it itself unless told not to.
  bool musicPlayer = true;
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
  // The recording backend when the session has no real sound; nullptr otherwise.
  RecordingAudio* recording() { return recording_; }
  uint64_t seed() const { return seed_; }
  // Why the store is not the saved file, for the player ("" when it is).
  const std::string& storeProblem() const { return storeProblem_; }

  void frame(const FrameInput& input, double seconds = Engine::kFrameSeconds);
  // A tap at a world point, as a finger makes it: pressed in one frame, released in the next.
  void tap(Vec3 world);
  // Commits and flushes the store (quitting, closing the window).
  void shutdown();

 private:
  Log log_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<AudioBackend> audio_;
  RecordingAudio* recording_ = nullptr;
  Random random_;
  Device device_;
  uint64_t seed_ = 0;
  std::string storeProblem_;
  std::unique_ptr<Engine> engine_;
  bool shutDown_ = false;
};

// Registers every behaviour type of the game with the engine.
void registerGame(Engine& engine);

}  // namespace gd
