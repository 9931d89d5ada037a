// The power-up items: a tap on a held item turns the current tile into its special tile (or, for
// Undo, takes back the last turn); a tap on an item not held opens the item shop for it. Each
// button shows how many the player holds.
#include "audio/game_manager.h"
#include "board/panel_buy_item.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "profile/round.h"
#include "rules/move_log.h"

namespace gd {

namespace {
constexpr double kEffectSeconds = 1.0;
}  // namespace

void TouchGame::touchItems(const std::string& itemName) {
  GameData& data = service<GameData>();
  if (round_.isTutorial || round_.isWin || round_.isFail || round_.isLock == Round::Lock::HudShop)
    return;
  GameManager::of(*this)->playSfx("select");

  PanelBuyItem* panel = engine().behaviour<PanelBuyItem>(buyItemPanel);
  const ShopItem* item = shopItem(itemName);
  if (!item) return;
  if (itemName == "undo") {
    // Nothing is sold for a turn that cannot be taken back.
    if (const std::string why = undoRefusal(); !why.empty()) return refuseUndo(why);
    if (data.nUndo > 0) {
      undoLastTurn();
      return;
    }
  }
  if (data.*item->held > 0) {
    recordMove(Move::inHand(item->code));
    generateSpecial(item->code);
    data.*item->held -= 1;
    prefs().SetInt(item->key, data.*item->held);
    showStock(*item);
    // The slots now hold the item, which an undo of the turn before would take away.
    undo_.reset();
    turnStart_.reset();
  } else {
    engine().setActive(buyItemPanel, true);
    engine().setActive(Black, true);
    round_.isLock = Round::Lock::Panel;
    round_.cBuyItem = itemName;
    refreshItemIcon(itemName);
  }
  // The hidden panel is kept current too, so that it opens right next time.
  if (panel) panel->refreshInfo(itemName);
  saveReadyJew();
}

std::string TouchGame::undoRefusal() const {
  if (round_.isTutorial) return "No undo in the tutorial";
  if (round_.isWin || round_.isFail) return "The game is over";
  if (!undo_) return "Only the last move can be undone";
  return "";
}

void TouchGame::refuseUndo(const std::string& why) {
  sfx("wrong");
  showScore(why, popupAbove({2, 0}), 2);
}

bool TouchGame::undoLastTurn() {
  if (round_.isLock != Round::Lock::Unlocked) return false;
  if (const std::string why = undoRefusal(); !why.empty()) {
    refuseUndo(why);
    return false;
  }
  GameData& data = service<GameData>();
  PrefStore& store = prefs();
  if (data.nUndo > 0) {
    data.nUndo -= 1;
    store.SetInt(keys::kNUndo, data.nUndo);
  }
  undo_->restore(store);
  data.addCoins(-undo_->coinsPaid);
  undo_.reset();
  turnStart_.reset();
  // The scene reads the game back as it stood, in this same frame's commit.
  engine().loadScene(engine().sceneName());
  return true;
}

void TouchGame::generateSpecial(int32_t itemNo) {
  Engine& e = engine();
  const Vec3 at = e.views().worldPosition(ready0);
  const ViewId special = e.instantiate(tileTemplate(itemNo), at);
  e.destroy(readyJew0);
  readyJew0 = special;
  cJewNo = itemNo;
  scaleCurrentTile();

  const ViewId effect = e.clone(activeitemanim, {});
  if (effect) {
    e.views().rename(effect, "texplode");
    e.views().setWorldPosition(effect, at);
    e.setActive(effect, true);
    e.destroyAfter(effect, kEffectSeconds);
  }
  syncCJew();
}

void TouchGame::refreshItemIcon(const std::string& itemName) {
  const View* row = engine().get(buyItemContainer);
  if (!row) return;
  for (ViewId child : row->children()) {
    if (View* icon = engine().get(child)) icon->sprite.shown = icon->name() == itemName;
  }
}

void TouchGame::showStock(const ShopItem& item) {
  Engine& e = engine();
  const int32_t held = service<GameData>().*item.held;
  e.setActive(e.need(item.badge), held <= 0);
  const ViewId stock = e.need(item.stock);
  e.setActive(stock, held > 0);
  setLabel(e.views().findChild(stock, "Label"), stockText(held));
}

void TouchGame::itemBought(const std::string& itemName) {
  if (const ShopItem* item = shopItem(itemName)) showStock(*item);
  GameData& data = service<GameData>();
  // The purchase has already taken its price through the profile, which stored the coins.
  setLabel(lbCoinView, std::to_string(data.cCoin));
}

}  // namespace gd
