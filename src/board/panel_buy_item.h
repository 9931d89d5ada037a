#pragma once
// PanelBuyItem: the item shop panel of the game scene. A tap on an item the player does not hold
// opens it for that item: it shows the item's name, cost and description and offers "USE"
// (buy one) when the coins reach the cost, else "SHOP", which hands over to the coin shop.
// "BACK" closes it. While it is open the board is locked (isLock 1).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace gd {

class GameData;
class TouchGame;

// One power-up item by the name of its button.
struct ShopItem {
  std::string_view name;      // "allfit", "bomb", "shove", "undo"
  int32_t code;               // the special tile it makes current: 101, 102, 103; 0 for undo
  int32_t GameData::*held;    // how many the player holds
  std::string_view key;       // where that count is stored
  std::string_view badge;     // the buy badge shown while none is held
  std::string_view stock;     // the count badge shown while some are held
  std::string_view shopName;  // the name the shop shows
};

// The item of that button name; nullptr for any other name.
const ShopItem* shopItem(std::string_view name);
// Every item, in the order of their buttons.
std::span<const ShopItem> shopItems();
// What the count badge of an item says for `held` in stock ("x2"); at most one digit, so that
// it fits its badge: "x9+" beyond nine.
std::string stockText(int32_t held);
// The item that makes special tile `code` current; nullptr for any other code.
const ShopItem* shopItemOf(int32_t code);

class PanelBuyItem : public Behaviour {
 public:
  PanelBuyItem();
  void start() override;

  void refreshInfo(const std::string& itemName);
  void refreshDetail(const std::string& itemName);
  void OnClick(ViewId g);

  TouchGame* touchGame = nullptr;  // the board controller on "gridbg"
  ViewId CoinShop;                 // the coin shop panel "panelBuyCoins"
  ViewId Black;                    // the dark overlay behind panels
  ViewId lbName, lbCost, lbDetail;
  ViewId btnBuy, btnYes, btnNo;
  int32_t allmatchcost = 200;
  int32_t bombcost = 75;
  int32_t shovecost = 100;
  int32_t undocost = 150;

  // The coins an item costs; 0 for any other name.
  int32_t costOf(std::string_view itemName) const;

 private:
  // The scene objects, looked up when first needed: the item taps reach a panel that is still
  // hidden, so its start may not have run yet.
  void findParts();
  TouchGame* board();
  // Takes the price and adds one to the stock; false when the coins no longer reach it.
  bool buy();
  void close();
};

}  // namespace gd
