#pragma once
// Behaviours of the layouts' own controls: the way back from the side screens, the settings
// screen's two switches, and a control that shows or hides panels and then hands itself on to
// a controller (the pause button, the quit dialog, the menu's start button).

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "screens/audio_switches.h"

namespace gd {

// Side screens ("GameTip", "Setting", "store", "Brindlemor"): loadnewlevel opens the scene
// named by the control's binding argument.
class SceneLink : public Behaviour {
 public:
  SceneLink();
};

// The settings screen: the music and sound-effect switches with their icons, and the animation
// setting ("btnAnimations", normal, fast or off).
class SettingScreen : public Behaviour {
 public:
  SettingScreen();
  void start() override;
  void update() override;
  void OnClick(ViewId control);

  screens::AudioIcons icons;

 private:
  void showAnimations();
};

// On the control it serves. Params: "show" and "hide" (view names), then "invoke" (bindings
// "Type.operation", each run with this control, in order). Bound as "ControlActions.run".
class ControlActions : public Behaviour {
 public:
  ControlActions();
  void configure(const LayoutParams& params) override;
  void run();

 private:
  std::vector<std::string> show_, hide_, invoke_;
};

}  // namespace gd
