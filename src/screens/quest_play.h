#pragma once
// QuestPlay: the quest of a level scene "level2" .. "level20", on the view "questPlay", which
// the scene lists before the board so that the board loads the quest's own saved game. It
// shows its goal's progress under the board ("Best tile 5 / 7", "Monsters trapped 1/3", ...)
// and, under it, the level and the placements left of the
// quest's budget ("Moves left N"), and reads the goal from the board after every turn: a goal met
// wins the level through the game's controls (gameWin with a direct win, which records the level
// and opens the next); a full board, or a budget used up with the goal unmet, fails it (gameFailed)
// and offers a retry or the level menu. Either way the quest's saved game is cleared, so it
// starts afresh next time; a quest left half-way is kept and resumed.
//
// Its help button shows the goal and a line on how to meet it (the endless game's tutorial
// is not the quest's).
//
// Out of moves, the failed panel first offers five more placements for coins, once per attempt:
// the saved game stays until the player buys them or turns the offer down, so a quit in between
// comes back to the same offer.

#include <cstdint>
#include <string>

#include "platform/behaviour.h"

namespace gd {

class MainScript;
struct QuestLevel;
class TouchGame;

class QuestPlay : public Behaviour {
 public:
  static constexpr int32_t kExtraMoves = 5;
  static constexpr int64_t kExtraMovesPrice = 200;
  // After the last placement the board's monsters still step; the goal can be met by then.
  static constexpr double kSettleSeconds = 0.5;
  // The win panel waits for the winning turn's merges; its stars then come one at a time.
  static constexpr double kWinPanelDelay = 0.8;
  static constexpr double kStarGap = 0.35;

  QuestPlay();
  void start() override;
  void update() override;

  int level() const { return level_; }
  // The placements left of the budget and of any bought on top of it; never below 0.
  int32_t movesLeft() const;
  // The failed panel's "+5 moves": the coins go and the moves come in the same frame.
  void buyMoves();
  // The failed panel's retry and levels buttons: an offer turned down clears the game first.
  void leave(ViewId control);
  // The help button of a quest: the goal and how to meet it, over the board until closed.
  void help();
  void closeHelp();
  // The win panel's buttons: the next level (the main menu after the last), the level menu.
  void next();
  void levels();

 private:
  TouchGame* board();
  MainScript* controls();
  void showMovesLeft();
  void fail(bool outOfMoves);
  void showFailedPanel(bool show);
  void setFailedText(const std::string& heading, const std::string& text);
  void finish();
  struct Win {
    int32_t stars = 0;
    int64_t moves = 0;
    int32_t score = 0;
    int32_t seconds = 0;
  };
  void win(MainScript& hud, const QuestLevel& quest);
  void showWinPanel(const QuestLevel& quest, const Win& result);

  int level_ = 0;
  // Found by name once: a search of every view for them, each frame, slowed the whole game.
  ViewId board_;
  ViewId controls_;
  ViewId failedPanel_;
  ViewId winPanel_;
  ViewId offer_;
  ViewId movesLabel_;
  ViewId goalLabel_;
  ViewId helpPanel_;
  std::string shownProgress_;
  bool over_ = false;
  bool cleared_ = false;
  // When the budget ran out, while the last turn settles; negative otherwise.
  double outOfMovesAt_ = -1;
  int32_t shownMovesLeft_ = -1;
  // The placements bought on top of the budget in this attempt (stored with the quest's game).
  int32_t extraMoves_ = 0;
};

}  // namespace gd
