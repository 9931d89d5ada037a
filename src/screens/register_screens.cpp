#include "screens/register_screens.h"

namespace gd {

void registerScreens(Engine& engine) {
  (void)engine;
}

}  // namespace gd
