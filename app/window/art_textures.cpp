#include "window/art_textures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "art/art.h"
#include "platform/log.h"

namespace gd {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxDensity = 1000;
constexpr long kMaxPixels = 4L << 20;
constexpr uint64_t kKeepFrames = 600;
constexpr int kHurryDivisor = 4;
// Only big pictures are worth drawing twice: each costs a frame when it is drawn properly.
constexpr long kHurryPixels = 256L * 256;

bool allOpaque(const std::vector<uint32_t>& rgba) {
  return std::all_of(rgba.begin(), rgba.end(), [](uint32_t p) { return p >> 24 == 0xff; });
}

// Below this many pixels, copying a solid middle apart from its blended frame saves less than
// the extra copies cost.
constexpr long kLeastSolid = 128L * 128;

// The widest-and-tallest all-opaque rectangle through the middle of a picture (a panel's
// inside, within its rounded frame), grown row by row from the middle one; empty when it
// would be small.
SDL_Rect solidRect(const std::vector<uint32_t>& px, int w, int h) {
  const int cx = w / 2, cy = h / 2;
  auto opaque = [&](int x, int y) { return px[static_cast<std::size_t>(y) * w + x] >> 24 == 0xff; };
  if (w <= 0 || h <= 0 || !opaque(cx, cy)) return {};
  // Each row's opaque run through the middle column, [left, right).
  std::vector<int> left(h, cx), right(h, cx);
  for (int y = 0; y < h; ++y) {
    if (!opaque(cx, y)) continue;
    int l = cx, r = cx + 1;
    while (l > 0 && opaque(l - 1, y)) --l;
    while (r < w && opaque(r, y)) ++r;
    left[y] = l;
    right[y] = r;
  }
  int top = cy, bottom = cy + 1, l = left[cy], r = right[cy];
  SDL_Rect best{l, cy, r - l, 1};
  for (;;) {
    const int upL = top > 0 ? std::max(l, left[top - 1]) : 0;
    const int upR = top > 0 ? std::min(r, right[top - 1]) : 0;
    const int downL = bottom < h ? std::max(l, left[bottom]) : 0;
    const int downR = bottom < h ? std::min(r, right[bottom]) : 0;
    if (upR - upL <= 0 && downR - downL <= 0) break;
    if (upR - upL >= downR - downL) {
      --top;
      l = upL;
      r = upR;
    } else {
      ++bottom;
      l = downL;
      r = downR;
    }
    if (static_cast<long>(r - l) * (bottom - top) > static_cast<long>(best.w) * best.h) {
      best = {l, top, r - l, bottom - top};
    }
  }
  if (static_cast<long>(best.w) * best.h < kLeastSolid) return {};
  return best;
}

}  // namespace

ArtTextures::~ArtTextures() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
  for (auto& [name, flat] : flat_) SDL_DestroyTexture(flat.texture);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
}

ArtTextures::ArtTextures(SDL_Renderer* renderer, Log& log)
    : renderer_(renderer),
      log_(log),
      cache_(art::DiskCache::defaultDir(), [&log](std::string_view line) { log.warn(line); }) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

ArtTextures::Entry ArtTextures::solidOf(const std::vector<uint32_t>& pixels, int width,
                                        int height) const {
  Entry e;
  e.opaque = allOpaque(pixels);
  if (e.opaque) {
    e.solid = {0, 0, width, height};
  } else if (software_) {
    e.solid = solidRect(pixels, width, height);
  }
  return e;
}

