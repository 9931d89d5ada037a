#include "audio/synth/recipes.h"

namespace gd::synth {
namespace {

constexpr float hz(int midi) {
  constexpr double kSemitone = 1.0594630943592953;
  double f = 440.0;
  for (int k = midi - 69; k > 0; --k) f *= kSemitone;
  for (int k = midi - 69; k < 0; ++k) f /= kSemitone;
  return static_cast<float>(f);
}

using W = Wave;

// ---- Effects ----------------------------------------------------------------------------
// Tone columns: start, gate, Hz, glide-to Hz, wave, {attack, decay, sustain, release}, gain,
// pan, low-pass Hz, noise seed.

// A soft tick for every button.
constexpr Tone kClick[] = {
    {0, 0.014f, 2100, 1300, W::Sine, {0.001f, 0.014f, 0, 0.02f}, 1.0f, 0, 0, 1},
    {0, 0.004f, 4000, 0, W::Noise, {0.0005f, 0.004f, 0, 0.004f}, 0.25f, 0, 0, 7},
};

// Two quick rising blips: an item picked or bought.
constexpr Tone kSelect[] = {
    {0, 0.05f, hz(81), 0, W::Triangle, {0.002f, 0.05f, 0.3f, 0.04f}, 0.8f, -0.15f, 0, 1},
    {0.06f, 0.07f, hz(88), 0, W::Triangle, {0.002f, 0.07f, 0.3f, 0.08f}, 0.8f, 0.15f, 0, 1},
};

// Two square notes, the second ringing on: coins.
constexpr Tone kCoin[] = {
    {0, 0.07f, hz(83), 0, W::Square, {0.002f, 0.07f, 0.7f, 0.01f}, 0.5f, 0, 3500, 1},
    {0.075f, 0.32f, hz(88), 0, W::Square, {0.002f, 0.32f, 0, 0.05f}, 0.5f, 0, 3500, 1},
    {0.075f, 0.25f, hz(100), 0, W::Sine, {0.002f, 0.25f, 0, 0.05f}, 0.15f, 0.3f, 0, 1},
};

// A falling noise roar over a deep thump: the bomb.
constexpr Tone kExplosion[] = {
    {0, 0.9f, 5000, 150, W::Noise, {0.002f, 0.9f, 0, 0.2f}, 1.0f, -0.35f, 0, 3},
    {0, 0.85f, 4500, 130, W::Noise, {0.002f, 0.85f, 0, 0.2f}, 1.0f, 0.35f, 0, 11},
    {0, 0.35f, 120, 35, W::Sine, {0.002f, 0.35f, 0, 0.1f}, 0.9f, 0, 0, 1},
};

// A springy up-and-down: the mover lifts a tile.
constexpr Tone kBounce[] = {
    {0, 0.12f, 180, 560, W::Triangle, {0.003f, 0.12f, 0.6f, 0.03f}, 0.8f, -0.1f, 0, 1},
    {0.13f, 0.18f, 560, 300, W::Triangle, {0.003f, 0.18f, 0, 0.06f}, 0.6f, 0.1f, 0, 1},
};

// A sad falling phrase: the board is full.
constexpr Tone kGameOver[] = {
    {0, 0.22f, hz(67), 0, W::Triangle, {0.01f, 0.2f, 0.6f, 0.1f}, 0.7f, -0.2f, 0, 1},
    {0.28f, 0.22f, hz(64), 0, W::Triangle, {0.01f, 0.2f, 0.6f, 0.1f}, 0.7f, 0, 0, 1},
    {0.56f, 0.22f, hz(60), 0, W::Triangle, {0.01f, 0.2f, 0.6f, 0.1f}, 0.7f, 0.2f, 0, 1},
    {0.84f, 0.8f, hz(55), hz(53), W::Triangle, {0.01f, 0.8f, 0.3f, 0.3f}, 0.8f, 0, 0, 1},
    {0.84f, 0.8f, hz(43), 0, W::Sine, {0.05f, 0.8f, 0.3f, 0.3f}, 0.5f, 0, 0, 1},
};

// Happy bells under the crowd: the game is won.
constexpr int8_t kApplaudBells[] = {72, 76, 79, 84, 88};
constexpr Tone kClap = {0, 0.01f, 3500, 0, W::Noise, {0.0008f, 0.01f, 0, 0.02f}, 0.6f, 0, 0, 1};

// A drooping "wah wah wah wahh": the game is lost.
constexpr Tone kGameLose[] = {
    {0, 0.26f, hz(58), 0, W::Square, {0.02f, 0.2f, 0.7f, 0.06f}, 0.6f, 0, 1200, 1},
    {0.32f, 0.26f, hz(57), 0, W::Square, {0.02f, 0.2f, 0.7f, 0.06f}, 0.6f, 0, 1200, 1},
    {0.64f, 0.26f, hz(56), 0, W::Square, {0.02f, 0.2f, 0.7f, 0.06f}, 0.6f, 0, 1200, 1},
    {0.96f, 0.8f, hz(55), hz(52), W::Square, {0.02f, 0.5f, 0.5f, 0.3f}, 0.6f, 0, 1000, 1},
};

// A milestone: a quick major arpeggio over a held root.
constexpr int8_t kFinishBells[] = {72, 76, 79, 84};
constexpr Tone kFinish[] = {
    {0, 0.6f, hz(48), 0, W::Triangle, {0.02f, 0.6f, 0.4f, 0.3f}, 0.5f, 0, 0, 1},
};

// A brassy fanfare ending on a held chord with sparkle.
constexpr int8_t kLevelUpBells[] = {84, 88, 91, 96};
constexpr Tone kLevelUp[] = {
    {0, 0.1f, hz(67), 0, W::Square, {0.005f, 0.1f, 0.8f, 0.03f}, 0.45f, -0.2f, 2500, 1},
    {0.12f, 0.1f, hz(72), 0, W::Square, {0.005f, 0.1f, 0.8f, 0.03f}, 0.45f, 0, 2500, 1},
    {0.24f, 0.1f, hz(76), 0, W::Square, {0.005f, 0.1f, 0.8f, 0.03f}, 0.45f, 0.2f, 2500, 1},
    {0.36f, 0.6f, hz(79), 0, W::Square, {0.01f, 0.3f, 0.6f, 0.3f}, 0.5f, 0, 2500, 1},
    {0.36f, 0.6f, hz(72), 0, W::Triangle, {0.02f, 0.3f, 0.6f, 0.3f}, 0.35f, -0.4f, 0, 1},
    {0.36f, 0.6f, hz(64), 0, W::Triangle, {0.02f, 0.3f, 0.6f, 0.3f}, 0.35f, 0.4f, 0, 1},
};

// A low dull "bonk bonk": that is locked.
constexpr Tone kWrong[] = {
    {0, 0.1f, hz(52), 0, W::Square, {0.004f, 0.1f, 0.6f, 0.04f}, 0.6f, 0, 900, 1},
    {0.14f, 0.2f, hz(48), 0, W::Square, {0.004f, 0.2f, 0.3f, 0.06f}, 0.6f, 0, 900, 1},
    {0.14f, 0.2f, hz(36), 0, W::Sine, {0.004f, 0.2f, 0.3f, 0.06f}, 0.4f, 0, 0, 1},
};

// Merge chimes: the higher the merged tile, the higher, longer and fuller the chime.
constexpr int8_t kLevel1Bells[] = {79, 84};
constexpr int8_t kLevel5Bells[] = {81, 85, 88};
constexpr int8_t kLevel6Bells[] = {84, 88, 91};
constexpr int8_t kLevel9Bells[] = {86, 90, 93, 98};
constexpr int8_t kLevel11Bells[] = {88, 92, 95, 100, 104};
constexpr Tone kLevel11[] = {
    {0, 0.5f, hz(76), 0, W::Triangle, {0.01f, 0.5f, 0.3f, 0.4f}, 0.35f, 0, 0, 1},
};
// A shop door chime.
constexpr int8_t kShopBells[] = {79, 84, 88, 91};

constexpr Echo kNoEcho{};
constexpr Echo kSmallRoom{0.08f, 0.1f, 0.2f};
constexpr Echo kHall{0.13f, 0.17f, 0.3f};

const EffectRecipe kEffects[] = {
    {"click", kClick, {}, {}, kNoEcho},
    {"select", kSelect, {}, {}, kSmallRoom},
    {"shop", {}, {kShopBells, 0, 0.11f, 0.6f, 0.7f}, {}, kHall},
    {"getcoin", kCoin, {}, {}, kSmallRoom},
    {"explosion", kExplosion, {}, {}, {0.11f, 0.14f, 0.25f}},
    {"bounce", kBounce, {}, {}, kSmallRoom},
    {"level1", {}, {kLevel1Bells, 0, 0.06f, 0.35f, 0.7f}, {}, kSmallRoom},
    {"level5", {}, {kLevel5Bells, 0, 0.06f, 0.4f, 0.7f}, {}, kSmallRoom},
    {"level6", {}, {kLevel6Bells, 0, 0.06f, 0.45f, 0.7f}, {}, kHall},
    {"level9", {}, {kLevel9Bells, 0, 0.055f, 0.55f, 0.7f}, {}, kHall},
    {"level11", kLevel11, {kLevel11Bells, 0, 0.05f, 0.7f, 0.7f}, {}, kHall},
    {"gameover", kGameOver, {}, {}, {0.2f, 0.25f, 0.3f}},
    {"applaud", {}, {kApplaudBells, 0, 0.08f, 0.6f, 0.5f}, {90, 2.2f, 42, kClap}, kSmallRoom},
    {"gamelose", kGameLose, {}, {}, kSmallRoom},
    {"finish", kFinish, {kFinishBells, 0, 0.08f, 0.5f, 0.7f}, {}, kHall},
    {"levelup", kLevelUp, {kLevelUpBells, 0.36f, 0.05f, 0.5f, 0.4f}, {}, kHall},
    {"wrong", kWrong, {}, {}, kNoEcho},
};

// ---- Music ------------------------------------------------------------------------------

// Main menu: bright C major, I-V-vi-IV and onwards, a singable tune.
constexpr Bar kMenuBars[] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {48, {60, 64, 67}}, {40, {59, 64, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
    {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}, {48, {60, 64, 67}},
};
constexpr Note kMenuMelody[] = {
    {0, 1, 76},     {1, 1, 79},        {2, 2, 84},  {4, 1, 83},     {5, 1, 79},
    {6, 2, 74},     {8, 1, 76},        {9, 1, 81},  {10, 1, 79},    {11, 1, 76},
    {12, 1.5f, 77}, {13.5f, 0.5f, 76}, {14, 2, 72}, {16, 1, 76},    {17, 1, 79},
    {18, 1, 84},    {19, 1, 86},       {20, 2, 88}, {22, 2, 83},    {24, 1, 84},
    {25, 1, 81},    {26, 2, 77},       {28, 1, 79}, {29, 0.5f, 81}, {29.5f, 0.5f, 79},
    {30, 2, 74},    {32, 1, 72},       {33, 1, 76}, {34, 2, 81},    {36, 1, 79},
    {37, 1, 77},    {38, 1, 76},       {39, 1, 72}, {40, 1.5f, 74}, {41.5f, 0.5f, 76},
    {42, 2, 79},    {44, 3, 72},
};
constexpr Note kMenuBass[] = {{0, 1.9f, 0}, {2, 1.9f, 7}};
constexpr int8_t kMenuArp[] = {0, 2, 4, 2, 3, 2, 1, 2};

// Level menu: calmer A minor, a gentle walk.
constexpr Bar kLevelMenuBars[] = {
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {50, {57, 62, 65}}, {40, {56, 59, 64}},
};
constexpr Note kLevelMenuMelody[] = {
    {0, 2, 76},  {2, 1, 72},  {3, 1, 74},  {4, 1.5f, 76}, {5.5f, 0.5f, 77}, {6, 2, 76},
    {8, 1, 67},  {9, 1, 72},  {10, 2, 76}, {12, 3, 74},   {15, 1, 71},      {16, 1, 72},
    {17, 1, 76}, {18, 2, 81}, {20, 1, 79}, {21, 1, 77},   {22, 2, 76},      {24, 1, 74},
    {25, 1, 77}, {26, 1, 76}, {27, 1, 74}, {28, 2, 71},   {30, 2, 68},
};
constexpr Note kLevelMenuBass[] = {{0, 3.8f, 0}};
constexpr int8_t kLevelMenuArp[] = {0, 1, 2, 1, 3, 1, 2, 1};

// In the cave: slow D dorian, sparse melody, far echoes and dripping plinks.
constexpr Bar kCaveBars[] = {
    {50, {57, 62, 65}}, {48, {55, 60, 64}}, {46, {58, 62, 65}}, {48, {55, 60, 64}},
    {50, {57, 62, 65}}, {53, {57, 60, 65}}, {55, {55, 59, 62}}, {57, {57, 61, 64}},
};
constexpr Note kCaveMelody[] = {
    {0, 2, 69},     {2, 2, 74},        {4, 3, 76},  {7, 1, 72},  {8, 2, 74},  {10, 2, 70},
    {12, 4, 72},    {16, 1, 77},       {17, 1, 76}, {18, 2, 74}, {20, 2, 72}, {22, 2, 77},
    {24, 1.5f, 79}, {25.5f, 0.5f, 77}, {26, 2, 74}, {28, 2, 73}, {30, 2, 76},
};
constexpr Note kCaveBass[] = {{0, 2.8f, 0}, {3, 0.9f, 7}};
constexpr int8_t kCaveArp[] = {5, -1, -1, 4, -1, 3, -1, -1};

// Under the intro comic: a slow music-box tale in F major that rises as the story goes down.
constexpr Bar kComicBars[] = {
    {41, {57, 60, 65}}, {45, {57, 60, 64}}, {46, {58, 62, 65}}, {48, {55, 60, 64}},
    {41, {57, 60, 65}}, {50, {57, 62, 65}}, {46, {58, 62, 65}}, {48, {55, 58, 64}},
};
constexpr Note kComicMelody[] = {
    {0, 1, 72},  {1, 1, 77},     {2, 2, 76},        {4, 1, 74},  {5, 1, 72},
    {6, 2, 69},  {8, 3, 70},     {11, 1, 74},       {12, 2, 72}, {14, 2, 67},
    {16, 1, 72}, {17, 1, 77},    {18, 2, 81},       {20, 1, 79}, {21, 1, 77},
    {22, 2, 74}, {24, 1.5f, 74}, {25.5f, 0.5f, 76}, {26, 2, 77}, {28, 4, 72},
};
constexpr Note kComicBass[] = {{0, 3.8f, 0}};
constexpr int8_t kComicArp[] = {0, 1, 2, 4, 3, 2, 1, -1};

const Track kTracks[] = {
    {"comic_voice",
     66,
     4,
     kComicBars,
     kComicMelody,
     kComicBass,
     kComicArp,
     /*lead*/ {W::Sine, {0.005f, 0.9f, 0.25f, 0.6f}, 0.4f, 0.15f},
     /*pad*/ {W::Sine, {0.8f, 0.8f, 0.7f, 1.2f}, 0.12f, 0},
     /*bass*/ {W::Sine, {0.05f, 1.2f, 0.5f, 0.5f}, 0.35f, 0},
     /*arp*/ {W::Triangle, {0.003f, 0.4f, 0, 0.2f}, 0.1f, -0.4f},
     {{{0.25f, 0.31f, 0.4f}, {0.1f, 0.12f, 0.3f}}}},
    {"bg_music",
     100,
     4,
     kMenuBars,
     kMenuMelody,
     kMenuBass,
     kMenuArp,
     /*lead*/ {W::Triangle, {0.01f, 0.3f, 0.55f, 0.25f}, 0.35f, 0.1f},
     /*pad*/ {W::Sine, {0.25f, 0.5f, 0.7f, 0.6f}, 0.12f, 0},
     /*bass*/ {W::Triangle, {0.01f, 0.4f, 0.6f, 0.15f}, 0.35f, 0},
     /*arp*/ {W::Sine, {0.003f, 0.3f, 0, 0.1f}, 0.12f, 0.35f},
     {{{0.18f, 0.24f, 0.3f}, {0.083f, 0.097f, 0.25f}}}},
    {"bg_music2",
     84,
     4,
     kLevelMenuBars,
     kLevelMenuMelody,
     kLevelMenuBass,
     kLevelMenuArp,
     /*lead*/ {W::Sine, {0.02f, 0.4f, 0.6f, 0.35f}, 0.4f, -0.1f},
     /*pad*/ {W::Sine, {0.4f, 0.6f, 0.7f, 0.8f}, 0.12f, 0},
     /*bass*/ {W::Triangle, {0.02f, 0.8f, 0.5f, 0.3f}, 0.35f, 0},
     /*arp*/ {W::Triangle, {0.005f, 0.35f, 0, 0.15f}, 0.1f, 0.3f},
     {{{0.21f, 0.27f, 0.35f}, {0.09f, 0.11f, 0.3f}}}},
    {"bgmusic",
     72,
     4,
     kCaveBars,
     kCaveMelody,
     kCaveBass,
     kCaveArp,
     /*lead*/ {W::Triangle, {0.05f, 0.6f, 0.5f, 0.5f}, 0.3f, 0},
     /*pad*/ {W::Sine, {0.6f, 0.8f, 0.6f, 1.0f}, 0.13f, 0},
     /*bass*/ {W::Sine, {0.03f, 1.0f, 0.5f, 0.4f}, 0.45f, 0},
     /*arp*/ {W::Sine, {0.002f, 0.25f, 0, 0.1f}, 0.16f, 0.6f},
     {{{0.37f, 0.43f, 0.45f}, {0.11f, 0.13f, 0.35f}}}},
};

}  // namespace

std::span<const EffectRecipe> effectRecipes() {
  return kEffects;
}
std::span<const Track> musicTracks() {
  return kTracks;
}
float midiHz(int note) {
  return hz(note);
}

}  // namespace gd::synth
