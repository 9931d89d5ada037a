#pragma once
// Two small controllers of the game scene: GameMain links the profile to the scene's controls
// and asks for the game music; PopController keeps the pop-up panels from overlapping and
// switches the item buttons' touch areas off while any of them is open.

#include <array>
#include <string>

#include "platform/behaviour.h"

namespace gd {

class GameMain : public Behaviour {
 public:
  GameMain();
  void start() override;
  // The game controls' win, as a direct win.
  void gameWin();
};

class PopController : public Behaviour {
 public:
  // Params: the view names of the five panels ("CoinShoppanel", "ItemShoppanel", "Videopanel",
  // "LevelUppanel", "Diamondspanel") and "Items", the three item buttons in layout order.
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;

  ViewId CoinShoppanel, ItemShoppanel, Videopanel, LevelUppanel, Diamondspanel;
  std::array<ViewId, 3> Items;

 private:
  bool open(ViewId panel);
  void hide(ViewId a, ViewId b, ViewId c);
  void setItemsTouchable(bool on);

  std::string coinShop_ = "panelBuyCoins", itemShop_ = "buyItemPanel", video_ = "panelVideo",
              levelUp_ = "LevelUppanel", diamonds_ = "DiamondsPanel";
  std::array<std::string, 3> items_ = {"allfit", "bomb", "shove"};
};

}  // namespace gd
