#pragma once
// The game's embedded font, opened once: renders a label's text white at the pixel size the
// window needs, and measures the box a label's text covers when drawn. The window's textures
// and the layout tests both go through here, so what is tested is what is drawn.

#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

namespace gd {

class Log;

class TextFont {
 public:
  struct Size {
    float width = 0, height = 0;  // pixels at the asked size
  };

  explicit TextFont(Log& log);
  ~TextFont();
  TextFont(const TextFont&) = delete;
  TextFont& operator=(const TextFont&) = delete;

  bool ready() const { return font_ != nullptr; }
  // The size the text is rendered at for an asked size: small sizes exactly, larger ones in
  // steps of about 9%, so a label whose scale is tweened reuses a few renderings.
  static int renderSize(float pixelSize);
  // The wrap width at the rendering size, so the lines break where they should.
  static int renderWrap(int wrapPixels, float pixelSize);
  // `align`: 0 left, 1 centre, 2 right; wrapPixels 0 breaks lines only at "\n". Renders at
  // renderSize(pixelSize); the caller owns the surface. nullptr when nothing can be drawn.
  SDL_Surface* render(const std::string& text, float pixelSize, int wrapPixels, int align);
  // The drawn size of the text at pixelSize (the rendering scaled to the asked size).
  Size measure(const std::string& text, float pixelSize, int wrapPixels, int align);

 private:
  Log& log_;
  TTF_Font* font_ = nullptr;
  int fontSize_ = 0;
};

}  // namespace gd
