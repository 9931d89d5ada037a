#pragma once
// NewBehaviourScript: keeps the label on the fifth child of `Player` in lower case, once a frame.
// A `Player` that is missing or has fewer than five children is logged once and left alone.

#include <string>

#include "platform/behaviour.h"

namespace gd::devtools {

class NewBehaviourScript : public Behaviour {
 public:
  // Params: "Player", the name of the view.
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;

  ViewId Player;

 private:
  std::string playerName_;
  bool complained_ = false;
};

}  // namespace gd::devtools
