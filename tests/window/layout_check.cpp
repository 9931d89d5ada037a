/*
 * Checks whether the text of a scene can be read at a given window size, and returns the problems
 * as a set of sentences, so a repeated finding appears once. A check measures the window, then
 * collect gathers what shows on the screen and judge tests each label against the rest. collect
 * starts its lists anew each time, while the problems pile up until the next measureFor, which
 * lets scene open hidden views one after another and report on them together.
 */
#include "window/layout_check.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "window/label_box.h"

namespace gd::testing {
namespace {

// Strict comparisons: spans that only touch, such as 0 to 10 and 10 to 20, do not overlap.
bool overlap(float a0, float a1, float b0, float b1) {
  return a0 < b1 && b0 < a1;
}

template <class R>
bool meets(const R& a, const R& b) {
  return overlap(a.x0, a.x1, b.x0, b.x1) && overlap(a.y0, a.y1, b.y0, b.y1);
}

bool isFrame(const std::string& image) {
  return art::textArea(image, 0.5f, 0.5f).has_value();
}

bool within(const ViewPool& views, ViewId id, ViewId root) {
  // The climb starts at the view itself, so a root counts as within itself.
  for (ViewId at = id; at; at = views.get(at)->parent()) {
    if (at == root) return true;
  }
  return false;
}

}  // namespace

void LayoutCheck::measureFor(Engine& engine, int width, int height) {
  const Camera& cam = engine.camera();
  box_ = Letterbox::fit(width, height, cam.screenWidth, cam.screenHeight);
  // Window pixels per world unit. The camera's height covers 2 * orthoSize units: with a screen
  // height of 1000, an orthoSize of 5 and a scale of 0.5, one unit is 50 pixels.
  unit_ = box_.scale * cam.screenHeight / (2 * cam.orthoSize);
  screen_ = {box_.x, box_.y, box_.x + box_.width, box_.y + box_.height};
  problems_.clear();
}

std::set<std::string> LayoutCheck::subtree(Engine& engine, ViewId root, int width, int height) {
  measureFor(engine, width, height);
  collect(engine, root);
  judge(engine, engine.sceneName() + " at " + std::to_string(width) + "x" + std::to_string(height) +
                    " with " + pathOf(engine, root) + " shown");
  return problems_;
}

std::set<std::string> LayoutCheck::visible(Engine& engine, int width, int height) {
  measureFor(engine, width, height);
  collect(engine, ViewId{});
  judge(engine, engine.sceneName() + " at " + std::to_string(width) + "x" + std::to_string(height));
  return problems_;
}

std::set<std::string> LayoutCheck::scene(Engine& engine, int width, int height) {
  // Must come first, as it measures the window and clears the old problems; its own findings stay
  // in the set while openEach adds more.
  visible(engine, width, height);
  const std::string where =
      engine.sceneName() + " at " + std::to_string(width) + "x" + std::to_string(height);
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
      collect(engine, id);
      judge(engine, where + " with " + pathOf(engine, id) + " open");
      // Hidden children are opened while this view is still open, since they could not show under
      // a hidden parent.
      for (ViewId child : std::vector<ViewId>(v->children())) openEach(engine, child, where);
      for (ViewId o : others) views.get(o)->active = true;
    }
    v->active = false;
    return;
  }
  // A view that is already active was judged by visible, so only the hidden ones below it are
  // looked for.
  for (ViewId child : std::vector<ViewId>(v->children())) openEach(engine, child, where);
}

