#pragma once
// Assets compiled into the binary (scene layouts, the template catalogue, the font), found by
// their path under assets/, such as "scenes/level1.json". The table is generated at build
// time into the gd_assets library; the engine itself receives assets through Platform.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace gd {

struct AssetEntry {
  const char* path;
  const unsigned char* data;
  std::size_t size;
};

std::optional<std::string_view> findAsset(std::string_view path);
// Paths that start with prefix, in sorted order.
std::vector<std::string_view> listAssets(std::string_view prefix);

}  // namespace gd
