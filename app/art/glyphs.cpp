/*
 * Turns a string into stroke segments that can be filled by distance. A table built on first use
 * describes each character as polylines in a box one unit tall. The TextShape constructor looks
 * every character up twice: once to add up the width, then to place scaled copies around the
 * centre. Each character with a glyph becomes one group of segments with its own box. The header's
 * draw() asks distance() how far a pixel is from a group's centre lines and takes off the stroke
 * radius itself.
 */
#include "art/glyphs.h"

#include <limits>

#include "art/sdf.h"

namespace gd::art {
namespace {

// Glyphs live in a box one unit tall (y down) and `advance` wide.
using Path = std::vector<Vec>;
struct Glyph {
  float advance;
  std::vector<Path> paths;
};

// Gives steps + 1 points, both ends included. With y down, 0 is right, 90 the bottom and -90 the
// top, so rising angles run clockwise on screen; a falling range, as in 'G', runs the other way.
Path arc(Vec c, float rx, float ry, float fromDeg, float toDeg, int steps = 14) {
  Path p;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * i / steps) * 3.14159265f / 180.0f;
    p.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return p;
}

// A straight stroke links the two parts wherever their ends differ: in '3' it runs from (0.3,
// 0.52) to (0.3, 0.48).
Path join(Path a, const Path& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Glyph six() {
  return {0.6f,
          {arc({0.3f, 0.68f}, 0.3f, 0.32f, 0, 360, 20),
           arc({0.64f, 0.68f}, 0.64f, 0.66f, 180, 252, 8)}};
}

// A half turn about the middle of the box: with advance 0.6, (0, 0.68) lands on (0.6, 0.32).
Glyph turned(const Glyph& g) {
  Glyph out{g.advance, {}};
  for (const Path& p : g.paths) {
    Path q;
    for (Vec v : p) q.push_back({g.advance - v.x, 1 - v.y});
    out.paths.push_back(q);
  }
  return out;
}

// The table is static and const, so the returned pointer stays valid; null means there is no
// glyph.
const Glyph* glyphFor(char ch) {
  static const std::vector<std::pair<char, Glyph>> table = [] {
    std::vector<std::pair<char, Glyph>> t;
    t.push_back({'0', {0.6f, {arc({0.3f, 0.5f}, 0.3f, 0.5f, 0, 360, 24)}}});
    t.push_back({'1', {0.45f, {{{0.06f, 0.2f}, {0.3f, 0.0f}, {0.3f, 1.0f}}}}});
    t.push_back(
        {'2',
         {0.6f,
          {join(arc({0.3f, 0.28f}, 0.28f, 0.28f, 190, 390), {{0.02f, 1.0f}, {0.6f, 1.0f}})}}});
    t.push_back({'3',
                 {0.6f,
                  {join(arc({0.3f, 0.26f}, 0.26f, 0.26f, 200, 450),
                        arc({0.3f, 0.74f}, 0.3f, 0.26f, -90, 160))}}});
    t.push_back({'4', {0.62f, {{{0.46f, 1.0f}, {0.46f, 0.0f}, {0.0f, 0.68f}, {0.62f, 0.68f}}}}});
    t.push_back({'5',
                 {0.6f,
                  {join({{0.56f, 0.0f}, {0.09f, 0.0f}, {0.05f, 0.47f}},
                        arc({0.3f, 0.68f}, 0.3f, 0.32f, -150, 150))}}});
    t.push_back({'6', six()});
    t.push_back({'7', {0.6f, {{{0.0f, 0.0f}, {0.6f, 0.0f}, {0.2f, 1.0f}}}}});
    t.push_back({'8',
                 {0.6f,
                  {arc({0.3f, 0.25f}, 0.25f, 0.25f, 0, 360, 18),
                   arc({0.3f, 0.73f}, 0.3f, 0.27f, 0, 360, 20)}}});
    t.push_back({'9', turned(six())});
    t.push_back({'?',
                 {0.6f,
                  {join(arc({0.3f, 0.28f}, 0.28f, 0.28f, 185, 400), {{0.3f, 0.62f}, {0.3f, 0.68f}}),
                   {{0.3f, 0.97f}}}}});
    t.push_back({'+', {0.6f, {{{0.3f, 0.2f}, {0.3f, 0.8f}}, {{0.0f, 0.5f}, {0.6f, 0.5f}}}}});
    t.push_back({'G',
                 {0.62f,
                  {join(arc({0.32f, 0.5f}, 0.31f, 0.5f, -40, -340, 22),
                        {{0.62f, 0.56f}, {0.36f, 0.56f}})}}});
    t.push_back({'L', {0.5f, {{{0.03f, 0.0f}, {0.03f, 1.0f}, {0.5f, 1.0f}}}}});
    t.push_back({'I', {0.1f, {{{0.05f, 0.0f}, {0.05f, 1.0f}}}}});
    t.push_back(
        {'M',
         {0.74f, {{{0.0f, 1.0f}, {0.04f, 0.0f}, {0.37f, 0.62f}, {0.7f, 0.0f}, {0.74f, 1.0f}}}}});
    t.push_back({'E',
                 {0.5f,
                  {{{0.5f, 0.0f}, {0.03f, 0.0f}, {0.03f, 1.0f}, {0.5f, 1.0f}},
                   {{0.03f, 0.5f}, {0.42f, 0.5f}}}}});
    t.push_back({'R',
                 {0.56f,
                  {join(join({{0.03f, 1.0f}, {0.03f, 0.0f}, {0.28f, 0.0f}},
                             arc({0.28f, 0.26f}, 0.26f, 0.26f, -90, 90)),
                        {{0.03f, 0.52f}}),
                   {{0.28f, 0.52f}, {0.56f, 1.0f}}}}});
    t.push_back({'D',
                 {0.6f,
                  {join(join({{0.03f, 1.0f}, {0.03f, 0.0f}, {0.18f, 0.0f}},
                             arc({0.18f, 0.5f}, 0.42f, 0.5f, -90, 90)),
                        {{0.03f, 1.0f}})}}});
    t.push_back({'P',
                 {0.55f,
                  {join(join({{0.03f, 1.0f}, {0.03f, 0.0f}, {0.28f, 0.0f}},
                             arc({0.28f, 0.27f}, 0.27f, 0.27f, -90, 90)),
                        {{0.03f, 0.54f}})}}});
    return t;
  }();
  for (const auto& [c, g] : table) {
    if (c == ch) return &g;
  }
  return nullptr;
}

}  // namespace

TextShape::TextShape(std::string_view text, Vec centre, const TextStyle& style) : style_(style) {
  const float h = style.height, gap = style.spacing * h;
  for (char ch : text) {
    const Glyph* g = glyphFor(ch);
    width_ += (g ? g->advance : 0.6f) * h + gap;
  }
  // Takes off the gap after the last character; the max keeps an empty text at 0. "10" at height 1
  // and spacing 0.12 gives 0.45 + 0.12 + 0.6 = 1.17.
  width_ = std::max(0.0f, width_ - gap);
  float x = centre.x - width_ * 0.5f;
  const float top = centre.y - h * 0.5f;
  for (char ch : text) {
    const Glyph* g = glyphFor(ch);
    if (!g) {
      // The same step as in the width loop, or the text would sit off centre.
      x += 0.6f * h + gap;
      continue;
    }
    Group grp;
    // Starts inside out, so the first point sets all four sides.
    grp.box = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Path& path : g->paths) {
      for (size_t i = 0; i < path.size(); ++i) {
        const Vec a{x + path[i].x * h, top + path[i].y * h};
        const Vec b = i + 1 < path.size() ? Vec{x + path[i + 1].x * h, top + path[i + 1].y * h} : a;
        // A path of n points gives n - 1 segments, its last point only widening the box. A path of
        // one point, the dot of '?', becomes a segment of zero length, which draws as a round dot.
        if (i + 1 < path.size() || path.size() == 1) {
          grp.a.push_back(a);
          grp.b.push_back(b);
        }
        grp.box = {std::min(grp.box.x0, a.x), std::min(grp.box.y0, a.y), std::max(grp.box.x1, a.x),
                   std::max(grp.box.y1, a.y)};
      }
    }
    groups_.push_back(std::move(grp));
    x += g->advance * h + gap;
  }
}

// Radius 0 measures to the centre line, so one group serves both the outline and the fill.
float TextShape::distance(const Group& g, Vec p) {
  float d = std::numeric_limits<float>::max();
  for (size_t i = 0; i < g.a.size(); ++i) d = std::min(d, sdf::capsule(p, g.a[i], g.b[i], 0));
  return d;
}

}  // namespace gd::art
