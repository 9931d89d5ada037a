/*
 * Keeps the finished games as one JSON text in the PrefStore and reads them back. Reading and
 * appending share parse, which takes the list whole or not at all, so a single bad record makes
 * the entire text count as unreadable. In that case reading logs a warning and gives an empty
 * list, while appending first sets the old text aside and then starts a new list.
 */
#include "profile/history.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/keys.h"

namespace gd {

namespace {

// at() throws on a missing member, get() and value() on one of the wrong type; each ends as
// nullopt. The members read with value() may be absent, but when present they must have the right
// type too.
std::optional<GameRecord> fromJson(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  try {
    GameRecord r;
    r.time = j.at("time").get<std::string>();
    r.mode = j.at("mode").get<std::string>();
    r.level = j.at("level").get<int32_t>();
    r.result = j.at("result").get<std::string>();
    r.seed = j.at("seed").get<std::string>();
    r.score = j.at("score").get<int64_t>();
    r.bestTile = j.at("bestTile").get<int32_t>();
    r.placements = j.at("placements").get<int64_t>();
    r.trapped = j.at("trapped").get<int64_t>();
    r.moves = j.at("moves").get<std::string>();
    // Records written before these were kept read with their defaults.
    r.seconds = j.value("seconds", int64_t{0});
    r.board = j.value("board", std::string());
    r.start = j.value("start", std::string());
    r.crowns = j.value("crowns", int64_t{0});
    return r;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// The stored list, or nothing when its text is not one.
std::optional<std::vector<GameRecord>> parse(const std::string& text) {
  // No text means no game has been recorded yet, which is a valid empty list and not damage.
  if (text.empty()) return std::vector<GameRecord>{};
  // With exceptions off, broken JSON comes back as a discarded value, which the array test below
  // turns away.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return std::nullopt;
  std::vector<GameRecord> out;
  for (const nlohmann::json& entry : list) {
    std::optional<GameRecord> r = fromJson(entry);
    if (!r) return std::nullopt;
    out.push_back(std::move(*r));
  }
  return out;
}

}  // namespace

// The member names must match those fromJson reads, or the next append finds its own list
// unreadable.
nlohmann::json toJson(const GameRecord& r) {
  return {{"time", r.time},         {"mode", r.mode},
          {"level", r.level},       {"result", r.result},
          {"seed", r.seed},         {"score", r.score},
          {"bestTile", r.bestTile}, {"placements", r.placements},
          {"trapped", r.trapped},   {"moves", r.moves},
          {"seconds", r.seconds},   {"board", r.board},
          {"start", r.start},       {"crowns", r.crowns}};
}

std::vector<GameRecord> readHistory(const PrefStore& store) {
  const std::string text = store.GetString(keys::kHistory, "");
  if (std::optional<std::vector<GameRecord>> list = parse(text)) return std::move(*list);
  store.log().warn("the history of games cannot be read; it shows as empty");
  return {};
}

bool historyUnreadable(const PrefStore& store) {
  return !parse(store.GetString(keys::kHistory, ""));
}

void appendToHistory(PrefStore& store, const GameRecord& record) {
  const std::string text = store.GetString(keys::kHistory, "");
  std::optional<std::vector<GameRecord>> list = parse(text);
  if (!list) {
    store.log().warn("the history of games cannot be read; it is kept under \"" +
                     std::string(keys::kHistoryDamaged) + "\" and a new one begins");
    store.SetString(keys::kHistoryDamaged, text);
    list.emplace();
  }
  list->push_back(record);
  if (list->size() > kHistoryLength) {
    // The newest records stand at the end, so the surplus goes from the front: 100 stored plus
    // this one make 101, and the first is dropped.
    list->erase(list->begin(), list->end() - static_cast<std::ptrdiff_t>(kHistoryLength));
  }
  nlohmann::json out = nlohmann::json::array();
  for (const GameRecord& r : *list) out.push_back(toJson(r));
  store.SetString(keys::kHistory, out.dump());
}

}  // namespace gd
