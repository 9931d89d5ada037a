#pragma once
// Radar: a trigger area that relays what enters and leaves it to a target, as if the target's
// own area had been entered or left. Without a target it says so in the log and turns itself
// off. The game's rules never depend on one; a layout may name one on any view.

#include <string>

#include "platform/behaviour.h"

namespace gd::devtools {

// A behaviour that reacts to bodies entering or leaving a trigger area.
class TriggerReceiver {
 public:
  virtual ~TriggerReceiver() = default;
  virtual void OnTriggerEnter(ViewId body) = 0;
  virtual void OnTriggerExit(ViewId body) = 0;
};

class Radar : public Behaviour, public TriggerReceiver {
 public:
  static constexpr const char* kNoTarget = "No target set, please correct and restart.";

  Radar();
  // Params: "target", the name of the view that receives the events.
  void configure(const LayoutParams& params) override;
  void start() override;

  void Setup();
  void Reset() { Setup(); }
  void OnTriggerEnter(ViewId body) override;
  void OnTriggerExit(ViewId body) override;

  bool enabled() const { return enabled_; }

  ViewId target;

 private:
  template <class Fn>
  void relay(Fn&& fn);

  std::string targetName_;
  bool enabled_ = true;
};

}  // namespace gd::devtools
