#pragma once
// The game's sound in the window, mixed by the game on SDL's audio device.

#include <memory>

#include "platform/audio.h"
#include "platform/log.h"

namespace gd {

// The sound of the window on SDL's audio device, mixed by the game itself: clips in the device's
// own format (the effects) are added from their samples, any other (the music) is converted as
// it plays. Nothing is opened or made until open(), so the first frame
// is not kept waiting for sound: until then effects are silent, and a track starts when it has
// been made. An effect played after open() before its turn is made on the spot. With no sound
// device (or SDL's dummy driver) the backend is silent, still knows every clip and voice, and
// logs one line about it.
class WindowAudio : public AudioBackend {
 public:
  // Opens the device and queues the effects to be made, one at a time: on a thread where there
  // are threads, else one at each poll().
  virtual void open(Log& log) = 0;
  // Takes in the clip made since the last call and starts the next (call once a frame); true
  // while some are still to be made.
  virtual bool poll() = 0;
};

std::unique_ptr<WindowAudio> makeSdlAudio();

}  // namespace gd
