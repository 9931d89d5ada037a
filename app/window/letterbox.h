#pragma once
// Fitting the game's portrait screen into a window of any shape: the largest centred rectangle
// of the screen's aspect, with bars on the other sides, and the mapping of window points into
// the game's screen points. A strip under the screen (the saving notice) gets room of its own:
// where the bar below is too low for it, the screen shrinks and moves up to make way. On a
// phone whose corners, notch or home bar cut into the window, the screen fits the safe area
// inside them, and the window's drawing reaches on past it to the edges.

#include <algorithm>

#include "platform/input.h"

namespace gd {

// How far in from each edge of the window the part that nothing covers begins, in output pixels.
struct SafeInsets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

struct Letterbox {
  float x = 0, y = 0;  // top left of the game's screen in output pixels
  float scale = 1;     // output pixels per screen point
  float width = 0, height = 0;

  // `below`: the height of the strip under the screen, in screen points; it too stays in the
  // safe area.
  static Letterbox fit(int outputWidth, int outputHeight, float screenWidth, float screenHeight,
                       float below = 0, SafeInsets safe = {}) {
    const float w = std::max(outputWidth - safe.left - safe.right, 1.0f);
    const float h = std::max(outputHeight - safe.top - safe.bottom, 1.0f);
    Letterbox b = centred(w, h, screenWidth, screenHeight);
    if (below > 0 && h - (b.y + b.height) < below * b.scale) {
      b = centred(w, h, screenWidth, screenHeight + below);
      b.height = screenHeight * b.scale;
    }
    b.x += safe.left;
    b.y += safe.top;
    return b;
  }

  // An output pixel to a point of the game's screen (may fall outside it, in the bars).
  ScreenPoint toScreen(float outputX, float outputY) const {
    return {(outputX - x) / scale, (outputY - y) / scale};
  }

 private:
  static Letterbox centred(float outputWidth, float outputHeight, float w, float h) {
    Letterbox b;
    b.scale = std::max(std::min(outputWidth / w, outputHeight / h), 1e-3f);
    b.width = w * b.scale;
    b.height = h * b.scale;
    b.x = (outputWidth - b.width) / 2;
    b.y = (outputHeight - b.height) / 2;
    return b;
  }
};

}  // namespace gd
