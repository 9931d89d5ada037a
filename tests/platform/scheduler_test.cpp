/*
 * Steps a scheduler frame by frame, 1/60 s at a time, and checks waits and tweens through callback
 * counters and the fields of the views they act on. Each task is tied to a view, so destroying
 * that view stops it just as cancelling its id does. A step takes the scaled time first and the
 * real time second, which lets a test freeze one clock while the other runs.
 */
#include <gtest/gtest.h>

#include "platform/scheduler.h"
#include "platform/view_pool.h"

namespace gd {
namespace {

constexpr double kDt = 1.0 / 60;

struct SchedulerTest : ::testing::Test {
  // Members initialise in declaration order, so the pool must stand before the scheduler built on
  // it and the view created in it.
  ViewPool views;
  Scheduler scheduler{views};
  ViewId owner = views.create("owner");
  void run(int frames, double timeScale = 1) {
    for (int i = 0; i < frames; ++i) scheduler.step(kDt * timeScale, kDt);
  }
};

TEST_F(SchedulerTest, GameWaitsFreezeAtTimeScaleZeroWhileRealWaitsRun) {
  int game = 0, real = 0;
  scheduler.wait(owner, 0.5, [&] { ++game; });
  scheduler.wait(
      owner, 0.5, [&] { ++real; }, Clock::Real);
  run(60, 0);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  // 0.5 s is 30 frames of 1/60 s; the 31st leaves room for rounding in the sum.
  run(31, 1);
  EXPECT_EQ(game, 1);
}

TEST_F(SchedulerTest, CancelledAndOrphanedWaitsNeverRun) {
  int ran = 0;
  TaskId cancelled = scheduler.wait(owner, 0.1, [&] { ++ran; });
  ViewId other = views.create("other");
  scheduler.wait(other, 0.1, [&] { ++ran; });
  scheduler.cancel(cancelled);
  views.destroy(other);
  run(20);
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(scheduler.pending(cancelled));
}

TEST_F(SchedulerTest, WaitAddedByACallbackStartsNextFrame) {
  std::vector<int> order;
  scheduler.wait(owner, 0, [&] {
    order.push_back(1);
    scheduler.wait(owner, 0, [&] { order.push_back(2); });
  });
  run(1);
  EXPECT_EQ(order, std::vector<int>{1});
  run(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, CallbackDestroyingAnotherOwnerStopsItsCallback) {
  ViewId victim = views.create("victim");
  int victimRan = 0;
  // Both waits fall due in the same frame, so the victim must be checked again when its own
  // callback's turn comes.
  scheduler.wait(owner, 0.1, [&] { views.destroy(victim); });
  scheduler.wait(victim, 0.1, [&] { ++victimRan; });
  run(10);
  EXPECT_EQ(victimRan, 0);
}

TEST_F(SchedulerTest, TweenSequenceReachesEachTargetThenCompletes) {
  int done = 0;
  scheduler.tween(owner,
                  {TweenStep{TweenProperty::Scale, {0.4f, 0.4f, 0.4f}, {}, 0.5, Ease::Linear},
                   TweenStep{TweenProperty::Scale, {0.5f, 0.5f, 0.5f}, {}, 0.5, Ease::Linear}},
                  [&] { ++done; });
  // 31 frames are about 0.517 s, so the second step has had at most 0.017 s of its 0.5 s and the
  // scale is at most about 0.403.
  run(31);
  EXPECT_NEAR(views.get(owner)->scale.x, 0.4f, 0.01f);
  EXPECT_EQ(done, 0);
  run(30);
  EXPECT_NEAR(views.get(owner)->scale.x, 0.5f, 1e-5f);
  EXPECT_EQ(done, 1);
}

TEST_F(SchedulerTest, PositionTweenIsInWorldSpaceAndCompleteNowJumpsToTheEnd) {
  ViewId parent = views.create("parent");
  views.get(parent)->position = {1, 1, 0};
  ViewId child = views.create("child", parent);
  int done = 0;
  TaskId id =
      scheduler.tween(child, TweenStep{TweenProperty::Position, {3, 0, 0}, {}, 2}, [&] { ++done; });
  run(1);
  scheduler.completeNow(id);
  run(1);
  // The parent's offset of {1, 1, 0} tells the two spaces apart: a target written as a local
  // position would miss this point.
  EXPECT_TRUE(near(views.worldPosition(child), {3, 0, 0}));
  EXPECT_EQ(done, 1);
}

TEST_F(SchedulerTest, AlphaTweenTouchesOnlyAlpha) {
  views.get(owner)->sprite.image = "x";
  views.get(owner)->sprite.color = {0.2f, 0.3f, 0.4f, 1};
  Color target;
  target.a = 0;
  scheduler.tween(owner, TweenStep{TweenProperty::Alpha, {}, target, 0.1});
  run(10);
  const Color c = views.get(owner)->sprite.color;
  EXPECT_FLOAT_EQ(c.a, 0);
  EXPECT_FLOAT_EQ(c.r, 0.2f);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
  for (Ease e : {Ease::Default, Ease::Linear, Ease::InBack, Ease::OutElastic}) {
    EXPECT_NEAR(ease(e, 0), 0, 1e-6);
    EXPECT_NEAR(ease(e, 1), 1, 1e-6);
  }
  EXPECT_LT(ease(Ease::InBack, 0.2f), 0);      // backs off first
  EXPECT_GT(ease(Ease::OutElastic, 0.2f), 1);  // overshoots
}

}  // namespace
}  // namespace gd
