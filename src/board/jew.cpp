/*
 * Runs a tile's visual states: a repeating scale pulse, a repeating colour glow and a delayed
 * appearance. Pulse and glow are each a two-step tween whose end callback starts the next round
 * while its flag is still set.
 */
#include "board/jew.h"

#include "platform/engine.h"

namespace gd {

void Jew::start() {
  sp = spriteView();
}

ViewId Jew::spriteView() {
  ViewPool& views = engine().views();
  for (ViewId id : views.subtree(self())) {
    if (!views.get(id)->sprite.image.empty()) return id;
  }
  return self();
}

// When a pulse is cut short with zoom on, zoomOver already starts a new one; the later playZoom
// call then finds stoped false and does nothing.
void Jew::setZoom(bool on) {
  isZoom = on;
  Scheduler& s = engine().scheduler();
  if (mySeq && s.pending(mySeq)) {
    // Completing the sequence at once: the end state, then its end step as at a natural end.
    s.cancel(mySeq);
    mySeq = 0;
    if (View* v = view()) v->scale = {kRestScale, kRestScale, kRestScale};
    zoomOver();
  }
  if (isZoom) playZoom();
}

// stoped is false while a pulse is in flight, which keeps two from running at once.
void Jew::playZoom() {
  if (!stoped || !view()) return;
  const TweenStep shrink{TweenProperty::Scale,
                         {kPulseScale, kPulseScale, kPulseScale},
                         {},
                         kHalfPulseSeconds,
                         Ease::Linear};
  const TweenStep grow{TweenProperty::Scale,
                       {kRestScale, kRestScale, kRestScale},
                       {},
                       kHalfPulseSeconds,
                       Ease::Linear};
  mySeq = engine().scheduler().tween(self(), {shrink, grow}, [this] {
    mySeq = 0;
    zoomOver();
  });
  stoped = false;
}

void Jew::zoomOver() {
  stoped = true;
  if (isZoom) playZoom();
}

void Jew::delayShow() {
  setZoom(false);
  if (!sp) sp = spriteView();
  if (View* s = engine().get(sp)) s->sprite.shown = false;
  // The view is looked up again by id after the delay, since it may be gone by then.
  after(kAppearDelay, [this] {
    if (View* s = engine().get(sp)) s->sprite.shown = true;
  });
}

// Repeated calls with true start only one tween chain. Switching off resets the tint to white but
// keeps the current alpha.
void Jew::setGlow(bool on) {
  const bool was = glowing_;
  glowing_ = on;
  if (on && !was) glowOnce();
  if (!on && glowTask_) {
    engine().scheduler().cancel(glowTask_);
    glowTask_ = 0;
    if (View* s = engine().get(sp)) s->sprite.color = Color{1, 1, 1, s->sprite.color.a};
  }
}

void Jew::glowOnce() {
  if (!glowing_) return;
  if (!sp) sp = spriteView();
  constexpr double kHalfGlowSeconds = 0.9;
  const TweenStep warm{TweenProperty::Color, {}, Color{1, 0.88f, 0.62f, 1}, kHalfGlowSeconds};
  const TweenStep back{TweenProperty::Color, {}, Color{1, 1, 1, 1}, kHalfGlowSeconds};
  glowTask_ = engine().scheduler().tween(sp, {warm, back}, [this] { glowOnce(); });
}

}  // namespace gd
