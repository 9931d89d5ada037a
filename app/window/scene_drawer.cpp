#include "window/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "art/art.h"
#include "platform/engine.h"
#include "window/label_box.h"

namespace gd {
namespace {

// The notice bar: its text and its padding in screen points.
constexpr float kNoticeText = 26, kNoticePad = 14, kNoticeMargin = 48;
// A frame whose edge lies this close to the screen's top or bottom, in screen points, and
// that spans this share of its width, is a bar along that edge.
constexpr float kBarReach = 16, kBarShare = 0.9f;

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(Color c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// FNV-1a over the bytes of each drawn thing, enough to notice any change of the picture.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
};

Uint8 lerp(Uint8 a, Uint8 b, float t) {
  return static_cast<Uint8>(std::lround(a + (b - a) * t));
}

uint32_t rgba(SDL_Color top, SDL_Color bottom, float t) {
  return lerp(top.r, bottom.r, t) | lerp(top.g, bottom.g, t) << 8 | lerp(top.b, bottom.b, t) << 16 |
         0xff000000u;
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, Log& log)
    : renderer_(renderer), art_(renderer, log), text_(renderer, log) {}

SceneDrawer::~SceneDrawer() {
  freeBackdrop();
  if (layer_) SDL_DestroyTexture(layer_);
}

uint64_t SceneDrawer::collect(Engine& engine, const Letterbox& box, int outputWidth,
                              int outputHeight) {
  box_ = box;
  screen_ = {static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
             static_cast<int>(std::ceil(box.width)), static_cast<int>(std::ceil(box.height))};
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
  std::swap(items_, previous_);
  items_.clear();
  const ViewPool& views = engine.views();
  const Camera& camera = engine.camera();
  const float unit = box.scale * camera.screenHeight / (2 * camera.orthoSize);  // px per unit
  art_.setUnit(unit);
  unit_ = unit;

  for (ViewId id : views.all()) {
    const View* v = views.get(id);
    const bool sprite = !v->sprite.image.empty() && v->sprite.shown && v->sprite.color.a > 0;
    const bool label =
        v->label.present && v->label.shown && !v->label.text.empty() && v->label.color.a > 0;
    if ((!sprite && !label) || !views.activeInHierarchy(id)) continue;
    const Vec3 s = views.worldScale(id);
    const ScreenPoint c = camera.worldToScreen(views.worldPosition(id));
    Item item;
    item.serial = v->serial();
    item.angle = -views.worldRotation(id);
    item.flipX = s.x < 0;
    item.flipY = s.y < 0;
    item.dst.x = box.x + c.x * box.scale;
    item.dst.y = box.y + c.y * box.scale;
    if (sprite) {
      item.order = v->sprite.order;
      item.what = v->sprite.image;
      item.dst.w = v->sprite.width * std::fabs(s.x) * unit;
      item.dst.h = v->sprite.height * std::fabs(s.y) * unit;
      item.color = toSdl(v->sprite.color);
      bleed(item);
      if (item.dst.w >= 0.25f && item.dst.h >= 0.25f && onScreen(item)) items_.push_back(item);
      item.bleed = false;
    }
    if (label) {
      item.label = true;
      item.order = v->label.order;
      item.what = v->label.text;
      const LabelAnchor a = anchorLabel(v->label, item.dst.x, item.dst.y, s, unit);
      item.textPixels = a.textPixels;
      item.wrap = a.wrap;
      item.align = a.align;
      item.color = toSdl(v->label.color);
      if (item.textPixels >= 1 && onScreen(item)) {
        if (v->label.outline.a > 0) pushOutline(item, toSdl(v->label.outline));
        items_.push_back(item);
      }
    }
  }
  // The keyboard cursor, over everything, framing what Enter would tap.
  if (const auto at = engine.keyCursor().shown()) {
    const ScreenPoint c = camera.worldToScreen(at->centre);
    Item item;
    item.order = std::numeric_limits<int>::max();
    item.serial = std::numeric_limits<uint64_t>::max();
    item.what = "ui_select";  // tinted cold, unlike the warm frame of a previewed cell
    item.dst = {box.x + c.x * box.scale, box.y + c.y * box.scale, at->width * unit * 1.1f,
                at->height * unit * 1.1f};
    item.color = {120, 225, 255, 255};
    items_.push_back(item);
  }
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.serial != b.serial) return a.serial < b.serial;
    return !a.label && b.label;  // a view's sprite under its own label
  });

  // One picture drawn in a hurry is drawn properly in this frame, and everything over it.
  if (art_.refine()) layerCount_ = 0;
  Digest d;
  d.add(outputWidth);
  d.add(outputHeight);
  d.add(art_.generation());
  for (const Item& i : items_) {
    d.add(i.what.data(), i.what.size());
    d.add(i.dst);
    d.add(i.textPixels);
    d.add(i.wrap);
    d.add(i.align);
    d.add(i.angle);
    d.add(i.color);
    d.add(i.flipX);
    d.add(i.flipY);
    d.add(i.bleed);
  }
  return d.h;
}

