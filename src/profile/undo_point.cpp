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

}  // namespace

UndoPoint UndoPoint::capture(const PrefStore& store, const Round& round, int32_t mapType) {
  std::vector<std::string> names;
  for (std::string_view key : kGameKeys) names.push_back(round.gameKey(key));
  for (int32_t code : kCountedCodes) names.push_back(round.gameKey(keys::nj(code)));
  names.emplace_back(keys::kBestJew);
  names.push_back(keys::monsterKilled(keys::kCountedMonster, mapType));
  UndoPoint point;
  const PrefStore::Entries& entries = store.entries();
  for (std::string& name : names) {
    const auto it = entries.find(name);
    std::optional<PrefValue> value;
    if (it != entries.end()) value = it->second;
    point.keys_.emplace_back(std::move(name), std::move(value));
  }
  return point;
}

void UndoPoint::restore(PrefStore& store) const {
  for (const auto& [key, value] : keys_) {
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
  for (const auto& [key, value] : keys_) {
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
  const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
  if (!in.is_object()) return std::nullopt;
  UndoPoint point;
  for (const auto& [key, value] : in.items()) {
    std::optional<PrefValue> stored;
    if (value.is_number_integer()) {
      const int64_t i = value.get<int64_t>();
      if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
      stored = PrefValue{PrefValue::Kind::Int, static_cast<int32_t>(i), {}};
    } else if (value.is_string()) {
      stored = PrefValue{PrefValue::Kind::String, 0, value.get<std::string>()};
    } else if (!value.is_null()) {
      return std::nullopt;
    }
    point.keys_.emplace_back(key, std::move(stored));
  }
  return point;
}

}  // namespace gd
