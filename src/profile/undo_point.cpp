#include "profile/undo_point.h"

#include <string_view>

#include "profile/keys.h"
#include "profile/round.h"

namespace gd {

namespace {

// The keys of the game in progress that a turn writes.
constexpr std::string_view kGameKeys[] = {
    keys::kJewMap,    keys::kCJew,     keys::kCPreview,  keys::kReady1, keys::kReady2,
    keys::kScore,     keys::kGameStep, keys::kItemUsed,  keys::kRng,    keys::kSeed,
    keys::kMovesUsed, keys::kMoves,    keys::kPlacements};
constexpr int32_t kCountedCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 200, 201, 202};

// The keys a turn of this round writes: the same for every turn of it, worked out once per
// round and art set (a turn is captured at each first touch).
std::shared_ptr<const std::vector<std::string>> keysOf(const Round& round, int32_t mapType) {
  static std::shared_ptr<const std::vector<std::string>> last;
  static int32_t lastQuest = -1, lastMapType = -1;
  if (last && lastQuest == round.questLevel && lastMapType == mapType) return last;
  auto names = std::make_shared<std::vector<std::string>>();
  for (std::string_view key : kGameKeys) names->push_back(round.gameKey(key));
  for (int32_t code : kCountedCodes) names->push_back(round.gameKey(keys::nj(code)));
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
    point.values_.push_back(it != entries.end() ? std::optional(it->second) : std::nullopt);
  }
  return point;
}

void UndoPoint::restore(PrefStore& store) const {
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

}  // namespace gd
