#pragma once
// The game services over the provider (ScoreServices):
// - GPS: lives across scenes once made; signs in when it starts and, while signed in, reports
//   the achievement of every reached milestone once a frame. It also carries the facade's
//   leaderboard and achievement screens for the main menu.
// - GPS_Score: the boards screen's sign-in and sign-out buttons, the leaderboard button with
//   its label, the achievements button and the maker's page.
// - GameCenter: the facade's sign-in started by the profile loader.
//
// The stored flag "LOG" mirrors a successful sign-in; the boards screen counts the player as
// signed in only while the provider and "LOG" agree.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace gd {

class Log;

// A sign-in result written to "LOG": present after a success, absent after a failure.
void storeLogin(Engine& engine, bool success);

class GPS : public Behaviour {
 public:
  static constexpr const char* kViewName = "GPS";
  GPS();
  void start() override;
  void update() override;

  void LoginComplete(bool success);
  // Logs "showLeaderboard"; shows the leaderboards screen when signed in.
  void ShowLeaderboard();
  void ShowAchievements();

  // Makes the persistent view that carries the controller, unless the engine has one.
  static void ensure(Engine& engine);

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // guards late sign-in answers
};

class GPS_Score : public Behaviour {
 public:
  GPS_Score();
  // Params: "ANDROID_RATE_URL", the maker's web page ("" opens nothing); the view names
  // "Enter", "Exit" and "BBtnTxt" (the leaderboard button's label view).
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;

  void Sumbit();
  void ShowAchive();
  void EnterLog();
  void ExitLog();
  void OpenPage();
  void LoginComplete(bool success);

  int64_t CurrentScore = 0, BestScore = 0, FinalScore = 0;
  ViewId Enter, Exit, BBtnTxt;
  std::string ANDROID_RATE_URL;

 private:
  bool signedIn() const;
  void signIn();

  std::string enter_ = "EnterLog", exit_ = "ExitLog", label_ = "BBtnTxt";
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

namespace GameCenter {
// The sign-in the profile loader starts; on success the facade loads the player's friends,
// achievements and their descriptions and marks itself authenticated.
void initGameCenter(Engine& engine);
void HandleAuthenticated(Engine& engine, bool success);
// Progress towards an achievement, sent only while signed in; the answer is not used.
void ReportProgress(Engine& engine, std::string_view achievementId, double progress);
void HandleProgressReported(bool success);
// Only logs "submitting score to GC...": scores go out through the boards screen.
void ReportScore(Log& log, std::string_view leaderboardId, int64_t score);
void HandleScoreReported(bool success);
}  // namespace GameCenter

}  // namespace gd
