#pragma once
// The combination search over a bare grid. From an origin cell it finds the group of equal
// connected codes, climbs to the next code while the new tile finds a group of its own, and
// reports every tile the merge will consume, in the order the board controller must use.

#include <cstdint>
#include <vector>

#include "rules/grid.h"

namespace gd {

// Which views start their pulse after a search.
enum class Pulse : uint8_t {
  None,     // the search returned early, or it was an automatic check
  Members,  // every cell of `members` (three or more)
  Origin,   // the origin alone
};

// One level that combined: the value searched, its group in visit order (the origin last), and
// the points it earned.
struct CombineLevel {
  int32_t value = 0;
  std::vector<Cell> group;
  int32_t points = 0;
};

struct CombineSearch {
  Cell origin;
  // `combineObjects`: every tile the merge consumes, in the order found, each once. In a code
  // check it may hold one or two cells that do not combine (the monster pass uses them).
  std::vector<Cell> members;
  // `cCombineResult`: the code after the last level that combined; 0 when none combined (the
  // controller's field is then left as it was, which callers keep at 0 between uses).
  int32_t result = 0;
  // `combineScore`: points summed over the levels that combined.
  int32_t score = 0;
  std::vector<CombineLevel> levels;
  // A member of a monster group still had an empty neighbour: nothing is trapped.
  bool voided = false;
  Pulse pulse = Pulse::None;

  int count() const { return static_cast<int>(members.size()); }
};

// The search code of a placement check, which searches with the current tile.
inline constexpr int32_t kPlacementCheck = -1;

// `checkCombine` over `grid`, from `origin`. searchCode -1 (kPlacementCheck) is a placement check
// with the code `cJewNo` (the origin is still empty on the board); any other value is a code
// check with that code. isAutoCheck only suppresses the pulses. A code of 0 or below, or an
// origin off the board, finds nothing.
CombineSearch findCombination(const Grid& grid, Cell origin, int32_t searchCode, int32_t cJewNo,
                              bool isAutoCheck);

// `checkDead(xx, yy, type)`: true when `type` is not a monster, or when no neighbour of the
// cell inside the board is empty.
bool checkDead(const Grid& grid, int xx, int yy, int32_t type);

// The monster pass's search from a monster cell: the connected monsters of the same code, all
// trapped, that become relics, in the order they are converted (the first is where the new
// relics then look for a group). Empty when a member of the group has a free neighbour or the
// cell holds no monster.
std::vector<Cell> trappedMonsters(const Grid& grid, Cell monster);

// The grid writes of `combineJews` onto destination `dest`: each member other than `dest`
// becomes empty, a member on `dest` becomes `result`. Fewer than three members change nothing.
// Returns how many tiles merged (0 when fewer than three).
int applyMerge(Grid& grid, const std::vector<Cell>& members, Cell dest, int32_t result);

}  // namespace gd
