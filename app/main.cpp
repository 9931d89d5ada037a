// glimmerdeep: the window by default; --headless runs the line protocol for automation. The same
// main() is the window program's (glimmerdeep-window); only openWindow() differs between them.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "driver/driver.h"
#include "options.h"
#include "replay/replay_link.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That test sits in
// an #if of its own because a compiler without __has_feature could not parse the call.
#define GD_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GD_LEAK_CHECKED 1
#endif
#endif

namespace {

// The driver has shut the session down: the last commit is written and synced. With nothing
// left to write, tearing down the scene's views, the layouts and the store's connection would
// only hand memory back that the system takes back anyway, so the process ends here. Builds with
// AddressSanitizer tear everything down, so that its leak check still sees every object.
int endHeadless([[maybe_unused]] gd::GameSession& game, int code) {
#ifndef GD_LEAK_CHECKED
  // While a commit is still pending the quick exit is skipped: the code is returned, and main()
  // then destroys the session in the ordinary way.
  if (!game.prefs().hasPending()) {
    // _Exit runs no destructors or atexit handlers and need not flush anything, so answers still
    // buffered in the C++ or C streams could be lost without these flushes.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
  }
#endif
  return code;
}

}  // namespace

// Parses the command line, then takes the first mode that fits: export, import with --yes, window,
// and last the headless session. A command line that cannot be used, or an unknown scene in the
// headless run, exits with 2.
int main(int argc, char** argv) {
  gd::AppOptions options;
  CLI::App app{"Glimmerdeep: a cave puzzle of merging numbers"};
  // "--prefs --headless" must not save into a file named "--headless".
  const CLI::Validator notAnOption(
      [](std::string& value) {
        // An empty string accepts the value and any other text is the error shown, so an empty
        // --prefs value passes here.
        return value.starts_with("--") ? "the value \"" + value + "\" is an option; give a value"
                                       : std::string();
      },
      "", "NotAnOption");
  app.set_version_flag("--version", std::string("glimmerdeep ") + GD_VERSION);
  app.add_flag("--headless", options.headless, "Run without a window, reading commands on stdin");
  app.add_option("--prefs", options.prefs, "Saved game file (\"\" keeps it in memory)")
      ->check(notAnOption);
  app.add_flag("--read-only", options.readOnly,
               "Show the saved game without ever writing it (a second copy of the game)");
  // The range starts at 1, so a seed of 0 can only be the default, meaning none was given.
  app.add_option("--seed", options.seed, "Random seed, for a repeatable game")
      ->check(CLI::Range(uint64_t{1}, UINT64_MAX));
  app.add_option("--scene", options.scene, "Scene to start in (default: the intro comic)")
      ->check(notAnOption);
  auto* shot = app.add_option("--screenshot", options.screenshot,
                              "Save the window's picture to this PNG file and exit")
                   ->check(notAnOption);
  app.add_option("--frames", options.frames, "Frames to run before the screenshot")
      ->check(CLI::Range(1, 100000))
      ->needs(shot);
  app.add_option("--script", options.script,
                 "Window: run these driver commands (one a line) before the first drawn frame")
      ->check(notAnOption & CLI::ExistingFile);
  app.add_flag("--software", options.software, "Window: draw with the software renderer");
  app.add_flag("--fullscreen", options.fullscreen, "Window: start in full screen (F11 toggles)");
  std::string windowSize;
  app.add_option("--window", windowSize, "Window: open at WxH pixels (a phone's 390x844, ...)")
      ->check(CLI::Validator(
          [](std::string& value) {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // Exactly three conversions must succeed: "390x844" gives 390, 'x' and 844, while
            // "390x844px" also fills `rest`, makes four and is refused.
            const bool ok = std::sscanf(value.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 &&
                            (x == 'x' || x == 'X') && w >= 100 && h >= 100 && w <= 8192 &&
                            h <= 8192;
            return ok ? std::string() : "the size \"" + value + "\" is not WxH, each 100 to 8192";
          },
          "WxH", "WindowSize"));
  app.add_flag("--debug-labels", options.debugLabels,
               "Show each touchable view's name floating over it");
  app.add_flag("--reduced-motion", options.reducedMotion,
               "The system asks for less motion: a first run starts with animations off");
  app.add_option("--replay", options.replay, "Open the replay of a game from its replay code")
      ->check(notAnOption);
  auto* exportOption = app.add_option("--export", options.exportFile,
                                      "Write the whole save to this save file (JSON) and exit")
                           ->check(notAnOption);
  auto* importOption =
      app.add_option("--import", options.importFile,
                     "Show what this save file holds and ask in the window whether to replace the "
                     "save with it")
          ->check(notAnOption)
          ->excludes(exportOption);
  app.add_flag("--yes", options.yes,
               "With --import: replace the save without asking (the old one kept beside it), "
               "then exit")
      ->needs(importOption);
  // CLI11 also throws for --help and --version. exit() prints their text and returns 0, which is
  // kept; every other code becomes 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }

  if (!windowSize.empty()) {
    // The validator has already accepted this text, so the result needs no check; %*c skips the x
    // without storing it. Without --window both sizes stay 0.
    std::sscanf(windowSize.c_str(), "%d%*c%d", &options.windowWidth, &options.windowHeight);
  }
  // Both file modes return before a window or headless session is made. An --import without --yes
  // goes on to the code below, since the question has to be asked in the game.
  if (options.exportFile) return gd::exportSaveFile(options);
  if (options.importFile && options.yes) return gd::importSaveFile(options);
  if (!options.headless) return gd::openWindow(options, argv);

  gd::SessionOptions session;
  session.prefsPath = options.prefs;
  session.storeOptions.readOnly = options.readOnly;
  session.seed = options.seed;
  // An explicit --scene wins; otherwise a replay starts from the main menu instead of the intro
  // comic.
  session.scene = options.scene.value_or(options.replay ? "MainMenu" : "Comic");
  session.debugLabels = options.debugLabels;
  session.importFile = options.importFile;
  gd::GameSession game(std::move(session));
  // Scenes can be looked up only once the session has built its engine, so the name is checked
  // here and not while parsing.
  if (options.scene && !game.engine().hasScene(*options.scene)) {
    std::cerr << "glimmerdeep: no scene \"" << *options.scene << "\"\n";
    return 2;
  }
  game.device().setReducedMotion(options.reducedMotion);
  if (options.replay) gd::openReplayLink(game.engine(), *options.replay);
  // One frame runs after the motion setting and the replay are in place and before the driver
  // reads its first command.
  game.frame({});
  gd::Driver driver(game);
  // The driver's run is an argument, so it has finished before endHeadless() looks for pending
  // writes.
  return endHeadless(game, driver.run(std::cin, std::cout));
}
