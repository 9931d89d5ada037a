#pragma once
// Draws the current scene into the letterboxed game screen: every view that is active in its
// hierarchy and shows a sprite or a label, in drawing order (order, then creation), with its
// world position, scale, rotation, colour and alpha.
// Labels land as label_box.h places them; lines wrap at the label's wrap width.

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "window/art_textures.h"
#include "window/letterbox.h"
#include "window/text_textures.h"

namespace gd {

class Engine;
class Log;

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, Log& log);
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Gathers this frame's picture; returns a digest that changes whenever the picture does,
  // so an unchanged, idle screen need not be drawn again.
  uint64_t collect(Engine& engine, const Letterbox& box, int outputWidth, int outputHeight);
  // Draws what collect() gathered, then a notice bar at the bottom when `notice` is not empty.
  void render(const std::string& notice);
  std::size_t itemCount() const { return items_.size(); }
  // The notice bar's height in screen points, on a screen `screenWidth` points wide: the
  // window leaves that much room under the game's screen.
  float noticeHeight(const std::string& notice, float screenWidth);
  // See ArtTextures::hurry(): for the first picture of a window.
  void hurry(bool on) { art_.hurry(on); }
  // From now on every picture at its own size and every tint in its pixels as soon as it is
  // asked for (ArtTextures::exactAtOnce(), TextTextures::tintAtOnce()): the next frame is the
  // picture a steady window shows. For a picture drawn once (a screenshot).
  void drawOnce() {
    art_.exactAtOnce(true);
    text_.tintAtOnce(true);
  }
  // Forgets the cached picture of the unchanged layers (the renderer lost its targets).
  void invalidateLayer() { layerCount_ = 0; }

 private:
  struct Item {
    int order = 0;
    uint64_t serial = 0;
    bool label = false;
    std::string what;      // image or text
    SDL_FRect dst{};       // centre, then size, in output pixels
    float textPixels = 0;  // label: glyph height in pixels
    int wrap = 0, align = 1;
    float angle = 0;  // degrees clockwise on screen
    bool flipX = false, flipY = false;
    SDL_Color color{};
    // Reaches past the game's screen to the window's edges (the background, a bar along the
    // screen's top or bottom) on a window taller than the screen.
    bool bleed = false;
  };
  // Stretches the backdrop and the bars at the screen's top and bottom to the output's edges.
  void bleed(Item& item) const;
  bool onScreen(const Item& item) const;
  // Eight copies of a label in `color`, a little off the label each way, drawn under it.
  void pushOutline(const Item& label, SDL_Color color);
  static bool same(const Item& a, const Item& b);
  std::size_t unchangedPrefix() const;
  bool updateLayer(std::size_t stable);
  void drawItems(std::size_t from, std::size_t to);
  SDL_Texture* gradientStrip(int rows, SDL_Color top, SDL_Color bottom, float offset, float span);
  void drawBackdrop(bool covered);
  std::size_t lastCover(std::size_t to, bool& covered);
  void drawFrom(std::size_t to);
  static SDL_FRect spriteRect(const Item& item, SDL_Texture* texture);
  void freeBackdrop();
  // A sprite's texture for this frame, and where and how it lands.
  struct Sprite {
    ArtTextures::Found found;
    SDL_Color mod{};
    SDL_FRect dst{};
    float angle = 0;        // what is left of the item's turn to draw
    bool unscaled = false;  // the texture's own size
    bool plain = false;     // also upright, unflipped and unfaded: copied pixel for pixel
    // If plain: where it lands and its solid part, in output pixels, and the part of that on
    // the screen, which it paints over opaquely.
    SDL_Rect at{}, solid{}, cover{};
  };
  Sprite resolve(const Item& item);
  void drawSprite(const Item& item, const Sprite& sprite, const SDL_Rect* hidden);
  void drawLabel(const Item& item);
  void drawNotice(const std::string& notice);

  SDL_Renderer* renderer_;
  ArtTextures art_;
  TextTextures text_;
  std::vector<Item> items_;
  std::vector<Item> previous_;   // last frame's items
  std::vector<Sprite> sprites_;  // drawItems()'s, one per item
  // The backdrop and the first layerCount_ items of the last frames, drawn once into a texture
  // the size of the output: a still board under a few moving things costs one copy a frame.
  SDL_Texture* layer_ = nullptr;
  std::size_t layerCount_ = 0;
  int layerWidth_ = 0, layerHeight_ = 0;
  Letterbox box_;
  float unit_ = 1;     // output pixels per world unit
  SDL_Rect screen_{};  // the game screen in output pixels: everything is clipped to it
  int outputWidth_ = 0, outputHeight_ = 0;
  // The backdrop as two one-pixel-wide gradients: the bars' over the whole output, the game
  // screen's over the screen.
  SDL_Texture* bars_ = nullptr;
  SDL_Texture* inside_ = nullptr;
  int backdropWidth_ = 0, backdropHeight_ = 0;
  SDL_Rect backdropScreen_{};
  std::string noticeMeasured_;  // noticeHeight()'s last text and answer
  float noticePoints_ = 0;
  bool clipped_ = true;  // drawing is clipped to the game screen (not bleeding past it)
};

}  // namespace gd
