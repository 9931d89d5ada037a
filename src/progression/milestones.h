#pragma once
// The score milestones (the diamonds) and the ranks they lead to: the one table of thresholds
// and rewards. Step 0 is the first game at all; steps 1 to 11 each pay coins and raise the rank.

#include <array>
#include <cstdint>
#include <string_view>

#include "profile/keys.h"

namespace gd::progression {

struct Milestone {
  std::string_view flag;  // stored presence flag
  int64_t threshold;      // reached at a score of at least this
  int64_t coins;          // paid when reached in play
};

inline constexpr int kRanks = 12;

inline constexpr std::array<Milestone, kRanks> kMilestones = {{
    {keys::kScoreMilestones[0], 0, 0},
    {keys::kScoreMilestones[1], 3'000, 100},
    {keys::kScoreMilestones[2], 15'000, 100},
    {keys::kScoreMilestones[3], 30'000, 100},
    {keys::kScoreMilestones[4], 60'000, 200},
    {keys::kScoreMilestones[5], 100'000, 200},
    {keys::kScoreMilestones[6], 150'000, 200},
    {keys::kScoreMilestones[7], 300'000, 200},
    {keys::kScoreMilestones[8], 400'000, 300},
    {keys::kScoreMilestones[9], 600'000, 300},
    {keys::kScoreMilestones[10], 1'000'000, 600},
    {keys::kScoreMilestones[11], 1'500'000, 600},
}};

// The entry of a twelve-view rank array that rank n shows: rank 0 is the last entry, rank n
// (1 to 11) entry n - 1.
constexpr int rankSlot(int rank) {
  return (rank + kRanks - 1) % kRanks;
}

}  // namespace gd::progression
