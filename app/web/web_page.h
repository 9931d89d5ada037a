#pragma once
// The game in a browser page (the WebAssembly build only). The page's animation frames drive the
// window's loop; the page's script (web/page.js) keeps the save folder in IndexedDB, turns the
// phone's back button into the back key and shows what is left when the game quits. What the
// player is told about the save (another tab keeps it, it could not be read) is the page's to
// know and the game's to show.

#include "options.h"

namespace gd {

// Starts the game and hands its loop to the browser; returns at once (0), or the exit code when
// the game could not start.
int runInPage(const AppOptions& options);

}  // namespace gd
