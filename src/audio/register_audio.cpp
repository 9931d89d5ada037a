#include "audio/register_audio.h"

namespace gd {

void registerAudio(Engine& engine) {
  (void)engine;
}

}  // namespace gd
