#include "devtools/xperia_input.h"

namespace gd::devtools {

int XperiaInput::KeypadHiddenStatus() {
  if (!fetched_) {
    currentConfig = device_.configuration();
    fetched_ = true;
  }
  return currentConfig ? currentConfig->navigationHidden : 0;
}

Stick XperiaInput::GetStick(float zeroX, float zeroY) {
  const RearPad pad = device_.rearPad();
  if (!pad.enabled || !KeypadAvailable() || pad.height <= 0) return {};
  const float h = pad.height;
  for (const ScreenPoint& t : pad.touches) {
    // Only the x range picks the stick; a touch above or below the square still counts.
    if (t.x >= zeroX && t.x <= zeroX + h) {
      return {2 * (t.x - zeroX) / h - 1, -(2 * (t.y - zeroY) / h - 1)};
    }
  }
  return {};
}

Stick XperiaInput::RightStick() {
  const RearPad pad = device_.rearPad();
  return GetStick(pad.width - pad.height, 0);
}

}  // namespace gd::devtools
