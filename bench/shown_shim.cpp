// Preloaded (LD_PRELOAD) into every program bench_launch measures, so that the real game
// command is measured without a word of its own:
// - SDL_RenderPresent is passed on to SDL, and the first one that returns writes "shown" on
//   standard output (a program without SDL, glimmerdeep before it starts its window program,
//   never calls it);
// - at exit the process's peak resident memory is written as "peakKB N". The kernel's figure
//   for a child (wait4) also counts the memory of the benchmark that spawned it; this one counts
//   only the program's own, after its last exec.
// The bare programs run with it too, so both sides pay for it alike.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static bool told = false;
  if (real) real(renderer);
  if (!told) {
    told = true;
    [[maybe_unused]] const ssize_t n = write(1, "shown\n", 6);
  }
}

__attribute__((destructor)) static void tellPeak() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "VmHWM:", 6) != 0) continue;
    char out[64];
    const int n =
        std::snprintf(out, sizeof out, "peakKB %ld\n", std::strtol(line + 6, nullptr, 10));
    [[maybe_unused]] const ssize_t w = write(1, out, static_cast<size_t>(n));
  }
  std::fclose(status);
}
