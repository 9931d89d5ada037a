/*
 * Plays quests without a screen and searches for placements that win them. A QuestSim holds the
 * whole state of one game, its random generator included, so copying it forks the game and the
 * same moves always replay the same way. startQuest makes the first state and place advances it by
 * one turn; solveQuest runs a beam search over such copies, ranked by a heuristic that depends on
 * the goal. winningLengths repeats that search at several widths, and medianLength takes the
 * middle of the sorted lengths.
 */
#include "quest_solver.h"

#include <algorithm>
#include <cmath>

#include "rules/draws.h"
#include "rules/monster_step.h"
#include "rules/turn.h"

namespace gd::quests {

namespace {

constexpr std::array<Cell, 4> kSides{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

// A win is latched: once won is set, later calls return true even if the board no longer meets the
// goal.
bool checkGoal(QuestSim& sim, const QuestGoal& goal) {
  const QuestView view{sim.grid, sim.score, {sim.current, sim.preview, 0, 0}};
  if (goalMet(goal, view)) sim.won = true;
  return sim.won;
}

}  // namespace

// The order of the random calls is part of the result: the generator is seeded first, then current
// is drawn before preview. Swapping the draws would give the same seed a different game.
QuestSim startQuest(const QuestLevel& level) {
  QuestSim sim;
  sim.grid = questStartGrid(level);
  sim.rng.seed(level.seed);
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (isMonster(sim.grid[x][y])) sim.monsters.push_back({x, y});
    }
  }
  const int monsters = countMonsters(sim.grid);
  sim.current = drawTile(sim.rng, monsters, false);
  sim.preview = drawTile(sim.rng, monsters, false);
  return sim;
}

// Plays one full turn: placement and merge, new supply, trapped monsters, goal check, then the
// monsters' steps. A finished game or a placement that is not accepted leaves the state untouched
// and uses up no random draw, so the supply stays in step.
void place(QuestSim& sim, const QuestGoal& goal, Cell cell) {
  if (sim.won || sim.failed) return;
  const TurnOutcome out = applyMove(sim.grid, cell, sim.current);
  if (out.kind != MoveKind::Placed) return;
  // The supply moves on between the merge and the monster pass, counting the monsters then.
  sim.current = sim.preview;
  sim.preview = drawTile(sim.rng, countMonsters(out.beforePass), false);
  sim.grid = out.grid;
  if (out.merge.merged()) sim.score += out.merge.score;
  // Trapped monsters leave the list here so that it keeps matching the monsters on the grid; a
  // stale entry would be stepped below and put a monster back on the board.
  for (const TrappedGroup& group : out.trapped) {
    for (Cell m : group.monsters) std::erase(sim.monsters, m);
    if (group.relics.merged()) sim.score += group.relics.score;
  }
  // The goal comes before the full board, so a placement that fills the last cell and meets the
  // goal wins.
  if (checkGoal(sim, goal)) return;
  if (out.boardFull) {
    sim.failed = true;
    return;
  }
  // The monsters step in cell order, column by column, as on the board.
  std::sort(sim.monsters.begin(), sim.monsters.end(),
            [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  for (Cell& m : sim.monsters) {
    if (const auto step = chooseMonsterStep(sim.grid, m, sim.rng)) {
      at(sim.grid, m) = kEmpty;
      at(sim.grid, step->to) = kMonster;
      m = step->to;
    }
  }
  // The steps have changed the grid, so the goal is tested a second time.
  checkGoal(sim, goal);
}

namespace {

// 4 to the power k, exactly and without a call to pow: the search asks for it a million times.
double pow4(int k) {
  return std::ldexp(1.0, 2 * k);
}

bool isRelic(int32_t c) {
  return c >= kRelic1 && c <= kRelic3;
}

// For a crown the relics must grow in one place: each monster counts the steps to its nearest
// relic (it should be trapped beside them), and a relic with no relic beside it is wasted.
double crownSpread(const QuestSim& sim) {
  double spread = 0;
  for (Cell m : sim.monsters) {
    // More than any distance on the board, which is at most 2 * (kBoardSize - 1), so a board
    // without relics costs each monster the most.
    int nearest = 2 * kBoardSize;
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) {
        if (isRelic(sim.grid[x][y]))
          nearest = std::min(nearest, std::abs(x - m.x) + std::abs(y - m.y));
      }
    }
    spread += 4e3 * nearest;
  }
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (!isRelic(sim.grid[x][y])) continue;
      bool alone = true;
      for (Cell s : kSides) {
        if (inBoard(x + s.x, y + s.y) && isRelic(sim.grid[x + s.x][y + s.y])) alone = false;
      }
      if (alone) spread += 3e4;
    }
  }
  return spread;
}

