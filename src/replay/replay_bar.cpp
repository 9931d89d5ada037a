/*
 * Drives the replay and shows how it stands. Each update first lets Replays play its next move,
 * then hides buttons that don't belong in a replay, then rewrites the labels from the service.
 * Clicks become calls on the same service, and the bar keeps no state of its own, so the effect of
 * a click shows at the next update.
 */
#include "replay/replay_bar.h"

#include <string>

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "replay/replays.h"
#include "rules/quest.h"

namespace gd {

ReplayBar::ReplayBar() {
  operation("OnClick", [this](const Invocation& how) { OnClick(how.control); });
}

void ReplayBar::setText(std::string_view view, const std::string& text) {
  View* v = engine().get(engine().find(view));
  if (!v) return;
  // A button's text is on its label child.
  if (!v->label.present && !v->children().empty()) v = engine().get(v->children().front());
  if (v) v->label.text = text;
}

void ReplayBar::hideItems() {
  for (std::string_view item : {"allfit", "bomb", "shove", "undo"}) {
    // Several views may carry an item's name; just those without a parent are hidden. This runs at
    // each update, so one that is switched on again goes at the next.
    for (ViewId id : engine().views().findAll(item)) {
      const View* v = engine().get(id);
      if (v && !v->parent() && v->active) engine().setActive(id, false);
    }
  }
  // The score board's ways on lead into the player's own game, not the replay's.
  for (std::string_view button : {"btnAgain", "btnTitle"}) {
    const ViewId id = engine().find(button);
    if (const View* v = engine().get(id); v && v->active) engine().setActive(id, false);
  }
}

void ReplayBar::update() {
  Replays& replays = service<Replays>();
  // Comes before the labels are written, so they show the turn and verdict after this frame's
  // move.
  replays.frame();
  hideItems();
  const ReplayGame* game = replays.game();
  if (!game) return;
  std::string title = "REPLAY";
  if (game->mode == "endless") title += " \xC2\xB7 ENDLESS";
  if (game->mode == "quest") title += " \xC2\xB7 QUEST " + std::to_string(game->level);
  if (game->mode == "daily") title += " \xC2\xB7 DAILY BOARD";
  setText("replayTitle", title);
  std::string turn = "Turn " + grouped(replays.turn());
  // A game with no recorded turn count shows the current turn alone.
  if (game->turns > 0) turn += " of " + grouped(game->turns);
  setText("replayTurn", turn);
  setText("replayVerdict", replays.verdictText());
  setText("replayPlay", replays.playing() ? "Pause" : "Play");
  setText("replaySpeed", "x" + std::to_string(replays.speed()));
}

void ReplayBar::OnClick(ViewId control) {
  const View* v = engine().get(control);
  if (!v) return;
  GameManager::of(*this)->playSfx("click");
  Replays& replays = service<Replays>();
  const std::string& name = v->name();
  if (name == "replayPrev") {
    replays.stepBack();
  } else if (name == "replayPlay" || (name == "replayShield" && !replays.finished())) {
    // The shield pauses and plays only until the verdict is in. After that just the play button
    // works, and it starts the replay again.
    replays.togglePlay();
  } else if (name == "replayNext") {
    replays.stepForward();
  } else if (name == "replaySpeed") {
    replays.cycleSpeed();
  } else if (name == "replayClose") {
    replays.close();
  }
}

}  // namespace gd
