#pragma once
// Fitting the game's portrait screen into a window of any shape: the largest centred rectangle
// of the screen's aspect, with bars on the other sides, and the mapping of window points into
// the game's screen points.

#include <algorithm>

#include "platform/input.h"

namespace gd {

struct Letterbox {
  float x = 0, y = 0;  // top left of the game's screen in output pixels
  float scale = 1;     // output pixels per screen point
  float width = 0, height = 0;

  static Letterbox fit(int outputWidth, int outputHeight, float screenWidth, float screenHeight) {
    Letterbox b;
    b.scale = std::max(std::min(outputWidth / screenWidth, outputHeight / screenHeight), 1e-3f);
    b.width = screenWidth * b.scale;
    b.height = screenHeight * b.scale;
    b.x = (outputWidth - b.width) / 2;
    b.y = (outputHeight - b.height) / 2;
    return b;
  }

  // An output pixel to a point of the game's screen (may fall outside it, in the bars).
  ScreenPoint toScreen(float outputX, float outputY) const {
    return {(outputX - x) / scale, (outputY - y) / scale};
  }
};

}  // namespace gd
