#include "window/text_textures.h"

namespace gd {
namespace {

constexpr uint64_t kKeepFrames = 300;

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, Log& log) : renderer_(renderer), font_(log) {}

TextTextures::~TextTextures() {
  for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.text.texture);
}

TextTextures::Text TextTextures::get(const std::string& text, float pixelSize, int wrapPixels,
                                     int align) {
  if (!font_.ready() || text.empty() || !(pixelSize >= 1)) return {};
  const int px = TextFont::renderSize(pixelSize);
  const auto key = std::make_tuple(text, px, TextFont::renderWrap(wrapPixels, pixelSize), align);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  SDL_Surface* s = font_.render(text, pixelSize, wrapPixels, align);
  if (!s) {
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
