/*
 * Turns the stored history into the texts of the statistics table. start reads the figures as of
 * today's date, then show walks kRows against the modes and hands each cell to setText, which
 * finds the label by row view and child name. The two formatters are static and keep no state, so
 * the row table can call them without a screen; they shorten long figures to fit a column.
 */
#include "screens/statistics_screen.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/engine.h"
#include "platform/pref_store.h"
#include "profile/statistics.h"
#include "rules/quest.h"

namespace gd {
namespace {

// One table row: its view, and the figure it shows of a mode.
struct Row {
  std::string_view view;
  std::string (*figure)(const ModeStatistics&);
};

// A best or an average of no game at all is no figure.
std::string scoreOf(const ModeStatistics& m, int64_t score) {
  return m.games == 0 ? "-" : StatisticsScreen::columnNumber(score);
}

// Lambdas that capture nothing turn into plain function pointers, which lets the table be
// constexpr. A new row needs its view in the layout too, since setText looks it up with need.
constexpr Row kRows[] = {
    {"rowGames", [](const ModeStatistics& m) { return StatisticsScreen::columnNumber(m.games); }},
    {"rowBest", [](const ModeStatistics& m) { return scoreOf(m, m.bestScore); }},
    {"rowAverage", [](const ModeStatistics& m) { return scoreOf(m, m.averageScore); }},
    {"rowTile",
     [](const ModeStatistics& m) {
       return m.bestTile > 0 ? std::to_string(m.bestTile) : std::string("-");
     }},
    {"rowPlacements",
     [](const ModeStatistics& m) { return StatisticsScreen::columnNumber(m.placements); }},
    {"rowTrapped",
     [](const ModeStatistics& m) { return StatisticsScreen::columnNumber(m.trapped); }},
    {"rowCrowns", [](const ModeStatistics& m) { return StatisticsScreen::columnNumber(m.crowns); }},
    {"rowTime", [](const ModeStatistics& m) { return StatisticsScreen::timePlayed(m.seconds); }},
};

std::string days(int32_t n) {
  return grouped(n) + (n == 1 ? " day" : " days");
}

}  // namespace

std::string StatisticsScreen::columnNumber(int64_t n) {
  static constexpr std::pair<int64_t, const char*> kUnits[] = {{1'000'000'000'000'000, "Q"},
                                                               {1'000'000'000'000, "T"},
                                                               {1'000'000'000, "B"},
                                                               {1'000'000, "M"}};
  // Largest unit first, so the first one that fits is the right one; below a million, negative
  // numbers included, the figure is only grouped.
  for (const auto& [unit, suffix] : kUnits) {
    if (n < unit) continue;
    // Three digits, cut rather than rounded, so a figure never shows more than it is.
    const int64_t whole = n / unit;
    if (whole >= 100) return std::to_string(whole) + suffix;
    const int decimals = whole >= 10 ? 1 : 2;
    const int64_t below = unit / (decimals == 1 ? 10 : 100);
    // 1,050,000 has whole 1, two decimals and below 10,000: the remainder 50,000 gives "5", padded
    // to "05" for "1.05M". 12,345,678 has one decimal and gives "12.3M". The remainder is under
    // one unit, so the fraction never has more digits than decimals and the padding count cannot
    // go below zero.
    std::string fraction = std::to_string(n % unit / below);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return std::to_string(whole) + "." + fraction + suffix;
  }
  return grouped(n);
}

std::string StatisticsScreen::timePlayed(int64_t seconds) {
  // Seconds past the full minute are dropped and a negative time counts as none. 11,100 s are 185
  // minutes, so 3 hours and a rest of 5, shown as "3h 05m".
  const int64_t minutes = std::max<int64_t>(0, seconds) / 60;
  const int64_t hours = minutes / 60;
  if (hours == 0) return std::to_string(minutes) + "m";
  // Ten thousand hours is past what a hundred games could take: the column keeps its width.
  if (hours >= 10'000) return "9,999h+";
  if (hours >= 100) return grouped(hours) + "h";
  const int64_t rest = minutes % 60;
  return std::to_string(hours) + "h " + (rest < 10 ? "0" : "") + std::to_string(rest) + "m";
}

void StatisticsScreen::start() {
  const PrefStore* prefs = engine().platform().prefs;
  const int32_t today = localDate(std::time(nullptr));
  show(prefs ? readStatistics(*prefs, today) : computeStatistics({}, {}, today));
}

void StatisticsScreen::setText(std::string_view view, std::string_view child,
                               const std::string& text) {
  const ViewId row = engine().need(view);
  // An empty child means the row view carries the label itself, as "coverage" does.
  const ViewId id = child.empty() ? row : engine().views().findChild(row, child);
  if (View* v = engine().get(id)) v->label.text = text;
}

void StatisticsScreen::show(const Statistics& s) {
  for (const Row& row : kRows) {
    // The mode's name doubles as the name of its label within the row.
    for (const ModeStatistics& m : s.modes) setText(row.view, m.mode, row.figure(m));
  }
  setText("streakCurrent", "value", days(s.streak.current));
  setText("streakLongest", "value", days(s.streak.longest));
  setText("stars", "value", grouped(s.stars) + " / " + grouped(s.maxStars));
  // An unreadable history is told first, whatever the complete flag says.
  setText("coverage", "",
          s.unreadable ? "The history cannot be read: no games counted."
          : s.complete ? "Counted over every finished game."
                       : "Counted over the last " + grouped(s.gamesCounted) + " finished games.");
}

}  // namespace gd
