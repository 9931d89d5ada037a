#pragma once
// XperiaInput: the slide-out game pad and the twin sticks that the rear touch pad stands in for.
// The device configuration is fetched on first use and kept.

#include <optional>

#include "platform/pad_device.h"

namespace gd::devtools {

struct Stick {
  float x = 0, y = 0;  // -1 .. 1 across the stick's square; y up
  friend bool operator==(Stick, Stick) = default;
};

class XperiaInput {
 public:
  explicit XperiaInput(PadDevice& device) : device_(device) {}

  // "navigationHidden": 0 undefined (also when no configuration could be fetched), 1 the pad
  // is out, 2 it is covered.
  int KeypadHiddenStatus();
  bool KeypadAvailable() { return KeypadHiddenStatus() < 2; }
  // The first rear touch in the square of the pad's height that starts at zeroX, as a stick
  // position; (0, 0) without one, or while the rear pad is off or the game pad covered.
  Stick GetStick(float zeroX, float zeroY);
  Stick LeftStick() { return GetStick(0, 0); }
  Stick RightStick();

  std::optional<DeviceConfiguration> currentConfig;

 private:
  PadDevice& device_;
  bool fetched_ = false;
};

}  // namespace gd::devtools
