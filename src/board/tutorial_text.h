#pragma once
// The tutorial's text by step and language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gd {

// What the tutorial's text box shows at `step` (1 .. 9) in language `lang`: the line in English
// ("en"), nothing in the Chinese tip set ("TIP_CN", whose tips are pictures), and no change
// (nullopt: the box keeps its text) in any other language or outside the steps.
std::optional<std::string> tutorialLine(std::string_view lang, int32_t step);

}  // namespace gd
