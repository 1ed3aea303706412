// Journey: from start-up on the demo game, Blue moves a rifle battalion onto the lancers'
// cell, starts the next turn with a new name through Game > "&Next Turn / Set Turn", names
// a later turn, finds the stack with the toolbar's search, restacks it from the piece
// form, saves, and the saved game holds the turn, its names, the new order and a record of
// each piece moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/turns.h"
#include "files/saved_game.h"
#include "data/history_walk.h"
#include "play/find_map_loc_form.h"
#include "play/play_state.h"
#include "play/turn_forms.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "demo/demo_board.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/view_window.h"

namespace {

std::string name_of(const piece_struct& piece) { return std::string(piece.name, strnlen(piece.name, sizeof piece.name)); }

std::string slot_text(const turn_name_slot& slot) { return std::string(slot.data(), strnlen(slot.data(), slot.size())); }

// The pieces on a cell, in the order the array (and so the stack) holds them.
std::vector<std::string> names_on(const std::vector<piece_struct>& pieces, std::int32_t cell) {
  std::vector<std::string> names;
  for (const piece_struct& piece : pieces)
    if (piece.location == cell && !(piece.flags & flag_in_pool)) names.push_back(name_of(piece));
  return names;
}

class FindAndTurnsJourney : public DemoJourney {};

std::int32_t where_is(const char* name) {
  for (int p = 0; p < piece_count; ++p)
    if (name_of(piece_array[static_cast<std::size_t>(p)]) == name) return piece_array[static_cast<std::size_t>(p)].location;
  return -1;
}

// A road of neighbouring cells: along the row, then along the column. A cell's neighbours
// include those beside it in the row and above and below it in the column.
std::vector<std::int32_t> road_between(std::int32_t from, std::int32_t to) {
  int column = from % demo_columns, row = from / demo_columns;
  const int to_column = to % demo_columns, to_row = to / demo_columns;
  std::vector<std::int32_t> road = {from};
  while (column != to_column) road.push_back(demo_cell(column += column < to_column ? 1 : -1, row));
  while (row != to_row) road.push_back(demo_cell(column, row += row < to_row ? 1 : -1));
  return road;
}

TEST_F(FindAndTurnsJourney, ANamedNextTurnAFoundStackRestackedSavedAndReadBack) {
  int turn = -1;
  std::int32_t cell = -1;
  std::vector<std::string> restacked;
  std::string between;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    enlarge_window(form);
    cell = where_is("1st Lancers");
    move_along(form, road_between(where_is("1/4 Rifles"), cell));
    ASSERT_EQ(names_on(piece_array, cell), (std::vector<std::string>{"1/4 Rifles", "1st Lancers"}));
    const int from = game_turn;

    // The next turn, named as it starts.
    seam.on_form("advance_turn_form", [&](FormDriver& f) {
      EXPECT_EQ(f["textb_1"].text(), WString::format("%d", from + 1));
      f["textb_2"].press_key('A', ControlFlag);
      f["textb_2"].type("Dawn Assault");
      f["ok"].click();
    });
    FormDriver(form).menu_item(1032).click();
    turn = game_turn;
    ASSERT_EQ(turn, from + 1);
    // A turn further on named in the names grid.
    seam.on_form("edit_turn_names_form", [&](FormDriver& f) {
      EXPECT_EQ(f.grid("grid_1").cell(turn, 1), "Dawn Assault");
      f.grid("grid_1").edit(turn + 2, 1, "Night");
      f["ok"].click();
    });
    FormDriver(form).menu_item(1033).click();
    between = turn_name(turn + 1).str();

    // The stack is found by one of its pieces and comes into view.
    const std::vector<std::string> before = names_on(piece_array, cell);
    const std::vector<std::size_t> order = sorted_find_order(find_form_piece_entries(true));
    const std::vector<ustruct> entries = find_form_piece_entries(true);
    int row = -1;
    for (std::size_t r = 0; r < order.size() && row < 0; ++r)
      if (piece_array[static_cast<std::size_t>(entries[order[r]].piece)].location == cell) row = static_cast<int>(r);
    ASSERT_GE(row, 0);
    seam.on_form("find_map_loc_form", [&](FormDriver& f) {
      f["unit_b"].pick();
      f["unit_cb"].pick_item(row);
      f["go"].click();
    });
    FormDriver(form)["goto_button"].click();
    ASSERT_EQ(found_location, cell);

    // Its piece form's Sort: the last piece is put on top.
    seam.on_form("unitactions", [this](FormDriver& f) {
      seam.advance_ms(500);
      f["sort_button"].click();
      f["ok_button"].click();
    });
    seam.on_form("set_piece_order_form", [&](FormDriver& f) {
      f["oldlist"].double_click_row(f["oldlist"].rows() - 1);
      f["ok"].click();
    });
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    restacked = names_on(piece_array, cell);
    std::vector<std::string> expected = before;
    std::rotate(expected.begin(), expected.end() - 1, expected.end());
    EXPECT_EQ(restacked, expected);

    save_and_exit(form);
  });

  saved_game_contents saved;
  ASSERT_NO_FATAL_FAILURE(decode_saved(demo, saved));
  EXPECT_EQ(saved.turn, turn);
  ASSERT_GT(saved.turn_names.size(), static_cast<std::size_t>(turn + 2));
  EXPECT_EQ(slot_text(saved.turn_names[static_cast<std::size_t>(turn)]), "Dawn Assault");
  EXPECT_EQ(slot_text(saved.turn_names[static_cast<std::size_t>(turn + 1)]), between) << "the demo's name is kept";
  EXPECT_EQ(slot_text(saved.turn_names[static_cast<std::size_t>(turn + 2)]), "Night");
  EXPECT_EQ(names_on(saved.pieces, cell), restacked);
  // The history began again at the new turn: one record per piece restacked, then the save.
  history_walker walk(saved.history);
  history_record record;
  std::vector<int> codes;
  while (walk.next(record)) codes.push_back(record.code);
  std::vector<int> expected(restacked.size(), 18);
  expected.push_back(22);
  EXPECT_EQ(codes, expected);
}

}  // namespace
