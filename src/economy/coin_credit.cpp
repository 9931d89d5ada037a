/*
 * Moves coin totals between the preference store, the profile's GameData and the labels on screen.
 * loadStoredCoins replaces cCoin instead of adding to it, so it belongs before a creditCoins call
 * that must build on the stored total. showCoins only reads the profile and writes its text
 * through setLabel.
 */
#include "economy/coin_credit.h"

#include "audio/game_manager.h"
#include "economy/shop_settings.h"
#include "platform/decimal.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "screens/screen_ops.h"

namespace gd::economy {

namespace {
constexpr int64_t kFreshCoins = 300;  // what a profile that never played holds
}  // namespace

void creditCoins(Engine& engine, int64_t coins) {
  engine.services().get<GameData>().addCoins(coins);
  GameManager::of(engine)->playSfx("getcoin");
}

void loadStoredCoins(Engine& engine) {
  PrefStore* prefs = engine.platform().prefs;
  if (!prefs) return;
  // HasKey tells a total that was never stored from a stored zero: the first gives 300 coins, the
  // second 0.
  if (!prefs->HasKey(keys::kCoin)) {
    engine.services().get<GameData>().cCoin = kFreshCoins;
    return;
  }
  const std::string text = prefs->GetString(keys::kCoin, "");
  if (auto stored = parseInt64(text)) {
    engine.services().get<GameData>().cCoin = *stored;
  } else {
    engine.log().warn("stored coins \"" + text + "\" are not a number; keeping " +
                      decimal(engine.services().get<GameData>().cCoin));
  }
}

void showCoins(Engine& engine) {
  setLabel(engine, engine.find(kMoneyView),
           decimal(engine.services().get<GameData>().coinsOnShow(engine.time())));
}

void setLabel(Engine& engine, ViewId root, const std::string& text) {
  if (View* v = engine.get(screens::labelIn(engine, root))) v->label.text = text;
}

}  // namespace gd::economy
