#pragma once
// SandboxAdService: the rewarded videos of the default build. It works offline: a "video" is a
// short countdown panel that says it is a sandbox, over every scene, with a skip button. Tests
// and the driver script whether a video is ready and how the next one ends.

#include <deque>

#include "economy/shop_settings.h"
#include "platform/ad_service.h"
#include "platform/behaviour.h"
#include "platform/engine.h"

namespace gd::economy {

class SandboxAdService : public AdService {
 public:
  static constexpr std::string_view kNotice = "Sandbox video: no ad network";
  static constexpr std::string_view kPanelView = "sandboxVideo";

  explicit SandboxAdService(Engine& engine) : engine_(engine) {}

  bool isReady(std::string_view placement) const override;
  bool isReady() const override;
  void show(std::string_view placement, ShowCallback done) override;
  void show(ShowCallback done) override;

  // Scripting. Outcomes are used in order; with none queued a video plays to its end.
  void setReady(bool ready) { ready_ = ready; }
  void queueOutcome(ShowResult result) { outcomes_.push_back(result); }
  void setSeconds(double seconds) { seconds_ = seconds; }
  bool showing() const;
  int shows() const { return shows_; }

 private:
  Engine& engine_;
  bool ready_ = true;
  std::deque<ShowResult> outcomes_;
  double seconds_ = kSandboxVideoSeconds;
  int shows_ = 0;
};

// The countdown panel's controller: counts down in real time, then reports the outcome; its
// "skip" button reports a skipped video at once.
class SandboxVideo : public Behaviour {
 public:
  SandboxVideo();
  void begin(double seconds, ShowResult outcome, AdService::ShowCallback done);
  void skip();

 private:
  void tick();
  void finish(ShowResult result);

  int left_ = 0;
  ShowResult outcome_ = ShowResult::Finished;
  AdService::ShowCallback done_;
};

}  // namespace gd::economy
