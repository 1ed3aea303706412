// The game's records reach the rooms above them only through hooks: those stay filled for
// the run of the program, and the rooms' parts of a new game come after the records' own.
#include "app/room_hooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_state.h"
#include "data/game_data.h"
#include "data/turns.h"
#include "extras/extras_services.h"
#include "history/history_services.h"
#include "play/play_state.h"

namespace {

// The header of an empty game's history: one slot (the end record) and turn 0.
const std::vector<std::uint8_t> empty_game_history = {0, 1, 0, 0, 252, 0, 0, 0, 0, 254};

TEST(RoomHooks, ReleasingAGameReachesTheRoomsAboveAlsoOnceTheMainWindowHasGone) {
  // At exit, and in a program without the main window, the game is still released.
  remove_room_hooks();
  reset_game_data();
  ASSERT_EQ(history_buffer, empty_game_history);
  new_game_help_window = new new_game_help_form;

  free_game_data();

  EXPECT_TRUE(history_buffer.empty());
  EXPECT_EQ(new_game_help_window, nullptr);
}

TEST(RoomHooks, ANewGameStartsTheRoomsAfterTheRecordsAreEmpty) {
  reset_game_data();
  for (int cell = 0; cell < 3; ++cell) {
    const int p = add_piece();
    ASSERT_GE(p, 0);
    piece_array[static_cast<std::size_t>(p)].location = cell;
  }
  game_turn = 5;
  start_history();
  ASSERT_NE(history_buffer, empty_game_history);
  zoom_level = 2;
  view_origin_hex = 40;
  max_symbols_in_hex = 4;
  moving_pieces[0] = 1;
  selection_arg = 2;
  info_page_set_path = WFilePath("PAGES.IPX");

  reset_game_data();

  // The history's header is written from the new game's records and turn, not the old.
  EXPECT_EQ(history_buffer, empty_game_history);
  EXPECT_EQ(zoom_level, 0);
  EXPECT_EQ(view_origin_hex, 0);
  EXPECT_EQ(max_symbols_in_hex, 1);
  EXPECT_EQ(moving_pieces[0], -1);
  EXPECT_EQ(selection_arg, -1);
  EXPECT_TRUE(info_page_set_path.empty());
}

}  // namespace
