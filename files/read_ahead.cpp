#include "files/read_ahead.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The threads kept for reading ahead: each waits for work, runs it and waits again. They
// are made as work comes, one for each read ahead running at once, and stay to the end.
class ahead_threads {
 public:
  ~ahead_threads() {
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void run(std::function<void()> work) {
    std::unique_lock<std::mutex> hold(mutex_);
    if (idle_ == 0) {
      // Made before the work is queued: a thread that cannot be made leaves nothing
      // queued behind the caller's back.
      threads_.emplace_back([this] { serve(); });
      ++idle_;
    }
    --idle_;
    waiting_.push_back(std::move(work));
    hold.unlock();
    wake_.notify_one();
  }

 private:
  void serve() {
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
      wake_.wait(hold, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopping, with nothing left to run
      std::function<void()> work = std::move(waiting_.front());
      waiting_.pop_front();
      hold.unlock();
      work();
      work = nullptr;  // what the work holds goes before the thread counts as free
      hold.lock();
      ++idle_;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> waiting_;
  std::vector<std::thread> threads_;
  int idle_ = 0;  // threads not running work nor bound to queued work
  bool stopping_ = false;
};

ahead_threads& threads() {
  static ahead_threads kept;
  return kept;
}

}  // namespace

void run_ahead(std::function<void()> work) { threads().run(std::move(work)); }
