#pragma once
// ScoreServices: the game-services provider (sign-in, achievements, one leaderboard and the
// provider's own screens). The game names achievements and leaderboards by their game names
// ("GrayDiamond", "TopPlayers"); a provider maps them to its own identifiers.
//
// Completion callbacks may run at once or later, on the main thread; a caller that can go away
// before a late answer must guard its callback.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gd {

class Engine;

class ScoreServices {
 public:
  using Done = std::function<void(bool success)>;
  using Names = std::function<void(const std::vector<std::string>& names)>;

  virtual ~ScoreServices() = default;

  virtual void signIn(Done done) = 0;
  virtual void signOut() = 0;
  // True while a sign-in has succeeded and no sign-out followed.
  virtual bool isSignedIn() const = 0;

  // Fire and forget: the results are not reported.
  virtual void submitAchievement(std::string_view achievement) = 0;
  virtual void submitScore(std::string_view leaderboard, int64_t score) = 0;

  // The provider's screens, shown over the current scene of `engine`.
  virtual void showLeaderboards(Engine& engine) = 0;
  virtual void showAchievements(Engine& engine) = 0;

  // The player's friends, unlocked achievements and the achievement descriptions.
  virtual void loadFriends(Names done) = 0;
  virtual void loadAchievements(Names done) = 0;
  virtual void loadAchievementDescriptions(Names done) = 0;
  // Progress (percent, 100 unlocks) towards an achievement named by the provider's own
  // identifier; `done` hears whether the provider took it.
  virtual void reportProgress(std::string_view achievementId, double progress, Done done) = 0;
};

}  // namespace gd
