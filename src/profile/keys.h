#pragma once
// Every key the game keeps in the PrefStore. Composed keys are plain concatenations of the
// literal parts and decimal numbers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gd::keys {

// Profile and saved game.
inline constexpr std::string_view kCoin = "coin";            // decimal text, default "300"
inline constexpr std::string_view kScore = "score";          // decimal text, default "0"
inline constexpr std::string_view kBestScore = "bestScore";  // decimal text, default "0"
inline constexpr std::string_view kBestJew = "bestjew";      // int, default 4
inline constexpr std::string_view kGameStep = "gameStep";    // decimal text, default "0"
inline constexpr std::string_view kItemUsed = "itemUsed";    // decimal text, default "0"
inline constexpr std::string_view kJewMap = "jewMap";        // board string, default ""
inline constexpr std::string_view kCJew = "cjew";            // int tile code, 0 = none
inline constexpr std::string_view kCPreview = "cpreview";    // int tile code, 0 = none
inline constexpr std::string_view kReady1 = "ready1";        // int tile code, 0 = none
inline constexpr std::string_view kReady2 = "ready2";        // int tile code, 0 = none
inline constexpr std::string_view kFirstPlay = "firstPlay";  // int, default 0
// The game's random state (its draws so far, then the generator's state) and the seed it began
// from, saved with every board and slot change.
inline constexpr std::string_view kRng = "rng";          // text, default "" (a new game's source)
inline constexpr std::string_view kSeed = "seed";        // decimal text
inline constexpr std::string_view kMapType = "mapType";  // int, default 2
inline constexpr std::string_view kNAllFit = "nAllFit";  // int, 0 or 1
inline constexpr std::string_view kNBomb = "nBomb";      // int, 0 or 1
inline constexpr std::string_view kNShove = "nShove";    // int, 0 or 1
inline constexpr std::string_view kNUndo = "nUndo";      // int, Undo items in stock
inline constexpr std::string_view kSound = "sound";      // int, 0 = on, 1 = muted
inline constexpr std::string_view kSfx = "sfx";          // int, 0 = on, 1 = muted
inline constexpr std::string_view kLevelPassed = "levelPassed";  // int, default 0
// Presence: the intro comic has been shown once, so later runs open on the main menu.
inline constexpr std::string_view kIntroSeen = "introSeen";
// The animation setting: 0 normal, 1 fast, 2 off; absent until the first run chooses one.
inline constexpr std::string_view kAnimations = "animations";
// A quest's placements bought on top of its budget ("quest" + level + "_extraMoves").
inline constexpr std::string_view kExtraMoves = "extraMoves";  // int, default 0
// A quest's placements so far, merging or not, a bomb among them ("quest" + level + "_movesUsed").
inline constexpr std::string_view kMovesUsed = "movesUsed";  // decimal text, default "0"
// The game's moves so far (rules/move_log.h) and its placements ("quest" + level + "_" ...).
inline constexpr std::string_view kMoves = "moves";            // text, default ""
inline constexpr std::string_view kPlacements = "placements";  // decimal text, default "0"
// Where the game's moves begin (profile/game_start.h) and its time played in milliseconds.
inline constexpr std::string_view kStart = "start";        // text, default ""
inline constexpr std::string_view kPlayTime = "playTime";  // decimal text, default "0"
// The finished games (profile/history.h), and a list that could not be read, kept aside.
inline constexpr std::string_view kHistory = "history";                // JSON text
inline constexpr std::string_view kHistoryDamaged = "historyDamaged";  // text
// Presence: written on sign-in success, deleted on sign-out or a failed sign-in.
inline constexpr std::string_view kLog = "LOG";

// Score milestone flags (presence), lowest first, and the flag of the last rank.
inline constexpr std::array<std::string_view, 12> kScoreMilestones = {
    "score0K",   "score3K",   "score15K",  "score30K",  "score60K", "score100K",
    "score150K", "score300K", "score400K", "score600K", "score1T",  "score1.5T"};
inline constexpr std::string_view kScoreCS = "scoreCS";
inline constexpr std::string_view kRankCS = "RANKCS";
// A rank reached during a quest, whose panel waits for the quest's end (int 1, presence).
inline constexpr std::string_view kRankPanelWaiting = "rankPanelWaiting";

// "nj" + code: tiles of that code landed in the game in progress (decimal text).
inline std::string nj(int32_t code) {
  return "nj" + std::to_string(code);
}
// "monsterkilled_" + code + "_" + art set (decimal text).
// The monster code the statistics count ("monsterkilled_1001_" + mapType).
inline constexpr int32_t kCountedMonster = 1001;
inline std::string monsterKilled(int32_t code, int32_t mapType) {
  return "monsterkilled_" + std::to_string(code) + "_" + std::to_string(mapType);
}
inline std::string levelScore(int32_t level) {
  return "levelScore_" + std::to_string(level);
}
inline std::string levelStar(int32_t level) {
  return "levelStar_" + std::to_string(level);
}
// "RANK00" .. "RANK11" (presence; one at a time).
// Presence, one per app-store receipt already credited: a receipt is never paid twice.
inline std::string purchaseCredited(std::string_view receipt) {
  return "purchaseCredited_" + std::string(receipt);
}

inline std::string rank(int32_t n) {
  return std::string("RANK") + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
}

}  // namespace gd::keys
