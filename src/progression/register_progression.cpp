#include "progression/register_progression.h"

#include <memory>

#include "audio/game_manager.h"
#include "progression/diamond_panels.h"
#include "progression/game_services.h"
#include "progression/level_up.h"
#include "progression/sandbox_score_services.h"

namespace gd {
namespace {

template <class T>
void add(Engine& engine, const char* type) {
  engine.registerBehaviour(type, [] { return std::make_unique<T>(); });
}

}  // namespace

void registerProgression(Engine& engine) {
  add<LevelUp>(engine, "LevelUp");
  add<PaperRank>(engine, "PaperRank");
  add<SelectMainPanel>(engine, "SelectMainPanel");
  add<UsernamePanel>(engine, "UsernamePanel");
  add<RankGallery>(engine, "RankGallery");
  add<GPS>(engine, "GPS");
  add<GPS_Score>(engine, "GPS_Score");
  add<SandboxPanel>(engine, "SandboxPanel");
  // The engine registered last is the one the audio manager is bound to, whose loader calls this.
  GameManager::gameCenterSignIn = [&engine](GameManager&) {
    GameCenter::initGameCenter();
    GPS::ensure(engine);
  };
}

}  // namespace gd
