#include "window/layout_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "art/art.h"
#include "platform/key_cursor.h"
#include "window/label_box.h"

namespace gd::testing {
namespace {

// Strict comparisons: spans that only touch, such as 0 to 10 and 10 to 20, do not overlap.
bool overlap(float a0, float a1, float b0, float b1) {
  return a0 < b1 && b0 < a1;
}

// The least room between two frames side by side, in world units (about 8 CSS pixels).
constexpr float kFrameGap = 0.12f;

// What share of the screen a panel opened over it covers at least, to hide the screen's frames.
constexpr float kPanelShare = 0.2f;

template <class R>
float area(const R& r) {
  return (r.x1 - r.x0) * (r.y1 - r.y0);
}

template <class R>
bool meets(const R& a, const R& b) {
  return overlap(a.x0, a.x1, b.x0, b.x1) && overlap(a.y0, a.y1, b.y0, b.y1);
}

bool isFrame(const std::string& image) {
  return art::textArea(image, 0.5f, 0.5f, 1, 1).has_value();
}

// A word of the text written as a program names things ("TopPlayers", "score_15K"), or "".
std::string rawName(const std::string& text) {
  std::string word;
  auto raw = [&] {
    if (word.find('_') != std::string::npos) return true;
    for (std::size_t i = 1; i < word.size(); ++i) {
      if (std::islower(static_cast<unsigned char>(word[i - 1])) &&
          std::isupper(static_cast<unsigned char>(word[i]))) {
        return true;
      }
    }
    return false;
  };
  for (char c : text + " ") {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      word += c;
      continue;
    }
    if (raw()) return word;
    word.clear();
  }
  return "";
}

bool within(const ViewPool& views, ViewId id, ViewId root) {
  // The climb starts at the view itself, so a root counts as within itself.
  for (ViewId at = id; at; at = views.get(at)->parent()) {
    if (at == root) return true;
  }
  return false;
}

}  // namespace

void LayoutCheck::measureFor(Engine& engine, const WindowSize& size) {
  const Camera& cam = engine.camera();
  size_ = size;
  overlay_ = false;
  box_ = Letterbox::fit(size.width, size.height, cam.screenWidth, cam.screenHeight);
  unit_ = box_.scale * cam.screenHeight / (2 * cam.orthoSize);
  screen_ = {box_.x, box_.y, box_.x + box_.width, box_.y + box_.height};
  problems_.clear();
}

std::set<std::string> LayoutCheck::subtree(Engine& engine, ViewId root, const WindowSize& size) {
  measureFor(engine, size);
  overlay_ = true;
  collect(engine, root);
  judge(engine, root,
        engine.sceneName() + " at " + size.name() + " with " + pathOf(engine, root) + " shown");
  return problems_;
}

std::set<std::string> LayoutCheck::visible(Engine& engine, const WindowSize& size) {
  measureFor(engine, size);
  collect(engine, ViewId{});
  judge(engine, ViewId{}, engine.sceneName() + " at " + size.name());
  return problems_;
}

std::set<std::string> LayoutCheck::scene(Engine& engine, const WindowSize& size) {
  visible(engine, size);
  const std::string where = engine.sceneName() + " at " + size.name();
  for (ViewId id : engine.views().all()) {
    if (!engine.views().get(id)->parent()) openEach(engine, id, where);
  }
  return problems_;
}

// Opens each hidden view under `id` (and `id` itself) in turn, with the views that stand in
// its place (siblings at the same spot: the other state of a two-state button) out of sight.
void LayoutCheck::openEach(Engine& engine, ViewId id, const std::string& where) {
  ViewPool& views = engine.views();
  View* v = views.get(id);
  // The tooltip is placed when it is shown, over the control it names; its own test checks it.
  if (v->name() == "tooltip") return;
  if (!v->active) {
    v->active = true;
    if (views.activeInHierarchy(id)) {
      std::vector<ViewId> others;
      for (ViewId sib : views.all()) {
        View* s = views.get(sib);
        if (sib != id && s->parent() == v->parent() && s->active && s->position == v->position) {
          others.push_back(sib);
        }
      }
      for (ViewId o : others) views.get(o)->active = false;
      // A picture that fades in when it is shown (a comic's panel) is judged faded in.
      std::vector<std::pair<float*, float>> faded;
      for (ViewId at : views.all()) {
        View* u = views.get(at);
        if (!within(views, at, id)) continue;
        for (float* a : {&u->sprite.color.a, &u->label.color.a}) {
          if (*a == 0) faded.emplace_back(a, *a);
        }
      }
      for (auto& [a, was] : faded) *a = 1;
      collect(engine, id);
      judge(engine, id, where + " with " + pathOf(engine, id) + " open");
      for (ViewId child : std::vector<ViewId>(v->children())) openEach(engine, child, where);
      for (auto& [a, was] : faded) *a = was;
      for (ViewId o : others) views.get(o)->active = true;
    }
    v->active = false;
    return;
  }
  for (ViewId child : std::vector<ViewId>(v->children())) openEach(engine, child, where);
}

