// Prints a winning line of placements for a quest, as driver commands:
//   gd_quest_moves LEVEL      -> "cell X Y" twice per placement (preview, then confirm)
//   gd_quest_moves all        -> one summary line per quest (moves, par and budget, or "no line")
//   gd_quest_moves lines      -> per quest, the winning lines over the search widths: their
//                                lengths, best and median, and the budget they suggest
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/quest_solver.h"

int main(int argc, char** argv) {
  using namespace gd;
  const std::string arg = argc > 1 ? argv[1] : "all";
  if (arg == "all") {
    int unsolved = 0;
    for (const QuestLevel& level : questLevels()) {
      const auto line = quests::solveQuest(level);
      if (!line) ++unsolved;
      std::printf("level %d: %s (par %d, budget %d)\n", level.number,
                  line ? std::to_string(line->moves.size()).c_str() : "no line", level.parMoves,
                  level.moveBudget);
    }
    return unsolved == 0 ? 0 : 1;
  }
  if (arg == "lines") {
    for (const QuestLevel& level : questLevels()) {
      const std::vector<int> lengths = quests::winningLengths(level);
      std::printf("level %d (%s):", level.number, goalText(level.goal).c_str());
      for (int n : lengths) std::printf(" %d", n);
      const int median = quests::medianLength(lengths);
      const int line = (median + 4) / 5 * 5;
      std::printf(" | best %d, median %d -> budget %d (table %d)\n",
                  lengths.empty() ? 0 : lengths.front(), median, 2 * line, level.moveBudget);
    }
    return 0;
  }
  const QuestLevel* level = questLevel(std::atoi(arg.c_str()));
  if (!level) return 2;
  const int beam = argc > 2 ? std::atoi(argv[2]) : 48;
  const auto line = quests::solveQuest(*level, beam);
  if (!line) return 1;
  for (Cell c : line->moves) std::printf("cell %d %d\ncell %d %d\n", c.x, c.y, c.x, c.y);
  return 0;
}
