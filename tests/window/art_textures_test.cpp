// The window's art and text textures: a board piece turned in its pixels lands exactly where and
// as the renderer would turn it, a picture drawn in a hurry is drawn properly once refined, and a
// label tinted in its pixels looks as the renderer's tinting would make it.
#include "window/art_textures.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "window/surface_target.h"
#include "window/text_textures.h"

namespace gd {
namespace {

// A square target over a colour that shows blending.
class Target : public testing::SurfaceTarget {
 public:
  explicit Target(int side) : SurfaceTarget(side, side) {}
  void clear() {
    SDL_SetRenderDrawColor(renderer(), 40, 90, 160, 255);
    SDL_RenderClear(renderer());
  }
};

// The art's disk cache in a folder of the test's own, empty at the start.
class ArtTexturesTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folder, and the
  // first remove_all clears what an earlier process with the same id may have left.
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("gd-art-textures-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    const char* old = getenv("XDG_CACHE_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (old) old_ = old;
    // Kept apart from old_, since a variable set to an empty string must be restored as such and
    // not unset.
    had_ = old != nullptr;
    setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (had_) {
      setenv("XDG_CACHE_HOME", old_.c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    std::filesystem::remove_all(dir_);
  }
  Log log_;

 private:
  std::filesystem::path dir_;
  std::string old_;
  bool had_ = false;
};

// Draws each piece twice into the same rectangle, once turned by SDL and once from turned() with a
// plain copy, and wants every pixel equal.
TEST_F(ArtTexturesTest, TurnedPiecesLandAsTheRendererTurnsThem) {
  // A side of 82 placed at 9 ends at 91, leaving the same margin of 9 all round.
  Target target(100);
  ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
  log_.setEcho(false);
  ArtTextures art(target.renderer(), log_);
  for (const char* name : {"g2_2", "g111_1", "g13_2"}) {
    for (const int side : {82, 81}) {
      // -1 and 3 end in the same position, so a negative count is checked along with the positive
      // ones.
      for (const int turns : {1, 2, 3, -1}) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(side) + " px, " +
                     std::to_string(turns) + " quarter turns");
        const SDL_FRect dst{9, 9, static_cast<float>(side), static_cast<float>(side)};
        const ArtTextures::Found plain = art.get(name, dst.w, dst.h);
        ASSERT_NE(plain.texture, nullptr);
        target.clear();
        SDL_RenderCopyExF(target.renderer(), plain.texture, nullptr, &dst, 90.0 * turns, nullptr,
                          SDL_FLIP_NONE);
        const std::vector<uint32_t> byRenderer = target.pixels();

        const auto turned = art.turned(name, dst.w, dst.h, turns);
        if (side % 2 != 0) {
          EXPECT_FALSE(turned.has_value()) << "an odd side is left to the renderer";
          continue;
        }
        ASSERT_TRUE(turned.has_value());
        target.clear();
        SDL_RenderCopyF(target.renderer(), turned->texture, nullptr, &dst);
        EXPECT_EQ(target.pixels(), byRenderer);
      }
    }
  }
  EXPECT_FALSE(art.turned("ui_button", 120, 48, 1).has_value()) << "only squares are turned";
}

TEST_F(ArtTexturesTest, HurriedPicturesAreDrawnProperlyOnceRefined) {
  // Two renderers, because an SDL texture can be used only with the renderer that created it: one
  // for the hurried picture, one for the reference.
  Target target(310), calm(310);
  ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
  ASSERT_NE(calm.renderer(), nullptr) << SDL_GetError();
  log_.setEcho(false);
  ArtTextures art(target.renderer(), log_);
  const SDL_FRect dst{5, 5, 300, 300};
  auto shown = [&dst](Target& t, SDL_Texture* texture) {
    t.clear();
    SDL_RenderCopyF(t.renderer(), texture, nullptr, &dst);
    return t.pixels();
  };

  art.hurry(true);
  // The pixels are read back before refine() runs, so the rough look is kept for the comparison at
  // the end.
  const std::vector<uint32_t> rough = shown(target, art.get("ui_panel", dst.w, dst.h).texture);
  art.hurry(false);
  const uint64_t before = art.generation();
  EXPECT_TRUE(art.refine());
  // The generation has to change here, as it is the sign that a picture fetched earlier has been
  // replaced.
  EXPECT_NE(art.generation(), before);
  EXPECT_FALSE(art.refine()) << "one picture was drawn in a hurry";
  const std::vector<uint32_t> refined = shown(target, art.get("ui_panel", dst.w, dst.h).texture);
  // Fetching the picture again must not queue it for another refinement.
  EXPECT_FALSE(art.refine()) << "a refined picture is kept";

  ArtTextures never(calm.renderer(), log_);
  const std::vector<uint32_t> proper = shown(calm, never.get("ui_panel", dst.w, dst.h).texture);
  EXPECT_EQ(refined, proper);
  // Without this check the test would also pass if hurrying changed nothing.
  EXPECT_NE(rough, proper) << "the hurried picture was drawn at another density";

  // A small picture is drawn properly at once: drawing it twice would cost more than it saves.
  art.hurry(true);
  art.get("ui_coin", 64, 64);
  art.hurry(false);
  EXPECT_FALSE(art.refine());
}

// Within two steps of a channel: the renderer rounds a blend of tinted pixels apart from a
// modulated blend.
TEST_F(ArtTexturesTest, TintedLabelsLookAsModulatedOnes) {
  Target target(200);
  ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
  log_.setEcho(false);
  TextTextures text(target.renderer(), log_);
  ASSERT_TRUE(text.ready()) << "the game font cannot be opened";
  // One opaque tint and one with alpha 153 (0.6 of full), so that both the colour and the
  // transparency are compared.
  for (const SDL_Color tint : {SDL_Color{255, 219, 89, 255}, SDL_Color{191, 204, 242, 153}}) {
    SCOPED_TRACE(std::to_string(tint.r) + "," + std::to_string(tint.g) + "," +
                 std::to_string(tint.b) + "," + std::to_string(tint.a));
    // Each call stands for one frame, closed by sweep(). get() reports through `tinted` whether
    // the colour is already in the pixels; if so the modulation is white, or the tint would be
    // applied twice.
    auto shown = [&](bool& tinted) {
      const TextTextures::Text t = text.get("Game\nScore 1250", 30, 0, 1, tint, tinted);
      const SDL_Color mod = tinted ? SDL_Color{255, 255, 255, 255} : tint;
      SDL_SetTextureColorMod(t.texture, mod.r, mod.g, mod.b);
      SDL_SetTextureAlphaMod(t.texture, mod.a);
      const SDL_Rect dst{10, 10, t.width, t.height};
      target.clear();
      SDL_RenderCopy(target.renderer(), t.texture, nullptr, &dst);
      text.sweep();
      return target.pixels();
    };
    // Starts as true so that the false expected below can only have been written by get().
    bool tinted = true;
    const std::vector<uint32_t> modulated = shown(tinted);
    EXPECT_FALSE(tinted) << "tinted only once the tint holds for two frames";
    // The second frame only keeps the tint in use; the third is the one that must come back
    // tinted.
    shown(tinted);
    const std::vector<uint32_t> pretinted = shown(tinted);
    ASSERT_TRUE(tinted);
    int most = 0;
    for (std::size_t i = 0; i < modulated.size(); ++i) {
      for (int c = 0; c < 3; ++c) {
        // The shift binds tighter than the mask, so each pass takes one of the three low bytes:
        // from 0xff285aa0, c = 1 gives 0x5a, which is 90. The top byte is left out.
        const int a = static_cast<int>(modulated[i] >> (8 * c) & 0xff);
        const int b = static_cast<int>(pretinted[i] >> (8 * c) & 0xff);
        most = std::max(most, std::abs(a - b));
      }
    }
    EXPECT_LE(most, 2);
    // Two blank targets would agree perfectly, so at least one pixel must differ from the first.
    EXPECT_NE(modulated, std::vector<uint32_t>(modulated.size(), modulated.front()))
        << "the label was drawn";
  }
}

}  // namespace
}  // namespace gd
