/*
 * Runs one quest from scene start to result by checking the board every frame. start() finds the
 * labels and panels and restores bought moves; update() then holds grid, score and slots against
 * the goal until it calls win() or fail(). Both end with over_ set, which stops the checks, while
 * cleared_ records that finish() has also removed the saved game. The two differ only while extra
 * moves are on offer, and buyMoves() can then reopen the attempt. Round's isWin, isFail and isLock
 * are shared with the board and the controls.
 */
#include "screens/quest_play.h"

#include <algorithm>

#include "audio/game_manager.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/scheduler.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "profile/level_numbering.h"
#include "profile/round.h"
#include "rules/quest.h"
#include "screens/main_script.h"
#include "screens/screen_ops.h"

namespace gd {

namespace {

constexpr Color kStarUnearned{0.3f, 0.3f, 0.4f, 0.8f};

// The text goes to the first label at or below the holder, so a button's view can be passed; with
// no such label nothing happens.
void setText(Engine& engine, ViewId holder, const std::string& text) {
  if (View* label = engine.get(screens::labelIn(engine, holder))) label->label.text = text;
}

// The text of a panel's child label by its name ("heading", "text", "score", ...).
void setChildText(Engine& engine, ViewId panel, std::string_view child, const std::string& text) {
  if (View* v = engine.get(engine.views().findChild(panel, child))) v->label.text = text;
}

}  // namespace

QuestPlay::QuestPlay() {
  operation("buyMoves", [this](const Invocation&) { buyMoves(); });
  operation("leave", [this](const Invocation& how) { leave(how.control); });
  operation("next", [this](const Invocation&) { next(); });
  operation("help", [this](const Invocation&) { help(); });
  operation("closeHelp", [this](const Invocation&) { closeHelp(); });
  operation("levels", [this](const Invocation&) { levels(); });
}

void QuestPlay::start() {
  level_ = questOfScene(engine().sceneName());
  failedPanel_ = engine().need("questFailed");
  winPanel_ = engine().need("questWon");
  engine().setActive(winPanel_, false);
  helpPanel_ = engine().need("questHelp");
  engine().setActive(helpPanel_, false);
  goalLabel_ = engine().find("questGoal");
  offer_ = engine().find("btnMoreMoves");
  movesLabel_ = engine().find("questMoves");
  setText(engine(), offer_,
          "+" + std::to_string(kExtraMoves) + " moves for " + std::to_string(kExtraMovesPrice) +
              " coins");
  showFailedPanel(false);
  const QuestLevel* quest = questLevel(level_);
  // Without a quest cLevel stays untouched and update() returns early on each frame, so neither
  // goal nor budget applies.
  if (!quest) {
    engine().log().warn("scene " + engine().sceneName() + " has no quest; it plays as a free game");
    return;
  }
  // The level is the scene's, however it was opened (the picker, a retry, a scene by name).
  service<GameData>().cLevel = level_ - 1;
  if (PrefStore* prefs = engine().platform().prefs) {
    // Before this quest stores anything under its number.
    markLevelNumbering(*prefs);
    const int32_t stored = prefs->GetInt(service<Round>().gameKey(keys::kExtraMoves), 0);
    // The stored count is forced into 0 to kExtraMoves, so a value of 50 gives 5. Any nonzero
    // result also means the offer was used, and it is not made again after a reload.
    extraMoves_ = std::clamp(stored, 0, kExtraMoves);
  }
  // The scene's help button opens the endless game's tutorial; a quest answers it itself.
  if (View* helpButton = engine().get(engine().find("btnHelp")))
    helpButton->click = "QuestPlay.help";
  setText(engine(), engine().find("questLevelName"), "Level " + std::to_string(level_));
  showMovesLeft();
}

// Only the view's id is kept; the behaviour is looked up on each call and may be null, so callers
// check it. An id not found yet is searched for again next time.
TouchGame* QuestPlay::board() {
  if (!board_) board_ = engine().find("gridbg");
  return engine().behaviour<TouchGame>(board_);
}

MainScript* QuestPlay::controls() {
  if (!controls_) controls_ = engine().find("PanelMain");
  return engine().behaviour<MainScript>(controls_);
}

int32_t QuestPlay::movesLeft() const {
  const QuestLevel* quest = questLevel(level_);
  if (!quest) return 0;
  // The sum is done in 64 bits and clamped before it is narrowed. With a budget of 20, 5 bought
  // and 22 used, 3 are left; with 30 used the result is 0, not -5.
  const int64_t left = int64_t{quest->moveBudget} + extraMoves_ - service<GameData>().movesUsed;
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, quest->moveBudget + kExtraMoves));
}

