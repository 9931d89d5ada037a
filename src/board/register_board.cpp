#include "board/register_board.h"

namespace gd {

void registerBoard(Engine& engine) {
  (void)engine;
}

}  // namespace gd
