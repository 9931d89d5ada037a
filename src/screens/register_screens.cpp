#include "screens/register_screens.h"

#include <memory>

#include "screens/game_panels.h"
#include "screens/level_menu.h"
#include "screens/main_menu.h"
#include "screens/main_script.h"
#include "screens/side_screens.h"
#include "screens/start_up.h"

namespace gd {
namespace {

template <class T>
void add(Engine& engine, const char* type) {
  engine.registerBehaviour(type, [] { return std::make_unique<T>(); });
}

}  // namespace

void registerScreens(Engine& engine) {
  add<Comic>(engine, "Comic");
  add<SkipActive>(engine, "SkipActive");
  add<UNActive>(engine, "UNActive");
  add<LevelLoader>(engine, "LevelLoader");
  add<StartSplash>(engine, "StartSplash");
  add<Quit>(engine, "Quit");
  add<StopSleep>(engine, "StopSleep");
  add<ComicStrip>(engine, "ComicStrip");
  add<MainMenu>(engine, "MainMenu");
  add<MainScript>(engine, "MainScript");
  add<LevelMenu>(engine, "LevelMenu");
  add<GameMain>(engine, "GameMain");
  add<PopController>(engine, "PopController");
  add<SceneLink>(engine, "SceneLink");
  add<SettingScreen>(engine, "SettingScreen");
  add<ControlActions>(engine, "ControlActions");
}

}  // namespace gd
