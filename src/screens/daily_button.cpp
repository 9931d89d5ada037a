/*
 * Builds the second line of the Daily button, putting the wait for the next board behind a text
 * chosen by the day's state.
 */
#include "screens/daily_button.h"

#include <cstdio>

#include "rules/quest.h"

namespace gd::screens {

std::string hoursMinutes(int64_t seconds) {
  // Adding 59 first rounds up: 61 seconds give 120 / 60 = 2 minutes, 0 stays 0.
  const int64_t minutes = (seconds + 59) / 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return text;
}

std::string dailyLine(const DailyStatus& status, int64_t secondsToNextBoard) {
  const std::string time = hoursMinutes(secondsToNextBoard);
  switch (status.state) {
    case DailyStatus::State::NotStarted:
      return "Not played · " + time;
    case DailyStatus::State::InProgress:
      return "In progress · " + time;
    case DailyStatus::State::Finished:
      break;
  }
  return "Done " + grouped(status.score) + " · " + time;
}

}  // namespace gd::screens