void QuestPlay::showMovesLeft() {
  const int32_t left = movesLeft();
  // The label is written only when the number changes. shownMovesLeft_ starts at -1, which
  // movesLeft() cannot return, so the first call does write.
  if (left == shownMovesLeft_) return;
  shownMovesLeft_ = left;
  setText(engine(), movesLabel_, "Moves left " + std::to_string(left));
}

void QuestPlay::update() {
  const QuestLevel* quest = questLevel(level_);
  TouchGame* game = board();
  GameData& data = service<GameData>();
  MainScript* controls = this->controls();
  if (over_ || !quest || !game || service<Round>().isWin || service<Round>().isFail || !controls)
    return;
  showMovesLeft();
  const QuestView now{
      game->grid(),
      data.cScore,
      {game->slots().current, game->slots().preview, game->slots().side1, game->slots().side2}};
  if (std::string progress = goalProgress(quest->goal, now); progress != shownProgress_) {
    setText(engine(), goalLabel_, progress);
    shownProgress_ = std::move(progress);
  }
  // The order of these branches decides ties: a goal met by the last placement, or on a board that
  // has just filled, wins. A full board comes before an empty budget, so it fails at once and
  // without an offer.
  if (goalMet(quest->goal, now)) {
    win(*controls, *quest);
  } else if (isFull(game->grid())) {
    fail(false);
  } else if (movesLeft() > 0) {
    // Having moves again drops a running wait, so the next time they run out the full settling
    // time applies.
    outOfMovesAt_ = -1;
  } else if (outOfMovesAt_ < 0) {
    // No placement is left: the board holds still while the last turn's monsters step.
    outOfMovesAt_ = engine().time();
    service<Round>().isLock = Round::Lock::Panel;
  } else if (engine().time() - outOfMovesAt_ >= kSettleSeconds) {
    fail(true);
  }
}

void QuestPlay::fail(bool outOfMoves) {
  over_ = true;
  outOfMovesAt_ = -1;
  if (MainScript* hud = controls()) hud->gameFailed();
  const QuestLevel* quest = questLevel(level_);
  const int32_t allowed = (quest ? quest->moveBudget : 0) + extraMoves_;
  // Extra moves are offered only when the budget ran out and none were bought in this attempt. In
  // every other case finish() clears the saved game now; with an offer open that waits for
  // leave().
  const bool offer = outOfMoves && extraMoves_ == 0;
  if (!offer) finish();
  if (outOfMoves) {
    setFailedText("Out of moves", "The goal was not met in " + std::to_string(allowed) + " moves.");
  } else {
    setFailedText("No room left", "The board is full before the goal was met.");
  }
  engine().setActive(offer_, offer);
  showFailedPanel(true);
}

void QuestPlay::buyMoves() {
  GameData& data = service<GameData>();
  PrefStore* prefs = engine().platform().prefs;
  // A purchase needs a failed round whose game is not cleared, no earlier purchase and a store to
  // record it in. This also turns away a second tap, since the first one resets isFail and sets
  // extraMoves_.
  if (!service<Round>().isFail || cleared_ || extraMoves_ != 0 || !prefs) {
    engine().log().warn("quest " + std::to_string(level_) + ": no moves on offer now");
    return;
  }
  // Exactly 200 coins are enough. With fewer, the offer stays open and the attempt stays failed,
  // so nothing has to be undone.
  if (data.cCoin < kExtraMovesPrice) {
    GameManager::of(*this)->playSfx("wrong");
    setFailedText("Out of moves", "You need " + std::to_string(kExtraMovesPrice) + " coins for " +
                                      std::to_string(kExtraMoves) + " more moves.");
    return;
  }
  GameManager::of(*this)->playSfx("shop");
  data.addCoins(-kExtraMovesPrice);
  prefs->SetInt(service<Round>().gameKey(keys::kExtraMoves), kExtraMoves);
  extraMoves_ = kExtraMoves;
  // Failure flag, lock and over_ are undone together: update() does nothing while isFail or over_
  // is set, and the lock would still hold the board. They must be reset before the board is saved
  // below.
  service<Round>().isFail = false;
  service<Round>().isLock = Round::Lock::Unlocked;
  over_ = false;
  showFailedPanel(false);
  // The board stops saving once a quest is over: the last turn's monster steps come in now.
  if (TouchGame* game = board()) game->saveAllJew();
  showMovesLeft();
}

void QuestPlay::leave(ViewId control) {
  // An offer still open is turned down by leaving, so the game is cleared before the controls act
  // on the button. After any other failure finish() has already run.
  if (!cleared_) finish();
  if (MainScript* hud = controls()) hud->buttonHandler(control);
}

void QuestPlay::setFailedText(const std::string& heading, const std::string& text) {
  setChildText(engine(), failedPanel_, "heading", heading);
  setChildText(engine(), failedPanel_, "text", text);
}

