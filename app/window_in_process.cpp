// The window program and the web build: the window runs in this process.

#include "options.h"

namespace gd {

int openWindow(const AppOptions& options, char**) {
  return runWindow(options);
}

}  // namespace gd
