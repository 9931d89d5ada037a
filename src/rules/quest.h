#pragma once
// Quest levels: the nineteen designed boards of the scenes "level2" .. "level20". Each starts
// from its own layout with its own random seed and has one goal, read from the bare board after
// every turn. "level1" is the endless game and has no quest.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rules/grid.h"

namespace gd {

enum class GoalKind : uint8_t {
  ReachTile,     // a number tile of at least `target` stands on the board
  Score,         // the quest's score reaches `target`
  TrapMonsters,  // no monster is left, on the board or in a slot (`target`: how many there are)
  Crown,         // a relic 3 stands on the board
  ClearRow,      // row `target` (0 top, 5 bottom) holds nothing
};

struct QuestGoal {
  GoalKind kind = GoalKind::ReachTile;
  int32_t target = 0;
};

struct QuestLevel {
  int number = 0;                                 // the scene "level" + number
  std::array<std::string_view, kBoardSize> rows;  // the start, in the notation of gridFromRows
  QuestGoal goal;
  uint64_t seed = 0;     // the random source at the quest's start
  int parMoves = 0;      // three stars for a win within this many placements
  int twoStarMoves = 0;  // two stars within this many
  int moveBudget = 0;    // placements (an item use is one) before the quest fails; one star
};

inline constexpr int kFirstQuest = 2;
inline constexpr int kLastQuest = 20;

// The nineteen quests, level 2 first.
std::span<const QuestLevel> questLevels();
// The quest of a level number; nullptr for the endless level 1 and anything out of range.
const QuestLevel* questLevel(int number);
// The quest number of a scene name ("level7" -> 7, any letter case); 0 when it names no quest.
int questOfScene(std::string_view sceneName);
// The designed start of a quest. A layout that does not read is an empty board (the level
// table is checked by the tests, so this never happens in a build that passed them).
Grid questStartGrid(const QuestLevel& level);

// What a goal reads after a turn: the board, the quest's score and the four tile slots.
struct QuestView {
  const Grid& grid;
  int64_t score = 0;
  std::array<int32_t, 4> slots{};  // current, preview, side 1, side 2
};
bool goalMet(const QuestGoal& goal, const QuestView& now);
// The stars of a quest won after `movesUsed` placements: 3 within its par, 2 within its two-star
// line, else 1 (within the budget, or on moves bought past it: a win earns a star).
int32_t questStars(const QuestLevel& level, int64_t movesUsed);
// A won quest's level score: each placement left is worth kPointsPerMoveLeft on top of the
// quest's own score; it stops at the largest stored number instead of wrapping.
inline constexpr int64_t kPointsPerMoveLeft = 100;
int32_t questLevelScore(int64_t movesLeft, int64_t questScore);

// How far the goal has come, for the goal line: "Best tile 5 / 7", "2,150 / 3,000", "Monsters
// trapped 1/3", "Crown: relics 2 on the board 1/3", "Top row: 2 tiles left".
std::string goalProgress(const QuestGoal& goal, const QuestView& now);
// One line on how to meet the goal, for the help button of a quest.
std::string goalHowTo(const QuestGoal& goal);

// "20000" -> "20,000": the quest's texts show thousands apart.
std::string grouped(int64_t n);
// The goal as the player reads it above the board ("Make a 7", "Score 20,000", ...).
std::string goalText(const QuestGoal& goal);

}  // namespace gd
