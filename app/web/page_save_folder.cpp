/*
 * Carries save files between the game and the browser through temporary files in the page's memory
 * file system. Writing saves the text there and starts a download; picking only asks for an
 * upload, whose outcome arrives later through uploaded().
 */
#include "web/page_save_folder.h"

#include <emscripten.h>
#include <unistd.h>

#include "profile/save_transfer.h"

namespace gd {
namespace {

EM_JS(void, pageDownload, (const char* path, const char* name),
      { Module.gdPage.download(UTF8ToString(path), UTF8ToString(name)); });
EM_JS(void, pageUpload, (double limit), { Module.gdPage.upload(limit); });

}  // namespace

std::string PageSaveFolder::write(std::string& name, const std::string& text) {
  const std::string path = "/tmp/" + name;
  if (std::string why = writeWholeFile(path, text); !why.empty()) return why;
  pageDownload(path.c_str(), name.c_str());
  return "";
}

void PageSaveFolder::pick() {
  pageUpload(static_cast<double>(kSaveFileMaxBytes));
}

void PageSaveFolder::uploaded(const std::string& name, bool ok) {
  PickedFile file;
  if (ok) {
    file = readFileUpTo(kUploadPath, kSaveFileMaxBytes);
    file.name = name;
  } else {
    file.name = name;
    file.error = "The browser could not read " + name + ". Nothing was changed.";
  }
  ::unlink(kUploadPath);
  // A newer upload, even a failed one, replaces a pick not yet taken.
  picked_ = std::move(file);
}

}  // namespace gd
