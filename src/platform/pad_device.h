#pragma once
// PadDevice: what a phone with a slide-out game pad and a rear touch pad tells the game about
// itself. The device configuration carries "navigationHidden" (0 undefined, 1 the pad is out,
// 2 the pad is covered); the rear pad has a size in its own pixels and the touches on it.
//
// DesktopPadDevice is the desktop's answer: no pad cover to report ("navigationHidden" 0) and no
// rear pad. The headless sessions use the scriptable SandboxPadDevice (devtools).

#include <optional>
#include <vector>

#include "platform/input.h"

namespace gd {

struct DeviceConfiguration {
  int navigationHidden = 0;
};

struct RearPad {
  bool enabled = false;
  float width = 0, height = 0;       // in the pad's own pixels
  std::vector<ScreenPoint> touches;  // positions on the pad, in touch order
};

class PadDevice {
 public:
  virtual ~PadDevice() = default;
  // The current configuration; nothing when the device could not give one.
  virtual std::optional<DeviceConfiguration> configuration() = 0;
  virtual RearPad rearPad() const = 0;
};

class DesktopPadDevice : public PadDevice {
 public:
  std::optional<DeviceConfiguration> configuration() override { return DeviceConfiguration{}; }
  RearPad rearPad() const override { return {}; }
};

}  // namespace gd
