#pragma once
// Shared pieces of the rank screens: the twelve-view arrays named prefix + 0 .. 11, the current
// rank read from the stored rank flags, and showing one entry of an array.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/engine.h"
#include "progression/milestones.h"

namespace gd {
class PrefStore;
}

namespace gd::progression {

using RankViews = std::array<ViewId, kRanks>;

// The views named prefix + "0" .. prefix + "11"; a missing one stays empty.
RankViews findRankViews(Engine& engine, std::string_view prefix);
// The highest rank whose flag ("RANK00" .. "RANK11") is present; -1 when none is.
int currentRank(const PrefStore& prefs);
// The same for a screen that asks every frame: the flags are read again only when a key has
// come or gone in the store since the last call.
class RankReader {
 public:
  int current(const PrefStore& prefs);

 private:
  uint64_t seen_ = 0;
  int rank_ = -1;
};
// Shows entry `slot` and hides the rest.
void showOnly(Engine& engine, const RankViews& views, int slot);
// Hides every entry.
void hideAll(Engine& engine, const RankViews& views);

}  // namespace gd::progression
