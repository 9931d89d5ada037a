#pragma once
// The game's sound in the window, through SDL_mixer.

#include <memory>

#include "platform/audio.h"
#include "platform/log.h"

namespace gd {

// Opens the sound device and loads every synthesised clip, converted to the device's format;
// each voice plays on a mixer channel of its own. With no sound device (or SDL's dummy driver)
// the backend is silent, still knows every clip and voice, and writes one log line about it.
std::unique_ptr<AudioBackend> makeSdlAudio(Log& log);

}  // namespace gd
