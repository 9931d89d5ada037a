#pragma once
// StatisticsScreen: the "Statistics" scene's table. Each figure row of the layout ("rowGames",
// "rowBest", ...) holds one label per mode ("endless", "quest", "daily") that start() fills from
// the stored history; "streakCurrent", "streakLongest", "stars" and "coverage" below the table
// take the daily streak, the quests' stars and what the figures count over.

#include <cstdint>
#include <string>

#include "platform/behaviour.h"

namespace gd {

struct Statistics;

class StatisticsScreen : public Behaviour {
 public:
  void start() override;

  // A figure narrow enough for a column: "999,999", then three digits, "1.23M", "12.3M",
  // "123M", "1.23B", ... up to "9223Q".
  static std::string columnNumber(int64_t n);
  // Time played: "0m", "42m", "3h 05m", then whole hours, "1,234h", up to "9,999h+".
  static std::string timePlayed(int64_t seconds);

 private:
  void show(const Statistics& statistics);
  void setText(std::string_view view, std::string_view child, const std::string& text);
};

}  // namespace gd
