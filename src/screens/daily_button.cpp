#include "screens/daily_button.h"

#include <cstdio>

#include "rules/quest.h"

namespace gd::screens {

std::string hoursMinutes(int64_t seconds) {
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
      return "New today · " + time + " left";
    case DailyStatus::State::InProgress:
      return "In progress · " + time + " left";
    case DailyStatus::State::Finished:
      break;
  }
  return "Score " + grouped(status.score) + " · next in " + time;
}

}  // namespace gd::screens
