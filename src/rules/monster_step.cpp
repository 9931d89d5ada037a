/*
 * Picks a random free neighbour for a monster by marking the four slots free or taken, then
 * drawing slot numbers until one is free.
 */
#include "rules/monster_step.h"

#include <array>

namespace gd {

std::optional<MonsterStep> chooseMonsterStep(const Grid& grid, Cell at, Random& rng) {
  const std::array<MonsterStep, 4> slots{{
      {{at.x - 1, at.y}, StepDirection::Left},
      {{at.x + 1, at.y}, StepDirection::Right},
      {{at.x, at.y - 1}, StepDirection::Up},
      {{at.x, at.y + 1}, StepDirection::Down},
  }};
  std::array<bool, 4> free{};
  bool any = false;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Cell c = slots[i].to;
    free[i] = inBoard(c) && grid[c.x][c.y] == kEmpty;
    any = any || free[i];
  }
  // Without this return the draw loop below would never end for a monster with no free slot.
  if (!any) return std::nullopt;
  for (;;) {
    const int pick = rng.range(0, 3);
    if (free[pick]) return slots[pick];
  }
}

}  // namespace gd
