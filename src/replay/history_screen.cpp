/*
 * Lists the stored games page by page and turns clicks into page turns or replays. start reads the
 * records once and puts the newest first, then show fills a fixed set of rows from the page that
 * page_ points to. OnClick either changes page_ and calls show again, or hands the record behind
 * the clicked row to Replays.
 */
#include "replay/history_screen.h"

#include <algorithm>

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/pref_store.h"
#include "replay/replay_code.h"
#include "replay/replays.h"
#include "rules/quest.h"

namespace gd {

namespace {

// Each unit is rounded down, so 119 s reads "1 min". From an hour on the minutes take two digits:
// 3725 s gives 1 and 62 % 60 = 2, so "1 h 02".
std::string playTime(int64_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + " s";
  if (seconds < 3600) return std::to_string(seconds / 60) + " min";
  const int64_t minutes = seconds / 60 % 60;
  return std::to_string(seconds / 3600) + " h " + (minutes < 10 ? "0" : "") +
         std::to_string(minutes);
}

// A quest result other than "won" reads as failed, and a mode other than these two reads as the
// endless game.
std::string modeName(const GameRecord& r) {
  if (r.mode == "quest")
    return "Quest " + std::to_string(r.level) + (r.result == "won" ? " won" : " failed");
  if (r.mode == "daily") return "Daily board";
  return "Endless";
}

// "2027-01-02T20:30:00Z" -> "2027-01-02 20:30"
std::string shortTime(const std::string& time) {
  // The cuts below need 16 characters: ten of date, one separator and five of time.
  if (time.size() < 16) return time;
  return time.substr(0, 10) + " " + time.substr(11, 5);
}

}  // namespace

HistoryLine historyLine(const GameRecord& r) {
  HistoryLine line;
  line.what = modeName(r);
  line.when = shortTime(r.time);
  line.score = grouped(r.score);
  line.figures = "best " + std::to_string(r.bestTile) + " \xC2\xB7 " + grouped(r.placements) +
                 (r.placements == 1 ? " turn" : " turns");
  // Figures that are zero are left out of the row.
  if (r.trapped > 0) line.figures += " \xC2\xB7 " + grouped(r.trapped) + " trapped";
  if (r.seconds > 0) line.figures += " \xC2\xB7 " + playTime(r.seconds);
  return line;
}

HistoryScreen::HistoryScreen() {
  operation("OnClick", [this](const Invocation& how) { OnClick(how.control); });
}

void HistoryScreen::start() {
  // Without a store the list stays empty, and show brings up the "historyEmpty" view instead of
  // rows.
  if (const PrefStore* store = engine().platform().prefs) records_ = readHistory(*store);
  std::reverse(records_.begin(), records_.end());
  if (View* notice = engine().get(engine().find("historyNotice")))
    notice->label.text = service<Replays>().takeRefusal();
  show();
}

// With 14 records, page_ 2 starts at index 12: rows 0 and 1 are filled, the other four are hidden,
// and "Older" goes too, since 18 is not below 14.
void HistoryScreen::show() {
  Engine& e = engine();
  const std::size_t first = page_ * kRows;
  for (std::size_t i = 0; i < kRows; ++i) {
    const ViewId row = e.find("historyRow" + std::to_string(i));
    const bool filled = first + i < records_.size();
    e.setActive(row, filled);
    if (!filled) continue;
    const HistoryLine line = historyLine(records_[first + i]);
    for (ViewId id : e.views().subtree(row)) {
      View* v = e.get(id);
      if (v->name() == "what") v->label.text = line.what;
      if (v->name() == "score") v->label.text = line.score;
      if (v->name() == "when") v->label.text = line.when;
      if (v->name() == "figures") v->label.text = line.figures;
    }
  }
  e.setActive(e.find("historyEmpty"), records_.empty());
  e.setActive(e.find("historyNewer"), page_ > 0);
  e.setActive(e.find("historyOlder"), first + kRows < records_.size());
}

void HistoryScreen::OnClick(ViewId control) {
  const View* v = engine().get(control);
  if (!v) return;
  GameManager::of(*this)->playSfx("click");
  const std::string& name = v->name();
  if (name == "historyNewer" && page_ > 0) {
    --page_;
    return show();
  }
  if (name == "historyOlder" && (page_ + 1) * kRows < records_.size()) {
    ++page_;
    return show();
  }
  constexpr std::string_view kRow = "historyRow";
  if (!name.starts_with(kRow)) return;
  // The row number counts from the top of the page, so historyRow2 on page_ 1 is record 8.
  const std::size_t index = page_ * kRows + std::stoul(name.substr(kRow.size()));
  if (index >= records_.size()) return;
  // open returns "" when the replay starts, which also clears an earlier notice.
  const std::string why = service<Replays>().open(replayOf(records_[index]), "History");
  if (View* notice = engine().get(engine().find("historyNotice"))) notice->label.text = why;
}

}  // namespace gd
