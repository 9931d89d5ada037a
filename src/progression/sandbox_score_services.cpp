/*
 * Answers the game's score-service calls from memory and draws the two result screens as panels
 * built from JSON. A sign-in takes the next scripted answer, and its result sets the one signed-in
 * flag that decides whether achievements, best scores and progress count. Raw achievement and
 * score submissions are recorded even while signed out. The screens read the unlocked list and the
 * best score, and both go through the same panel builder.
 */
#include "progression/sandbox_score_services.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "progression/service_settings.h"

namespace gd {
namespace {

// The frame draws at 300, its texts and the button picture at 301, and the button's label at 302.
constexpr int kPanelOrder = 300;
const nlohmann::json kPale = {0.93, 0.95, 1, 1};
const nlohmann::json kGold = {1, 0.86, 0.35, 1};

nlohmann::json label(std::string_view text, float size, const nlohmann::json& color, int order) {
  return {{"text", text}, {"size", size}, {"color", color}, {"wrap", 4.4}, {"order", order}};
}

// A sandbox screen: its notice on top, the lines below and a close button. Showing it again
// while it is up only refreshes the lines.
void showPanel(Engine& engine, std::string_view name, std::string_view notice,
               const std::string& lines) {
  const std::string rowsName = std::string(name) + "Rows";
  if (ViewId open = engine.find(name)) {
    if (View* rows = engine.get(engine.views().findChild(open, rowsName))) rows->label.text = lines;
    engine.setActive(open, true);
    return;
  }
  const nlohmann::json closeButton = {
      {"name", "Close"},
      {"pos", {0, -2.3}},
      {"sprite", {{"image", "ui_button"}, {"size", {2.2, 0.7}}, {"order", kPanelOrder + 1}}},
      {"collider", true},
      {"click", "SandboxPanel.Close"},
      {"children",
       {{{"name", "Label"},
         {"label", label("CLOSE", 0.28f, {0.12, 0.1, 0.2, 1}, kPanelOrder + 2)}}}}};
  // The collider is larger than the 5 by 6 picture, so it also covers an area around the frame.
  const nlohmann::json panel = {
      {"name", name},
      {"sprite", {{"image", "ui_panel"}, {"size", {5, 6}}, {"order", kPanelOrder}}},
      {"collider", {5.625, 10}},
      {"behaviours", {"SandboxPanel"}},
      {"children",
       {{{"name", std::string(name) + "Notice"},
         {"pos", {0, 2.2}},
         {"label", label(notice, 0.24f, kGold, kPanelOrder + 1)}},
        {{"name", rowsName},
         {"pos", {0, 0.2}},
         {"label", label(lines, 0.26f, kPale, kPanelOrder + 1)}},
        closeButton}}};
  engine.build(panel, {});
}

}  // namespace

void SandboxScoreServices::scriptSignIns(std::vector<Answer> answers) {
  // Replaces answers still left from an earlier script.
  script_.assign(answers.begin(), answers.end());
}

void SandboxScoreServices::finishHeldSignIns(bool success) {
  // The list is emptied before the callbacks run: one that signs in again and is held joins the
  // new list, not the one being looped over.
  std::vector<Done> held = std::move(held_);
  held_.clear();
  for (const Done& done : held) answer(success, done);
}

void SandboxScoreServices::signIn(Done done) {
  Answer next = Answer::Succeed;
  if (!script_.empty()) {
    next = script_.front();
    script_.pop_front();
  }
  // A held sign-in leaves the signed-in flag as it was. With the script Fail, Hold, the first call
  // fails, the second waits and a third succeeds.
  if (next == Answer::Hold) {
    held_.push_back(std::move(done));
    return;
  }
  answer(next == Answer::Succeed, done);
}

void SandboxScoreServices::answer(bool success, const Done& done) {
  // Set before the callback, which may ask isSignedIn. A failed attempt also ends an earlier
  // sign-in.
  signedIn_ = success;
  if (done) done(success);
}

void SandboxScoreServices::signOut() {
  signedIn_ = false;
}

void SandboxScoreServices::submitAchievement(std::string_view achievement) {
  // At 1024 entries the oldest goes first, so the count never passes the limit.
  if (submitted_.size() == kKeptSubmissions) submitted_.pop_front();
  submitted_.emplace_back(achievement);
  const auto id = progression::achievementId(achievement);
  if (!signedIn_ || !id) return;
  // The same achievement arrives every frame; the search keeps one entry, in unlock order.
  if (std::find(unlocked_.begin(), unlocked_.end(), *id) == unlocked_.end()) {
    unlocked_.emplace_back(*id);
  }
}

void SandboxScoreServices::submitScore(std::string_view leaderboard, int64_t score) {
  scores_.push_back(score);
  if (!signedIn_ || leaderboard != progression::kLeaderboardName) return;
  // While signed in, scores 500, 300, 900 leave the best at 500, 500, 900.
  if (!best_ || score > *best_) best_ = score;
}

void SandboxScoreServices::showLeaderboards(Engine& engine) {
  std::string lines = std::string(progression::kLeaderboardName) + "\n";
  lines += best_ ? "1.  YOU  " + std::to_string(*best_) : "no scores yet";
  showPanel(engine, kLeaderboardPanel, kLeaderboardNotice, lines);
}

void SandboxScoreServices::showAchievements(Engine& engine) {
  std::string lines;
  for (const progression::AchievementSetting& a : progression::kAchievements) {
    // The unlocked list holds provider identifiers, so the game's name would never match here.
    const bool got = std::find(unlocked_.begin(), unlocked_.end(), a.providerId) != unlocked_.end();
    lines += std::string(a.name) + (got ? "  unlocked\n" : "  locked\n");
  }
  showPanel(engine, kAchievementsPanel, kAchievementsNotice, lines);
}

void SandboxScoreServices::loadFriends(Names done) {
  if (done) done({});
}

void SandboxScoreServices::loadAchievements(Names done) {
  if (done) done(unlocked_);
}

void SandboxScoreServices::loadAchievementDescriptions(Names done) {
  std::vector<std::string> names;
  for (const progression::AchievementSetting& a : progression::kAchievements) {
    names.emplace_back(a.name);
  }
  if (done) done(names);
}

void SandboxScoreServices::reportProgress(std::string_view achievementId, double progress,
                                          Done done) {
  // Repeated reports are all kept, with the progress value unchecked.
  if (signedIn_) progress_.push_back({std::string(achievementId), progress});
  if (done) done(signedIn_);
}

SandboxPanel::SandboxPanel() {
  operation("Close", [this](const Invocation&) { engine().destroy(self()); });
}

}  // namespace gd
