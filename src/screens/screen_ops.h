#pragma once
// Small operations every screen controller shares: showing and hiding views that may be missing,
// finding a view's label, the fades over a full-screen image, reading a layout's list of names,
// and invoking another controller's operation by its "Type.operation" name (the way a layout
// binds a control).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace gd {
class LayoutParams;
}

namespace gd::screens {

// Shows or hides a view; a view the scene does not have is skipped.
void show(Engine& engine, ViewId view, bool shown);
bool isShown(Engine& engine, ViewId view);

// The first view in root's subtree (root included) that carries a label; none when none does.
ViewId labelIn(Engine& engine, ViewId root);

// Shows `image`, sets its colour to `from` and tweens it to `to` over `seconds` with the default
// easing; `done` runs at the end. Without the image nothing is tweened and `done` runs at once,
// so a scene change still happens.
void fadeColor(Engine& engine, ViewId image, Color from, Color to, double seconds,
               std::function<void()> done);
// The menus' and the game's fade to black: `mask` from clear to opaque black over the fade's
// second, then `scene` opens.
void fadeToBlackThenLoad(Engine& engine, ViewId mask, const std::string& scene);
// Shows `image` and tweens its alpha alone from where it is to `alpha`.
void fadeAlpha(Engine& engine, ViewId image, float alpha, double seconds,
               std::function<void()> done);

// An opening cover that lifts: shows `cover` at its full colour and fades its alpha to nothing
// over `seconds`, then hides it. The screen is never plain black longer than the fade.
void uncover(Engine& engine, ViewId cover, double seconds);
// A closing cover that falls: shows `cover` from clear and fades its alpha up to `alpha`.
void coverUp(Engine& engine, ViewId cover, float alpha, double seconds);

// Runs "Type.operation" on the first behaviour of that type in the scene that has it, handing
// it `control`; false (and a log line) when there is none.
bool invokeByName(Engine& engine, std::string_view binding, ViewId control);

// The strings of the layout parameter `key`, an array of view names or bindings; anything that
// is not a string is skipped, and a missing or non-array parameter gives none.
std::vector<std::string> stringList(const nlohmann::json& params, std::string_view key);
std::vector<std::string> stringList(const LayoutParams& params, std::string_view key);

// The endless game opened from a menu: the level to play is the first one not passed, and the
// board uses the game's art set.
void readyEndlessGame(Engine& engine);
// The board's art set of every game opened from the menus, stored so that it holds after a
// restart.
void useGameArt(Engine& engine);
inline constexpr int32_t kGameArt = 1;

// Scene names are matched without regard to letter case.
bool sameScene(std::string_view a, std::string_view b);
// "level" + number: the scene of a 1-based level.
std::string levelScene(int number);

inline constexpr Color kClearBlack{0, 0, 0, 0};
inline constexpr Color kOpaqueBlack{0, 0, 0, 1};
inline constexpr double kFadeSeconds = 1.0;
inline constexpr double kCoverSeconds = 1.0;

}  // namespace gd::screens
