// The desktop's wish for less motion, as GTK's settings file says it.

#include <gtest/gtest.h>

#include "window/desktop_motion.h"

namespace gd {
namespace {

// A settings file's whole text, and whether it should count as animations switched off.
struct IniCase {
  const char* ini;
  bool off;
};

// The key must match in full and stand under [Settings]; false and 0 both switch off, spaces and
// CRLF endings are tolerated, and the last of repeated keys wins.
TEST(DesktopMotion, GtkSettingsSwitchAnimationsOffOnlyUnderSettings) {
  for (const IniCase& c : {
           IniCase{"", false},
           IniCase{"[Settings]\ngtk-enable-animations=false\n", true},
           IniCase{"[Settings]\n  gtk-enable-animations = 0  \n", true},
           IniCase{"[Settings]\ngtk-enable-animations=true\n", false},
           IniCase{"[Settings]\ngtk-enable-animations=1", false},
           IniCase{"[Other]\ngtk-enable-animations=false\n", false},
           IniCase{"gtk-enable-animations=false\n", false},
           IniCase{"[Settings]\n# gtk-enable-animations=false\n", false},
           IniCase{"[Settings]\ngtk-enable-animations-x=false\n", false},
           IniCase{"[Settings]\ngtk-enable-animations=false\ngtk-enable-animations=true\n", false},
           IniCase{"[Settings]\r\ngtk-theme-name=Adwaita\r\ngtk-enable-animations=false\r\n", true},
       }) {
    // A failed EXPECT lets the remaining cases run, so the file's text is printed to tell which
    // one failed.
    EXPECT_EQ(gtkAnimationsOff(c.ini), c.off) << c.ini;
  }
}

}  // namespace
}  // namespace gd
