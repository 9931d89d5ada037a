// The table from template name to natural size and drawing routine.
#include <algorithm>
#include <atomic>
#include <functional>

#include "art/art.h"
#include "art/pieces.h"
#include "art/workers.h"

namespace gd::art {
namespace {

struct Entry {
  std::string name;
  Size size;
  std::function<void(Canvas&)> draw;  // canvas unit = the template's height
};

// Prefix and decimal number, built by appending (GCC 12 warns falsely on "x" + to_string).
std::string numbered(std::string_view prefix, int n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

// Far beyond any screen (the menu picture would be 5625 x 10000), and safe to allocate.
constexpr int kMaxPixelsPerUnit = 1000;
constexpr float kTile = 1.28f, kCell = 0.64f;
// A band's float surface: 64 KB, so eight workers' surfaces stay small beside the picture.
constexpr int kBandPixels = 4 * 1024;
constexpr int kEdgeTypes[] = {1, 2, 3, 5, 6, 7, 11, 13, 14, 16, 111, 112};

void addSet(std::vector<Entry>& out, int set) {
  const Theme& t = theme(set);
  const std::string s = numbered("_", set);
  auto square = [&](std::string name, float size, std::function<void(Canvas&)> draw) {
    out.push_back({std::move(name.append(s)), {size, size}, std::move(draw)});
  };
  for (int n = 1; n <= 10; ++n) {
    square(numbered("j", n), kTile, [&t, n](Canvas& c) { drawNumber(c, t, n); });
  }
  square("j101", kTile, [&t](Canvas& c) { drawWildcard(c, t); });
  square("j102", kTile, [&t](Canvas& c) { drawBomb(c, t); });
  square("j103", kTile, [&t](Canvas& c) { drawMover(c, t); });
  for (int level = 0; level < 3; ++level) {
    square(numbered("j", 200 + level), kTile, [&t, level](Canvas& c) { drawRelic(c, t, level); });
  }
  square("j1001", kTile, [&t](Canvas& c) { drawMonster(c, t); });
  square("g10", kCell, [&t](Canvas& c) { drawGridMarker(c, t); });
  square("g10bg", 0.32f, [&t](Canvas& c) { drawGround(c, t); });
  for (int type : kEdgeTypes) {
    square(numbered("g", type), kCell, [&t, type](Canvas& c) { drawEdge(c, t, type); });
  }
}

std::vector<Entry> build() {
  std::vector<Entry> out;
  addSet(out, 1);
  addSet(out, 2);
  auto add = [&](std::string name, Size size, std::function<void(Canvas&)> draw) {
    out.push_back({std::move(name), size, std::move(draw)});
  };
  add("ui_panel", {1, 1}, drawPanel);
  add("ui_button", {1, 1 / kButtonRatio}, [](Canvas& c) { drawButton(c, kButtonRatio); });
  add("ui_button_round", {0.5f, 0.5f}, drawRoundButton);
  add("ui_badge", {0.2f, 0.2f}, drawBadge);
  add("ui_count", {0.6f, 0.34f}, drawCount);
  add("ui_coin", {0.3f, 0.3f}, drawCoin);
  add("ui_star", {0.3f, 0.3f}, drawStar);
  add("ui_lock", {0.3f, 0.3f}, drawLock);
  add("ui_white", {0.1f, 0.1f}, drawWhite);
  add("ui_select", {kCell, kCell}, drawSelect);
  add("ui_hand", {0.5f, 0.5f}, drawHand);
  for (int i = 0; i < static_cast<int>(std::size(kIcons)); ++i) {
    add(std::string("ui_icon_").append(kIcons[i]), {0.5f, 0.5f},
        [i](Canvas& c) { drawIcon(c, i); });
  }
  add("fx_explode", {kCell, kCell}, drawExplode);
  add("fx_sparkle", {kCell, kCell}, drawSparkle);
  add("fx_plus", {0.3f, 0.3f}, drawPlus);
  add("bg_menu", {5.625f, 10}, [](Canvas& c) { drawMenuBackground(c, 0.5625f); });
  add("ui_logo", {4, 1.2f}, [](Canvas& c) { drawLogo(c, 4 / 1.2f); });
  for (int panel = 1; panel <= 4; ++panel) {
    add(numbered("comic_", panel), {4.5f, 6}, [panel](Canvas& c) { drawComic(c, 0.75f, panel); });
  }
  return out;
}

const std::vector<Entry>& catalogue() {
  static const std::vector<Entry> entries = build();
  return entries;
}

const Entry* find(std::string_view name) {
  for (const Entry& e : catalogue()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

int pixels(float units, int pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(units * static_cast<float>(pixelsPerUnit))));
}

}  // namespace

std::optional<Image> drawTemplate(std::string_view name, int pixelsPerUnit) {
  const Entry* e = find(name);
  if (!e || pixelsPerUnit < 1 || pixelsPerUnit > kMaxPixelsPerUnit) return std::nullopt;
  Image image;
  image.width = pixels(e->size.w, pixelsPerUnit);
  image.height = pixels(e->size.h, pixelsPerUnit);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  // A big picture is drawn in bands of rows, several at once: a pixel's colour depends only on
  // where it lies in the picture, and a band's float surface is far smaller than the whole's.
  const int bandRows = std::max(1, kBandPixels / image.width);
  const int bands = (image.height + bandRows - 1) / bandRows;
  const int workers = std::min(bands, workerCount());
  // The surfaces are made here, not on the workers, so that no thread keeps memory of its own.
  std::vector<Surface> surfaces(workers, Surface(image.width, std::min(bandRows, image.height)));
  std::atomic<int> next{0};
  runJobs(workers, [&](int worker) {
    Surface& surface = surfaces[static_cast<size_t>(worker)];
    for (int band = next++; band < bands; band = next++) {
      const int top = band * bandRows;
      surface.reset(std::min(bandRows, image.height - top));
      Canvas canvas(surface, {0, -static_cast<float>(top)}, static_cast<float>(image.height));
      e->draw(canvas);
      surface.writeTo(image.pixels.data() + static_cast<size_t>(top) * image.width);
    }
  });
  return image;
}

std::optional<std::pair<int, int>> drawnSize(std::string_view name, int pixelsPerUnit) {
  const Entry* e = find(name);
  if (!e || pixelsPerUnit < 1 || pixelsPerUnit > kMaxPixelsPerUnit) return std::nullopt;
  return std::pair{pixels(e->size.w, pixelsPerUnit), pixels(e->size.h, pixelsPerUnit)};
}

std::optional<Size> naturalSize(std::string_view name) {
  const Entry* e = find(name);
  if (!e) return std::nullopt;
  return e->size;
}

std::vector<std::string> templateNames() {
  std::vector<std::string> names;
  for (const Entry& e : catalogue()) names.push_back(e.name);
  return names;
}

}  // namespace gd::art
