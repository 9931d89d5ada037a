#include "rules/quest.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace gd {

namespace {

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
  if (sceneName.size() <= kPrefix.size() || sceneName.size() > kPrefix.size() + 2) return 0;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(sceneName[i])) != kPrefix[i]) return 0;
  }
  const std::optional<int32_t> n = parseCode(sceneName.substr(kPrefix.size()));
  if (!n || sceneName[kPrefix.size()] == '0' || !questLevel(*n)) return 0;
  return *n;
}

Grid questStartGrid(const QuestLevel& level) {
  return gridFromRows(level.rows).value_or(Grid{});
}

bool goalMet(const QuestGoal& goal, const QuestView& now) {
  switch (goal.kind) {
    case GoalKind::ReachTile:
      return anyCell(now.grid, [&](int32_t c) { return c >= goal.target && c <= kMaxN; });
    case GoalKind::Score:
      return now.score >= goal.target;
    case GoalKind::TrapMonsters:
      return !anyCell(now.grid, isMonster) &&
             std::none_of(now.slots.begin(), now.slots.end(), isMonster);
    case GoalKind::Crown:
      return anyCell(now.grid, [](int32_t c) { return c == kRelic3; });
    case GoalKind::ClearRow:
      if (goal.target < 0 || goal.target >= kBoardSize) return false;
      return std::all_of(now.grid.begin(), now.grid.end(),
                         [&](const auto& column) { return column[goal.target] == kEmpty; });
  }
  return false;
}

int32_t questStars(const QuestLevel& level, int64_t movesUsed) {
  if (movesUsed <= level.parMoves) return 3;
  if (movesUsed <= level.twoStarMoves) return 2;
  return 1;
}

int32_t questLevelScore(int64_t movesLeft, int64_t questScore) {
  constexpr int64_t kTop = std::numeric_limits<int32_t>::max();
  const int64_t bonus =
      std::clamp<int64_t>(movesLeft, 0, kTop / kPointsPerMoveLeft) * kPointsPerMoveLeft;
  return static_cast<int32_t>(std::min(kTop, bonus + std::clamp<int64_t>(questScore, 0, kTop)));
}

std::string goalText(const QuestGoal& goal) {
  switch (goal.kind) {
    case GoalKind::ReachTile:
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
