#include "audio/register_audio.h"

#include <memory>

#include "audio/game_manager.h"
#include "audio/music_script.h"

namespace gd {

void registerAudio(Engine& engine) {
  engine.registerBehaviour("musicScript", [] { return std::make_unique<MusicScript>(); });
  GameManager::bind(&engine);
}

}  // namespace gd
