// Whole-process figures on the player's own path, each beside a bare program measured in the
// same run:
// - launch to the first shown frame of the real `glimmerdeep` command (which starts its window
//   program), with the software and the accelerated renderer, with the drawn pictures in the
//   art cache ("Warm") and with an empty one ("Cold"); beside a bare SDL window presenting one
//   frame. The programs are timed to their first SDL_RenderPresent through bench_shown_shim
//   (preloaded into both), then asked to close as a window is.
// - launch to a saved level1 screenshot (45 frames: the fade-in is over and the board shows),
//   beside a bare program that draws the game's own picture, reads it back and packs it at the
//   game's zlib level.
// - a headless process that starts, places one tile and quits, with its store in memory and with
//   the default save file (a real file in its data folder, holding a game past the tutorial);
//   beside the bare line protocol, in memory and over a bare SQLite file.
// - peak memory with sound: the window program's first frame and every clip made, beside a bare
//   window that opens the same sound device.
// Each iteration spawns the program afresh in folders of its own; "peakMB" is the process's
// peak resident memory (its own, as bench_shown_shim reports it).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Launch {
  double seconds = 0;
  double peakMb = 0;
  bool ok = false;
  std::string why;  // how a launch that is not ok ended
};

// When a launch's clock stops.
enum class Until {
  Exit,            // the program's own exit
  Shown,           // the line "shown"; then the program is asked to close (SIGTERM)
  ShownStaysOpen,  // "shown", and the program runs on to its own exit (peak memory)
};

// Runs argv with `input` on its standard input and `env` added to the environment. Standard
// error goes nowhere. A program stopped at "shown" is left open `linger` seconds first.
Launch launch(const std::vector<std::string>& args, const std::string& input, Until until,
              const std::vector<std::string>& env, double linger = 0) {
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
    if (until != Until::Exit && !shown && seen.find("shown\n") != std::string::npos) {
      shown = true;
      result.seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (until == Until::Shown) {
        if (linger > 0) std::this_thread::sleep_for(std::chrono::duration<double>(linger));
        kill(pid, SIGTERM);
      }
    }
  }
  close(out[0]);
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  if (until == Until::Exit) {
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (const auto at = seen.rfind("peakKB "); at != std::string::npos) {
    result.peakMb = std::strtod(seen.c_str() + at + 7, nullptr) / 1024.0;
  }
  const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const bool closed = until == Until::Shown && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
  result.ok = (exited || closed) && (shown || until == Until::Exit);
  if (!result.ok) {
    result.why = !shown && until != Until::Exit ? "no frame shown"
                 : WIFEXITED(status)            ? "exit " + std::to_string(WEXITSTATUS(status))
                 : WIFSIGNALED(status)          ? "signal " + std::to_string(WTERMSIG(status))
                                                : "stopped";
  }
  return result;
}

enum class Cache { None, Warm, Cold };

// Stand in an argument list for files in the launch's own folder: the screenshot, the bare
// screenshot's picture, the bare's save file.
const std::string kShot = "<shot>";
const std::string kPicture = "<picture>";
const std::string kBareSave = "<bare-save>";

// Untimed work in the launch's folder before the first timed run, and before every run.
struct Setup {
  std::function<bool(const gd::bench::TempDir&)> once;
  std::function<void(const gd::bench::TempDir&)> each;
};

// The environment every launch gets: an offscreen window, a sound device that plays into
// nothing (so the clips are made as on a phone), data and cache folders of its own, and the
// shim that says when the first frame is shown.
void run(benchmark::State& state, std::vector<std::string> args, const std::string& input,
         Until until, Cache cache, const Setup& setup = {}) {
  const gd::bench::TempDir dir("launch");
  for (std::string& a : args) {
    if (a == kShot) a = dir.file("shot.png");
    if (a == kPicture) a = dir.file("picture.raw");
    if (a == kBareSave) a = dir.file("bare.sqlite3");
  }
  // Every run reports the counter, a failed one too (the CSV report needs it in each).
  state.counters["peakMB"] = 0;
  const std::string cacheDir = dir.file("cache");
  std::vector<std::string> env = {
      "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null",
      "XDG_DATA_HOME=" + dir.file("data"), "XDG_CACHE_HOME=" + cacheDir};
  env.push_back(std::string("LD_PRELOAD=") + GD_SHOWN_SHIM);
  if (setup.once && !setup.once(dir)) {
    state.SkipWithError("the set-up failed");
    return;
  }
  if (cache == Cache::Warm) {
    // A window is left open a moment: its first picture's rough art is drawn properly over
    // the frames after it, and every picture is then in the cache.
    if (setup.each) setup.each(dir);
    const Launch warm = launch(args, input, until, env, until == Until::Shown ? 1.5 : 0);
    if (!warm.ok) {
      state.SkipWithError(("the first launch failed: " + warm.why).c_str());
      return;
    }
  }
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cache == Cache::Cold) {
      std::error_code error;
      fs::remove_all(cacheDir, error);
    }
    if (setup.each) setup.each(dir);
    state.ResumeTiming();
    const Launch l = launch(args, input, until, env);
    if (!l.ok) {
      state.SkipWithError(("the program failed: " + l.why).c_str());
      return;
    }
    state.SetIterationTime(l.seconds);
    peak = std::max(peak, l.peakMb);
  }
  state.counters["peakMB"] = peak;
}

