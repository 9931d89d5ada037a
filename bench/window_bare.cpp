// The bare SDL program beside the window's start-up and memory figures:
//   bench_window_bare [--accelerated]
#include <cstring>

#include "window_bare.h"

int main(int argc, char** argv) {
  const bool accelerated = argc > 1 && std::strcmp(argv[1], "--accelerated") == 0;
  return gd::bench::bareFrame(accelerated) ? 0 : 1;
}
