#pragma once
// QuestPlay: the quest of a level scene "level2" .. "level20", on the view "questPlay", which
// the scene lists before the board so that the board loads the quest's own saved game. It
// shows the level and its goal under the board and reads the goal from the board after every
// turn: a goal met wins the level through the game's controls (gameWin with a direct win, which
// records the level and opens the next); a full board fails it (gameFailed) and offers a retry
// or the level menu. Either way the quest's saved game is cleared, so it starts afresh next
// time; a quest left half-way is kept and resumed.

#include "platform/behaviour.h"

namespace gd {

class MainScript;
class TouchGame;

class QuestPlay : public Behaviour {
 public:
  void start() override;
  void update() override;
  void onDestroy() override;

  int level() const { return level_; }

 private:
  TouchGame* board();
  MainScript* controls();
  void finish();

  int level_ = 0;
  // Found by name once: a search of every view for them, each frame, slowed the whole game.
  ViewId board_;
  ViewId controls_;
  ViewId failedPanel_;
  bool over_ = false;
};

}  // namespace gd
