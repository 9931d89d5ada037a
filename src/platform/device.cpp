/*
 * Filters link and share requests before passing them to the handlers the front end set.
 */
#include "platform/device.h"

#include "platform/log.h"

namespace gd {

void Device::openUrl(std::string_view url) {
  if (url.empty()) return;
  if (url.substr(0, 8) != "https://" && url.substr(0, 7) != "http://") {
    log_.warn("not opening a link that is not a web address: " + std::string(url));
    return;
  }
  log_.info("opening " + std::string(url));
  if (opener_) opener_(std::string(url));
}

Device::Shared Device::share(const std::string& text) {
  // Kept before the sharer runs, so lastShared gives this text even when sharing fails or no
  // sharer is set.
  lastShared_ = text;
  if (!sharer_) return Shared::Kept;
  const Shared how = sharer_(text);
  if (how == Shared::Failed) log_.warn("the text to share could not be handed on");
  return how;
}

}  // namespace gd
