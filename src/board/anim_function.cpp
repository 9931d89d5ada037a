/*
 * Destroys its own view on the "destroyMe" message, but only if named "tempAnim".
 */
#include "board/anim_function.h"

#include "platform/engine.h"

namespace gd {

AnimFunction::AnimFunction() {
  onMessage("destroyMe", [this] { destroyMe(); });
}

void AnimFunction::destroyMe() {
  if (View* v = view(); v && v->name() == "tempAnim") engine().destroy(self());
}

}  // namespace gd
