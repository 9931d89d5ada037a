#pragma once
// SandboxPadDevice: a pad device whose answers the driver and the tests script. It starts as the
// desktop does (no pad cover to report, no rear pad); it can report the pad out or covered, a
// configuration that cannot be fetched, and a rear pad with touches on it.

#include <vector>

#include "platform/pad_device.h"

namespace gd::devtools {

class SandboxPadDevice : public PadDevice {
 public:
  std::optional<DeviceConfiguration> configuration() override;
  RearPad rearPad() const override { return pad_; }

  void setNavigationHidden(int value) { navigationHidden_ = value; }
  // Every later fetch of the configuration fails (true) or works again (false).
  void setConfigurationFails(bool fails) { fails_ = fails; }
  // A rear pad of that size, with no touches; a size of 0 takes the pad away.
  void setRearPad(float width, float height);
  void setRearTouches(std::vector<ScreenPoint> touches) { pad_.touches = std::move(touches); }

 private:
  int navigationHidden_ = 0;
  bool fails_ = false;
  RearPad pad_;
};

}  // namespace gd::devtools