// Textures are ARGB8888, the order of the window's own pixels, so the software renderer
// blends them on its fast path (a texture in another order costs several times more to draw).
SDL_Texture* ArtTextures::upload(int width, int height, std::vector<uint32_t> pixels) {
  for (uint32_t& p : pixels) p = (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
  if (!t) {
    log_.warn(std::string("window: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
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
  placeholder_ = upload(n, n, std::move(px));
  return placeholder_;
}

// The template drawn to exactly width x height pixels: at the density of the larger need, then
// resampled on the other axis when the sprite is stretched unevenly. When `rough` may be taken,
// in a hurry, a big picture not on disk is drawn at a fraction of the density and left at that
// size for the renderer to stretch: a sixteenth of the work, drawn properly soon (refine()).
std::optional<art::Image> ArtTextures::drawExact(const std::string& name, float w, float h,
                                                 int width, int height, bool rough) {
  // The art set draws up to 1000 pixels per unit; a small tile stretched wider is resampled.
  int density = std::clamp(static_cast<int>(std::ceil(std::max(width / w, height / h) - 0.01f)), 1,
                           kMaxDensity);
  while (density > 1 &&
         static_cast<long>(w * density) * static_cast<long>(h * density) > kMaxPixels) {
    density = density * 3 / 4;
  }
  std::optional<art::Image> drawn = cache_.load(name, density);
  hurried_ = false;
  const long pixels = static_cast<long>(w * density) * static_cast<long>(h * density);
  if (!drawn && rough && hurry_ && pixels >= kHurryPixels) {
    drawn = art::drawTemplate(name, density / kHurryDivisor);
    hurried_ = drawn.has_value();
    if (hurried_) return drawn;
  }
  if (!drawn) {
    drawn = art::drawTemplate(name, density);
    if (drawn) cache_.store(name, density, *drawn);
  }
  if (!drawn) return std::nullopt;
  if (drawn->width == width && drawn->height == height) return drawn;
  art::Image out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  SDL_Surface* src =
      SDL_CreateRGBSurfaceWithFormatFrom(drawn->pixels.data(), drawn->width, drawn->height, 32,
                                         drawn->width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool ok = src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  if (!ok) return std::nullopt;
  return out;
}

std::optional<art::Image> ArtTextures::drawSized(const std::string& name, float w, float h,
                                                 int width, int height, bool rough) {
  if (unit_ <= 0 || !art::isNineSlice(name)) return drawExact(name, w, h, width, height, rough);
  hurried_ = false;
  return art::drawNineSlice(name, width, height, unit_);
}

std::string ArtTextures::keyName(std::string name) const {
  if (art::isNineSlice(name)) name += '\2' + std::to_string(std::lround(unit_ * 16));
  return name;
}

ArtTextures::Found ArtTextures::get(std::string_view image, float width, float height) {
  std::string name(image);
  auto known = natural_.find(name);
  if (known == natural_.end()) {
    const auto size = art::naturalSize(name);
    if (!size || !(size->w > 0 && size->h > 0)) {
      unknown_.insert(name);
      log_.warn("window: no art for image \"" + name + "\"; drawing a placeholder");
    }
    known = natural_.emplace(name, size ? std::pair{size->w, size->h} : std::pair{0.f, 0.f}).first;
    if (size && size->w > 0 && size->h > 0) findFlat(name, size->w, size->h);
  }
  if (unknown_.count(name)) return {placeholder(), true};
  if (auto flat = flat_.find(name); flat != flat_.end()) return found(flat->second);
  const auto [w, h] = known->second;
  const int pw = std::clamp(static_cast<int>(std::lround(width)), 1, kMaxSide);
  const int ph = std::clamp(static_cast<int>(std::lround(height)), 1, kMaxSide);
  const Key key{keyName(name), pw, ph};
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return found(it->second);
  }
  // A size asked for twice, in one frame or in two frames running, is drawn exactly: copying a
  // texture at its own size is sharp and, for the software renderer, far cheaper than scaling.
  // A size asked for once (a tween passing through) borrows the nearest larger texture of the
  // image meanwhile.
  Misses& m = misses_[name];
  if (m.frame != frame_) {
    m.before = m.frame + 1 == frame_ ? std::move(m.now) : std::vector<std::pair<int, int>>{};
    m.now.clear();
    m.frame = frame_;
  }
  const std::pair size{pw, ph};
  auto seen = [&size](const std::vector<std::pair<int, int>>& v) {
    return std::find(v.begin(), v.end(), size) != v.end();
  };
  // A nine-slice frame is cheap to draw, and one of another size would be stretched out of shape.
  const bool settled = exactAtOnce_ || seen(m.now) || seen(m.before) || art::isNineSlice(name);
  m.now.push_back(size);
  if (!settled) {
    Entry* best = nullptr;
    int bestWidth = 0;
    for (auto it = textures_.lower_bound(Key{std::get<0>(key), 0, 0});
         it != textures_.end() && std::get<0>(it->first) == std::get<0>(key); ++it) {
      const int tw = std::get<1>(it->first);
      if (!best || (tw >= pw && (bestWidth < pw || tw < bestWidth)) ||
          (bestWidth < pw && tw > bestWidth)) {
        best = &it->second;
        bestWidth = tw;
      }
    }
    if (best) {
      best->lastUsed = frame_;
      return found(*best);
    }
  }
  auto drawn = drawSized(name, w, h, pw, ph, true);
  const Entry shape = drawn ? solidOf(drawn->pixels, drawn->width, drawn->height) : Entry{};
  SDL_Texture* t = drawn ? upload(drawn->width, drawn->height, std::move(drawn->pixels)) : nullptr;
  if (!t) {
    unknown_.insert(name);
    log_.warn("window: cannot draw image \"" + name + "\"; drawing a placeholder");
    return {placeholder(), true};
  }
  const Entry& e = keep(key, t, shape);
  return found(e);
}

ArtTextures::Found ArtTextures::get(std::string_view image, float width, float height,
                                    SDL_Color tint) {
  const Found plain = get(image, width, height);
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  if (white || plain.placeholder || !plain.texture || flat_.count(image)) return plain;
  int tw = 0, th = 0;
  SDL_QueryTexture(plain.texture, nullptr, nullptr, &tw, &th);
  std::string name = keyName(std::string(image));
  name += '\0';
  for (Uint8 c : {tint.r, tint.g, tint.b, tint.a}) name += static_cast<char>(c);
  const Key key{name, tw, th};
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return found(it->second, true);
  }
  const auto [asked, first] = tintAsked_.try_emplace(key, frame_);
  const bool steady = exactAtOnce_ || (!first && asked->second + 1 == frame_);
  asked->second = frame_;
  const auto natural = natural_.find(image);
  if (!steady || natural == natural_.end()) return plain;
  auto drawn = drawSized(std::string(image), natural->second.first, natural->second.second, tw, th);
  if (!drawn) return plain;
  std::vector<uint32_t>* pixels = &drawn->pixels;
  // As the renderer modulates: each channel times the tint's, over 255, rounded down.
  for (uint32_t& p : *pixels) {
    uint32_t out = 0;
    const Uint8 by[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int i = 0; i < 4; ++i) out |= ((p >> (8 * i) & 0xffu) * by[i] / 255) << (8 * i);
    p = out;
  }
  const Entry shape = solidOf(*pixels, tw, th);
  SDL_Texture* t = upload(tw, th, std::move(*pixels));
  if (!t) return plain;
  tintAsked_.erase(key);
  const Entry& e = keep(key, t, shape);
  return found(e, true);
}

std::optional<ArtTextures::Found> ArtTextures::turned(std::string_view image, float width,
                                                      float height, int quarterTurns) {
  const Found plain = get(image, width, height);
  const int turns = ((quarterTurns % 4) + 4) % 4;
  if (plain.placeholder || !plain.texture || flat_.count(image)) return std::nullopt;
  int side = 0, th = 0;
  SDL_QueryTexture(plain.texture, nullptr, nullptr, &side, &th);
  // The renderer turns an odd-sided square about a point between pixels, and lands some turns
  // a pixel off where turned pixels would land: those it keeps turning itself.
  if (side != th || side % 2 != 0) return std::nullopt;
  if (turns == 0) return plain;
  std::string name(image);
  name += '\1';
  name += static_cast<char>('0' + turns);
  const Key key{name, side, side};
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return found(it->second);
  }
  const auto natural = natural_.find(image);
  if (natural == natural_.end()) return std::nullopt;
  auto drawn =
      drawExact(std::string(image), natural->second.first, natural->second.second, side, side);
  if (!drawn) return std::nullopt;
  const std::vector<uint32_t>* pixels = &drawn->pixels;
  std::vector<uint32_t> out(pixels->size());
  const auto n = static_cast<std::size_t>(side);
  for (std::size_t y = 0; y < n; ++y) {
    for (std::size_t x = 0; x < n; ++x) {
      // One quarter turn clockwise takes (x, y) to (n - 1 - y, x).
      std::size_t tx = x, ty = y;
      for (int t = 0; t < turns; ++t) std::tie(tx, ty) = std::pair{n - 1 - ty, tx};
      out[ty * n + tx] = (*pixels)[y * n + x];
    }
  }
  const Entry shape = solidOf(out, side, side);
  SDL_Texture* t = upload(side, side, std::move(out));
  if (!t) return std::nullopt;
  const Entry& e = keep(key, t, shape);
  return found(e);
}

// An image of one colour all over (a white square tinted into a screen-wide shade) is kept as
// a few pixels and stretched without smoothing: the same picture at any size, none of the
// memory or drawing of a screen-sized texture.
void ArtTextures::findFlat(const std::string& name, float w, float h) {
  constexpr int kProbe = 16;
  const int density = std::clamp(static_cast<int>(std::ceil(kProbe / std::min(w, h))), 1, 64);
  auto drawn = cache_.draw(name, density);
  if (!drawn || drawn->pixels.empty()) return;
  const uint32_t first = drawn->pixels.front();
  if (std::any_of(drawn->pixels.begin(), drawn->pixels.end(),
                  [first](uint32_t p) { return p != first; })) {
    return;
  }
  SDL_Texture* t = upload(4, 4, std::vector<uint32_t>(16, first));
  if (!t) return;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  Entry e{t, 0, first >> 24 == 0xff};
  e.flat = true;
  e.colour = {static_cast<Uint8>(first), static_cast<Uint8>(first >> 8),
              static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 24)};
  flat_.emplace(name, e);
}

const ArtTextures::Entry& ArtTextures::keep(const Key& key, SDL_Texture* texture,
                                            const Entry& shape) {
  return textures_[key] = Entry{texture, frame_, shape.opaque, shape.solid, hurried_};
}

bool ArtTextures::refine() {
  const auto it = std::find_if(textures_.begin(), textures_.end(),
                               [](const auto& entry) { return entry.second.hurried; });
  if (it == textures_.end()) return false;
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
  ++generation_;
  return true;
}

void ArtTextures::sweep() {
  ++frame_;
  std::erase_if(tintAsked_, [this](const auto& asked) { return asked.second + 1 < frame_; });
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
