#pragma once
// MainScript: the game scene's controls, on the view "PanelMain" beside the board. It counts
// the seconds played, dispatches the scene's buttons by name through a table (buttonHandler), opens
// and closes the coin-shop and video panels, fades the scene in and out, and records a won level:
// a quest's stars by the placements it took, and its score with the placements left. The board
// never calls it: both sides read the profile's isWin, isFail and isLock.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace gd {

class MainScript : public Behaviour {
 public:
  MainScript();
  // Params: the view names of the panels when they differ from the field names
  // ("panelBuyItems": the item shop of the board).
  void configure(const LayoutParams& params) override;
  void start() override;

  void buttonHandler(ViewId control);
  void ShowShop();
  void HideShop();
  void ShowVideo();
  void HideVideo();
  void gameWin(bool directWin);
  void gameFailed();
  void NewGame();
  void fadeIn(const std::string& levelname);
  void fadeOut();
  void loadnewlevel(const std::string& levelname);

  int32_t timeCount = 0;
  ViewId panelBuyCoins, panelBuyItems, panelHelp, panelVideo, mask, Black;

 private:
  // One of the scene's buttons: its view name and its answer to a tap.
  struct Control {
    std::string_view name;
    void (*answer)(MainScript& hud);
  };
  static const Control kControls[];

  void waitAsecond();
  // A panel over the black cover, holding the board while it is open.
  void openBehindBlack(ViewId panel, std::string_view sound);
  void closeBehindBlack(ViewId panel);
  void reloadScene();
  // The won level's record: a quest's stars and level score, or for a level without a quest
  // (the endless game) its score alone.
  void recordLevel();

  std::string panelBuyItemsName_ = "panelBuyItems";
};

// The HUD controller of the current game scene (on "PanelMain"), or nullptr outside one.
MainScript* findMainScript(Engine& engine);

}  // namespace gd
