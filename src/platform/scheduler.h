#pragma once
// The scheduler: timed waits and tweens, each owned by a view and gone with it.
//
// Waits count game time (scaled by the time scale, frozen at 0) or real time. The player's
// animation setting shortens every tween and game-time wait by one factor; a Steady wait counts
// game time at its own pace (clocks the player reads, like the seconds played). Tweens move a
// view's world position, or its local scale, colour or alpha, along an easing curve; a tween may
// be a sequence of steps. Entries added while the scheduler steps begin in the next frame, and
// completion callbacks run after the walk, so a callback may start or cancel anything.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/view.h"

namespace gd {

class ViewPool;

using TaskId = uint64_t;  // 0 means none
enum class Clock { Game, Steady, Real };
enum class Ease { Default, Linear, InBack, OutElastic };

// The easing curves, t from 0 to 1. Default is an ease-out quad.
float ease(Ease curve, float t);

enum class TweenProperty { Position, Scale, Color, Alpha };

struct TweenStep {
  TweenProperty property = TweenProperty::Position;
  Vec3 to;        // Position (world) or Scale (local)
  Color toColor;  // Color, or Alpha (only .a is used)
  double seconds = 0;
  Ease curve = Ease::Default;
};

class Scheduler {
 public:
  explicit Scheduler(ViewPool& views) : views_(views) {}

  TaskId wait(ViewId owner, double seconds, std::function<void()> fn, Clock clock = Clock::Game);
  // One step or a sequence on `target`; `done` runs when the last step ends.
  TaskId tween(ViewId target, std::vector<TweenStep> steps, std::function<void()> done = {});
  TaskId tween(ViewId target, TweenStep step, std::function<void()> done = {}) {
    return tween(target, std::vector<TweenStep>{step}, std::move(done));
  }

  bool pending(TaskId id) const;
  void cancel(TaskId id);
  // Every tween running on the view (waits are left alone).
  void cancelTweens(ViewId target);
  // Jumps a tween to its end state and runs its completion (in the next step's callback phase).
  void completeNow(TaskId id);
  // Every entry owned by the view, when the view goes.
  void dropOwnedBy(ViewId owner);

  void step(double gameDt, double realDt);
  // How long animations last against their written length: 1 normal, 0.5 fast, 0 off (each
  // ends in the frame after it starts). Applies to tweens and game-time waits made from now on.
  void setAnimationScale(double scale) { animationScale_ = scale < 0 ? 0 : scale; }
  double animationScale() const { return animationScale_; }
  std::size_t size() const { return entries_.size() + incoming_.size(); }

 private:
  struct Entry {
    TaskId id = 0;
    ViewId owner;
    bool isTween = false;
    Clock clock = Clock::Game;
    double seconds = 0, elapsed = 0;  // a tween's step: its length and the time it has run
    double due = 0;                   // a wait: when its clock reaches this, it ends
    std::function<void()> fn;
    std::vector<TweenStep> steps;
    std::size_t stepIndex = 0;
    bool stepStarted = false;
    Vec3 fromVec;
    Color fromColor;
    bool finishNow = false;
    bool dead = false;
  };
  void beginStep(Entry& e);
  void apply(Entry& e, float t);  // t: eased progress of the current step
  Entry* findEntry(TaskId id);
  const Entry* findEntry(TaskId id) const;

  double now(Clock clock) const { return clock == Clock::Real ? realNow_ : gameNow_; }

  ViewPool& views_;
  // Each clock's time since the scheduler began; the frames between an entry's start and its
  // end are those it was stepped in, as they always were.
  double gameNow_ = 0, realNow_ = 0;
  // A frame before the first due wait, with no tween running and nothing cancelled, completed
  // or added since the last walk, has nothing to do: step() returns at once.
  double nextDue_[2] = {0, 0};  // per clock, the earliest end of a wait
  bool walkNeeded_ = false;
  std::vector<Entry> entries_;
  std::vector<Entry> incoming_;
  std::vector<std::pair<ViewId, std::function<void()>>> done_;  // spare storage for step()
  TaskId nextId_ = 1;
  double animationScale_ = 1;
};

}  // namespace gd