void LayoutCheck::collect(Engine& engine, ViewId root) {
  const ViewPool& views = engine.views();
  things_.clear();
  covers_.clear();
  for (ViewId id : views.all()) {
    if (!views.activeInHierarchy(id)) continue;
    const View* v = views.get(id);
    const bool mine = !root || within(views, id, root);
    if (v->label.present && v->label.shown && !v->label.text.empty() && v->label.color.a > 0) {
      Thing t = labelThing(engine, id);
      t.mine = mine;
      if (meets(t.box, screen_)) things_.push_back(std::move(t));
    }
    const Sprite& s = v->sprite;
    if (s.image.empty() || !s.shown || s.color.a <= 0.05f) continue;
    const Rect r = spriteBox(engine, id);
    if (!meets(r, screen_)) continue;
    // Opaque panels and dark covers hide what lies under them.
    if ((s.image == "ui_white" && s.color.a >= 0.5f) ||
        (s.image == "ui_panel" && s.color.a >= 0.9f)) {
      covers_.push_back({id, "", r, Thing::Kind::Frame, s.image, mine, s.order, v->serial()});
    }
    if (s.image == "ui_white") continue;
    if (isFrame(s.image)) {
      things_.push_back(
          {id, pathOf(engine, id), r, Thing::Kind::Frame, s.image, mine, s.order, v->serial()});
      continue;
    }
    if (s.image == "bg_menu") {
      // A background dimmed well down no longer competes with the text over it.
      if (std::max({s.color.r, s.color.g, s.color.b}) < 0.5f) continue;
      for (const art::Region& b : art::busyRegions(s.image)) {
        const float w = r.x1 - r.x0, h = r.y1 - r.y0;
        things_.push_back({id,
                           "the background's crystals",
                           {r.x0 + b.x0 * w, r.y0 + b.y0 * h, r.x0 + b.x1 * w, r.y0 + b.y1 * h},
                           Thing::Kind::Picture,
                           "",
                           mine,
                           s.order,
                           v->serial()});
      }
      continue;
    }
    things_.push_back(
        {id, pathOf(engine, id), r, Thing::Kind::Picture, s.image, mine, s.order, v->serial()});
  }
  std::erase_if(things_, [&](const Thing& t) { return covered(t, t); });
}

// Whether a cover drawn over `under` holds the whole of `on` (which is drawn over the cover, or
// is `under` itself): then nothing of `under` shows there.
bool LayoutCheck::covered(const Thing& under, const Thing& on) const {
  return std::any_of(covers_.begin(), covers_.end(), [&](const Thing& c) {
    if (c.id == under.id || c.id == on.id || !drawnOver(c, under)) return false;
    // Comparing addresses tells a thing tested against itself from a real pair; only for a pair
    // must the cover also lie below `on`.
    if (&on != &under && drawnOver(c, on)) return false;
    // One cover has to hold the whole box; two that hide it only together do not count.
    return c.box.x0 <= on.box.x0 && c.box.y0 <= on.box.y0 && c.box.x1 >= on.box.x1 &&
           c.box.y1 >= on.box.y1;
  });
}

void LayoutCheck::judge(Engine& engine, ViewId root, const std::string& where) {
  for (std::size_t i = 0; i < things_.size(); ++i) {
    if (things_[i].kind == Thing::Kind::Label) judgeLabel(engine, i, where);
  }
  judgeFrames(engine, where);
  if (size_.cssPixel > 0) judgeControls(engine, root, where);
}

