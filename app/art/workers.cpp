/*
 * Spreads numbered jobs over helper threads and the calling thread, which returns once they are
 * finished. The pool keeps one current job under a mutex: run publishes it and wakes the helpers,
 * then caller and helpers take indices under the lock but work with it released. Runs must not
 * overlap or nest, since they would share that one slot.
 */
#include "art/workers.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace gd::art {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

constexpr unsigned kMostWorkers = 8;

class Pool {
 public:
  explicit Pool(int helpers) {
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { serve(); });
  }
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  int helpers() const { return static_cast<int>(threads_.size()); }

  void run(int count, const std::function<void(int)>& job) {
    std::unique_lock lock(mutex_);
    job_ = &job;
    count_ = count;
    // Index 0 is kept for the caller, so the helpers start at 1.
    next_ = 1;
    running_ = 0;
    wake_.notify_all();
    lock.unlock();
    job(0);
    lock.lock();
    // The caller takes whatever the helpers have not, then waits for the rest.
    while (next_ < count_) {
      const int i = next_++;
      ++running_;
      lock.unlock();
      job(i);
      lock.lock();
      --running_;
    }
    // The helpers use a pointer to the caller's job, so it must stay alive until the last of them
    // is done.
    done_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
  }

 private:
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return closing_ || (job_ && next_ < count_); });
      if (closing_) return;
      const int i = next_++;
      ++running_;
      const std::function<void(int)>* job = job_;
      lock.unlock();
      (*job)(i);
      lock.lock();
      if (--running_ == 0 && next_ >= count_) done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0, next_ = 0, running_ = 0;
  bool closing_ = false;
};

int helperCount() {
  if (!kThreads) return 0;
  // An unknown core count of 0 becomes 1, giving no helpers; 4 gives 3, and 16 gives 7, the caller
  // being the eighth worker.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers)) - 1;
}

Pool& pool() {
  static Pool instance(helperCount());
  return instance;
}

}  // namespace

int workerCount() {
  return helperCount() + 1;
}

void runJobs(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (count == 1 || helperCount() == 0) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  pool().run(count, job);
}

}  // namespace gd::art
