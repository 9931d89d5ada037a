#pragma once
// ReplayBar: the controls of a replay over its game scene (turn back, play or pause, turn on,
// speed, close), the turn it stands at and, at the end, whether the game ended as recorded.
// It lives on the bar's view, which stays over the scene through the replay's step-backs, and
// moves the replay on once a frame.

#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace gd {

class ReplayBar : public Behaviour {
 public:
  ReplayBar();
  void update() override;
  void OnClick(ViewId control);

 private:
  // The item buttons of the board under the bar (a replay takes no item of the player's) and the
  // score board's buttons.
  void hideItems();
  // The text of a label, or of a button's label.
  void setText(std::string_view view, const std::string& text);
};

}  // namespace gd
