#pragma once
// GameBindings: the session's own objects that the game reaches by class-wide names (the
// profile, the audio facade, the score services), owned here and bound while this lives. The
// session makes one after its engine and drops it after the engine, so behaviours can reach
// them to their last onDestroy; anything else that runs the game's behaviours does the same.

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "progression/sandbox_score_services.h"

namespace gd {

class GameBindings {
 public:
  GameBindings(PrefStore& prefs, Engine& engine) : profile_(&prefs), audio_(engine) {}

 private:
  GameData profile_;
  GameData::Use useProfile_{profile_};
  GameManager::Session audio_;
  GameManager::Use useAudio_{audio_};
  SandboxScoreServices scores_;
  ScoreServicesUse useScores_{scores_};
};

}  // namespace gd