// The game's screenshot as the bare's picture: width, height, then xRGB pixels. The game writes
// 8-bit RGB rows without filters (app/art/png.cpp), which is all this reads.
bool pictureFromPng(const std::string& png, const std::string& raw) {
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  int32_t size[2] = {0, 0};
  int type = 0;
  std::string packed;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t n = be32(at);
    const std::string kind = bytes.substr(at + 4, 4);
    if (at + 12 + n > bytes.size()) return false;
    if (kind == "IHDR" && n >= 13) {
      size[0] = static_cast<int32_t>(be32(at + 8));
      size[1] = static_cast<int32_t>(be32(at + 12));
      type = static_cast<unsigned char>(bytes[at + 8 + 9]);
    } else if (kind == "IDAT") {
      packed += bytes.substr(at + 8, n);
    }
    at += 12 + n;
  }
  const int channels = type == 2 ? 3 : type == 6 ? 4 : 0;
  if (!channels || size[0] <= 0 || size[1] <= 0) return false;
  const size_t stride = static_cast<size_t>(size[0]) * channels + 1;
  std::vector<unsigned char> rows(stride * size[1]);
  uLongf got = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &got, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      got != rows.size()) {
    return false;
  }
  std::vector<uint32_t> xrgb(static_cast<size_t>(size[0]) * size[1]);
  for (int y = 0; y < size[1]; ++y) {
    const unsigned char* row = &rows[y * stride + 1];
    for (int x = 0; x < size[0]; ++x, row += channels) {
      xrgb[static_cast<size_t>(y) * size[0] + x] =
          static_cast<uint32_t>(row[0]) << 16 | static_cast<uint32_t>(row[1]) << 8 | row[2];
    }
  }
  std::ofstream out(raw, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(size), sizeof size);
  out.write(reinterpret_cast<const char*>(xrgb.data()),
            static_cast<std::streamsize>(xrgb.size() * 4));
  return static_cast<bool>(out);
}

// The player's window: the intro comic, the default save file.
void BM_FirstFrameSoftwareWarm(benchmark::State& state) {
  run(state, {GD_GAME, "--software"}, "", Until::Shown, Cache::Warm);
}
void BM_FirstFrameSoftwareCold(benchmark::State& state) {
  run(state, {GD_GAME, "--software"}, "", Until::Shown, Cache::Cold);
}
void BM_BareFirstFrameSoftware(benchmark::State& state) {
  run(state, {GD_WINDOW_BARE}, "", Until::Shown, Cache::None);
}
void BM_FirstFrameAcceleratedWarm(benchmark::State& state) {
  run(state, {GD_GAME}, "", Until::Shown, Cache::Warm);
}
void BM_FirstFrameAcceleratedCold(benchmark::State& state) {
  run(state, {GD_GAME}, "", Until::Shown, Cache::Cold);
}
void BM_BareFirstFrameAccelerated(benchmark::State& state) {
  run(state, {GD_WINDOW_BARE, "--accelerated"}, "", Until::Shown, Cache::None);
}

const std::vector<std::string> kScreenshot = {
    GD_GAME, "--prefs", "", "--scene", "level1", "--screenshot", kShot, "--frames", "45"};
