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
  bool perChange = false;
};

// Where a killed run stops: the writer halts there and waits for its SIGKILL, so the place is
// set by the work done, whatever the machine's speed.
struct KillPoint {
  enum class Kind { AfterFrame, AtWrite };
  Kind kind = Kind::AfterFrame;
  long at = 0;  // the frame acknowledged last, or the write (from 1) that is never made
};

// What a run told its parent before it ended or was killed.
struct RunReport {
  long lastOk = -1;                    // last frame acknowledged as committed; -1 none
  uint64_t lastOkHash = 0;             // its state's hash
  long walDirtyFrom = -1;              // first unsynced byte of the write-ahead log; -1 all synced
  bool halted = false;                 // the writer reached its kill point
  std::map<long, std::string> states;  // --states: frame -> state, where it changed
  std::vector<long> writes;            // frame -> writes to the store's files up to its end
};

// The whole run of `frames` frames with --states (no kill).
RunReport referenceRun(const WriterArgs& args, long frames);
// Starts the writer with no frame limit and kills it with SIGKILL at `point`.
RunReport killedRun(const WriterArgs& args, KillPoint point);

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
