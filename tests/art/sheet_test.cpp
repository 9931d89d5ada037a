// Draws contact sheets of both art sets and the shared pieces into the build folder, so the
// art can be looked over after every build (build/<dir>/art_sheet_*.png).
#include <gtest/gtest.h>

#include <cmath>

#include "art/art.h"
#include "art/contact_sheet.h"
#include "art/png.h"

namespace gd::art {
namespace {

std::vector<std::string> withSuffix(const std::string& suffix) {
  std::vector<std::string> out;
  for (const std::string& n : templateNames()) {
    const bool inSet = (n[0] == 'j' || n[0] == 'g') && (n.ends_with("_1") || n.ends_with("_2"));
    const bool match = suffix.empty() ? !inSet : inSet && n.ends_with(suffix);
    if (match) out.push_back(n);
  }
  return out;
}

TEST(ContactSheet, HoldsEveryTemplateAndIsWritten) {
  for (const std::string suffix : {"_1", "_2", ""}) {
    const std::vector<std::string> names = withSuffix(suffix);
    ASSERT_FALSE(names.empty());
    const Image sheet = contactSheet(names, 100, 900);
    long area = 0;
    for (const std::string& n : names) {
      const Size s = *naturalSize(n);
      area += std::lround(s.w * 100) * std::lround(s.h * 100);
    }
    EXPECT_GE(static_cast<long>(sheet.width) * sheet.height, area) << suffix;
    EXPECT_LE(sheet.width, 900 + 6 + 600) << suffix;
    const std::string path =
        std::string(GD_BINARY_DIR) + "/art_sheet" + (suffix.empty() ? "_ui" : suffix) + ".png";
    EXPECT_TRUE(writePng(path, sheet)) << path;
  }
}

}  // namespace
}  // namespace gd::art
