#pragma once
// A quest played with placements only (no items, no side slots) on the board's own pure step
// (rules/turn.h), and a beam search over it that looks for a winning line of placements within
// the level's budget. Around the step it keeps the controller's order of work in a turn: the
// merge, the supply's draw, the monster pass, the goal read, then each monster's step in the
// order the monsters were laid out.

#include <array>
#include <optional>
#include <vector>

#include "platform/random.h"
#include "rules/grid.h"
#include "rules/quest.h"

namespace gd::quests {

struct QuestSim {
  Grid grid{};
  int32_t current = 0, preview = 0;
  int64_t score = 0;
  std::vector<Cell> monsters;  // in the order their views were made
  Random rng;
  bool won = false;
  bool failed = false;
};

// The quest as its scene opens it: the designed board, the seed, the first two draws.
QuestSim startQuest(const QuestLevel& level);
// One confirmed placement of the current tile on empty cell `at`.
void place(QuestSim& sim, const QuestGoal& goal, Cell at);

struct Solution {
  std::vector<Cell> moves;
  QuestSim end;
};
// A winning line within the quest's budget of placements, or none.
std::optional<Solution> solveQuest(const QuestLevel& level, int beamWidth = 48);

// The search widths a level's move lines are set from, and how far past its budget they search.
inline constexpr std::array<int, 7> kLineWidths = {4, 8, 16, 32, 48, 96, 192};
inline constexpr int kDeepSearch = 150;
// The lengths of the winning lines found at each of kLineWidths within kDeepSearch placements,
// shortest first (a width that finds none adds nothing).
std::vector<int> winningLengths(const QuestLevel& level);
// The median of those lengths (the lower middle of an even count), 0 when there is none.
int medianLength(const std::vector<int>& sorted);

}  // namespace gd::quests