// On a window taller than the game's screen (a phone held upright), the picture behind the
// scene grows evenly until it covers the window, and a bar along the screen's top or bottom
// (a nine-slice frame, so it stretches without distortion) reaches on to the window's edge:
// no empty bands above and below, and everything else where it was.
void SceneDrawer::bleed(Item& item) const {
  const float above = box_.y, below = static_cast<float>(outputHeight_) - (box_.y + box_.height);
  if (above < 1 && below < 1) return;
  const float top = item.dst.y - item.dst.h / 2, bottom = item.dst.y + item.dst.h / 2;
  const float left = item.dst.x - item.dst.w / 2, right = item.dst.x + item.dst.w / 2;
  const bool wholeWidth = left <= box_.x + 1 && right >= box_.x + box_.width - 1;
  if (wholeWidth && top <= box_.y + 1 && bottom >= box_.y + box_.height - 1) {
    const float k = std::max(static_cast<float>(outputWidth_) / item.dst.w,
                             static_cast<float>(outputHeight_) / item.dst.h);
    if (k > 1) {
      item.dst.w *= k;
      item.dst.h *= k;
      item.dst.x = outputWidth_ / 2.0f;
      item.dst.y = outputHeight_ / 2.0f;
    }
    item.bleed = true;
    return;
  }
  if (!art::isNineSlice(item.what) || item.dst.w < kBarShare * box_.width) return;
  const float reach = kBarReach * box_.scale;
  // Its rounded corners go past the window's edge: the bar is fixed to the edge.
  const float past = art::nineSliceCorner(item.what) * unit_;
  float newTop = top, newBottom = bottom;
  if (above >= 1 && top <= box_.y + reach) newTop = std::min(top, -past);
  if (below >= 1 && bottom >= box_.y + box_.height - reach) {
    newBottom = std::max(bottom, outputHeight_ + past);
  }
  if (newTop == top && newBottom == bottom) return;
  item.dst.y = (newTop + newBottom) / 2;
  item.dst.h = newBottom - newTop;
  item.bleed = true;
}

