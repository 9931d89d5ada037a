// The bare SDL programs beside the window's launch figures (bench_launch runs them):
//   bench_window_bare [--accelerated] [--sound]      one cleared frame presented (then the sound
//                                                   device opened)
//   bench_window_bare --screenshot OUT.png PICTURE   PICTURE's pixels drawn, read back, saved
// PICTURE is the game's own screenshot as raw pixels: its width and height as two 32-bit
// numbers, then its 32-bit xRGB pixels, row by row.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "window_bare.h"

namespace {

bool readPicture(const char* path, gd::bench::BarePicture& picture) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  int32_t size[2] = {};
  bool ok = std::fread(size, sizeof size, 1, f) == 1 && size[0] > 0 && size[1] > 0 &&
            size[0] <= 8192 && size[1] <= 8192;
  if (ok) {
    picture.width = size[0];
    picture.height = size[1];
    picture.xrgb.resize(static_cast<size_t>(size[0]) * size[1]);
    ok = std::fread(picture.xrgb.data(), 4, picture.xrgb.size(), f) == picture.xrgb.size();
  }
  std::fclose(f);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  gd::bench::BareJob job;
  gd::bench::BarePicture picture;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--accelerated") == 0) {
      job.accelerated = true;
    } else if (std::strcmp(argv[i], "--sound") == 0) {
      job.sound = true;
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 2 < argc) {
      job.screenshot = argv[++i];
      if (!readPicture(argv[++i], picture)) {
        std::fprintf(stderr, "bench_window_bare: cannot read the picture %s\n", argv[i]);
        return 1;
      }
      job.picture = &picture;
    } else {
      std::fprintf(stderr, "bench_window_bare: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  return gd::bench::bareLaunch(job) ? 0 : 1;
}
