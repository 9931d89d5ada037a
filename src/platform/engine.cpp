/*
 * Runs the game: builds trees of views from layout JSON, attaches behaviours to them by type name,
 * and drives both once a frame. Layout descriptions become views through build and applyDesc, and
 * attach is where a behaviour is made and queued for its start. The frame has a fixed order: scene
 * switch, starts, clicks, updates, waits, announcements, then the sweep of destroyed views and the
 * commit of preferences. Scene loads and queued clicks are therefore requests that a later step
 * carries out. Lists refer to views by id, because handlers may create or destroy views at many
 * points.
 */
#include "platform/engine.h"
#include "platform/layout_params.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/announcer.h"
#include "platform/log.h"
#include "platform/panel_title.h"
#include "platform/pref_store.h"
#include "platform/view_desc.h"

namespace gd {
namespace {

using nlohmann::json;

float number(const json& j, float def) {
  return j.is_number() ? j.get<float>() : def;
}

std::string text(const json& j, const char* key, const std::string& def) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

const json& member(const json& j, const char* key) {
  // A missing key, or a j that is not an object, gives this shared null, so lookups can be chained
  // and number() then returns its default.
  static const json none;
  auto it = j.find(key);
  return it == j.end() ? none : *it;
}

}  // namespace

Engine::Engine(Platform platform) : platform_(std::move(platform)), scheduler_(views_) {
  layouts_.load(platform_, *platform_.log);
}

Engine::~Engine() {
  for (ViewId id : views_.all()) {
    // Roots only, as destroying one takes its children along. The id is looked up again because an
    // onDestroy handler may already have destroyed this view.
    if (!views_.get(id) || views_.get(id)->parent()) continue;
    views_.destroy(id, [this](ViewId gone) { onViewDestroyed(gone); });
  }
  views_.sweep();
}

void Engine::registerBehaviour(std::string type, Factory factory) {
  factories_[std::move(type)] = std::move(factory);
}

bool Engine::knowsBehaviour(std::string_view type) const {
  return factories_.find(type) != factories_.end();
}

ViewId Engine::need(std::string_view name) {
  const ViewId id = find(name);
  if (!id) logOnce("scene \"" + sceneName_ + "\" has no view \"" + std::string(name) + "\"");
  return id;
}

void Engine::logUnknownKey(const std::string& key, const std::string& view) {
  if (!unknownKeys_.insert(key).second) return;
  log().warn("layout key \"" + key + "\" is not known; skipped (first seen on view \"" + view +
             "\")");
}

void Engine::logOnce(const std::string& line) {
  if (std::find(loggedOnce_.begin(), loggedOnce_.end(), line) != loggedOnce_.end()) return;
  loggedOnce_.push_back(line);
  log().warn(line);
}

void Engine::loadScene(std::string_view name) {
  auto stem = layouts_.sceneName(name);
  if (!stem) {
    log().warn("scene \"" + std::string(name) + "\" is not part of this build; staying in \"" +
               sceneName_ + "\"");
    return;
  }
  pendingScene_ = *stem;
  pendingDelay_ = 0;
}

void Engine::loadSceneAsync(std::string_view name) {
  loadScene(name);
  // The frame counts this down before switching, so the switch comes one frame later than with
  // loadScene: in the second frame after the request rather than the first.
  if (pendingScene_) pendingDelay_ = 1;
}

void Engine::switchScene() {
  const std::string next = *pendingScene_;
  // Cleared before anything is destroyed or built, so that a load requested by an onDestroy
  // handler or the hook stays pending for the next frame.
  pendingScene_.reset();
  const json* doc = layouts_.scene(next, log());
  if (!doc) {
    log().error("scene \"" + next + "\" could not be read; staying in \"" + sceneName_ + "\"");
    return;
  }
  // The layout is already in hand here, so a scene that cannot be read leaves the old one
  // standing. Persistent roots stay with their whole subtree.
  for (ViewId id : views_.all()) {
    const View* v = views_.get(id);
    if (v && !v->parent() && !v->persistent) destroy(id);
  }
  views_.sweep();
  pressedControl_ = {};
  queuedClicks_.clear();
  sceneName_ = next;
  if (sceneChangeHook_) sceneChangeHook_(next);
  camera_.orthoSize = number(member(member(*doc, "camera"), "size"), 5);
  const json& list = member(*doc, "views");
  if (list.is_array()) {
    for (const json& desc : list) build(desc, {});
  }
  log().info("scene " + sceneName_);
}

ViewId Engine::build(const json& desc, ViewId parent) {
  if (!desc.is_object()) return {};
  if (auto inc = desc.find("include"); inc != desc.end() && inc->is_string()) {
    return buildInclude(inc->get<std::string>(), parent);
  }
  const std::string fallback = text(desc, "template", "view");
  ViewId id = views_.create(text(desc, "name", fallback), parent);
  applyDesc(id, desc);
  return id;
}

ViewId Engine::buildInclude(const std::string& path, ViewId parent) {
  const json& doc = layouts_.part(path);
  const json& views = member(doc, "views");
  if (!doc.is_object() || !views.is_array()) {
    logOnce("layout part \"" + path + "\" is missing or does not parse");
    return {};
  }
  ViewId last;
  // A part may hold several top-level views. All are built under the same parent, but only the
  // last id goes back to the caller; an empty list gives an empty id.
  for (const json& desc : views) last = build(desc, parent);
  return last;
}

void Engine::applyDesc(ViewId id, const json& desc) {
  // The template goes first, so the fields readView then takes from desc override it, while its
  // behaviours and children come before desc's own. A template may name another: the inner call
  // sets templateName first, and the outer name replaces it.
  if (auto t = desc.find("template"); t != desc.end() && t->is_string()) {
    const std::string name = t->get<std::string>();
    if (const json* base = layouts_.templateDesc(name)) {
      applyDesc(id, *base);
    } else {
      logOnce("no visual template \"" + name + "\"");
      views_.get(id)->sprite.image = name;
      views_.get(id)->sprite.width = views_.get(id)->sprite.height = 0.64f;
    }
    views_.get(id)->templateName = name;
  }
  // The hit test walks only the views that ever had a collider.
  const bool hadCollider = views_.get(id)->collider.present;
  readView(desc, *views_.get(id),
           [this, id](const std::string& key) { logUnknownKey(key, views_.get(id)->name()); });
  // hadCollider was read after the template was applied, so a desc that only adjusts its
  // template's collider does not list the view a second time.
  if (!hadCollider && !member(desc, "collider").is_null()) colliders_.push_back(id);
  if (const json& list = member(desc, "behaviours"); list.is_array()) {
    for (const json& b : list) {
      if (b.is_string()) {
        addBehaviour(id, b.get<std::string>());
      } else if (b.is_object()) {
        const json& params = member(b, "params");
        addBehaviour(id, text(b, "type", ""), params.is_null() ? nullptr : &params);
      }
    }
  }
  if (const json& list = member(desc, "children"); list.is_array()) {
    for (const json& child : list) build(child, id);
  }
}

Behaviour* Engine::addBehaviour(ViewId id, std::string_view type, const json* params) {
  return attach(id, type, std::make_shared<const json>(params ? *params : json::object()));
}

Behaviour* Engine::attach(ViewId id, std::string_view type, std::shared_ptr<const json> params) {
  View* v = views_.get(id);
  if (!v) return nullptr;
  auto it = factories_.find(type);
  if (it == factories_.end()) {
    logOnce("no behaviour type \"" + std::string(type) + "\"");
    return nullptr;
  }
  std::unique_ptr<Behaviour> b = it->second();
  // These fields are set before configure runs, so it may use the engine, the services and its own
  // view. Keys it did not read are reported afterwards, which catches a misspelt parameter.
  b->engine_ = this;
  b->services_ = &services_;
  b->self_ = id;
  b->type_ = std::string(type);
  b->params_ = std::move(params);
  // A parameter of the wrong type in a layout must not stop the game: the behaviour keeps the
  // defaults it had set by then.
  LayoutParams given(*b->params_);
  try {
    b->configure(given);
    for (const std::string& key : given.unread()) {
      logOnce("behaviour \"" + std::string(type) + "\" has no parameter \"" + key + "\"");
    }
  } catch (const std::exception& e) {
    logOnce("behaviour \"" + std::string(type) + "\" ignores bad layout parameters: " + e.what());
  }
  Behaviour* raw = b.get();
  if (unstartedViews_.empty() || unstartedViews_.back() != id) unstartedViews_.push_back(id);
  // The first behaviour makes the view an actor, so later ones add no second entry. Layouts build
  // in serial order; a behaviour attached later to an older view breaks it, for example serial 7
  // after 9, and the flag asks actors() for a sort.
  if (v->behaviours_.empty()) {
    if (!actors_.empty() && views_.exists(actors_.back()) &&
        views_.get(actors_.back())->serial() > v->serial()) {
      actorsUnsorted_ = true;
    }
    actors_.push_back(id);
  }
  v->behaviours_.push_back(std::move(b));
  return raw;
}

// A template is read from its layout the first time only: the views it made are kept as a
// prototype, which later instances copy (the same fields, behaviours, hit-test entries and
// creation order as a fresh read, without walking the JSON again).
ViewId Engine::instantiate(std::string_view templateName, Vec3 worldPos, ViewId parent) {
  ViewId id;
  if (auto known = prototypes_.find(templateName); known != prototypes_.end()) {
    id = make(known->second, parent);
  } else {
    const std::size_t registered = colliders_.size();
    id = views_.create(templateName, parent);
    applyDesc(id, json{{"template", std::string(templateName)}});
    const std::vector<ViewId> hits(colliders_.begin() + static_cast<std::ptrdiff_t>(registered),
                                   colliders_.end());
    // Taken before the view is placed and before its behaviours start, so the prototype holds the
    // layout's state and not this instance's position or play.
    prototypes_.emplace(std::string(templateName), snapshot(id, hits));
  }
  views_.setWorldPosition(id, worldPos);
  return id;
}

Engine::Prototype Engine::snapshot(ViewId id, const std::vector<ViewId>& hits) const {
  const View* v = views_.get(id);
  Prototype p;
  p.name = v->name();
  p.state = *v;
  p.persistent = v->persistent;
  p.collider = std::find(hits.begin(), hits.end(), id) != hits.end();
  for (const auto& b : v->behaviours()) p.behaviours.emplace_back(b->type(), b->params_);
  for (ViewId child : v->children()) p.children.push_back(snapshot(child, hits));
  return p;
}

ViewId Engine::make(const Prototype& p, ViewId parent) {
  const ViewId id = views_.create(p.name, parent);
  View* v = views_.get(id);
  // Only the ViewState part is assigned, as behaviours belong to one view and are made afresh
  // below. It comes before attach, so configure finds the fields filled in. Children follow their
  // parent, which keeps the creation order.
  static_cast<ViewState&>(*v) = p.state;
  v->persistent = p.persistent;
  if (p.collider) colliders_.push_back(id);
  for (const auto& [type, params] : p.behaviours) attach(id, type, params);
  for (const Prototype& child : p.children) make(child, id);
  return id;
}

ViewId Engine::clone(ViewId source, ViewId parent) {
  const View* src = views_.get(source);
  if (!src) return {};
  ViewId id = views_.create(src->name(), parent);
  View* v = views_.get(id);
  src = views_.get(source);  // the pool may have grown
  static_cast<ViewState&>(*v) = *src;
  if (v->collider.present) colliders_.push_back(id);
  // The parameters are read-only: the copy's behaviours share the original's.
  for (const auto& b : src->behaviours()) attach(id, b->type(), b->params_);
  for (ViewId child : std::vector<ViewId>(views_.get(source)->children())) clone(child, id);
  return id;
}

void Engine::onViewDestroyed(ViewId id) {
  // Runs for a view as it is destroyed, while its behaviours can still be reached. Its waits are
  // dropped first, so nothing it scheduled fires once it is gone; onDestroy is skipped for
  // behaviours whose start() has not run.
  scheduler_.dropOwnedBy(id);
  collidersStale_ = true;
  if (pressedControl_ == id) pressedControl_ = {};
  if (View* v = views_.get(id)) {
    for (const auto& b : v->behaviours()) {
      if (b->started_) b->onDestroy();
    }
  }
}

void Engine::destroy(ViewId id) {
  views_.destroy(id, [this](ViewId gone) { onViewDestroyed(gone); });
}

void Engine::destroyAfter(ViewId id, double seconds) {
  // The wait belongs to the view itself, so destroying it sooner also cancels this.
  scheduler_.wait(id, seconds, [this, id] { destroy(id); });
}

void Engine::markPersistent(ViewId id) {
  // switchScene and frame look at the flag on roots alone, so it is set on the topmost ancestor;
  // on a child it would not save the view.
  ViewId root = id;
  while (const View* v = views_.get(root)) {
    if (!v->parent()) break;
    root = v->parent();
  }
  if (View* v = views_.get(root)) v->persistent = true;
}

void Engine::setActive(ViewId id, bool active) {
  View* v = views_.get(id);
  if (!v) return;
  // Only a change from inactive to active counts. The title is read at the end of the frame, so a
  // panel closed again by then is not announced.
  if (active && !v->active && platform_.announcer) opened_.push_back(id);
  v->active = active;
}

void Engine::announceOpened() {
  for (ViewId id : opened_) {
    if (!views_.activeInHierarchy(id)) continue;
    if (const std::string title = panelTitle(views_, id); !title.empty()) {
      announce(platform_.announcer, title);
    }
  }
  opened_.clear();
}

void Engine::setTrigger(ViewId id, std::string_view trigger) {
  if (View* v = views_.get(id)) {
    v->trigger = trigger;
    ++v->triggerCount;
  }
}

void Engine::sendMessage(ViewId root, std::string_view message) {
  for (ViewId id : views_.subtree(root)) {
    if (!views_.activeInHierarchy(id)) continue;
    View* v = views_.get(id);
    if (!v) continue;
    // The count is taken first, so behaviours added by a handler miss this message. The view is
    // fetched again each time because a handler may destroy it.
    const std::size_t n = v->behaviours().size();
    for (std::size_t i = 0; i < n && views_.get(id); ++i) {
      views_.get(id)->behaviours()[i]->receive(message);
    }
  }
}

std::vector<Vec3> Engine::pressesDown() const {
  std::vector<Vec3> out;
  for (ScreenPoint p : input_.downs) out.push_back(camera_.screenToWorld(p));
  return out;
}

ViewId Engine::hitTest(Vec3 world) const {
  ViewId best;
  int bestOrder = 0;
  uint64_t bestSerial = 0;
  // Only the views given a collider, not the whole pool; destroyed ones drop out here.
  if (collidersStale_) {
    std::erase_if(colliders_, [this](ViewId id) { return !views_.exists(id); });
    collidersStale_ = false;
  }
  // Most colliders sit in hidden panels: the first walk up that finds a hidden ancestor marks
  // the views it passed, so the other colliders under them stop there.
  const uint64_t test = ++hitTests_;
  for (ViewId id : colliders_) {
    const View* v = views_.get(id);
    if (!v || !v->collider.present || !v->collider.enabled) continue;
    Vec3 c, s;
    if (!views_.shownWorldPlace(id, test, c, s)) continue;
    // Half sizes use the absolute scale, so a mirrored view can still be hit: width 2 at scale
    // -0.5 gives 0.5. Points on the edge count as inside.
    const float hw = std::fabs(v->collider.width * s.x) / 2;
    const float hh = std::fabs(v->collider.height * s.y) / 2;
    if (std::fabs(world.x - c.x) > hw || std::fabs(world.y - c.y) > hh) continue;
    const int order =
        v->sprite.image.empty() && v->label.present ? v->label.order : v->sprite.order;
    // The highest order wins, and among equals the view created last. Testing for no best yet lets
    // a first hit with an order below 0 be taken.
    if (!best || order > bestOrder || (order == bestOrder && v->serial() > bestSerial)) {
      best = id;
      bestOrder = order;
      bestSerial = v->serial();
    }
  }
  return best;
}

ViewId Engine::controlAt(ScreenPoint p) const {
  ViewId hit = hitTest(camera_.screenToWorld(p));
  const View* v = views_.get(hit);
  // The topmost collider decides: one without a click binding or toggle covers the controls under
  // it, and the press finds nothing.
  return v && (!v->click.empty() || v->toggle) ? hit : ViewId{};
}

void Engine::click(ViewId control) {
  queuedClicks_.push_back(control);
}

bool Engine::invokeBinding(ViewId control) {
  View* v = views_.get(control);
  if (!v) return false;
  // Flipped before the operation runs, so a handler that reads the toggle sees its new state. A
  // toggle with no binding is done after this.
  if (v->toggle) v->on = !v->on;
  if (v->click.empty()) return v->toggle;
  const std::string binding = v->click;
  const auto dot = binding.find('.');
  if (dot == std::string::npos) {
    logOnce("control binding \"" + binding + "\" has no operation");
    return false;
  }
  // A binding "Shop.buy:3" splits into type Shop, operation buy and argument 3. The first colon
  // ends the operation, so the argument may hold more of them.
  const std::string type = binding.substr(0, dot);
  std::string op = binding.substr(dot + 1);
  std::string arg;
  if (const auto colon = op.find(':'); colon != std::string::npos) {
    arg = op.substr(colon + 1);
    op.resize(colon);
  }
  // The nearest behaviour of that type up the control's parents, else the first in the scene.
  Behaviour* target = nullptr;
  for (ViewId at = control; at && !target; at = views_.get(at)->parent()) {
    for (const auto& b : views_.get(at)->behaviours()) {
      if (b->type() == type && b->hasOperation(op)) {
        target = b.get();
        break;
      }
    }
  }
  // Unlike the walk up, this asks for a view active in the hierarchy, so a hidden panel does not
  // answer for a control elsewhere.
  for (ViewId id : views_.all()) {
    if (target) break;
    for (const auto& b : views_.get(id)->behaviours()) {
      if (b->type() == type && b->hasOperation(op) && views_.activeInHierarchy(id)) {
        target = b.get();
        break;
      }
    }
  }
  if (!target) {
    logOnce("no operation for control binding \"" + binding + "\"");
    return false;
  }
  return target->invoke(op, Invocation{control, arg});
}

bool Engine::dispatchClicks() {
  bool clicked = false;
  // With several presses in a frame the last one counts. pressedControl_ outlives the frame, so
  // the release may come many frames after the press; releasing elsewhere cancels the click.
  for (ScreenPoint p : input_.downs) pressedControl_ = controlAt(p);
  for (ScreenPoint p : input_.ups) {
    // A release clicks only the control its press went down on: with none, nothing to test.
    if (!pressedControl_) continue;
    ViewId c = controlAt(p);
    if (c && c == pressedControl_) {
      invokeBinding(c);
      clicked = true;
    }
    pressedControl_ = {};
  }
  std::vector<ViewId> queued;
  // Swapped out first, so clicks queued by these handlers wait for the next frame.
  queued.swap(queuedClicks_);
  // A hidden control cannot be pressed, so a click queued on one does nothing.
  for (ViewId c : queued) {
    if (!views_.activeInHierarchy(c)) continue;
    invokeBinding(c);
    clicked = true;
  }
  return clicked;
}

const std::vector<ViewId>& Engine::actors() {
  std::erase_if(actors_, [this](ViewId id) { return !views_.exists(id); });
  if (actorsUnsorted_) {
    std::sort(actors_.begin(), actors_.end(), [this](ViewId a, ViewId b) {
      return views_.get(a)->serial() < views_.get(b)->serial();
    });
    actorsUnsorted_ = false;
  }
  return actors_;
}

bool Engine::startPending() {
  if (unstartedViews_.empty()) return false;
  // In creation order. Views given behaviours by the starts below wait for the next call;
  // those of inactive views wait until their view is active.
  // Twice a frame, with the behaviours of hidden panels always waiting: the two lists trade
  // their storage instead of allocating.
  std::vector<ViewId> batch = std::exchange(unstartedViews_, std::move(startBuffer_));
  unstartedViews_.clear();
  auto serial = [this](ViewId id) {
    const View* v = views_.get(id);
    return v ? v->serial() : 0;
  };
  auto earlier = [&serial](ViewId a, ViewId b) { return serial(a) < serial(b); };
  if (!std::is_sorted(batch.begin(), batch.end(), earlier)) {
    std::sort(batch.begin(), batch.end(), earlier);
  }
  batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
  std::size_t waiting = 0;  // batch[0 .. waiting) keeps the views that wait
  bool started = false;
  for (std::size_t k = 0; k < batch.size(); ++k) {
    const ViewId id = batch[k];
    if (!views_.exists(id)) continue;
    if (!views_.activeInHierarchy(id)) {
      batch[waiting++] = id;
      continue;
    }
    // Indexed and fetched anew on each pass, because start() may destroy this view or add
    // behaviours to it, which then start in the same loop. started_ is set before the call, so a
    // start() that leads back here is not run twice.
    for (std::size_t i = 0; views_.get(id) && i < views_.get(id)->behaviours().size(); ++i) {
      Behaviour* b = views_.get(id)->behaviours()[i].get();
      if (b->started_) continue;
      b->started_ = true;
      b->start();
      started = true;
    }
  }
  unstartedViews_.insert(unstartedViews_.end(), batch.begin(), batch.begin() + waiting);
  startBuffer_ = std::move(batch);
  startBuffer_.clear();
  return started;
}

void Engine::frame(const FrameInput& input, double realSeconds) {
  input_ = input;
  cursor_.apply(*this, input_);
  // A negative timeScale counts as 0. Game time then stands still, but update() still runs and
  // real time goes on; 0.5 turns a 0.02 second frame into 0.01.
  const double gameSeconds = realSeconds * std::max(0.0, timeScale);
  if (pendingScene_) {
    if (pendingDelay_ > 0) {
      --pendingDelay_;
    } else {
      switchScene();
    }
  }
  // Again after the clicks, for what they and the starts showed or made; when neither ran,
  // nothing has changed since the first call.
  const bool started = startPending();
  if (dispatchClicks() || started) startPending();

  // Persistent views first, then the scene, each in creation order; snapshot so that views made
  // during the walk wait for the next frame.
  std::vector<std::pair<ViewId, Behaviour*>> walk = std::exchange(walkBuffer_, {});
  walk.clear();
  // One look at each actor's root: the persistent ones' behaviours go straight into the walk,
  // the scene's wait in a second list that follows them.
  std::vector<std::pair<ViewId, Behaviour*>> scene = std::exchange(sceneWalkBuffer_, {});
  scene.clear();
  for (ViewId id : actors()) {
    const View* v = views_.get(id);
    const View* root = v;
    while (const View* up = views_.get(root->parent())) root = up;
    auto& list = root->persistent ? walk : scene;
    for (const auto& b : v->behaviours()) list.emplace_back(id, b.get());
  }
  walk.insert(walk.end(), scene.begin(), scene.end());
  sceneWalkBuffer_ = std::move(scene);
  for (auto [id, b] : walk) {
    // Existence is tested first, since an earlier update() may have destroyed the view. Behaviours
    // not yet started are passed over.
    if (views_.exists(id) && b->started_ && views_.activeInHierarchy(id)) b->update();
  }
  walkBuffer_ = std::move(walk);

  scheduler_.step(gameSeconds, realSeconds);
  if (!opened_.empty()) announceOpened();
  views_.sweep();
  if (platform_.prefs) platform_.prefs->commitFrame();
  time_ += gameSeconds;
  realTime_ += realSeconds;
  ++frame_;
}

}  // namespace gd
