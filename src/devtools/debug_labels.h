#pragma once
// DebugLabels: with the --debug-labels switch, a floating Label over every view a player can
// touch and over every tile and monster, in every scene. It lives on a persistent view
// of its own and looks for new views once a frame.

#include "platform/behaviour.h"

namespace gd::devtools {

class DebugLabels : public Behaviour {
 public:
  static constexpr const char* kViewName = "debugLabels";
  void update() override;
  // Makes the persistent view that carries it.
  static void attach(Engine& engine);
};

}  // namespace gd::devtools
