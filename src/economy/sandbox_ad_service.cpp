/*
 * Stands in for an ad network with a countdown panel built from a JSON layout. show takes the next
 * scripted outcome, builds the panel and hands outcome and callback to its SandboxVideo, which
 * ticks once a second. Countdown and skip button both end in finish, the one place a started video
 * answers from.
 */
#include "economy/sandbox_ad_service.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "economy/shop_settings.h"

namespace gd::economy {

namespace {

constexpr int kOrder = 300;  // over the scene's fade mask

nlohmann::json label(const std::string& text, float size, int order) {
  return {{"text", text}, {"size", size}, {"color", {1, 1, 1, 1}}, {"order", order}};
}

// A full-screen cover that takes every touch, the notice, the seconds left and a skip button.
nlohmann::json panelLayout() {
  using nlohmann::json;
  // Draw orders stack upward: cover 300, texts and button 301, the button's own label 302.
  return {
      {"name", std::string(SandboxAdService::kPanelView)},
      {"behaviours", json::array({"SandboxVideo"})},
      {"children",
       {{{"name", "cover"},
         {"collider", {5.625, 10}},
         {"sprite",
          {{"image", "ui_white"},
           {"size", {5.625, 10}},
           {"order", kOrder},
           {"color", {0.05, 0.04, 0.1, 0.96}}}}},
        {{"name", "notice"},
         {"pos", {0, 1.2}},
         {"label", label(std::string(SandboxAdService::kNotice), 0.3f, kOrder + 1)}},
        {{"name", "countdown"}, {"pos", {0, 0}}, {"label", label("", 0.8f, kOrder + 1)}},
        {{"name", "skip"},
         {"pos", {0, -2.2}},
         {"sprite", {{"image", "ui_button"}, {"size", {2.0, 0.72}}, {"order", kOrder + 1}}},
         {"collider", true},
         {"click", "SandboxVideo.skip"},
         {"children",
          json::array({json{{"name", "Label"}, {"label", label("Skip", 0.3f, kOrder + 2)}}})}}}}};
}

}  // namespace

bool SandboxAdService::isReady(std::string_view) const {
  // The placement is ignored: all placements share one readiness, and a video on screen makes each
  // of them unready.
  return ready_ && !showing();
}

bool SandboxAdService::isReady() const {
  return ready_ && !showing();
}

bool SandboxAdService::showing() const {
  // The panel's presence is the only record of a running video, so the view name must match the
  // one in the layout.
  return static_cast<bool>(engine_.find(kPanelView));
}

void SandboxAdService::show(std::string_view, ShowCallback done) {
  show(std::move(done));
}

void SandboxAdService::show(ShowCallback done) {
  // A refused request returns before the queue is touched, so a scripted outcome waits for a video
  // that really starts.
  if (!isReady()) {
    done(ShowResult::Failed);
    return;
  }
  ++shows_;
  ShowResult outcome = ShowResult::Finished;
  if (!outcomes_.empty()) {
    outcome = outcomes_.front();
    outcomes_.pop_front();
  }
  ViewId panel = engine_.build(panelLayout(), {});
  // The panel must outlast a scene change, or the countdown would be lost before it answered.
  engine_.markPersistent(panel);
  if (auto* video = engine_.behaviour<SandboxVideo>(panel)) {
    video->begin(seconds_, outcome, std::move(done));
  } else {
    engine_.destroy(panel);
    done(ShowResult::Failed);
  }
}

SandboxVideo::SandboxVideo() {
  operation("skip", [this](const Invocation&) { skip(); });
}

void SandboxVideo::begin(double seconds, ShowResult outcome, AdService::ShowCallback done) {
  // Part seconds round up: 2.1 shows 3, 2, 1, 0 and ends after about three seconds. With 0 the
  // answer comes at once, before show returns.
  left_ = static_cast<int>(std::ceil(seconds));
  outcome_ = outcome;
  done_ = std::move(done);
  tick();
}

void SandboxVideo::tick() {
  if (View* v = engine().get(engine().views().findChild(self(), "countdown"))) {
    v->label.text = std::to_string(left_);
  }
  if (left_ <= 0) {
    finish(outcome_);
    return;
  }
  --left_;
  after(
      1, [this] { tick(); }, Clock::Real);
}

void SandboxVideo::skip() {
  finish(ShowResult::Skipped);
}

void SandboxVideo::finish(ShowResult result) {
  // An empty done_ marks a video that has answered, so a tick after a skip reports nothing.
  if (!done_) return;
  // One answer per video, then the panel goes.
  AdService::ShowCallback done = std::move(done_);
  // A moved-from callback is not sure to be empty, so it is cleared for the check above. The local
  // copy stays callable whatever destroy does to this object.
  done_ = nullptr;
  engine().destroy(self());
  done(result);
}

}  // namespace gd::economy
