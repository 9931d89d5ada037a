#include "screens/quest_play.h"

#include "board/touch_game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "profile/game_data.h"
#include "rules/quest.h"
#include "screens/main_script.h"
#include "screens/screen_ops.h"

namespace gd {

void QuestPlay::start() {
  level_ = questOfScene(engine().sceneName());
  GameData::getInstance().questLevel = level_;
  failedPanel_ = engine().need("questFailed");
  screens::show(engine(), failedPanel_, false);
  if (failedPanel_) engine().setActive(failedPanel_, false);
  const QuestLevel* quest = questLevel(level_);
  if (!quest) {
    engine().log().warn("scene " + engine().sceneName() + " has no quest; it plays as a free game");
    return;
  }
  // The level is the scene's, however it was opened (the picker, a retry, a scene by name).
  GameData::getInstance().cLevel = level_ - 1;
  if (View* goal = engine().get(screens::labelIn(engine(), engine().find("questGoal")))) {
    goal->label.text = "Level " + std::to_string(level_) + ": " + goalText(quest->goal);
  }
}

TouchGame* QuestPlay::board() {
  if (!board_) board_ = engine().find("gridbg");
  return engine().behaviour<TouchGame>(board_);
}

MainScript* QuestPlay::controls() {
  if (!controls_) controls_ = engine().find("PanelMain");
  return engine().behaviour<MainScript>(controls_);
}

void QuestPlay::update() {
  const QuestLevel* quest = questLevel(level_);
  TouchGame* game = board();
  GameData& data = GameData::getInstance();
  MainScript* controls = this->controls();
  if (over_ || !quest || !game || data.isWin || data.isFail || !controls) return;
  const QuestView now{
      game->mapData, data.cScore, {game->cJewNo, game->cPreviewNo, game->ready1No, game->ready2No}};
  if (goalMet(quest->goal, now)) {
    finish();
    controls->gameWin(true);
  } else if (isFull(game->mapData)) {
    finish();
    controls->gameFailed();
    if (failedPanel_) engine().setActive(failedPanel_, true);
    screens::show(engine(), failedPanel_, true);
  }
}

// The quest is over: its saved game goes, so the next visit starts from the design.
void QuestPlay::finish() {
  over_ = true;
  GameData::getInstance().clearGame();
}

void QuestPlay::onDestroy() {
  if (GameData::getInstance().questLevel == level_) GameData::getInstance().questLevel = 0;
}

}  // namespace gd
