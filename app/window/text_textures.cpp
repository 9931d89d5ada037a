/*
 * Keeps rendered labels as textures, so a text is rendered again only when its size, wrap,
 * alignment or steady tint changes. Plain and tinted renderings share one cache, and failures are
 * kept there too, with no texture. sweep() advances the frame count that both the expiry of
 * entries and the test for a steady tint rely on, so it has to run once a frame.
 */
#include "window/text_textures.h"

#include <cstdint>

namespace gd {
namespace {

constexpr uint64_t kKeepFrames = 300;

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, Log& log) : renderer_(renderer), font_(log) {}

// Has to run while the renderer still exists, as SDL frees a renderer's textures along with it.
TextTextures::~TextTextures() {
  for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.text.texture);
}

TextTextures::Text TextTextures::get(const std::string& text, float pixelSize, int wrapPixels,
                                     int align) {
  // Written as a negation so that a NaN size is turned away too.
  if (!font_.ready() || text.empty() || !(pixelSize >= 1)) return {};
  const int px = TextFont::renderSize(pixelSize);
  const auto key = std::make_tuple(text, px, TextFont::renderWrap(wrapPixels, pixelSize), align);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  SDL_Surface* s = font_.render(text, pixelSize, wrapPixels, align);
  if (!s) {
    // Remembered as empty, so a text that cannot be rendered is not tried again each frame.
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

TextTextures::Text TextTextures::get(const std::string& text, float pixelSize, int wrapPixels,
                                     int align, SDL_Color tint, bool& tinted) {
  tinted = false;
  // Fetched even when a tinted copy exists: it is the fallback, and asking keeps it from expiring.
  const Text plain = get(text, pixelSize, wrapPixels, align);
  if (!plain.texture || (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255)) {
    return plain;
  }
  std::string name = text;
  // The zero byte and the four colour bytes keep this key apart from the plain text's.
  name += '\0';
  for (Uint8 c : {tint.r, tint.g, tint.b, tint.a}) name += static_cast<char>(c);
  const Key key{name, plain.pixelSize, TextFont::renderWrap(wrapPixels, pixelSize), align};
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    tinted = it->second.text.texture != nullptr;
    return tinted ? it->second.text : plain;
  }
  const auto [asked, first] = tintAsked_.try_emplace(key, frame_);
  // Steady means also asked for in the frame before: first asked in frame 7 gives the plain
  // texture, again in frame 8 makes the tinted one. A second request within frame 7 does not
  // count, and a fading colour never gets a texture per step.
  const bool steady = tintAtOnce_ || (!first && asked->second + 1 == frame_);
  asked->second = frame_;
  if (!steady) return plain;
  tintAsked_.erase(key);
  SDL_Surface* rendered = font_.render(text, pixelSize, wrapPixels, align);
  SDL_Surface* s =
      rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(rendered);
  Text out = plain;
  out.texture = nullptr;
  if (s && SDL_LockSurface(s) == 0) {
    // As the renderer modulates: each channel times the tint's, over 255, rounded down.
    const Uint8 by[4] = {tint.b, tint.g, tint.r, tint.a};  // ARGB8888, lowest byte first
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        uint32_t p = 0;
        // A channel of 200 under a tint of 128 becomes 25600 / 255, so 100.
        for (int i = 0; i < 4; ++i) p |= ((row[x] >> (8 * i) & 0xffu) * by[i] / 255) << (8 * i);
        row[x] = p;
      }
    }
    SDL_UnlockSurface(s);
    out.texture = SDL_CreateTextureFromSurface(renderer_, s);
  }
  SDL_FreeSurface(s);
  if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  cache_[key] = Entry{out, frame_};
  tinted = out.texture != nullptr;
  return tinted ? out : plain;
}

void TextTextures::sweep() {
  ++frame_;
  // A tint asked for in frame 5 survives the sweep into frame 6 and is dropped by the one into 7.
  std::erase_if(tintAsked_, [this](const auto& asked) { return asked.second + 1 < frame_; });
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
