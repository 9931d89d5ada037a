/*
 * Turns the stored game history and quest stars into the figures shown to the player.
 * readStatistics gathers the input from the store and passes it to computeStatistics, which makes
 * one pass over the history per mode and one more for the daily streak. The calculation itself
 * never touches the store, so it can run on plain vectors. Dates travel as yyyymmdd integers and
 * become day numbers only where neighbouring days must be compared. Sums go through saturatingAdd,
 * so extreme records cannot overflow them.
 */
#include "profile/statistics.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/pref_store.h"
#include "platform/saturating.h"
#include "profile/game_data.h"
#include "profile/keys.h"

namespace gd {
namespace {

constexpr int32_t kStarsPerQuest = 3;

// Days since 1970-01-01 of a yyyymmdd date; nothing when it names no day of the calendar.
std::optional<int64_t> dayNumber(int32_t yyyymmdd) {
  using namespace std::chrono;
  // Stops negative values before the casts below, where a negative remainder would become a huge
  // unsigned number.
  if (yyyymmdd <= 0) return std::nullopt;
  // 20270102 splits into year 2027, month 202701 % 100 = 1 and day 2.
  const year_month_day date{year{yyyymmdd / 10'000},
                            month{static_cast<unsigned>(yyyymmdd / 100 % 100)},
                            day{static_cast<unsigned>(yyyymmdd % 100)}};
  // The parts can be cut out of any number, so 20270230 gets this far and is refused here.
  if (!date.ok()) return std::nullopt;
  return sys_days{date}.time_since_epoch().count();
}

// The whole-number mean of non-negative scores, rounded half up, without a sum that could
// pass the 64-bit top: the quotients and the remainders are added apart.
int64_t averageOf(const std::vector<int64_t>& scores) {
  // Without this an empty history would divide by zero.
  if (scores.empty()) return 0;
  const auto n = static_cast<int64_t>(scores.size());
  int64_t whole = 0, rest = 0;
  // For scores 5 and 6, n is 2: the quotients give 2 + 3 = 5 and the remainders 1 + 0 = 1. The
  // leftover 1 doubled reaches n, so 5.5 becomes 6.
  for (int64_t s : scores) {
    whole += s / n;
    rest += s % n;
  }
  whole += rest / n;
  rest %= n;
  return saturatingAdd(whole, rest * 2 >= n ? 1 : 0);
}

ModeStatistics modeStatistics(const std::vector<GameRecord>& history, std::string_view mode) {
  ModeStatistics m;
  // This is a view, not a copy, so the caller's text must outlive the result; the entries of
  // kStatisticsModes do.
  m.mode = mode;
  std::vector<int64_t> scores;
  for (const GameRecord& r : history) {
    if (r.mode != mode) continue;
    ++m.games;
    // A negative figure can only come from a damaged record; it counts as none.
    const int64_t score = std::max<int64_t>(0, r.score);
    scores.push_back(score);
    m.bestScore = std::max(m.bestScore, score);
    m.bestTile = std::max(m.bestTile, r.bestTile);
    m.placements = saturatingAdd(m.placements, std::max<int64_t>(0, r.placements));
    m.trapped = saturatingAdd(m.trapped, std::max<int64_t>(0, r.trapped));
    m.crowns = saturatingAdd(m.crowns, std::max<int64_t>(0, r.crowns));
    m.seconds = saturatingAdd(m.seconds, std::max<int64_t>(0, r.seconds));
  }
  m.averageScore = averageOf(scores);
  return m;
}

}  // namespace

DailyStreak dailyStreak(const std::vector<GameRecord>& history, int32_t today) {
  std::vector<int64_t> days;
  for (const GameRecord& r : history) {
    if (r.mode != "daily") continue;
    if (const std::optional<int64_t> d = dayNumber(r.level)) days.push_back(*d);
  }
  std::sort(days.begin(), days.end());
  // A day found twice would fail the next-day test below and restart the run at 1.
  days.erase(std::unique(days.begin(), days.end()), days.end());

  DailyStreak streak;
  const std::optional<int64_t> now = dayNumber(today);
  int32_t run = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    // Days 10, 11 and 13 give runs of 1, 2 and 1, so the longest is 2.
    run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
    streak.longest = std::max(streak.longest, run);
    // A day after today (a clock set back) cannot keep today's run going.
    if (now && (days[i] == *now || days[i] == *now - 1)) streak.current = run;
  }
  return streak;
}

Statistics computeStatistics(const std::vector<GameRecord>& history,
                             const std::vector<int32_t>& levelStars, int32_t today) {
  Statistics s;
  for (std::size_t i = 0; i < kStatisticsModes.size(); ++i) {
    s.modes[i] = modeStatistics(history, kStatisticsModes[i]);
  }
  s.streak = dailyStreak(history, today);
  for (int32_t stars : levelStars) s.stars += std::clamp(stars, 0, kStarsPerQuest);
  s.maxStars = kStarsPerQuest * static_cast<int32_t>(levelStars.size());
  s.gamesCounted = static_cast<int64_t>(history.size());
  // A history that is exactly full counts as incomplete, because it looks the same as one that has
  // already dropped games.
  s.complete = history.size() < kHistoryLength;
  return s;
}

Statistics readStatistics(const PrefStore& store, int32_t today) {
  std::vector<int32_t> stars;
  // Level 1 is the endless game; quest level N keeps its stars under "levelStar_" N - 1.
  for (int32_t level = 2; level <= GameData::totalLevel; ++level) {
    stars.push_back(store.GetInt(keys::levelStar(level - 1), 0));
  }
  Statistics s = computeStatistics(readHistory(store), stars, today);
  // Set afterwards because computeStatistics sees only the records, and an unreadable history
  // looks like an empty one there.
  s.unreadable = historyUnreadable(store);
  return s;
}

bool isCalendarDate(int32_t yyyymmdd) {
  return dayNumber(yyyymmdd).has_value();
}

int32_t localDate(int64_t when) {
  const auto t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 127, 0 and 2 become 20270102.
  return (local.tm_year + 1900) * 10'000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

nlohmann::json toJson(const Statistics& s) {
  nlohmann::json modes = nlohmann::json::object();
  for (const ModeStatistics& m : s.modes) {
    modes[std::string(m.mode)] = {
        {"games", m.games},       {"bestScore", m.bestScore},   {"averageScore", m.averageScore},
        {"bestTile", m.bestTile}, {"placements", m.placements}, {"trapped", m.trapped},
        {"crowns", m.crowns},     {"seconds", m.seconds}};
  }
  return {{"modes", modes},
          {"streak", {{"current", s.streak.current}, {"longest", s.streak.longest}}},
          {"stars", s.stars},
          {"maxStars", s.maxStars},
          {"gamesCounted", s.gamesCounted},
          {"complete", s.complete},
          {"unreadable", s.unreadable}};
}

}  // namespace gd
