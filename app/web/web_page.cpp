#include "web/web_page.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/driver.h"
#include "game/snapshot.h"
#include "platform/pref_store.h"
#include "screens/back_key.h"
#include "web/page_announcer.h"
#include "web/page_save_folder.h"
#include "window/game_window.h"

namespace gd {
namespace {

// The one game of the page; it lives as long as the page does, and so does its voice.
GameWindow* page = nullptr;
PageAnnouncer announcer;
PageSaveFolder saveFolder;

// The page script's side: web/page.js.
EM_JS(void, pageAfterFrame, (int drawn), { Module.gdPage.afterFrame(drawn); });
EM_JS(void, pageQuit, (), { Module.gdPage.quit(); });

// What the page tells the player about the save (Module.gdPage.say), in the page's order.
enum class PageSays { Nothing, KeepsNow, ReadAgain, OtherTab, Unread, TakenOver };
EM_JS(int, pageSays, (), {
  var says = [ 'keepsNow', 'readAgain', 'otherTab', 'unread', 'takenOver' ];
  return says.indexOf(Module.gdPage.say) + 1;
});

std::string noticeFor(PageSays says) {
  switch (says) {
    case PageSays::Nothing:
      break;
    case PageSays::KeepsNow:
      return "This tab now keeps your progress.";
    case PageSays::ReadAgain:
      return "Your saved game could be read again; this tab keeps your progress.";
    case PageSays::OtherTab:
      return "The game is open in another tab; this tab shows your saved game but will not save "
             "progress.";
    case PageSays::Unread:
      return "This browser would not let the game read your save, so progress in this tab is not "
             "being kept. Trying again...";
    case PageSays::TakenOver:
      return "Another tab has taken over your game; this tab no longer saves progress.";
  }
  return "";
}

void showPageNotice(GameWindow& window) {
  window.showNotice(noticeFor(static_cast<PageSays>(pageSays())));
}

// The safe area's insets (web/page.js), as shares of the canvas: 0 top, 1 right, 2 bottom, 3 left.
EM_JS(double, pageSafeShare, (int side), { return Module.gdPage.safeShare(side); });

void frame(void*) {
  page->setSafeArea({static_cast<float>(pageSafeShare(0)), static_cast<float>(pageSafeShare(1)),
                     static_cast<float>(pageSafeShare(2)), static_cast<float>(pageSafeShare(3))});
  const bool drawn = page->tick();
  pageAfterFrame(drawn ? 1 : 0);
  if (page->finished()) {
    emscripten_cancel_main_loop();
    page->session().shutdown();  // the last commit, before the page copies the folder away
    pageQuit();
  }
}

// A world point as a fraction of the canvas, where the page's touches land.
nlohmann::json onCanvas(Vec3 world) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(page->window().renderer(), &w, &h);
  const Camera& camera = page->session().engine().camera();
  const Letterbox box = page->letterbox();
  const ScreenPoint p = camera.worldToScreen(world);
  return {{"ok", true},
          {"x", (box.x + p.x * box.scale) / std::max(w, 1)},
          {"y", (box.y + p.y * box.scale) / std::max(h, 1)}};
}

std::string query(const std::string& line) {
  using nlohmann::json;
  if (!page) return json{{"ok", false}, {"error", "the game has not started"}}.dump();
  Engine& engine = page->session().engine();
  if (line == "page") {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(page->window().renderer(), &w, &h);
    const Letterbox box = page->letterbox();
    const float cw = static_cast<float>(std::max(w, 1)), ch = static_cast<float>(std::max(h, 1));
    return json{
        {"ok", true},
        {"scene", engine.sceneName()},
        {"notice", page->notice()},
        {"saving", page->session().prefs().persistent()},
        // Where the game's screen lies, as shares of the canvas.
        {"screen",
         {{"x", box.x / cw}, {"y", box.y / ch}, {"w", box.width / cw}, {"h", box.height / ch}}}}
        .dump();
  }
  int x = 0, y = 0;
  if (std::sscanf(line.c_str(), "where cell %d %d", &x, &y) == 2) {
    const auto centre = boardCellCentre(engine, x, y);
    if (!centre) return json{{"ok", false}, {"error", "no such cell"}}.dump();
    return onCanvas(*centre).dump();
  }
  if (line.rfind("where view ", 0) == 0) {
    const ViewId id = engine.find(line.substr(11));
    if (!id || !engine.views().activeInHierarchy(id)) {
      return json{{"ok", false}, {"error", "no active view"}}.dump();
    }
    return onCanvas(engine.views().worldPosition(id)).dump();
  }
  // The driver's commands, for the page's tests (a store set up in a private window, a scene
  // opened at once). Quitting stays the game's own.
  if (line == "quit") return json{{"ok", false}, {"error", "the page does not quit"}}.dump();
  return Driver(page->session()).handle(line);
}

}  // namespace

int runInPage(const AppOptions& options) {
  auto window = std::make_unique<GameWindow>(options);
  if (const int code = window->start(); code != 0) return code;
  showPageNotice(*window);
  window->session().engine().platform().announcer = &announcer;
  window->session().engine().platform().saveFolder = &saveFolder;
  page = window.release();
  emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
  return 0;
}

}  // namespace gd

// Called by the page script.
extern "C" {

// The phone's back button. False on the last screen, where the page itself goes back.
EMSCRIPTEN_KEEPALIVE int gd_page_back() {
  if (!gd::page || gd::page->finished() || gd::backLeavesApp(gd::page->session().engine())) {
    return 0;
  }
  gd::page->pressBack();
  return 1;
}

// The browser would not keep the save folder: the same notice as a save the desktop cannot write.
EMSCRIPTEN_KEEPALIVE void gd_page_save_failed(const char* why) {
  if (gd::page) gd::page->showNotice(gd::PrefStore::savingStoppedNotice(why));
}

// A copy went through after one failed: said for a moment (`shown`), then the notice is the
// store's own again.
EMSCRIPTEN_KEEPALIVE void gd_page_save_works(int shown) {
  if (gd::page) gd::page->showNotice(shown ? "Saving works again." : "");
}

// The page has something new to tell about the save (web/page.js's `say`).
EMSCRIPTEN_KEEPALIVE void gd_page_says() {
  if (gd::page) gd::showPageNotice(*gd::page);
}

// The player's file chosen for import is in PageSaveFolder::kUploadPath (`ok`), or could not be
// read.
EMSCRIPTEN_KEEPALIVE void gd_page_uploaded(const char* name, int ok) {
  gd::saveFolder.uploaded(name ? name : "", ok != 0);
}

// Questions and commands of the page's tests (JSON answers).
EMSCRIPTEN_KEEPALIVE const char* gd_page_query(const char* line) {
  static std::string answer;
  answer = gd::query(line ? line : "");
  return answer.c_str();
}
}
