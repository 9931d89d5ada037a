/*
 * Drives the GameManager facade in a headless engine and compares its bookkeeping with what the
 * recording backend really has playing. Requests go from the facade to the player behind the
 * "music" view and on to the backend, which logs the clips it starts. drainStarted() hands that
 * log over and empties it, so a later check sees only newer starts. The facade and player are
 * reached only after start() has built the session and loaded a scene. A source id of 0 means that
 * nothing was started.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>
#include "audio/game_manager_fixture.h"

#include "platform/pref_store.h"

namespace gd::testing {
namespace {

using Clips = std::vector<std::string>;

// The name decides whether a request is a repeat: without force a repeat starts nothing, and with
// force the same source starts over, so the player still holds one source.
TEST_F(AudioTest, SameMusicTwiceIsNotRestartedButForceRestartsIt) {
  start();
  gm().playMusic("bg_music", false);
  EXPECT_EQ(audio.drainStarted(), Clips{"bg_music"});
  gm().playMusic("bg_music", false);
  EXPECT_TRUE(audio.drainStarted().empty());
  gm().playMusic("bg_music", true);
  EXPECT_EQ(audio.drainStarted(), Clips{"bg_music"});
  EXPECT_EQ(player().sources().size(), 1u);  // restarted, not a second source
  EXPECT_TRUE(audio.isPlaying(gm().bgMusic));
  EXPECT_EQ(gm().musicName, "bg_music");
}

// Three requests for two names leave two sources: going back to bg_music must give the id it had
// before, not a third source.
TEST_F(AudioTest, AnotherMusicStopsTheCurrentAndReusesSourcesByName) {
  start();
  gm().playMusic("bg_music", false);
  const AudioSource menu = gm().bgMusic;
  gm().playMusic("bgmusic", false);
  EXPECT_FALSE(audio.isPlaying(menu));
  EXPECT_TRUE(audio.isPlaying(gm().bgMusic));
  gm().playMusic("bg_music", false);
  EXPECT_EQ(gm().bgMusic, menu);
  EXPECT_TRUE(audio.isPlaying(menu));
  EXPECT_EQ(player().sources().size(), 2u);
}

// The flag reads the other way round from its name: isSoundOn = 1 mutes music. A muted request
// must return before it touches the current track, even with force, or the old track would stop
// with nothing to follow it.
TEST_F(AudioTest, MutedMusicLeavesTheCurrentMusicAlone) {
  start();
  gm().playMusic("bg_music", false);
  // Empties the log of the first start, so the check below sees only what the muted requests did.
  audio.drainStarted();
  profile.isSoundOn = 1;
  gm().playMusic("bgmusic", false);
  gm().playMusic("bg_music2", true);
  EXPECT_TRUE(audio.drainStarted().empty());
  EXPECT_TRUE(audio.isPlaying(gm().bgMusic));
  EXPECT_EQ(gm().musicName, "bg_music");
}

// As with music, isSfxOn = 1 means muted. The call gives id 0 and leaves no entry in currentSFX.
TEST_F(AudioTest, MutedEffectsReturnNone) {
  start();
  profile.isSfxOn = 1;
  EXPECT_EQ(gm().playSfx("click"), 0u);
  EXPECT_TRUE(audio.drainStarted().empty());
  EXPECT_TRUE(gm().currentSFX.empty());
}

// Neither name is among the fixture's clips. A failed effect leaves no mark in sfxdic, while a
// failed track still becomes musicName although bgMusic drops to 0.
TEST_F(AudioTest, MissingClipsPlayNothing) {
  start();
  gm().playMusic("bg_music", false);
  const AudioSource menu = gm().bgMusic;
  EXPECT_EQ(gm().playSfx("nosuch"), 0u);
  EXPECT_TRUE(gm().sfxdic.empty());
  // Music allowed: the current track stops and nothing takes its place.
  gm().playMusic("bg_nosuch", false);
  EXPECT_FALSE(audio.isPlaying(menu));
  EXPECT_EQ(gm().bgMusic, 0u);
  EXPECT_EQ(gm().musicName, "bg_nosuch");
}

// Both calls start a voice of their own, but the mark of 1 in sfxdic keeps the second id out of
// currentSFX, which therefore lists only the first.
TEST_F(AudioTest, AnEffectPlayedBeforeIsNotAddedToCurrentSfxAgain) {
  start();
  const AudioSource first = gm().playSfx("click");
  const AudioSource second = gm().playSfx("click");
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio.isPlaying(second));
  EXPECT_EQ(gm().currentSFX, std::vector<AudioSource>{first});
  EXPECT_EQ(gm().sfxdic.at("click"), 1);
}

// An empty name matches the player's oldest source whatever it plays. The click is started before
// the music here so that it is the one to stop.
TEST_F(AudioTest, StopMusicWithNoNameStopsOnlyTheFirstSource) {
  start();
  const AudioSource click = gm().playSfx("click");
  gm().playMusic("bg_music", false);
  const AudioSource select = gm().playSfx("select");
  gm().stopMusic("");
  EXPECT_FALSE(audio.isPlaying(click));
  EXPECT_TRUE(audio.isPlaying(gm().bgMusic));
  EXPECT_TRUE(audio.isPlaying(select));
}

// Stopping by name sets the mark to 0 but leaves the stopped id in currentSFX. The next click is
// entered again, giving {a, c}; b was never entered, because the mark was still 1 when it started.
TEST_F(AudioTest, StopMusicByNameStopsTheFirstMatchAndClearsItsMark) {
  start();
  const AudioSource a = gm().playSfx("click");
  const AudioSource b = gm().playSfx("click");
  gm().stopMusic("click");
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_TRUE(audio.isPlaying(b));
  EXPECT_EQ(gm().sfxdic.at("click"), 0);
  const AudioSource c = gm().playSfx("click");  // entered again after the mark went to 0
  EXPECT_EQ(gm().currentSFX, (std::vector<AudioSource>{a, c}));
}

// Stopping the effects clears both effect records and spares the music. Stopping the music also
// empties musicName; if the name stayed, the unforced request at the end would count as a repeat
// and start nothing.
TEST_F(AudioTest, StopBgMusicAndStopAllSfx) {
  start();
  gm().playMusic("bg_music", false);
  const AudioSource click = gm().playSfx("click");
  const AudioSource coin = gm().playSfx("getcoin");
  gm().stopAllSFX();
  EXPECT_FALSE(audio.isPlaying(click));
  EXPECT_FALSE(audio.isPlaying(coin));
  EXPECT_TRUE(gm().currentSFX.empty());
  EXPECT_TRUE(gm().sfxdic.empty());
  EXPECT_TRUE(audio.isPlaying(gm().bgMusic));
  gm().stopBGMusic();
  EXPECT_FALSE(audio.isPlaying(gm().bgMusic));
  EXPECT_EQ(gm().musicName, "");
  // Asked again without force, the stopped track starts from the top.
  gm().playMusic("bg_music", false);
  EXPECT_TRUE(audio.isPlaying(gm().bgMusic));
}

// The facade is first used while the bare scene has no "music" view. Loading a scene that has one
// does not bind it afterwards, so requests stay without effect although the engine finds the view.
TEST_F(AudioTest, WithoutTheMusicViewAtCreationEveryRequestIsIgnored) {
  Engine& e = start("bare");
  EXPECT_FALSE(gm().music);
  e.loadScene("startscene");
  env.frames(1);
  ASSERT_TRUE(e.find("music"));
  gm().playMusic("bg_music", false);
  EXPECT_EQ(gm().playSfx("click"), 0u);
  gm().stopMusic("");
  EXPECT_TRUE(audio.started().empty());
}

TEST_F(AudioTest, GetObjectByNameFindsTheLastCreated) {
  Engine& e = start();
  EXPECT_FALSE(gm().getObjectByName("nothing"));
  const ViewId older = e.build(nlohmann::json{{"name", "twin"}}, {});
  const ViewId newer = e.build(nlohmann::json{{"name", "twin"}}, {});
  EXPECT_NE(older, newer);
  EXPECT_EQ(gm().getObjectByName("twin"), newer);
}

// The best score is the sum over levels 0 to 19: 5 + 7 = 12, where counting levelScore_20 would
// give 1012. The second init() must neither sign in nor log again, hence one sign-in and exactly
// two matching lines.
TEST_F(AudioTest, InitLoadsTheProfileOnceAndLogs) {
  env.prefs.SetInt("levelScore_0", 5);
  env.prefs.SetInt("levelScore_19", 7);
  env.prefs.SetInt("levelScore_20", 1000);  // beyond the last level: not counted
  env.prefs.SetInt("levelPassed", 4);
  env.prefs.SetInt("sound", 1);
  start();
  int signIns = 0;
  session->gameCenterSignIn = [&signIns](Engine&) { ++signIns; };
  gm().init();
  gm().init();
  EXPECT_EQ(signIns, 1);
  EXPECT_TRUE(gm().inited);
  const GameData& data = profile;
  EXPECT_EQ(data.levelPassed, 4);
  EXPECT_EQ(data.cLevel, 4);
  EXPECT_EQ(data.isSoundOn, 1);
  std::vector<std::string> lines;
  for (const std::string& line : env.log.pending()) {
    if (line.find("bestScore is:") != std::string::npos ||
        line.find("current passed level") != std::string::npos) {
      lines.push_back(line);
    }
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("bestScore is:12"), std::string::npos);
  EXPECT_NE(lines[1].find("current passed level = 4"), std::string::npos);
}

TEST_F(AudioTest, TransactionsRestoredOnlyLogs) {
  start();
  gm().onTransactionsRestored(true);
  EXPECT_TRUE(env.logged("Transactions restored."));
}

// Once the view is destroyed, gm() shows a facade back in its initial state, with inited false and
// no music name, and effects give 0.
TEST_F(AudioTest, ThePlayerGoingDropsTheFacade) {
  Engine& e = start();
  gm().playMusic("bg_music", false);
  gm().init();
  EXPECT_EQ(gm().musicName, "bg_music");
  e.destroy(e.find("music"));
  env.frames(1);
  EXPECT_FALSE(gm().inited);
  EXPECT_EQ(gm().musicName, "");
  EXPECT_FALSE(gm().music);
  EXPECT_EQ(gm().playSfx("click"), 0u);
}

}  // namespace
}  // namespace gd::testing
