/*
 * Computes a turn on copies of the grid and reports each stage of it. A refused move returns
 * before the kind is set, so it carries the default Refused and the unchanged grid. Otherwise
 * applyMove changes the cell, lays a fresh board if needed, keeps that state in beforePass and
 * only then runs the monster pass.
 */
#include "rules/turn.h"

namespace gd {

namespace {

constexpr int64_t kTenCoins = 400;
constexpr int64_t kRelic3Coins = 200;

Merge mergeFrom(const CombineSearch& search) {
  Merge m;
  // A group too small to merge is dropped whole, so merged() is false and no score or result leaks
  // out.
  if (search.count() < 3) return m;
  m.cells = search.members;
  m.levels = search.levels;
  m.result = search.result;
  m.score = search.score;
  return m;
}

// A relic 1 now standing on `cell` looks for a group; a merge lands on `cell`.
Merge mergeRelic(Grid& grid, Cell cell) {
  const Merge m = mergeFrom(findCombination(grid, cell, kRelic1, 0, true));
  if (m.merged()) applyMerge(grid, m.cells, cell, m.result);
  return m;
}

bool emptyBesides(const Grid& grid, Cell cell) {
  Grid others = grid;
  at(others, cell) = kEmpty;
  return others == Grid{};
}

}  // namespace

std::vector<TrappedGroup> passMonsters(Grid& grid) {
  std::vector<TrappedGroup> groups;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (!isMonster(grid[x][y])) continue;
      TrappedGroup group;
      group.monsters = trappedMonsters(grid, {x, y});
      if (group.monsters.empty()) continue;
      for (Cell m : group.monsters) {
        group.code = at(grid, m);
        // Writing the relics at once keeps the scan from finding the same group again. Later
        // monsters are judged on the changed grid, where a merge may have freed a neighbour.
        at(grid, m) = kRelic1;
      }
      group.relics = mergeRelic(grid, group.monsters.front());
      groups.push_back(std::move(group));
    }
  }
  return groups;
}

TurnOutcome applyMove(const Grid& grid, Cell cell, int32_t code, const FreshBoardDraw& drawFresh) {
  TurnOutcome out;
  out.cell = cell;
  out.grid = grid;
  if (!inBoard(cell) || code == kEmpty) return out;
  const int32_t here = at(grid, cell);
  Grid g = grid;
  if (actsOnOccupied(code)) {
    if (here == kEmpty) return out;
    if (code == kMover) {
      out.kind = MoveKind::Lifted;
      out.lifted = here;
      at(g, cell) = kEmpty;
    } else {
      out.kind = MoveKind::Bombed;
      at(g, cell) = kEmpty;
      if (isMonster(here)) {
        out.killed = here;
        at(g, cell) = kRelic1;
        out.merge = mergeRelic(g, cell);
      }
      out.landed = at(g, cell);
    }
    // This asks about the board before the move, so a bombed monster that leaves a relic 1 still
    // brings a fresh board if it stood alone.
    if (drawFresh && emptyBesides(grid, cell)) {
      for (const Placement& p : drawFresh()) {
        if (p.cell == cell) continue;
        at(g, p.cell) = p.code;
        out.freshBoard.push_back(p);
      }
    }
  } else {
    if (here != kEmpty) return out;
    out.kind = MoveKind::Placed;
    if (!isMonster(code))
      out.merge = mergeFrom(findCombination(g, cell, kPlacementCheck, code, true));
    if (out.merge.merged()) {
      applyMerge(g, out.merge.cells, cell, out.merge.result);
      out.landed = out.merge.result;
    } else {
      out.landed = code == kWildcard ? 1 : code;
      at(g, cell) = out.landed;
    }
  }
  out.beforePass = g;
  if (out.kind == MoveKind::Placed || out.killed != 0) out.trapped = passMonsters(g);
  out.grid = g;
  // Fullness is read after the pass, because relics that merge there can free cells.
  out.boardFull = out.kind == MoveKind::Placed && !out.merge.merged() && isFull(g);
  return out;
}

std::optional<Collected> collectAt(const Grid& grid, Cell cell) {
  if (!inBoard(cell)) return std::nullopt;
  const int32_t code = at(grid, cell);
  const int64_t coins = collectCoins(code);
  // Zero coins doubles as the sign that a piece can't be collected.
  if (coins == 0) return std::nullopt;
  Collected out{code, coins, grid};
  at(out.grid, cell) = kEmpty;
  return out;
}

Grid moveMonster(const Grid& grid, Cell from, Cell to) {
  Grid g = grid;
  // The two cells must differ: the clearing that follows would otherwise wipe the piece.
  at(g, to) = at(g, from);
  at(g, from) = kEmpty;
  return g;
}

int64_t collectCoins(int32_t code) {
  if (code == kMaxN) return kTenCoins;
  if (code == kRelic3) return kRelic3Coins;
  return 0;
}

}  // namespace gd
