#pragma once
// The lower bounds of the window's launch figures: bare SDL programs that open a window the way
// the game's does (its size, flags, hints and renderer) and do one frame's job with nothing of
// the game around it: present a cleared frame, then open a sound device as the game does once
// its first frame is shown; or draw a picture of the game's own pixels into a hidden window,
// read it back and pack it into a PNG file at the game's zlib level.

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace gd::bench {

// A PNG of 8-bit RGB rows (the window is opaque, so its alpha is dropped, as the game's
// screenshot does) from 32-bit xRGB pixels, deflated at the fastest level, as the game's is.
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
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) !=
      Z_OK) {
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

// A picture to draw: w x h 32-bit xRGB pixels.
struct BarePicture {
  int width = 0, height = 0;
  std::vector<uint32_t> xrgb;
};

// What one bare launch does.
struct BareJob {
  bool accelerated = false;  // the accelerated renderer with vsync, as the player's window
  bool sound = false;        // once the frame is shown, open the game's sound device
  // Set: a hidden 720x1280 window (as the game's screenshot) gets `picture` drawn, read back
  // and saved here as a PNG, instead of a cleared frame presented.
  const char* screenshot = nullptr;
  const BarePicture* picture = nullptr;
};

// Opens SDL video, the window and a renderer; does the job; closes it all. False on a failure.
inline bool bareLaunch(const BareJob& job) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The game's window asks the same: no GPU stack for a software window's surface, nor under
  // the offscreen video driver.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  int w = 720, h = 1280;
  if (!job.screenshot) {
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    h = std::clamp(usable.h * 9 / 10, 320, 1280);
    w = h * 9 / 16;
  }
  const Uint32 shown = job.screenshot ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                        h, shown | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  const Uint32 kind = job.accelerated ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC
                                      : SDL_RENDERER_SOFTWARE;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, kind) : nullptr;
  bool ok = renderer != nullptr;
  if (renderer && job.screenshot && job.picture) {
    const BarePicture& p = *job.picture;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                       p.width, p.height);
    ok = t && SDL_UpdateTexture(t, nullptr, p.xrgb.data(), p.width * 4) == 0 &&
         SDL_RenderCopy(renderer, t, nullptr, nullptr) == 0;
    if (t) SDL_DestroyTexture(t);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    std::vector<uint32_t> pixels(static_cast<size_t>(ow) * oh);
    // The software renderer's window is 32-bit xRGB: read back as it is, no conversion.
    ok = ok &&
         SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), ow * 4) ==
             0 &&
         barePng(job.screenshot, ow, oh, pixels);
  } else if (renderer) {
    SDL_SetRenderDrawColor(renderer, 30, 20, 50, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  if (ok && job.sound) {
    // The game's device: 44.1 kHz, 16-bit stereo, 1024-frame chunks, fed by a callback.
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = [](void*, Uint8* stream, int len) { SDL_memset(stream, 0, len); };
    SDL_AudioSpec got{};
    SDL_AudioDeviceID device = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    }
    ok = device != 0;
    if (device) {
      SDL_PauseAudioDevice(device, 0);
      SDL_CloseAudioDevice(device);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return ok;
}

}  // namespace gd::bench
