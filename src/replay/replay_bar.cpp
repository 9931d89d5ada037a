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

void ReplayBar::setText(const char* view, const std::string& text) {
  if (View* v = engine().get(engine().find(view))) v->label.text = text;
}

void ReplayBar::update() {
  Replays& replays = service<Replays>();
  replays.frame();
  const ReplayGame* game = replays.game();
  if (!game) return;
  std::string turn = "Turn " + grouped(replays.turn());
  if (game->turns > 0) turn += " of " + grouped(game->turns);
  setText("replayTurn", turn);
  std::string title = "REPLAY";
  if (game->mode == "quest") title += " QUEST " + std::to_string(game->level);
  if (game->mode == "daily") title += " DAILY";
  setText("replayTitle", title);
  setText("replayVerdict", replays.verdictText());
  if (View* play = engine().get(engine().find("replayPlay"))) {
    if (View* label = engine().get(play->children().empty() ? ViewId{} : play->children().front()))
      label->label.text = replays.playing() ? "Pause" : "Play";
  }
  if (View* speed = engine().get(engine().find("replaySpeed"))) {
    if (View* label = engine().get(speed->children().empty() ? ViewId{} : speed->children().front()))
      label->label.text = "x" + std::to_string(replays.speed());
  }
}

void ReplayBar::OnClick(ViewId control) {
  const View* v = engine().get(control);
  if (!v) return;
  GameManager::of(*this)->playSfx("click");
  Replays& replays = service<Replays>();
  const std::string& name = v->name();
  if (name == "replayPrev") {
    replays.stepBack();
  } else if (name == "replayPlay") {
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
