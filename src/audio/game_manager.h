#pragma once
// GameManager: the session's facade for music and sound effects. Every screen asks it for a
// clip by name; it gates music and effects on the player's two settings, keeps the current
// background music so that asking for it again does not restart it, and hands the actual
// playing to the musicScript on the persistent view "music". It also runs the one-time start-up
// load of the profile and carries the game's do-nothing advertising and purchase hooks.
//
// It reaches the engine only through its Session, which the composition root makes and hands to
// the engine's services.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/music_script.h"
#include "platform/behaviour.h"
#include "platform/view.h"

namespace gd {

class Engine;
class GameData;

class GameManager {
 public:
  // The facade of the session `behaviour` runs in, made on first use (looking up "music" then).
  static GameManager* of(const Behaviour& behaviour);
  static GameManager* of(Engine& engine);

  // One engine's side of the facade, owned by the composition root and bound with a Use. The
  // facade it hands out is dropped when the music player goes (its handles point into that
  // player); what is asked of it afterwards does nothing.
  class Session {
   public:
    Session(Engine& engine, GameData& profile);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // This session's facade, made on first use.
    GameManager* facade();

    // The game-services sign-in that the profile loader starts, handed the engine; installed by
    // the game services.
    std::function<void(Engine&)> gameCenterSignIn;

   private:
    friend class GameManager;
    Engine* engine_;
    GameData* profile_;
    std::unique_ptr<GameManager> facade_;
  };
  // The music player on `engine` is going: the facade and its engine are dropped.
  static void playerGone(Engine& engine);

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
  bool inited = false;  // the profile loader has run
  std::string fontName;
  bool noToggleSound = false;
  bool isAuthored = false;
  int32_t isVis = 1;
  bool isCached = false;
  bool showAfterCache = false;
  bool isInited = false;
  int32_t selectedItemIndex = 0;

 private:
  explicit GameManager(Session& session)
      : session_(session), engine_(session.engine_), profile_(*session.profile_) {}
  // The clip of that name, or "" when the game has none.
  std::string_view loadClip(std::string_view name) const;
  bool present(AudioSource source) const;

  Session& session_;
  Engine* engine_;
  GameData& profile_;  // whose sound settings gate the music and the effects
};

}  // namespace gd
