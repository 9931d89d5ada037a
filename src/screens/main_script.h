#pragma once
// MainScript: the game scene's controls, on the view "PanelMain" beside the board. It counts
// the seconds played, dispatches the scene's buttons by name through a table (buttonHandler), opens
// and closes the coin-shop and video panels, fades the scene in and out, and records a won level
// against the clock. The board never calls it: both sides read the profile's isWin, isFail and
// isLock.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace gd {

class MainScript : public Behaviour {
 public:
  static constexpr int32_t kTimeScoreBase = 600;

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

  // Stars for a level won after `seconds`: 3 up to 300, 2 up to 305, 1 up to 310, else 0.
  static int32_t starsFor(int32_t seconds);
  static int32_t timeScoreFor(int32_t seconds);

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
  void recordLevel(int32_t timeScore, int32_t stars);

  std::string panelBuyItemsName_ = "panelBuyItems";
};

// The HUD controller of the current game scene (on "PanelMain"), or nullptr outside one.
MainScript* findMainScript(Engine& engine);

}  // namespace gd
