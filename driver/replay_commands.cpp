/*
 * Opens a replay from its code and plays it on by running game frames until the turn counter or
 * the finished flag changes. Each handler looks the replay service up anew and returns an error
 * when it is absent. Stepping and running to the end need an active replay and both finish by
 * describing it in the answer.
 */
#include "driver/replay_commands.h"

#include <nlohmann/json.hpp>

#include "game/session.h"
#include "replay/replays.h"

namespace gd {

namespace {

// However long a game, each of its turns takes a few seconds of game time at most.
constexpr int kFramesPerTurn = 600;

Replays* replays(CommandCall& call) {
  return call.session.engine().services().find<Replays>();
}

}  // namespace

std::string replayOpen(CommandCall& call) {
  Replays* r = replays(call);
  if (!r) return "no replays in this session";
  const std::string back = call.session.engine().sceneName();
  if (std::string why = r->openCode(call.words[1], back.empty() ? "MainMenu" : back); !why.empty())
    return why;
  call.frames(2);
  return "";
}

std::string replayStep(CommandCall& call) {
  Replays* r = replays(call);
  if (!r || !r->active()) return "no replay is open";
  const int64_t from = r->turn();
  r->stepForward();
  // Stops at the first change of turn, at the replay's end, or after 600 frames, which is ten
  // seconds at 1/60 s.
  for (int i = 0; i < kFramesPerTurn && r->turn() == from && !r->finished(); ++i) call.frames(1);
  // The turn's monster steps play out too.
  call.frames(30);
  describeReplay(call.session.engine(), call.answer);
  return "";
}

std::string replayEnd(CommandCall& call) {
  Replays* r = replays(call);
  if (!r || !r->active()) return "no replay is open";
  r->runToEnd();
  const ReplayGame* game = r->game();
  // A game of 10 moves gets 600 * 12 = 7200 frames. The cast makes the product 64-bit, so a long
  // move list cannot overflow an int.
  const int64_t limit = kFramesPerTurn * (static_cast<int64_t>(game->moves.size()) + 2);
  for (int64_t i = 0; i < limit && !r->finished(); ++i) call.frames(1);
  describeReplay(call.session.engine(), call.answer);
  if (!r->finished()) return "the replay did not reach its end";
  return "";
}

void describeReplay(Engine& engine, nlohmann::json& answer) {
  const Replays* r = engine.services().find<Replays>();
  if (!r || !r->active()) return;
  answer["replayTurn"] = r->turn();
  // Both branches are json because the conditional needs one type; the default-made value is
  // written as null.
  answer["replayMatches"] = r->matches() ? nlohmann::json(*r->matches()) : nlohmann::json();
  answer["replay"] = {{"mode", r->game()->mode},    {"level", r->game()->level},
                      {"turns", r->game()->turns},  {"playing", r->playing()},
                      {"speed", r->speed()},        {"verdict", r->verdictText()}};
}

}  // namespace gd
