/*
 * Puts a layer between SQLite and its default VFS so that a test can make chosen file operations
 * fail. installShimVfs registers the layer under a name; xOpen then opens the real file and hands
 * SQLite a method table whose functions forward to it. Writes, truncations and syncs first ask the
 * hook set by setShimHook, and any answer but SQLITE_OK goes back to SQLite in place of the real
 * call. The hook and the real VFS are shared by all registered names.
 */
#include "shim_vfs.h"

#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace gd::reltest {
namespace {

FileHook& hook() {
  static FileHook h;
  return h;
}

// Our file handle: the base SQLite sees, then the wrapped file of the real VFS right after it.
struct ShimFile {
  // Must stay the first member: SQLite knows only the sqlite3_file pointer, and shim() casts it
  // back to the whole struct. If ShimFile took 16 bytes, the real handle would begin at byte 16 of
  // the same block.
  sqlite3_file base;
  FileRole role;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* shim(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f);
}

int ask(FileOp op, sqlite3_file* f, sqlite3_int64 offset, int amount) {
  const FileHook& h = hook();
  // With an empty hook every operation goes through.
  return h ? h(FileEvent{op, shim(f)->role, offset, amount}) : SQLITE_OK;
}

const sqlite3_io_methods* realMethods(sqlite3_file* f) {
  return shim(f)->real()->pMethods;
}

int xClose(sqlite3_file* f) {
  // Only the real file is closed; the handle's memory belongs to SQLite, so nothing is freed here.
  return realMethods(f)->xClose(shim(f)->real());
}
int xRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off) {
  return realMethods(f)->xRead(shim(f)->real(), buf, amt, off);
}
int xWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off) {
  // Asked before forwarding, so a refused write leaves the real file untouched.
  if (int rc = ask(FileOp::Write, f, off, amt); rc != SQLITE_OK) return rc;
  return realMethods(f)->xWrite(shim(f)->real(), buf, amt, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  // The event carries the new size as its offset, with an amount of 0.
  if (int rc = ask(FileOp::Truncate, f, size, 0); rc != SQLITE_OK) return rc;
  return realMethods(f)->xTruncate(shim(f)->real(), size);
}
int xSync(sqlite3_file* f, int flags) {
  // Writes made earlier have already reached the real file when a sync is refused; SQLite is only
  // told that they could not be flushed.
  if (int rc = ask(FileOp::Sync, f, 0, 0); rc != SQLITE_OK) return rc;
  return realMethods(f)->xSync(shim(f)->real(), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return realMethods(f)->xFileSize(shim(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) {
  return realMethods(f)->xLock(shim(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) {
  return realMethods(f)->xUnlock(shim(f)->real(), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return realMethods(f)->xCheckReservedLock(shim(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return realMethods(f)->xFileControl(shim(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) {
  return realMethods(f)->xSectorSize(shim(f)->real());
}
int xDeviceCharacteristics(sqlite3_file* f) {
  return realMethods(f)->xDeviceCharacteristics(shim(f)->real());
}
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return realMethods(f)->xShmMap(shim(f)->real(), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realMethods(f)->xShmLock(shim(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
  realMethods(f)->xShmBarrier(shim(f)->real());
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return realMethods(f)->xShmUnmap(shim(f)->real(), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int amt, void** out) {
  return realMethods(f)->xFetch(shim(f)->real(), off, amt, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  return realMethods(f)->xUnfetch(shim(f)->real(), off, p);
}

// One table per version of the real methods, so SQLite sees exactly what the real file offers.
sqlite3_io_methods methodsFor(int version) {
  // Zeroed first, so the slots a lower version lacks stay null.
  sqlite3_io_methods m{};
  m.iVersion = version;
  m.xClose = xClose;
  m.xRead = xRead;
  m.xWrite = xWrite;
  m.xTruncate = xTruncate;
  m.xSync = xSync;
  m.xFileSize = xFileSize;
  m.xLock = xLock;
  m.xUnlock = xUnlock;
  m.xCheckReservedLock = xCheckReservedLock;
  m.xFileControl = xFileControl;
  m.xSectorSize = xSectorSize;
  m.xDeviceCharacteristics = xDeviceCharacteristics;
  if (version >= 2) {
    m.xShmMap = xShmMap;
    m.xShmLock = xShmLock;
    m.xShmBarrier = xShmBarrier;
    m.xShmUnmap = xShmUnmap;
  }
  if (version >= 3) {
    m.xFetch = xFetch;
    m.xUnfetch = xUnfetch;
  }
  return m;
}

const sqlite3_io_methods* methodsTable(int version) {
  static const sqlite3_io_methods v1 = methodsFor(1), v2 = methodsFor(2), v3 = methodsFor(3);
  // Versions above 3 get the v3 table, the highest one filled here. The tables are static because
  // open files keep pointing to them.
  return version >= 3 ? &v3 : version == 2 ? &v2 : &v1;
}

sqlite3_vfs* realVfs = nullptr;

FileRole roleOf(int flags) {
  if (flags & SQLITE_OPEN_MAIN_DB) return FileRole::Main;
  if (flags & SQLITE_OPEN_WAL) return FileRole::Wal;
  if (flags & SQLITE_OPEN_MAIN_JOURNAL) return FileRole::Journal;
  return FileRole::Other;
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  ShimFile* s = shim(f);
  // SQLite calls xClose on any handle whose pMethods is set, even after a failed open, so it stays
  // null until the real open has succeeded.
  s->base.pMethods = nullptr;
  s->role = roleOf(flags);
  const int rc = realVfs->xOpen(realVfs, name, s->real(), flags, outFlags);
  if (rc == SQLITE_OK && s->real()->pMethods) {
    s->base.pMethods = methodsTable(s->real()->pMethods->iVersion);
  }
  return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  // Deletions do not ask the hook, so a test cannot refuse one.
  return realVfs->xDelete(realVfs, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return realVfs->xAccess(realVfs, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return realVfs->xFullPathname(realVfs, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
  return realVfs->xRandomness(realVfs, n, out);
}
int xSleep(sqlite3_vfs*, int us) {
  return realVfs->xSleep(realVfs, us);
}
int xCurrentTime(sqlite3_vfs*, double* t) {
  return realVfs->xCurrentTime(realVfs, t);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
  return realVfs->xGetLastError ? realVfs->xGetLastError(realVfs, n, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
  return realVfs->xCurrentTimeInt64(realVfs, t);
}

}  // namespace

void installShimVfs(const std::string& name, bool makeDefault) {
  static std::map<std::string, std::unique_ptr<sqlite3_vfs>> registered;
  // Looked up once only: after a call with makeDefault the default is our own VFS, and wrapping
  // that would make xOpen call itself without end.
  if (!realVfs) realVfs = sqlite3_vfs_find(nullptr);
  auto [it, fresh] = registered.try_emplace(name);
  if (fresh) {
    auto vfs = std::make_unique<sqlite3_vfs>();
    vfs->iVersion = 2;
    // SQLite allots this many bytes for each handle, which must hold ShimFile and the real handle
    // behind it.
    vfs->szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    vfs->mxPathname = realVfs->mxPathname;
    // Points into the map's key, which stays put when other names are added, and the static map
    // keeps it for the rest of the process.
    vfs->zName = it->first.c_str();
    vfs->xOpen = xOpen;
    vfs->xDelete = xDelete;
    vfs->xAccess = xAccess;
    vfs->xFullPathname = xFullPathname;
    vfs->xRandomness = xRandomness;
    vfs->xSleep = xSleep;
    vfs->xCurrentTime = xCurrentTime;
    vfs->xGetLastError = xGetLastError;
    vfs->xCurrentTimeInt64 = xCurrentTimeInt64;
    it->second = std::move(vfs);
  }
  // Also runs for a name already known, as when each test's SetUp installs it again; SQLite
  // accepts this and updates which VFS is the default.
  sqlite3_vfs_register(it->second.get(), makeDefault ? 1 : 0);
}

void setShimHook(FileHook h) {
  // An empty hook turns failures off. Tests whose hook captures locals by reference must clear it
  // before a later file operation can reach it.
  hook() = std::move(h);
}

}  // namespace gd::reltest
