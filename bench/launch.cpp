// Whole-process figures, each beside a bare program measured in the same run: launch to the
// first shown frame of the player's window with sound, launch to a saved screenshot of "level1"
// (glimmerdeep starting its window program, as a player's launch does), and a headless process
// that starts, places one tile and quits. Each iteration spawns the
// program afresh; the time is wall-clock from the spawn to the first frame (when the program
// prints "shown") or to its exit, and "peakMB" is the process's peak resident memory.
//
// "Warm" runs find the drawn pictures in the disk cache (filled by a first, untimed launch);
// "Cold" runs start each launch with an empty cache.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Launch {
  double seconds = 0;
  double peakMb = 0;
  bool ok = false;
};

// Runs argv with `input` on its standard input; stops the clock at the line "shown" on its
// standard output when `untilShown`, else at its exit. Standard error goes nowhere.
Launch launch(const std::vector<std::string>& args, const std::string& input, bool untilShown,
              const std::vector<std::string>& env) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  Launch result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (spawned == 0 && !input.empty()) {
    [[maybe_unused]] const ssize_t n = write(in[1], input.data(), input.size());
  }
  close(in[1]);
  std::string seen;
  char buffer[4096];
  bool shown = false;
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<size_t>(n));
    if (untilShown && !shown && seen.find("shown\n") != std::string::npos) {
      shown = true;
      result.seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  close(out[0]);
  if (spawned != 0) return result;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!untilShown) {
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (shown || !untilShown);
  return result;
}

enum class Cache { None, Warm, Cold };

// Stands in an argument list for the screenshot's file, in the launch's own folder.
const std::string kShot = "<shot>";

// The environment every launch gets: an offscreen window, a sound device that plays into
// nothing (so the clips are made as on a phone), and data and cache folders of its own.
void run(benchmark::State& state, std::vector<std::string> args, const std::string& input,
         bool untilShown, Cache cache) {
  const gd::bench::TempDir dir("launch");
  for (std::string& a : args) {
    if (a == kShot) a = dir.file("shot.png");
  }
  const std::string cacheDir = dir.file("cache");
  std::vector<std::string> env = {
      "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null",
      "XDG_DATA_HOME=" + dir.file("data"), "XDG_CACHE_HOME=" + cacheDir};
  if (cache == Cache::Warm && !launch(args, input, untilShown, env).ok) {
    state.SkipWithError("the program failed");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    if (cache == Cache::Cold) fs::remove_all(cacheDir);
    const Launch l = launch(args, input, untilShown, env);
    if (!l.ok) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(l.seconds);
    peak = std::max(peak, l.peakMb);
  }
  state.counters["peakMB"] = peak;
}

void BM_FirstFrameWarm(benchmark::State& state) {
  run(state, {GD_FIRST_FRAME}, "", true, Cache::Warm);
}
void BM_FirstFrameCold(benchmark::State& state) {
  run(state, {GD_FIRST_FRAME}, "", true, Cache::Cold);
}
void BM_BareFirstFrame(benchmark::State& state) {
  run(state, {GD_WINDOW_BARE}, "", true, Cache::None);
}
void BM_ScreenshotWarm(benchmark::State& state) {
  run(state, {GD_GAME, "--prefs", "", "--scene", "level1", "--screenshot", kShot, "--frames", "1"},
      "", false, Cache::Warm);
}
void BM_ScreenshotCold(benchmark::State& state) {
  run(state, {GD_GAME, "--prefs", "", "--scene", "level1", "--screenshot", kShot, "--frames", "1"},
      "", false, Cache::Cold);
}
void BM_BareScreenshot(benchmark::State& state) {
  run(state, {GD_WINDOW_BARE, "--screenshot", kShot}, "", false, Cache::None);
}
// One placement: the same empty cell tapped twice.
const std::string kPlacement = "cell 2 2\ncell 2 2\nquit\n";
void BM_HeadlessProcess(benchmark::State& state) {
  run(state, {GD_GAME, "--headless", "--prefs", "", "--scene", "level1"}, kPlacement, false,
      Cache::None);
}
void BM_BareHeadlessProcess(benchmark::State& state) {
  run(state, {GD_HEADLESS_BARE}, kPlacement, false, Cache::None);
}

#define GD_LAUNCH(f) BENCHMARK(f)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)
GD_LAUNCH(BM_FirstFrameWarm);
GD_LAUNCH(BM_FirstFrameCold);
GD_LAUNCH(BM_BareFirstFrame);
GD_LAUNCH(BM_ScreenshotWarm);
GD_LAUNCH(BM_ScreenshotCold);
GD_LAUNCH(BM_BareScreenshot);
GD_LAUNCH(BM_HeadlessProcess);
GD_LAUNCH(BM_BareHeadlessProcess);

}  // namespace
