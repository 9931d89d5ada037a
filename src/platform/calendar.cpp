/*
 * Converts UTC dates between the packed yyyymmdd number, text and a count of days since
 * 1970-01-01. The fields are unpacked by division and remainder, so the conversions expect a date
 * that isCalendarDate accepts; parseIsoDate applies that check itself. Steps of days go through
 * daysSinceEpoch and dateOfDay, which take care of month and year ends. Calendar::today follows
 * the clock through utcDate unless a date was fixed.
 */
#include "platform/calendar.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace gd {

namespace {

constexpr int32_t kFirstYear = 1970;
constexpr int32_t kLastYear = 9999;

bool leapYear(int32_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t daysInMonth(int32_t y, int32_t m) {
  constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 .. 12, as it indexes the table; isCalendarDate tests the month first.
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// Howard Hinnant's days-from-civil and its inverse, over the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years run from March here, so January and February belong to the year before and a leap day
  // falls at a year's end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

bool isCalendarDate(int32_t date) {
  const int32_t y = date / 10000;
  const int32_t m = date / 100 % 100;
  const int32_t d = date % 100;
  if (y < kFirstYear || y > kLastYear || m < 1 || m > 12) return false;
  return d >= 1 && d <= daysInMonth(y, m);
}

std::optional<int32_t> parseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int32_t parts[3] = {};
  const std::string_view fields[3] = {text.substr(0, 4), text.substr(5, 2), text.substr(8, 2)};
  for (int i = 0; i < 3; ++i) {
    const char* end = fields[i].data() + fields[i].size();
    for (char c : fields[i]) {
      // from_chars accepts a minus sign, so the digits are checked first.
      if (c < '0' || c > '9') return std::nullopt;
    }
    if (std::from_chars(fields[i].data(), end, parts[i]).ptr != end) return std::nullopt;
  }
  const int32_t date = parts[0] * 10000 + parts[1] * 100 + parts[2];
  if (!isCalendarDate(date)) return std::nullopt;
  return date;
}

std::string isoDate(int32_t date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

std::string longDate(int32_t date) {
  constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
  const int32_t m = date / 100 % 100;
  if (m < 1 || m > 12) return isoDate(date);
  return std::to_string(date % 100) + " " + kMonths[m - 1] + " " + std::to_string(date / 10000);
}

int64_t daysSinceEpoch(int32_t date) {
  return daysFromCivil(date / 10000, date / 100 % 100, date % 100);
}

int32_t dateOfDay(int64_t days) {
  // Day 0 becomes 719468: era 4, doe 135080, yoe 369, doy 306, mp 10, which is 1 January, and the
  // m <= 2 step makes the year 369 + 1600 + 1 = 1970.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  return static_cast<int32_t>(y * 10000 + m * 100 + d);
}

int32_t utcDate(std::time_t moment) {
  const int64_t seconds = static_cast<int64_t>(moment);
  // Division truncates towards zero, so moments before 1970 are shifted to round down: -1 gives 0
  // / 86400 - 1 = -1, which is 31 December 1969.
  const int64_t day = seconds >= 0 ? seconds / kSecondsPerDay : (seconds + 1) / kSecondsPerDay - 1;
  return dateOfDay(day);
}

int32_t Calendar::today() const {
  return fixed_ ? *fixed_ : utcDate(std::time(nullptr));
}

int64_t Calendar::secondsToNextDay() const {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // The second remainder keeps a negative clock in range; at midnight exactly intoDay is 0 and a
  // whole day remains.
  const int64_t intoDay = ((now % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  return kSecondsPerDay - intoDay;
}

std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace gd
