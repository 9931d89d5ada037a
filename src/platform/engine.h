#pragma once
// The engine: one scene of views with their behaviours, the clock, the scheduler, input and
// the camera, advanced one frame at a time by the front end.
//
// One frame, in order: take the input; switch scene if one is pending and start the new
// behaviours; dispatch control clicks; update the behaviours (persistent views first, then the
// scene's in creation order); step the scheduler; free destroyed views; commit the store.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/behaviour.h"
#include "platform/input.h"
#include "platform/key_cursor.h"
#include "platform/layout.h"
#include "platform/platform.h"
#include "platform/scheduler.h"
#include "platform/services.h"
#include "platform/view_pool.h"

namespace gd {

class Engine {
 public:
  using Factory = std::function<std::unique_ptr<Behaviour>()>;
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit Engine(Platform platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Platform& platform() { return platform_; }
  Log& log() { return *platform_.log; }
  ViewPool& views() { return views_; }
  const ViewPool& views() const { return views_; }
  Scheduler& scheduler() { return scheduler_; }
  Camera& camera() { return camera_; }
  // What this session hands its behaviours (the profile, the sound facade, the round).
  Services& services() { return services_; }
  const LayoutCatalogue& layouts() const { return layouts_; }

  void registerBehaviour(std::string type, Factory factory);
  // Registers a behaviour type that is built with its default constructor.
  template <class T>
  void registerType(std::string type) {
    registerBehaviour(std::move(type), [] { return std::make_unique<T>(); });
  }
  bool knowsBehaviour(std::string_view type) const;

  // Scenes. loadScene switches at the start of the next frame; loadSceneAsync a frame later.
  // An unknown name logs a line and keeps the current scene.
  bool hasScene(std::string_view name) const { return layouts_.sceneName(name).has_value(); }
  void loadScene(std::string_view name);
  void loadSceneAsync(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }
  bool sceneSwitchPending() const { return pendingScene_.has_value(); }
  // Called at each scene switch between the two scenes: the old scene's views are gone, the
  // new one's not yet made (what the new scene reads can be changed here).
  void setSceneChangeHook(std::function<void(const std::string& next)> hook) {
    sceneChangeHook_ = std::move(hook);
  }

  // Views by name, as a pair: `find` where the view may well be absent (nothing is said),
  // `need` where the scene must have it (an absent one is logged, once per scene and name).
  ViewId find(std::string_view name) const { return views_.find(name); }
  ViewId need(std::string_view name);
  View* get(ViewId id) { return views_.get(id); }
  // A view made from a visual template at a world position. An unknown template gives a blank
  // view of that image name (logged once), so the game goes on.
  ViewId instantiate(std::string_view templateName, Vec3 worldPos, ViewId parent = {});
  // A deep copy of a view (children and behaviours too) under `parent`, at the same world place.
  ViewId clone(ViewId source, ViewId parent);
  // Builds a view (and its children) from a layout object. {"include": "path.json"} builds
  // every view of another layout file there instead (a scene made of parts).
  ViewId build(const nlohmann::json& desc, ViewId parent);
  void destroy(ViewId id);
  void destroyAfter(ViewId id, double seconds);
  void markPersistent(ViewId id);
  void setActive(ViewId id, bool active);
  void setTrigger(ViewId id, std::string_view trigger);
  Behaviour* addBehaviour(ViewId id, std::string_view type, const nlohmann::json* params = nullptr);

  // Named message to the view and every active descendant; no receiver is fine.
  void sendMessage(ViewId root, std::string_view message);

  template <class T>
  T* behaviour(ViewId id) {
    View* v = views_.get(id);
    if (!v) return nullptr;
    for (const auto& b : v->behaviours()) {
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    }
    return nullptr;
  }
  // The first in creation order. Only the views that carry behaviours are looked at (the
  // driver asks for the board at every tap).
  template <class T>
  T* findBehaviour() {
    for (ViewId id : actors()) {
      if (T* t = behaviour<T>(id)) return t;
    }
    return nullptr;
  }

  // Input.
  const FrameInput& input() const { return input_; }
  // The keyboard cursor: where it stands, and the arrow and Enter keys it turns into taps.
  const KeyCursor& keyCursor() const { return cursor_; }
  // Presses that went down this frame, in world units.
  std::vector<Vec3> pressesDown() const;
  // The topmost active, enabled collider under a world point.
  ViewId hitTest(Vec3 world) const;
  // Clicks a control as if it were pressed and released on it (in this frame's click phase,
  // or the next frame's when called later). A control that is not active ignores it.
  void click(ViewId control);
  // Runs a control's binding now: flips a switch, then invokes "Type.operation[:argument]".
  bool invokeBinding(ViewId control);

  // The clock.
  double timeScale = 1;
  double time() const { return time_; }
  double realTime() const { return realTime_; }
  uint64_t frameCount() const { return frame_; }

  void frame(const FrameInput& input, double realSeconds = kFrameSeconds);

 private:
  void switchScene();
  // True when it started a behaviour.
  bool startPending();
  // The views that carry behaviours, in creation order.
  const std::vector<ViewId>& actors();
  // True when a control's binding ran.
  bool dispatchClicks();
  void applyDesc(ViewId id, const nlohmann::json& desc);
  Behaviour* attach(ViewId id, std::string_view type, std::shared_ptr<const nlohmann::json> params);
  // A template's views as its layout made them, for instantiate to copy. Behaviours are made
  // afresh and configured from the same parameters (none changes its view when configured).
  struct Prototype {
    std::string name;
    ViewState state;
    bool persistent = false;
    bool collider = false;  // in the hit test's list
    std::vector<std::pair<std::string, std::shared_ptr<const nlohmann::json>>> behaviours;
    std::vector<Prototype> children;
  };
  Prototype snapshot(ViewId id, const std::vector<ViewId>& hits) const;
  ViewId make(const Prototype& prototype, ViewId parent);
  ViewId buildInclude(const std::string& path, ViewId parent);
  void onViewDestroyed(ViewId id);
  ViewId controlAt(ScreenPoint p) const;
  // The titles of the panels opened this frame, once the frame's behaviours have set them.
  void announceOpened();
  void logOnce(const std::string& line);
  // A layout key no part of a view reads: one line per key, however many views carry it.
  void logUnknownKey(const std::string& key, const std::string& view);

  Platform platform_;
  Services services_;
  ViewPool views_;
  Scheduler scheduler_;
  Camera camera_;
  LayoutCatalogue layouts_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, Prototype, std::less<>> prototypes_;
  std::vector<ViewId> actors_;
  bool actorsUnsorted_ = false;
  // Views with a behaviour not started yet (an inactive view's wait here until it is active).
  std::vector<ViewId> unstartedViews_;
  std::vector<ViewId> startBuffer_;                        // spare storage for startPending
  std::vector<std::pair<ViewId, Behaviour*>> walkBuffer_;  // and for the frame's update walk
  std::vector<std::pair<ViewId, Behaviour*>> sceneWalkBuffer_;
  // Every view the layouts gave a collider (destroyed ones are dropped by the next hit test).
  mutable std::vector<ViewId> colliders_;
  mutable bool collidersStale_ = false;  // a view went since colliders_ was last pruned
  mutable uint64_t hitTests_ = 0;

  std::string sceneName_;
  std::optional<std::string> pendingScene_;
  std::function<void(const std::string&)> sceneChangeHook_;
  int pendingDelay_ = 0;

  FrameInput input_;
  KeyCursor cursor_;
  ViewId pressedControl_;
  std::vector<ViewId> queuedClicks_;
  std::vector<ViewId> opened_;  // views shown this frame, for their titles to be announced
  std::vector<std::string> loggedOnce_;
  std::set<std::string, std::less<>> unknownKeys_;

  double time_ = 0, realTime_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace gd
