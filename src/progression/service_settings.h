#pragma once
// Settings of the game-services build: which milestone unlocks which achievement, the game's
// names for the achievements and the leaderboard, and the provider's identifiers for them.
// A provider looks its identifiers up here; the game itself passes only the names.

#include <array>
#include <optional>
#include <string_view>

namespace gd::progression {

struct AchievementSetting {
  std::string_view flag;        // the milestone flag that unlocks it
  std::string_view name;        // the game's name, passed to the provider
  std::string_view providerId;  // the provider's identifier
};

// In the provider's enumeration order. The 3,000 milestone has no achievement.
inline constexpr std::array<AchievementSetting, 10> kAchievements = {{
    {"score15K", "GrayDiamond", "glimmerdeep.diamond.gray"},
    {"score30K", "StarDiamond", "glimmerdeep.diamond.star"},
    {"score60K", "TriangleDimonds", "glimmerdeep.diamond.triangle"},
    {"score100K", "CyanDiamond", "glimmerdeep.diamond.cyan"},
    {"score150K", "GreenDiamond", "glimmerdeep.diamond.green"},
    {"score300K", "CircleDiamond", "glimmerdeep.diamond.circle"},
    {"score400K", "PurpleDiamond", "glimmerdeep.diamond.purple"},
    {"score600K", "PinkDiamond", "glimmerdeep.diamond.pink"},
    {"score1T", "RedDiamond", "glimmerdeep.diamond.red"},
    {"score1.5T", "DiamondCrown", "glimmerdeep.diamond.crown"},
}};

inline constexpr std::string_view kLeaderboardName = "TopPlayers";
inline constexpr std::string_view kLeaderboardId = "glimmerdeep.top_players";

// The provider's identifier of an achievement name; nothing for a name the game lacks.
constexpr std::optional<std::string_view> achievementId(std::string_view name) {
  for (const AchievementSetting& a : kAchievements) {
    if (a.name == name) return a.providerId;
  }
  return std::nullopt;
}

}  // namespace gd::progression
