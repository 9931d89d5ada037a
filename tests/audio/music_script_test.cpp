/*
 * Tests the player that owns the audio sources, partly directly and partly through the GameManager
 * facade. Looping clips keep one source per name, while each one-shot gets a new source that also
 * joins asgroups, the list that periodic trimming shortens from its oldest end. Trimming runs on
 * game time, so these tests advance frames before they look at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/game_manager_fixture.h"

namespace gd::testing {
namespace {

// Three sources remain after five calls: the loop is shared, the two clicks are separate, and the
// empty name gives 0 and adds nothing.
TEST_F(AudioTest, LoopingSourcesAreReusedAndOneShotsAreNew) {
  start();
  MusicScript& p = player();
  const AudioSource loop = p.PlayAudioClip("bg_music", true);
  EXPECT_EQ(p.PlayAudioClip("bg_music", true), loop);
  const AudioSource a = p.PlayAudioClip("click", false);
  const AudioSource b = p.PlayAudioClip("click", false);
  EXPECT_NE(a, b);
  EXPECT_EQ(p.asgroups(), (std::vector<AudioSource>{a, b}));
  EXPECT_EQ(p.PlayAudioClip("", false), 0u);
  EXPECT_EQ(p.sources().size(), 3u);
}

// The view is moved before the clip is played, since the new source takes its position from the
// view.
TEST_F(AudioTest, SourcesAreSetUpAtTheMusicObject) {
  Engine& e = start();
  const ViewId music = e.find("music");
  e.get(music)->position = {1, 2, 0};
  const AudioSource id = player().PlayAudioClip("select", false);
  const MusicScript::Source& s = player().sources().back();
  EXPECT_EQ(s.id, id);
  EXPECT_EQ(s.clip, "select");
  EXPECT_FALSE(s.loop);
  EXPECT_FLOAT_EQ(s.minDistance, 1.0f);
  EXPECT_FLOAT_EQ(s.maxDistance, 50.0f);
  EXPECT_EQ(s.rolloff, MusicScript::Rolloff::Linear);
  EXPECT_EQ(s.position, (Vec3{1, 2, 0}));
  EXPECT_TRUE(audio.isPlaying(id));
}

// The limit is strict: 30 stay, 31 drop to 16, and 45 drop to 30, which no longer exceeds the
// limit. The first survivor is then shots[15]. The looping music is outside the count, so the
// backend holds one voice more than asgroups.
TEST_F(AudioTest, TrimmingDestroysTheFifteenOldestOnceMoreThanThirtyLive) {
  struct Case {
    int oneShots;
    std::size_t remaining;
  };
  for (const Case c : {Case{30, 30}, Case{31, 16}, Case{45, 30}}) {
    SCOPED_TRACE(c.oneShots);
    // Resets the engine between cases, so voices from the case before do not add to the live
    // count.
    TearDown();
    SetUp();
    start();
    MusicScript& p = player();
    const AudioSource music = p.PlayAudioClip("bg_music", true);
    std::vector<AudioSource> shots;
    for (int i = 0; i < c.oneShots; ++i) shots.push_back(p.PlayAudioClip("click", false));
    env.frames(7);  // a check every 0.1 s of game time
    EXPECT_EQ(p.asgroups().size(), c.remaining);
    EXPECT_EQ(p.asgroups().front(), shots[shots.size() - c.remaining]);
    EXPECT_TRUE(p.isPresent(music));
    EXPECT_EQ(audio.liveVoices(), c.remaining + 1);
    if (c.remaining < static_cast<std::size_t>(c.oneShots)) {
      EXPECT_FALSE(p.isPresent(shots[0]));
    }
  }
}

// With timeScale at 0, even 30 frames bring no check, so all 31 one-shots stay; once time runs
// again, 15 of them go.
TEST_F(AudioTest, TrimmingWaitsForGameTime) {
  Engine& e = start();
  for (int i = 0; i < 31; ++i) player().PlayAudioClip("click", false);
  e.timeScale = 0;
  env.frames(30);
  EXPECT_EQ(player().asgroups().size(), 31u);
  e.timeScale = 1;
  env.frames(7);
  EXPECT_EQ(player().asgroups().size(), 16u);
}

// level1 has no views of its own, so the "music" found there can only be the one carried over. The
// unforced repeat adds no start, which keeps the log at one.
TEST_F(AudioTest, MusicViewSurvivesSceneChangesAndTheMusicGoesOn) {
  Engine& e = start();
  gm().playMusic("bg_music", false);
  const ViewId music = e.find("music");
  e.loadScene("level1");
  env.frames(2);
  EXPECT_EQ(e.sceneName(), "level1");
  EXPECT_EQ(e.find("music"), music);
  EXPECT_TRUE(audio.isPlaying(gm().bgMusic));
  gm().playMusic("bg_music", false);
  EXPECT_EQ(audio.started().size(), 1u);
}

TEST_F(AudioTest, DidCacheInterstitialEventLogsAndMarks) {
  start();
  EXPECT_FALSE(player().CBisCached);
  player().didCacheInterstitialEvent("home");
  EXPECT_TRUE(player().CBisCached);
  EXPECT_TRUE(env.logged("didCacheInterstitialEvent: home"));
}

// Both the looping voice and the one-shot must be released with the view, and a later effect
// request must give 0 instead of reaching the destroyed player.
TEST_F(AudioTest, DestroyingThePlayerReleasesItsVoicesAndSilencesTheFacade) {
  Engine& e = start();
  gm().playMusic("bg_music", false);
  gm().playSfx("click");
  e.destroy(e.find("music"));
  env.frames(1);
  EXPECT_EQ(audio.liveVoices(), 0u);
  EXPECT_EQ(gm().playSfx("click"), 0u);
}

}  // namespace
}  // namespace gd::testing
