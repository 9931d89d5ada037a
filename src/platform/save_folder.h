#pragma once
// SaveFolder: where the save files a player moves between devices go and come from. On the
// desktop that is the folder of the saved game (~/.local/share/glimmerdeep/); the web page hands
// a file over as a download and takes one in through its upload button. The game asks for a
// file with pick() and finds the answer with takePicked(), at once or a few frames later.
//
// The desktop's file helpers are here too: a file read up to a limit (never blocking on a pipe
// or a device), and a file written whole or not at all.

#include <optional>
#include <string>
#include <utility>

namespace gd {

struct PickedFile {
  std::string name;   // the file's name as the player knows it
  std::string text;   // its bytes (at most the limit asked for, plus one)
  std::string error;  // set when it could not be read: the player's words
};

class SaveFolder {
 public:
  virtual ~SaveFolder() = default;
  // Where written files go, in the player's words: a folder's path, or "your downloads".
  virtual std::string where() const = 0;
  // Hands `text` to the player as the file `name`, never over an older file: a name already
  // taken gains a counter ("...-2.json"), and `name` becomes the one used. "" when done, else why
  // not.
  virtual std::string write(std::string& name, const std::string& text) = 0;
  // Asks for a file to import; its answer is takePicked()'s, now or in a later frame.
  virtual void pick() = 0;
  virtual std::optional<PickedFile> takePicked() = 0;
  // The run was started to import one file (the command line's --import FILE).
  virtual bool fileGiven() const { return false; }
  // Picking lets the player choose a file (the page's upload) rather than taking the newest export.
  virtual bool chooses() const { return false; }
};

// The folder of a save file on the desktop. `folder` empty: a run that keeps nothing on disk.
// The files it offers to import are named `prefix`...".json".
class DesktopSaveFolder final : public SaveFolder {
 public:
  DesktopSaveFolder(std::string folder, std::string prefix, std::optional<std::string> given,
                    std::size_t limit)
      : folder_(std::move(folder)),
        prefix_(std::move(prefix)),
        given_(std::move(given)),
        limit_(limit) {}
  std::string where() const override { return folder_; }
  std::string write(std::string& name, const std::string& text) override;
  // The given file, else the newest of the folder's files named prefix...".json".
  void pick() override;
  std::optional<PickedFile> takePicked() override { return std::exchange(picked_, std::nullopt); }
  bool fileGiven() const override { return given_.has_value(); }

 private:
  std::string folder_;
  std::string prefix_;
  std::optional<std::string> given_;
  std::size_t limit_;
  std::optional<PickedFile> picked_;
};

// Reads the regular file at `path`, at most `limit` + 1 bytes (so a caller can tell it is too
// large). Anything else there (a folder, a pipe, a device) is not opened for long nor read.
PickedFile readFileUpTo(const std::string& path, std::size_t limit);

// Writes `text` to `path` through a temporary file in the same folder, synced and renamed into
// place (mode 0600), so the file is whole or absent. "" when done, else why not.
std::string writeWholeFile(const std::string& path, const std::string& text);

// The folder part of a path ("." for a bare name).
std::string folderPart(const std::string& path);

}  // namespace gd
