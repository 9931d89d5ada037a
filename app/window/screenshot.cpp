#include "window/screenshot.h"

#include "art/png.h"
#include "platform/log.h"

namespace gd {

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, Log& log) {
  art::Image image;
  if (SDL_GetRendererOutputSize(renderer, &image.width, &image.height) != 0 || image.width <= 0 ||
      image.height <= 0) {
    log.error(std::string("screenshot: no picture to read: ") + SDL_GetError());
    return false;
  }
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                           image.width * 4) != 0) {
    log.error(std::string("screenshot: cannot read the picture: ") + SDL_GetError());
    return false;
  }
  for (uint32_t& p : image.pixels) p |= 0xff000000u;  // the window is opaque
  if (!art::writePng(path, image)) {
    log.error("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace gd
