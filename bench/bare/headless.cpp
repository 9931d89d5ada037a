// The bare program beside the headless driver's process figure: the same line protocol for
// "cell X Y" and "quit" over the bare board rules (preview search on the first tap; search,
// merge and the saved-board string on the second), answering one JSON line per command. The game
// is measured with --prefs "", its store in memory, so the saved board stays in memory here too.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "rules/board_codec.h"
#include "rules/combine.h"
#include "rules/grid.h"

int main() {
  gd::Grid grid{};
  grid[0][0] = 1;
  int32_t current = 1;
  gd::Cell selected{-1, -1};
  std::string line, saved;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command == "quit") break;
    gd::Cell c{-1, -1};
    if (command != "cell" || !(in >> c.x >> c.y) || !gd::inBoard(c) || grid[c.x][c.y] != 0) {
      std::puts("{\"ok\":false,\"error\":\"bad command\"}");
      continue;
    }
    const gd::CombineSearch s = gd::findCombination(grid, c, gd::kPlacementCheck, current, false);
    if (c.x == selected.x && c.y == selected.y) {
      grid[c.x][c.y] = current;
      if (s.count() >= 3) gd::applyMerge(grid, s.members, c, s.result);
      saved = gd::encodeBoard(grid);
      current = current % 3 + 1;
      selected = {-1, -1};
    } else {
      selected = c;
    }
    std::printf("{\"ok\":true,\"members\":%d,\"saved\":%zu}\n", s.count(), saved.size());
  }
  std::puts("{\"ok\":true}");
  return 0;
}
