/*
 * Keeps a behaviour's messages and operations in two tables of handlers by name. Subclasses fill
 * them through onMessage and operation, where a repeated name replaces the earlier handler;
 * receive and invoke run the match and return false when there is none.
 */
#include "platform/behaviour.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_params.h"

namespace gd {

void Behaviour::configure(const LayoutParams&) {}

View* Behaviour::view() const {
  // Null until the behaviour has an engine.
  return engine_ ? engine_->views().get(self_) : nullptr;
}

bool Behaviour::receive(std::string_view message) {
  auto it = messages_.find(message);
  if (it == messages_.end()) return false;
  auto handler = it->second;  // a copy: the handler may replace its own entry
  handler();
  return true;
}

bool Behaviour::invoke(std::string_view operationName, const Invocation& how) {
  auto it = operations_.find(operationName);
  if (it == operations_.end()) return false;
  auto handler = it->second;
  handler(how);
  return true;
}

bool Behaviour::hasOperation(std::string_view operationName) const {
  return operations_.find(operationName) != operations_.end();
}

void Behaviour::onMessage(std::string name, std::function<void()> handler) {
  messages_[std::move(name)] = std::move(handler);
}

void Behaviour::operation(std::string name, std::function<void(const Invocation&)> handler) {
  operations_[std::move(name)] = std::move(handler);
}

TaskId Behaviour::after(double seconds, std::function<void()> fn, Clock clock) {
  // Uses engine_ unchecked, so it must not be called before the engine is set, such as from a
  // constructor.
  return engine_->scheduler().wait(self_, seconds, std::move(fn), clock);
}

}  // namespace gd
