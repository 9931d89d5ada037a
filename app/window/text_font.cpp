/*
 * Turns text into white surfaces with one font object, resized as each request needs. render()
 * picks the size through renderSize() and the wrap width through renderWrap(), and measure()
 * renders the text and scales the result back, so both break lines alike. Without a font, render()
 * gives nullptr and measure() a zero size.
 */
#include "window/text_font.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/log.h"

namespace gd {
namespace {

constexpr int kMaxPixelSize = 400;

}  // namespace

TextFont::TextFont(Log& log) : log_(log) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log_.error(std::string("window: no font engine: ") + TTF_GetError());
    return;
  }
  const auto data = findAsset("fonts/game.ttf");
  if (!data) {
    log_.error("window: the game font is missing; labels are not drawn");
    return;
  }
  // SDL reads these bytes in place, so they must outlive the open font. The 1 below makes SDL_ttf
  // close the stream itself.
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
  font_ = rw ? TTF_OpenFontRW(rw, 1, 32) : nullptr;
  if (!font_) log_.error(std::string("window: cannot open the game font: ") + TTF_GetError());
  fontSize_ = 32;
}

TextFont::~TextFont() {
  if (font_) TTF_CloseFont(font_);
}

int TextFont::renderSize(float pixelSize) {
  const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
  if (px <= 24) return px;
  // Eight steps to each doubling above 24: 30 is 2.58 steps up, rounds to 3 and gives 31.
  const double step = std::round(8 * std::log2(px / 24.0));
  return std::min(kMaxPixelSize, static_cast<int>(std::lround(24 * std::exp2(step / 8))));
}

int TextFont::renderWrap(int wrapPixels, float pixelSize) {
  if (wrapPixels <= 0) return 0;
  // Never below 1, since 0 would turn wrapping off. A width of 200 asked at 30 becomes 206 at 31.
  return std::max(1, static_cast<int>(wrapPixels * renderSize(pixelSize) / pixelSize));
}

SDL_Surface* TextFont::render(const std::string& text, float pixelSize, int wrapPixels, int align) {
  // Written as a negation so that NaN is refused too.
  if (!font_ || text.empty() || !(pixelSize >= 1)) return nullptr;
  const int px = renderSize(pixelSize);
  // fontSize_ changes only on success, so a failed resize is tried again next time.
  if (px != fontSize_ && TTF_SetFontSize(font_, px) == 0) fontSize_ = px;
  TTF_SetFontWrappedAlign(font_, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
      font_, text.c_str(), SDL_Color{255, 255, 255, 255}, renderWrap(wrapPixels, pixelSize));
  if (!s) log_.warn(std::string("window: cannot render text: ") + TTF_GetError());
  return s;
}

TextFont::Size TextFont::measure(const std::string& text, float pixelSize, int wrapPixels,
                                 int align) {
  SDL_Surface* s = render(text, pixelSize, wrapPixels, align);
  if (!s) return {};
  const float k = pixelSize / static_cast<float>(renderSize(pixelSize));
  const Size out{s->w * k, s->h * k};
  SDL_FreeSurface(s);
  return out;
}

}  // namespace gd
