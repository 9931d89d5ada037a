#pragma once
// The lower bounds of the window's figures: bare SDL programs that open the game's window
// (720x1280, the same flags) with the same renderer and draw one frame: a cleared one, or one of
// sprites read back and packed into a PNG file as a screenshot is.

#include <SDL.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace gd::bench {

// A PNG of 8-bit RGB rows (the window is opaque, so its alpha is dropped, as the game's
// screenshot does) from 32-bit xRGB pixels, the whole image deflated at once at the fastest level.
inline bool barePng(const std::string& path, int w, int h, const std::vector<uint32_t>& xrgb) {
  std::vector<unsigned char> raw(static_cast<size_t>(w * 3 + 1) * h);
  unsigned char* out = raw.data();
  for (int y = 0; y < h; ++y) {
    *out++ = 0;
    const uint32_t* row = &xrgb[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x, out += 3) {
      out[0] = static_cast<unsigned char>(row[x] >> 16);
      out[1] = static_cast<unsigned char>(row[x] >> 8);
      out[2] = static_cast<unsigned char>(row[x]);
    }
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK) {
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto put32 = [](unsigned char* o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
  };
  auto chunk = [&](const char* type, const unsigned char* data, size_t n) {
    unsigned char word[4];
    put32(word, static_cast<uint32_t>(n));
    std::fwrite(word, 1, 4, f);
    std::fwrite(type, 1, 4, f);
    if (n) std::fwrite(data, 1, n, f);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (n) crc = crc32(crc, data, static_cast<uInt>(n));
    put32(word, static_cast<uint32_t>(crc));
    std::fwrite(word, 1, 4, f);
  };
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::fwrite(signature, 1, sizeof signature, f);
  unsigned char header[13] = {};
  put32(header, static_cast<uint32_t>(w));
  put32(header + 4, static_cast<uint32_t>(h));
  header[8] = 8;
  header[9] = 2;
  chunk("IHDR", header, sizeof header);
  chunk("IDAT", packed.data(), size);
  chunk("IEND", nullptr, 0);
  return std::fclose(f) == 0;
}

// Opens SDL video, the window and a renderer; draws and presents one frame (then calls shown);
// with `screenshot`, the frame holds `sprites` blended 128-pixel sprites and is read back and
// saved there. Closes it all.
template <class Shown>
bool bareFrame(bool accelerated, Shown&& shown, const char* screenshot = nullptr, int sprites = 0) {
  if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const Uint32 hidden = screenshot ? SDL_WINDOW_HIDDEN : 0;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                       hidden | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1,
                                  accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE)
             : nullptr;
  bool ok = renderer != nullptr;
  if (renderer) {
    SDL_SetRenderDrawColor(renderer, 30, 20, 50, 255);
    SDL_RenderClear(renderer);
    if (sprites > 0) {
      constexpr int n = 128;
      std::vector<uint32_t> px(n * n);
      for (int i = 0; i < n * n; ++i) px[i] = (i % n < n / 2 ? 0xc0u : 0xffu) << 24 | 0x30a0e0u;
      SDL_Texture* t =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
      SDL_UpdateTexture(t, nullptr, px.data(), n * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      for (int i = 0; i < sprites; ++i) {
        const SDL_Rect dst{(i % 6) * 110 + 10, (i / 6) * 120 + 40, n, n};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
      }
      SDL_DestroyTexture(t);
    }
    if (screenshot) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
      // The software renderer's window is 32-bit xRGB: read back as it is, no conversion.
      ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4) ==
               0 &&
           barePng(screenshot, w, h, pixels);
    } else {
      SDL_RenderPresent(renderer);
      shown();
    }
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

inline bool bareFrame(bool accelerated) {
  return bareFrame(accelerated, [] {});
}

}  // namespace gd::bench
