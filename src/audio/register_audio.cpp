/*
 * Registers MusicScript with the engine under the type name "musicScript".
 */
#include "audio/register_audio.h"

#include "audio/music_script.h"

namespace gd {

void registerAudio(Engine& engine) {
  engine.registerType<MusicScript>("musicScript");
}

}  // namespace gd
