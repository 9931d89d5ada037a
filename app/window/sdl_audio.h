#pragma once
// The game's sound in the window, through SDL_mixer.

#include <memory>

#include "platform/audio.h"
#include "platform/log.h"

namespace gd {

// The sound of the window through SDL_mixer: every synthesised clip, converted to the device's
// format; each voice plays on a mixer channel of its own. Nothing is opened or made until
// open(), so the first frame is not kept waiting for sound; until a clip is made its effects
// are silent and its music starts when it arrives. With no sound device (or SDL's dummy
// driver) the backend is silent, still knows every clip and voice, and logs one line about it.
class WindowAudio : public AudioBackend {
 public:
  // Opens the device and starts making the clips: on threads where there are any, else one
  // clip at each poll().
  virtual void open(Log& log) = 0;
  // Takes in the clips made since the last call (call once a frame); true while some are
  // still being made.
  virtual bool poll() = 0;
};

std::unique_ptr<WindowAudio> makeSdlAudio();

}  // namespace gd
