// The floating label (distances, angle, anchor, text), the trigger relay with and without a
// target, the lower-casing label and the log writer, on views built in an open scene.
#include <nlohmann/json.hpp>

#include "devtools/debug_text.h"
#include "devtools/label.h"
#include "devtools/new_behaviour_script.h"
#include "devtools/radar.h"
#include "support/scene_fixture.h"

namespace gd::devtools {
namespace {

// These tests cover the developer helpers, first the pure opacity function of the floating label
// and then the behaviours in a running scene. The scene tests open "InputTest", build small views
// from JSON, run a few frames so that the behaviours can start, and read the results from the
// views, a recording receiver or the log. The last test starts a session of its own, because the
// debug labels are switched on through the session options.
struct Opacity {
  const char* what;
  Vec3 anchor;
  // No value means the label is not drawn at all, which differs from 0, a label still drawn but
  // fully transparent.
  std::optional<float> opacity;
};
// GoogleTest finds this function by its name and uses it to print a failing case by its
// description.
void PrintTo(const Opacity& c, std::ostream* os) {
  *os << c.what;
}

class LabelOpacity : public ::testing::TestWithParam<Opacity> {};

TEST_P(LabelOpacity, FadesAndHides) {
  const Opacity& c = GetParam();
  const GuiCamera camera{{0, 0, 0}, {0, 0, 1}, 60};
  // The text is full up to distance 30 and fades evenly to nothing at 35, so 32.5 gives (35 -
  // 32.5) / 5 = 0.5. The last argument is the widest angle off the view direction, in degrees.
  const auto got = labelOpacity(camera, c.anchor, 30, 35, 90);
  // An assertion, so that a mismatch stops the test before either optional is read.
  ASSERT_EQ(got.has_value(), c.opacity.has_value());
  if (got) {
    EXPECT_NEAR(*got, *c.opacity, 1e-4);
  }
}

// "Beside" lies just under 90 degrees off the view direction and is still drawn, while "Behind"
// lies beyond it and is not, although it is near enough.
INSTANTIATE_TEST_SUITE_P(Label, LabelOpacity,
                         ::testing::Values(Opacity{"Near", {0, 0, 10}, 1.0f},
                                           Opacity{"AtFade", {0, 0, 30}, 1.0f},
                                           Opacity{"HalfWay", {0, 0, 32.5f}, 0.5f},
                                           Opacity{"AtHide", {0, 0, 35}, 0.0f},
                                           Opacity{"BeyondHide", {0, 0, 35.5f}, std::nullopt},
                                           Opacity{"Beside", {10, 0, 0.01f}, 1.0f},
                                           Opacity{"Behind", {0, 1, -10}, std::nullopt}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST(LabelAngle, OutsideTheViewAngleIsNotDrawn) {
  const GuiCamera camera{{0, 0, 0}, {0, 0, 1}, 60};
  // The anchor is about 14.1 away, well inside the fade distance, so only the angle limit decides:
  // 46 lets 45 degrees through and 44 does not.
  EXPECT_TRUE(labelOpacity(camera, {10, 0, 10}, 30, 35, 46));  // 45 degrees off
  EXPECT_FALSE(labelOpacity(camera, {10, 0, 10}, 30, 35, 44));
}

class DevtoolsScene : public SceneFixture {
 protected:
  void SetUp() override { open("InputTest"); }
  ViewId make(const nlohmann::json& desc, ViewId parent = {}) {
    return engine().build(desc, parent);
  }
};

TEST_F(DevtoolsScene, LabelStandsOnTheTopOfTheColliderWithTheNameOrItsText) {
  // The collider is 0.6 high around y 2, so its top and the label's anchor are at 2 + 0.3 = 2.3.
  ViewId box = make({{"name", "crate"}, {"pos", {1, 2}}, {"collider", {1.0, 0.6}}});
  auto* label = static_cast<Label*>(engine().addBehaviour(box, "Label"));
  runFrames(2);
  EXPECT_FLOAT_EQ(label->maxViewAngle, 30);  // half the main camera's field of view
  const View* overlay = engine().get(label->overlay());
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->label.text, "crate");
  EXPECT_TRUE(overlay->label.shown);
  EXPECT_NEAR(label->anchor().y, 2.3f, 1e-5);
  // The text's bottom edge on the anchor.
  EXPECT_NEAR(overlay->position.y, 2.3f + label->customSkin.size / 2, 1e-5);
  EXPECT_NEAR(overlay->position.x, 1.0f, 1e-5);

  label->SetLabel("Crate of relics");
  // The camera now stands about 32.6 from the anchor, where the text is partly faded: the alpha
  // must lie strictly between 0 and 1.
  label->guiCamera = GuiCamera{{0, 0, -32.5f}, {0, 0, 1}, 60};
  runFrames(1);
  EXPECT_EQ(overlay->label.text, "Crate of relics");
  EXPECT_LT(overlay->label.color.a, 1.0f);
  EXPECT_GT(overlay->label.color.a, 0.0f);

  // The overlay is a view of its own, so its id is read while the label still exists. Destroying
  // the box must remove the overlay as well.
  const ViewId overlayId = label->overlay();
  engine().destroy(box);
  runFrames(1);
  EXPECT_FALSE(engine().get(overlayId));
}

// Records the trigger events it is handed.
struct Recorder : Behaviour, TriggerReceiver {
  std::vector<std::string> seen;
  void OnTriggerEnter(ViewId) override { seen.push_back("enter"); }
  void OnTriggerExit(ViewId) override { seen.push_back("exit"); }
};

TEST_F(DevtoolsScene, RadarRelaysToItsTargetOrToItsRoot) {
  // The type has to be registered before a view description can name it.
  engine().registerType<Recorder>("Recorder");
  ViewId named = make({{"name", "named"}, {"behaviours", {"Recorder"}}});
  ViewId root = make({{"name", "root"}, {"behaviours", {"Recorder"}}});
  // This radar sits under "root" but names another target, so it shows that the name goes before
  // the root. The second radar names none and falls back to the root.
  ViewId withName = make(
      {{"name", "r1"}, {"behaviours", {{{"type", "Radar"}, {"params", {{"target", "named"}}}}}}},
      root);
  ViewId child = make({{"name", "r2"}, {"behaviours", {"Radar"}}}, root);
  ViewId body = make({{"name", "body"}});
  runFrames(1);
  auto* toNamed = engine().behaviour<Radar>(withName);
  auto* toRoot = engine().behaviour<Radar>(child);
  ASSERT_TRUE(toNamed && toRoot);
  toNamed->OnTriggerEnter(body);
  toNamed->OnTriggerExit(body);
  toRoot->OnTriggerEnter(body);
  EXPECT_EQ(engine().behaviour<Recorder>(named)->seen, (std::vector<std::string>{"enter", "exit"}));
  // A single "enter" shows that the events of the radar with a named target did not reach the root
  // as well.
  EXPECT_EQ(engine().behaviour<Recorder>(root)->seen, (std::vector<std::string>{"enter"}));
  EXPECT_FALSE(logged(Radar::kNoTarget));
}

TEST_F(DevtoolsScene, RadarWithoutATargetLogsAndStops) {
  // On a view of its own it would be its own root, handing every event back to itself.
  ViewId alone = make({{"name", "alone"},
                       {"behaviours", {{{"type", "Radar"}, {"params", {{"target", "nobody"}}}}}}});
  // Reads off the earlier log lines, so the message looked for must come from the next frame.
  logLines();
  runFrames(1);
  EXPECT_TRUE(logged(Radar::kNoTarget));
  auto* radar = engine().behaviour<Radar>(alone);
  ASSERT_TRUE(radar);
  EXPECT_FALSE(radar->enabled());
  radar->OnTriggerEnter(alone);  // nothing to relay to, and no endless loop
}

TEST_F(DevtoolsScene, TheFifthChildsLabelIsLowerCased) {
  ViewId player = make({{"name", "Player"}});
  // Children are counted in the order they are built, so "c4" is the fifth. Its neighbour "c3" has
  // the same text and must keep its capitals.
  for (int i = 0; i < 5; ++i)
    make({{"name", "c" + std::to_string(i)}, {"label", {{"text", "MiXeD Case 4"}}}}, player);
  make({{"name", "script"},
        {"behaviours", {{{"type", "NewBehaviourScript"}, {"params", {{"Player", "Player"}}}}}}});
  runFrames(2);
  EXPECT_EQ(view("c4")->label.text, "mixed case 4");
  EXPECT_EQ(view("c3")->label.text, "MiXeD Case 4");
}

TEST_F(DevtoolsScene, APlayerWithFewerThanFiveChildrenIsLoggedOnce) {
  ViewId player = make({{"name", "Player"}});
  make({{"name", "c0"}, {"label", {{"text", "KEEP"}}}}, player);
  make({{"name", "script"},
        {"behaviours", {{{"type", "NewBehaviourScript"}, {"params", {{"Player", "Player"}}}}}}});
  logLines();
  // Several frames are run because a complaint repeated on each frame would give a count above
  // one.
  runFrames(3);
  int complaints = 0;
  for (const std::string& line : logLines())
    complaints += line.find("fifth child") != std::string::npos;
  EXPECT_EQ(complaints, 1);
  EXPECT_EQ(view("c0")->label.text, "KEEP");
}

TEST_F(DevtoolsScene, DebugTextWritesToTheLog) {
  logLines();
  debug_text::debug_t(session().log(), "a line for the log");
  EXPECT_TRUE(logged("a line for the log"));
}

}  // namespace
}  // namespace gd::devtools

namespace gd::devtools {
namespace {

TEST(DebugLabels, EveryTouchableViewAndTileGetsAFloatingName) {
  SessionOptions options;
  options.prefsPath = "";
  options.seed = 7;
  options.scene = "level1";
  options.echoLog = false;
  options.debugLabels = true;
  GameSession session(std::move(options));
  for (int i = 0; i < 3; ++i) session.frame({});
  Engine& engine = session.engine();
  EXPECT_TRUE(engine.behaviour<Label>(engine.find("gridbg")));
  const std::vector<ViewId> tiles = engine.views().findAllByTag("jew");
  // An empty list would let the loop below pass without checking a single tile.
  ASSERT_FALSE(tiles.empty());
  for (ViewId tile : tiles) EXPECT_TRUE(engine.behaviour<Label>(tile));
  int overlays = 0;
  for (ViewId id : engine.views().all()) {
    const View* v = engine.get(id);
    if (v->name() == Label::kOverlayName) ++overlays;
    // rfind with position 0 tests for a prefix. It looks at the template name and not at the
    // view's name, since "gridbg" also begins with "g" but does carry a label.
    if (!v->templateName.empty() && v->templateName.rfind("g", 0) == 0) {
      EXPECT_FALSE(engine.behaviour<Label>(id))
          << "edges and markers stay unlabelled: " << v->name();
    }
  }
  EXPECT_GE(overlays, 10);
}

}  // namespace
}  // namespace gd::devtools
