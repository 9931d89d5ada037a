// The glimmerdeep program leaves the window's libraries (SDL2, its fonts, sound and codecs) out
// of the headless driver's start: the window is a program of its own, run with the same command
// line. It lies next to this program in the build folder, and at GD_WINDOW_FROM_BIN from it
// once installed.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "options.h"

namespace gd {

int openWindow(const AppOptions&, char** argv) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    std::cerr << "glimmerdeep: cannot find the window program: /proc/self/exe: " << error.message()
              << "\n";
    return 1;
  }
  const fs::path dir = self.parent_path();
  std::string looked;
  for (const fs::path& program :
       {dir / "glimmerdeep-window", (dir / GD_WINDOW_FROM_BIN).lexically_normal()}) {
    execv(program.c_str(), argv);
    const int why = errno;
    if (why != ENOENT) {
      std::cerr << "glimmerdeep: cannot start the window program " << program.string() << ": "
                << std::strerror(why) << "\n";
      return 1;
    }
    looked += (looked.empty() ? "" : " or ") + program.string();
  }
  std::cerr << "glimmerdeep: the window program is missing (no " << looked
            << "); reinstall the game, or run it with --headless\n";
  return 1;
}

}  // namespace gd
