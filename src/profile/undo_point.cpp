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

}  // namespace gd
