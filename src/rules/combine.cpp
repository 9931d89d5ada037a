#include "rules/combine.h"

#include <array>

#include "rules/score.h"

namespace gd {

namespace {

constexpr uint64_t bit(Cell c) {
  return uint64_t{1} << (c.x * kBoardSize + c.y);
}

// Neighbour order of the expansion step: up, down, left, right.
constexpr std::array<Cell, 4> kExpandSteps{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

// The visited set and the queue of one search. The queue drains within each level, and each
// expansion queues at most four cells, so a level never needs more than 4 x 37 slots.
class Walk {
 public:
  explicit Walk(const Grid& grid) : grid_(grid) {}

  bool visited(Cell c) const { return (visited_ & bit(c)) != 0; }
  void forget(Cell c) { visited_ &= ~bit(c); }

  // `check4`: queues the unvisited neighbours holding `type`, then marks the cell visited.
  void check4(Cell c, int64_t type) {
    if (visited(c)) return;
    for (Cell step : kExpandSteps) {
      const Cell n{c.x + step.x, c.y + step.y};
      if (inBoard(n) && !visited(n) && grid_[n.x][n.y] == type) queue_[tail_++] = n;
    }
    visited_ |= bit(c);
  }

  // Expands the origin with `value`, then every queued cell with its own code; returns the
  // cells taken off the queue, in order.
  void level(Cell origin, int64_t value, std::vector<Cell>& group) {
    group.clear();
    head_ = tail_ = 0;
    check4(origin, value);
    while (head_ < tail_) {
      const Cell c = queue_[head_++];
      if (visited(c)) continue;
      check4(c, grid_[c.x][c.y]);
      group.push_back(c);
    }
  }

 private:
  const Grid& grid_;
  uint64_t visited_ = 0;
  std::array<Cell, 4 * (kCellCount + 1)> queue_{};
  int head_ = 0;
  int tail_ = 0;
};

// Upper bound of the level loop: numbers stay below 10, relics below 202, a monster code c
// below c + 5.
int64_t levelLimit(int64_t value) {
  if (value <= kMaxN) return kMaxN;
  return value + 5 < 1000 ? kRelic3 : value + 5;
}

}  // namespace

bool checkDead(const Grid& grid, int xx, int yy, int32_t type) {
  if (!isMonster(type)) return true;
  for (Cell step : kExpandSteps) {
    const int x = xx + step.x;
    const int y = yy + step.y;
    if (inBoard(x, y) && grid[x][y] == kEmpty) return false;
  }
  return true;
}

CombineSearch findCombination(const Grid& grid, Cell origin, int32_t searchCode, int32_t cJewNo,
                              bool isAutoCheck) {
  CombineSearch out;
  out.origin = origin;
  if (!inBoard(origin)) return out;

  const bool placement = searchCode == kPlacementCheck;
  int64_t v = placement ? cJewNo : searchCode;
  const bool wildcard = v == kWildcard;
  if (wildcard) v = 1;
  int64_t limit = levelLimit(v);
  const size_t needed = placement ? 3 : 1;

  Walk walk(grid);
  uint64_t taken = 0;
  std::vector<Cell> group;
  // No code (0 or below) is not a tile: empty cells never form a group.
  while (v > 0 && v < limit) {
    walk.level(origin, v, group);
    if (!group.empty() || !placement) group.push_back(origin);

    if (group.size() < needed) {
      if (!wildcard || out.members.size() > 2) break;
      ++v;
      walk.forget(origin);
      if (v == kMaxN) {
        v = kRelic1;
        limit = kRelic3;
      }
      continue;
    }

    const bool firstLevel = out.levels.empty();
    for (Cell m : group) {
      if (!checkDead(grid, m.x, m.y, at(grid, m))) {
        out.members.clear();
        out.voided = true;
        return out;
      }
      if ((firstLevel || group.size() > 2) && (taken & bit(m)) == 0) {
        out.members.push_back(m);
        taken |= bit(m);
      }
    }
    // One or two cells of a code check are recorded but do not combine.
    if (group.size() < 3) return out;

    const int32_t points = levelScore(v, static_cast<int>(group.size()));
    out.score = addScore(out.score, points);
    out.levels.push_back({static_cast<int32_t>(v), group, points});
    if (v == kMonster) {
      v = kRelic1;
      limit = kRelic3;
    }
    ++v;
    walk.forget(origin);
    out.result = static_cast<int32_t>(v);
  }

  if (!isAutoCheck) out.pulse = out.members.size() >= 3 ? Pulse::Members : Pulse::Origin;
  return out;
}

std::vector<Cell> trappedMonsters(const Grid& grid, Cell monster) {
  if (!inBoard(monster) || !isMonster(at(grid, monster))) return {};
  const CombineSearch search = findCombination(grid, monster, at(grid, monster), 0, true);
  std::vector<Cell> cells;
  for (Cell c : search.members)
    if (isMonster(at(grid, c))) cells.push_back(c);
  return cells;
}

int applyMerge(Grid& grid, const std::vector<Cell>& members, Cell dest, int32_t result) {
  if (members.size() < 3) return 0;
  for (Cell m : members)
    if (inBoard(m)) at(grid, m) = m == dest ? result : kEmpty;
  return static_cast<int>(members.size());
}

}  // namespace gd
