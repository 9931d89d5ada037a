/*
 * Runs timed waits and tweens frame by frame. wait() and tween() only queue an entry in incoming_;
 * step() moves the queue into entries_, advances the entries, erases the finished ones and then
 * runs their callbacks. Cancelling or completing from outside sets a flag on the entry, and
 * walkNeeded_ makes the next step() act on it instead of returning early. A tween's steps go
 * through beginStep(), which records the starting value, and apply(), which blends from it to the
 * target.
 */
#include "platform/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/view_pool.h"

namespace gd {

// The result can leave the range 0 to 1, which carries a tween past its start or target: InBack
// gives about -0.09 at t = 0.5, OutElastic 1.25 at t = 0.1.
float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::InBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1;
      return c3 * t * t * t - c1 * t * t;
    }
    case Ease::OutElastic: {
      // The formula gives about 1.0005 at t = 1, so the ends are returned as they are and a tween
      // lands on its target.
      if (t <= 0 || t >= 1) return t;
      constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::Default:
      break;
  }
  return 1 - (1 - t) * (1 - t);
}

TaskId Scheduler::wait(ViewId owner, double seconds, std::function<void()> fn, Clock clock) {
  Entry e;
  e.id = nextId_++;
  e.owner = owner;
  e.clock = clock;
  // The scale is fixed in here, so changing the setting later leaves waits already made alone.
  e.seconds = clock == Clock::Game ? seconds * animationScale_ : seconds;
  e.fn = std::move(fn);
  incoming_.push_back(std::move(e));
  return incoming_.back().id;
}

TaskId Scheduler::tween(ViewId target, std::vector<TweenStep> steps, std::function<void()> done) {
  Entry e;
  e.id = nextId_++;
  e.owner = target;
  e.isTween = true;
  e.steps = std::move(steps);
  for (TweenStep& s : e.steps) s.seconds *= animationScale_;
  e.fn = std::move(done);
  incoming_.push_back(std::move(e));
  return incoming_.back().id;
}

// Both lists are searched because a new entry stays in incoming_ until the next step() that walks.
// The pointer holds only until either list changes.
Scheduler::Entry* Scheduler::findEntry(TaskId id) {
  for (auto* list : {&entries_, &incoming_}) {
    for (Entry& e : *list) {
      if (e.id == id && !e.dead) return &e;
    }
  }
  return nullptr;
}

const Scheduler::Entry* Scheduler::findEntry(TaskId id) const {
  return const_cast<Scheduler*>(this)->findEntry(id);
}

bool Scheduler::pending(TaskId id) const {
  return id && findEntry(id) != nullptr;
}

void Scheduler::cancel(TaskId id) {
  if (Entry* e = findEntry(id)) {
    e->dead = true;
    walkNeeded_ = true;
  }
}

void Scheduler::cancelTweens(ViewId target) {
  for (auto* list : {&entries_, &incoming_}) {
    for (Entry& e : *list) {
      if (e.isTween && e.owner == target && !e.dead) {
        e.dead = true;
        walkNeeded_ = true;
      }
    }
  }
}

void Scheduler::completeNow(TaskId id) {
  if (Entry* e = findEntry(id)) {
    e->finishNow = true;
    walkNeeded_ = true;
  }
}

void Scheduler::dropOwnedBy(ViewId owner) {
  for (auto* list : {&entries_, &incoming_}) {
    for (Entry& e : *list) {
      if (e.owner == owner && !e.dead) {
        e.dead = true;
        walkNeeded_ = true;
      }
    }
  }
}

// The start is read when the step begins, not when the tween was made, so a later step carries on
// from wherever the view is by then.
void Scheduler::beginStep(Entry& e) {
  View* v = views_.get(e.owner);
  const TweenStep& s = e.steps[e.stepIndex];
  e.stepStarted = true;
  e.elapsed = 0;
  if (!v) return;
  switch (s.property) {
    case TweenProperty::Position:
      e.fromVec = views_.worldPosition(e.owner);
      break;
    case TweenProperty::Scale:
      e.fromVec = v->scale;
      break;
    case TweenProperty::Color:
    case TweenProperty::Alpha:
      e.fromColor = v->sprite.image.empty() && v->label.present ? v->label.color : v->sprite.color;
      break;
  }
}

