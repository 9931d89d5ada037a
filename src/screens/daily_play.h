#pragma once
// DailyPlay: the daily board in its scene "daily", on the view "dailyPlay". The scene is the
// endless game's layout and rules (it includes level1's) with a bar under the board naming the
// day and the streak. DailyPlay keeps it to one game a day: the pause panel offers no new game,
// the score board no try again, and a date whose daily has ended goes back to the main menu,
// where the Daily button shows the result. Its tips say what the daily board is.

#include <string>

#include "platform/behaviour.h"

namespace gd {

class DailyPlay : public Behaviour {
 public:
  DailyPlay();
  void start() override;
  void update() override;
  // The tips panel, which in the daily tells what the daily board is.
  void help();

 private:
  void showStreak();
  std::string shownStreak_;
};

}  // namespace gd
