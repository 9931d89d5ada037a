#pragma once
// The web page's side of the save files: a file handed to the player is a download (web/page.js's
// `download`), and a file to import comes in through the page's upload (its hidden file input,
// opened from the game's Import button); the page puts the chosen file's bytes in the page's
// memory file system and says so (gd_page_uploaded).

#include "platform/save_folder.h"

namespace gd {

class PageSaveFolder final : public SaveFolder {
 public:
  std::string where() const override { return "your downloads"; }
  // The browser names a download that would take an older one's name itself.
  std::string write(std::string& name, const std::string& text) override;
  void pick() override;
  std::optional<PickedFile> takePicked() override { return std::exchange(picked_, std::nullopt); }
  bool chooses() const override { return true; }

  // The page read the player's file `name` into kUploadPath (or, `ok` false, could not).
  void uploaded(const std::string& name, bool ok);

  static constexpr const char* kUploadPath = "/tmp/glimmerdeep-upload";

 private:
  std::optional<PickedFile> picked_;
};

}  // namespace gd
