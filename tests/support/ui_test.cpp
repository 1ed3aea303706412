/*
 * Sets up and tears down UiTest. The set-up installs the test's seam over whatever driver was
 * installed and gives the program a fresh temporary folder, with a random suffix so that two tests
 * in one process differ. The tear-down checks the seam's scripts, runs pending work, and puts back
 * the driver, environment and current folder.
 */
#include "tests/support/ui_test.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <random>

#include "platform/files.h"
#include "platform/wapp.h"

void deliver_window_events() { QApplication::processEvents(); }

void UiTest::SetUp() {
  outer_driver_ = &ui_driver();
  set_ui_driver(&seam);
  std::error_code ec;
  saved_folder_ = std::filesystem::current_path(ec);
  std::random_device random;
  home = std::filesystem::temp_directory_path() /
         ("vexillo-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
  std::filesystem::create_directories(home);
  setenv("VEXILLO_HOME", home.c_str(), 1);
  wfile::set_program_folder(WFilePath::from_native(home.string()));
}

void UiTest::TearDown() {
  seam.check_all_used();
  deliver_posted_events();
  // Windows left to be deleted later are deleted now, while the seam is still the driver.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  set_ui_driver(outer_driver_);
  unsetenv("VEXILLO_HOME");
  wfile::set_program_folder(WFilePath());
  std::error_code ec;
  std::filesystem::current_path(saved_folder_, ec);
  std::filesystem::remove_all(home, ec);
}
