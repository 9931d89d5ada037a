/*
 * Connects the game to the score service: signing in and out, sending scores and achievements, and
 * opening the provider's screens. The two controllers, GPS and GPS_Score, start sign-ins whose
 * results come back through LoginComplete and end up in the store under kLog, the state they
 * share. GPS also sends reached achievements from its update, while GPS_Score drives the score
 * screen's buttons. The GameCenter functions form a separate path that records success on the
 * GameManager instead of in the store.
 */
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
  // The callback holds only a weak reference to the life token, so a pending sign-in does not keep
  // the token alive. Once the last owner lets go of it, a late answer is dropped before the raw
  // controller pointer is used.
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
    // Failure removes the key instead of storing 0, because signedIn tests only whether the key
    // exists.
    prefs->DeleteKey(keys::kLog);
  }
}

GPS::GPS() {
  operation("ShowLeaderboard", [this](const Invocation&) { ShowLeaderboard(); });
  operation("ShowAchievements", [this](const Invocation&) { ShowAchievements(); });
}

void GPS::ensure(Engine& engine) {
  // Makes repeated calls harmless: a second GPS would sign in and send achievements alongside the
  // first.
  if (engine.findBehaviour<GPS>()) return;
  ViewId view = engine.build(nlohmann::json{{"name", kViewName}}, {});
  engine.addBehaviour(view, "GPS");
  engine.markPersistent(view);
}

void GPS::start() {
  // An existing session is recorded directly; otherwise the flag waits for the callback.
  if (service<ScoreServices>().isSignedIn()) {
    storeLogin(engine(), true);
  } else {
    service<ScoreServices>().signIn(guarded(this, alive_));
  }
}

void GPS::LoginComplete(bool success) {
  storeLogin(engine(), success);
}

void GPS::update() {
  ScoreServices& services = service<ScoreServices>();
  // Achievements reached while signed out are not lost, since their flags stay in the store and go
  // out once a session exists.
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
  // Signed out, this does nothing, whereas GPS_Score::Sumbit starts a sign-in first.
  if (service<ScoreServices>().isSignedIn()) service<ScoreServices>().showLeaderboards(engine());
}

void GPS::ShowAchievements() {
  if (service<ScoreServices>().isSignedIn()) service<ScoreServices>().showAchievements(engine());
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
  const GameData& data = service<GameData>();
  CurrentScore = data.cScore;
  BestScore = data.bestScore;
  // The larger of the two: a game of 300 against a best of 500 submits 500.
  FinalScore = CurrentScore < BestScore ? BestScore : CurrentScore;
}

bool GPS_Score::signedIn() const {
  const PrefStore* prefs = engine().platform().prefs;
  // Both must agree: a live session without the stored key shows as signed out, and so does a
  // stored key left from an earlier session.
  return service<ScoreServices>().isSignedIn() && prefs && prefs->HasKey(keys::kLog);
}

void GPS_Score::signIn() {
  service<ScoreServices>().signIn(guarded(this, alive_));
}

// Read afresh each frame, so the buttons follow a sign-in or sign-out without being told of it.
void GPS_Score::update() {
  const bool in = signedIn();
  engine().setActive(Enter, !in);
  engine().setActive(Exit, in);
  if (View* label = engine().get(BBtnTxt)) label->label.text = in ? "TOP PLAYERS" : "LOGIN";
}

void GPS_Score::Sumbit() {
  if (!signedIn()) signIn();
  // Sent at once, without waiting for a sign-in just started.
  service<ScoreServices>().submitScore(progression::kLeaderboardName, FinalScore);
  service<ScoreServices>().showLeaderboards(engine());
}

void GPS_Score::ShowAchive() {
  if (!signedIn()) signIn();
  service<ScoreServices>().showAchievements(engine());
}

void GPS_Score::EnterLog() {
  signIn();
}

void GPS_Score::ExitLog() {
  service<ScoreServices>().signOut();
  // signedIn needs this key, so the next update offers the login button again.
  storeLogin(engine(), false);
}

void GPS_Score::OpenPage() {
  // Guards the operation itself, which can be invoked even though start hides the button.
  if (ANDROID_RATE_URL.empty()) return;
  if (Device* device = engine().platform().device) device->openUrl(ANDROID_RATE_URL);
}

void GPS_Score::LoginComplete(bool success) {
  storeLogin(engine(), success);
}

namespace GameCenter {

void initGameCenter(Engine& engine) {
  // The engine is held by reference with no life token, so it must outlive the pending sign-in.
  engine.services().get<ScoreServices>().signIn(
      [&engine](bool success) { HandleAuthenticated(engine, success); });
}

void HandleAuthenticated(Engine& engine, bool success) {
  // A failed sign-in leaves isAuthored as it was; it is not reset to false.
  if (!success) return;
  ScoreServices& services = engine.services().get<ScoreServices>();
  // The lists are only walked by the provider's screens; the game keeps nothing of them.
  services.loadFriends({});
  services.loadAchievements({});
  services.loadAchievementDescriptions({});
  GameManager::of(engine)->isAuthored = true;
}

void ReportProgress(Engine& engine, std::string_view achievementId, double progress) {
  ScoreServices& services = engine.services().get<ScoreServices>();
  // Progress reported while signed out is dropped, not queued, so the caller must report it again.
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
