#pragma once
// BackKey: what the back key (a phone's back button, Escape) does on a screen. It closes the top
// open panel by clicking that panel's own close control, so the press gets the same visible
// answer as a tap; with no panel open it clicks the screen's own way back (a Back button, the
// pause button of the board, the quit question of the main menu). One per scene.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/behaviour.h"

namespace gd {

// The tag of an overlay's own way back (a replay's bar over the board): it comes first.
inline constexpr std::string_view kOverlayBack = "overlayBack";

class BackKey : public Behaviour {
 public:
  // Params: "panels", pairs [panel, close control] with the topmost panel first; "control", the
  // screen's way back; "leavesApp" (bool), on a screen where a browser's back button leaves the
  // page instead when no panel is open.
  void configure(const LayoutParams& params) override;
  void update() override;

  // What the key answers now: the control it would click, or none.
  ViewId target();
  // True when the press should leave the page (a browser's own back) instead.
  bool leavesApp() { return leavesApp_ && !openPanel(); }

 private:
  // The topmost open panel's entry, or nullptr.
  const std::pair<std::string, std::string>* openPanel();

  std::vector<std::pair<std::string, std::string>> panels_;
  std::string control_;
  bool leavesApp_ = false;
};

// Whether a back press now leaves the page rather than going back inside the game: on the
// first screen of the game with nothing open on it.
bool backLeavesApp(Engine& engine);

}  // namespace gd
