#pragma once
// The fixture of the tests on the main window: the window made by the program's own
// start, and closed with the card windows at the tear-down.

#include "tests/support/ui_test.h"

class main_form;

class MainWindowTest : public UiTest {
 protected:
  void TearDown() override;

  // The main window, started as the program starts it.
  main_form& open();
  // The main window with a 60 by 40 board (larger than the view, so that it scrolls), the
  // fixture symbol set and the fixture game on it, shown as a load shows them.
  main_form& open_with_game();
  // The same, the window 620 by 440 and the view at the board's top-left corner at the
  // closest zoom, shown again as a load shows it.
  main_form& open_with_game_at_corner();
};
