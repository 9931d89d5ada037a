// Starting a one-shot effect through the audio manager: the facade's gates, the player's new
// source and the backend's voice, beside the bare backend start as its lower bound. The
// player's trimming loop runs between batches of ten effects (about 85 a second, far more than
// the game ever plays; the loop trims at most 150 a second).

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "audio/game_manager.h"
#include "audio/register_audio.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"

namespace {

struct World {
  gd::AssetFiles files{
      {"parts/music.json",
       R"({"views": [{"name": "music", "persistent": true, "behaviours": ["musicScript"]}]})"},
      {"scenes/startscene.json", R"({"views": [{"include": "parts/music.json"}]})"}};
  gd::Log log;
  gd::PrefStore prefs{log};
  gd::RecordingAudio audio;
  gd::GameData profile{&prefs};
  std::unique_ptr<gd::Engine> engine;
  std::unique_ptr<gd::GameManager::Session> audioSession;

  World() {
    log.setEcho(false);
    gd::Platform p;
    p.log = &log;
    p.prefs = &prefs;
    p.audio = &audio;
    gd::serveAssets(p, files);
    engine = std::make_unique<gd::Engine>(std::move(p));
    audioSession = std::make_unique<gd::GameManager::Session>(*engine, profile);
    engine->services().provide(profile);
    engine->services().provide(*audioSession);
    gd::registerAudio(*engine);
    engine->loadScene("startscene");
    engine->frame({});
  }
  ~World() { engine.reset(); }
  // About a trim check's worth of frames; the recorded names are dropped as the driver does.
  void settle() {
    for (int i = 0; i < 7; ++i) engine->frame({});
    audio.drainStarted();
  }
};

void BM_PlaySfx(benchmark::State& state) {
  World world;
  gd::GameManager* gm = world.audioSession->facade();
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gm->playSfx("click"));
    if (++n == 10) {
      state.PauseTiming();
      world.settle();
      n = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PlaySfx);

void BM_BackendStartLowerBound(benchmark::State& state) {
  gd::RecordingAudio audio;
  int n = 0;
  gd::VoiceId voices[30];
  for (auto _ : state) {
    voices[n] = audio.start("click", false);
    if (++n == 30) {
      state.PauseTiming();
      for (gd::VoiceId v : voices) audio.release(v);
      audio.drainStarted();
      n = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BackendStartLowerBound);

}  // namespace