void Scheduler::apply(Entry& e, float t) {
  View* v = views_.get(e.owner);
  if (!v) return;
  const TweenStep& s = e.steps[e.stepIndex];
  auto lerp = [t](float a, float b) { return a + (b - a) * t; };
  switch (s.property) {
    case TweenProperty::Position:
      views_.setWorldPosition(e.owner, {lerp(e.fromVec.x, s.to.x), lerp(e.fromVec.y, s.to.y),
                                        lerp(e.fromVec.z, s.to.z)});
      break;
    case TweenProperty::Scale:
      v->scale = {lerp(e.fromVec.x, s.to.x), lerp(e.fromVec.y, s.to.y), lerp(e.fromVec.z, s.to.z)};
      break;
    case TweenProperty::Color: {
      Color c{lerp(e.fromColor.r, s.toColor.r), lerp(e.fromColor.g, s.toColor.g),
              lerp(e.fromColor.b, s.toColor.b), lerp(e.fromColor.a, s.toColor.a)};
      v->sprite.color = c;
      if (v->label.present) v->label.color = c;
      break;
    }
    case TweenProperty::Alpha: {
      const float a = lerp(e.fromColor.a, s.toColor.a);
      v->sprite.color.a = a;
      if (v->label.present) v->label.color.a = a;
      break;
    }
  }
}

void Scheduler::step(double gameDt, double realDt) {
  constexpr double kSlack = 1e-9;  // a wait of 0.2 s ends in the 12th frame of 1/60 s, not the 13th
  const double gameBefore = gameNow_, realBefore = realNow_;
  gameNow_ += gameDt;
  realNow_ += realDt;
  // The clocks have already advanced, so frames skipped here still count towards a wait.
  if (incoming_.empty() && !walkNeeded_ && gameNow_ + kSlack < nextDue_[0] &&
      realNow_ + kSlack < nextDue_[1]) {
    return;
  }
  // What was added since the last step joins now, so it first advances in this frame's walk
  // only if it was added before the walk began: a wait counts from the start of this frame.
  // Both lists keep their storage from frame to frame: most frames allocate nothing here.
  for (Entry& e : incoming_) {
    // With the game clock at 5.0 before this frame, a wait of 0.2 is due at 5.2. Steady uses the
    // same clock as Game; only the scaling in wait() differs.
    if (!e.isTween) e.due = (e.clock == Clock::Real ? realBefore : gameBefore) + e.seconds;
    entries_.push_back(std::move(e));
  }
  incoming_.clear();

  // (owner, callback): a callback whose owner an earlier callback destroyed does not run.
  std::vector<std::pair<ViewId, std::function<void()>>> done = std::move(done_);
  done.clear();
  for (Entry& e : entries_) {
    if (e.dead) continue;
    if (!views_.exists(e.owner)) {
      e.dead = true;
      continue;
    }
    const double dt = e.clock == Clock::Real ? realDt : gameDt;
    if (!e.isTween) {
      if (e.finishNow || now(e.clock) + kSlack >= e.due) {
        e.dead = true;
        if (e.fn) done.emplace_back(e.owner, std::move(e.fn));
      }
      continue;
    }
    // Time left to hand out among the steps. In a 0.1 s frame, a 0.25 s step that stood at 0.2
    // reaches 0.3 and ends, and the next step starts with 0.05.
    double budget = dt;
    while (e.stepIndex < e.steps.size()) {
      if (!e.stepStarted) beginStep(e);
      const TweenStep& s = e.steps[e.stepIndex];
      // The remaining steps are begun and ended in order, so a sequence that moves and then fades
      // leaves both final values.
      if (e.finishNow) {
        apply(e, ease(s.curve, 1));
        ++e.stepIndex;
        e.stepStarted = false;
        continue;
      }
      e.elapsed += budget;
      if (e.elapsed + kSlack < s.seconds) {
        apply(e, ease(s.curve, static_cast<float>(e.elapsed / s.seconds)));
        break;
      }
      // The step ends inside this frame; what is left of the frame goes to the next step.
      budget = e.elapsed - s.seconds;
      apply(e, ease(s.curve, 1));
      ++e.stepIndex;
      e.stepStarted = false;
    }
    if (e.stepIndex >= e.steps.size()) {
      e.dead = true;
      if (e.fn) done.emplace_back(e.owner, std::move(e.fn));
    }
  }
  // Erased before the callbacks run, so pending() is already false for an entry inside its own
  // callback.
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  walkNeeded_ = false;
  nextDue_[0] = nextDue_[1] = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_) {
    if (e.isTween || e.finishNow) {
      walkNeeded_ = true;
    } else {
      double& next = nextDue_[e.clock == Clock::Real ? 1 : 0];
      next = std::min(next, e.due);
    }
  }
  // Run after walkNeeded_ is rebuilt, so a cancel made in a callback keeps its flag for the next
  // step().
  for (auto& [owner, fn] : done) {
    if (views_.exists(owner)) fn();
  }
  done.clear();
  done_ = std::move(done);
}

}  // namespace gd
