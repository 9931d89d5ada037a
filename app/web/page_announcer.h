#pragma once
// The screen reader's channel of the web page: each text goes into the page's polite live
// region (web/page.js's `announce`), which the reader says once it has finished what it is
// saying.

#include "platform/announcer.h"

namespace gd {

class PageAnnouncer final : public Announcer {
 public:
  void announce(std::string_view text) override;
};

}  // namespace gd