void LayoutCheck::judgeLabel(Engine& engine, std::size_t i, const std::string& where) {
  const ViewPool& views = engine.views();
  const Thing& t = things_[i];
  const std::string& words = views.get(t.id)->label.text;
  const std::string text = "\"" + words + "\" (" + t.name + ")";
  if (t.mine) {
    if (t.box.x0 < screen_.x0 || t.box.y0 < screen_.y0 || t.box.x1 > screen_.x1 ||
        t.box.y1 > screen_.y1) {
      problems_.insert(where + ": " + text + " runs off the screen");
    }
    if (size_.cssPixel > 0 && t.textPixels / size_.cssPixel < leastText_.css) {
      leastText_ = {t.textPixels / size_.cssPixel, where + ": " + text};
    }
    if (size_.cssPixel > 0 && t.textPixels / size_.cssPixel < kLeastTextCss - 0.05f) {
      problems_.insert(where + ": " + text + " is " +
                       std::to_string(std::lround(t.textPixels / size_.cssPixel)) +
                       " CSS px high, under " + std::to_string(std::lround(kLeastTextCss)));
    }
    if (const std::string raw = rawName(words); !raw.empty()) {
      problems_.insert(where + ": " + text + " shows the raw name \"" + raw + "\"");
    }
  }
  for (std::size_t j = 0; j < things_.size(); ++j) {
    const Thing& o = things_[j];
    if (j == i || !(t.mine || o.mine) || !meets(t.box, o.box)) continue;
    if (covered(drawnOver(o, t) ? t : o, drawnOver(o, t) ? o : t)) continue;
    if (alternatives(engine, t.id, o.id)) continue;
    switch (o.kind) {
      case Thing::Kind::Frame:
        if (!t.mine || (drawnOver(o, t) && modalOver(engine, o, t))) break;
        if (inBadgeOn(engine, t, o)) break;
        if (!insideTextArea(o, t.box)) {
          problems_.insert(where + ": " + text + " crosses the border of " + o.name);
        } else if (!clearInside(o, t.box, kClearanceX * t.textPixels, kClearanceY * t.textPixels)) {
          problems_.insert(where + ": " + text + " touches the border of " + o.name);
        }
        break;
      case Thing::Kind::Label:
        if (j > i || !o.mine) {
          problems_.insert(where + ": " + text + " overlaps \"" + views.get(o.id)->label.text +
                           "\" (" + o.name + ")");
        }
        break;
      case Thing::Kind::Picture: {
        // A text written on its own picture, centred on it (a badge, a mark) is meant so.
        const View* label = views.get(t.id);
        if (o.id == label->parent() && label->position == Vec3{}) break;
        // Outlined, a text stays readable over the background's picture.
        if (o.image.empty() && label->label.outline.a > 0) break;
        if (t.mine && !framedOver(t, o))
          problems_.insert(where + ": " + text + " sits on " + o.name);
        break;
      }
    }
  }
}

// Two frames either lie one inside the other's text area (a button on a panel) or apart: one
// over the other's border hides a part of it and reads as a mistake (a message panel over the
// item labels, a button on a panel's edge). A big panel opened over the screen may hide the
// screen's own frames, and so may an overlay checked on its own (a tooltip); a bar or a banner
// may not.
void LayoutCheck::judgeFrames(Engine& engine, const std::string& where) {
  for (std::size_t i = 0; i < things_.size(); ++i) {
    const Thing& a = things_[i];
    if (a.kind != Thing::Kind::Frame) continue;
    for (std::size_t j = i + 1; j < things_.size(); ++j) {
      const Thing& b = things_[j];
      const float gap = kFrameGap * unit_;
      const Rect near{a.box.x0 - gap, a.box.y0 - gap, a.box.x1 + gap, a.box.y1 + gap};
      if (b.kind != Thing::Kind::Frame || !(a.mine || b.mine) || !meets(near, b.box)) continue;
      const Thing& over = drawnOver(a, b) ? a : b;
      const Thing& under = &over == &a ? b : a;
      const bool panel = modalOver(engine, over, under);
      const bool overlay = overlay_ && over.mine && !under.mine;
      if (panel || overlay || covered(under, over)) continue;
      if (alternatives(engine, a.id, b.id) || badgeOn(engine, over, under)) continue;
      if (!outlinesMeet(a, b)) continue;
      if (nestedIn(a, b) || nestedIn(b, a)) continue;
      problems_.insert(where + ": " + over.name + " lies over the border of " + under.name);
    }
  }
}

// Whether `over` is a big panel over the screen that hides `under`, a view of the screen and
// not its own: one opened over the screen, or one that catches the taps meant for what it
// covers.
bool LayoutCheck::modalOver(Engine& engine, const Thing& over, const Thing& under) const {
  if (area(over.box) < kPanelShare * area(screen_) || within(engine.views(), under.id, over.id)) {
    return false;
  }
  return (over.mine && !under.mine) || engine.views().get(over.id)->collider.present;
}

