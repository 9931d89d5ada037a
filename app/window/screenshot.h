#pragma once
// Saving the renderer's current picture as a PNG file.

#include <string>

#include <SDL.h>

namespace gd {

class Log;

// Reads the whole output of `renderer` (call before presenting) and writes it to `path`.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, Log& log);

}  // namespace gd
