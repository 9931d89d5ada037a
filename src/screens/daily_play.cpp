/*
 * Adapts the endless game's scene to the daily board. On start it first turns away a date that is
 * already finished, then relabels, moves and hides the controls that the shared layout brought in.
 * After that each update only keeps the streak line current. Both the finished check and the
 * streak go by the date held in Round.
 */
#include "screens/daily_play.h"

#include "platform/calendar.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/daily.h"
#include "profile/round.h"
#include "screens/screen_ops.h"

namespace gd {

namespace {

// The tips of the daily: what the daily board is, then the game's own, in as many lines.
constexpr const char* kDailyTips =
    "The same board for everyone today, one game each; a new one at 00:00 UTC. Tap a cell to "
    "preview your tile, tap again to place it. Three or more equal numbers merge into the next "
    "one; trap critters to make relics.";

// A holder without a label is passed over, so a layout may leave the line out.
void setLabel(Engine& engine, ViewId holder, const std::string& text) {
  if (View* label = engine.get(screens::labelIn(engine, holder))) label->label.text = text;
}

}  // namespace

DailyPlay::DailyPlay() {
  operation("help", [this](const Invocation&) { help(); });
}

void DailyPlay::start() {
  Engine& e = engine();
  const Round& round = service<Round>();
  const PrefStore& store = *e.platform().prefs;
  if (dailyStatus(store, round.dailyDate).state == DailyStatus::State::Finished) {
    e.log().info("the daily of " + isoDate(round.dailyDate) + " is over: back to the menu");
    e.loadScene("MainMenu");
    return;
  }
  setLabel(e, e.find("dailyTitle"), "Daily board, " + longDate(round.dailyDate));
  // One game a day: neither a new game nor a second try. Tips takes New game's place.
  const ViewId newGame = e.find("btnNewGame");
  // The position is copied before New game is hidden, and only when the layout has both views.
  if (const ViewId tips = e.find("tips"); tips && newGame)
    e.get(tips)->position = e.get(newGame)->position;
  e.setActive(newGame, false);
  e.setActive(e.views().findChild(e.find("panelScoreBoard"), "btnAgain"), false);
  // The shared help button is pointed at the operation registered in the constructor, which opens
  // the tips panel.
  if (View* helpButton = e.get(e.find("btnHelp"))) helpButton->click = "DailyPlay.help";
  if (View* text = e.get(e.views().findChild(e.find("panelHelp"), "text")))
    text->label.text = kDailyTips;
  showStreak();
}

void DailyPlay::update() {
  showStreak();
}

void DailyPlay::showStreak() {
  const Round& round = service<Round>();
  const DailyStreak streak = storedStreak(*engine().platform().prefs, round.dailyDate);
  std::string text = "Streak " + std::to_string(streak.current);
  text += streak.current == 1 ? " day" : " days";
  // update() comes through here every frame, so the label is looked up and written only when the
  // text has changed.
  if (text == shownStreak_) return;
  shownStreak_ = text;
  setLabel(engine(), engine().find("dailyStreak"), text);
}

void DailyPlay::help() {
  screens::show(engine(), engine().find("panelHelp"), true);
}

}  // namespace gd
