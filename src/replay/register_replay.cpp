#include "replay/register_replay.h"

#include "replay/history_screen.h"
#include "replay/replay_bar.h"
#include "replay/share_button.h"

namespace gd {

void registerReplay(Engine& engine) {
  engine.registerType<ReplayBar>("ReplayBar");
  engine.registerType<HistoryScreen>("HistoryScreen");
  engine.registerType<ShareButton>("ShareButton");
}

}  // namespace gd
