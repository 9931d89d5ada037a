#include "progression/register_progression.h"

#include "audio/game_manager.h"
#include "progression/diamond_panels.h"
#include "progression/game_services.h"
#include "progression/level_up.h"
#include "progression/sandbox_score_services.h"

namespace gd {
void registerProgression(Engine& engine) {
  engine.registerType<LevelUp>("LevelUp");
  engine.registerType<PaperRank>("PaperRank");
  engine.registerType<SelectMainPanel>("SelectMainPanel");
  engine.registerType<UsernamePanel>("UsernamePanel");
  engine.registerType<RankGallery>("RankGallery");
  engine.registerType<GPS>("GPS");
  engine.registerType<GPS_Score>("GPS_Score");
  engine.registerType<SandboxPanel>("SandboxPanel");
  // An engine run without the sound facade (a bare test) has no profile loader to sign in from.
  if (auto* audio = engine.services().find<GameManager::Session>()) {
    audio->gameCenterSignIn = [](Engine& bound) {
      GameCenter::initGameCenter(bound);
      GPS::ensure(bound);
    };
  }
}

}  // namespace gd
