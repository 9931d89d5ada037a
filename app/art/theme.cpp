/*
 * Builds the two art palettes and hands them out by reference. The ten number colours are written
 * as lightness, chroma and hue and converted with oklch, while the cave, metal, monster and glow
 * colours are given directly as hex values. Both palettes are built together on the first request
 * and then shared by every caller, so nothing is converted again.
 */
#include "art/theme.h"

namespace gd::art {
namespace {

struct Lch {
  float l, c, h;
};

// Fills only the set and the number colours; the caller must add the rest. Entry i colours the
// number i + 1, so the order of the tables matters.
Theme make(int set, const Lch (&numbers)[10]) {
  Theme t;
  t.set = set;
  for (int i = 0; i < 10; ++i) t.numbers[i] = oklch(numbers[i].l, numbers[i].c, numbers[i].h);
  return t;
}

Theme amber() {
  // Tuned so that every pair stays well apart in OKLab, also under simulated protanopia and
  // deuteranopia, and neighbouring numbers differ in lightness (tests/art measures it).
  static const Lch n[10] = {{0.84f, 0.11f, 100}, {0.68f, 0.16f, 67},  {0.57f, 0.18f, 35},
                            {0.66f, 0.16f, 170}, {0.58f, 0.12f, 225}, {0.45f, 0.15f, 285},
                            {0.95f, 0.05f, 95},  {0.40f, 0.10f, 185}, {0.82f, 0.13f, 330},
                            {0.32f, 0.11f, 260}};
  Theme t = make(1, n);
  // Theme starts with crystal true, which frost() relies on, so it has to be cleared here.
  t.crystal = false;
  t.rockDark = hex(0x3a2414);
  t.rockMid = hex(0x7a4f2a);
  t.rockLight = hex(0xd9a35c);
  t.groundTop = hex(0x5a3b22);
  t.groundBottom = hex(0x2e1c10);
  t.plate = hex(0xf0c27a, 0.22f);
  t.metal = hex(0xf2c14e);
  t.metalDark = hex(0x8a5a12);
  t.monster = hex(0x7fb069);
  t.monsterDark = hex(0x2f5a2a);
  t.glow = hex(0xffc46b);
  return t;
}

Theme frost() {
  static const Lch n[10] = {{0.92f, 0.10f, 210}, {0.72f, 0.15f, 240}, {0.58f, 0.19f, 280},
                            {0.77f, 0.15f, 165}, {0.68f, 0.20f, 5},   {0.44f, 0.13f, 255},
                            {0.92f, 0.13f, 120}, {0.39f, 0.15f, 125}, {0.75f, 0.13f, 55},
                            {0.28f, 0.14f, 340}};
  Theme t = make(2, n);
  t.rockDark = hex(0x141430);
  t.rockMid = hex(0x35386e);
  t.rockLight = hex(0x8fa8ff);
  t.groundTop = hex(0x232a55);
  t.groundBottom = hex(0x0f1230);
  t.plate = hex(0x9ec8ff, 0.20f);
  t.metal = hex(0xcfe3ff);
  t.metalDark = hex(0x4a5a9a);
  t.monster = hex(0xb48cff);
  t.monsterDark = hex(0x4a2a8a);
  t.glow = hex(0x8fe3ff);
  return t;
}

}  // namespace

const Theme& theme(int set) {
  static const Theme one = amber(), two = frost();
  return set == 1 ? one : two;
}

}  // namespace gd::art
