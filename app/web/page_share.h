#pragma once
// The page's sharer: the browser's Web Share API where it has one, the clipboard otherwise.

#include <string>

#include "platform/device.h"

namespace gd {

Device::Shared shareFromPage(const std::string& text);

}  // namespace gd
