#pragma once
// A SQLite VFS that wraps the default one and lets a test watch, or fail, the file operations
// that decide what survives a crash: writes, syncs and truncations. Used by the reliability
// tests (injected I/O errors) and by the turn writer (reporting which bytes are not yet synced).

#include <sqlite3.h>

#include <functional>
#include <string>

namespace gd::reltest {

enum class FileOp { Write, Sync, Truncate };

// Which file of a store an operation touches.
enum class FileRole { Main, Wal, Journal, Other };

struct FileEvent {
  FileOp op;
  FileRole role;
  sqlite3_int64 offset = 0;  // writes: where; truncations: the new size
  int amount = 0;            // writes: how many bytes
};

// Called before each watched operation; answers SQLITE_OK to let it happen, or an error code
// (SQLITE_IOERR_WRITE, SQLITE_FULL, ...) that the operation then returns without touching the
// file.
using FileHook = std::function<int(const FileEvent&)>;

// Registers the VFS `name` over the current default one (once per name; later calls only swap
// the hook). With makeDefault, stores opened without a VFS name use it too.
void installShimVfs(const std::string& name, bool makeDefault);
void setShimHook(FileHook hook);

}  // namespace gd::reltest
