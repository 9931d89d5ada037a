// The input test screen and the twin sticks over the sandbox pad device: a box for every held
// key of the table, for every touch and for every rear touch, the pad cover state, the sticks,
// a configuration that cannot be read, and the way out.
#include <algorithm>

#include "devtools/sandbox_pad_device.h"
#include "devtools/xperia_input.h"
#include "devtools/zeus_input.h"
#include "support/scene_fixture.h"

namespace gd::devtools {
namespace {

// A copy of what one drawn view shows, taken by value, so the tests can compare boxes without
// holding on to the engine's views.
struct Box {
  std::string text;
  Vec3 at;
  float w, h;
};

class InputTestScreen : public SceneFixture {
 protected:
  SandboxPadDevice& pad() { return *session().sandboxPad(); }
  void frame(FrameInput in) { session().frame(in); }
  // Collects the views with the given name, in the order the view list yields them. The check on
  // the whole hierarchy drops a view whose parent is hidden even if the view itself is switched
  // on.
  std::vector<Box> drawn(const char* kind = ZeusInput::kBoxName) {
    std::vector<Box> out;
    for (ViewId id : engine().views().all()) {
      const View* v = engine().get(id);
      if (v->name() != kind || !engine().views().activeInHierarchy(id)) continue;
      out.push_back(
          {v->label.text, engine().views().worldPosition(id), v->sprite.width, v->sprite.height});
    }
    return out;
  }
  std::vector<std::string> texts(const char* kind = ZeusInput::kBoxName) {
    std::vector<std::string> out;
    for (const Box& b : drawn(kind)) out.push_back(b.text);
    return out;
  }
  // The world centre of a box whose top left corner is at screen pixels (x, y).
  Vec3 centre(float x, float y, float w, float h) {
    // Views report their centre while the tests state a corner, so half the size is added in
    // pixels before the conversion. A box of 150 by 20 at (180, 415) has its centre at pixel (255,
    // 425).
    return engine().camera().screenToWorld({x + w / 2, y + h / 2});
  }
};

TEST_F(InputTestScreen, EveryKeyOfTheTableHasItsBoxWhileHeld) {
  open("InputTest");
  const float W = engine().camera().screenWidth, H = engine().camera().screenHeight;
  for (const ZeusInput::KeyBox& k : ZeusInput::kKeyBoxes) {
    // A new input for each key, so the key of the previous round counts as released.
    FrameInput in;
    in.heldKeys = {std::string(k.key)};
    frame(in);
    const std::vector<Box> boxes = drawn();
    // The search goes by place and not by text, because the two "menu" entries give two boxes with
    // the same text.
    const auto it = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) {
      return near(b.at, centre(k.x * W, k.y * H, 0.2f * W, 0.1f * H), 1e-3f);
    });
    ASSERT_NE(it, boxes.end()) << k.key;
    EXPECT_EQ(it->text, k.key);
    // "menu" has two boxes.
    EXPECT_EQ(boxes.size(), k.key == "menu" ? 2u : 1u) << k.key;
  }
  frame({});
  EXPECT_TRUE(drawn().empty());
}

TEST_F(InputTestScreen, ABoxPerTouchBesideTheFinger) {
  open("InputTest");
  FrameInput in;
  // The place of a touch in this list becomes the text of its box, so the order matters.
  in.touches = {{300, 500}, {100, 900}};
  frame(in);
  const std::vector<Box> boxes = drawn();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "0");
  EXPECT_TRUE(near(boxes[0].at, centre(300 - 120, 500 - 85, 150, 20), 1e-3f));
  EXPECT_EQ(boxes[1].text, "1");
  // The left edge lands at pixel 100 - 120 = -20: a box near the border is not pushed back onto
  // the screen.
  EXPECT_TRUE(near(boxes[1].at, centre(100 - 120, 900 - 85, 150, 20), 1e-3f));
}

// One cover state and the box texts it adds to the box of the rear touch. State 0 adds none.
struct Cover {
  int navigationHidden;
  std::vector<std::string> box;
};

class PadCover : public InputTestScreen, public ::testing::WithParamInterface<Cover> {};

