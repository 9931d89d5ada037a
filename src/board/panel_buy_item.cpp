/*
 * Shows one power-up item for sale and handles the panel's three buttons. The item on offer is
 * held by name in the shared Round as cBuyItem: refreshInfo fills the panel for the name it is
 * given, while a purchase reads the name back from Round. A tap on "USE" buys the item, closes the
 * panel and passes the name to the board; the other two buttons leave without buying. The lookups
 * above the class serve any code that needs an item by button name or tile code.
 */
#include "board/panel_buy_item.h"

#include <algorithm>
#include <array>

#include "audio/game_manager.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "profile/round.h"

namespace gd {

namespace {

// Prices and descriptions are not in this table: a new item also needs a branch in costOf, or it
// sells for 0 coins, and one in refreshDetail.
constexpr std::array<ShopItem, 4> kItems{{
    {"allfit", 101, &GameData::nAllFit, keys::kNAllFit, "redplus1", "stock1", "All Match"},
    {"bomb", 102, &GameData::nBomb, keys::kNBomb, "redplus2", "stock2", "Bomb"},
    {"shove", 103, &GameData::nShove, keys::kNShove, "redplus3", "stock3", "Shove"},
    {"undo", 0, &GameData::nUndo, keys::kNUndo, "redplus4", "stock4", "Undo"},
}};

// A part's text sits on the part itself or, for a button drawn as a sprite, on its child "Label".
ViewId textOf(Engine& engine, ViewId part) {
  const View* v = engine.get(part);
  // A missing part comes back unchanged, so setText finds no view and does nothing.
  if (!v || v->label.present) return part;
  const ViewId child = engine.views().findChild(part, "Label");
  return child ? child : part;
}

void setText(Engine& engine, ViewId part, const std::string& text) {
  if (View* v = engine.get(textOf(engine, part))) {
    v->label.present = true;
    v->label.text = text;
  }
}

}  // namespace

const ShopItem* shopItem(std::string_view name) {
  for (const ShopItem& item : kItems) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

const ShopItem* shopItemOf(int32_t code) {
  for (const ShopItem& item : kItems) {
    // Undo carries code 0, so without the first test a lookup of 0 would return it.
    if (code != 0 && item.code == code) return &item;
  }
  return nullptr;
}

std::span<const ShopItem> shopItems() {
  return kItems;
}

// Zero or a negative count gives an empty text; 12 is cut to 9 and gains the plus, giving "x9+".
std::string stockText(int32_t held) {
  constexpr int32_t kMostShown = 9;
  if (held <= 0) return "";
  std::string text = "x";
  text += std::to_string(std::min(held, kMostShown));
  if (held > kMostShown) text += "+";
  return text;
}

PanelBuyItem::PanelBuyItem() {
  operation("OnClick", [this](const Invocation& how) { OnClick(how.control); });
}

void PanelBuyItem::start() {
  findParts();
  board();
}

void PanelBuyItem::findParts() {
  Engine& e = engine();
  const ViewId panel = self();
  CoinShop = e.need("panelBuyCoins");
  Black = e.need("Black");
  lbName = e.views().findChild(panel, "lbName");
  lbCost = e.views().findChild(e.views().findChild(panel, "coin"), "lbCost");
  lbDetail = e.views().findChild(panel, "lbDetail");
  btnBuy = e.views().findChild(panel, "btnMoneyBuy");
  btnYes = e.views().findChild(panel, "btnYes");
  btnNo = e.views().findChild(panel, "btnNo");
}

TouchGame* PanelBuyItem::board() {
  // The lookup repeats on later calls until it finds a controller, then the pointer is kept.
  if (!touchGame) touchGame = engine().behaviour<TouchGame>(engine().find("gridbg"));
  return touchGame;
}

int32_t PanelBuyItem::costOf(std::string_view itemName) const {
  if (itemName == "allfit") return allmatchcost;
  if (itemName == "bomb") return bombcost;
  if (itemName == "shove") return shovecost;
  if (itemName == "undo") return undocost;
  return 0;
}

void PanelBuyItem::refreshInfo(const std::string& itemName) {
  findParts();
  Engine& e = engine();
  setText(e, btnBuy, "SHOP");
  setText(e, btnYes, "USE");
  setText(e, btnNo, "BACK");

  const ShopItem* item = shopItem(itemName);
  const int32_t cost = costOf(itemName);
  if (item) setText(e, lbName, std::string(item->shopName));
  // Exactly enough is enough: 75 coins against a cost of 75 offers "USE", 74 offers "SHOP".
  const bool tooFew = service<GameData>().cCoin < cost;
  e.setActive(btnBuy, tooFew);
  e.setActive(btnYes, !tooFew);
  setText(e, lbCost, "-" + std::to_string(cost));
  refreshDetail(itemName);
}

void PanelBuyItem::refreshDetail(const std::string& itemName) {
  const char* text = nullptr;
  if (itemName == "allfit") {
    text = "ADD AN ALL MATCH BETWEEN SIMILAR NUMBERS AND\nMATCH THEM EASILY !";
  } else if (itemName == "bomb") {
    text = "DESTROY A NUMBER\nIF YOU DON'T NEED IT !";
  } else if (itemName == "shove") {
    text = "PICK UP A NUMBER FROM THE BOARD AND ADD IT ANYWHERE YOU NEED !";
  } else if (itemName == "undo") {
    text = "TAKE BACK YOUR LAST MOVE:\nTHE SAME NEXT NUMBER COMES AGAIN !";
  }
  // An unknown name leaves the previous description standing.
  if (text) setText(engine(), lbDetail, text);
}

void PanelBuyItem::OnClick(ViewId g) {
  if (service<Round>().isWin || service<Round>().isFail) return;
  GameManager::of(*this)->playSfx("select");
  const View* pressed = engine().get(g);
  if (!pressed) return;
  const std::string& name = pressed->name();
  if (name == "btnYes") {
    // Copied first because close() clears cBuyItem, and the board still needs the name afterwards.
    const std::string bought = service<Round>().cBuyItem;
    const bool paid = buy();
    // Closes even when the purchase was refused, and unlocks the board before the item is put in
    // hand.
    close();
    // One tap answers "USE": the item bought is in hand at once.
    if (TouchGame* game = board(); paid && game) game->touchItems(bought);
  } else if (name == "btnNo") {
    close();
  } else if (name == "btnMoneyBuy") {
    GameManager::of(*this)->playSfx("shop");
    findParts();
    engine().setActive(CoinShop, true);
    // Unlike close(), this path leaves Black alone and keeps the board locked, since another panel
    // takes over.
    service<Round>().cBuyItem.clear();
    engine().setActive(self(), false);
    service<Round>().isLock = Round::Lock::Panel;
  }
}

// "USE" buys one of the open item; the caller then puts it in hand.
bool PanelBuyItem::buy() {
  GameData& data = service<GameData>();
  const ShopItem* item = shopItem(service<Round>().cBuyItem);
  if (!item) return false;
  const int32_t cost = costOf(item->name);
  // The button was offered when the coins reached the cost; should they have dropped since,
  // the purchase is refused rather than leaving the player in debt.
  if (data.cCoin < cost) {
    engine().log().warn("item \"" + service<Round>().cBuyItem + "\" not bought: " +
                        std::to_string(data.cCoin) + " coins no longer reach its cost");
    return false;
  }
  // A count stored below zero is damage, not a debt the purchase pays off.
  data.*item->held = std::max(data.*item->held, 0) + 1;
  // The raised count is stored before the coins are taken; a held count of -2 is stored as 1.
  engine().platform().prefs->SetInt(item->key, data.*item->held);
  data.addCoins(-cost);
  // Must run before close(), while cBuyItem still names the item.
  if (TouchGame* game = board()) game->itemBought(service<Round>().cBuyItem);
  return true;
}

void PanelBuyItem::close() {
  findParts();
  service<Round>().cBuyItem.clear();
  engine().setActive(self(), false);
  engine().setActive(Black, false);
  service<Round>().isLock = Round::Lock::Unlocked;
}

}  // namespace gd
