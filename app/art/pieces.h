#pragma once
// The drawing routines behind the template names. Each one draws into a canvas whose local
// unit is the template's height (a square template spans 0..1 in x and y).

#include <string_view>

#include "art/canvas.h"
#include "art/theme.h"

namespace gd::art {

// Tiles of the board and the slots.
void drawNumber(Canvas& c, const Theme& t, int n);  // n = 1..10
void drawWildcard(Canvas& c, const Theme& t);
void drawBomb(Canvas& c, const Theme& t);
void drawMover(Canvas& c, const Theme& t);
void drawRelic(Canvas& c, const Theme& t, int level);  // level = 0..2
void drawMonster(Canvas& c, const Theme& t);
// The WCAG contrast ratio of two opaque colours (1 to 21).
float contrastRatio(Rgba a, Rgba b);
// A number tile's digit on a body of colour `base`: white where white reads well on it, a
// near-black ink of the body's hue otherwise, at least 4.5:1 against the body either way.
Rgba numeralInk(Rgba base);

// The board around the tiles.
void drawGridMarker(Canvas& c, const Theme& t);
void drawGround(Canvas& c, const Theme& t);
void drawEdge(Canvas& c, const Theme& t, int type);

// Interface pieces (one style for both sets).
void drawPanel(Canvas& c);
void drawButton(Canvas& c, float ratio);
inline constexpr float kButtonRatio =
    2.5f;  // "ui_button": width over height  // ratio = width / height
void drawRoundButton(Canvas& c);
void drawBadge(Canvas& c);
inline constexpr float kCountRatio = 0.6f / 0.34f;  // "ui_count": width over height
void drawCount(Canvas& c);
void drawCoin(Canvas& c);
void drawStar(Canvas& c);
void drawLock(Canvas& c);
void drawWhite(Canvas& c);
void drawSelect(Canvas& c);
void drawHand(Canvas& c);
// The icons "ui_icon_" + name, each a complete round button with a white symbol.
inline constexpr std::string_view kIcons[] = {"music", "music_off", "sound", "sound_off", "help",
                                              "pause", "back",      "shop",  "video",     "trophy",
                                              "rank",  "levels",    "home"};
void drawIcon(Canvas& c, int icon);  // index into kIcons
void drawExplode(Canvas& c);
void drawSparkle(Canvas& c);
void drawPlus(Canvas& c);

// Big pictures.
void drawMenuBackground(Canvas& c, float ratio);
void drawLogo(Canvas& c, float ratio);
void drawComic(Canvas& c, float ratio, int panel);  // panel = 1..4

// Shared touches.
// A round glow fading from `colour` at the centre to nothing at `radius`.
void glowSpot(Canvas& c, Vec at, float radius, Rgba colour);
// A small four-pointed twinkle.
void twinkle(Canvas& c, Vec at, float size, Rgba colour);

}  // namespace gd::art
