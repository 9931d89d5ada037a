/*
 * Opens a code with the main menu to go back to. A refusal is kept first, then shown by the
 * History scene.
 */
#include "replay/replay_link.h"

#include <string>

#include "platform/engine.h"
#include "replay/replays.h"

namespace gd {

void openReplayLink(Engine& engine, std::string_view code) {
  Replays* replays = engine.services().find<Replays>();
  if (!replays) return;
  const std::string why = replays->openCode(code, "MainMenu");
  if (why.empty()) return;
  replays->keepRefusal(why);
  engine.loadScene("History");
}

}  // namespace gd
