#pragma once
// The music and sound-effect switches, shared by the main menu and the settings screen.
//
// The profile's `isSoundOn` and `isSfxOn` read opposite to their values: 1 means muted. A switch
// that is on means its setting is switched off, so a switch is on exactly when its setting is 1.

#include "platform/engine.h"

namespace gd::screens {

// The four icons; exactly one of each pair is shown.
struct AudioIcons {
  ViewId MusicOn, MusicOff, SoundOn, SoundOff;
  void find(Engine& engine);
  // Each pair follows its setting: 1 shows the "off" icon, 0 the "on" icon, anything else
  // leaves the pair as it is.
  void refresh(Engine& engine) const;
};

// Sets "ToggleMusic" and "ToggleSfx" from the profile, without running their actions.
void setSwitchesFromProfile(Engine& engine);

// The music switch after a click: on stops the music, off starts "bg_music" from its start.
void musicSwitched(Engine& engine, bool switchOn);
// The effect switch after a click: a click is heard only when effects come back on.
void sfxSwitched(Engine& engine, bool switchOn);

}  // namespace gd::screens
