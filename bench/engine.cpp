// One headless engine frame over a busy scene: 1,000 views, 200 running tweens, 200 pending waits.

#include <benchmark/benchmark.h>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/random.h"

namespace gd {
namespace {

// A behaviour that does a little work every frame, as the scene's controllers do.
struct Spinner : Behaviour {
  void update() override {
    if (View* v = view()) v->rotation += 1;
  }
};

// state.range(0): how many of the views carry a behaviour.
void BM_BusyFrame(benchmark::State& state) {
  Log log;
  log.setEcho(false);
  PrefStore prefs(log);
  Random random(1);
  Platform p;
  p.log = &log;
  p.prefs = &prefs;
  p.random = &random;
  Engine engine(p);
  engine.registerBehaviour("Spinner", [] { return std::make_unique<Spinner>(); });
  std::vector<ViewId> views;
  for (int i = 0; i < 1000; ++i) {
    ViewId parent = i % 10 == 0 ? ViewId{} : views[i - i % 10];
    ViewId v = engine.views().create("v" + std::to_string(i), parent);
    engine.get(v)->sprite.image = "j1_2";
    if (i < state.range(0)) engine.addBehaviour(v, "Spinner");
    views.push_back(v);
  }
  // Tweens that never finish within the run, and waits far in the future, so the load is steady.
  for (int i = 0; i < 200; ++i) {
    engine.scheduler().tween(views[i * 5], TweenStep{TweenProperty::Scale, {2, 2, 2}, {}, 1e9});
    engine.scheduler().wait(views[i * 5 + 1], 1e9, [] {});
  }
  engine.frame({});
  for (auto _ : state) engine.frame({});
}
BENCHMARK(BM_BusyFrame)->Arg(0)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace gd
