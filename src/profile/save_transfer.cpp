/*
 * Turns the store's entries into a save file, a JSON text with a checksum, and back again, and
 * sums up what a set of entries holds for the player. readSave tests the text from the outside in
 * (size, JSON, format, version, checksum, then each entry), stops at the first fault with a
 * sentence for the player, and touches no store. Putting the entries it returns into a store is a
 * separate step, replaceSave. Writer and reader both use saveChecksum, so they agree on which
 * bytes are covered.
 */
#include "profile/save_transfer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/decimal.h"
#include "profile/keys.h"

namespace gd {
namespace {

using nlohmann::json;

constexpr std::string_view kQuestPrefix = "quest";
constexpr std::string_view kLevelStarPrefix = "levelStar_";
constexpr std::string_view kDailyPrefix = "daily";

// CRC-32 as zlib and PNG compute it (reflected, polynomial 0xEDB88320), here so that the
// program that runs without a window loads no compression library for it.
uint32_t crc32Of(std::string_view bytes) {
  // Built once, on the first call: entry n is what eight single-bit steps make of the byte n, so
  // the loop over the text needs one lookup per byte.
  static const std::array<uint32_t, 256> kTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  // The bytes are taken as unsigned char, since a negative char would spread its sign over the
  // upper bits of the index expression.
  for (unsigned char b : bytes) crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// dump() throws a type_error on text that is not valid UTF-8, so a trial dump answers the question
// by the same rule that exportSave's own dump will apply.
bool validUtf8(const std::string& text) {
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

// Two lower-case digits per byte, high half first: the byte 0xC3 becomes "c3". fromHex reads just
// this form.
std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Gives nullopt for an odd length or any character outside 0-9 and a-f, capitals included. An
// empty text is valid and gives an empty string.
std::optional<std::string> fromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// A text member as it was written: plain, or as hex under NAME + "Hex".
std::optional<std::string> textMember(const json& entry, const std::string& name) {
  const auto plain = entry.find(name);
  const auto hex = entry.find(name + "Hex");
  // Exactly one of the two forms must be there. The sides are equal when both are missing or both
  // are present, and neither case says which text is meant.
  if ((plain == entry.end()) == (hex == entry.end())) return std::nullopt;
  if (plain != entry.end()) {
    if (!plain->is_string()) return std::nullopt;
    return plain->get<std::string>();
  }
  if (!hex->is_string()) return std::nullopt;
  return fromHex(hex->get_ref<const std::string&>());
}

// The counterpart of textMember. Bytes that JSON cannot carry as a string go out as hex under the
// longer name, so stored text survives the trip unchanged.
void putText(json& entry, const std::string& name, const std::string& text) {
  if (validUtf8(text)) {
    entry[name] = text;
  } else {
    entry[name + "Hex"] = toHex(text);
  }
}

// The pointer leads into `entries` and holds only as long as that entry does. Null means the key
// is absent or holds an int.
const std::string* stringAt(const PrefStore::Entries& entries, std::string_view key) {
  const auto it = entries.find(key);
  if (it == entries.end() || it->second.kind != PrefValue::Kind::String) return nullptr;
  return &it->second.s;
}

// `def` stands in for a missing key, an int value and text that does not parse as a number alike.
int64_t decimalAt(const PrefStore::Entries& entries, std::string_view key, int64_t def) {
  const std::string* text = stringAt(entries, key);
  if (!text) return def;
  return parseInt64(*text).value_or(def);
}

// An empty board text counts as no game, the same as a missing key.
bool inProgress(const PrefStore::Entries& entries, std::string_view key) {
  const std::string* board = stringAt(entries, key);
  return board && !board->empty();
}

// "quest" + N + "_jewMap": N, when the key is a quest's board.
std::optional<int32_t> questOfBoard(std::string_view key) {
  if (!key.starts_with(kQuestPrefix)) return std::nullopt;
  const std::string tail = "_" + std::string(keys::kJewMap);
  // The length test turns away "quest_jewMap", which has no number between its parts. For
  // "quest7_jewMap", 13 characters less 5 and 7 leave the one character "7".
  if (!key.ends_with(tail) || key.size() <= kQuestPrefix.size() + tail.size()) return std::nullopt;
  return parseInt32(
      key.substr(kQuestPrefix.size(), key.size() - kQuestPrefix.size() - tail.size()));
}

// Reads one entry of the "keys" list into `out`; the player's words for what is wrong, or "".
std::string readEntry(const json& entry, PrefStore::Entries& out) {
  const std::string damaged = "The save file is damaged: ";
  if (!entry.is_object()) return damaged + "an entry of its keys is not a key.";
  const auto key = textMember(entry, "key");
  // The name is read before the kind and the value, so that the later messages can say which key
  // is wrong.
  if (!key) return damaged + "an entry has no readable key name.";
  const auto kind = entry.find("kind");
  if (kind == entry.end() || !kind->is_string()) {
    return damaged + "the key \"" + *key + "\" has no kind.";
  }
  PrefValue value;
  if (*kind == "int") {
    const auto v = entry.find("value");
    if (v == entry.end() || !v->is_number_integer() || entry.contains("valueHex")) {
      return damaged + "the key \"" + *key + "\" should hold a whole number.";
    }
    // JSON reads a number without a sign as unsigned.
    const bool tooBig = v->is_number_unsigned() && v->get<uint64_t>() > INT32_MAX;
    // The large unsigned case is settled before the conversion: 18446744073709551615 read as
    // int64_t would become -1 and pass the range test.
    const int64_t i = tooBig ? 0 : v->get<int64_t>();
    if (tooBig || i < INT32_MIN || i > INT32_MAX) {
      return damaged + "the key \"" + *key + "\" holds a number out of range.";
    }
    value = {.kind = PrefValue::Kind::Int, .i = static_cast<int32_t>(i), .s = {}};
  } else if (*kind == "str") {
    auto text = textMember(entry, "value");
    if (!text) return damaged + "the key \"" + *key + "\" should hold text.";
    value = {.kind = PrefValue::Kind::String, .i = 0, .s = std::move(*text)};
  } else {
    return damaged + "the key \"" + *key + "\" is of an unknown kind.";
  }
  // emplace leaves an existing entry alone and reports false, which is how a repeated key is
  // noticed instead of one value silently winning.
  if (!out.emplace(*key, std::move(value)).second) {
    return damaged + "the key \"" + *key + "\" appears twice.";
  }
  return "";
}

}  // namespace

// Works on plain entries, so it can describe a save that has been read but not put into a store.
// Values it cannot read count as their defaults and do not make it fail.
SaveSummary summarise(const PrefStore::Entries& entries) {
  SaveSummary s;
  s.keys = entries.size();
  s.coins = decimalAt(entries, keys::kCoin, 300);
  // As the profile loads it: a game in progress that scores higher is the best so far.
  s.bestScore =
      std::max(decimalAt(entries, keys::kBestScore, 0), decimalAt(entries, keys::kScore, 0));
  s.endless = inProgress(entries, keys::kJewMap);
  for (const auto& [key, value] : entries) {
    // A level counts as won from one star up: a stored 3 adds one level and three stars, a stored
    // 0 adds nothing.
    if (key.starts_with(kLevelStarPrefix) && value.kind == PrefValue::Kind::Int && value.i > 0) {
      ++s.levelsPassed;
      s.stars += value.i;
    }
    if (const auto quest = questOfBoard(key); quest && inProgress(entries, key)) {
      s.quests.push_back(*quest);
    }
    // Matches the "daily_" keys that Round::gameKey builds; an emptied board does not count.
    if (key.starts_with(kDailyPrefix) && key.ends_with(keys::kJewMap) && inProgress(entries, key)) {
      s.daily = true;
    }
  }
  // Sorted as numbers, because in the text order of the keys "quest10_" comes before "quest2_".
  std::sort(s.quests.begin(), s.quests.end());
  if (const std::string* history = stringAt(entries, keys::kHistory)) {
    const json list = json::parse(*history, nullptr, false);
    // Only the length of the list is taken. The records themselves are not checked here, unlike in
    // readHistory, which shows nothing if one of them is bad.
    if (list.is_array()) s.finishedGames = static_cast<int32_t>(list.size());
  }
  return s;
}

json toJson(const SaveSummary& s) {
  return {{"coins", s.coins},
          {"bestScore", s.bestScore},
          {"levelsPassed", s.levelsPassed},
          {"stars", s.stars},
          {"inProgress", {{"endless", s.endless}, {"quests", s.quests}, {"daily", s.daily}}},
          {"finishedGames", s.finishedGames},
          {"keys", s.keys}};
}

std::vector<std::string> summaryLines(const SaveSummary& s) {
  std::vector<std::string> lines;
  lines.push_back("Coins " + decimal(s.coins) + ", best score " + decimal(s.bestScore));
  lines.push_back("Levels won " + std::to_string(s.levelsPassed) + ", stars " +
                  std::to_string(s.stars));
  if (s.endless) lines.push_back("Endless game in progress");
  if (!s.quests.empty()) {
    std::string quests = s.quests.size() == 1 ? "Level in progress: " : "Levels in progress: ";
    for (std::size_t i = 0; i < s.quests.size(); ++i) {
      quests += (i == 0 ? "" : ", ") + std::to_string(s.quests[i]);
    }
    lines.push_back(quests);
  }
  if (s.daily) lines.push_back("Daily board in progress");
  if (!s.endless && s.quests.empty() && !s.daily) lines.push_back("No game in progress");
  lines.push_back("Finished games " + std::to_string(s.finishedGames));
  return lines;
}

// The sum covers the compact dump of the parsed file without its "crc32" member, not the file's
// raw bytes. Indentation therefore does not matter, and the result is the same before the member
// is added (exportSave) and after (readSave). The copy keeps the caller's file whole.
std::string saveChecksum(const json& file) {
  json payload = file;
  if (payload.is_object()) payload.erase("crc32");
  // Eight digits and the closing zero; smaller sums are padded with leading zeros, so the text
  // compared in readSave has a fixed length.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(crc32Of(payload.dump())));
  return hex;
}

std::string exportSave(const PrefStore::Entries& entries, std::string_view exportedAt) {
  json list = json::array();
  for (const auto& [key, value] : entries) {
    json entry = json::object();
    putText(entry, "key", key);
    if (value.kind == PrefValue::Kind::Int) {
      entry["kind"] = "int";
      entry["value"] = value.i;
    } else {
      entry["kind"] = "str";
      putText(entry, "value", value.s);
    }
    list.push_back(std::move(entry));
  }
  json file = {{"format", kSaveFormat},
               {"version", kSaveVersion},
               {"exported", exportedAt},
               {"keys", std::move(list)}};
  // Comes after all other members are in place, as a member added or changed later would no longer
  // match the sum.
  file["crc32"] = saveChecksum(file);
  return file.dump(1) + "\n";
}

SaveRead readSave(std::string_view text) {
  SaveRead read;
  const std::string notOurs = "This is not a Glimmerdeep save file.";
  if (text.empty()) {
    read.error = "The file is empty: it is not a save.";
    return read;
  }
  // Tested before parsing, so an oversized file costs no parsing time or memory.
  if (text.size() > kSaveFileMaxBytes) {
    read.error = "The file is too large to be a save (over " +
                 std::to_string(kSaveFileMaxBytes >> 20) + " MB).";
    return read;
  }
  const json file = json::parse(text, nullptr, false);
  if (file.is_discarded()) {
    // Text that opens with a brace was probably a save that lost its end, so it gets the message
    // about damage; anything else is called a foreign file.
    const auto first = text.find_first_not_of(" \t\r\n");
    read.error = first != std::string_view::npos && text[first] == '{'
                     ? "The save file is damaged or cut short: it does not read to its end."
                     : notOurs;
    return read;
  }
  if (!file.is_object()) {
    read.error = notOurs;
    return read;
  }
  const auto format = file.find("format");
  if (format == file.end() || !format->is_string() || *format != kSaveFormat) {
    read.error = format != file.end() && format->is_string()
                     ? notOurs + " It is a \"" + format->get<std::string>() + "\" file."
                     : notOurs;
    return read;
  }
  // The version is judged before the checksum and the keys, so a file from a newer game asks for
  // an update instead of being reported as damaged.
  const auto version = file.find("version");
  if (version == file.end() || !version->is_number_integer() || version->get<int64_t>() < 1) {
    read.error = "The save file is damaged: it has no version.";
    return read;
  }
  if (version->is_number_unsigned() && version->get<uint64_t>() > INT32_MAX) {
    read.error =
        "This save was made by a newer version of Glimmerdeep. Update the game to "
        "import it.";
    return read;
  }
  if (version->get<int64_t>() > kSaveVersion) {
    read.error = "This save was made by a newer version of Glimmerdeep (save version " +
                 std::to_string(version->get<int64_t>()) + "; this game reads version " +
                 std::to_string(kSaveVersion) + "). Update the game to import it.";
    return read;
  }
  const auto crc = file.find("crc32");
  if (crc == file.end() || !crc->is_string() || *crc != saveChecksum(file)) {
    read.error = "The save file is damaged: its checksum does not match what it holds.";
    return read;
  }
  const auto list = file.find("keys");
  if (list == file.end() || !list->is_array()) {
    read.error = "The save file is damaged: it holds no list of keys.";
    return read;
  }
  // Entries gather in a local map and reach the result only after the last one has been read, so a
  // failed read hands out its error and no partial save.
  PrefStore::Entries entries;
  for (const json& entry : *list) {
    if (std::string why = readEntry(entry, entries); !why.empty()) {
      read.error = std::move(why);
      return read;
    }
  }
  // The summary must be made before the next line moves the entries away.
  read.summary = summarise(entries);
  read.entries = std::move(entries);
  return read;
}

// Leaves the store with exactly the given entries: keys they lack are deleted, the others are
// written with the kind they have in the save.
void replaceSave(PrefStore& store, const PrefStore::Entries& entries) {
  // The names are collected first because deleting a key while walking the store's own entries
  // would disturb the walk.
  std::vector<std::string> gone;
  for (const auto& entry : store.entries()) {
    if (!entries.contains(entry.first)) gone.push_back(entry.first);
  }
  for (const std::string& key : gone) store.DeleteKey(key);
  for (const auto& [key, value] : entries) {
    if (value.kind == PrefValue::Kind::Int) {
      store.SetInt(key, value.i);
    } else {
      store.SetString(key, value.s);
    }
  }
}

// The stamp "20270102-203000" with an empty suffix gives the format name followed by
// "-20270102-203000.json".
std::string saveFileName(std::string_view stamp, std::string_view suffix) {
  return std::string(kSaveFormat) + "-" + std::string(stamp) + std::string(suffix) + ".json";
}

// Local time, not UTC, with the largest unit first, so names built from it sort by time as plain
// text while the local clock runs forward.
std::string fileStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace gd
