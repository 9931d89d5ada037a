#pragma once
// Label text as SDL textures: the game's embedded font rendered white at the pixel size the
// window needs (tinted when drawn, so colour and alpha tweens cost nothing), cached per
// (text, pixel size, wrap width, alignment) and freed when unused for a while.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>

#include "window/text_font.h"

namespace gd {

class Log;

class TextTextures {
 public:
  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    int pixelSize = 0;          // the size it was rendered at
  };

  TextTextures(SDL_Renderer* renderer, Log& log);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  bool ready() const { return font_.ready(); }
  // `align`: 0 left, 1 centre, 2 right; wrapPixels 0 breaks lines only at "\n". The text is
  // rendered at a size near `pixelSize`; scale by pixelSize / Text::pixelSize when drawing.
  Text get(const std::string& text, float pixelSize, int wrapPixels, int align);
  // The same in `tint`: once the same tint has been asked for in two frames running, a texture
  // with the tint in its pixels, `tinted` then true (colour and alpha modulation are the
  // software renderer's slowest path); until then the plain texture, to be modulated.
  Text get(const std::string& text, float pixelSize, int wrapPixels, int align, SDL_Color tint,
           bool& tinted);
  // While `on` (a picture drawn once, a screenshot), a tint goes into the pixels the first time
  // it is asked for, as a steady window's does.
  void tintAtOnce(bool on) { tintAtOnce_ = on; }
  void sweep();

 private:
  struct Entry {
    Text text;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  TextFont font_;
  using Key = std::tuple<std::string, int, int, int>;  // text, size, wrap, alignment
  std::map<Key, Entry> cache_;
  std::map<Key, uint64_t> tintAsked_;  // the frame a tinted texture was last asked for
  uint64_t frame_ = 0;
  bool tintAtOnce_ = false;
};

}  // namespace gd
