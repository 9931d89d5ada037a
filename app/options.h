#pragma once
// The command line of the glimmerdeep binary, shared by the window and the headless driver.

#include <cstdint>
#include <optional>
#include <string>

namespace gd {

struct AppOptions {
  bool headless = false;
  std::optional<std::string> prefs;  // the store file; "" keeps the store in memory
  bool readOnly = false;             // show the store file's game, never write it
  uint64_t seed = 0;
  std::optional<std::string> scene;
  std::optional<std::string> screenshot;  // save the window's picture here and exit
  int frames = 60;                        // frames to run before the screenshot
  std::optional<std::string> script;      // driver commands to run before the first drawn frame
  bool software = false;                  // the window: skip the accelerated renderer
  bool fullscreen = false;
  int windowWidth = 0, windowHeight = 0;  // the window's size; 0 fits it to the display
  bool debugLabels = false;               // a floating name over every touchable view
  bool reducedMotion = false;  // the system asks for less motion (the first run's animations)
  std::optional<std::string> replay;      // a replay code to open at start
  std::optional<std::string> exportFile;  // write the save to this save file and exit
  std::optional<std::string> importFile;  // offer this save file for import (the window asks)
  bool yes = false;                       // with importFile: replace without asking, then exit
};

// --export FILE and --import FILE --yes, without a window; each returns the exit code.
int exportSaveFile(const AppOptions& options);
int importSaveFile(const AppOptions& options);

// The window front end (app/window); returns the process exit code.
int runWindow(const AppOptions& options);

// How main() opens the window for its command line `argv`: the window program and the web build
// run it in their own process; the glimmerdeep program, which does not link the window's
// libraries, runs the window program with the same command line. Returns the exit code.
int openWindow(const AppOptions& options, char** argv);

}  // namespace gd
