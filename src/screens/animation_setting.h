#pragma once
// The animation setting: how long the game's animations take. "normal" as they are made,
// "fast" about twice as fast, "off" every animation and wait of the game ends in the frame after
// it starts, so a turn is settled within three frames (50 ms). Only the timing changes, never
// what a turn does. Stored under "animations" (0, 1, 2); on the first run, before the player has
// chosen, the system's wish for less motion (a browser's prefers-reduced-motion, the desktop's
// animations switched off) chooses "off", and anything else "normal".

#include <cstdint>
#include <string_view>

#include "platform/behaviour.h"

namespace gd {

class PrefStore;

enum class Animations : int32_t { Normal = 0, Fast = 1, Off = 2 };

// How long animations last against their made length: 1, 0.5, 0.
double animationScale(Animations animations);
// "normal", "fast", "off".
std::string_view animationsName(Animations animations);
// The next one a tap on the setting gives: normal, fast, off, normal again.
Animations nextAnimations(Animations animations);

// The stored setting; a value the game does not know is read as normal, and the first run's
// choice stands in while nothing is stored.
Animations storedAnimations(const PrefStore& prefs, bool reducedMotion);
// Stores the setting and makes the engine's animations follow it from now on.
void useAnimations(Engine& engine, Animations animations);

// On the persistent player view: makes the engine follow the stored setting when the run starts
// (the first run stores what the system asks for).
class AnimationSetting : public Behaviour {
 public:
  void start() override;
};

}  // namespace gd
