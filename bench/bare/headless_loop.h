#pragma once
// The bare line protocol: "cell X Y" over the bare board rules (the preview search on the first
// tap; the search, the tile, its merge and the saved-board string on the second), one JSON line
// answered per command. The floor of the game's driver, as a program (bench_headless_bare) and
// in a benchmark's own process (bench_driver).

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "rules/board_codec.h"
#include "rules/combine.h"
#include "rules/grid.h"

namespace gd::bench {

class BareHeadless {
 public:
  // `placed(board, placed code, next code)` runs after each placement.
  using Placed = std::function<void(const std::string&, int32_t, int32_t)>;

  BareHeadless() { grid_[0][0] = 1; }

  const Grid& grid() const { return grid_; }
  int32_t current() const { return current_; }
  // Starts over from the first board (a benchmark's board that filled up).
  void reset() {
    grid_ = Grid{};
    grid_[0][0] = 1;
    selected_ = {-1, -1};
  }

  // The answer to one command line, without its line break.
  std::string handle(const std::string& line, const Placed& placed = {}) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    Cell c{-1, -1};
    if (command != "cell" || !(in >> c.x >> c.y) || !inBoard(c) || grid_[c.x][c.y] != 0) {
      return "{\"ok\":false,\"error\":\"bad command\"}";
    }
    const CombineSearch s = findCombination(grid_, c, kPlacementCheck, current_, false);
    if (c.x == selected_.x && c.y == selected_.y) {
      grid_[c.x][c.y] = current_;
      if (s.count() >= 3) applyMerge(grid_, s.members, c, s.result);
      saved_ = encodeBoard(grid_);
      const int32_t code = current_;
      current_ = current_ % 3 + 1;
      if (placed) placed(saved_, code, current_ % 3 + 1);
      selected_ = {-1, -1};
    } else {
      selected_ = c;
    }
    char answer[96];
    std::snprintf(answer, sizeof answer, "{\"ok\":true,\"members\":%d,\"saved\":%zu}", s.count(),
                  saved_.size());
    return answer;
  }

 private:
  Grid grid_{};
  int32_t current_ = 1;
  Cell selected_{-1, -1};
  std::string saved_;
};

}  // namespace gd::bench
