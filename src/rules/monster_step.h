#pragma once
// A monster's step (`detectMove`) over a bare grid: a uniform pick among the free neighbours.

#include <optional>

#include "platform/random.h"
#include "rules/grid.h"

namespace gd {

// Direction numbers of the four slots; the view plays "back" for Up and "walk" for the rest.
enum class StepDirection : int { Left = 1, Right = 2, Up = 3, Down = 4 };

struct MonsterStep {
  Cell to;
  StepDirection direction = StepDirection::Left;
};

// Slots in the order left, right, up, down; a slot is free when it lies inside the board and
// is empty. None (and no draw) when no slot is free. Otherwise draws rng.range(0, 3) until it
// lands on a free slot, so every free direction is equally likely. The caller writes 1001 into
// the target and 0 into the old cell.
std::optional<MonsterStep> chooseMonsterStep(const Grid& grid, Cell at, Random& rng);

}  // namespace gd
