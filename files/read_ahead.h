#pragma once
// A file read and decoded on a thread of its own while the program goes on with other
// work, for the code that would read it to take when it comes to it.

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/wfilepath.h"

// Runs work on one of the threads kept for reading ahead, a thread no other work holds
// (one more is made when all are busy). Making a thread for each read ahead took longer
// than some of the reads. Throws std::system_error when no thread can be had.
void run_ahead(std::function<void()> work);

// read(path) runs on its own thread from the making: it must touch nothing in memory but
// what it is given and show nothing. A read ahead not taken is waited for and dropped.
template <class Result>
class read_ahead {
 public:
  template <class Read>
  read_ahead(const WFilePath& path, Read read) : path_(path) {
    auto task = std::make_shared<std::packaged_task<Result()>>([path, read] { return read(path); });
    std::future<Result> result = task->get_future();
    try {
      run_ahead([task] { (*task)(); });
      result_ = std::move(result);
    } catch (const std::system_error&) {
      // No thread to be had: nothing is read ahead, and the file is read in its turn.
    }
  }
  ~read_ahead() {
    if (result_.valid()) result_.wait();
  }
  read_ahead(const read_ahead&) = delete;
  read_ahead& operator=(const read_ahead&) = delete;

  // What was read, when it was of this file and is not taken yet; waits for it.
  std::optional<Result> take(const WFilePath& path) {
    if (!look(path)) return std::nullopt;
    return std::exchange(got_, std::nullopt);
  }
  // The same, left for take: null when there is nothing to take.
  const Result* look(const WFilePath& path) {
    if (path.text() != path_.text()) return nullptr;
    if (!got_ && result_.valid()) got_ = result_.get();
    return got_ ? &*got_ : nullptr;
  }

 private:
  WFilePath path_;
  std::future<Result> result_;
  std::optional<Result> got_;  // looked at, not taken yet
};
