/*
 * Looks up a quest by number or scene name, judges its goal on a QuestView, rates a win and writes
 * the goal's texts. The functions keep no state between calls, so a caller can ask again at any
 * time with the current board. Every goal kind has its own case in goalMet, goalProgress,
 * goalHowTo and goalText; a new kind needs one in all four, since a kind without a case counts as
 * never met and gets an empty text.
 */
#include "rules/quest.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace gd {

namespace {

int countCells(const Grid& grid, auto&& pred) {
  int n = 0;
  for (const auto& column : grid)
    n += static_cast<int>(std::count_if(column.begin(), column.end(), pred));
  return n;
}

bool anyCell(const Grid& grid, auto&& pred) {
  for (const auto& column : grid) {
    if (std::any_of(column.begin(), column.end(), pred)) return true;
  }
  return false;
}

}  // namespace

std::string grouped(int64_t n) {
  std::string digits = std::to_string(n);
  const int first = n < 0 ? 1 : 0;
  // Commas go in from the right, so the places still to come on the left don't shift. The sign is
  // no digit: "-123456" gets a comma at 4, and the next place, 1, is not past the sign, which
  // gives "-123,456" and not "-,123,456".
  for (int at = static_cast<int>(digits.size()) - 3; at > first; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

const QuestLevel* questLevel(int number) {
  for (const QuestLevel& level : questLevels()) {
    if (level.number == number) return &level;
  }
  return nullptr;
}

int questOfScene(std::string_view sceneName) {
  constexpr std::string_view kPrefix = "level";
  // One or two characters must follow the prefix: "level" and "level100" both name no quest.
  if (sceneName.size() <= kPrefix.size() || sceneName.size() > kPrefix.size() + 2) return 0;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    // The cast matters: std::tolower is undefined for a negative char, which a non-ASCII name can
    // hold.
    if (std::tolower(static_cast<unsigned char>(sceneName[i])) != kPrefix[i]) return 0;
  }
  const std::optional<int32_t> n = parseCode(sceneName.substr(kPrefix.size()));
  // A leading zero is refused, so "level7" is a quest and "level07" is not.
  if (!n || sceneName[kPrefix.size()] == '0' || !questLevel(*n)) return 0;
  return *n;
}

Grid questStartGrid(const QuestLevel& level) {
  return gridFromRows(level.rows).value_or(Grid{});
}

bool goalMet(const QuestGoal& goal, const QuestView& now) {
  switch (goal.kind) {
    case GoalKind::ReachTile:
      // The upper bound keeps out relics, whose codes start at 200 and would otherwise pass for
      // very high numbers.
      return anyCell(now.grid, [&](int32_t c) { return c >= goal.target && c <= kMaxN; });
    case GoalKind::Score:
      return now.score >= goal.target;
    case GoalKind::TrapMonsters:
      // The target plays no part in this decision; only the texts use it.
      return !anyCell(now.grid, isMonster) &&
             std::none_of(now.slots.begin(), now.slots.end(), isMonster);
    case GoalKind::Crown:
      return anyCell(now.grid, [](int32_t c) { return c == kRelic3; });
    case GoalKind::ClearRow:
      // A row off the board is never clear; without this test the lookup below would read outside
      // the column.
      if (goal.target < 0 || goal.target >= kBoardSize) return false;
      return std::all_of(now.grid.begin(), now.grid.end(),
                         [&](const auto& column) { return column[goal.target] == kEmpty; });
  }
  return false;
}

int32_t questStars(const QuestLevel& level, int64_t movesUsed) {
  // The par is tested first, so with limits of 10 and 15 a win in 10 moves earns three stars, in
  // 11 two and in 16 one.
  if (movesUsed <= level.parMoves) return 3;
  if (movesUsed <= level.twoStarMoves) return 2;
  return 1;
}

int32_t questLevelScore(int64_t movesLeft, int64_t questScore) {
  constexpr int64_t kTop = std::numeric_limits<int32_t>::max();
  // The moves are clamped before the multiplication, to at most 21,474,836, so the bonus itself
  // stays within int32. The sum is then taken in 64 bits and cut at the top. With 12 moves left
  // and a score of 2,150 the result is 1,200 + 2,150 = 3,350; negative inputs count as 0.
  const int64_t bonus =
      std::clamp<int64_t>(movesLeft, 0, kTop / kPointsPerMoveLeft) * kPointsPerMoveLeft;
  return static_cast<int32_t>(std::min(kTop, bonus + std::clamp<int64_t>(questScore, 0, kTop)));
}

std::string goalProgress(const QuestGoal& goal, const QuestView& now) {
  switch (goal.kind) {
    case GoalKind::ReachTile: {
      int32_t best = 0;
      for (const auto& column : now.grid) {
        for (int32_t c : column) {
          if (c <= kMaxN) best = std::max(best, c);
        }
      }
      return "Best tile " + std::to_string(best) + " / " + std::to_string(goal.target);
    }
    case GoalKind::Score:
      return grouped(std::max<int64_t>(0, now.score)) + " / " + grouped(goal.target);
    case GoalKind::TrapMonsters: {
      const int left =
          countCells(now.grid, isMonster) +
          static_cast<int>(std::count_if(now.slots.begin(), now.slots.end(), isMonster));
      // With a target of 3 and one monster left, 2 are trapped. More monsters than the target
      // shows 0 instead of a negative number. The inner max keeps the upper bound from falling
      // below 0, which std::clamp does not allow.
      const int trapped = std::clamp(goal.target - left, 0, std::max(0, goal.target));
      return "Monsters trapped " + std::to_string(trapped) + "/" + std::to_string(goal.target);
    }
    case GoalKind::Crown: {
      // Only relics 2 count, not the relics 1 they are made from, and a fourth one still reads
      // 3/3.
      const int relics = std::min(3, countCells(now.grid, [](int32_t c) { return c == kRelic2; }));
      return "Crown: relics 2 on the board " + std::to_string(relics) + "/3";
    }
    case GoalKind::ClearRow: {
      if (goal.target < 0 || goal.target >= kBoardSize) return goalText(goal);
      int left = 0;
      // Each column holds one cell of the row, so the sum is the number of its occupied cells.
      for (const auto& column : now.grid) left += column[goal.target] != kEmpty ? 1 : 0;
      return std::string(goal.target == 0 ? "Top row: " : "Bottom row: ") + std::to_string(left) +
             (left == 1 ? " tile left" : " tiles left");
    }
  }
  return goalText(goal);
}

std::string goalHowTo(const QuestGoal& goal) {
  switch (goal.kind) {
    case GoalKind::ReachTile:
      return "Three or more equal numbers side by side merge into the next one: merge your way up "
             "to a " +
             std::to_string(goal.target) + ".";
    case GoalKind::Score:
      return "Every merge scores, and the higher its number the more: reach " +
             grouped(goal.target) + " points.";
    case GoalKind::TrapMonsters:
      return "Fill the cells around a monster: one with nowhere left to go turns into a relic.";
    case GoalKind::Crown:
      return "A trapped monster becomes a relic 1; three equal relics side by side merge, three "
             "relics 2 make the crown, and a faint crown marks where to trap one.";
    case GoalKind::ClearRow:
      return "Empty the row: a merge gathers its stones on the cell you place on, so place off "
             "the row.";
  }
  return "";
}

std::string goalText(const QuestGoal& goal) {
  switch (goal.kind) {
    case GoalKind::ReachTile:
      // Of the numbers 1 to 10 only eight starts with a vowel sound.
      return (goal.target == 8 ? "Make an " : "Make a ") + std::to_string(goal.target);
    case GoalKind::Score:
      return "Score " + grouped(goal.target);
    case GoalKind::TrapMonsters:
      return goal.target == 1 ? "Turn the monster into a relic"
                              : "Turn all " + std::to_string(goal.target) + " monsters into relics";
    case GoalKind::Crown:
      return "Build a crown";
    case GoalKind::ClearRow:
      return goal.target == 0 ? "Clear the top row" : "Clear the bottom row";
  }
  return "";
}

}  // namespace gd
