/*
 * Runs the turn writer as a child process and judges what its store file holds after a kill. An
 * unkilled reference run records the state at each change; a killed run with the same seed stops
 * at its kill point, and its report is parsed from the same line format. The judgement reopens the
 * file and looks its state up in the reference history, so the reference has to reach past the
 * kill point.
 */
#include "turn_runs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "store_state.h"

namespace gd::reltest {
namespace {

std::vector<std::string> writerArgv(const WriterArgs& a) {
  std::vector<std::string> v = {GD_TURN_WRITER, "--prefs", a.prefsPath, "--seed",
                                std::to_string(a.seed)};
  if (a.perChange) v.emplace_back("--per-change");
  return v;
}

// Matches a whole line only, at the start of the text or after a newline, so the word inside a
// longer line does not trigger the kill.
bool saysHalt(const std::string& text) {
  return text.starts_with("halt\n") || text.find("\nhalt\n") != std::string::npos;
}

// Runs the program, reading its output to its end; with `killAtHalt`, kills it with SIGKILL
// once it says it has halted at its kill point.
std::string run(const std::vector<std::string>& args, bool killAtHalt) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails; without it the child would carry on as a second copy of the
    // test program.
    std::_Exit(127);
  }
  ::close(out[1]);
  std::string text;
  bool killed = false;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // A halt line is the writer's last: only the tail can hold it.
    const size_t from = text.size() < 5 ? 0 : text.size() - 5;
    // The marker with both newlines is six characters, so one split between two reads has at most
    // five in the earlier text.
    text.append(buf, static_cast<size_t>(n));
    if (killAtHalt && !killed && saysHalt(text.substr(from))) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text;
}

RunReport parse(const std::string& text) {
  RunReport r;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "ok") {
      long writes = 0;
      words >> r.lastOk >> r.lastOkHash >> writes;
      // Frames are acknowledged from 0 upwards, so the index in this list is the frame number.
      r.writes.push_back(writes);
    } else if (kind == "state") {
      long k = 0;
      words >> k;
      // Drops the single space after the frame number; the rest of the line is the state, spaces
      // included.
      words.get();
      std::getline(words, r.states[k]);
    } else if (kind == "walw") {
      words >> r.walDirtyFrom;
    } else if (kind == "walsync") {
      r.walDirtyFrom = -1;
    } else if (kind == "halt") {
      r.halted = true;
    }
  }
  return r;
}

}  // namespace

RunReport referenceRun(const WriterArgs& args, long frames) {
  std::vector<std::string> argv = writerArgv(args);
  argv.insert(argv.end(), {"--frames", std::to_string(frames), "--states"});
  RunReport r = parse(run(argv, false));
  if (r.lastOk != frames) ADD_FAILURE() << "reference run ended early at " << r.lastOk;
  return r;
}

RunReport killedRun(const WriterArgs& args, KillPoint point) {
  std::vector<std::string> argv = writerArgv(args);
  argv.insert(argv.end(),
              {point.kind == KillPoint::Kind::AfterFrame ? "--halt-after-frame" : "--halt-at-write",
               std::to_string(point.at)});
  RunReport r = parse(run(argv, true));
  if (!r.halted)
    ADD_FAILURE() << "the writer ended before its kill point, after frame " << r.lastOk;
  return r;
}

// States are stored only for frames where they changed, so the answer is the latest entry at or
// before k: with entries at 0, 12 and 30, frame 20 gives the one from 12.
const std::string& stateAt(const RunReport& reference, long k) {
  static const std::string empty = "{}";
  auto it = reference.states.upper_bound(std::max(k, 0L));
  if (it == reference.states.begin()) return empty;
  return std::prev(it)->second;
}

Judgement judge(const std::string& path, const RunReport& reference, const RunReport& run) {
  Judgement j;
  const ReadBack back = readBack(path);
  if (back.integrity != "ok" || (back.status != PrefOpenResult::Status::Opened &&
                                 back.status != PrefOpenResult::Status::Created)) {
    j.verdict = Verdict::IntegrityFailure;
    j.detail = "status " + std::to_string(static_cast<int>(back.status)) + ", " + back.integrity;
    return j;
  }
  if (run.lastOk >= 0 && stateHash(stateAt(reference, run.lastOk)) != run.lastOkHash) {
    ADD_FAILURE() << "the run left the reference at frame " << run.lastOk
                  << ": the same seed no longer gives the same game";
  }
  const std::string& acknowledged =
      run.lastOk < 0 ? std::string("{}") : stateAt(reference, run.lastOk);
  // The kill can fall after the next frame's commit but before its ok line, so the state one frame
  // ahead is as good as the acknowledged one.
  if (back.state == acknowledged || back.state == stateAt(reference, run.lastOk + 1)) return j;
  // An older state of this game is a loss; count the acknowledged changes it misses.
  for (auto it = reference.states.rbegin(); it != reference.states.rend(); ++it) {
    if (it->first > run.lastOk) continue;
    if (it->second == back.state) {
      j.verdict = Verdict::Lost;
      j.framesLost = run.lastOk - it->first;
      j.detail = "holds frame " + std::to_string(it->first) + ", acknowledged " +
                 std::to_string(run.lastOk);
      return j;
    }
    // With entries at 0, 12, 30 and 45, frame 40 acknowledged and the file holding the state of
    // 12, entry 45 is skipped, 30 counts as one lost turn, and 28 frames are lost.
    ++j.turnsLost;
  }
  if (back.state == "{}") {
    j.verdict = Verdict::Lost;
    j.framesLost = run.lastOk;
    return j;
  }
  // No earlier state matched, so the count gathered on the way means nothing.
  j.turnsLost = 0;
  j.verdict = Verdict::Mixed;
  j.detail = back.state;
  return j;
}

}  // namespace gd::reltest