TEST_P(PadCover, RearPadSectionShowsTheCoverTheSizeAndTheTouches) {
  open("InputTest");
  pad().setNavigationHidden(GetParam().navigationHidden);
  pad().setRearPad(960, 544);
  open("InputTest");  // the size and the configuration are read when the screen starts
  // Touches are picked up frame by frame, unlike the pad's size, so they can be set after the
  // screen has started.
  pad().setRearTouches({{480, 136}});
  frame({});
  std::vector<std::string> boxes = texts();
  std::vector<std::string> expected = GetParam().box;
  expected.push_back("0");
  // Both lists are sorted because the order of the cover box and the touch box is not part of what
  // is checked.
  std::sort(boxes.begin(), boxes.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(boxes, expected);
  // The touch is written as fractions of the pad: 480 / 960 = 0.50 and 136 / 544 = 0.25.
  EXPECT_EQ(texts(ZeusInput::kLineName),
            (std::vector<std::string>{"Pad W: 960", "Pad H: 544", "0: 0.50, 0.25"}));
  const float W = engine().camera().screenWidth, H = engine().camera().screenHeight;
  const std::vector<Box> all = drawn();
  const auto touch =
      std::find_if(all.begin(), all.end(), [](const Box& b) { return b.text == "0"; });
  ASSERT_NE(touch, all.end());
  // The x fraction carries over directly, 0.5 of the pad to 0.5 of the screen, but the y fraction
  // 0.25 lands at 0.375 of the height. The offset of 120 and 85 pixels is the one used for screen
  // touches.
  EXPECT_TRUE(near(touch->at, centre(0.5f * W - 120, 0.375f * H - 85, 150, 20), 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(InputTest, PadCover,
                         ::testing::Values(Cover{0, {}}, Cover{1, {"NAVIGATIONHIDDEN_NO"}},
                                           Cover{2, {"NAVIGATIONHIDDEN_YES"}}),
                         [](const auto& p) {
                           return "Hidden" + std::to_string(p.param.navigationHidden);
                         });

TEST_F(InputTestScreen, NoRearPadNoPadSection) {
  open("InputTest");
  // State 2 gives a box when there is a rear pad, so finding none here shows that the whole
  // section depends on the pad.
  pad().setNavigationHidden(2);
  open("InputTest");
  frame({});
  EXPECT_TRUE(drawn().empty());
  EXPECT_TRUE(drawn(ZeusInput::kLineName).empty());
}

TEST_F(InputTestScreen, AConfigurationThatCannotBeReadEndsOnlyTheStartUp) {
  open("InputTest");
  pad().setConfigurationFails(true);
  pad().setRearPad(960, 544);
  logLines();
  open("InputTest");
  EXPECT_TRUE(logged("device configuration could not be read"));
  FrameInput in;
  // Held keys are drawn in later frames even though the start-up ended early.
  in.heldKeys = {"return"};
  frame(in);
  EXPECT_EQ(texts(), (std::vector<std::string>{"return"}));
  EXPECT_EQ(texts(ZeusInput::kLineName).size(), 2u);  // the pad's size, no cover state
}

TEST_F(InputTestScreen, ExitGoesBackToTheFirstScene) {
  open("InputTest");
  click("Exit");
  runFrames(2);
  EXPECT_EQ(engine().sceneName(), "Comic");
}

TEST(DesktopPad, ReportsNoCoverAndNoRearPad) {
  DesktopPadDevice desktop;
  XperiaInput input(desktop);
  EXPECT_EQ(input.KeypadHiddenStatus(), 0);
  // State 0 counts as an available keypad, while state 2 makes it unavailable.
  EXPECT_TRUE(input.KeypadAvailable());
  EXPECT_FALSE(desktop.rearPad().enabled);
  EXPECT_EQ(input.LeftStick(), Stick{});
}

// One pad set-up with the stick values it must give. An empty Stick is what is expected when no
// touch lies in that stick's square or the pad cannot be used.
struct Sticks {
  const char* what;
  int navigationHidden;
  bool rearPad;
  std::vector<ScreenPoint> touches;
  Stick left, right;
};
// GoogleTest finds this by argument type and names the case in its messages instead of dumping the
// bytes of the struct.
void PrintTo(const Sticks& c, std::ostream* os) {
  *os << c.what;
}

class TwinSticks : public ::testing::TestWithParam<Sticks> {};

// A pad of 960 x 544: the left stick is the square 0 .. 544, the right one 416 .. 960.
TEST_P(TwinSticks, ReadFromTheRearPad) {
  const Sticks& c = GetParam();
  SandboxPadDevice device;
  device.setNavigationHidden(c.navigationHidden);
  if (c.rearPad) device.setRearPad(960, 544);
  device.setRearTouches(c.touches);
  XperiaInput input(device);
  EXPECT_EQ(input.LeftStick(), c.left);
  EXPECT_EQ(input.RightStick(), c.right);
}

// The values follow x = 2 * (px - left) / 544 - 1 and y = 1 - 2 * py / 544, with left 0 or 416. In
// "InBoth", 500 lies in both squares, so the right stick counts 500 - 416 = 84. The edge belongs
// to the square: px 544 still gives 1 on the left. Only x decides whether a touch is inside, and y
// is not clamped: 1088 gives 1 - 4 = -3.
INSTANTIATE_TEST_SUITE_P(
    XperiaInput, TwinSticks,
    ::testing::Values(
        Sticks{"NoTouch", 1, true, {}, {}, {}},
        Sticks{"CentreOfLeft", 1, true, {{272, 272}}, {0, 0}, {}},
        Sticks{"CornersOfLeft", 1, true, {{0, 0}}, {-1, 1}, {}},
        Sticks{"RightEdge", 1, true, {{960, 544}}, {}, {1, -1}},
        Sticks{
            "InBoth", 1, true, {{500, 272}}, {2 * 500.0f / 544 - 1, 0}, {2 * 84.0f / 544 - 1, 0}},
        Sticks{"FirstTouchWins", 1, true, {{544, 0}, {0, 544}}, {1, 1}, {2 * 128.0f / 544 - 1, 1}},
        Sticks{"YOutsideStillCounts", 1, true, {{272, 1088}}, {0, -3}, {}},
        Sticks{"CoverUndefined", 0, true, {{272, 272}}, {0, 0}, {}},
        Sticks{"PadCovered", 2, true, {{272, 272}}, {}, {}},
        Sticks{"NoRearPad", 1, false, {{272, 272}}, {}, {}}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(XperiaInput, TheConfigurationIsFetchedOnFirstUse) {
  SandboxPadDevice device;
  device.setNavigationHidden(2);
  XperiaInput input(device);
  // This first question fetches the configuration, so the change on the next line comes too late
  // to be seen.
  EXPECT_FALSE(input.KeypadAvailable());
  device.setNavigationHidden(1);
  EXPECT_EQ(input.KeypadHiddenStatus(), 2);  // kept from the first fetch
  SandboxPadDevice failing;
  failing.setConfigurationFails(true);
  XperiaInput unknown(failing);
  // A failed fetch reads as 0, the same value as an undefined cover.
  EXPECT_EQ(unknown.KeypadHiddenStatus(), 0);
}

}  // namespace
}  // namespace gd::devtools
