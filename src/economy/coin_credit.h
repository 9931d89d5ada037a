#pragma once
// Coins paid by the shop and the videos: added to the profile and stored at once.

#include <cstdint>
#include <string>

#include "platform/engine.h"

namespace gd::economy {

// Adds `coins` to GameData.cCoin, stores the total under "coin" and plays "getcoin".
void creditCoins(Engine& engine, int64_t coins);
// Takes the stored coin total into the profile. Outside the game scene the profile's coins are
// not loaded, and a credit there must build on the stored total rather than on zero.
void loadStoredCoins(Engine& engine);
// Shows the coins on show (GameData::coinsOnShow) in the coin label under "money", when the
// scene has one.
void showCoins(Engine& engine);
// Sets the text of the first label in root's subtree, when there is one.
void setLabel(Engine& engine, ViewId root, const std::string& text);

}  // namespace gd::economy
