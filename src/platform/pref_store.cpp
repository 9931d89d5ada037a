#include "platform/pref_store.h"

#include <utility>

#include "platform/log.h"

namespace gd {

PrefStore::PrefStore(Log& log) : log_(log) {}

PrefStore::PrefStore(Log& log, Entries loaded, std::unique_ptr<PrefBackend> backend,
                     bool frameTransactions)
    : log_(log),
      entries_(std::move(loaded)),
      backend_(std::move(backend)),
      frameTransactions_(frameTransactions) {}

// Whatever the last frame left behind still belongs to the player.
PrefStore::~PrefStore() {
  commitFrame();
}

int32_t PrefStore::GetInt(std::string_view key, int32_t def) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return def;
  if (it->second.kind != PrefValue::Kind::Int) {
    log_.warn("prefs: \"" + std::string(key) + "\" holds text, read as a number; using " +
              std::to_string(def));
    return def;
  }
  return it->second.i;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(def);
  if (it->second.kind != PrefValue::Kind::String) {
    log_.warn("prefs: \"" + std::string(key) + "\" holds a number, read as text; using \"" +
              std::string(def) + "\"");
    return std::string(def);
  }
  return it->second.s;
}

bool PrefStore::HasKey(std::string_view key) const {
  return entries_.contains(key);
}

void PrefStore::SetInt(std::string_view key, int32_t value) {
  record(key, PrefValue{.kind = PrefValue::Kind::Int, .i = value, .s = {}});
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  record(key, PrefValue{.kind = PrefValue::Kind::String, .i = 0, .s = std::string(value)});
}

void PrefStore::DeleteKey(std::string_view key) {
  if (!entries_.contains(key)) return;  // absent, or its deletion is already pending
  record(key, std::nullopt);
}

void PrefStore::record(std::string_view key, std::optional<PrefValue> value) {
  // A value equal to the current one is already stored or already pending: nothing to write.
  if (auto it = entries_.find(key); value && it != entries_.end() && it->second == *value) return;
  if (value) {
    entries_.insert_or_assign(std::string(key), *value);
  } else if (auto it = entries_.find(key); it != entries_.end()) {
    entries_.erase(it);
  }
  if (!backend_) return;
  pending_.insert_or_assign(std::string(key), std::move(value));
  if (!frameTransactions_) commitFrame();
}

void PrefStore::commitFrame() {
  if (pending_.empty()) return;
  std::vector<PrefChange> changes;
  changes.reserve(pending_.size());
  for (const auto& [key, value] : pending_) changes.push_back({key, value});
  if (!backend_->write(changes)) {
    // Kept in memory and pending: the game goes on and the next frame tries again.
    if (!writeFailureLogged_) {
      log_.error("prefs: could not save (" + backend_->lastError() +
                 "); keeping changes in memory and retrying");
      writeFailureLogged_ = true;
    }
    return;
  }
  pending_.clear();
  if (writeFailureLogged_) {
    log_.info("prefs: saving works again");
    writeFailureLogged_ = false;
  }
}

void PrefStore::Save() {
  commitFrame();
  if (!backend_ || !pending_.empty()) return;
  if (!backend_->sync())
    log_.error("prefs: could not flush to disk (" + backend_->lastError() + ")");
}

}  // namespace gd
