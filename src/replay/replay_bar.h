#pragma once
// ReplayBar: the controls of a replay over its game scene (turn back, play or pause, turn on,
// speed, close), the turn it stands at and, at the end, whether the game ended as recorded.
// It lives on the bar's view, which stays over the scene through the replay's step-backs, and
// moves the replay on once a frame.

#include "platform/behaviour.h"

namespace gd {

class ReplayBar : public Behaviour {
 public:
  ReplayBar();
  void update() override;
  void OnClick(ViewId control);

 private:
  void setText(const char* view, const std::string& text);
};

}  // namespace gd
