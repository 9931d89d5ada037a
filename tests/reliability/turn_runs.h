#pragma once
// Runs of the turn writer (tools/turn_writer.cpp) for the kill and power-loss tests: a reference
// run that records every frame's saved state, killed runs, and the verdict on a file afterwards.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gd::reltest {

struct WriterArgs {
  std::string prefsPath;
  uint64_t seed = 1;
  long frames = 1500;
  bool perChange = false;
  long writeDelayUs = 0;
};

// What a run told its parent before it ended or was killed.
struct RunReport {
  long lastOk = -1;                    // last frame acknowledged as committed; -1 none
  uint64_t lastOkHash = 0;             // its state's hash
  long walDirtyFrom = -1;              // first unsynced byte of the write-ahead log; -1 all synced
  std::map<long, std::string> states;  // --states: frame -> state, where it changed
};

// The whole run with --states (no kill).
RunReport referenceRun(WriterArgs args);
// Starts the writer and kills it with SIGKILL after `killAfterMs`.
RunReport killedRun(const WriterArgs& args, double killAfterMs);

// The state a reference holds after frame k (the store as opened for k = 0 and before).
const std::string& stateAt(const RunReport& reference, long k);

enum class Verdict { Intact, Lost, Mixed, IntegrityFailure };

struct Judgement {
  Verdict verdict = Verdict::Intact;
  long turnsLost = 0;   // acknowledged state changes missing from the file
  long framesLost = 0;  // frames of play from the last one the file holds to the acknowledged
  std::string detail;
};

// Reads the store file back and judges it against the reference and what the run acknowledged.
// The file may hold the acknowledged frame's state or the next frame's (killed mid-commit);
// an older state is a loss, anything else a mix.
Judgement judge(const std::string& path, const RunReport& reference, const RunReport& run);

}  // namespace gd::reltest
