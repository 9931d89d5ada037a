#pragma once
// The game in a browser page (the WebAssembly build only). The page's animation frames drive the
// window's loop; the page's script (web/page.js) keeps the save folder in IndexedDB, turns the
// phone's back button into the back key and shows what is left when the game quits.

#include "options.h"

namespace gd {

// Starts the game and hands its loop to the browser; returns at once (0), or the exit code when
// the game could not start.
int runInPage(const AppOptions& options);

}  // namespace gd
