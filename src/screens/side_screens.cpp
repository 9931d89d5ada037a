/*
 * Registers the operations that layouts bind their controls to and carries them out: opening a
 * scene, changing a setting, switching views. The settings screen matches its switches to the
 * profile at start, refreshes its icons in update, and reads the animation setting from the
 * preferences whenever it needs it instead of holding a copy. ControlActions fills its lists in
 * configure, so a run before that does nothing.
 */
#include "screens/side_screens.h"

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/pref_store.h"
#include "screens/animation_setting.h"
#include "screens/screen_ops.h"

namespace gd {

SceneLink::SceneLink() {
  operation("loadnewlevel", [this](const Invocation& how) { engine().loadScene(how.arg); });
}

SettingScreen::SettingScreen() {
  operation("OnClick", [this](const Invocation& how) { OnClick(how.control); });
}

void SettingScreen::start() {
  icons.find(engine());
  screens::setSwitchesFromProfile(engine());
  showAnimations();
}

// The animation setting's button names what it is now; a tap moves to the next.
void SettingScreen::showAnimations() {
  const PrefStore* prefs = engine().platform().prefs;
  const Animations now = prefs ? storedAnimations(*prefs, false) : Animations::Normal;
  // Without the button or a label in it there is no view here, and the text is left unwritten.
  if (View* label = engine().get(screens::labelIn(engine(), engine().find("btnAnimations")))) {
    label->label.text = "Animations: " + std::string(animationsName(now));
  }
}

void SettingScreen::update() {
  icons.refresh(engine());
}

void SettingScreen::OnClick(ViewId control) {
  const View* v = engine().get(control);
  if (!v) return;
  if (v->name() == "ToggleMusic") screens::musicSwitched(engine(), v->on);
  if (v->name() == "ToggleSfx") screens::sfxSwitched(engine(), v->on);
  if (v->name() == "btnAnimations") {
    const PrefStore* prefs = engine().platform().prefs;
    const Animations now = prefs ? storedAnimations(*prefs, false) : Animations::Normal;
    GameManager::of(*this)->playSfx("click");
    // The next setting follows from the stored one, or from Normal without preferences; the label
    // is written after the change because showAnimations reads the store again.
    useAnimations(engine(), nextAnimations(now));
    showAnimations();
  }
}

ControlActions::ControlActions() {
  operation("run", [this](const Invocation&) { run(); });
}

void ControlActions::configure(const LayoutParams& params) {
  show_ = screens::stringList(params, "show");
  hide_ = screens::stringList(params, "hide");
  invoke_ = screens::stringList(params, "invoke");
}

void ControlActions::run() {
  // Hiding comes after showing, so a view named in both lists ends hidden; the bindings run last
  // and find the panels already switched.
  for (const std::string& name : show_) screens::show(engine(), engine().find(name), true);
  for (const std::string& name : hide_) screens::show(engine(), engine().find(name), false);
  for (const std::string& binding : invoke_) screens::invokeByName(engine(), binding, self());
}

}  // namespace gd
