/*
 * Hands the one engine to each module's register function; GameSession calls this before it opens
 * the first scene, whose layout may need those types.
 */
#include "audio/register_audio.h"
#include "board/register_board.h"
#include "devtools/register_devtools.h"
#include "economy/register_economy.h"
#include "game/session.h"
#include "progression/register_progression.h"
#include "replay/register_replay.h"
#include "screens/register_screens.h"

namespace gd {

void registerGame(Engine& engine) {
  registerAudio(engine);
  registerBoard(engine);
  registerScreens(engine);
  registerReplay(engine);
  registerEconomy(engine);
  registerProgression(engine);
  registerDevtools(engine);
}

}  // namespace gd
