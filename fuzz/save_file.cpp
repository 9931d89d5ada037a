// Fuzz target: a save file to import. Whatever the bytes, reading either refuses them with a
// reason or gives keys that write out and read back as the same keys, and the store replaced
// with them holds exactly them.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/save_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gd::SaveRead read = gd::readSave(text);
  if (!read.entries) {
    if (read.error.empty()) std::abort();
    return 0;
  }
  const gd::SaveRead again = gd::readSave(gd::exportSave(*read.entries, "2027-01-02T22:30:00Z"));
  if (!again.entries || *again.entries != *read.entries || again.summary != read.summary) {
    std::abort();
  }
  gd::Log log;
  log.setEcho(false);
  gd::PrefStore store(log, gd::PrefStore::Entries{{"stale", gd::PrefValue{}}}, nullptr);
  gd::replaceSave(store, *read.entries);
  if (store.entries() != *read.entries) std::abort();
  return 0;
}
