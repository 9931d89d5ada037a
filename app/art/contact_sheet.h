#pragma once
// All templates side by side on one picture, for looking the art set over.

#include <string>
#include <vector>

#include "art/art.h"

namespace gd::art {

// Each named template drawn at pixelsPerUnit, left to right in rows of at most `rowWidth`
// pixels, over a dark grey backdrop. Unknown names are left out.
Image contactSheet(const std::vector<std::string>& names, int pixelsPerUnit, int rowWidth);

}  // namespace gd::art
