#pragma once
// AnimFunction: sits on an effect view; its animation sends "destroyMe" when it ends, and a
// temporary effect copy (named "tempAnim") then goes away.

#include "platform/behaviour.h"

namespace gd {

class AnimFunction : public Behaviour {
 public:
  AnimFunction();
  void destroyMe();
};

}  // namespace gd
