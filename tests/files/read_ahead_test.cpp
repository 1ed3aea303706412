#include "files/read_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Read aheads running at once each have a thread: one whose read waits for another's is
// not held up behind it, however many times the threads are used again.
TEST(ReadAheadTest, ReadAheadsAtOnceRunSideBySideAndTheirThreadsServeAgain) {
  for (int round = 0; round < 20; ++round) {
    std::promise<void> second_ran;
    std::shared_future<void> ran = second_ran.get_future().share();
    read_ahead<bool> first(WFilePath("/first"), [ran](const WFilePath&) { return ran.wait_for(5s) == std::future_status::ready; });
    read_ahead<std::string> second(WFilePath("/second"), [&second_ran](const WFilePath& path) {
      second_ran.set_value();
      return path.text().str();
    });
    ASSERT_EQ(second.take(WFilePath("/second")), std::optional<std::string>("/second"));
    ASSERT_EQ(first.take(WFilePath("/first")), std::optional<bool>(true)) << "round " << round;
  }
}

// What a read ahead gives: its result for its own file, once; nothing for another file; a
// read that throws gives its exception to the taker.
TEST(ReadAheadTest, AResultIsTakenOnceForItsOwnFileAndAFailureReachesTheTaker) {
  read_ahead<int> ahead(WFilePath("/game.ops"), [](const WFilePath&) { return 7; });
  EXPECT_EQ(ahead.take(WFilePath("/other.ops")), std::nullopt);
  EXPECT_EQ(ahead.take(WFilePath("/game.ops")), std::optional<int>(7));
  EXPECT_EQ(ahead.take(WFilePath("/game.ops")), std::nullopt) << "taken already";

  read_ahead<int> failing(WFilePath("/bad.ops"), [](const WFilePath&) -> int { throw std::runtime_error("no"); });
  EXPECT_THROW(failing.take(WFilePath("/bad.ops")), std::runtime_error);

  // One left untaken is waited for when it goes, with what it holds.
  std::vector<int> seen;
  {
    read_ahead<int> dropped(WFilePath("/x"), [&seen](const WFilePath&) {
      std::this_thread::sleep_for(20ms);
      seen.push_back(1);
      return 1;
    });
  }
  EXPECT_EQ(seen, std::vector<int>{1});
}

}  // namespace
