#pragma once
// HistoryScreen: the finished games, newest first, six to a page, each with its mode and date,
// score, best tile, turns, monsters trapped and time played. A tap on one replays it; "Newer"
// and "Older" turn the pages. A replay code that was refused on the way in (the command line,
// the page's address) is said here.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "profile/history.h"

namespace gd {

// One record as its row reads: "Quest 5 won", "12,345", "2027-01-02 20:30",
// "best 8 · 212 turns · 3 trapped · 14 min".
struct HistoryLine {
  std::string what, score, when, figures;
};
HistoryLine historyLine(const GameRecord& record);

class HistoryScreen : public Behaviour {
 public:
  static constexpr std::size_t kRows = 6;

  HistoryScreen();
  void start() override;
  void OnClick(ViewId control);

 private:
  void show();

  std::vector<GameRecord> records_;  // newest first
  std::size_t page_ = 0;
};

}  // namespace gd
