#include "platform/work_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int most_threads = 8;

std::atomic<int> threads_set{0};
thread_local bool inside_band = false;

// Threads kept waiting for bands. One round of bands at a time: run_in_bands is entered
// by one thread at a time (the lock `rounds`).
class band_pool {
 public:
  ~band_pool() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  void run(int bands, int helpers, const std::function<void(int)>& task) {
    const std::lock_guard<std::mutex> one_round(rounds_);
    std::uint64_t round = 0;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      while (static_cast<int>(workers_.size()) < helpers) workers_.emplace_back([this] { work(); });
      task_ = &task;
      bands_ = bands;
      next_ = 0;
      left_ = bands;
      failure_ = nullptr;
      round = ++round_;
    }
    wake_.notify_all();
    take_bands(round);
    std::unique_lock<std::mutex> hold(mutex_);
    done_.wait(hold, [this] { return left_ == 0; });
    task_ = nullptr;
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  // The next band of the round, if the round is still on and has one left. A band is
  // claimed under the lock, so a thread late for its round never takes a later round's.
  const std::function<void(int)>* claim(std::uint64_t round, int& band) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (round != round_ || !task_ || next_ >= bands_) return nullptr;
    band = next_++;
    return task_;
  }

  void take_bands(std::uint64_t round) {
    inside_band = true;
    int band = 0;
    while (const std::function<void(int)>* task = claim(round, band)) {
      std::exception_ptr failed;
      try {
        (*task)(band);
      } catch (...) {
        failed = std::current_exception();
      }
      std::lock_guard<std::mutex> hold(mutex_);
      if (failed && !failure_) failure_ = failed;
      if (--left_ == 0) done_.notify_all();
    }
    inside_band = false;
  }

  void work() {
    std::uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> hold(mutex_);
        wake_.wait(hold, [&] { return stopping_ || (round_ != seen && task_ != nullptr); });
        if (stopping_) return;
        seen = round_;
      }
      take_bands(seen);
    }
  }

  std::mutex rounds_, mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> workers_;
  const std::function<void(int)>* task_ = nullptr;
  int bands_ = 0, next_ = 0, left_ = 0;
  std::uint64_t round_ = 0;
  std::exception_ptr failure_;
  bool stopping_ = false;
};

band_pool& pool() {
  static band_pool kept;
  return kept;
}

}  // namespace

int band_threads() {
  const int set = threads_set.load();
  if (set > 0) return std::min(set, most_threads);
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(most_threads)));
}

void set_band_threads(int threads) { threads_set.store(std::max(threads, 0)); }

void run_in_bands(int bands, const std::function<void(int)>& task) {
  if (bands <= 0) return;
  const int helpers = std::min(bands, band_threads()) - 1;
  if (helpers <= 0 || inside_band) {
    std::exception_ptr failed;
    for (int band = 0; band < bands; ++band) {
      try {
        task(band);
      } catch (...) {
        if (!failed) failed = std::current_exception();
      }
    }
    if (failed) std::rethrow_exception(failed);
    return;
  }
  pool().run(bands, helpers, task);
}
