#pragma once
// One frame's input and the camera that maps screen points to the world.

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace gd {

struct ScreenPoint {
  float x = 0, y = 0;  // pixels from the top left of the game's screen
};

// The keys that move the keyboard cursor and tap where it stands (arrows, Enter or Space).
enum class NavKey { Left, Right, Up, Down, Press };

// Everything the player did since the last frame.
struct FrameInput {
  std::vector<ScreenPoint> downs;  // presses that went down
  std::vector<ScreenPoint> ups;    // presses that came up
  bool back = false;               // the back key (Escape on the desktop)
  // What is held down now: the fingers (and the mouse button) where they are, and the keys and
  // game pad buttons by name ("left shift", "up arrow", "joystick button 0", "return", ...).
  // Only the input test screen reads them; the game itself reacts to presses and releases.
  std::vector<ScreenPoint> touches;
  std::vector<std::string> heldKeys;
  std::vector<NavKey> keys;            // cursor keys that went down, in order
  std::optional<ScreenPoint> pointer;  // where the mouse hovers, when it moved
  bool empty() const { return downs.empty() && ups.empty() && !back && keys.empty() && !pointer; }
};

// An orthographic camera at the world origin, looking at a portrait screen. orthoSize is half
// the visible height in world units.
struct Camera {
  float orthoSize = 5;
  float screenWidth = 720, screenHeight = 1280;

  float worldWidth() const { return 2 * orthoSize * screenWidth / screenHeight; }
  Vec3 screenToWorld(ScreenPoint p) const {
    const float unit = screenHeight / (2 * orthoSize);  // pixels per world unit
    return {(p.x - screenWidth / 2) / unit, (screenHeight / 2 - p.y) / unit, 0};
  }
  ScreenPoint worldToScreen(Vec3 w) const {
    const float unit = screenHeight / (2 * orthoSize);
    return {screenWidth / 2 + w.x * unit, screenHeight / 2 - w.y * unit};
  }
};

}  // namespace gd
