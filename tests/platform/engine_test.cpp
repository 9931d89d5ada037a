/*
 * Runs an engine over small JSON layouts held in the fixture's file map and checks what scenes,
 * messages, controls, templates and timed destruction do to the views. A Probe behaviour writes
 * what the engine calls on it into a journal shared with the test, so order can be compared as a
 * list of strings. Each EngineTest calls open() first, which starts the engine, loads the menu
 * scene and runs one frame. Most tests then clear the journal to drop those startup entries, act,
 * and run frames before they look. The last test drives a second engine over a counting save
 * backend.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/layout_params.h"

namespace gd {
namespace {

// Records what the engine calls, in order, into a shared journal.
struct Probe : Behaviour {
  std::vector<std::string>* journal = nullptr;
  std::string id;
  void configure(const LayoutParams& params) override { id = params.value("id", "?"); }
  void start() override {
    // A journal set by hand before the first frame wins over the shared one. The two handlers
    // below use the pointer without a check, so one of the two must be set before a Probe gets a
    // message or a press.
    journal = journal ? journal : shared;
    if (journal) journal->push_back("start " + id);
    onMessage("ping", [this] { journal->push_back("ping " + id); });
    // The part after the colon in a layout's click text arrives as the argument: "Probe.Press:go"
    // on the view "button" is journalled as "press a go button" by the Probe whose id is a.
    operation("Press", [this](const Invocation& how) {
      journal->push_back("press " + id + " " + how.arg + " " +
                         engine().views().get(how.control)->name());
    });
  }
  void update() override {
    if (journal) journal->push_back("update " + id);
  }
  // The factory given to the engine takes no arguments, so a Probe made from a layout finds the
  // test's journal here. Each fixture points it at its own journal anew.
  static inline std::vector<std::string>* shared = nullptr;
};

struct EngineTest : ::testing::Test, testing::EngineFixture {
  std::vector<std::string> journal;
  EngineTest() {
    Probe::shared = &journal;
    // The p template nests a second Probe in its child, so starts can be counted at both levels of
    // an instance.
    files["templates.json"] = R"({
      "j{set}_x": {"sprite": {"image": "j{set}_x", "size": 1.28}, "scale": 0.5,
                   "tag": "jew", "children": [{"name": "face", "scale": 0.5}]},
      "p{set}_b": {"sprite": {"image": "p", "size": 1, "order": 7}, "collider": true,
                   "behaviours": [{"type": "Probe", "params": {"id": "t"}}],
                   "children": [{"name": "face", "scale": 0.5, "behaviours": [
                     {"type": "Probe", "params": {"id": "f"}}]}]}
    })";
    // The button and the panel under it share the origin, with orders 5 and 1. The panel is 4 wide
    // and reaches 2 units each way, past the button's edges but short of the switch at y = 3.
    files["scenes/MainMenu.json"] = R"({"camera": {"size": 5}, "views": [
      {"name": "root", "behaviours": [{"type": "Probe", "params": {"id": "a"}}], "children": [
        {"name": "kid", "behaviours": [{"type": "Probe", "params": {"id": "b"}}]}]},
      {"name": "button", "sprite": {"image": "ui_button", "size": [1, 0.4], "order": 5},
       "collider": true, "click": "Probe.Press:go"},
      {"name": "under", "sprite": {"image": "ui_panel", "size": 4, "order": 1}, "collider": true},
      {"name": "switch", "sprite": {"image": "s", "size": 1}, "pos": [0, 3], "collider": true,
       "toggle": true}
    ]})";
    files["scenes/level1.json"] =
        R"({"views": [{"name": "board"}, {"include": "parts/hud.json"}]})";
    files["parts/hud.json"] = R"({"views": [{"name": "hud", "children": [{"name": "coins"}]}]})";
  }
  // Probe is registered before the scene loads because the scene's layout names it. When this
  // returns, both Probes have started and updated once.
  Engine& open() {
    start();
    engine->registerBehaviour("Probe", [] { return std::make_unique<Probe>(); });
    engine->loadScene("mainmenu");
    frames(1);
    return *engine;
  }
  // The press and the release go in as two separate frames, and a test may give them different
  // points to slide off a control.
  void tapScreen(ScreenPoint down, ScreenPoint up) {
    FrameInput a;
    a.downs.push_back(down);
    engine->frame(a);
    FrameInput b;
    b.ups.push_back(up);
    engine->frame(b);
  }
  ScreenPoint screenOf(const char* name) {
    return engine->camera().worldToScreen(engine->views().worldPosition(engine->find(name)));
  }
};

TEST_F(EngineTest, SceneNamesMatchWithoutCaseAndUnknownNamesKeepTheScene) {
  open();
  EXPECT_EQ(engine->sceneName(), "MainMenu");
  engine->loadScene("NoSuchPlace");
  frames(1);
  EXPECT_EQ(engine->sceneName(), "MainMenu");
  EXPECT_TRUE(logged("NoSuchPlace"));
  engine->loadScene("LEVEL1");
  frames(1);
  EXPECT_EQ(engine->sceneName(), "level1");
  EXPECT_FALSE(engine->find("root"));
  EXPECT_EQ(engine->get(engine->find("coins"))->parent(), engine->find("hud"));  // from a part
}

TEST_F(EngineTest, BehavioursStartInLayoutOrderThenUpdateOncePerFrame) {
  open();
  // A parent comes before its child, and both starts come before the first update.
  EXPECT_EQ(journal, (std::vector<std::string>{"start a", "start b", "update a", "update b"}));
}

TEST_F(EngineTest, PersistentViewsSurviveSwitchesAndUpdateFirst) {
  open();
  // Only the child is marked, yet its whole tree stays. The new scene has no Probe of its own, so
  // both updates seen below come from the kept tree.
  engine->markPersistent(engine->find("kid"));
  engine->loadScene("level1");
  frames(1);
  journal.clear();
  frames(1);
  EXPECT_TRUE(engine->find("kid"));
  EXPECT_EQ(journal, (std::vector<std::string>{"update a", "update b"}));  // kid keeps its root
}

TEST_F(EngineTest, BackgroundLoadSwitchesAFrameLater) {
  open();
  engine->loadSceneAsync("level1");
  frames(1);
  // The plain load above needs one frame to switch; the background load still shows the old scene
  // after one and switches in the second.
  EXPECT_EQ(engine->sceneName(), "MainMenu");
  frames(1);
  EXPECT_EQ(engine->sceneName(), "level1");
}

TEST_F(EngineTest, MessagesReachTheViewAndItsActiveChildren) {
  open();
  journal.clear();
  engine->sendMessage(engine->find("root"), "ping");
  // A message without a listener adds nothing to the journal and does no harm to the one sent
  // before it.
  engine->sendMessage(engine->find("root"), "nobody-listens");
  EXPECT_EQ(journal, (std::vector<std::string>{"ping a", "ping b"}));
  engine->setActive(engine->find("kid"), false);
  journal.clear();
  engine->sendMessage(engine->find("root"), "ping");
  EXPECT_EQ(journal, std::vector<std::string>{"ping a"});
}

TEST_F(EngineTest, ControlsFireOnReleaseOverTheSameControlOnly) {
  open();
  journal.clear();
  tapScreen(screenOf("button"), screenOf("button"));
  // The two frames of the tap also journal updates, so the press is searched for instead of
  // comparing the whole list.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "press a go button"), journal.end());
  journal.clear();
  tapScreen(screenOf("button"), screenOf("switch"));  // slid off the button
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& s) { return s.rfind("press", 0) == 0; }),
            0);
}

TEST_F(EngineTest, HitTestFindsTheTopmostColliderAndSwitchesFlip) {
  open();
  // Both colliders cover the origin and the higher sprite order wins, 5 over 1. At (1.5, 1.5) the
  // button, only 1 by 0.4, is out of reach.
  EXPECT_EQ(engine->hitTest({0, 0, 0}), engine->find("button"));
  EXPECT_EQ(engine->hitTest({1.5f, 1.5f, 0}), engine->find("under"));
  // A disabled collider no longer blocks the one beneath it, though the button itself is still
  // shown.
  engine->get(engine->find("button"))->collider.enabled = false;
  EXPECT_EQ(engine->hitTest({0, 0, 0}), engine->find("under"));
  ViewId sw = engine->find("switch");
  engine->click(sw);
  frames(1);
  EXPECT_TRUE(engine->get(sw)->on);
}

// Hit tests walk the views given colliders: a clone's collider counts, a destroyed view's and
// a slot reused by a view without one do not.
TEST_F(EngineTest, HitTestFollowsClonesAndDestroyedColliders) {
  open();
  ViewId copy = engine->clone(engine->find("button"), {});
  engine->views().setWorldPosition(copy, {2, -3, 0});
  // The panel ends at y = -2, so at y = -3 the copy alone can be hit.
  EXPECT_EQ(engine->hitTest({2, -3, 0}), copy);
  engine->destroy(copy);
  engine->destroy(engine->find("button"));
  frames(1);
  // A new view may take over a freed slot. It has no collider, so the old one's must not answer
  // for it.
  ViewId plain = engine->views().create("plain");
  EXPECT_FALSE(engine->hitTest({2, -3, 0}));
  EXPECT_EQ(engine->hitTest({0, 0, 0}), engine->find("under"));
  EXPECT_TRUE(engine->views().exists(plain));
}

// A behaviour on an inactive view starts in the first frame its view is active, after the
// behaviours that were ready before it.
TEST_F(EngineTest, BehavioursOfInactiveViewsStartWhenTheirViewIsActive) {
  open();
  ViewId panel = engine->views().create("panel");
  engine->setActive(panel, false);
  const nlohmann::json params{{"id", "p"}};
  engine->addBehaviour(engine->views().create("inside", panel), "Probe", &params);
  journal.clear();
  frames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "start p"), 0);
  engine->setActive(panel, true);
  // The start and the first update fall in the same frame, so two active frames give one start and
  // two updates.
  frames(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "start p"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "update p"), 2);
}

TEST_F(EngineTest, TemplatesExpandForEachArtSetAndUnknownOnesStayBlank) {
  open();
  // The 2 fills {set} in the template's key and in its image alike, so "j{set}_x" yields the image
  // "j2_x".
  ViewId tile = engine->instantiate("j2_x", {1, 2, 0});
  const View* v = engine->get(tile);
  EXPECT_EQ(v->sprite.image, "j2_x");
  EXPECT_FLOAT_EQ(v->scale.x, 0.5f);
  EXPECT_EQ(v->tag, "jew");
  EXPECT_TRUE(engine->views().findChild(tile, "face"));
  EXPECT_TRUE(near(engine->views().worldPosition(tile), {1, 2, 0}));
  // An unknown name still gives a usable view, with the name as its image, and a log line.
  ViewId blank = engine->instantiate("j9_x", {});
  EXPECT_EQ(engine->get(blank)->sprite.image, "j9_x");
  EXPECT_TRUE(logged("j9_x"));
}

// A template's layout is read once; every instance is still what a fresh read makes, whatever
// was done to the instances before it: fields, children, configured behaviours, the hit test.
TEST_F(EngineTest, EveryInstanceOfATemplateIsWhatItsLayoutMakes) {
  open();
  const ViewId first = engine->instantiate("p1_b", {-3, -3, 0});
  // These changes to the first instance would show up in the second if instances shared the
  // layout's values.
  engine->get(first)->sprite.order = 9;
  engine->get(engine->views().findChild(first, "face"))->scale = {2, 2, 2};
  // The position is in world space even with a parent: the parent sits at (-3, -3), and the child
  // is still found at (3, 3).
  const ViewId second = engine->instantiate("p1_b", {3, 3, 0}, first);
  journal.clear();
  frames(1);
  const View* v = engine->get(second);
  EXPECT_EQ(v->name(), "p1_b");
  EXPECT_EQ(v->templateName, "p1_b");
  EXPECT_EQ(v->parent(), first);
  EXPECT_EQ(v->sprite.order, 7);
  EXPECT_TRUE(v->collider.present);
  // The template says only that it has a collider; the width of 1 is the sprite's.
  EXPECT_FLOAT_EQ(v->collider.width, 1);
  const ViewId face = engine->views().findChild(second, "face");
  ASSERT_TRUE(face);
  EXPECT_FLOAT_EQ(engine->get(face)->scale.x, 0.5f);
  EXPECT_TRUE(near(engine->views().worldPosition(second), {3, 3, 0}));
  // Neither instance has had a frame before the journal was cleared, so both starts are counted
  // here.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "start t"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "start f"), 2);
  EXPECT_EQ(engine->hitTest({3, 3, 0}), second);
  EXPECT_EQ(engine->hitTest({-3, -3, 0}), first);
}

TEST_F(EngineTest, BadLayoutParametersAreLoggedAndTheBehaviourKeepsItsDefaults) {
  open();
  const auto params = nlohmann::json::parse(R"({"id": 42})");  // a number where text belongs
  ViewId v = engine->views().create("odd");
  auto* probe = dynamic_cast<Probe*>(engine->addBehaviour(v, "Probe", &params));
  // A bad parameter does not stop the behaviour from being attached.
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(logged("bad layout parameters"));
}

// A misspelt behaviour parameter is said once, like a misspelt key, and the right one is read.
TEST_F(EngineTest, UnknownBehaviourParametersAreLoggedOnceAndTheRestIsRead) {
  open();
  const auto params = nlohmann::json::parse(R"({"id": "p", "testmod": true})");
  Probe* first = nullptr;
  for (int i = 0; i < 2; ++i) {
    auto* probe =
        dynamic_cast<Probe*>(engine->addBehaviour(engine->views().create("v"), "Probe", &params));
    if (!first) first = probe;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, "p");
  EXPECT_EQ(std::count_if(log.pending().begin(), log.pending().end(),
                          [](const std::string& line) {
                            return line.find("\"Probe\" has no parameter \"testmod\"") !=
                                   std::string::npos;
                          }),
            1);
  EXPECT_FALSE(logged("\"id\""));
}

// A misspelt key is said once however many views carry it; the keys beside it are still read.
TEST_F(EngineTest, UnknownLayoutKeysAreLoggedOnceAndTheRestIsRead) {
  open();
  const auto desc = nlohmann::json::parse(R"({"name": "odd", "colour": [1, 0, 0], "pos": [1, 2],
    "sprite": {"imgae": "x", "size": 2}, "label": {"text": "hi", "fnot": 3}})");
  const View* first = engine->get(engine->build(desc, {}));
  engine->build(desc, {});
  EXPECT_TRUE(near(first->position, {1, 2, 0}));
  EXPECT_FLOAT_EQ(first->sprite.width, 2);
  EXPECT_EQ(first->label.text, "hi");
  // A key inside a part of the view is reported with its path, such as "sprite.imgae".
  for (const char* key : {"\"colour\"", "\"sprite.imgae\"", "\"label.fnot\""}) {
    EXPECT_EQ(std::count_if(
                  log.pending().begin(), log.pending().end(),
                  [key](const std::string& line) { return line.find(key) != std::string::npos; }),
              1)
        << key;
  }
}

// `find` says nothing of a missing view; `need` says it once.
TEST_F(EngineTest, TheLoudLookUpLogsAMissingViewOnce) {
  open();
  EXPECT_FALSE(engine->find("ghost"));
  EXPECT_FALSE(logged("ghost"));
  EXPECT_FALSE(engine->need("ghost"));
  EXPECT_FALSE(engine->need("ghost"));
  EXPECT_TRUE(engine->need("root"));
  EXPECT_EQ(std::count_if(log.pending().begin(), log.pending().end(),
                          [](const std::string& line) {
                            return line.find("\"ghost\"") != std::string::npos;
                          }),
            1);
}

TEST_F(EngineTest, DestroyAfterWaitsInGameTimeAndHandlesDieAtOnce) {
  open();
  ViewId tile = engine->instantiate("j1_x", {});
  ViewId face = engine->views().findChild(tile, "face");
  engine->destroyAfter(tile, 0.5);
  engine->timeScale = 0;
  // Sixty frames at time scale 0 use up none of the half second, so the tile is still there. Its
  // child later goes with it.
  frames(60);
  EXPECT_TRUE(engine->views().exists(tile));
  engine->timeScale = 1;
  frames(31);
  EXPECT_FALSE(engine->views().exists(tile));
  EXPECT_FALSE(engine->views().exists(face));
}

TEST_F(EngineTest, ClonesCopyChildrenAndBehaviours) {
  open();
  ViewId copy = engine->clone(engine->find("root"), {});
  journal.clear();
  frames(1);
  EXPECT_NE(copy, engine->find("kid"));
  EXPECT_EQ(engine->find("kid"), engine->views().findChild(copy, "kid"));  // newest wins
  // The original Probe started during open(), so the one start seen here is the clone's.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "start a"), 1);
  const ViewId cloned = engine->clone(engine->find("button"), {});
  const View* source = engine->get(engine->find("under"));  // the pool may have moved
  const View* button = engine->get(cloned);
  EXPECT_EQ(source->sprite.order, 1);
  EXPECT_EQ(button->click, "Probe.Press:go");
  EXPECT_EQ(button->sprite.order, 5);
  EXPECT_TRUE(button->collider.present);
}

// Counts writes through a pointer into the test, because the store takes ownership of the backend.
struct CountingBackend : PrefBackend {
  int* writes;
  explicit CountingBackend(int* w) : writes(w) {}
  // Reporting success lets the store drop its pending changes; a failure would keep them and bring
  // on retries.
  bool write(const std::vector<PrefChange>&) override { return ++*writes, true; }
  bool sync() override { return true; }
  std::string lastError() const override { return ""; }
};

TEST(EngineFrame, EachFrameCommitsItsWritesAsOneTransaction) {
  testing::EngineFixture f;
  int writes = 0;
  PrefStore store(f.log, {}, std::make_unique<CountingBackend>(&writes));
  f.start();
  // The fixture's engine serves only to supply a filled Platform. The copy is given the store
  // under test, which is declared before the second engine and so outlives it.
  Platform p = f.engine->platform();
  p.prefs = &store;
  Engine engine(p);
  store.SetInt("coin", 5);
  store.SetString("score", "10");
  EXPECT_TRUE(store.hasPending());
  engine.frame({});
  EXPECT_FALSE(store.hasPending());
  EXPECT_EQ(writes, 1);
  engine.frame({});
  // A frame without changes makes no write, so the count stays at 1.
  EXPECT_EQ(writes, 1);
}

}  // namespace
}  // namespace gd
