// --export FILE and --import FILE --yes: the save moved to or from a save file without a window.
// Both answer on standard output in the summary's words and exit; the game's log goes to
// standard error.

#include <iostream>

#include "game/session.h"
#include "options.h"
#include "platform/save_file.h"
#include "platform/save_folder.h"
#include "platform/calendar.h"
#include "profile/save_transfer.h"
#include "screens/save_exchange.h"

namespace gd {
namespace {

// Joins the summary's lines into one: "A" and "B" become "A; B", and no lines give an empty
// string.
std::string oneLine(const SaveSummary& summary) {
  std::string text;
  for (const std::string& line : summaryLines(summary)) text += (text.empty() ? "" : "; ") + line;
  return text;
}

}  // namespace

// The store is opened read-only, so exporting does not write to the save it copies. Needs
// options.exportFile to be set.
int exportSaveFile(const AppOptions& options) {
  Log log;
  PrefStoreOptions readOnly;
  readOnly.readOnly = true;
  const auto path = options.prefs ? options.prefs : defaultPrefPath();
  // An empty --prefs value, or no default path, gives a store made without a file.
  PrefOpenResult opened = path && !path->empty() ? openPrefStore(*path, log, readOnly)
                                                 : PrefOpenResult{std::make_unique<PrefStore>(log)};
  const PrefStore::Entries& entries = opened.store->entries();
  if (const std::string why = writeWholeFile(*options.exportFile, exportSave(entries, utcNow()));
      !why.empty()) {
    std::cerr << "glimmerdeep: " << why << "\n";
    return 1;
  }
  std::cout << "Exported to " << *options.exportFile << ": " << oneLine(summarise(entries)) << "\n";
  return 0;
}

// The file is read and parsed in full before any session opens, so a refused file leaves the
// current save as it was.
int importSaveFile(const AppOptions& options) {
  const PickedFile file = readFileUpTo(*options.importFile, kSaveFileMaxBytes);
  const SaveRead read = file.error.empty() ? readSave(file.text) : SaveRead{};
  // When the file could not be read, parsing was skipped and `read` has no entries, so the reason
  // comes from the file step.
  const std::string refused = file.error.empty() ? read.error : file.error;
  if (!read.entries) {
    std::cerr << "glimmerdeep: " << refused << " Nothing was changed.\n";
    return 1;
  }
  SessionOptions so;
  so.prefsPath = options.prefs;
  so.scene = "SaveFile";
  GameSession game(std::move(so));
  const screens::SaveWritten done = screens::replaceFromFile(game.engine(), *read.entries);
  if (!done.ok) {
    std::cerr << "glimmerdeep: " << done.message << "\n";
    return 1;
  }
  game.shutdown();
  // Asked only after shutdown(), so that a failure in the last write still turns into exit code 1.
  if (const std::string why = game.prefs().unsavedReason(); !why.empty()) {
    std::cerr << "glimmerdeep: " << why << "\n";
    return 1;
  }
  std::cout << "Imported " << *options.importFile << ": " << oneLine(read.summary) << ". "
            << done.message << "\n";
  return 0;
}

}  // namespace gd