// Points over `region`, at most two pixels apart (and at most 64 a side), for the tests of
// shapes below.
template <class F>
bool LayoutCheck::anyPoint(const Rect& region, F&& f) const {
  auto steps = [](float span) { return std::clamp(static_cast<int>(std::ceil(span / 2)), 1, 64); };
  const int nx = steps(region.x1 - region.x0), ny = steps(region.y1 - region.y0);
  for (int i = 0; i <= nx; ++i) {
    for (int k = 0; k <= ny; ++k) {
      const float x = region.x0 + (region.x1 - region.x0) * static_cast<float>(i) / nx;
      const float y = region.y0 + (region.y1 - region.y0) * static_cast<float>(k) / ny;
      if (f(x, y)) return true;
    }
  }
  return false;
}

// How far an output point lies outside the frame's text area, or its outline, in world units.
float LayoutCheck::frameDistance(const Thing& frame, float x, float y, bool outline) const {
  const float w = (frame.box.x1 - frame.box.x0) / unit_, h = (frame.box.y1 - frame.box.y0) / unit_;
  const float fx = (x - frame.box.x0) / unit_, fy = (y - frame.box.y0) / unit_;
  const auto d = outline ? art::frameOutline(frame.image, fx, fy, w, h)
                         : art::textArea(frame.image, fx, fy, w, h);
  return d.value_or(1);
}

// Whether the text's box keeps `dx` and `dy` clear of the frame's border at the middle of each
// side (its corners only have to be inside: a round button holds its text's corners close).
bool LayoutCheck::clearInside(const Thing& frame, const Rect& text, float dx, float dy) const {
  const float mx = (text.x0 + text.x1) / 2, my = (text.y0 + text.y1) / 2;
  const std::pair<float, float> sides[] = {
      {text.x0 - dx, my}, {text.x1 + dx, my}, {mx, text.y0 - dy}, {mx, text.y1 + dy}};
  return std::all_of(std::begin(sides), std::end(sides), [&](const auto& p) {
    return frameDistance(frame, p.first, p.second, false) <= 0;
  });
}

// Whether the two frames' outlines come within kFrameGap of each other.
bool LayoutCheck::outlinesMeet(const Thing& a, const Thing& b) const {
  const float gap = kFrameGap * unit_;
  const Rect both{std::max(a.box.x0, b.box.x0 - gap), std::max(a.box.y0, b.box.y0 - gap),
                  std::min(a.box.x1, b.box.x1 + gap), std::min(a.box.y1, b.box.y1 + gap)};
  return anyPoint(both, [&](float x, float y) {
    return frameDistance(a, x, y, true) < 0 && frameDistance(b, x, y, true) < kFrameGap;
  });
}

// Whether all that `inner` draws lies within the text area of `outer`.
bool LayoutCheck::nestedIn(const Thing& inner, const Thing& outer) const {
  return !anyPoint(inner.box, [&](float x, float y) {
    return frameDistance(inner, x, y, true) < 0 && frameDistance(outer, x, y, false) > 0;
  });
}

// What a finger must hit is at least 44 by 44 CSS pixels.
void LayoutCheck::judgeControls(Engine& engine, ViewId root, const std::string& where) {
  for (const KeyCursor::Target& t : KeyCursor::targets(engine)) {
    if (root && !within(engine.views(), t.view, root)) continue;
    const float w = t.width * unit_ / size_.cssPixel, h = t.height * unit_ / size_.cssPixel;
    if (std::min(w, h) < leastControl_.css) {
      leastControl_ = {std::min(w, h), where + ": " + pathOf(engine, t.view) + " " +
                                           std::to_string(std::lround(w)) + "x" +
                                           std::to_string(std::lround(h))};
    }
    if (w >= kLeastControlCss - 0.05f && h >= kLeastControlCss - 0.05f) continue;
    problems_.insert(where + ": control " + pathOf(engine, t.view) + " is " +
                     std::to_string(std::lround(w)) + "x" + std::to_string(std::lround(h)) +
                     " CSS px, under 44x44");
  }
}

