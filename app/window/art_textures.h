#pragma once
// The art set as SDL textures: each template drawn by our art code at the pixel density the
// window needs, cached per (image, density step) so scaling stays sharp on any screen. Images
// the art set does not know draw as a tinted rounded placeholder, logged once.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <SDL.h>

namespace gd {

class Log;

class ArtTextures {
 public:
  struct Found {
    SDL_Texture* texture = nullptr;
    bool placeholder = false;
  };

  ArtTextures(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
  ~ArtTextures();
  ArtTextures(const ArtTextures&) = delete;
  ArtTextures& operator=(const ArtTextures&) = delete;

  // A texture of `image` with at least `pixelsPerUnit` pixels per world unit where one is
  // affordable; the texture is owned by the cache and lives at least until the next sweep.
  Found get(std::string_view image, float pixelsPerUnit);
  // Frees textures that have not been drawn for a while (call once a frame).
  void sweep();
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  SDL_Texture* placeholder();
  SDL_Texture* upload(int width, int height, const void* pixels);

  SDL_Renderer* renderer_;
  Log& log_;
  std::map<std::pair<std::string, int>, Entry, std::less<>> textures_;  // (image, step)
  std::set<std::string, std::less<>> unknown_;
  SDL_Texture* placeholder_ = nullptr;
  uint64_t frame_ = 0;
};

}  // namespace gd
