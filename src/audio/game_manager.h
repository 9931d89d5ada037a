#pragma once
// GameManager: the process-wide facade for music and sound effects. Every screen asks it for a
// clip by name; it gates music and effects on the player's two settings, keeps the current
// background music so that asking for it again does not restart it, and hands the actual
// playing to the musicScript on the persistent view "music". It also runs the one-time start-up
// load of the profile and carries the game's do-nothing advertising and purchase hooks.
//
// It reaches the engine only through bind(), done once by the composition root.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/music_script.h"
#include "platform/view.h"

namespace gd {

class Engine;

class GameManager {
 public:
  // Creates the facade on first use (looking up "music" then) and returns it.
  static GameManager* getInstance();
  // The engine whose views the facade looks in. Binding another engine (or nullptr) starts
  // afresh: the facade is dropped, since its view and source handles belong to the old engine,
  // and the profile loader runs again, as the new engine's session has a fresh profile.
  static void bind(Engine* engine);
  // Drops the binding when it is `engine` (the engine is going away).
  static void unbind(Engine* engine);
  // Tests: no facade, no engine, the profile loader not yet run.
  static void resetInstance();
  // The game-services sign-in that the profile loader starts, handed the bound engine (none is
  // started without one); installed by the game services.
  static inline std::function<void(Engine&)> gameCenterSignIn;

  void initSth();
  void playMusic(std::string_view str, bool isforce);
  AudioSource playSfx(std::string_view str);
  void stopMusic(std::string_view musicName);
  void stopBGMusic();
  void stopAllSFX();
  ViewId getObjectByName(std::string_view objname) const;
  // The profile loader: the start-up load of the profile, once per process.
  void init();
  void initGameCenter();

  // Advertising, purchase and localisation hooks of the mobile build: nothing to do here.
  void toggleSound() {}
  void initLocalize() {}
  void initInterestitial() {}
  void showInterestitial(bool) {}
  void onInterstitialReadyed() {}
  void showBanner() {}
  void setBannerVisible(bool) {}
  void buy(int32_t) {}
  void onTransactionsRestored(bool success);

  // The player on `music`, or nullptr when that view (or its player) is gone.
  MusicScript* player() const;

  const std::string LOCATION_TOP = "isNTop";
  ViewId music;
  std::vector<AudioSource> currentSFX;
  std::map<std::string, int32_t, std::less<>> sfxdic;
  AudioSource bgMusic = 0;
  std::string musicName;
  static inline bool inited = false;
  std::string fontName;
  bool noToggleSound = false;
  bool isAuthored = false;
  int32_t isVis = 1;
  bool isCached = false;
  bool showAfterCache = false;
  bool isInited = false;
  int32_t selectedItemIndex = 0;

 private:
  GameManager() = default;
  // The clip of that name, or "" when the game has none.
  std::string_view loadClip(std::string_view name) const;
  bool present(AudioSource source) const;

  static inline std::unique_ptr<GameManager> instance;
  static inline Engine* engine_ = nullptr;
};

}  // namespace gd
