/*
 * Takes a snapshot of the stored keys a turn may write, puts them back, and converts the snapshot
 * to and from JSON text. capture reads the store through a key list shared by a round's snapshots,
 * while fromText builds a list of its own. In both cases names and values are parallel lists,
 * matched by index. coinsPaid is outside all of this: restore does not apply it and the text does
 * not carry it, so the caller has to handle it.
 */
#include "profile/undo_point.h"

#include <cstdint>

#include <nlohmann/json.hpp>
#include <string_view>

#include "profile/keys.h"
#include "profile/round.h"

namespace gd {

namespace {

// The keys of the game in progress that a turn writes.
constexpr std::string_view kGameKeys[] = {
    keys::kJewMap,    keys::kCJew,     keys::kCPreview,   keys::kReady1, keys::kReady2,
    keys::kScore,     keys::kGameStep, keys::kItemUsed,   keys::kRng,    keys::kSeed,
    keys::kMovesUsed, keys::kMoves,    keys::kPlacements, keys::kStart,  keys::kPlayTime};
constexpr int32_t kCountedCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 200, 201, 202};

// The keys a turn of this round writes: the same for every turn of it, worked out once per
// round and art set (a turn is captured at each first touch).
std::shared_ptr<const std::vector<std::string>> keysOf(const Round& round, int32_t mapType) {
  static std::shared_ptr<const std::vector<std::string>> last;
  static int32_t lastQuest = -1, lastMapType = -1;
  // Only the quest level and the map type select the list. Replacing it leaves older snapshots
  // intact, since they share ownership of the list they were taken with.
  if (last && lastQuest == round.questLevel && lastMapType == mapType) return last;
  auto names = std::make_shared<std::vector<std::string>>();
  for (std::string_view key : kGameKeys) names->push_back(round.gameKey(key));
  for (int32_t code : kCountedCodes) names->push_back(round.gameKey(keys::nj(code)));
  // The best tile and the monster counter are not named through gameKey, unlike the keys above.
  names->emplace_back(keys::kBestJew);
  names->push_back(keys::monsterKilled(keys::kCountedMonster, mapType));
  last = std::move(names);
  lastQuest = round.questLevel;
  lastMapType = mapType;
  return last;
}

}  // namespace

UndoPoint UndoPoint::capture(const PrefStore& store, const Round& round, int32_t mapType) {
  UndoPoint point;
  point.names_ = keysOf(round, mapType);
  point.values_.reserve(point.names_->size());
  const PrefStore::Entries& entries = store.entries();
  for (const std::string& name : *point.names_) {
    const auto it = entries.find(name);
    // Absence is recorded too, so that the list stays in step with the names and restore knows
    // what to delete.
    point.values_.push_back(it != entries.end() ? std::optional(it->second) : std::nullopt);
  }
  return point;
}

void UndoPoint::restore(PrefStore& store) const {
  // Bounded by the values, so a default-made point, whose name list is null, restores nothing.
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const std::string& key = (*names_)[i];
    const std::optional<PrefValue>& value = values_[i];
    if (!value) {
      store.DeleteKey(key);
    } else if (value->kind == PrefValue::Kind::Int) {
      store.SetInt(key, value->i);
    } else {
      store.SetString(key, value->s);
    }
  }
}

std::string UndoPoint::toText() const {
  nlohmann::json out = nlohmann::json::object();
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const std::string& key = (*names_)[i];
    const std::optional<PrefValue>& value = values_[i];
    // Absent keys are left out of the text, so a point read back from it will not delete them; it
    // suits a store that holds no game.
    if (!value) continue;
    if (value->kind == PrefValue::Kind::Int) {
      out[key] = value->i;
    } else {
      out[key] = value->s;
    }
  }
  return out.dump();
}

std::optional<UndoPoint> UndoPoint::fromText(std::string_view text) {
  // Parsing with exceptions off yields a discarded value for bad text, which the object test then
  // refuses.
  const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
  if (!in.is_object()) return std::nullopt;
  UndoPoint point;
  auto names = std::make_shared<std::vector<std::string>>();
  for (const auto& [key, value] : in.items()) {
    std::optional<PrefValue> stored;
    if (value.is_number_integer()) {
      const int64_t i = value.get<int64_t>();
      // Stored integers are 32-bit: 3000000000 refuses the whole text rather than being cut down.
      if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
      stored = PrefValue{PrefValue::Kind::Int, static_cast<int32_t>(i), {}};
    } else if (value.is_string()) {
      stored = PrefValue{PrefValue::Kind::String, 0, value.get<std::string>()};
    } else if (!value.is_null()) {
      return std::nullopt;
    }
    // A null arrives here with no value, so restore deletes that key.
    names->push_back(key);
    point.values_.push_back(std::move(stored));
  }
  point.names_ = std::move(names);
  return point;
}

}  // namespace gd
