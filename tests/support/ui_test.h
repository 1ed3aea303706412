#pragma once
// The fixture of every test that opens a form or a box: it installs a headless driver
// the test scripts (over the unscripted one every test runs with, which it puts back),
// gives the program a fresh temporary folder of its own (its program folder, which holds
// its settings files too), and puts the current folder back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "tests/support/form_driver.h"
#include "tests/support/headless_driver.h"

// Runs what the window system has queued for the program's windows (shows, sizes).
void deliver_window_events();

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HeadlessDriver seam;
  std::filesystem::path home;  // the program folder of this test

  // Opens the modal form (`name` to the seam) with the script as the user's actions; the
  // script must have closed it.
  template <class Form>
  void run_scripted(const char* name, HeadlessDriver::FormScript script) {
    seam.on_form(name, std::move(script));
    Form form;
    form.create_form(nullptr);
    EXPECT_FALSE(form.is_open());
  }

 private:
  std::filesystem::path saved_folder_;
  UiDriver* outer_driver_ = nullptr;
};

// The fixture of the tests on one form, open from the set-up to the tear-down.
template <class Form>
class OpenFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.create_form(nullptr);
    deliver_window_events();
  }
  void TearDown() override {
    form.close_window();
    UiTest::TearDown();
  }
  Form form;
};
