/*
 * Fills the numbered rows of a coin panel with text and routes its button presses. start finds the
 * views, fixes the language and writes each row's labels through getString; OnClick2 later reads
 * the row number back from the name of the pressed button's parent. Rows are therefore tied to the
 * code by their names, "0" to "6", and not by their position in the layout.
 */
#include "economy/panel_buy_coin.h"

#include "audio/game_manager.h"
#include "platform/decimal.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "screens/screen_ops.h"

namespace gd::economy {
namespace {

constexpr double kAlertSeconds = 30;

// An entry of a table that may be shorter than the panel.
const std::string* entry(const std::vector<std::string>& table, int no) {
  // The sign test comes first because a negative number would turn into a huge index in the cast
  // below.
  if (no < 0 || no >= static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(no)];
}

// The label of the child `name` of `parent` (the child itself when it carries one).
View* childLabel(Engine& engine, ViewId parent, std::string_view name) {
  const View* p = engine.get(parent);
  if (!p) return nullptr;
  for (ViewId child : p->children()) {
    const View* c = engine.get(child);
    // Only direct children are compared, and the first one with the name decides, even if no label
    // is found in it.
    if (c && c->name() == name) return engine.get(screens::labelIn(engine, child));
  }
  return nullptr;
}

}  // namespace

PanelBuyCoin::PanelBuyCoin() {
  operation("OnClick2", [this](const Invocation& how) { OnClick2(how.control); });
  operation("hideWait", [this](const Invocation&) { hideWait(); });
}

// With the built-in English tables, row 0 gives "Get 0 coins" and a price of two spaces, "9" and a
// space. Row 1 has a discount entry but no price entry, so its price text is "".
std::string PanelBuyCoin::getString(std::string_view type, int no) const {
  const bool english = lang == "en";
  if (type == "detail") {
    if (no < 0 || no >= kRows) return "";
    const std::string coins = std::to_string(nCoin[static_cast<std::size_t>(no)]);
    return english ? "Get " + coins + " coins" : "获得" + coins + " 金币";
  }
  if (type == "lbPrice") {
    // The price tables are shorter than the panel: a row past them has no price.
    const std::string* off = entry(english ? offEN : offCN, no);
    const std::string* price = entry(english ? priceEN : priceCN, no);
    if (!off || !price) return "";
    return *off + "  " + *price + " ";
  }
  return "";
}

void PanelBuyCoin::start() {
  GameManager::of(*this)->initLocalize();
  // Must be set before the rows are filled: any value other than "en", the initial empty one
  // included, selects the Chinese texts.
  lang = "en";
  scrollpanel = engine().find("scrollpanel");
  btnBuyCoinClose = engine().find("btnBuyCoinClose");
  panelBuyAlert = engine().find("panelBuyAlert");
  const View* panel = view();
  if (!panel) return;
  for (int no = 0; no < kRows; ++no) {
    const std::string name = std::to_string(no);
    for (ViewId row : panel->children()) {
      const View* r = engine().get(row);
      if (!r || r->name() != name) continue;
      if (View* detail = childLabel(engine(), row, "lbDetail"))
        detail->label.text = getString("detail", no);
      if (View* price = childLabel(engine(), row, "lbPrice"))
        price->label.text = getString("lbPrice", no);
    }
  }
  if (View* close = engine().get(screens::labelIn(engine(), btnBuyCoinClose))) {
    close->label.text = "Cancel";
  }
}

void PanelBuyCoin::OnClick2(ViewId g) {
  const View* v = engine().get(g);
  if (!v) return;
  if (v->name() == "btnBuyCoin") {
    GameManager* audio = GameManager::of(*this);
    audio->playSfx("select");
    const View* row = engine().get(v->parent());
    // A button without a parent view and a parent whose name is not a number both end as nullopt
    // and stop at the warning.
    const std::optional<int32_t> no = row ? parseInt32(row->name()) : std::nullopt;
    if (!no) {
      engine().log().warn("PanelBuyCoin: a buy button outside a numbered row");
      return;
    }
    engine().log().info(std::to_string(*no));
    audio->buy(*no);
  } else if (v->name() == "btnBuyCoinClose") {
    screens::invokeByName(engine(), "MainScript.buttonHandler", g);
  }
}

void PanelBuyCoin::hideWait() {
  // Reading time, not an animation: the same whatever the animation setting.
  after(
      kAlertSeconds, [this] { screens::show(engine(), panelBuyAlert, false); }, Clock::Steady);
}

}  // namespace gd::economy
