#pragma once
// The history of finished games: one record for each game that ended (the endless game over, a
// quest won or failed), appended in the commit that ends it. The last 100 are kept under
// "history" as a JSON list, oldest first; older ones are dropped.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gd {

class PrefStore;

struct GameRecord {
  std::string time;    // UTC, "2027-01-02T20:30:00Z"
  std::string mode;    // "endless" or "quest"
  int32_t level = 0;   // the quest's number; 0 in the endless game
  std::string result;  // "over" (the endless game), "won" or "failed" (a quest)
  std::string seed;    // the game's random seed, decimal
  int64_t score = 0;
  int32_t bestTile = 0;
  int64_t placements = 0;
  int64_t trapped = 0;  // monsters turned into relics
  std::string moves;    // as rules/move_log.h writes them
  int64_t seconds = 0;  // time played
  std::string board;    // the final board, as the saved game keeps it
  // Where the moves begin: "fresh" for a new game from `seed` (a quest's from its design), else
  // the stored game as it stood before the first move (profile/game_start.h); "" for a game
  // whose beginning was not kept.
  std::string start;
  int64_t crowns = 0;  // relics 3 built; records written before it was kept read as 0

  friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

inline constexpr std::size_t kHistoryLength = 100;

// The records, oldest first. A list that cannot be read is logged and reads as none; the next
// append keeps its text under "historyDamaged" rather than writing over it unseen.
std::vector<GameRecord> readHistory(const PrefStore& store);
// Whether the stored list is there but cannot be read (so readHistory shows it as empty).
bool historyUnreadable(const PrefStore& store);
void appendToHistory(PrefStore& store, const GameRecord& record);

nlohmann::json toJson(const GameRecord& record);

}  // namespace gd
