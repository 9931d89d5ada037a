#include "web/page_share.h"

#include <emscripten.h>

namespace gd {
namespace {

// 1: the share sheet opens; 2: the text goes to the clipboard; 0: neither can be had. Both
// finish later, out of the game's frame: a sheet the player closes is no failure, and a
// clipboard the browser refuses falls back to a selected text area and the copy command.
EM_JS(int, pageShare, (const char* text, int length), {
  var value = UTF8ToString(text, length);
  function copyBySelection() {
    var area = document.createElement('textarea');
    area.value = value;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    try {
      document.execCommand('copy');
    } catch (e) {
    }
    document.body.removeChild(area);
  }
  if (navigator.share) {
    navigator.share({text : value}).catch(function(){});
    return 1;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(value).catch(copyBySelection);
    return 2;
  }
  if (!document.body) return 0;
  copyBySelection();
  return 2;
});

}  // namespace

Device::Shared shareFromPage(const std::string& text) {
  switch (pageShare(text.data(), static_cast<int>(text.size()))) {
    case 1:
      return Device::Shared::Sheet;
    case 2:
      return Device::Shared::Copied;
    default:
      return Device::Shared::Failed;
  }
}

}  // namespace gd
