/*
 * Handles the taps of the save scene and the file the player picks. Picking does not return the
 * file: pick() only asks for it, and update() polls until takePicked() hands it over to offer(). A
 * file that reads well is parked in offered_, which is what "btnReplace" acts on and "btnCancel"
 * drops.
 */
#include "screens/save_screen.h"

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_folder.h"
#include "profile/save_transfer.h"
#include "screens/save_exchange.h"
#include "screens/screen_ops.h"

namespace gd {
namespace {

void setText(Engine& engine, std::string_view view, const std::string& text) {
  if (View* v = engine.get(screens::labelIn(engine, engine.find(view)))) v->label.text = text;
}

}  // namespace

SaveScreen::SaveScreen() {
  operation("OnClick", [this](const Invocation& how) { OnClick(how.control); });
}

void SaveScreen::start() {
  SaveFolder* folder = engine().platform().saveFolder;
  // Started to import one file: its summary is the first thing shown.
  if (folder && folder->fileGiven()) folder->pick();
}

void SaveScreen::update() {
  SaveFolder* folder = engine().platform().saveFolder;
  if (!folder) return;
  // takePicked() gives an empty result while no file is ready, so most frames end here.
  if (auto file = folder->takePicked()) offer(*file);
}

void SaveScreen::offer(const PickedFile& file) {
  if (!file.error.empty()) {
    say(file.error);
    return;
  }
  SaveRead read = readSave(file.text);
  if (!read.entries) {
    engine().log().warn("save file: " + file.name + " not imported: " + read.error);
    say(file.name + ": " + read.error + " Nothing was changed.");
    return;
  }
  // The entries are moved out of the read result, while its summary is still used for the lines
  // below.
  offered_ = std::move(read.entries);
  std::string lines;
  for (const std::string& line : summaryLines(read.summary)) {
    lines += (lines.empty() ? "" : "\n") + line;
  }
  setText(engine(), "importFile", file.name);
  setText(engine(), "importSummary", lines);
  // The note follows the same persistent() test that decides in replaceFromFile() whether a copy
  // is made, so the two must change together.
  const PrefStore* prefs = engine().platform().prefs;
  setText(engine(), "keptNote",
          prefs && prefs->persistent()
              ? "Your save now is kept as a copy first, so it can be imported back."
              : "This run keeps no save on disk, so no copy of it is kept.");
  say("");
  screens::show(engine(), engine().find("panelImport"), true);
}

void SaveScreen::say(const std::string& text) {
  setText(engine(), "message", text);
}

// Buttons are told apart by view name. Import does nothing without a save folder, and Replace does
// nothing unless a checked file is waiting.
void SaveScreen::OnClick(ViewId control) {
  const View* v = engine().get(control);
  if (!v) return;
  GameManager::of(*this)->playSfx("click");
  const std::string& name = v->name();
  SaveFolder* folder = engine().platform().saveFolder;
  if (name == "btnExport") {
    say(screens::exportToFolder(engine()).message);
  } else if (name == "btnImport" && folder) {
    say(folder->chooses() ? "Choose the save file to import." : "Reading the save file...");
    folder->pick();
  } else if (name == "btnCancel") {
    offered_.reset();
    screens::show(engine(), engine().find("panelImport"), false);
    say("Nothing was changed.");
  } else if (name == "btnReplace" && offered_) {
    // The entries are passed by reference, so offered_ may be emptied only after the call. It is
    // emptied on failure too, and the file must then be picked again.
    const screens::SaveWritten done = screens::replaceFromFile(engine(), *offered_);
    offered_.reset();
    // Success needs no message here, because the replacement has already shown one and asked for
    // the main menu.
    if (!done.ok) {
      screens::show(engine(), engine().find("panelImport"), false);
      say(done.message);
    }
  }
}

}  // namespace gd
