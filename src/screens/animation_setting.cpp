/*
 * Links the stored animation setting to the scheduler's time scale. AnimationSetting::start
 * applies the setting when the run begins, and useAnimations stores and applies a new choice. The
 * numbers of the enum are what is stored, so renumbering them would change the meaning of saved
 * settings.
 */
#include "screens/animation_setting.h"

#include <string>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/keys.h"

namespace gd {

double animationScale(Animations animations) {
  switch (animations) {
    case Animations::Fast:
      return 0.5;
    case Animations::Off:
      return 0;
    case Animations::Normal:
      break;
  }
  return 1;
}

std::string_view animationsName(Animations animations) {
  switch (animations) {
    case Animations::Fast:
      return "fast";
    case Animations::Off:
      return "off";
    case Animations::Normal:
      break;
  }
  return "normal";
}

Animations nextAnimations(Animations animations) {
  switch (animations) {
    case Animations::Normal:
      return Animations::Fast;
    case Animations::Fast:
      return Animations::Off;
    case Animations::Off:
      break;
  }
  return Animations::Normal;
}

Animations storedAnimations(const PrefStore& prefs, bool reducedMotion) {
  // The key has to be tested on its own: a read of 0 could be a stored Normal or just the default.
  if (!prefs.HasKey(keys::kAnimations)) {
    return reducedMotion ? Animations::Off : Animations::Normal;
  }
  const int32_t stored = prefs.GetInt(keys::kAnimations, 0);
  switch (stored) {
    case static_cast<int32_t>(Animations::Fast):
      return Animations::Fast;
    case static_cast<int32_t>(Animations::Off):
      return Animations::Off;
    default:
      return Animations::Normal;
  }
}

void useAnimations(Engine& engine, Animations animations) {
  // Without a store the new scale still takes effect, but nothing keeps it for the next run.
  if (PrefStore* prefs = engine.platform().prefs) {
    prefs->SetInt(keys::kAnimations, static_cast<int32_t>(animations));
  }
  engine.scheduler().setAnimationScale(animationScale(animations));
}

void AnimationSetting::start() {
  PrefStore* prefs = engine().platform().prefs;
  if (!prefs) return;
  const Device* device = engine().platform().device;
  const Animations animations = storedAnimations(*prefs, device && device->reducedMotion());
  // Known numbers come back as themselves, so a difference means an unknown one: a stored 7 is
  // read as Normal, 0, and is reported.
  if (prefs->HasKey(keys::kAnimations) &&
      prefs->GetInt(keys::kAnimations, 0) != static_cast<int32_t>(animations)) {
    engine().log().warn("animations: the stored setting " +
                        std::to_string(prefs->GetInt(keys::kAnimations, 0)) +
                        " is none of normal (0), fast (1) or off (2); animations are normal");
  }
  if (prefs->HasKey(keys::kAnimations)) {
    // Only the scale is set here, so an unknown number stays in the store and the warning returns
    // at the next start.
    engine().scheduler().setAnimationScale(animationScale(animations));
  } else {
    useAnimations(engine(), animations);  // the first run's choice stands from now on
  }
}

}  // namespace gd
