#include "auto_play.h"

#include "board/touch_game.h"
#include "game/session.h"
#include "platform/assets.h"
#include "profile/game_data.h"

namespace gd::reltest {

AutoPlay::AutoPlay(const AutoPlayOptions& options) : random_(options.seed), device_(log_) {
  log_.setEcho(options.echoLog);
  if (options.prefsPath.empty()) {
    prefs_ = std::make_unique<PrefStore>(log_);
  } else {
    PrefOpenResult opened = openPrefStore(
        options.prefsPath, log_,
        PrefStoreOptions{.frameTransactions = options.frameTransactions, .vfs = options.vfs});
    prefs_ = std::move(opened.store);
    status_ = opened.status;
  }
  // The scripted first game saves nothing; automatic play belongs to the ordinary game.
  prefs_->SetInt("firstPlay", 1);
  prefs_->commitFrame();

  GameData::resetInstance();
  GameData::bind(prefs_.get());
  Platform platform;
  platform.prefs = prefs_.get();
  platform.audio = &audio_;
  platform.log = &log_;
  platform.random = &random_;
  platform.device = &device_;
  platform.asset = [](std::string_view path) { return findAsset(path); };
  platform.listAssets = [](std::string_view prefix) { return listAssets(prefix); };
  engine_ = std::make_unique<Engine>(std::move(platform));
  registerGame(*engine_);
  engine_->loadScene("level1");
}

AutoPlay::~AutoPlay() {
  engine_.reset();
  GameData::bind(nullptr);
}

TouchGame* AutoPlay::board() {
  return engine_->findBehaviour<TouchGame>();
}

void AutoPlay::frame() {
  if (TouchGame* b = board(); b && !b->testmode) b->setTestMode(true);
  engine_->frame({});
}

}  // namespace gd::reltest
