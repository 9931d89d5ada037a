#pragma once
// ShareButton: the score board's "SHARE" at a game's end. A tap shares the text of the game that
// just ended (replay/share_text.h), the last one in the history, through the device's sharer,
// and the button's label says how it went: the share sheet opened, the text was copied to the
// clipboard, or it could not be shared.

#include "platform/behaviour.h"

namespace gd {

class ShareButton : public Behaviour {
 public:
  ShareButton();
  void start() override;
  void share();
};

}  // namespace gd
