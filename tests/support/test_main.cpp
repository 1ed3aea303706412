// The test main: every test starts from the program's start values (one reset of every
// subsystem, before and after it) and runs headless, on Qt's offscreen platform, with a
// headless driver of its own that has no scripts. A box, form, file dialog or message
// loop that the test did not script then fails the test at once instead of waiting for
// a user who is not there. Fixtures that script the seam (UiTest) install their driver
// over it and put it back.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "app/program_state.h"
#include "app/room_hooks.h"
#include "platform/wapp.h"
#include "tests/support/headless_driver.h"

namespace {

class UnscriptedSeam : public ::testing::EmptyTestEventListener {
 public:
  UnscriptedSeam() { set_ui_driver(&between_tests_); }
  ~UnscriptedSeam() override { set_ui_driver(nullptr); }

  void OnTestStart(const ::testing::TestInfo&) override {
    driver_ = std::make_unique<HeadlessDriver>();
    set_ui_driver(driver_.get());
    reset_program_state();
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    // What the test left posted, and windows it left to be deleted, meet its own driver.
    finish_posted_work();
    if (&ui_driver() != driver_.get()) ADD_FAILURE() << "the test left another user-interface driver installed";
    // Nothing a test left in the program's values reaches the next one.
    reset_program_state();
    set_ui_driver(&between_tests_);
    driver_.reset();
  }

 private:
  // Suite set-ups and tear-downs run outside any test: unscripted too.
  HeadlessDriver between_tests_;
  std::unique_ptr<HeadlessDriver> driver_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // What the game's records ask of the rooms above them, as the program fills it at start-up.
  install_room_hooks();
  // Appended after the result printer, so that what it finds at a test's end is printed
  // with the test.
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  auto* seam = new UnscriptedSeam;
  listeners.Append(seam);
  const int result = RUN_ALL_TESTS();
  // Listeners outlive main; the program's own statics end with the platform's driver.
  delete listeners.Release(seam);
  return result;
}
