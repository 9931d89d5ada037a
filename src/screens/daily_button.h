#pragma once
// The main menu's Daily button: its second line tells today's daily (not played, in progress,
// or its final score) and the time until the next board, in hours and minutes.

#include <cstdint>
#include <string>

#include "profile/daily.h"

namespace gd::screens {

// "05:12" for the seconds left to the next board, rounded up to the minute ("24:00" at most).
std::string hoursMinutes(int64_t seconds);
// "Not played · 05:12", "In progress · 05:12", "Done 4,310 · 05:12": the time is always the
// time to the next board.
std::string dailyLine(const DailyStatus& status, int64_t secondsToNextBoard);

}  // namespace gd::screens
