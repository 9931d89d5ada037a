/*
 * Starts the turn writer as a child process, kills it on request, and compares what it reported
 * with what the store file holds. The child's output comes back through a pipe as text, is parsed
 * into a RunReport, and the state read from the file is then looked up in a reference report. The
 * reference and the killed run need the same seed, since their states are matched by frame number.
 */
#include "turn_runs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "store_state.h"

namespace gd::reltest {
namespace {

std::vector<std::string> argvOf(const WriterArgs& a, bool states) {
  std::vector<std::string> v = {GD_TURN_WRITER,
                                "--prefs",
                                a.prefsPath,
                                "--seed",
                                std::to_string(a.seed),
                                "--frames",
                                std::to_string(a.frames),
                                "--write-delay",
                                std::to_string(a.writeDelayUs)};
  if (a.perChange) v.emplace_back("--per-change");
  if (states) v.emplace_back("--states");
  return v;
}

// Runs the program, reading its output; kills it once `killAfterMs` has passed since it reported
// the store open ("ok 0"), so that a machine slow to start it does not push every kill into the
// opening (< 0: never).
std::string run(const std::vector<std::string>& args, double killAfterMs) {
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
    std::_Exit(127);
  }
  ::close(out[1]);
  auto start = std::chrono::steady_clock::now();
  std::string text;
  bool killed = killAfterMs < 0;
  bool opened = false;
  char buf[65536];
  for (;;) {
    int timeout = -1;
    if (!killed && opened) {
      const double elapsed =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (elapsed >= killAfterMs) {
        ::kill(pid, SIGKILL);
        killed = true;
      } else {
        // The cast drops the fraction, so 1 is added: 0.4 ms left gives 1, where 0 would make poll
        // return at once and the loop spin.
        timeout = static_cast<int>(killAfterMs - elapsed) + 1;
      }
    }
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, timeout) == 0) continue;
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    // Only the end of the pipe or a read error ends the loop, so after the kill the lines still
    // buffered in the pipe are read too.
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    // The search covers all text so far, because the line may be split over two reads or follow
    // walw and walsync lines.
    if (!opened && (text.starts_with("ok 0 ") || text.find("\nok 0 ") != std::string::npos)) {
      opened = true;
      start = std::chrono::steady_clock::now();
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
      words >> r.lastOk >> r.lastOkHash;
    } else if (kind == "state") {
      long k = 0;
      words >> k;
      // Drops the one space after the frame number, so that the rest of the line is the state
      // exactly as written.
      words.get();
      std::getline(words, r.states[k]);
    } else if (kind == "walw") {
      words >> r.walDirtyFrom;
    } else if (kind == "walsync") {
      r.walDirtyFrom = -1;
    }
  }
  return r;
}

}  // namespace

RunReport referenceRun(WriterArgs args) {
  RunReport r = parse(run(argvOf(args, true), -1));
  if (r.lastOk != args.frames) ADD_FAILURE() << "reference run ended early at " << r.lastOk;
  return r;
}

RunReport killedRun(const WriterArgs& args, double killAfterMs) {
  return parse(run(argvOf(args, false), killAfterMs));
}

const std::string& stateAt(const RunReport& reference, long k) {
  static const std::string empty = "{}";
  // States are stored only where they changed. With entries at 0, 3 and 7, k = 5 finds 7 and steps
  // back to 3; k = -1 is raised to 0 and gives entry 0.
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
  if (back.state == acknowledged || back.state == stateAt(reference, run.lastOk + 1)) return j;
  // An older state of this game is a loss; count the acknowledged changes it misses.
  for (auto it = reference.states.rbegin(); it != reference.states.rend(); ++it) {
    // Example: changes at 0, 4, 9 and 12, last ok 10, file holding 4. Entry 12 is skipped, 9 does
    // not match and counts one lost turn, 4 matches, so framesLost is 10 - 4 = 6.
    if (it->first > run.lastOk) continue;
    if (it->second == back.state) {
      j.verdict = Verdict::Lost;
      j.framesLost = run.lastOk - it->first;
      j.detail = "holds frame " + std::to_string(it->first) + ", acknowledged " +
                 std::to_string(run.lastOk);
      return j;
    }
    ++j.turnsLost;
  }
  // No entry matched, so turnsLost already counts every acknowledged change; an empty store has
  // lost them all.
  if (back.state == "{}") {
    j.verdict = Verdict::Lost;
    j.framesLost = run.lastOk;
    return j;
  }
  // The loop's count means nothing when the file matches no earlier state.
  j.turnsLost = 0;
  j.verdict = Verdict::Mixed;
  j.detail = back.state;
  return j;
}

}  // namespace gd::reltest
