// Game over: the board is full and the last placement merged nothing. A sign grows, the score
// board settles the bonus, and the stored game is cleared so the next start is a fresh game.

#include "audio/game_manager.h"
#include "board/panel_score_board.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "profile/game_data.h"
#include "profile/round.h"
#include "rules/grid.h"

namespace gd {

namespace {
constexpr double kSignSeconds = 2;
constexpr double kBoardDelay = 0.1;  // the score board shows a tenth of a second after the end
}  // namespace

void TouchGame::gameOver() {
  if (const ViewId sign = engine().find("gameover")) {
    engine().setActive(sign, true);
    engine().views().setWorldPosition(sign, {0, 0, 0});
    engine().get(sign)->scale = {0.35f, 0.35f, 0.35f};
    engine().scheduler().tween(
        sign,
        TweenStep{TweenProperty::Scale, {0.75f, 0.75f, 0.75f}, {}, kSignSeconds, Ease::OutElastic},
        [this] { gameovered(); });
  }
  round_.isFail = true;
  after(kBoardDelay, [this] { waitlastjewadded(); });
  GameManager::of(*this)->playSfx("gameover");
}

// The placement that fills the board is saved at once, its game over a moment later: a quit in
// between left a full board that no placement can end. It ends as soon as the scene is up
// (after every controller of the scene has started, so none of them clears the ended flag).
void TouchGame::endFullStoredBoard() {
  if (round_.isTutorial || !isFull(mapData)) return;
  after(0, [this] {
    if (round_.isFail) return;
    engine().log().info("the stored board is full: its game ends now");
    gameOver();
  });
}

void TouchGame::gameovered() {
  engine().setActive(panelScoreBoard, true);
}

void TouchGame::waitlastjewadded() {
  if (auto* board = engine().behaviour<PanelScoreBoard>(panelScoreBoard)) {
    board->show();
    board->refreshView();
  } else {
    engine().log().warn("game over: the scene has no score board");
  }
  service<GameData>().clearGame();
  if (testmode) engine().loadScene(engine().sceneName());
}

}  // namespace gd
