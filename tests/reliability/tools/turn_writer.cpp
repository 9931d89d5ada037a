// gd_turn_writer: automatic play on a store file, telling its parent what every frame commits,
// so that a test can kill it at an exact place and judge what the file holds afterwards.
//
//   gd_turn_writer --prefs PATH --seed N [--frames F] [--halt-after-frame K | --halt-at-write W]
//                  [--per-change] [--states]
//
// Without --frames it plays until it is killed. A halt makes the place of the kill a matter of
// the work done, never of the machine's speed: the writer says "halt" and waits there for its
// parent's SIGKILL.
//   --halt-after-frame K  once frame K is acknowledged
//   --halt-at-write W     just before the W-th write to the store's files (the write-ahead log
//                         and the database itself, checkpoints included), so inside a commit
// Lines on standard output, each written whole before the program goes on:
//   ok K HASH WRITES  frame K has been committed; HASH is the stateHash of the store's state,
//                     WRITES the writes to the store's files so far
//   state K LINE      (with --states) the state after frame K, whenever it changed
//   walw OFFSET       the first write to the write-ahead log since it was last synced
//   walsync           the write-ahead log was synced
//   halt              the writer waits to be killed
// Frame 0 is the store as opened, before the scene starts.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "auto_play.h"
#include "shim_vfs.h"
#include "store_state.h"

namespace {

void emit(const std::string& line) {
  const std::string out = line + "\n";
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, out.data() + done, out.size() - done);
    if (n <= 0) std::_Exit(3);
    done += static_cast<size_t>(n);
  }
}

[[noreturn]] void haltForKill() {
  emit("halt");
  for (;;) ::pause();
}

int usage() {
  emit(
      "usage: gd_turn_writer --prefs PATH --seed N [--frames F] "
      "[--halt-after-frame K | --halt-at-write W] [--per-change] [--states]");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gd::reltest::AutoPlayOptions options;
  long frames = -1, haltAfterFrame = -1, haltAtWrite = -1;
  bool states = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--prefs" && hasValue) {
      options.prefsPath = argv[++i];
    } else if (a == "--seed" && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--frames" && hasValue) {
      frames = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--halt-after-frame" && hasValue) {
      haltAfterFrame = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--halt-at-write" && hasValue) {
      haltAtWrite = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--per-change") {
      options.frameTransactions = false;
    } else if (a == "--states") {
      states = true;
    } else {
      return usage();
    }
  }
  if (options.prefsPath.empty()) return usage();

  bool walDirty = false;
  long writes = 0;
  gd::reltest::installShimVfs("gd-report", true);
  gd::reltest::setShimHook([&](const gd::reltest::FileEvent& e) {
    if (e.op == gd::reltest::FileOp::Write && ++writes == haltAtWrite) haltForKill();
    if (e.role != gd::reltest::FileRole::Wal) return SQLITE_OK;
    if (e.op == gd::reltest::FileOp::Sync) {
      emit("walsync");
      walDirty = false;
    } else if (e.op == gd::reltest::FileOp::Write) {
      if (!walDirty) emit("walw " + std::to_string(e.offset));
      walDirty = true;
    }
    return SQLITE_OK;
  });

  gd::reltest::AutoPlay play(options);
  std::string last;
  for (long k = 0; frames < 0 || k <= frames; ++k) {
    if (k > 0) play.frame();
    std::string line = gd::reltest::stateLine(play.prefs().entries());
    if (states && line != last) emit("state " + std::to_string(k) + " " + line);
    emit("ok " + std::to_string(k) + " " + std::to_string(gd::reltest::stateHash(line)) + " " +
         std::to_string(writes));
    if (k == haltAfterFrame) haltForKill();
    last = std::move(line);
  }
  return 0;
}
