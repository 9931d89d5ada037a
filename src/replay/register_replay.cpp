/*
 * Ties the type names "ReplayBar" and "HistoryScreen" to their classes in the engine.
 */
#include "replay/register_replay.h"

#include "replay/history_screen.h"
#include "replay/replay_bar.h"

namespace gd {

void registerReplay(Engine& engine) {
  engine.registerType<ReplayBar>("ReplayBar");
  engine.registerType<HistoryScreen>("HistoryScreen");
}

}  // namespace gd