// A column of `rows` pixels holding a vertical gradient, stretched across without smoothing:
// the same picture as a screen-sized texture, none of its memory.
SDL_Texture* SceneDrawer::gradientStrip(int rows, SDL_Color top, SDL_Color bottom, float offset,
                                        float span) {
  std::vector<uint32_t> px(static_cast<std::size_t>(std::max(1, rows)));
  for (std::size_t y = 0; y < px.size(); ++y) {
    px[y] = rgba(top, bottom, std::clamp((y - offset) / std::max(span, 1.0f), 0.0f, 1.0f));
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1,
                                     static_cast<int>(px.size()));
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, px.data(), 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

// The bars' gradient and the game screen's own behind every scene, made once per window size;
// the bars are copied only where they show, the screen's not at all when `covered`.
void SceneDrawer::drawBackdrop(bool covered) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!bars_ || backdropWidth_ != outputWidth_ || backdropHeight_ != outputHeight_ ||
      backdropScreen_.y != screen_.y || backdropScreen_.h != screen_.h) {
    freeBackdrop();
    backdropWidth_ = outputWidth_;
    backdropHeight_ = outputHeight_;
    backdropScreen_ = screen_;
    const int h = std::max(1, outputHeight_);
    bars_ = gradientStrip(h, {22, 14, 38, 255}, {6, 4, 12, 255}, 0, static_cast<float>(h));
    inside_ = gradientStrip(screen_.h, {44, 30, 72, 255}, {16, 10, 30, 255}, box_.y - screen_.y,
                            box_.height);
  }
  if (bars_) {
    const int w = std::max(1, outputWidth_), h = std::max(1, outputHeight_);
    const int top = std::clamp(screen_.y, 0, h), bottom = std::clamp(screen_.y + screen_.h, top, h);
    const int left = std::clamp(screen_.x, 0, w),
              right = std::clamp(screen_.x + screen_.w, left, w);
    // Above, below, left and right of the screen; the strip's rows match the output's.
    const SDL_Rect bands[] = {{0, 0, w, top},
                              {0, bottom, w, h - bottom},
                              {0, top, left, bottom - top},
                              {right, top, w - right, bottom - top}};
    for (const SDL_Rect& band : bands) {
      if (band.w <= 0 || band.h <= 0) continue;
      const SDL_Rect rows{0, band.y, 1, band.h};
      SDL_RenderCopy(renderer_, bars_, &rows, &band);
    }
  }
  if (inside_ && !covered) SDL_RenderCopy(renderer_, inside_, nullptr, &screen_);
  SDL_RenderSetClipRect(renderer_, &screen_);
}

void SceneDrawer::freeBackdrop() {
  if (bars_) SDL_DestroyTexture(bars_);
  if (inside_) SDL_DestroyTexture(inside_);
  bars_ = inside_ = nullptr;
}

// Where a sprite lands: a texture within a pixel of the wanted size is copied at its own size,
// not rescaled.
SDL_FRect SceneDrawer::spriteRect(const Item& item, SDL_Texture* texture) {
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const float w = std::fabs(tw - item.dst.w) < 1 ? static_cast<float>(tw) : item.dst.w;
  const float h = std::fabs(th - item.dst.h) < 1 ? static_cast<float>(th) : item.dst.h;
  return {std::round(item.dst.x - w / 2), std::round(item.dst.y - h / 2), w, h};
}

SceneDrawer::Sprite SceneDrawer::resolve(const Item& item) {
  Sprite s;
  float angle = item.angle;
  // An untinted square turned by quarter turns (the board's edge pieces) comes turned in its
  // pixels, and is drawn upright.
  const bool white = item.color.r == 255 && item.color.g == 255 && item.color.b == 255;
  const float turns = angle / 90;
  std::optional<ArtTextures::Found> turned;
  if (white && angle != 0 && turns == std::round(turns) && !item.flipX && !item.flipY) {
    turned = art_.turned(item.what, item.dst.w, item.dst.h, static_cast<int>(turns));
  }
  if (turned) {
    s.found = *turned;
    angle = 0;
  } else {
    s.found = art_.get(item.what, item.dst.w, item.dst.h, item.color);
  }
  s.angle = angle;
  if (!s.found.texture) return s;
  s.mod = s.found.tinted ? SDL_Color{255, 255, 255, 255} : item.color;
  s.dst = spriteRect(item, s.found.texture);
  int tw = 0, th = 0;
  SDL_QueryTexture(s.found.texture, nullptr, nullptr, &tw, &th);
  s.unscaled = s.dst.w == tw && s.dst.h == th;
  s.plain = s.mod.a == 255 && angle == 0 && !item.flipX && !item.flipY && s.unscaled;
  if (!s.plain) return s;
  s.at = {static_cast<int>(s.dst.x), static_cast<int>(s.dst.y), tw, th};
  s.solid = {s.at.x + s.found.solid.x, s.at.y + s.found.solid.y, s.found.solid.w, s.found.solid.h};
  if (s.solid.w > 0 && !SDL_IntersectRect(&s.solid, &screen_, &s.cover)) s.cover = {};
  return s;
}

