#pragma once
// SaveScreen: the "SaveFile" scene, reached from the main menu's "btnSave". Export writes the
// whole save as a file (on the desktop into the save's folder, on the page as a download) and
// says where; Import reads a save file (the newest export of that folder or the file the command
// line gave; the page's upload), checks it and shows what it holds in "panelImport", asking
// "Replace" or "Cancel". Nothing is replaced before "Replace"; a file that does not check out
// changes nothing and its reason is shown under the buttons.

#include <optional>
#include <string>

#include "platform/behaviour.h"
#include "platform/pref_store.h"

namespace gd {

struct PickedFile;

class SaveScreen : public Behaviour {
 public:
  SaveScreen();
  void start() override;
  void update() override;
  void OnClick(ViewId control);

 private:
  void offer(const PickedFile& file);
  void say(const std::string& text);

  std::optional<PrefStore::Entries> offered_;  // the checked file waiting for "Replace"
};

}  // namespace gd
