/*
 * Test fixture that opens the main window through the program's own start, either bare, with a
 * generated board, symbol set and game, or with that game scrolled to its corner. The teardown
 * closes card windows and destroys the main form before the base fixture's teardown runs.
 */
#include "tests/support/main_window_test.h"

#include "app/application.h"
#include "app/main_form.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/board_view_state.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/symbol_data.h"
#include "files/board_file.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"

void MainWindowTest::TearDown() {
  close_card_windows();
  destroy_main_form();
  UiTest::TearDown();
}

main_form& MainWindowTest::open() {
  main_form* form = create_main_form();
  EXPECT_NE(form, nullptr);
  return *form;
}

main_form& MainWindowTest::open_with_game() {
  main_form& form = open();
  loaded_symbol_set = make_fixture_symbol_set();
  test_board_options board;
  board.columns = 60;
  board.rows = 40;
  make_test_board(board);
  set_board_cell_sizes();
  make_test_game();
  // The piece counts and the save flag are set before the menus are enabled and the view shown, as
  // the menus and view may read them.
  rebuild_hex_piece_counts();  // as a load does
  can_save = 1;
  enable_game_menus(form);
  show_game_view(form);
  return form;
}

main_form& MainWindowTest::open_with_game_at_corner() {
  main_form& form = open_with_game();
  form.resize(620, 440);
  // Zoom and origin are reset, then the view is shown again so that it is drawn from the board's
  // corner at the new size.
  zoom_level = 0;
  view_origin_hex = 0;
  show_game_view(form);
  return form;
}
