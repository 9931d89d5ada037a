// The build without SDL2: only the headless driver is available.

#include <iostream>

#include "options.h"

namespace gd {

int openWindow(const AppOptions&, char**) {
  std::cerr << "glimmerdeep: this build has no window; run it with --headless\n";
  return 2;
}

}  // namespace gd
