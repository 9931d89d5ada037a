#include "window/text_textures.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/log.h"

namespace gd {
namespace {

constexpr uint64_t kKeepFrames = 300;
constexpr int kMaxPixelSize = 400;

// Small sizes exactly; larger ones in steps of about 9%, so a label whose scale is tweened
// reuses a few renderings instead of making one per frame.
int quantise(float pixelSize) {
  const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
  if (px <= 24) return px;
  const double step = std::round(8 * std::log2(px / 24.0));
  return std::min(kMaxPixelSize, static_cast<int>(std::lround(24 * std::exp2(step / 8))));
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log_.error(std::string("window: no font engine: ") + TTF_GetError());
    return;
  }
  const auto data = findAsset("fonts/game.ttf");
  if (!data) {
    log_.error("window: the game font is missing; labels are not drawn");
    return;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
  font_ = rw ? TTF_OpenFontRW(rw, 1, 32) : nullptr;
  if (!font_) log_.error(std::string("window: cannot open the game font: ") + TTF_GetError());
  fontSize_ = 32;
}

TextTextures::~TextTextures() {
  for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.text.texture);
  if (font_) TTF_CloseFont(font_);
}

TextTextures::Text TextTextures::get(const std::string& text, float pixelSize, int wrapPixels,
                                     int align) {
  if (!font_ || text.empty() || !(pixelSize >= 1)) return {};
  const int px = quantise(pixelSize);
  // The wrap width scales with the rendering size, so the lines break where they should.
  const int wrap = wrapPixels > 0 ? std::max(1, static_cast<int>(wrapPixels * px / pixelSize)) : 0;
  const auto key = std::make_tuple(text, px, wrap, align);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  if (px != fontSize_ && TTF_SetFontSize(font_, px) == 0) fontSize_ = px;
  TTF_SetFontWrappedAlign(font_, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
  if (!s) {
    log_.warn(std::string("window: cannot render text: ") + TTF_GetError());
    cache_[key] = Entry{{}, frame_};
    return {};
  }
  Text out;
  out.texture = SDL_CreateTextureFromSurface(renderer_, s);
  out.width = s->w;
  out.height = s->h;
  out.pixelSize = px;
  SDL_FreeSurface(s);
  if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  cache_[key] = Entry{out, frame_};
  return out;
}

void TextTextures::sweep() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gd
