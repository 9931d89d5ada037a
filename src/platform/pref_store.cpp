#include "platform/pref_store.h"

#include <chrono>
#include <utility>

#include "platform/log.h"

namespace gd {
namespace {

uint64_t nextKeySetRevision() {
  static uint64_t last = 0;
  return ++last;
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PrefStore::PrefStore(Log& log) : PrefStore(log, {}, nullptr) {}

PrefStore::PrefStore(Log& log, Entries loaded, std::unique_ptr<PrefBackend> backend,
                     bool frameTransactions)
    : log_(log),
      entries_(std::move(loaded)),
      keySetRevision_(nextKeySetRevision()),
      backend_(std::move(backend)),
      frameTransactions_(frameTransactions),
      clock_(wallSeconds) {
  lastSync_ = clock_();
  failing_ = backend_ && !backend_->ready();
}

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
  // A turn writes many values it did not change: those are told apart before a copy is made.
  if (const auto it = entries_.find(key);
      it != entries_.end() && it->second.kind == PrefValue::Kind::String && it->second.s == value) {
    return;
  }
  record(key, PrefValue{.kind = PrefValue::Kind::String, .i = 0, .s = std::string(value)});
}

void PrefStore::DeleteKey(std::string_view key) {
  if (!entries_.contains(key)) return;  // absent, or its deletion is already pending
  record(key, std::nullopt);
}

void PrefStore::record(std::string_view key, std::optional<PrefValue> value) {
  // A value equal to the current one is already stored or already pending: nothing to write.
  auto it = entries_.find(key);
  if (value && it != entries_.end()) {
    if (it->second == *value) return;
    it->second = *value;
  } else if (value) {
    entries_.emplace(std::string(key), *value);
    keySetRevision_ = nextKeySetRevision();
  } else if (it != entries_.end()) {
    entries_.erase(it);
    keySetRevision_ = nextKeySetRevision();
  }
  if (!backend_) return;
  pending_.insert_or_assign(std::string(key), std::move(value));
  if (!frameTransactions_) commitFrame();
}

void PrefStore::commitFrame() {
  if (pending_.empty()) {
    checkpoint();
    return;
  }
  // A disk that refused the last frame is asked again once a second, not every frame.
  if (failing_ && clock_() - lastAttempt_ < kRetrySeconds) return;
  if (write() && syncAtCommit_) {
    syncAtCommit_ = false;
    lastSync_ = clock_();
    sync();
    return;
  }
  checkpoint();
}

bool PrefStore::write() {
  std::vector<PrefChange> changes;
  changes.reserve(pending_.size());
  for (const auto& [key, value] : pending_) changes.push_back({key, value});
  lastAttempt_ = clock_();
  if (!backend_->write(changes)) {
    // Kept in memory and pending: the game goes on and the store tries again.
    if (!failing_) {
      log_.error("prefs: could not save (" + backend_->lastError() +
                 "); keeping changes in memory and retrying");
      failing_ = true;
    }
    return false;
  }
  pending_.clear();
  unsynced_ = true;
  if (failing_) {
    log_.info("prefs: saving works again");
    failing_ = false;
    tellPlayer("Saving works again.", 4);
  }
  return true;
}

// Commits since the last checkpoint are safe from a crash but not yet from a power loss: a
// checkpoint every few seconds of play bounds what a power loss can take.
void PrefStore::checkpoint() {
  if (!unsynced_ || clock_() - lastSync_ < kCheckpointSeconds) return;
  lastSync_ = clock_();
  sync();
}

bool PrefStore::sync() {
  if (backend_->sync()) {
    unsynced_ = false;
    syncFailing_ = false;
    return true;
  }
  log_.error("prefs: could not flush to disk (" + backend_->lastError() + ")");
  syncFailing_ = true;
  return false;
}

bool PrefStore::Save() {
  if (!backend_) return false;
  if (!pending_.empty() && !write()) return false;
  lastSync_ = clock_();
  return sync();
}

std::string PrefStore::unsavedReason() const {
  if (unableToSave()) return "nothing from this run was saved: " + lastingNotice_;
  if (failing_ || syncFailing_) {
    return "the last save could not be written (" + backend_->lastReason() + ")";
  }
  return "";
}

void PrefStore::setClock(std::function<double()> seconds) {
  // A notice told on the old clock (a damaged save replaced at open) keeps the time it has left.
  const double left = passingUntil_ - clock_();
  clock_ = std::move(seconds);
  lastSync_ = clock_();
  lastAttempt_ = lastSync_;
  passingUntil_ = lastSync_ + left;
}

void PrefStore::tellPlayer(std::string text, double seconds) {
  passingNotice_ = std::move(text);
  passingUntil_ = clock_() + seconds;
}

std::string PrefStore::savingStoppedNotice(const std::string& reason) {
  return "Saving has stopped (" + reason +
         "). Your progress is kept and saving will be tried again.";
}

std::string PrefStore::notice() const {
  std::string text = lastingNotice_;
  if (failing_) {
    text = savingStoppedNotice(backend_->lastReason());
  }
  if (clock_() < passingUntil_) text += (text.empty() ? "" : " ") + passingNotice_;
  return text;
}

}  // namespace gd
