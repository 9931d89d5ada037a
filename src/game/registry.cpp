#include "audio/register_audio.h"
#include "board/register_board.h"
#include "game/session.h"
#include "screens/register_screens.h"

namespace gd {

void registerGame(Engine& engine) {
  registerAudio(engine);
  registerBoard(engine);
  registerScreens(engine);
}

}  // namespace gd
