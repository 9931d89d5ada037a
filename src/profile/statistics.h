#pragma once
// The player's statistics, worked out afresh each time from what is stored: the history of
// finished games and the quests' stars. Nothing here is a running total of its own, so the
// figures can never drift from the records they sum. The history keeps only the last
// kHistoryLength games, so the per-mode figures and the streaks cover those games; `complete`
// says whether that is every game played.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "profile/history.h"

namespace gd {

class PrefStore;

// The modes the history's records carry, in the order the statistics show them.
inline constexpr std::array<std::string_view, 3> kStatisticsModes = {"endless", "quest", "daily"};

struct ModeStatistics {
  std::string_view mode;
  int64_t games = 0;
  int64_t bestScore = 0;
  int64_t averageScore = 0;  // rounded to the nearest point, halves up
  int32_t bestTile = 0;
  int64_t placements = 0;
  int64_t trapped = 0;  // monsters turned into relics
  int64_t crowns = 0;   // relics 3 built
  int64_t seconds = 0;  // time played

  friend bool operator==(const ModeStatistics&, const ModeStatistics&) = default;
};

// Days in a row with a finished daily board. The current run counts while its last day is today
// or yesterday (today's board not played yet keeps it).
struct DailyStreak {
  int32_t current = 0;
  int32_t longest = 0;

  friend bool operator==(const DailyStreak&, const DailyStreak&) = default;
};

struct Statistics {
  std::array<ModeStatistics, kStatisticsModes.size()> modes;
  DailyStreak streak;
  int32_t stars = 0;         // every quest's best stars, added up
  int32_t maxStars = 0;      // three for each quest
  int64_t gamesCounted = 0;  // the history's records the figures cover
  bool complete = true;      // false once the history may have dropped older games
  bool unreadable = false;   // the stored history cannot be read, so counts as no games

  friend bool operator==(const Statistics&, const Statistics&) = default;
};

// `levelStars` holds each quest's stored stars (any order, values clamped to 0 .. 3); `today`
// is the date as yyyymmdd. Records of another mode, and daily records whose `level` is not a
// real date, are left out of what they cannot count in.
Statistics computeStatistics(const std::vector<GameRecord>& history,
                             const std::vector<int32_t>& levelStars, int32_t today);
DailyStreak dailyStreak(const std::vector<GameRecord>& history, int32_t today);

// The statistics of the stored profile: its history and the stars of quest levels 2 .. 20.
Statistics readStatistics(const PrefStore& store, int32_t today);

// Whether yyyymmdd names a day of the calendar.
bool isCalendarDate(int32_t yyyymmdd);

// The date of `when` on the player's own calendar (local time), as yyyymmdd.
int32_t localDate(int64_t when);

nlohmann::json toJson(const Statistics& statistics);

}  // namespace gd
