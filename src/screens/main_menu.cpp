#include "screens/main_menu.h"

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/pref_store.h"
#include "profile/keys.h"
#include "screens/screen_ops.h"

namespace gd {

MainMenu::MainMenu() {
  operation("OnClick", [this](const Invocation& how) { OnClick(how.control); });
  operation("loadLevelMenu", [this](const Invocation&) { loadLevelMenu(); });
  operation("GotoBoards", [this](const Invocation&) { GotoBoards(); });
  operation("DoQuit", [this](const Invocation&) { DoQuit(); });
  operation("fadeIn", [this](const Invocation& how) { fadeIn(how.arg); });
  operation("loadnewlevel", [this](const Invocation& how) { loadnewlevel(how.arg); });
}

void MainMenu::configure(const nlohmann::json& params) {
  moreUrl_ = params.value("moreUrl", "");
  reviewUrl_ = params.value("reviewUrl", "");
}

void MainMenu::start() {
  Black = screens::field(engine(), "Black");
  StrtFade = screens::field(engine(), "StrtFade");
  mask = screens::field(engine(), "mask");
  icons.find(engine());

  // Stored before the profile loader reads them, so every run starts with sound on.
  if (PrefStore* prefs = engine().platform().prefs) {
    prefs->SetInt(keys::kSound, 0);
    prefs->SetInt(keys::kSfx, 0);
  }
  screens::show(engine(), StrtFade, true);
  after(screens::kCoverSeconds, [this] { screens::show(engine(), StrtFade, false); });
  screens::show(engine(), Black, false);
  GameManager* audio = GameManager::getInstance();
  audio->init();
  screens::setSwitchesFromProfile(engine());
  audio->playMusic("bg_music", false);
}

void MainMenu::update() {
  icons.refresh(engine());
}

void MainMenu::OnClick(ViewId control) {
  View* v = engine().get(control);
  if (!v) return;
  if (locker) {
    // A locked menu ignores its switches too, so the switch goes back to where it was.
    if (v->toggle) v->on = !v->on;
    return;
  }
  const std::string name = v->name();
  const bool switchOn = v->on;
  GameManager* audio = GameManager::getInstance();
  if (name == "btnStart" || name == "btnContinue") {
    locker = true;
    audio->playSfx("click");
  } else if (name == "btnShop") {
    after(screens::kCoverSeconds, [this] { engine().loadScene("store"); });
  } else if (name == "btnGameTip") {
    audio->playSfx("click");
    engine().loadScene("GameTip");
  } else if (name == "btnSetting") {
    audio->playSfx("click");
    engine().loadScene("Setting");
  } else if (name == "btnGC") {
    audio->playSfx("click");
    // The game-services facade lives on the persistent view the profile loader made.
    screens::invokeByName(engine(), "GPS.ShowLeaderboard", control);
  } else if (name == "btnMore") {
    audio->playSfx("click");
    openLink(moreUrl_);
  } else if (name == "btnReview") {
    audio->playSfx("click");
    openLink(reviewUrl_);
  } else if (name == "btnQuitYes") {
    if (Device* device = engine().platform().device) device->quit();
  } else if (name == "ToggleMusic") {
    screens::musicSwitched(engine(), switchOn);
  } else if (name == "ToggleSfx") {
    screens::sfxSwitched(engine(), switchOn);
  }
}

void MainMenu::openLink(const std::string& url) {
  if (url.empty()) return;
  if (Device* device = engine().platform().device) device->openUrl(url);
}

void MainMenu::loadLevelMenu() {
  GameManager::getInstance()->playSfx("click");
  fadeIn("LevelMenu");
}

void MainMenu::GotoBoards() {
  GameManager::getInstance()->playSfx("click");
  coverThenLoadInBackground("Brindlemor");
}

void MainMenu::DoQuit() {
  coverThenLoadInBackground("Quit");
}

void MainMenu::coverThenLoadInBackground(std::string scene) {
  screens::show(engine(), Black, true);
  after(screens::kCoverSeconds, [this, scene] { engine().loadSceneAsync(scene); });
}

void MainMenu::fadeIn(const std::string& levelname) {
  screens::fadeToBlackThenLoad(engine(), mask, levelname);
}

void MainMenu::loadnewlevel(const std::string& levelname) {
  engine().loadScene(levelname);
}

}  // namespace gd
