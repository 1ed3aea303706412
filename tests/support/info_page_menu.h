#pragma once
// The Info-Pages menu as the tests use it: the item of each slot, and the page window a
// slot's item opens.

#include <gtest/gtest.h>

#include <cstddef>

#include "extras/extras_services.h"
#include "extras/info_page_form.h"
#include "tests/support/form_driver.h"

// The menu item of slot 0; slot k's item is this plus k.
inline constexpr int first_info_page_item = 1095;

// The window open on the slot's page (the test fails when there is none).
inline info_page& info_page_window(int slot) {
  WFormWindow* window = info_page_windows[static_cast<std::size_t>(slot)];
  EXPECT_NE(window, nullptr);
  return *static_cast<info_page*>(window);
}

// Chooses the slot's item of the main window's Info-Pages menu; the slot's window.
inline info_page& choose_info_page(WFormWindow& main_window, int slot) {
  FormDriver(main_window).menu_item(first_info_page_item + slot).click();
  return info_page_window(slot);
}
