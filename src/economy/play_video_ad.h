#pragma once
// PlayVideoAd: the rewarded-video panel. A poll in real time (so it runs while the game is
// paused) keeps the watch button pressable only while a video is ready; the button shows the
// video, and a video watched to its end pays 100 coins.
//
// Params: "placement", "rewardedAd" (false: the service's default placement), and the event
// lists "onAdAvailable", "onAdSuccess", "onAdFail", each {"show": [names], "hide": [names]}.

#include <memory>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "platform/behaviour.h"

namespace gd::economy {

class EconomyServices;

class PlayVideoAd : public Behaviour {
 public:
  // Views shown and hidden when the event happens.
  struct Event {
    std::vector<std::string> show, hide;
  };

  explicit PlayVideoAd(std::shared_ptr<EconomyServices> services);
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;

  void showAd();
  void showRewardedAd();
  void showDefaultAd();
  void HandleShowResult(ShowResult result);

  std::string placement;
  Event onAdAvailable, onAdSuccess, onAdFail;
  ViewId watchAdButton;
  bool rewardedAd = true;
  bool advertisementAvailable = false;

 private:
  void poll();
  void setPressable(bool pressable);
  void invoke(const Event& event);
  // The service's answer, once: it reaches this panel while it lives, and a finished video
  // still pays when the panel went with its scene meanwhile.
  AdService::ShowCallback answer();

  std::shared_ptr<EconomyServices> services_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace gd::economy
