// The layouts' prebuilt tables (cmake/LayoutNodes.cmake, platform/layout_prebuilt.h): each holds
// exactly what parsing its file gives, down to the kind of every number, and is used only for the
// embedded file's own bytes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/assets.h"
#include "platform/layout_prebuilt.h"

namespace gd::generated {
extern const PrebuiltNode kLayoutValues[];
}

namespace gd {
namespace {

using nlohmann::json;

// Two values are the same when they print the same: unlike ==, that tells 7 from 7.0.
void expectSame(const json& parsed, const json& prebuilt, const std::string& what) {
  EXPECT_EQ(parsed.dump(), prebuilt.dump()) << what;
}

TEST(PrebuiltLayouts, EveryEmbeddedLayoutHoldsWhatItsTextParsesTo) {
  int layouts = 0;
  for (const std::string_view prefix : {"scenes/", "parts/", "templates.json"}) {
    for (std::string_view path : listAssets(prefix)) {
      if (!path.ends_with(".json")) continue;
      const auto text = findAsset(path);
      ASSERT_TRUE(text) << path;
      const PrebuiltLayout* table = prebuiltLayoutOf(*text);
      ASSERT_NE(table, nullptr) << path << " has no prebuilt table";
      expectSame(json::parse(*text), toJson(*table), std::string(path));
      ++layouts;
    }
  }
  EXPECT_GT(layouts, 30);
}

TEST(PrebuiltLayouts, OnlyTheEmbeddedBytesThemselvesHaveATable) {
  const auto text = findAsset("scenes/level1.json");
  ASSERT_TRUE(text);
  const std::string copy(*text);
  EXPECT_EQ(prebuiltLayoutOf(copy), nullptr);
  EXPECT_EQ(prebuiltLayoutOf(text->substr(0, text->size() - 1)), nullptr);
  EXPECT_EQ(prebuiltLayoutOf("{}"), nullptr);
}

TEST(PrebuiltLayouts, AwkwardValuesComeThroughTheGeneratorUnchanged) {
  std::ifstream in(std::string(GD_SOURCE_DIR) + "/tests/layouts/layout_values.json");
  std::stringstream text;
  text << in.rdbuf();
  const json parsed = json::parse(text.str());
  const PrebuiltLayout table{nullptr, 0, generated::kLayoutValues};
  const json prebuilt = toJson(table);
  expectSame(parsed, prebuilt, "the whole file");
  // Member by member too, so a failure names the value.
  for (const auto& [key, value] : parsed.items()) {
    ASSERT_TRUE(prebuilt.contains(key)) << key;
    expectSame(value, prebuilt[key], key);
  }
  EXPECT_TRUE(prebuilt["whole"][2].is_number_unsigned());
  EXPECT_TRUE(prebuilt["whole"][3].is_number_integer());
  EXPECT_TRUE(prebuilt["real"][0].is_number_float());
}

}  // namespace
}  // namespace gd
