/*
 * Drives a button that plays a video advertisement and pays coins for watching it to the end.
 * start begins a poll that re-arms itself and keeps the button's state in step with the ad
 * service, while showAd starts a video through the callback built by answer. Results that arrive
 * while the panel lives, and attempts made when no video is ready, meet in HandleShowResult. The
 * rewardedAd flag picks the named placement or the service's default, for polling and showing
 * alike.
 */
#include "economy/play_video_ad.h"

#include <nlohmann/json.hpp>

#include "economy/coin_credit.h"
#include "economy/economy_services.h"
#include "economy/shop_settings.h"
#include "platform/layout_params.h"
#include "screens/screen_ops.h"

namespace gd::economy {

namespace {

constexpr float kDimmed = 0.45f;  // the watch button's alpha while no video is ready

PlayVideoAd::Event readEvent(const LayoutParams& params, const char* name) {
  PlayVideoAd::Event event;
  const auto it = params.find(name);
  // A missing or malformed entry yields empty lists, so invoking that event changes nothing.
  if (it == params.end() || !it->is_object()) return event;
  event.show = screens::stringList(*it, "show");
  event.hide = screens::stringList(*it, "hide");
  return event;
}

}  // namespace

PlayVideoAd::PlayVideoAd(std::shared_ptr<EconomyServices> services)
    : placement(kRewardedPlacement), services_(std::move(services)) {
  operation("showAd", [this](const Invocation&) { showAd(); });
}

void PlayVideoAd::configure(const LayoutParams& params) {
  Behaviour::configure(params);
  // value() throws on JSON that is not an object, so the defaults stay in that case.
  if (!params.is_object()) return;
  placement = params.value("placement", placement);
  rewardedAd = params.value("rewardedAd", rewardedAd);
  onAdAvailable = readEvent(params, "onAdAvailable");
  onAdSuccess = readEvent(params, "onAdSuccess");
  onAdFail = readEvent(params, "onAdFail");
}

void PlayVideoAd::start() {
  watchAdButton = engine().views().findChild(self(), "watchAdButton");
  // The button stays dimmed and dead until the first poll has found a video.
  setPressable(false);
  after(
      kPollFirstSeconds, [this] { poll(); }, Clock::Real);
}

void PlayVideoAd::update() {
  showCoins(engine());
}

void PlayVideoAd::poll() {
  AdService& ads = services_->ads();
  const bool ready = rewardedAd ? ads.isReady(placement) : ads.isReady();
  setPressable(ready);
  // The event fires only on the change to ready: polls of ready, ready, not ready, ready invoke it
  // twice.
  if (ready && !advertisementAvailable) {
    advertisementAvailable = true;
    invoke(onAdAvailable);
  } else if (!ready) {
    advertisementAvailable = false;
  }
  after(
      kPollEverySeconds, [this] { poll(); }, Clock::Real);
}

void PlayVideoAd::setPressable(bool pressable) {
  View* button = engine().get(watchAdButton);
  if (!button) return;
  button->collider.enabled = pressable;
  button->sprite.color.a = pressable ? 1.0f : kDimmed;
}

void PlayVideoAd::invoke(const Event& event) {
  // Showing runs before hiding, so a name in both lists ends up hidden.
  for (const std::string& name : event.show) engine().setActive(engine().find(name), true);
  for (const std::string& name : event.hide) engine().setActive(engine().find(name), false);
}

void PlayVideoAd::showAd() {
  if (rewardedAd) {
    showRewardedAd();
  } else {
    showDefaultAd();
  }
}

void PlayVideoAd::showRewardedAd() {
  AdService& ads = services_->ads();
  // Readiness is asked again because it may have changed since the last poll.
  if (!ads.isReady(placement)) {
    HandleShowResult(ShowResult::Failed);
    return;
  }
  ads.show(placement, answer());
}

void PlayVideoAd::showDefaultAd() {
  AdService& ads = services_->ads();
  if (!ads.isReady()) {
    HandleShowResult(ShowResult::Failed);
    return;
  }
  ads.show(answer());
}

AdService::ShowCallback PlayVideoAd::answer() {
  // Held by shared pointer so that copies of the callback share one flag.
  auto answered = std::make_shared<bool>(false);
  // The engine outlives the scene: a video that ends after the panel went still pays.
  return
      [this, &session = engine(), alive = std::weak_ptr<int>(alive_), answered](ShowResult result) {
        // A service that answers twice is heard once: one video, one reward.
        if (*answered) return;
        *answered = true;
        // Once alive has expired, `this` must not be touched; that branch uses only the captured
        // engine and skips the panel's events.
        if (!alive.expired()) {
          HandleShowResult(result);
        } else if (result == ShowResult::Finished) {
          creditCoins(session, kVideoCoins);
        }
      };
}

void PlayVideoAd::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
    case ShowResult::Skipped:
      // A skipped video counts as a failed one and pays nothing.
      invoke(onAdFail);
      return;
    case ShowResult::Finished:
      invoke(onAdSuccess);
      creditCoins(engine(), kVideoCoins);
      return;
  }
}

}  // namespace gd::economy
