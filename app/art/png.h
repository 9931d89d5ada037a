#pragma once
// A minimal PNG writer (8-bit RGB when opaque, else RGBA; no filtering) for screenshots and art
// contact sheets.

#include <string>

#include "art/art.h"

namespace gd::art {

// Writes `image` to `path`; false (and nothing half-written left behind under that name) when
// the image is empty or inconsistent, or the file cannot be written.
bool writePng(const std::string& path, const Image& image);

}  // namespace gd::art
