/*
 * Writes the save out as a file and puts a checked file's entries in its place. Both functions
 * report through SaveWritten, whose message is ready to show to the player. Replacing runs in a
 * fixed order: copy the old save, swap the keys, commit, reload the profile, open the menu. Each
 * return before the swap leaves the store as it was.
 */
#include "screens/save_exchange.h"

#include "platform/calendar.h"
#include "platform/log.h"
#include "platform/save_folder.h"
#include "profile/game_data.h"
#include "profile/save_transfer.h"

namespace gd::screens {
namespace {

// Where a written file is, in a few words: "in FOLDER" on the desktop, "to your downloads" on
// the page.
std::string placeOf(const SaveFolder& folder) {
  // A path such as "/home/saves" gives "in /home/saves"; any other wording is taken as a phrase
  // that follows "to".
  const std::string where = folder.where();
  return where.starts_with("/") ? "in " + where : "to " + where;
}

}  // namespace

SaveWritten exportToFolder(Engine& engine) {
  SaveWritten out;
  PrefStore* prefs = engine.platform().prefs;
  SaveFolder* folder = engine.platform().saveFolder;
  if (!prefs || !folder) {
    out.message = "This game has no place to export its save to.";
    return out;
  }
  out.name = saveFileName(fileStamp());
  // write() answers with an empty string on success and with the reason otherwise, so that text
  // serves as both result and message.
  const std::string why = folder->write(out.name, exportSave(prefs->entries(), utcNow()));
  out.ok = why.empty();
  out.message = out.ok ? "Saved as " + out.name + "\n" + placeOf(*folder) + "." : why;
  engine.log().info("save file: " + (out.ok ? "exported " + out.name : why));
  return out;
}

SaveWritten replaceFromFile(Engine& engine, const PrefStore::Entries& entries) {
  SaveWritten out;
  PrefStore* prefs = engine.platform().prefs;
  SaveFolder* folder = engine.platform().saveFolder;
  if (!prefs) {
    out.message = "This game has no save to replace.";
    return out;
  }
  // Imported into memory only, the file would be lost at the end of the run, unseen.
  if (prefs->unableToSave()) {
    out.message = "This run cannot save, so it cannot import a save either. " + prefs->notice();
    return out;
  }
  // Only a save that persists gets a copy, and then the copy is a condition: a missing folder
  // counts as a failure just like a failed write.
  if (prefs->persistent()) {
    out.name = saveFileName(fileStamp(), "-replaced");
    const std::string failed = folder
                                   ? folder->write(out.name, exportSave(prefs->entries(), utcNow()))
                                   : "There is no folder to keep it in.";
    if (!failed.empty()) {
      out.message = "Your save was not replaced: a copy of it could not be kept first. " + failed;
      engine.log().warn("save file: not replaced, no copy kept: " + failed);
      return out;
    }
  }
  replaceSave(*prefs, entries);
  prefs->syncAtCommit();
  prefs->commitFrame();
  out.ok = true;
  out.message = "Your save was replaced.";
  if (!out.name.empty()) {
    out.message += " The one before is kept as " + out.name + " " + placeOf(*folder) + ".";
  }
  engine.log().info("save file: replaced the save with " + std::to_string(entries.size()) +
                    " keys" + (out.name.empty() ? "" : ", the old one kept as " + out.name));
  // The profile still holds values read from the old keys, so it is reset before it loads the new
  // ones. With no profile service there is nothing to refresh.
  if (GameData* profile = engine.services().find<GameData>()) {
    profile->resetData();
    profile->loadAtStartup();
    profile->loadForGameScene();
  }
  prefs->tellPlayer(out.message, 8);
  engine.loadScene("MainMenu");
  return out;
}

}  // namespace gd::screens