namespace {

// `from` without `hole`: up to four bands (above, below, left, right). Returns their count.
int without(const SDL_Rect& from, const SDL_Rect& hole, SDL_Rect (&out)[4]) {
  SDL_Rect cut;
  if (!SDL_IntersectRect(&from, &hole, &cut)) {
    out[0] = from;
    return 1;
  }
  int n = 0;
  auto add = [&](int x, int y, int w, int h) {
    if (w > 0 && h > 0) out[n++] = {x, y, w, h};
  };
  add(from.x, from.y, from.w, cut.y - from.y);
  add(from.x, cut.y + cut.h, from.w, from.y + from.h - cut.y - cut.h);
  add(from.x, cut.y, cut.x - from.x, cut.h);
  add(cut.x + cut.w, cut.y, from.x + from.w - cut.x - cut.w, cut.h);
  return n;
}

}  // namespace

// A plain sprite is copied in parts: nothing where `hidden` (a later opaque copy paints over
// it anyway), its solid middle without blending, the rest blended. Each output pixel gets what
// one blended copy of the whole would give it, for less blending.
void SceneDrawer::drawSprite(const Item& item, const Sprite& s, const SDL_Rect* hidden) {
  SDL_Texture* texture = s.found.texture;
  if (!texture) return;
  SDL_SetTextureColorMod(texture, s.mod.r, s.mod.g, s.mod.b);
  SDL_SetTextureAlphaMod(texture, s.mod.a);
  if (s.plain) {
    SDL_Rect shown[4];
    const int n = hidden ? without(s.at, *hidden, shown) : (shown[0] = s.at, 1);
    auto copy = [&](const SDL_Rect& dst, SDL_BlendMode mode) {
      const SDL_Rect src{dst.x - s.at.x, dst.y - s.at.y, dst.w, dst.h};
      SDL_SetTextureBlendMode(texture, mode);
      SDL_RenderCopy(renderer_, texture, &src, &dst);
    };
    for (int i = 0; i < n; ++i) {
      SDL_Rect inside;
      if (s.solid.w <= 0 || !SDL_IntersectRect(&shown[i], &s.solid, &inside)) {
        copy(shown[i], SDL_BLENDMODE_BLEND);
        continue;
      }
      copy(inside, SDL_BLENDMODE_NONE);
      SDL_Rect rest[4];
      for (int j = 0, m = without(shown[i], inside, rest); j < m; ++j) {
        copy(rest[j], SDL_BLENDMODE_BLEND);
      }
    }
    return;
  }
  if (s.found.flat && s.angle == 0) {
    // A shade over the screen: a filled rectangle in the modulated colour blends each pixel
    // exactly as the stretched texture would, on the software renderer's fast path.
    auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>(a * b / 255); };
    const SDL_Color c = s.found.colour;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, times(c.r, s.mod.r), times(c.g, s.mod.g), times(c.b, s.mod.b),
                           times(c.a, s.mod.a));
    SDL_RenderFillRectF(renderer_, &s.dst);
    return;
  }
  const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  // An opaque picture drawn upright and unfaded at its own size (flipped) is copied, not
  // blended. (Scaled, the two paths filter differently.)
  const bool copy = s.found.opaque && s.mod.a == 255 && s.angle == 0 && s.unscaled;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (s.angle == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &s.dst);
  } else {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &s.dst, s.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

// The last of the first `to` items that hides the whole game screen (an opaque, upright,
// unfaded picture over all of it), or 0 when none does; `covered` says whether one did.
// Nothing under it needs drawing.
std::size_t SceneDrawer::lastCover(std::size_t to, bool& covered) {
  covered = false;
  for (std::size_t i = to; i-- > 0;) {
    const Item& item = items_[i];
    if (item.label || item.color.a != 255 || item.angle != 0 || item.dst.w < screen_.w ||
        item.dst.h < screen_.h) {
      continue;
    }
    const ArtTextures::Found found = art_.get(item.what, item.dst.w, item.dst.h);
    if (!found.texture || !found.opaque) continue;
    const SDL_FRect r = spriteRect(item, found.texture);
    const bool whole = r.w == std::floor(r.w) && r.h == std::floor(r.h);
    if (whole && r.x <= screen_.x && r.y <= screen_.y && r.x + r.w >= screen_.x + screen_.w &&
        r.y + r.h >= screen_.y + screen_.h) {
      covered = true;
      return i;
    }
  }
  return 0;
}

// The backdrop and the first `to` items, from scratch.
void SceneDrawer::drawFrom(std::size_t to) {
  bool covered = false;
  const std::size_t first = lastCover(to, covered);
  drawBackdrop(covered);
  drawItems(first, to);
}

void SceneDrawer::drawLabel(const Item& item) {
  bool tinted = false;
  const TextTextures::Text t =
      text_.get(item.what, item.textPixels, item.wrap, item.align, item.color, tinted);
  if (!t.texture) return;
  const float k = item.textPixels / static_cast<float>(t.pixelSize);
  const SDL_FRect dst = labelRect({item.dst.x, item.dst.y, item.textPixels, item.wrap, item.align},
                                  t.width * k, t.height * k);
  const SDL_Color mod = tinted ? SDL_Color{255, 255, 255, 255} : item.color;
  SDL_SetTextureColorMod(t.texture, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(t.texture, mod.a);
  if (item.angle == 0) {
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
  } else {
    const SDL_FPoint pivot{item.dst.x - dst.x, dst.h / 2};
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, item.angle, &pivot, SDL_FLIP_NONE);
  }
}

float SceneDrawer::noticeHeight(const std::string& notice, float screenWidth) {
  if (notice == noticeMeasured_) return noticePoints_;
  const TextTextures::Text t =
      text_.get(notice, kNoticeText, static_cast<int>(screenWidth - kNoticeMargin), 1);
  noticeMeasured_ = notice;
  noticePoints_ =
      t.texture ? t.height * kNoticeText / static_cast<float>(t.pixelSize) + 2 * kNoticePad : 0;
  return noticePoints_;
}

// The notice bar goes under the game's screen, in the room the window leaves for it there
// (noticeHeight()): never over the score and the coins at the top, nor over the bottom bar's
// goal and moves or a menu's buttons. Drawn by a front end that left no room, it lies over the
// bottom of the screen.
void SceneDrawer::drawNotice(const std::string& notice) {
  const float px = kNoticeText * box_.scale;
  const TextTextures::Text t =
      text_.get(notice, px, static_cast<int>(box_.width - kNoticeMargin * box_.scale), 1);
  if (!t.texture) return;
  const float k = px / static_cast<float>(t.pixelSize);
  const float w = t.width * k, h = t.height * k, pad = kNoticePad * box_.scale;
  const float barHeight = h + 2 * pad;
  const float below = static_cast<float>(outputHeight_) - (box_.y + box_.height);
  const float top =
      below >= barHeight - 1 ? box_.y + box_.height : box_.y + box_.height - barHeight;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 120, 24, 36, 230);
  const SDL_FRect bar{0, top, static_cast<float>(outputWidth_), barHeight};
  SDL_RenderFillRectF(renderer_, &bar);
  const SDL_FRect dst{box_.x + (box_.width - w) / 2, top + pad, w, h};
  SDL_SetTextureColorMod(t.texture, 255, 240, 220);
  SDL_SetTextureAlphaMod(t.texture, 255);
  SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

// Whether any of the item can fall on the game screen (everything is clipped to it): one far
// outside needs no texture. Each glyph of a label is within an em wide and its lines within
// two ems tall, whatever its wrapping and alignment.
void SceneDrawer::pushOutline(const Item& label, SDL_Color color) {
  const float d = std::max(1.0f, label.textPixels * 0.07f);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      Item copy = label;
      copy.dst.x += static_cast<float>(dx) * d;
      copy.dst.y += static_cast<float>(dy) * d;
      copy.color = color;
      items_.push_back(copy);
    }
  }
}

