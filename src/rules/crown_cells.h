#pragma once
// Where a crown can be finished: the cells on which a monster turned into a relic 1 (trapped
// there, or hit by a bomb) would start a chain of relic merges that ends in a relic 3. The
// crown quests mark these cells so the player sees where to corner a monster.

#include <vector>

#include "rules/grid.h"

namespace gd {

// Every empty or monster cell where a relic 1 landing alone would merge up to a relic 3, in cell
// order (column by column, top to bottom). The rest of the board is read as it stands.
std::vector<Cell> crownCells(const Grid& grid);

}  // namespace gd
