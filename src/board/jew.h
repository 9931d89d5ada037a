#pragma once
// Jew: the behaviour of one tile view. It makes the tile pulse while a rule wants it noticed
// (the selection and the group that would combine) and lets a tile made by a merge appear a
// moment later, once the merged tiles have slid in.

#include "platform/behaviour.h"
#include "platform/scheduler.h"

namespace gd {

class Jew : public Behaviour {
 public:
  static constexpr float kRestScale = 0.5f;
  static constexpr float kPulseScale = 0.4f;
  static constexpr double kHalfPulseSeconds = 0.5;
  static constexpr double kAppearDelay = 0.2;

  void start() override;

  ViewId sp;         // the view holding the tile's sprite (the view itself, or its child)
  TaskId mySeq = 0;  // the running pulse sequence, 0 when none
  bool isZoom = false;
  bool stoped = true;

  void setZoom(bool on);
  void playZoom();
  void zoomOver();
  void delayShow();
  // A slow warm shimmer that says "tap me": on tens and relics 3, which a tap collects.
  void setGlow(bool on);

 private:
  ViewId spriteView();
  void glowOnce();
  bool glowing_ = false;
  TaskId glowTask_ = 0;
};

}  // namespace gd
