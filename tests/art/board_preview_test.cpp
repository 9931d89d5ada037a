// Lays out a small game board from the templates the way the board view does (ground, grid
// markers, tiles, the cave wall around the free cells), so the wall pieces can be seen joining
// up: build/<dir>/art_board_<set>.png.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "art/art.h"
#include "art/png.h"

namespace gd::art {
namespace {

constexpr int kCell = 64;  // pixels per cell: 0.64 units at 100 px per unit

void blit(Image& dst, const Image& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) {
      const uint32_t s = src.pixels[static_cast<size_t>(y) * src.width + x];
      uint32_t& d = dst.pixels[static_cast<size_t>(oy + y) * dst.width + ox + x];
      const uint32_t a = s >> 24;
      uint32_t out = 0xff000000;
      for (int shift = 0; shift < 24; shift += 8) {
        out |= ((((s >> shift) & 0xff) * a + ((d >> shift) & 0xff) * (255 - a) + 127) / 255)
               << shift;
      }
      d = out;
    }
  }
}

// Turned counter-clockwise on screen by `degrees` (a multiple of 90).
Image turned(const Image& src, int degrees) {
  Image out = src;
  const int n = src.width - 1;
  for (int y = 0; y <= n; ++y) {
    for (int x = 0; x <= n; ++x) {
      int sx = x, sy = y;
      if (degrees == 90) sx = n - y, sy = x;
      if (degrees == -90) sx = y, sy = n - x;
      if (degrees == 180) sx = n - x, sy = n - y;
      out.pixels[static_cast<size_t>(y) * src.width + x] =
          src.pixels[static_cast<size_t>(sy) * src.width + sx];
    }
  }
  return out;
}

struct Piece {
  int type, rotation;
};

TEST(BoardPreview, WallPiecesFollowTheFreeCells) {
  // Rows top to bottom; digits are numbers, T ten, R relic 1, M monster, . empty.
  const std::array<std::string, 6> rows = {"......", ".12...", ".321R.",
                                           "......", "..44.M", "T....."};
  auto code = [&](int x, int y) {
    const char c = rows[y][x];
    if (c == '.') return 0;
    if (c == 'T') return 10;
    if (c == 'R') return 200;
    if (c == 'M') return 1001;
    return c - '0';
  };
  auto solid = [&](int x, int y) {
    if (x < 0 || y < 0 || x > 5 || y > 5) return true;
    return code(x, y) >= 1 && code(x, y) <= 999;
  };
  // Closed sides up, down, left, right as four bits, to piece and turn.
  const Piece table[16] = {{0, 0},  {13, 180}, {13, 0},   {11, 0}, {16, -90}, {2, -90},
                           {5, 0},  {6, 90},   {13, -90}, {2, 0},  {7, 0},    {6, -90},
                           {14, 0}, {1, 0},    {6, 0},    {3, 0}};
  for (int set : {1, 2}) {
    const std::string s = "_" + std::to_string(set);
    Image board;
    board.width = board.height = 6 * kCell;
    board.pixels.assign(static_cast<size_t>(board.width) * board.height, 0xff000000);
    const Image ground = *drawTemplate("g10bg" + s, 100);
    for (int y = 0; y < board.height; ++y) {
      for (int x = 0; x < board.width; ++x) {
        board.pixels[static_cast<size_t>(y) * board.width + x] =
            ground.pixels[static_cast<size_t>(y * ground.height / board.height) * ground.width +
                          x * ground.width / board.width];
      }
    }
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) {
        const int c = code(x, y);
        if (c >= 1 && c <= 999) {
          blit(board, *drawTemplate("g10" + s, 100), x * kCell, y * kCell);
          blit(board, *drawTemplate("j" + std::to_string(c) + s, 50), x * kCell, y * kCell);
          continue;
        }
        const bool up = solid(x, y - 1), down = solid(x, y + 1), left = solid(x - 1, y),
                   right = solid(x + 1, y);
        std::vector<Piece> pieces = {table[up * 8 + down * 4 + left * 2 + right]};
        if (!up && !left && y > 0 && x > 0 && solid(x - 1, y - 1)) pieces.push_back({111, 0});
        if (!up && !right && y > 0 && x < 5 && solid(x + 1, y - 1)) pieces.push_back({112, 0});
        if (!down && !left && y < 5 && x > 0 && solid(x - 1, y + 1)) pieces.push_back({111, 90});
        if (!down && !right && y < 5 && x < 5 && solid(x + 1, y + 1)) {
          pieces.push_back({112, -90});
        }
        for (const Piece& p : pieces) {
          if (p.type == 0) continue;
          const std::optional<Image> img = drawTemplate("g" + std::to_string(p.type) + s, 100);
          ASSERT_TRUE(img) << p.type;
          blit(board, turned(*img, p.rotation), x * kCell, y * kCell);
        }
        if (c > 999) blit(board, *drawTemplate("j1001" + s, 50), x * kCell, y * kCell);
      }
    }
    EXPECT_TRUE(writePng(std::string(GD_BINARY_DIR) + "/art_board" + s + ".png", board));
  }
}

}  // namespace
}  // namespace gd::art
