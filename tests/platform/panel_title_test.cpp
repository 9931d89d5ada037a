/*
 * Checks which text is spoken when a panel comes into view. The fixture loads a scene whose panels
 * all start hidden and gives the engine an announcer that collects what it is told; show() flips a
 * panel, and the next frame does the speaking. The last test calls panelTitle directly on a bare
 * view pool, with no engine.
 */
#include "platform/panel_title.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "platform/announcer.h"

namespace gd {
namespace {

// Copies each text, since the view it is given need not outlive the call.
struct Heard final : Announcer {
  std::vector<std::string> said;
  void announce(std::string_view text) override { said.emplace_back(text); }
};

struct PanelTitles : ::testing::Test, testing::EngineFixture {
  Heard heard;
  PanelTitles() {
    // The names and places of the labels matter: the quit panel has a heading inside its button,
    // the score panel lists its question before its title, and innerPanel sits in a hidden parent.
    files["scenes/level1.json"] = R"({"views": [
      {"name": "panelPause", "active": false, "children": [
        {"name": "heading", "label": {"text": "Paused"}},
        {"name": "resume", "label": {"text": "Resume"}}]},
      {"name": "panelQuit", "active": false, "children": [
        {"name": "question", "label": {"text": "Leave the deep for now?"}},
        {"name": "yes", "children": [{"name": "heading", "label": {"text": "Quit"}}]}]},
      {"name": "panelScoreBoard", "active": false, "children": [
        {"name": "question", "label": {"text": "Again?"}},
        {"name": "scoreBoardTitle", "label": {"text": "GAME\nOVER"}}]},
      {"name": "plainPanel", "active": false, "children": [
        {"name": "text", "label": {"text": "Tap a cell"}}]},
      {"name": "hud", "active": false, "children": [
        {"name": "innerPanel", "active": false, "children": [
          {"name": "heading", "label": {"text": "Hidden"}}]}]}
    ]})";
    start();
    // Set after start(), because the engine whose platform is changed does not exist before it.
    engine->platform().announcer = &heard;
    engine->loadScene("level1");
    frames(1);
  }
  void show(const char* name, bool shown = true) { engine->setActive(engine->find(name), shown); }
};

TEST_F(PanelTitles, APanelThatOpensSaysItsTitleOnce) {
  struct Case {
    const char* panel;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"panelPause", {"Paused"}},
      {"panelQuit", {"Leave the deep for now?"}},  // a button's caption is not the title
      {"panelScoreBoard", {"GAME OVER"}},          // a title before a question, one line
      {"plainPanel", {}},
      {"innerPanel", {}},  // inside a view that is not shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    heard.said.clear();
    show(c.panel);
    frames(1);
    EXPECT_EQ(heard.said, c.said);
    show(c.panel);  // already open: nothing new
    frames(2);
    EXPECT_EQ(heard.said, c.said);
    // Closing the panel makes the next showing count as an opening, and leaves the other cases a
    // scene with nothing open.
    show(c.panel, false);
    frames(1);
  }
}

TEST_F(PanelTitles, TheTitleIsTheOneTheFrameLeaves) {
  show("panelPause");
  // The text changes after the panel is shown but before the frame, and the new text is the one
  // spoken.
  engine->get(engine->views().findChild(engine->find("panelPause"), "heading"))->label.text =
      "Paused at 1,200";
  frames(1);
  EXPECT_EQ(heard.said, std::vector<std::string>{"Paused at 1,200"});

  heard.said.clear();
  show("panelQuit");
  show("panelQuit", false);  // opened and closed again within the frame
  frames(1);
  EXPECT_TRUE(heard.said.empty());
}

TEST_F(PanelTitles, WithoutAnAnnouncerNothingIsKept) {
  engine->platform().announcer = nullptr;
  show("panelPause");
  frames(1);
  // An opening that passed while nobody listened is not saved up for a later announcer.
  engine->platform().announcer = &heard;
  frames(1);
  EXPECT_TRUE(heard.said.empty());
}

TEST(PanelTitle, OfViewsThatAreNotPanels) {
  ViewPool views;
  EXPECT_EQ(panelTitle(views, ViewId{}), "");
  const ViewId panel = views.create("panel");
  EXPECT_EQ(panelTitle(views, panel), "");
  const ViewId heading = views.create("heading", panel);
  views.get(heading)->label.present = true;
  EXPECT_EQ(panelTitle(views, panel), "");  // an empty heading says nothing
  views.get(heading)->label.text = "Tips";
  EXPECT_EQ(panelTitle(views, panel), "Tips");
  // With its one heading hidden, the panel has no title again, although the text is still there.
  views.get(heading)->active = false;
  EXPECT_EQ(panelTitle(views, panel), "");
  const ViewId odd = views.create("Title", panel);  // the word alone names no panel's title
  views.get(odd)->label = {.text = "x", .present = true};
  EXPECT_EQ(panelTitle(views, panel), "");
}

}  // namespace
}  // namespace gd