bool SceneDrawer::onScreen(const Item& item) const {
  const float reach = item.label ? item.textPixels * 3 * (static_cast<float>(item.what.size()) + 1)
                                 : std::hypot(item.dst.w, item.dst.h) / 2;
  return item.dst.x + reach >= screen_.x && item.dst.x - reach <= screen_.x + screen_.w &&
         item.dst.y + reach >= screen_.y && item.dst.y - reach <= screen_.y + screen_.h;
}

bool SceneDrawer::same(const Item& a, const Item& b) {
  auto rect = [](const SDL_FRect& r) { return std::tie(r.x, r.y, r.w, r.h); };
  auto colour = [](const SDL_Color& c) { return std::tie(c.r, c.g, c.b, c.a); };
  return a.label == b.label && a.what == b.what && rect(a.dst) == rect(b.dst) &&
         a.textPixels == b.textPixels && a.wrap == b.wrap && a.align == b.align &&
         a.angle == b.angle && a.flipX == b.flipX && a.flipY == b.flipY &&
         colour(a.color) == colour(b.color);
}

// How many of this frame's items, from the bottom, are as they were last frame.
std::size_t SceneDrawer::unchangedPrefix() const {
  const std::size_t n = std::min(items_.size(), previous_.size());
  std::size_t i = 0;
  while (i < n && same(items_[i], previous_[i])) ++i;
  return i;
}

