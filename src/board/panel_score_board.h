#pragma once
// PanelScoreBoard: the score board shown at game over. It lists how many tiles of each value the
// game made, adds the end-of-game bonus to the score, pays the coins, records the best score,
// and offers "TRY AGAIN", which restarts the scene on the fresh game that game over left.

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"

namespace gd {

// The bonus of one finished game.
struct ScoreBonus {
  int64_t total = 0;  // the score with the bonus of the rows 6 .. 10
  int64_t coins = 0;  // the rows' coins and one per 300 points of the total
};

// Rows 6 .. 10 count when the value was made in this game or reached in an earlier one
// (value <= bestJew): value - 1 points and value - 5 coins each. The total is taken in 64 bits,
// so a score past 2^31 - 1 still pays its coins.
ScoreBonus scoreBonus(int64_t cScore, const std::vector<int64_t>& njlist, int32_t bestJew);

class PanelScoreBoard : public Behaviour {
 public:
  PanelScoreBoard();

  // Shows the board and finds its parts, as each showing does.
  void show();
  void initView();
  void refreshView();
  void OnClick(ViewId g);

  ViewId myPanel;
  ViewId basicScore, totalScore, btnAgain;
  std::vector<ViewId> jlist;    // rows "sj1" .. "sj10"
  std::vector<ViewId> jlblist;  // their labels "Label"
  std::vector<int64_t> njlist;  // nj1 .. nj10
  ViewId lb11, lb12;            // labels of the relic rows "sj11", "sj12"
};

}  // namespace gd
