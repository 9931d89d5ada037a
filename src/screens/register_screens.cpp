/*
 * Ties each screen behaviour's class to the name under which the engine knows it. All of it
 * happens in one call that keeps no state of its own, and the screens' headers are needed here
 * because each type is passed as a template argument.
 */
#include "screens/register_screens.h"

#include "screens/animation_setting.h"
#include "screens/back_key.h"
#include "screens/game_panels.h"
#include "screens/level_menu.h"
#include "screens/level_picker.h"
#include "screens/main_menu.h"
#include "screens/main_script.h"
#include "screens/quest_play.h"
#include "screens/save_screen.h"
#include "screens/side_screens.h"
#include "screens/start_up.h"
#include "screens/statistics_screen.h"
#include "screens/tooltips.h"

namespace gd {
// A behaviour added to these screens needs its own line here. The names are plain strings that the
// compiler does not check against the classes, so renaming a class leaves its string as it was.
void registerScreens(Engine& engine) {
  engine.registerType<Comic>("Comic");
  engine.registerType<SkipActive>("SkipActive");
  engine.registerType<LevelLoader>("LevelLoader");
  engine.registerType<StartSplash>("StartSplash");
  engine.registerType<Quit>("Quit");
  engine.registerType<StopSleep>("StopSleep");
  engine.registerType<ComicStrip>("ComicStrip");
  engine.registerType<ComicVoice>("ComicVoice");
  engine.registerType<MainMenu>("MainMenu");
  engine.registerType<MainScript>("MainScript");
  engine.registerType<LevelMenu>("LevelMenu");
  engine.registerType<GameMain>("GameMain");
  engine.registerType<PopController>("PopController");
  engine.registerType<SceneLink>("SceneLink");
  engine.registerType<BackKey>("BackKey");
  engine.registerType<AnimationSetting>("AnimationSetting");
  engine.registerType<SettingScreen>("SettingScreen");
  engine.registerType<ControlActions>("ControlActions");
  engine.registerType<Tooltips>("Tooltips");
  // The same spelling stands before the dot in click bindings such as "QuestPlay.help", so
  // changing it means changing those too.
  engine.registerType<QuestPlay>("QuestPlay");
  engine.registerType<LevelPicker>("LevelPicker");
  engine.registerType<SaveScreen>("SaveScreen");
  engine.registerType<StatisticsScreen>("StatisticsScreen");
}

}  // namespace gd
