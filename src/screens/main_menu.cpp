/*
 * Drives the main menu from layout settings, stored preferences and taps. start hides the controls
 * that have nothing to open, sets up sound and lifts the cover, and update then keeps the sound
 * icons current. Taps arrive in two ways: OnClick looks the control up by name in a table, while
 * the other operations are invoked directly and do not look at the locker flag. Scene changes are
 * immediate, behind a fade of the mask, or behind the black cover.
 */
#include "screens/main_menu.h"

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/pref_store.h"
#include "profile/keys.h"
#include "screens/control_table.h"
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

void MainMenu::configure(const LayoutParams& params) {
  // A link missing from the layout becomes an empty string, which start treats like one left
  // empty. This has to run before start, which decides from these strings which buttons to show.
  moreUrl_ = params.value("moreUrl", "");
  reviewUrl_ = params.value("reviewUrl", "");
}

void MainMenu::start() {
  Black = engine().need("Black");
  StrtFade = engine().need("StrtFade");
  mask = engine().need("mask");
  icons.find(engine());
  // A link the build leaves empty would open nothing, so its control is not offered.
  engine().setActive(engine().find("btnMore"), !moreUrl_.empty());
  engine().setActive(engine().find("btnReview"), !reviewUrl_.empty());
  const PrefStore* saved = engine().platform().prefs;
  // Continue is offered only over a stored board; without a preference store it is hidden too.
  engine().setActive(engine().find("btnContinue"),
                     saved && !saved->GetString(keys::kJewMap).empty());

  // Stored before the profile loader reads them, so every run starts with sound on.
  if (PrefStore* prefs = engine().platform().prefs) {
    // In these two settings 0 stands for sound on.
    prefs->SetInt(keys::kSound, 0);
    prefs->SetInt(keys::kSfx, 0);
  }
  screens::uncover(engine(), StrtFade, screens::kCoverSeconds);
  screens::show(engine(), Black, false);
  GameManager* audio = GameManager::of(*this);
  audio->init();
  screens::setSwitchesFromProfile(engine());
  audio->playMusic("bg_music", false);
}

void MainMenu::update() {
  icons.refresh(engine());
}

namespace {

void click(const MainMenu& menu) {
  GameManager::of(menu)->playSfx("click");
}

}  // namespace

// A control not listed here is ignored.
const MainMenu::Control MainMenu::kControls[] = {
    {"btnStart",
     [](MainMenu& menu, ViewId, bool) {
       // From here OnClick turns away further taps, so a second one cannot set off another answer
       // while the menu is being left. This row itself opens no scene.
       menu.locker = true;
       click(menu);
     }},
    // Straight back into the saved game: one tap from the menu a returning player opens on.
    {"btnContinue",
     [](MainMenu& menu, ViewId, bool) {
       // Locked before the fade begins, so the other buttons in the table cannot load their scene
       // during it.
       menu.locker = true;
       click(menu);
       menu.continueGame();
     }},
    {"btnShop",
     [](MainMenu& menu, ViewId, bool) {
       // Unlike the rows below, the shop opens only after the cover time has passed.
       menu.after(screens::kCoverSeconds, [&menu] { menu.engine().loadScene("store"); });
     }},
    {"btnGameTip",
     [](MainMenu& menu, ViewId, bool) {
       click(menu);
       menu.engine().loadScene("GameTip");
     }},
    {"btnSetting",
     [](MainMenu& menu, ViewId, bool) {
       click(menu);
       menu.engine().loadScene("Setting");
     }},
    {"btnSave",
     [](MainMenu& menu, ViewId, bool) {
       click(menu);
       menu.engine().loadScene("SaveFile");
     }},
    {"btnHistory",
     [](MainMenu& menu, ViewId, bool) {
       click(menu);
       menu.engine().loadScene("History");
     }},
    {"btnStats",
     [](MainMenu& menu, ViewId, bool) {
       click(menu);
       menu.engine().loadScene("Statistics");
     }},
    // The game-services facade lives on the persistent view the profile loader made.
    {"btnGC",
     [](MainMenu& menu, ViewId control, bool) {
       click(menu);
       screens::invokeByName(menu.engine(), "GPS.ShowLeaderboard", control);
     }},
    {"btnMore",
     [](MainMenu& menu, ViewId, bool) {
       click(menu);
       // The table is a static member, so its lambdas may use the private links and openLink.
       menu.openLink(menu.moreUrl_);
     }},
    {"btnReview",
     [](MainMenu& menu, ViewId, bool) {
       click(menu);
       menu.openLink(menu.reviewUrl_);
     }},
    {"btnQuitYes",
     [](MainMenu& menu, ViewId, bool) {
       // This asks the device itself to quit, whereas DoQuit leads to the "Quit" scene. On a
       // platform without a device nothing happens.
       if (Device* device = menu.engine().platform().device) device->quit();
     }},
    {"ToggleMusic",
     [](MainMenu& menu, ViewId, bool on) { screens::musicSwitched(menu.engine(), on); }},
    {"ToggleSfx", [](MainMenu& menu, ViewId, bool on) { screens::sfxSwitched(menu.engine(), on); }},
};

// By the time this runs a switch has already flipped, so v->on is its new position, and that is
// what the row receives. A control whose view no longer exists is ignored.
void MainMenu::OnClick(ViewId control) {
  View* v = engine().get(control);
  if (!v) return;
  if (locker) {
    // A locked menu ignores its switches too, so the switch goes back to where it was.
    if (v->toggle) v->on = !v->on;
    return;
  }
  if (const Control* row = screens::findControl(kControls, v->name())) {
    row->answer(*this, control, v->on);
  }
}

void MainMenu::openLink(const std::string& url) {
  // Guards the call itself, whatever the state of the button: an empty link never reaches the
  // device.
  if (url.empty()) return;
  if (Device* device = engine().platform().device) device->openUrl(url);
}

void MainMenu::loadLevelMenu() {
  GameManager::of(*this)->playSfx("click");
  fadeIn("LevelMenu");
}

void MainMenu::GotoBoards() {
  GameManager::of(*this)->playSfx("click");
  coverThenLoadInBackground("Brindlemor");
}

void MainMenu::DoQuit() {
  coverThenLoadInBackground("Quit");
}

// The cover is shown first and the load starts once the cover time is over. The scene name is
// copied into the callback, which outlives this call.
void MainMenu::coverThenLoadInBackground(std::string scene) {
  screens::show(engine(), Black, true);
  after(screens::kCoverSeconds, [this, scene] { engine().loadSceneAsync(scene); });
}

void MainMenu::continueGame() {
  // The endless game is readied before the fade starts, so that is done by the time level1 loads
  // at its end.
  screens::readyEndlessGame(engine());
  screens::fadeColor(engine(), mask, screens::kClearBlack, screens::kOpaqueBlack,
                     kContinueFadeSeconds, [this] { engine().loadScene("level1"); });
}

void MainMenu::fadeIn(const std::string& levelname) {
  // The mask is the view that darkens; the scene loads behind it once it is black.
  screens::fadeToBlackThenLoad(engine(), mask, levelname);
}

void MainMenu::loadnewlevel(const std::string& levelname) {
  engine().loadScene(levelname);
}

}  // namespace gd
