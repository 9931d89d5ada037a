#pragma once
// Says a short text to the player's screen reader: the result of a turn, the title of a panel
// that opened. The web page writes it into the page's polite live region (app/web/
// page_announcer.cpp), so that a reader says it after whatever it is saying now; the desktop
// window and the headless driver have no such channel and say nothing.

#include <string_view>

namespace gd {

class Announcer {
 public:
  virtual ~Announcer() = default;
  virtual void announce(std::string_view text) = 0;
};

// Says `text` through `to`, where there is one (the desktop and the driver have none).
inline void announce(Announcer* to, std::string_view text) {
  if (to) to->announce(text);
}

}  // namespace gd