void BM_ScreenshotWarm(benchmark::State& state) {
  run(state, kScreenshot, "", Until::Exit, Cache::Warm);
}
void BM_ScreenshotCold(benchmark::State& state) {
  run(state, kScreenshot, "", Until::Exit, Cache::Cold);
}
void BM_BareScreenshot(benchmark::State& state) {
  Setup setup;
  setup.once = [](const gd::bench::TempDir& dir) {
    std::vector<std::string> args = kScreenshot;
    args[6] = dir.file("game.png");
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                          "XDG_CACHE_HOME=" + dir.file("game-cache")};
    return launch(args, "", Until::Exit, env).ok &&
           pictureFromPng(dir.file("game.png"), dir.file("picture.raw"));
  };
  run(state, {GD_WINDOW_BARE, "--screenshot", kShot, kPicture}, "", Until::Exit, Cache::None,
      setup);
}

// A peak-memory figure: the clock is not what it is for.
void BM_SoundMemory(benchmark::State& state) {
  run(state, {GD_FIRST_FRAME}, "", Until::ShownStaysOpen, Cache::Warm);
}
void BM_BareSoundMemory(benchmark::State& state) {
  run(state, {GD_WINDOW_BARE, "--sound"}, "", Until::Exit, Cache::None);
}

// One placement, the same cell tapped twice: in memory a new player's, the tutorial's first
// (which merges); over the save file one on an empty cell of a game past the tutorial.
const std::string kTutorialPlacement = "cell 1 5\ncell 1 5\nquit\n";
const std::string kPlacement = "cell 2 2\ncell 2 2\nquit\n";
void BM_HeadlessProcess(benchmark::State& state) {
  run(state, {GD_GAME, "--headless", "--prefs", "", "--seed", "5", "--scene", "level1"},
      kTutorialPlacement, Until::Exit, Cache::None);
}
void BM_BareHeadlessProcess(benchmark::State& state) {
  run(state, {GD_HEADLESS_BARE}, kTutorialPlacement, Until::Exit, Cache::None);
}
// The default save file ($XDG_DATA_HOME/glimmerdeep/prefs.sqlite3), put back as it was before
// each run: a saved game with one tile, the tutorial done.
void BM_HeadlessSaveFile(benchmark::State& state) {
  Setup setup;
  setup.once = [](const gd::bench::TempDir& dir) {
    const std::vector<std::string> env = {"XDG_DATA_HOME=" + dir.file("data")};
    std::string board = "1_";
    for (int i = 1; i < 36; ++i) board += "0_";
    const std::string made = "set firstPlay int 1\nset jewMap str " + board +
                             "\nset cjew int 1\nset cpreview int 2\nquit\n";
    if (!launch({GD_GAME, "--headless", "--scene", "level1"}, made, Until::Exit, env).ok) {
      return false;
    }
    std::error_code error;
    fs::copy(dir.file("data"), dir.file("saved"), fs::copy_options::recursive, error);
    return !error;
  };
  setup.each = [](const gd::bench::TempDir& dir) {
    std::error_code error;
    fs::remove_all(dir.file("data"), error);
    fs::copy(dir.file("saved"), dir.file("data"), fs::copy_options::recursive, error);
  };
  run(state, {GD_GAME, "--headless", "--seed", "5", "--scene", "level1"}, kPlacement, Until::Exit,
      Cache::None, setup);
}
void BM_BareHeadlessSaveFile(benchmark::State& state) {
  Setup setup;
  setup.once = [](const gd::bench::TempDir& dir) {
    return launch({GD_HEADLESS_BARE, "--save", dir.file("bare.sqlite3")}, kPlacement, Until::Exit,
                  {})
        .ok;
  };
  run(state, {GD_HEADLESS_BARE, "--save", kBareSave}, kPlacement, Until::Exit, Cache::None, setup);
}

#define GD_LAUNCH(f) BENCHMARK(f)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)
GD_LAUNCH(BM_FirstFrameSoftwareWarm);
GD_LAUNCH(BM_FirstFrameSoftwareCold);
GD_LAUNCH(BM_BareFirstFrameSoftware);
GD_LAUNCH(BM_FirstFrameAcceleratedWarm);
GD_LAUNCH(BM_FirstFrameAcceleratedCold);
GD_LAUNCH(BM_BareFirstFrameAccelerated);
GD_LAUNCH(BM_ScreenshotWarm);
GD_LAUNCH(BM_ScreenshotCold);
GD_LAUNCH(BM_BareScreenshot);
GD_LAUNCH(BM_SoundMemory);
GD_LAUNCH(BM_BareSoundMemory);
GD_LAUNCH(BM_HeadlessProcess);
GD_LAUNCH(BM_BareHeadlessProcess);
GD_LAUNCH(BM_HeadlessSaveFile);
GD_LAUNCH(BM_BareHeadlessSaveFile);

}  // namespace
