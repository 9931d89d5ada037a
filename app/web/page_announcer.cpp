/*
 * Passes announcements to the page's script by pointer and length, since a string_view need not
 * end in NUL.
 */
#include "web/page_announcer.h"

#include <emscripten.h>

namespace gd {
namespace {

EM_JS(void, pageAnnounce, (const char* text, int length),
      { Module.gdPage.announce(UTF8ToString(text, length)); });

}  // namespace

void PageAnnouncer::announce(std::string_view text) {
  pageAnnounce(text.data(), static_cast<int>(text.size()));
}

}  // namespace gd
