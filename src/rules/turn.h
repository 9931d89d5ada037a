#pragma once
// One move on a bare board: the pure step of the placement turn. It takes the grid, the cell
// and the current tile's code (and the draw of a fresh board, made only when the move needs
// one), and returns everything that happens and the new grid. The board controller computes
// the outcome first and then only shows it; a solver or a soak can play whole games on grids
// alone.
//
//   TurnOutcome out = applyMove(grid, {x, y}, code, drawFresh);
//   if (out.kind != MoveKind::Refused) grid = out.grid;
//
// A code of 1..999 other than the bomb and the mover (numbers, the wildcard, relics) or a
// monster code is put down on an empty cell; the bomb (102) clears an occupied cell, leaving a
// relic 1 where it hit a monster; the mover (103) lifts an occupied cell's piece. A bomb or a
// mover that takes the board's last tile lays a fresh board around its cell. A placement, and a
// bomb that hit a monster, then run the monster pass: trapped monsters become relics 1, which
// may merge. Collecting a 10 or a relic 3 is `collectAt`, and the monsters' random steps are
// `chooseMonsterStep` (rules/monster_step.h) with `moveMonster`: neither is part of a move.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "rules/combine.h"
#include "rules/draws.h"
#include "rules/grid.h"

namespace gd {

enum class MoveKind : uint8_t {
  Placed,   // a tile (or a monster) put down on an empty cell
  Bombed,   // an occupied cell cleared by the bomb
  Lifted,   // an occupied cell's piece taken up by the mover
  Refused,  // nothing happens: an occupied cell for a tile, an empty one for an item, off the board
};

// A merge into one cell: the cells consumed in order (the destination among them), the code it
// makes, and its points summed over the levels. Fewer than three cells: nothing merged.
struct Merge {
  std::vector<Cell> cells;
  std::vector<CombineLevel> levels;
  int32_t result = 0;
  int32_t score = 0;
  bool merged() const { return cells.size() >= 3; }
};

// One group of connected trapped monsters of one code, in the order they turn into relics 1;
// the first is where the relics look for a group of their own.
struct TrappedGroup {
  std::vector<Cell> monsters;
  int32_t code = 0;
  Merge relics;
};

struct TurnOutcome {
  MoveKind kind = MoveKind::Refused;
  Cell cell;
  // Placed: the code that lands (the merge's result, or the tile itself; a wildcard that merges
  // nothing lands as a 1). Bombed: what is left on the cell (0, a relic 1 or its merge's result).
  int32_t landed = 0;
  int32_t lifted = 0;  // Lifted: the code taken up, now the current tile
  int32_t killed = 0;  // Bombed: the monster's code when the bomb hit one, else 0
  Merge merge;         // the placement's merge, or the bombed monster's relic merge
  // The tiles of the fresh board that a bomb or a mover laid when it took the last tile, in the
  // order drawn, less the one the draw put on the move's own cell (which keeps what the move
  // left there).
  std::vector<Placement> freshBoard;
  Grid beforePass{};                  // the grid after the move, before the monster pass
  std::vector<TrappedGroup> trapped;  // the monster pass, group by group
  Grid grid{};                        // the grid after the move and the monster pass
  // A placement that filled the last empty cell and merged nothing: the game is over.
  bool boardFull = false;
};

// The draw of a fresh board (rules/draws.h), asked for only by a move that empties the board.
using FreshBoardDraw = std::function<std::array<Placement, 6>()>;

TurnOutcome applyMove(const Grid& grid, Cell cell, int32_t code,
                      const FreshBoardDraw& drawFresh = {});

// A tap on a 10 or a relic 3 collects it: the cell empties and its coins are paid.
struct Collected {
  int32_t code = 0;
  int64_t coins = 0;
  Grid grid{};
};
std::optional<Collected> collectAt(const Grid& grid, Cell cell);

// A monster's step from one cell to a free neighbour: the grid after it.
Grid moveMonster(const Grid& grid, Cell from, Cell to);

// The monster pass on its own: every group of trapped monsters, looked at in cell order
// (column by column, top to bottom), becomes relics 1 that may merge. `grid` is updated.
std::vector<TrappedGroup> passMonsters(Grid& grid);

// The coins of a tap on a 10 (400) or a relic 3 (200); 0 for anything else.
int64_t collectCoins(int32_t code);

}  // namespace gd
