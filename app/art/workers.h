#pragma once
// The threads that draw big pictures in bands: made once, on the first picture that wants
// them, and kept for the life of the program, so drawing forty pictures starts no threads
// after the first. Where the platform has no threads (the browser build) the jobs run in turn
// on the caller's thread.

#include <functional>

namespace gd::art {

// How many jobs run at once at most (the caller's thread included).
int workerCount();
// Runs job(0) ... job(count - 1), at most workerCount() at a time, job(0) on the calling
// thread; returns when every one has finished. Jobs must not call runJobs themselves.
void runJobs(int count, const std::function<void(int)>& job);

}  // namespace gd::art