// Brings the layer up to the first `stable` items: kept while its items stay put, extended
// when more of them settle, drawn afresh when one of its own changed. Returns whether the
// layer now holds the backdrop and the first layerCount_ items.
bool SceneDrawer::updateLayer(std::size_t stable) {
  if (stable == 0 || !SDL_RenderTargetSupported(renderer_)) {
    layerCount_ = 0;
    return false;
  }
  if (!layer_ || layerWidth_ != outputWidth_ || layerHeight_ != outputHeight_) {
    if (layer_) SDL_DestroyTexture(layer_);
    // The window's own pixel format, so that blending into the layer matches blending into
    // the window and the copy out of it is exact.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 format =
        window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    layer_ =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, outputWidth_, outputHeight_);
    layerWidth_ = outputWidth_;
    layerHeight_ = outputHeight_;
    layerCount_ = 0;
    if (!layer_) return false;
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  }
  if (layerCount_ == stable) return true;
  std::size_t from = layerCount_;
  if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
    layerCount_ = 0;
    return false;
  }
  if (stable < layerCount_ || layerCount_ == 0) {
    drawFrom(stable);
  } else {
    SDL_RenderSetClipRect(renderer_, &screen_);
    drawItems(from, stable);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  layerCount_ = stable;
  return true;
}

void SceneDrawer::drawItems(std::size_t from, std::size_t to) {
  sprites_.assign(to - from, Sprite{});
  for (std::size_t i = from; i < to; ++i) {
    if (!items_[i].label) sprites_[i - from] = resolve(items_[i]);
  }
  bool clipped = true;  // callers clip to the game screen
  for (std::size_t i = from; i < to; ++i) {
    if (items_[i].bleed == clipped) {
      clipped = !items_[i].bleed;
      SDL_RenderSetClipRect(renderer_, clipped ? &screen_ : nullptr);
    }
    if (items_[i].label) {
      drawLabel(items_[i]);
      continue;
    }
    // The later opaque copy that hides most of this sprite, if any.
    const Sprite& s = sprites_[i - from];
    const SDL_Rect* hidden = nullptr;
    long most = 0;
    if (s.plain) {
      for (std::size_t j = i + 1; j < to; ++j) {
        const SDL_Rect& cover = sprites_[j - from].cover;
        SDL_Rect cut;
        if (cover.w > 0 && SDL_IntersectRect(&s.at, &cover, &cut) &&
            static_cast<long>(cut.w) * cut.h > most) {
          most = static_cast<long>(cut.w) * cut.h;
          hidden = &cover;
        }
      }
    }
    drawSprite(items_[i], s, hidden);
  }
  if (!clipped) SDL_RenderSetClipRect(renderer_, &screen_);
}

void SceneDrawer::render(const std::string& notice) {
  art_.sweep();
  text_.sweep();
  if (updateLayer(unchangedPrefix())) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    SDL_RenderSetClipRect(renderer_, &screen_);
    drawItems(layerCount_, items_.size());
  } else {
    drawFrom(items_.size());
  }
  if (!notice.empty()) drawNotice(notice);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace gd