// Gathers from the whole scene even when a root is given, because text under the root can clash
// with anything. `mine` marks what lies under the root, or everything when there is none.
void LayoutCheck::collect(Engine& engine, ViewId root) {
  const ViewPool& views = engine.views();
  things_.clear();
  covers_.clear();
  for (ViewId id : views.all()) {
    if (!views.activeInHierarchy(id)) continue;
    const View* v = views.get(id);
    const bool mine = !root || within(views, id, root);
    if (v->label.present && v->label.shown && !v->label.text.empty() && v->label.color.a > 0) {
      const Rect r = labelBox(engine, id);
      if (meets(r, screen_))
        things_.push_back(
            {id, pathOf(engine, id), r, Thing::Kind::Label, "", mine, v->label.order, v->serial()});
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
      // Regions are fractions of the picture: one from 0.25 to 0.5 across a box from 100 to 500
      // covers 200 to 300.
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
  // Waits until the loop has ended, because a cover may come later in the pool than the things it
  // hides.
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

void LayoutCheck::judge(Engine& engine, const std::string& where) {
  const ViewPool& views = engine.views();
  for (std::size_t i = 0; i < things_.size(); ++i) {
    const Thing& t = things_[i];
    if (t.kind != Thing::Kind::Label) continue;
    const std::string text = "\"" + views.get(t.id)->label.text + "\" (" + t.name + ")";
    // Text that ends exactly at the screen's edge passes. Text wholly outside never gets here, as
    // collect leaves it out.
    if (t.box.x0 < screen_.x0 || t.box.y0 < screen_.y0 || t.box.x1 > screen_.x1 ||
        t.box.y1 > screen_.y1) {
      if (t.mine) problems_.insert(where + ": " + text + " runs off the screen");
    }
    for (std::size_t j = 0; j < things_.size(); ++j) {
      const Thing& o = things_[j];
      if (j == i || !(t.mine || o.mine) || !meets(t.box, o.box)) continue;
      // The lower of the two goes first, to ask whether a cover between them hides it wherever the
      // upper one lies.
      if (covered(drawnOver(o, t) ? t : o, drawnOver(o, t) ? o : t)) continue;
      if (alternatives(engine, t.id, o.id)) continue;
      switch (o.kind) {
        case Thing::Kind::Frame:
          if (t.mine && !insideTextArea(o, t.box)) {
            problems_.insert(where + ": " + text + " crosses the border of " + o.name);
          }
          break;
        case Thing::Kind::Label:
          // Two labels meet twice in these loops, once from each side. When both are mine, j > i
          // lets just one of the two through.
          if (j > i || !o.mine) {
            problems_.insert(where + ": " + text + " overlaps \"" + views.get(o.id)->label.text +
                             "\" (" + o.name + ")");
          }
          break;
        case Thing::Kind::Picture: {
          // A text written on its own picture, centred on it (a badge, a mark) is meant so.
          const View* label = views.get(t.id);
          if (o.id == label->parent() && label->position == Vec3{}) break;
          // A picture under the text does no harm when a frame between them gives the text a plain
          // ground.
          if (t.mine && !framedOver(t, o))
            problems_.insert(where + ": " + text + " sits on " + o.name);
          break;
        }
      }
    }
  }
}

LayoutCheck::Rect LayoutCheck::labelBox(Engine& engine, ViewId id) const {
  const ViewPool& views = engine.views();
  const View* v = views.get(id);
  const ScreenPoint c = engine.camera().worldToScreen(views.worldPosition(id));
  const LabelAnchor a = anchorLabel(v->label, box_.x + c.x * box_.scale, box_.y + c.y * box_.scale,
                                    views.worldScale(id), unit_);
  // The extent comes from the font at the label's final pixel size and wrap width, so the same
  // text can pass at one window size and fail at another.
  const TextFont::Size size = font_.measure(v->label.text, a.textPixels, a.wrap, a.align);
  const SDL_FRect r = labelRect(a, size.width, size.height);
  return {r.x, r.y, r.x + r.w, r.y + r.h};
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

// Whether a and b lie under two different views of one parent at the same spot: two states of
// one control (a buy button and a use button), of which the game shows one at a time.
bool LayoutCheck::alternatives(Engine& engine, ViewId a, ViewId b) {
  const ViewPool& views = engine.views();
  for (ViewId x = a; x; x = views.get(x)->parent()) {
    for (ViewId y = b; y; y = views.get(y)->parent()) {
      const View* vx = views.get(x);
      const View* vy = views.get(y);
      // This is where the two branches part, so only the positions of these siblings matter, not
      // those of the views below them. If one view is an ancestor of the other no such pair
      // exists, and the answer is false.
      if (x != y && vx->parent() == vy->parent()) return vx->position == vy->position;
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

// The order decides first and the serial only breaks ties: order 3 with serial 1 lies over order 2
// with serial 5.
bool LayoutCheck::drawnOver(const Thing& a, const Thing& b) {
  return a.order != b.order ? a.order > b.order : a.serial > b.serial;
}

// Each corner of the text becomes a fraction of the frame: x = 150 in a frame from 100 to 300 is
// 0.25. All four corners must get a value of zero or less from textArea; a positive value or none
// puts the text outside.
bool LayoutCheck::insideTextArea(const Thing& frame, const Rect& text) const {
  const float w = frame.box.x1 - frame.box.x0, h = frame.box.y1 - frame.box.y0;
  for (float x : {text.x0, text.x1}) {
    for (float y : {text.y0, text.y1}) {
      const auto d = art::textArea(frame.image, (x - frame.box.x0) / w, (y - frame.box.y0) / h);
      if (!d || *d > 0) return false;
    }
  }
  return true;
}

}  // namespace gd::testing
