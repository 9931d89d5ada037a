/*
 * Answers from values set beforehand; setRearPad clears the touches, so set the size first and the
 * touches after it.
 */
#include "devtools/sandbox_pad_device.h"

namespace gd::devtools {

std::optional<DeviceConfiguration> SandboxPadDevice::configuration() {
  if (fails_) return std::nullopt;
  return DeviceConfiguration{navigationHidden_};
}

void SandboxPadDevice::setRearPad(float width, float height) {
  pad_ = {};
  if (width <= 0 || height <= 0) return;
  pad_.enabled = true;
  pad_.width = width;
  pad_.height = height;
}

}  // namespace gd::devtools
