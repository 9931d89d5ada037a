#pragma once
// A software renderer drawing into a surface of the test's own, in the window's pixel order,
// whose pixels the test then reads back.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace gd::testing {

class SurfaceTarget {
 public:
  SurfaceTarget(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~SurfaceTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SurfaceTarget(const SurfaceTarget&) = delete;
  SurfaceTarget& operator=(const SurfaceTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // Every pixel as ARGB, row by row.
  std::vector<uint32_t> pixels() {
    SDL_RenderFlush(renderer_);
    std::vector<uint32_t> out;
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
      out.insert(out.end(), row, row + surface_->w);
    }
    return out;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace gd::testing
