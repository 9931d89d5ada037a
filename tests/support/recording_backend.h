#pragma once
// RecordingBackend: a store backend that keeps every transaction the store hands it, in order,
// so a test can see what a kill could leave behind: the state after any one of them.

#include <string>
#include <vector>

#include "platform/pref_store.h"

namespace gd {

class RecordingBackend final : public PrefBackend {
 public:
  explicit RecordingBackend(std::vector<std::vector<PrefChange>>& out) : out_(out) {}
  bool write(const std::vector<PrefChange>& changes) override {
    out_.push_back(changes);
    return true;
  }
  bool sync() override { return true; }
  std::string lastError() const override { return ""; }

 private:
  std::vector<std::vector<PrefChange>>& out_;
};

}  // namespace gd