void QuestPlay::showFailedPanel(bool show) {
  if (!failedPanel_) return;
  if (show) engine().setActive(failedPanel_, true);
  screens::show(engine(), failedPanel_, show);
  if (!show) engine().setActive(failedPanel_, false);
}

void QuestPlay::win(MainScript& hud, const QuestLevel& quest) {
  const GameData& data = service<GameData>();
  // The moves left count bought ones too: they are read before the game is cleared.
  const Win result{questStars(quest, data.movesUsed), data.movesUsed,
                   questLevelScore(movesLeft(), data.cScore), hud.timeCount};
  hud.gameWin(false);
  finish();
  after(kWinPanelDelay, [this, &quest, result] { showWinPanel(quest, result); });
}

void QuestPlay::showWinPanel(const QuestLevel& quest, const Win& result) {
  const ViewPool& views = engine().views();
  auto text = [this](std::string_view child, const std::string& value) {
    setChildText(engine(), winPanel_, child, value);
  };
  text("heading", "Level " + std::to_string(level_) + " complete");
  text("movesUsed", "Moves used " + std::to_string(result.moves));
  text("starLines", "3 stars in " + std::to_string(quest.parMoves) + ", 2 in " +
                        std::to_string(quest.twoStarMoves) + ", 1 in " +
                        std::to_string(quest.moveBudget));
  text("score", "Score " + grouped(result.score));
  // Negative times count as 0, and seconds below ten get a leading zero: 125 seconds reads "2:05".
  const int32_t seconds = std::max(0, result.seconds);
  const std::string secs = std::to_string(seconds % 60);
  text("time", "Time " + std::to_string(seconds / 60) + ":" + (secs.size() < 2 ? "0" : "") + secs);
  engine().setActive(winPanel_, true);
  screens::show(engine(), winPanel_, true);
  for (int s = 0; s < 3; ++s) {
    const ViewId star = views.findChild(winPanel_, "winStar" + std::to_string(s + 1));
    View* v = engine().get(star);
    if (!v) continue;
    if (s >= result.stars) {
      v->sprite.color = kStarUnearned;
      continue;
    }
    // Earned stars shrink to nothing before the panel is drawn, then grow back in turn. They start
    // at 0.35, 0.70 and 1.05 seconds, each as the one before it ends, because kStarGap is also the
    // length of the tween.
    v->scale = {0, 0, 0};
    after(kStarGap * (s + 1), [this, star] {
      GameManager::of(*this)->playSfx("select");
      engine().scheduler().tween(
          star, TweenStep{TweenProperty::Scale, {1, 1, 1}, {}, kStarGap, Ease::OutElastic});
    });
  }
}

void QuestPlay::help() {
  const QuestLevel* quest = questLevel(level_);
  // Help opens only on an unlocked round. It takes the Panel lock itself, so it must not open over
  // another holder whose lock closeHelp() would then release.
  if (!quest || service<Round>().isWin || service<Round>().isFail ||
      service<Round>().isLock != Round::Lock::Unlocked)
    return;
  GameManager::of(*this)->playSfx("select");
  setChildText(engine(), helpPanel_, "heading", goalText(quest->goal));
  setChildText(engine(), helpPanel_, "text", goalHowTo(quest->goal));
  engine().setActive(helpPanel_, true);
  screens::show(engine(), helpPanel_, true);
  service<Round>().isLock = Round::Lock::Panel;
}

void QuestPlay::closeHelp() {
  GameManager::of(*this)->playSfx("select");
  screens::show(engine(), helpPanel_, false);
  engine().setActive(helpPanel_, false);
  // Only a Panel lock is released; a lock set for another reason stays in force.
  if (service<Round>().isLock == Round::Lock::Panel)
    service<Round>().isLock = Round::Lock::Unlocked;
}

void QuestPlay::next() {
  GameManager::of(*this)->playSfx("click");
  GameData& data = service<GameData>();
  if (level_ >= kLastQuest) {
    engine().loadScene("mainMenu");
    return;
  }
  // Level numbers count from 1 and cLevel from 0, so the present number is already the next
  // level's index: from level 5, cLevel becomes 5 and the scene "level6" opens.
  data.cLevel = level_;
  engine().loadScene(screens::levelScene(level_ + 1));
}

void QuestPlay::levels() {
  GameManager::of(*this)->playSfx("click");
  if (MainScript* hud = controls()) hud->fadeIn("LevelMenu");
}

// The quest is over: its saved game goes, so the next visit starts from the design.
void QuestPlay::finish() {
  over_ = true;
  cleared_ = true;
  service<GameData>().clearGame();
}

}  // namespace gd
