#pragma once
// The art set as SDL textures: each template drawn by our art code at the pixel density the
// window needs, cached per (image, pixel size) so scaling stays sharp on any screen. Images
// the art set does not know draw as a tinted rounded placeholder, logged once. Drawn pictures
// are kept on disk (art/disk_cache.h), so the next launch reads them back instead.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "art/disk_cache.h"

namespace gd {

class Log;

class ArtTextures {
 public:
  struct Found {
    SDL_Texture* texture = nullptr;
    bool placeholder = false;
    bool opaque = false;  // every pixel fully opaque: may be copied without blending
    bool tinted = false;  // the colour asked for is in the pixels: draw it unmodulated
    // A rectangle of the texture's pixels that are all opaque (the whole texture when
    // `opaque`), or empty: copied without blending, it gives the same picture for less.
    SDL_Rect solid{};
    // An image of one colour all over, `colour`: its texture is a few pixels to stretch, and
    // a filled rectangle of that colour draws the same.
    bool flat = false;
    SDL_Color colour{};
  };

  ArtTextures(SDL_Renderer* renderer, Log& log);
  ~ArtTextures();
  ArtTextures(const ArtTextures&) = delete;
  ArtTextures& operator=(const ArtTextures&) = delete;

  // A texture of `image` to be drawn `width` x `height` output pixels: one with at least that
  // many pixels where affordable. The texture is owned by the cache and lives at least until
  // the next sweep.
  Found get(std::string_view image, float width, float height);
  // The same in `tint`: once the same tint has been asked for in two frames running, a
  // texture with the tint in its pixels (colour and alpha modulation are the software
  // renderer's slowest path); until then the plain texture, to be modulated.
  Found get(std::string_view image, float width, float height, SDL_Color tint);
  // The square texture get() gives, turned `quarterTurns` quarter turns clockwise in its
  // pixels (a board edge piece along another side): copied upright, it lands as the renderer
  // would turn it, for the cost of a plain copy. nullopt for a texture that is not a square of
  // an even side.
  std::optional<Found> turned(std::string_view image, float width, float height, int quarterTurns);
  // Output pixels per world unit: the density frames drawn as nine slices keep their corners
  // and borders at (art::isNineSlice()).
  void setUnit(float pixelsPerUnit) { unit_ = pixelsPerUnit; }
  // While `on` (the first picture of a window, before anything is shown), big pictures not in
  // the disk cache are drawn roughly, at a quarter of the density, and stretched.
  void hurry(bool on) { hurry_ = on; }
  // While `on` (a picture drawn once, a screenshot), every size is drawn at its own size, and
  // every tint into its pixels, the first time it is asked for, as a steady window's are.
  void exactAtOnce(bool on) { exactAtOnce_ = on; }
  // Forgets one picture drawn in a hurry, to be drawn properly when next asked for; false when
  // none is left. Call once a frame: a browser, without threads, then stays responsive.
  bool refine();
  // Changes whenever a texture was forgotten by refine(): a picture that used it must be
  // drawn again.
  uint64_t generation() const { return generation_; }
  // Frees textures that have not been drawn for a while (call once a frame).
  void sweep();
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
    bool opaque = false;
    SDL_Rect solid{};
    bool hurried = false;  // drawn roughly in a hurry
    bool flat = false;
    SDL_Color colour{};
  };
  // The texture made from drawExact()'s latest pixels, kept under `key`.
  const Entry& keep(const std::tuple<std::string, int, int>& key, SDL_Texture* texture,
                    const Entry& shape);
  static Found found(const Entry& e, bool tinted = false) {
    return {e.texture, false, e.opaque, tinted, e.solid, e.flat, e.colour};
  }
  // Whether the pixels are all opaque, and their solid rectangle.
  Entry solidOf(const std::vector<uint32_t>& pixels, int width, int height) const;
  SDL_Texture* placeholder();
  void findFlat(const std::string& name, float w, float h);
  SDL_Texture* upload(int width, int height, std::vector<uint32_t> pixels);

  SDL_Renderer* renderer_;
  Log& log_;
  // Only the software renderer gains from copying solid parts apart: a GPU blends for free.
  bool software_ = false;
  art::DiskCache cache_;
  using Key = std::tuple<std::string, int, int>;  // image, width and height in pixels
  std::optional<art::Image> drawExact(const std::string& name, float w, float h, int width,
                                      int height, bool rough = false);
  // drawExact(), or the nine-slice frame at the window's density.
  std::optional<art::Image> drawSized(const std::string& name, float w, float h, int width,
                                      int height, bool rough = false);
  // The name a texture of `name` is kept under: a nine-slice frame's with the density it has.
  std::string keyName(std::string name) const;

  std::map<Key, Entry> textures_;
  // The sizes of an image missed in the frame `frame` and in the frame before it.
  struct Misses {
    uint64_t frame = 0;
    std::vector<std::pair<int, int>> now, before;
  };
  std::map<std::string, Misses, std::less<>> misses_;
  std::set<std::string, std::less<>> unknown_;
  std::map<std::string, Entry, std::less<>> flat_;                       // images of one colour
  std::map<std::string, std::pair<float, float>, std::less<>> natural_;  // world units
  std::map<Key, uint64_t> tintAsked_;  // the frame a tinted texture was last asked for
  SDL_Texture* placeholder_ = nullptr;
  uint64_t frame_ = 0;
  bool hurry_ = false;
  bool exactAtOnce_ = false;
  float unit_ = 0;
  bool hurried_ = false;  // drawExact()'s latest pixels were drawn in a hurry
  uint64_t generation_ = 0;
};

}  // namespace gd
