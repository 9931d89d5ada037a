// gd_turn_writer: automatic play on a store file, telling its parent what every frame commits,
// so that a test can kill it at any instant and judge what the file holds afterwards.
//
//   gd_turn_writer --prefs PATH --seed N --frames F [--per-change] [--states] [--write-delay US]
//
// --write-delay makes every write to the write-ahead log take US microseconds longer, like a
// slow card: a turn then spends long enough on the disk for random kills to land inside it.
// Lines on standard output, each written whole before the program goes on:
//   ok K HASH      frame K has been committed; HASH is the stateHash of the store's state
//   state K LINE   (with --states) the state after frame K, whenever it changed
//   walw OFFSET    the first write to the write-ahead log since it was last synced
//   walsync        the write-ahead log was synced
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

int usage() {
  emit(
      "usage: gd_turn_writer --prefs PATH --seed N --frames F [--per-change] [--states] "
      "[--write-delay US]");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gd::reltest::AutoPlayOptions options;
  long frames = -1;
  bool states = false;
  long writeDelayUs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--prefs" && hasValue) {
      options.prefsPath = argv[++i];
    } else if (a == "--seed" && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--frames" && hasValue) {
      frames = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--write-delay" && hasValue) {
      writeDelayUs = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--per-change") {
      options.frameTransactions = false;
    } else if (a == "--states") {
      states = true;
    } else {
      return usage();
    }
  }
  if (options.prefsPath.empty() || frames < 0) return usage();

  bool walDirty = false;
  gd::reltest::installShimVfs("gd-report", true);
  gd::reltest::setShimHook([&walDirty, writeDelayUs](const gd::reltest::FileEvent& e) {
    if (e.role != gd::reltest::FileRole::Wal) return SQLITE_OK;
    if (e.op == gd::reltest::FileOp::Sync) {
      emit("walsync");
      walDirty = false;
    } else if (e.op == gd::reltest::FileOp::Write) {
      if (!walDirty) emit("walw " + std::to_string(e.offset));
      walDirty = true;
      if (writeDelayUs > 0) ::usleep(static_cast<useconds_t>(writeDelayUs));
    }
    return SQLITE_OK;
  });

  gd::reltest::AutoPlay play(options);
  std::string last;
  for (long k = 0; k <= frames; ++k) {
    if (k > 0) play.frame();
    std::string line = gd::reltest::stateLine(play.prefs().entries());
    if (states && line != last) emit("state " + std::to_string(k) + " " + line);
    emit("ok " + std::to_string(k) + " " + std::to_string(gd::reltest::stateHash(line)));
    last = std::move(line);
  }
  return 0;
}
