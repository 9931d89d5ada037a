#pragma once
// GameBindings: the session's own objects that its behaviours use (the profile, the audio
// facade, the score services), owned here and handed to the engine's services while this lives.
// The session makes one after its engine and drops it after the engine, so behaviours can reach
// them to their last onDestroy; anything else that runs the game's behaviours does the same.

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "progression/sandbox_score_services.h"
#include "replay/replays.h"

namespace gd {

class GameBindings {
 public:
  GameBindings(PrefStore& prefs, Engine& engine)
      : profile_(&prefs), audio_(engine, profile_), replays_(engine) {
    Services& services = engine.services();
    services.provide(profile_);
    services.provide(audio_);
    services.provide<ScoreServices>(scores_);
    services.provide(scores_);
    services.provide(replays_);
  }

 private:
  GameData profile_;
  GameManager::Session audio_;
  SandboxScoreServices scores_;
  Replays replays_;
};

}  // namespace gd
