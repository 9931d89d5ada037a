/*
 * Finds the highest stored rank flag and shows or hides the entries of twelve-view arrays. A rank
 * is not itself a slot: rank 3 becomes slot 2 through rankSlot.
 */
#include "progression/rank_views.h"

#include <string>

#include "platform/pref_store.h"
#include "profile/keys.h"

namespace gd::progression {

RankViews findRankViews(Engine& engine, std::string_view prefix) {
  RankViews views;
  for (int i = 0; i < kRanks; ++i) views[i] = engine.find(std::string(prefix) + std::to_string(i));
  return views;
}

int currentRank(const PrefStore& prefs) {
  for (int n = kRanks - 1; n >= 0; --n) {
    if (prefs.HasKey(keys::rank(n))) return n;
  }
  return -1;
}

// Only the presence of the flags decides the rank, so a rewritten value needs no rescan.
int RankReader::current(const PrefStore& prefs) {
  if (prefs.keySetRevision() != seen_) {
    rank_ = currentRank(prefs);
    seen_ = prefs.keySetRevision();
  }
  return rank_;
}

void showOnly(Engine& engine, const RankViews& views, int slot) {
  for (int i = 0; i < kRanks; ++i) engine.setActive(views[i], i == slot);
}

void hideAll(Engine& engine, const RankViews& views) {
  for (ViewId v : views) engine.setActive(v, false);
}

}  // namespace gd::progression
