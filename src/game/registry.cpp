#include "game/session.h"

namespace gd {

void registerGame(Engine& engine) {
  (void)engine;
}

}  // namespace gd
