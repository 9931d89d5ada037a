#pragma once
// The save file that carries a player's whole save from one device to another: every stored key
// with its kind and value (the profile, every game in progress, the history), in one JSON text
// with a format name, a version and a CRC-32 (as zlib computes it) of its contents. Pure over the
// store's entries: the front ends read and write the files.
//
//   {"format":"glimmerdeep-save","version":1,"exported":"2027-01-02T22:30:00Z",
//    "keys":[{"key":"coin","kind":"str","value":"300"},{"key":"bestjew","kind":"int","value":7}],
//    "crc32":"1c291ca3"}
//
// The checksum covers the file without its "crc32" member, written compactly with the members in
// name order. A key or text value that is not valid UTF-8 is written as "keyHex" / "valueHex".
// Reading checks all of it before anything is used, so a file that is damaged, cut short, of
// another kind or from a newer version of the game changes nothing and says why.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/pref_store.h"

namespace gd {

inline constexpr std::string_view kSaveFormat = "glimmerdeep-save";
inline constexpr int32_t kSaveVersion = 1;
// Far above any real save (a hundred finished games with their moves is well under a megabyte).
inline constexpr std::size_t kSaveFileMaxBytes = 16u << 20;

// What a save holds, in the figures a player recognises.
struct SaveSummary {
  int64_t coins = 0;
  int64_t bestScore = 0;
  int32_t levelsPassed = 0;  // levels won at least once
  int32_t stars = 0;
  bool endless = false;         // an endless game in progress
  std::vector<int32_t> quests;  // the quests with a game in progress, lowest first
  bool daily = false;           // a daily board in progress
  int32_t finishedGames = 0;    // records in the history
  std::size_t keys = 0;

  friend bool operator==(const SaveSummary&, const SaveSummary&) = default;
};

SaveSummary summarise(const PrefStore::Entries& entries);
nlohmann::json toJson(const SaveSummary& summary);
// A few short lines for the screen: coins and best score, levels, games in progress.
std::vector<std::string> summaryLines(const SaveSummary& summary);

// The file's text. `exportedAt` is the moment written into it (UTC, "2027-01-02T22:30:00Z").
std::string exportSave(const PrefStore::Entries& entries, std::string_view exportedAt);

// The checksum over a parsed file without its "crc32" member, as 8 lower-case hex digits.
std::string saveChecksum(const nlohmann::json& file);

struct SaveRead {
  std::optional<PrefStore::Entries> entries;  // set only when the whole file checked out
  std::string error;                          // otherwise why not, in the player's words
  SaveSummary summary;
};

// Checks the text (size, JSON, format, version, checksum, every key's kind and value) and reads it.
SaveRead readSave(std::string_view text);

// Makes the store's keys exactly `entries`. The changes stay pending, so the caller's next commit
// writes them as one transaction.
void replaceSave(PrefStore& store, const PrefStore::Entries& entries);

// "glimmerdeep-save-YYYYMMDD-HHMMSS.json" for a moment, with `suffix` before the extension.
std::string saveFileName(std::string_view stamp, std::string_view suffix = "");
// The present moment as "20270102-233000" in local time, for file names, as the copies of a
// damaged save are named.
std::string fileStamp();

}  // namespace gd