// How promising a board is for its goal; higher is better.
double promise(const QuestSim& sim, const QuestGoal& goal) {
  if (sim.won) return 1e18;
  if (sim.failed) return -1e18;
  double value = 0;
  int empty = 0;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      const int32_t c = sim.grid[x][y];
      if (c == kEmpty) {
        ++empty;
        continue;
      }
      const bool number = c >= 1 && c < kMaxN;
      const bool relic = c >= kRelic1 && c < kRelic3;
      if (number) value += pow4(c);
      // Relics are weighed like number tiles from 5 up: kRelic1 counts 4^5 = 1024 and the next
      // value 4096.
      if (relic && goal.kind == GoalKind::Crown) value += pow4(c - kRelic1 + 5);
      for (Cell s : kSides) {
        const int nx = x + s.x, ny = y + s.y;
        if (!inBoard(nx, ny)) continue;
        const int32_t n = sim.grid[nx][ny];
        // Looking only right and up the y axis counts each pair once. Two 3s side by side give 64
        // + 64 + 0.6 * 64 = 166.4.
        if (n == c && (number || relic) && nx >= x && ny >= y)
          value += 0.6 * pow4(relic ? c - kRelic1 + 5 : c);
        // Each open side of a monster costs 2000, which favours boards where it is nearly
        // enclosed; a score goal ignores this.
        if (isMonster(c) && n == kEmpty) value -= goal.kind == GoalKind::Score ? 0 : 2000;
      }
      if (goal.kind == GoalKind::ClearRow && y == goal.target) {
        // A filled cell in the target row costs 1e6, and an equal tile just outside the row gives
        // back 3e5. Even with one on both sides the cell still costs 4e5, so emptying it stays
        // better.
        value -= 1e6;
        for (Cell s : kSides) {
          const int nx = x + s.x, ny = y + s.y;
          if (inBoard(nx, ny) && ny != goal.target && sim.grid[nx][ny] == c) value += 3e5;
        }
      }
    }
  }
  if (goal.kind == GoalKind::TrapMonsters) value -= 5e4 * static_cast<double>(sim.monsters.size());
  if (goal.kind == GoalKind::Crown) value -= crownSpread(sim);
  if (goal.kind == GoalKind::Score) value += 40.0 * static_cast<double>(sim.score);
  // Squared, so 10 empty cells give 30,000 and 11 give 36,300.
  return value + 300.0 * empty * empty;
}

struct Line {
  QuestSim sim;
  std::vector<Cell> moves;
  double value = 0;
};

// A placement tried from a line of the beam; its moves are written out only if it is kept.
struct Child {
  QuestSim sim;
  // An index into the beam of the current depth, valid only until that beam is replaced.
  std::size_t parent = 0;
  Cell cell;
  double value = 0;
};

}  // namespace

// Each depth tries every empty cell of every kept line, drops failed games and keeps the beamWidth
// best. The first win found is returned, so no kept line wins in fewer moves, though a shorter win
// may have been pruned earlier. Gives nullopt when the budget runs out or no line survives.
std::optional<Solution> solveQuest(const QuestLevel& level, int beamWidth) {
  std::vector<Line> beam{{startQuest(level), {}, 0}};
  for (int depth = 0; depth < level.moveBudget && !beam.empty(); ++depth) {
    std::vector<Child> next;
    next.reserve(beam.size() * kCellCount);
    for (std::size_t parent = 0; parent < beam.size(); ++parent) {
      const Line& line = beam[parent];
      for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
          if (line.sim.grid[x][y] != kEmpty) continue;
          Child child{line.sim, parent, {x, y}, 0};
          place(child.sim, level.goal, child.cell);
          if (child.sim.won) {
            std::vector<Cell> moves = line.moves;
            moves.push_back(child.cell);
            return Solution{std::move(moves), std::move(child.sim)};
          }
          if (child.sim.failed) continue;
          child.value = promise(child.sim, level.goal);
          next.push_back(std::move(child));
        }
      }
    }
    const auto keep = std::min<std::size_t>(next.size(), static_cast<std::size_t>(beamWidth));
    // Only the kept front needs ordering; the rest of the children are discarded.
    std::partial_sort(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(keep), next.end(),
                      [](const Child& a, const Child& b) { return a.value > b.value; });
    std::vector<Line> kept;
    kept.reserve(keep);
    for (std::size_t i = 0; i < keep; ++i) {
      // The parent's moves are copied, not moved, because several kept children can share one
      // parent.
      Line line{std::move(next[i].sim), beam[next[i].parent].moves, next[i].value};
      line.moves.push_back(next[i].cell);
      kept.push_back(std::move(line));
    }
    beam = std::move(kept);
  }
  return std::nullopt;
}

// Replaces the level's own move budget with kDeepSearch, so the lengths do not depend on that
// budget. A width that finds no win adds nothing, so the list can be shorter than kLineWidths or
// empty.
std::vector<int> winningLengths(const QuestLevel& level) {
  QuestLevel deep = level;
  deep.moveBudget = kDeepSearch;
  std::vector<int> lengths;
  for (int width : kLineWidths) {
    if (const auto line = solveQuest(deep, width)) {
      lengths.push_back(static_cast<int>(line->moves.size()));
    }
  }
  std::sort(lengths.begin(), lengths.end());
  return lengths;
}

// Needs ascending input. An even count takes the lower middle: for 5, 7, 9, 12 the index is (4 -
// 1) / 2 = 1, giving 7. An empty list gives 0, which stands for no win found.
int medianLength(const std::vector<int>& sorted) {
  if (sorted.empty()) return 0;
  return sorted[(sorted.size() - 1) / 2];
}

}  // namespace gd::quests
