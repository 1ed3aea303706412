#include "platform/work_bands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int most_threads = 8;
// Bands in one round at the most: a round's count and the next band share a word with
// the round's number.
constexpr int most_bands_a_round = 0xffff;

std::atomic<int> threads_set{0};
thread_local bool inside_band = false;

// How long a thread that runs out of work looks for more before it sleeps. A drawing
// comes in several rounds a few hundred microseconds apart, and waking a sleeping thread
// takes about as long as a round's work: the threads stay awake between the rounds and
// sleep once the drawing is done.
constexpr auto awake_between_rounds = std::chrono::microseconds(500);

void pause_a_moment() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// Looks at `done` until it holds or the time is up; true when it held.
template <class Done>
bool stay_awake_until(Done&& done) {
  const auto until = std::chrono::steady_clock::now() + awake_between_rounds;
  for (;;) {
    for (int k = 0; k < 64; ++k) {
      if (done()) return true;
      pause_a_moment();
    }
    if (std::chrono::steady_clock::now() >= until) return done();
  }
}

// Threads kept waiting for bands. One round of bands at a time: run_in_bands is entered
// by one thread at a time (the lock `rounds_`). A band is claimed by moving the round's
// next band on in one word that holds the round's number, its band count and its next
// band, so that a thread late for its round never takes a band of a later one.
class band_pool {
 public:
  ~band_pool() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      stopping_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  // Wakes the threads (made first, when there are none yet) without a round: they stay
  // awake a while looking for one.
  void get_ready(int helpers) {
    {
      const std::lock_guard<std::mutex> one_round(rounds_);
      make_workers(helpers);
    }
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      calls_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
  }

  void run(int bands, int helpers, const std::function<void(int)>& task) {
    const std::lock_guard<std::mutex> one_round(rounds_);
    make_workers(helpers);
    const std::uint32_t round = ++round_;
    task_ = &task;
    failure_ = nullptr;
    left_.store(bands, std::memory_order_relaxed);
    {
      std::lock_guard<std::mutex> hold(mutex_);
      claims_.store(pack(round, static_cast<std::uint32_t>(bands), 0), std::memory_order_release);
    }
    wake_.notify_all();
    take_bands(round);
    if (!stay_awake_until([this] { return left_.load(std::memory_order_acquire) == 0; })) {
      std::unique_lock<std::mutex> hold(mutex_);
      done_.wait(hold, [this] { return left_.load(std::memory_order_acquire) == 0; });
    }
    std::exception_ptr failed;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      failed = std::exchange(failure_, nullptr);
    }
    if (failed) std::rethrow_exception(failed);
  }

 private:
  // Threads up to `helpers`; called holding `rounds_`.
  void make_workers(int helpers) {
    while (static_cast<int>(workers_.size()) < helpers) workers_.emplace_back([this] { work(); });
  }

  static std::uint64_t pack(std::uint32_t round, std::uint32_t bands, std::uint32_t next) {
    return (std::uint64_t{round} << 32) | (std::uint64_t{bands} << 16) | next;
  }
  static std::uint32_t round_of(std::uint64_t claims) { return static_cast<std::uint32_t>(claims >> 32); }

  // The next band of `round`, if that round is still on and has one left.
  bool claim(std::uint32_t round, int& band) {
    std::uint64_t now = claims_.load(std::memory_order_acquire);
    for (;;) {
      const auto bands = static_cast<std::uint32_t>((now >> 16) & 0xffff), next = static_cast<std::uint32_t>(now & 0xffff);
      if (round_of(now) != round || next >= bands) return false;
      if (claims_.compare_exchange_weak(now, now + 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
        band = static_cast<int>(next);
        return true;
      }
    }
  }

  void take_bands(std::uint32_t round) {
    inside_band = true;
    int band = 0;
    while (claim(round, band)) {
      // The round cannot end while this band is undone: its task stays as it is.
      try {
        (*task_)(band);
      } catch (...) {
        std::lock_guard<std::mutex> hold(mutex_);
        if (!failure_) failure_ = std::current_exception();
      }
      if (left_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> hold(mutex_);
        done_.notify_all();
      }
    }
    inside_band = false;
  }

  void work() {
    std::uint32_t seen = 0;
    std::uint64_t called = calls_.load(std::memory_order_acquire);
    const auto news = [&] { return round_of(claims_.load(std::memory_order_acquire)) != seen; };
    for (;;) {
      if (!stay_awake_until([&] { return news() || stopping_now(); })) {
        std::unique_lock<std::mutex> hold(mutex_);
        wake_.wait(hold, [&] { return news() || stopping_now() || calls_.load(std::memory_order_acquire) != called; });
        called = calls_.load(std::memory_order_acquire);
        // Woken to be ready: awake again, looking for the round to come.
        if (!news() && !stopping_now()) continue;
      }
      if (stopping_now()) return;
      seen = round_of(claims_.load(std::memory_order_acquire));
      take_bands(seen);
    }
  }

  bool stopping_now() const { return stopping_.load(std::memory_order_acquire); }

  std::mutex rounds_, mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> workers_;
  std::uint32_t round_ = 0;
  // Set by the round's caller before the round's claims are published; read only by a
  // thread holding an unfinished band of it.
  const std::function<void(int)>* task_ = nullptr;
  std::atomic<std::uint64_t> claims_{0};
  std::atomic<int> left_{0};
  std::exception_ptr failure_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::uint64_t> calls_{0};  // the times the threads were woken to be ready
};

band_pool& pool() {
  static band_pool kept;
  return kept;
}

}  // namespace

int band_threads() {
  const int set = threads_set.load();
  if (set > 0) return std::min(set, most_threads);
  // Asking the system for its cores reads a file each time: once is enough.
  static const int cores =
      static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(most_threads)));
  return cores;
}

void set_band_threads(int threads) { threads_set.store(std::max(threads, 0)); }

void get_band_threads_ready() {
  const int helpers = band_threads() - 1;
  if (helpers > 0 && !inside_band) pool().get_ready(helpers);
}

void run_in_bands(int bands, const std::function<void(int)>& task) {
  if (bands <= 0) return;
  const int helpers = std::min(bands, band_threads()) - 1;
  if (helpers <= 0 || inside_band) {
    // Bands run here are bands all the same: what they start runs on this thread too.
    const bool was_inside = std::exchange(inside_band, true);
    std::exception_ptr failed;
    for (int band = 0; band < bands; ++band) {
      try {
        task(band);
      } catch (...) {
        if (!failed) failed = std::current_exception();
      }
    }
    inside_band = was_inside;
    if (failed) std::rethrow_exception(failed);
    return;
  }
  if (bands <= most_bands_a_round) {
    pool().run(bands, helpers, task);
    return;
  }
  // More bands than a round counts: rounds of them, each round's failure kept until
  // every band has run.
  std::exception_ptr failed;
  for (int first = 0; first < bands; first += most_bands_a_round) {
    const std::function<void(int)> part = [&task, first](int band) { task(first + band); };
    try {
      pool().run(std::min(most_bands_a_round, bands - first), helpers, part);
    } catch (...) {
      if (!failed) failed = std::current_exception();
    }
  }
  if (failed) std::rethrow_exception(failed);
}
