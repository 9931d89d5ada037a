#include "game/session.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "audio/synth/synth.h"
#include "platform/assets.h"
#include "profile/game_data.h"

namespace gd {

GameSession::GameSession(SessionOptions options) : device_(log_) {
  log_.setEcho(options.echoLog);
  if (options.prefsPath && options.prefsPath->empty()) {
    prefs_ = std::make_unique<PrefStore>(log_);
  } else {
    const std::string path = options.prefsPath ? *options.prefsPath : defaultPrefPath();
    PrefOpenResult opened = openPrefStore(path, log_, options.storeOptions);
    prefs_ = std::move(opened.store);
    if (opened.status == PrefOpenResult::Status::Busy ||
        opened.status == PrefOpenResult::Status::MemoryOnly) {
      storeProblem_ = opened.message;
    }
  }
  if (options.audio) {
    audio_ = std::move(options.audio);
  } else {
    auto recording = std::make_unique<RecordingAudio>([](std::string_view name) {
      for (std::string_view clip : synth::clipNames()) {
        if (clip == name) return true;
      }
      return false;
    });
    recording_ = recording.get();
    audio_ = std::move(recording);
  }
  seed_ = options.seed
              ? options.seed
              : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  random_.seed(seed_);
  GameData::resetInstance();
  GameData::bind(prefs_.get());

  Platform platform;
  platform.prefs = prefs_.get();
  platform.audio = audio_.get();
  platform.log = &log_;
  platform.random = &random_;
  platform.device = &device_;
  platform.asset = [](std::string_view path) { return findAsset(path); };
  platform.listAssets = [](std::string_view prefix) { return listAssets(prefix); };
  engine_ = std::make_unique<Engine>(std::move(platform));
  registerGame(*engine_);
  const auto first = engine_->layouts().sceneName(options.scene);
  const bool startChain = first == "Comic" || first == "Loading" || first == "startscene";
  if (options.musicPlayer && !startChain) {
    engine_->build(nlohmann::json{{"include", "parts/music.json"}}, {});
  }
  engine_->loadScene(options.scene);
}

GameSession::~GameSession() {
  shutdown();
  GameManager::unbind(engine_.get());
  engine_.reset();
  GameData::bind(nullptr);
}

void GameSession::frame(const FrameInput& input, double seconds) {
  engine_->frame(input, seconds);
}

void GameSession::tap(Vec3 world) {
  const ScreenPoint p = engine_->camera().worldToScreen(world);
  FrameInput down;
  down.downs.push_back(p);
  frame(down);
  FrameInput up;
  up.ups.push_back(p);
  frame(up);
}

void GameSession::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  prefs_->Save();
}

}  // namespace gd
