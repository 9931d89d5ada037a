#pragma once
// Whether the desktop asks for less motion, read once at start for the first run's animation
// setting: GTK's "gtk-enable-animations" switched off in the user's GTK settings file. GNOME's
// own switch lives in dconf, which is not cheap to read; there the game starts with animations
// on, and the player chooses on the Settings screen.

#include <string_view>

namespace gd {

// True when a GTK settings.ini text switches animations off ("gtk-enable-animations = false"
// or 0 under [Settings]).
bool gtkAnimationsOff(std::string_view ini);
// The user's GTK 3 and GTK 4 settings files ($XDG_CONFIG_HOME, else ~/.config); false when none
// can be read.
bool desktopAnimationsOff();

}  // namespace gd
