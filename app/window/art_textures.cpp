#include "window/art_textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/art.h"
#include "platform/log.h"

namespace gd {
namespace {

// Density steps run in factors of the square root of two from 8 pixels per unit, so a texture
// is never drawn shrunk by more than 1.41 (sharp) unless a larger one is already at hand.
constexpr float kBaseDensity = 8;
constexpr int kMaxStep = 12;    // 512 pixels per unit
constexpr int kReuseSteps = 4;  // reuse a texture up to four times larger than needed
constexpr long kMaxPixels = 4L << 20;
constexpr uint64_t kKeepFrames = 600;

int densityOf(int step) {
  return static_cast<int>(std::lround(kBaseDensity * std::exp2(step / 2.0)));
}

int stepFor(float pixelsPerUnit) {
  if (!(pixelsPerUnit > kBaseDensity)) return 0;
  return std::min(kMaxStep,
                  static_cast<int>(std::ceil(2 * std::log2(pixelsPerUnit / kBaseDensity) - 1e-3)));
}

}  // namespace

ArtTextures::~ArtTextures() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SDL_Texture* ArtTextures::upload(int width, int height, const void* pixels) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    log_.warn(std::string("window: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, pixels, width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// A soft white rounded square; drawn in the sprite's colour where an image is missing.
SDL_Texture* ArtTextures::placeholder() {
  if (placeholder_) return placeholder_;
  constexpr int n = 64;
  constexpr float radius = 14, half = n / 2.0f;
  std::vector<uint32_t> px(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float qx = std::max(std::fabs(x + 0.5f - half) - (half - radius - 2), 0.0f);
      const float qy = std::max(std::fabs(y + 0.5f - half) - (half - radius - 2), 0.0f);
      const float d = std::sqrt(qx * qx + qy * qy) - radius;
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      const auto a = static_cast<uint32_t>(cover * 200);
      px[y * n + x] = (a << 24) | 0xffffffu;
    }
  }
  placeholder_ = upload(n, n, px.data());
  return placeholder_;
}

ArtTextures::Found ArtTextures::get(std::string_view image, float pixelsPerUnit) {
  const int want = stepFor(pixelsPerUnit);
  std::string name(image);
  auto it = textures_.lower_bound({name, want});
  if (it != textures_.end() && it->first.first == name && it->first.second <= want + kReuseSteps) {
    it->second.lastUsed = frame_;
    return {it->second.texture, false};
  }
  if (unknown_.count(name)) return {placeholder(), true};

  const auto size = art::naturalSize(name);
  if (!size) {
    unknown_.insert(name);
    log_.warn("window: no art for image \"" + name + "\"; drawing a placeholder");
    return {placeholder(), true};
  }
  int step = want;
  while (step > 0 && static_cast<long>(size->w * densityOf(step)) *
                             static_cast<long>(size->h * densityOf(step)) >
                         kMaxPixels) {
    --step;
  }
  auto drawn = art::drawTemplate(name, densityOf(step));
  SDL_Texture* t = drawn ? upload(drawn->width, drawn->height, drawn->pixels.data()) : nullptr;
  if (!t) {
    unknown_.insert(name);
    log_.warn("window: cannot draw image \"" + name + "\"; drawing a placeholder");
    return {placeholder(), true};
  }
  textures_[{name, step}] = Entry{t, frame_};
  return {t, false};
}

void ArtTextures::sweep() {
  ++frame_;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gd
