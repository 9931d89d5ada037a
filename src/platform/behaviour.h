#pragma once
// Behaviour: a piece of game logic attached to a view (a controller, a screen, a monster).
// The engine calls start() once before the first update, update() once a frame while the view is
// active, and the named handlers for messages and for the controls bound to its operations.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scheduler.h"
#include "platform/services.h"
#include "platform/view.h"

namespace gd {

class LayoutParams;

class Engine;
class View;

// What a control click hands to the operation it is bound to.
struct Invocation {
  ViewId control;   // the control that was clicked (none when invoked by code)
  std::string arg;  // the binding's argument, "" when it has none
};

// A place inside a behaviour's view that the keyboard cursor can stop on (a board's cell).
struct FocusBox {
  Vec3 centre;  // world
  float width = 0, height = 0;
};

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  virtual void start() {}
  virtual void update() {}
  virtual void onDestroy() {}
  // The places inside this view's collider that the keyboard cursor stops on instead of the
  // collider's centre; none keeps the centre.
  virtual std::vector<FocusBox> focusBoxes() { return {}; }
  // Parameters written in the layout next to the behaviour's type.
  virtual void configure(const LayoutParams& params);

  ViewId self() const { return self_; }
  Engine& engine() const { return *engine_; }
  View* view() const;  // nullptr once the view is destroyed
  const std::string& type() const { return type_; }
  bool started() const { return started_; }
  // A service of the session this behaviour runs in (see platform/services.h).
  template <class T>
  T& service() const {
    return services_->get<T>();
  }

  // Runs the handler of a named message; false when this behaviour has none.
  bool receive(std::string_view message);
  // Runs a named operation (a control binding); false when this behaviour has none.
  bool invoke(std::string_view operation, const Invocation& how);
  bool hasOperation(std::string_view operation) const;

 protected:
  // The services of the engine that attached this behaviour; nullptr before it was attached.
  Services* services() const { return services_; }
  void onMessage(std::string name, std::function<void()> handler);
  void operation(std::string name, std::function<void(const Invocation&)> handler);
  // A wait owned by this behaviour's view: it is cancelled when the view goes.
  TaskId after(double seconds, std::function<void()> fn, Clock clock = Clock::Game);

 private:
  friend class Engine;
  Engine* engine_ = nullptr;
  Services* services_ = nullptr;
  ViewId self_;
  std::string type_;
  std::shared_ptr<const nlohmann::json> params_;  // as configured, so a clone gets the same
  bool started_ = false;
  std::map<std::string, std::function<void()>, std::less<>> messages_;
  std::map<std::string, std::function<void(const Invocation&)>, std::less<>> operations_;
};

}  // namespace gd
