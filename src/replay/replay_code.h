#pragma once
// A replay code: one finished game as URL-safe text, enough to play it again anywhere (the
// desktop, the web page's ?replay=) and to check that it ends as it did. Its fields, joined by
// '.':
//
//   1 . mode . seed . score . turns . board check . start . moves . check
//
// "1" is the version; the mode "e" (the endless game), "q" + the quest's number or "d" + the
// daily board's date (yyyymmdd); the seed in decimal; the final score and the turns played; the
// final board's check (8 hex digits); the start, empty for a new game from its seed and else the
// stored game before the first move in base64url; the moves as rules/move_log.h writes them;
// and the check of everything before it, so a damaged code is refused rather than played.
// A 300-turn game takes about 650 characters.
//
//   std::string code = encodeReplay(replayOf(record));
//   ReplayRead read = readReplay(code);
//   if (!read.game) showMessage(read.error);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gd {

struct GameRecord;

struct ReplayGame {
  std::string mode;   // "endless", "quest" or "daily"
  int32_t level = 0;  // the quest's number, the daily board's date as yyyymmdd; 0 endless
  uint64_t seed = 0;
  int64_t score = 0;
  int64_t turns = 0;
  uint32_t boardCheck = 0;
  std::string board;  // the final board itself where it is known (a record), else ""
  std::string start;  // "fresh" (or "" for a record that kept none), or the stored game
  std::string moves;
  friend bool operator==(const ReplayGame&, const ReplayGame&) = default;
};

struct ReplayRead {
  std::optional<ReplayGame> game;
  std::string error;  // why the code was refused, for the player
};

// The check of a final board's text as the saved game keeps it.
uint32_t boardCheck(std::string_view boardText);
ReplayGame replayOf(const GameRecord& record);
std::string encodeReplay(const ReplayGame& game);
// Never throws: a code that is damaged, foreign or from a newer version of the game is refused
// with the reason.
ReplayRead readReplay(std::string_view code);

}  // namespace gd
