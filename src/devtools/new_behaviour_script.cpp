/*
 * Resolves a configured view name to an id once in start, then rewrites that view's fifth child
 * label in place on each update.
 */
#include "devtools/new_behaviour_script.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/log.h"

namespace gd::devtools {

void NewBehaviourScript::configure(const LayoutParams& params) {
  playerName_ = params.value("Player", playerName_);
}

void NewBehaviourScript::start() {
  // An id already set in Player wins over the configured name.
  if (!Player && !playerName_.empty()) Player = engine().find(playerName_);
}

void NewBehaviourScript::update() {
  const View* player = engine().get(Player);
  if (!player || player->children().size() < 5) {
    // The flag is not cleared again, so later gaps stay silent.
    if (!complained_) {
      engine().log().warn("NewBehaviourScript: Player has no fifth child to lower-case");
      complained_ = true;
    }
    return;
  }
  View* fifth = engine().get(player->children()[4]);
  if (!fifth) return;
  for (char& c : fifth->label.text) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
}

}  // namespace gd::devtools