LayoutCheck::Thing LayoutCheck::labelThing(Engine& engine, ViewId id) const {
  const ViewPool& views = engine.views();
  const View* v = views.get(id);
  const ScreenPoint c = engine.camera().worldToScreen(views.worldPosition(id));
  const LabelAnchor a = anchorLabel(v->label, box_.x + c.x * box_.scale, box_.y + c.y * box_.scale,
                                    views.worldScale(id), unit_);
  const TextFont::Size size = font_.measure(v->label.text, a.textPixels, a.wrap, a.align);
  const SDL_FRect r = labelRect(a, size.width, size.height);
  Thing t{id, pathOf(engine, id), {r.x, r.y, r.x + r.w, r.y + r.h}, Thing::Kind::Label};
  t.order = v->label.order;
  t.serial = v->serial();
  t.textPixels = a.textPixels;
  return t;
}

LayoutCheck::Rect LayoutCheck::spriteBox(Engine& engine, ViewId id) const {
  const ViewPool& views = engine.views();
  const View* v = views.get(id);
  const ScreenPoint c = engine.camera().worldToScreen(views.worldPosition(id));
  const Vec3 s = views.worldScale(id);
  // From the camera's screen to the window: with a scale of 0.5 and an offset of 40, x = 200 lands
  // at 140.
  const float x = box_.x + c.x * box_.scale, y = box_.y + c.y * box_.scale;
  // A view flipped by a negative scale would otherwise get x0 beyond x1, and the overlap tests
  // rely on their order.
  const float hw = v->sprite.width * std::fabs(s.x) * unit_ / 2;
  const float hh = v->sprite.height * std::fabs(s.y) * unit_ / 2;
  return {x - hw, y - hh, x + hw, y + hh};
}

std::string LayoutCheck::pathOf(Engine& engine, ViewId id) const {
  std::string path;
  for (ViewId at = id; at; at = engine.views().get(at)->parent()) {
    const std::string& name = engine.views().get(at)->name();
    // Built from the view upwards, each parent put in front: `icon` under `shop` gives shop/icon.
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

// Whether a and b lie under two different controls of one parent at the same spot: two states
// of one control (a buy button and a use button), of which the game shows one at a time.
bool LayoutCheck::alternatives(Engine& engine, ViewId a, ViewId b) {
  const ViewPool& views = engine.views();
  for (ViewId x = a; x; x = views.get(x)->parent()) {
    for (ViewId y = b; y; y = views.get(y)->parent()) {
      const View* vx = views.get(x);
      const View* vy = views.get(y);
      if (x != y && vx->parent() == vy->parent()) {
        return vx->position == vy->position && vx->collider.present && vy->collider.present;
      }
    }
  }
  return false;
}

// Whether a frame that holds the text is drawn over the picture, hiding it there.
bool LayoutCheck::framedOver(const Thing& text, const Thing& picture) const {
  return std::any_of(things_.begin(), things_.end(), [&](const Thing& f) {
    return f.kind == Thing::Kind::Frame && drawnOver(f, picture) && insideTextArea(f, text.box);
  });
}

bool LayoutCheck::badgeOn(Engine& engine, const Thing& badge, const Thing& control) {
  const ViewPool& views = engine.views();
  return badge.id != control.id && drawnOver(badge, control) &&
         within(views, badge.id, control.id) && !views.get(badge.id)->collider.present &&
         views.get(control.id)->collider.present;
}

bool LayoutCheck::inBadgeOn(Engine& engine, const Thing& text, const Thing& control) const {
  return std::any_of(things_.begin(), things_.end(), [&](const Thing& f) {
    return f.kind == Thing::Kind::Frame && badgeOn(engine, f, control) &&
           insideTextArea(f, text.box);
  });
}

// The order decides first and the serial only breaks ties: order 3 with serial 1 lies over order 2
// with serial 5.
bool LayoutCheck::drawnOver(const Thing& a, const Thing& b) {
  return a.order != b.order ? a.order > b.order : a.serial > b.serial;
}

bool LayoutCheck::insideTextArea(const Thing& frame, const Rect& inner) const {
  const float w = (frame.box.x1 - frame.box.x0) / unit_, h = (frame.box.y1 - frame.box.y0) / unit_;
  for (float x : {inner.x0, inner.x1}) {
    for (float y : {inner.y0, inner.y1}) {
      const auto d =
          art::textArea(frame.image, (x - frame.box.x0) / unit_, (y - frame.box.y0) / unit_, w, h);
      if (!d || *d > 0) return false;
    }
  }
  return true;
}

}  // namespace gd::testing
