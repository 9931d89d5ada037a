#include "screens/side_screens.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_params.h"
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
}

void SettingScreen::update() {
  icons.refresh(engine());
}

void SettingScreen::OnClick(ViewId control) {
  const View* v = engine().get(control);
  if (!v) return;
  if (v->name() == "ToggleMusic") screens::musicSwitched(engine(), v->on);
  if (v->name() == "ToggleSfx") screens::sfxSwitched(engine(), v->on);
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
  for (const std::string& name : show_) screens::show(engine(), engine().find(name), true);
  for (const std::string& name : hide_) screens::show(engine(), engine().find(name), false);
  for (const std::string& binding : invoke_) screens::invokeByName(engine(), binding, self());
}

}  // namespace gd
