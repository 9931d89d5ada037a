/*
 * Shared helpers for the screens: showing and fading views, running a click binding by name,
 * reading string lists from parameters and preparing the endless game. The fades all pass through
 * readyToFade(), which activates the image or, when there is none, runs the follow-up at once. A
 * scene change that waits for a fade therefore still happens without its mask. Nothing is stored
 * here; state lives in the engine's views, its scheduler and the GameData service.
 */
#include "screens/screen_ops.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/layout_params.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"

namespace gd::screens {

void show(Engine& engine, ViewId view, bool shown) {
  engine.setActive(view, shown);
}

bool isShown(Engine& engine, ViewId view) {
  const View* v = engine.get(view);
  return v && v->active;
}

// The root itself counts as part of its subtree search, and the first view with a label wins. An
// empty id comes back when there is none.
ViewId labelIn(Engine& engine, ViewId root) {
  for (ViewId id : engine.views().subtree(root)) {
    if (const View* v = engine.get(id); v && v->label.present) return id;
  }
  return {};
}

namespace {

// The image, shown, ready to fade; without one `done` runs at once and nothing is returned.
View* readyToFade(Engine& engine, ViewId image, const std::function<void()>& done) {
  View* v = engine.get(image);
  if (!v) {
    if (done) done();
    return nullptr;
  }
  v->active = true;
  return v;
}

}  // namespace

void fadeColor(Engine& engine, ViewId image, Color from, Color to, double seconds,
               std::function<void()> done) {
  View* v = readyToFade(engine, image, done);
  if (!v) return;
  v->sprite.color = from;
  // Tweens still running on the image are cancelled first, or they would go on changing it
  // alongside the new fade.
  engine.scheduler().cancelTweens(image);
  engine.scheduler().tween(image, TweenStep{TweenProperty::Color, {}, to, seconds},
                           std::move(done));
}

void fadeToBlackThenLoad(Engine& engine, ViewId mask, const std::string& scene) {
  fadeColor(engine, mask, kClearBlack, kOpaqueBlack, kFadeSeconds,
            [&engine, scene] { engine.loadScene(scene); });
}

void fadeAlpha(Engine& engine, ViewId image, float alpha, double seconds,
               std::function<void()> done) {
  View* v = readyToFade(engine, image, done);
  if (!v) return;
  // The target starts from the present colour and changes only its alpha, so the image keeps its
  // tint.
  Color to = v->sprite.color;
  to.a = alpha;
  engine.scheduler().tween(image, TweenStep{TweenProperty::Alpha, {}, to, seconds},
                           std::move(done));
}

void uncover(Engine& engine, ViewId cover, double seconds) {
  fadeAlpha(engine, cover, 0, seconds, [&engine, cover] { show(engine, cover, false); });
}

void coverUp(Engine& engine, ViewId cover, float alpha, double seconds) {
  // Alpha drops to 0 before fadeAlpha() activates the cover, which would otherwise appear at its
  // old strength for a moment.
  if (View* v = engine.get(cover)) v->sprite.color.a = 0;
  fadeAlpha(engine, cover, alpha, seconds, {});
}

// "QuestPlay.help" splits at the first dot into type "QuestPlay" and operation "help". The first
// behaviour that matches both is invoked and its result returned; later matches are not tried. A
// binding without a dot, or without a match, logs a warning and gives false.
bool invokeByName(Engine& engine, std::string_view binding, ViewId control) {
  const auto dot = binding.find('.');
  if (dot != std::string_view::npos) {
    const std::string_view type = binding.substr(0, dot);
    const std::string_view op = binding.substr(dot + 1);
    for (ViewId id : engine.views().all()) {
      const View* v = engine.get(id);
      if (!v) continue;
      for (const auto& b : v->behaviours()) {
        if (b->type() == type && b->hasOperation(op)) return b->invoke(op, Invocation{control, ""});
      }
    }
  }
  engine.log().warn("no operation for \"" + std::string(binding) + "\" in scene \"" +
                    engine.sceneName() + "\"");
  return false;
}

namespace {

// Anything but an array gives an empty list, and items that are not strings are skipped: ["a", 3,
// "b"] yields "a" and "b".
std::vector<std::string> stringsOf(const nlohmann::json& list) {
  std::vector<std::string> out;
  if (!list.is_array()) return out;
  for (const auto& item : list) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

}  // namespace

std::vector<std::string> stringList(const nlohmann::json& params, std::string_view key) {
  if (!params.is_object()) return {};
  const auto it = params.find(key);
  return it == params.end() ? std::vector<std::string>{} : stringsOf(*it);
}

std::vector<std::string> stringList(const LayoutParams& params, std::string_view key) {
  const auto it = params.find(key);
  return it == params.end() ? std::vector<std::string>{} : stringsOf(*it);
}

void readyEndlessGame(Engine& engine) {
  GameData& data = engine.services().get<GameData>();
  // The index stops at the last level: with totalLevel at 20, 7 passed levels give 7, while 20
  // passed give 19.
  data.cLevel = data.levelPassed < GameData::totalLevel ? data.levelPassed : GameData::totalLevel - 1;
  useGameArt(engine);
}

void useGameArt(Engine& engine) {
  // The value is set in the running profile and in the store, so both agree; without a store only
  // the profile changes.
  engine.services().get<GameData>().mapType = kGameArt;
  if (PrefStore* prefs = engine.platform().prefs) prefs->SetInt(keys::kMapType, kGameArt);
}

bool sameScene(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower() is undefined for negative char values. Case is ignored,
    // so "MainMenu" and "mainMenu" name the same scene.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string levelScene(int number) {
  return "level" + std::to_string(number);
}

}  // namespace gd::screens
