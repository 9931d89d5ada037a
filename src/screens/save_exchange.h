#pragma once
// Moving the save between devices, as the Save screen and the driver do it: the whole save
// written as a save file into the save folder, and a checked save file put in the place of the
// save. Replacing keeps a copy of the save it replaces in the same folder first (a mistaken
// import can be imported back), writes the new keys in one commit, reads the profile again and
// opens the main menu, so nothing the game had read from the old save lingers.

#include <string>

#include "platform/engine.h"
#include "platform/pref_store.h"

namespace gd::screens {

struct SaveWritten {
  bool ok = false;
  std::string name;     // the file's name
  std::string message;  // for the player: where it went, or why not
};

// The save as it stands, written as a new save file "glimmerdeep-save-STAMP.json".
SaveWritten exportToFolder(Engine& engine);

// The store's keys become exactly `entries`, after a copy of the present save is kept as
// "glimmerdeep-save-STAMP-replaced.json". Nothing changes when that copy cannot be kept (a save
// that is only in memory needs none). On success the profile is read again and the main menu
// opens; `name` is the copy's name ("" for none).
SaveWritten replaceFromFile(Engine& engine, const PrefStore::Entries& entries);

}  // namespace gd::screens
