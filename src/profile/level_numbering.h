#pragma once
// The quests were put in a new order (difficulty rising in a saw tooth, the crowns and the
// longest quests last). A player's records were stored under the old level numbers; this moves
// them to the new ones once, so every star, best score, saved quest game and open level stays
// with the quest it was earned on.

#include <cstdint>
#include <string_view>

namespace gd {

class PrefStore;

// Present once the records follow the current numbering (int, the numbering's version).
inline constexpr std::string_view kLevelNumberingKey = "levelNumbering";
inline constexpr int32_t kLevelNumbering = 2;

// The current number of the quest that was level `old` (2 .. 20) before; any other number is
// its own (level 1, the endless game, never moved).
int newLevelNumber(int old);

// Records that the stored levels follow the current numbering; called before a quest stores
// anything, so that a record of this numbering is never taken for one of the old.
void markLevelNumbering(PrefStore& store);

// Moves "levelStar_<N-1>", "levelScore_<N-1>" and every "quest<N>_..." key of old level N to its
// new number, and raises "levelPassed" so that every level open before stays open. Values move
// as they are stored, unreadable ones included (their readers deal with them). Runs only when
// kLevelNumberingKey is absent and some quest is recorded, and writes the key with the moved
// ones: all stay pending together until the store's next commit (the end of the first frame),
// one transaction, so a kill leaves either the old records or the new ones, and a second run
// changes nothing. Returns whether anything was moved.
bool renumberLevels(PrefStore& store);

}  // namespace gd
