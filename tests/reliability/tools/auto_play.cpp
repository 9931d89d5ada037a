/*
 * Builds a game session from the play options and steps it frame by frame. Each step switches the
 * current board to automatic mode before advancing the session, so a board that appears during one
 * frame starts playing by itself in the next.
 */
#include "auto_play.h"

#include "board/touch_game.h"

namespace gd::reltest {
namespace {

SessionOptions sessionOptions(const AutoPlayOptions& options) {
  SessionOptions so;
  so.prefsPath = options.prefsPath;
  so.storeOptions =
      PrefStoreOptions{.frameTransactions = options.frameTransactions, .vfs = options.vfs};
  so.seed = options.seed;
  so.scene = "level1";
  so.echoLog = options.echoLog;
  return so;
}

}  // namespace

AutoPlay::AutoPlay(const AutoPlayOptions& options) : session_(sessionOptions(options)) {
  // The scripted first game saves nothing; automatic play belongs to the ordinary game.
  prefs().SetInt("firstPlay", 1);
  prefs().commitFrame();
}

TouchGame* AutoPlay::board() {
  return engine().findBehaviour<TouchGame>();
}

void AutoPlay::frame() {
  if (TouchGame* b = board(); b && !b->inTestMode()) b->setTestMode(true);
  session_.frame({});
}

}  // namespace gd::reltest
