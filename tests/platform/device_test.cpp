/*
 * Checks that the device passes a URL to its opener only when it starts with a web scheme, and
 * that it counts keep-awake calls and remembers a request to quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/log.h"

namespace gd {
namespace {

// Only web addresses reach the opener; anything else (a file, a command, a script) is refused.
TEST(Device, OpensOnlyWebAddresses) {
  Log log;
  log.setEcho(false);
  Device device(log);
  std::vector<std::string> opened;
  // The opener only records what it is given, so no browser starts.
  device.setUrlOpener([&](const std::string& url) { opened.push_back(url); });
  for (const char* url :
       {"https://example.org/glimmerdeep", "http://example.org", "", "file:///etc/passwd",
        "javascript:alert(1)", " https://example.org", "xdg-open https://x", "HTTPS"}) {
    device.openUrl(url);
  }
  // A leading space, a command in front of the address and a bare "HTTPS" are all refused;
  // accepted addresses arrive unchanged and in order.
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.org/glimmerdeep", "http://example.org"}));
}

TEST(Device, CountsKeepAwakeAndRemembersQuit) {
  Log log;
  log.setEcho(false);
  Device device(log);
  device.keepAwake();
  device.keepAwake();
  EXPECT_EQ(device.keepAwakeCalls(), 2u);
  EXPECT_FALSE(device.quitRequested());
  device.quit();
  EXPECT_TRUE(device.quitRequested());
}

}  // namespace
}  // namespace gd
