#include "progression/game_services.h"

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "progression/sandbox_score_services.h"
#include "progression/service_settings.h"

namespace gd {
namespace {

// A sign-in callback that reaches its controller only while the controller still exists.
template <class T>
ScoreServices::Done guarded(T* controller, const std::shared_ptr<int>& alive) {
  return [controller, life = std::weak_ptr<int>(alive)](bool success) {
    if (!life.expired()) controller->LoginComplete(success);
  };
}

}  // namespace

void storeLogin(Engine& engine, bool success) {
  PrefStore* prefs = engine.platform().prefs;
  if (!prefs) return;
  if (success) {
    prefs->SetInt(keys::kLog, 1);
  } else {
    prefs->DeleteKey(keys::kLog);
  }
}

GPS::GPS() {
  operation("ShowLeaderboard", [this](const Invocation&) { ShowLeaderboard(); });
  operation("ShowAchievements", [this](const Invocation&) { ShowAchievements(); });
}

void GPS::ensure(Engine& engine) {
  if (engine.findBehaviour<GPS>()) return;
  ViewId view = engine.build(nlohmann::json{{"name", kViewName}}, {});
  engine.addBehaviour(view, "GPS");
  engine.markPersistent(view);
}

void GPS::start() {
  if (scoreServices().isSignedIn()) {
    storeLogin(engine(), true);
  } else {
    scoreServices().signIn(guarded(this, alive_));
  }
}

void GPS::LoginComplete(bool success) {
  storeLogin(engine(), success);
}

void GPS::update() {
  ScoreServices& services = scoreServices();
  if (!services.isSignedIn()) return;
  const PrefStore* prefs = engine().platform().prefs;
  if (!prefs) return;
  // The provider ignores repeats, so every reached achievement goes out again each frame.
  for (const progression::AchievementSetting& a : progression::kAchievements) {
    if (prefs->HasKey(a.flag)) services.submitAchievement(a.name);
  }
}

void GPS::ShowLeaderboard() {
  engine().log().info("showLeaderboard");
  if (scoreServices().isSignedIn()) scoreServices().showLeaderboards(engine());
}

void GPS::ShowAchievements() {
  if (scoreServices().isSignedIn()) scoreServices().showAchievements(engine());
}

GPS_Score::GPS_Score() {
  operation("Sumbit", [this](const Invocation&) { Sumbit(); });
  operation("ShowAchive", [this](const Invocation&) { ShowAchive(); });
  operation("EnterLog", [this](const Invocation&) { EnterLog(); });
  operation("ExitLog", [this](const Invocation&) { ExitLog(); });
  operation("OpenPage", [this](const Invocation&) { OpenPage(); });
}

void GPS_Score::configure(const LayoutParams& params) {
  ANDROID_RATE_URL = params.value("ANDROID_RATE_URL", ANDROID_RATE_URL);
  enter_ = params.value("Enter", enter_);
  exit_ = params.value("Exit", exit_);
  label_ = params.value("BBtnTxt", label_);
}

void GPS_Score::start() {
  Enter = engine().find(enter_);
  Exit = engine().find(exit_);
  BBtnTxt = engine().find(label_);
  // A button with nothing behind it is not offered: without the maker's page there is none.
  if (ANDROID_RATE_URL.empty()) engine().setActive(engine().find("OpenPage"), false);
  const GameData& data = GameData::getInstance();
  CurrentScore = data.cScore;
  BestScore = data.bestScore;
  FinalScore = CurrentScore < BestScore ? BestScore : CurrentScore;
}

bool GPS_Score::signedIn() const {
  const PrefStore* prefs = engine().platform().prefs;
  return scoreServices().isSignedIn() && prefs && prefs->HasKey(keys::kLog);
}

void GPS_Score::signIn() {
  scoreServices().signIn(guarded(this, alive_));
}

void GPS_Score::update() {
  const bool in = signedIn();
  engine().setActive(Enter, !in);
  engine().setActive(Exit, in);
  if (View* label = engine().get(BBtnTxt)) label->label.text = in ? "TOP PLAYERS" : "LOGIN";
}

void GPS_Score::Sumbit() {
  if (!signedIn()) signIn();
  // Sent at once, without waiting for a sign-in just started.
  scoreServices().submitScore(progression::kLeaderboardName, FinalScore);
  scoreServices().showLeaderboards(engine());
}

void GPS_Score::ShowAchive() {
  if (!signedIn()) signIn();
  scoreServices().showAchievements(engine());
}

void GPS_Score::EnterLog() {
  signIn();
}

void GPS_Score::ExitLog() {
  scoreServices().signOut();
  storeLogin(engine(), false);
}

void GPS_Score::OpenPage() {
  if (ANDROID_RATE_URL.empty()) return;
  if (Device* device = engine().platform().device) device->openUrl(ANDROID_RATE_URL);
}

void GPS_Score::LoginComplete(bool success) {
  storeLogin(engine(), success);
}

namespace GameCenter {

void initGameCenter() {
  scoreServices().signIn(HandleAuthenticated);
}

void HandleAuthenticated(bool success) {
  if (!success) return;
  ScoreServices& services = scoreServices();
  // The lists are only walked by the provider's screens; the game keeps nothing of them.
  services.loadFriends({});
  services.loadAchievements({});
  services.loadAchievementDescriptions({});
  GameManager::getInstance()->isAuthored = true;
}

void ReportProgress(std::string_view achievementId, double progress) {
  ScoreServices& services = scoreServices();
  if (services.isSignedIn())
    services.reportProgress(achievementId, progress, HandleProgressReported);
}

void HandleProgressReported(bool) {}

void ReportScore(Log& log, std::string_view, int64_t) {
  log.info("submitting score to GC...");
}

void HandleScoreReported(bool) {}

}  // namespace GameCenter

}  // namespace gd
