/*
 * Links a tap on the button to the device's sharer. The constructor registers the "share"
 * operation, start puts up the resting label, and share reads the stored history, builds a text
 * from its last record and writes the outcome over that label.
 */
#include "replay/share_button.h"

#include <vector>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/history.h"
#include "replay/share_text.h"
#include "screens/screen_ops.h"

namespace gd {

namespace {

constexpr const char* kLabel = "SHARE";

const char* answerOf(Device::Shared how) {
  switch (how) {
    case Device::Shared::Sheet:
      return "SHARED";
    case Device::Shared::Copied:
      return "COPIED!";
    case Device::Shared::Failed:
      return "FAILED";
    case Device::Shared::Kept:
      break;
  }
  return "READY";
}

}  // namespace

ShareButton::ShareButton() {
  operation("share", [this](const Invocation&) { share(); });
}

void ShareButton::start() {
  if (View* label = engine().get(screens::labelIn(engine(), self()))) label->label.text = kLabel;
}

void ShareButton::share() {
  Engine& e = engine();
  const PrefStore* prefs = e.platform().prefs;
  Device* device = e.platform().device;
  const std::vector<GameRecord> history = prefs ? readHistory(*prefs) : std::vector<GameRecord>{};
  // Missing prefs end here too, as they leave the history empty. The return has to precede
  // history.back(), which is undefined on an empty vector, and it leaves the label as it was.
  if (history.empty() || !device) {
    e.log().warn("share: no finished game to share");
    return;
  }
  const ShareText text = shareText(history.back(), device->shareAddress());
  const Device::Shared how = device->share(text.text);
  e.log().info(std::string("share: ") + answerOf(how));
  if (View* label = e.get(screens::labelIn(e, self()))) label->label.text = answerOf(how);
}

}  // namespace gd
