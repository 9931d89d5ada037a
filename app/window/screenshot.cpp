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
  // Read in the window's own layout where it is 32-bit xRGB, so the read-back is a copy; the
  // loop that makes the picture opaque puts the bytes in the PNG's order on the way.
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const Uint32 native = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  const bool xrgb = native == SDL_PIXELFORMAT_RGB888 || native == SDL_PIXELFORMAT_ARGB8888;
  if (SDL_RenderReadPixels(renderer, nullptr, xrgb ? native : Uint32{SDL_PIXELFORMAT_RGBA32},
                           image.pixels.data(), image.width * 4) != 0) {
    log.error(std::string("screenshot: cannot read the picture: ") + SDL_GetError());
    return false;
  }
  // The window is opaque, whatever its alpha bytes hold.
  for (uint32_t& p : image.pixels) {
    if (xrgb) p = (p >> 16 & 0xffu) | (p & 0xff00u) | (p & 0xffu) << 16;
    p |= 0xff000000u;
  }
  if (!art::writePng(path, image)) {
    log.error("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace gd
