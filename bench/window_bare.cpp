// The bare SDL programs beside the window's launch figures (bench_launch runs them):
//   bench_window_bare [--accelerated]           one cleared frame; prints "shown" once presented
//   bench_window_bare --screenshot FILE.png     60 sprites, read back, saved as a PNG
#include <cstdio>
#include <cstring>

#include "window_bare.h"

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--screenshot") == 0) {
    return gd::bench::bareFrame(
               false, [] {}, argv[2], 60)
               ? 0
               : 1;
  }
  const bool accelerated = argc > 1 && std::strcmp(argv[1], "--accelerated") == 0;
  const bool ok = gd::bench::bareFrame(accelerated, [] {
    std::puts("shown");
    std::fflush(stdout);
  });
  return ok ? 0 : 1;
}
