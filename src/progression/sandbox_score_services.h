#pragma once
// SandboxScoreServices: the offline game-services provider of this build. Nothing goes over a
// network: sign-ins are answered here (success unless a script says otherwise), achievements and
// scores are kept in memory, and its screens are small panels that say plainly they are a
// sandbox. Tests and the driver script its answers.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/score_services.h"

namespace gd {

class SandboxScoreServices : public ScoreServices {
 public:
  enum class Answer { Succeed, Fail, Hold };
  static constexpr std::string_view kLeaderboardPanel = "sandboxLeaderboard";
  static constexpr std::string_view kAchievementsPanel = "sandboxAchievements";
  static constexpr std::string_view kLeaderboardNotice =
      "Sandbox leaderboard: offline, nothing leaves this device";
  static constexpr std::string_view kAchievementsNotice =
      "Sandbox achievements: offline, nothing leaves this device";

  // Answers for the next sign-ins, oldest first; with none left a sign-in succeeds. A held
  // sign-in waits for finishHeldSignIns.
  void scriptSignIns(std::vector<Answer> answers);
  void finishHeldSignIns(bool success);

  void signIn(Done done) override;
  void signOut() override;
  bool isSignedIn() const override { return signedIn_; }
  void submitAchievement(std::string_view achievement) override;
  void submitScore(std::string_view leaderboard, int64_t score) override;
  void showLeaderboards(Engine& engine) override;
  void showAchievements(Engine& engine) override;
  void loadFriends(Names done) override;
  void loadAchievements(Names done) override;
  void loadAchievementDescriptions(Names done) override;
  void reportProgress(std::string_view achievementId, double progress, Done done) override;

  // The game sends every reached achievement each frame, so only the latest submissions are
  // kept, enough to see a few frames of them.
  static constexpr std::size_t kKeptSubmissions = 1024;

  // What the game sent: provider identifiers of the unlocked achievements in unlock order,
  // the latest achievement submissions, every score submission, and the best score on the
  // leaderboard.
  const std::vector<std::string>& unlocked() const { return unlocked_; }
  const std::deque<std::string>& achievementSubmissions() const { return submitted_; }
  const std::vector<int64_t>& scoreSubmissions() const { return scores_; }
  std::optional<int64_t> best() const { return best_; }
  struct Progress {
    std::string achievementId;
    double progress;
  };
  // Every progress report, taken only while signed in.
  const std::vector<Progress>& progressReports() const { return progress_; }

 private:
  void answer(bool success, const Done& done);

  bool signedIn_ = false;
  std::deque<Answer> script_;
  std::vector<Done> held_;
  std::vector<std::string> unlocked_;
  std::deque<std::string> submitted_;
  std::vector<int64_t> scores_;
  std::optional<int64_t> best_;
  std::vector<Progress> progress_;
};

// The behaviour of a sandbox panel: its close button takes the panel away.
class SandboxPanel : public Behaviour {
 public:
  SandboxPanel();
};

}  // namespace gd
