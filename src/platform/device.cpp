/*
 * Passes web addresses to the front end's opener and refuses all others.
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
  // With no opener set, the address is only logged.
  if (opener_) opener_(std::string(url));
}

}  // namespace gd
