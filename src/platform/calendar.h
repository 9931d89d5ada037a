#pragma once
// UTC calendar dates as the numbers yyyymmdd (20270102 for 2 January 2027), the form the daily
// board keys its seed, its saved game and its history records by, and the session's calendar:
// today's UTC date, which the driver and tests may fix to cross dates without waiting for them.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace gd {

// Whether `date` is a real day of the Gregorian calendar in years 1970 .. 9999.
bool isCalendarDate(int32_t date);
// "2027-01-02" -> 20270102; nothing for any other text or a day that does not exist.
std::optional<int32_t> parseIsoDate(std::string_view text);
// 20270102 -> "2027-01-02".
std::string isoDate(int32_t date);
// 20270102 -> "2 January 2027".
std::string longDate(int32_t date);
// Days since 1970-01-01 of a calendar date, and back.
int64_t daysSinceEpoch(int32_t date);
int32_t dateOfDay(int64_t days);
// The calendar date `days` days after `date` (before it when negative).
inline int32_t addDays(int32_t date, int64_t days) {
  return dateOfDay(daysSinceEpoch(date) + days);
}
// The UTC date of a moment.
int32_t utcDate(std::time_t moment);
// The present moment in UTC, "2027-01-02T20:30:00Z".
std::string utcNow();

inline constexpr int64_t kSecondsPerDay = 86400;

class Calendar {
 public:
  // Today: the fixed date when one is set, else the system clock's UTC date.
  int32_t today() const;
  // Seconds from now (the system clock) to the next UTC midnight, when the next board comes:
  // 1 .. 86400.
  int64_t secondsToNextDay() const;
  // Fixes today to `date` (a calendar date), or back to the system clock with nothing.
  void fixToday(std::optional<int32_t> date) { fixed_ = date; }

 private:
  std::optional<int32_t> fixed_;
};

}  // namespace gd
