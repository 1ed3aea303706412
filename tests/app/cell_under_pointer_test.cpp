// The information boxes after the pieces of a cell changed with the mouse pointer left
// over it: every way of placing pieces on the map, a card played onto it, and Undo, leave
// the boxes showing the cell as a fresh look at it does, not the list they held before.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/popup_menus.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/view_window.h"
#include "ui/dialog_values.h"

namespace {

constexpr int move_all_pieces_item = 10000;  // the map pop-up's "Move All Pieces"
constexpr int add_pieces_item = 10002;       // the map pop-up's "Add Pieces"
constexpr int new_pieces_item = 1024;        // New > Pieces
constexpr int edit_pools_item = 1018;        // Edit > Pools
constexpr std::int32_t lone_cell = 3 * 60 + 4;  // where the fixture's Heavy Guns are put, alone
constexpr std::int32_t empty_cell = 5 * 60 + 6;
constexpr std::int32_t other_cell = 9 * 60 + 9;

class CellUnderPointerTest : public MainWindowTest {
 protected:
  main_form& open_with_game() {
    main_form& form = MainWindowTest::open_with_game();
    form.resize(620, 440);
    return form;
  }

  // The fixture game afresh, shown at the board's corner, with the pointer resting over
  // the cell and the boxes showing it.
  void start_over(main_form& form, std::int32_t cell) {
    make_test_game();
    piece_array[4].location = lone_cell;
    rebuild_hex_piece_counts();
    zoom_level = 0;
    view_origin_hex = 0;
    show_game_view(form);
    reset_play_state();
    current_player = 0;
    auto_place_from_pool = 0;
    ask_place_from_pools = 1;
    auto_edit_new_pieces = 0;
    place_group_once = 0;
    right_button_mode = 0;
    start_history();
    map(form).mouse_move(point_in_cell(cell));
  }

  static ControlDriver map(main_form& form) { return FormDriver(form)["mapscreen_frame"]; }

  // The cell of the fixture's stack.
  static std::int32_t stack_cell() { return piece_array[0].location; }

  // The placing forms' answers: new pieces (one of the first class), or the first piece of
  // the first pool.
  void new_pieces_from_scratch() {
    seam.on_form("new_units_from_pool_form", [](FormDriver& f) { f["no_button"].click(); });
    compose_one();
  }
  void compose_one() {
    seam.on_form("get_units_to_place_form", [](FormDriver& f) {
      f["lb_1"].select_row(0);
      f["add_to_list_button"].click();
      f["ok_button"].click();
    });
  }
  void first_pool_piece() {
    seam.on_form("new_units_from_pool_form", [](FormDriver& f) { f["yes_button"].click(); });
    seam.on_form("get_units_from_pool_form", [](FormDriver& f) {
      f["piece_list"].select_row(0);
      f["place_now_button"].click();
    });
  }
  void add_pieces_on(main_form& form, std::int32_t cell) {
    seam.choose(add_pieces_item);
    map(form).click_at(point_in_cell(cell), ControlDriver::Right);
  }
  void undo_now(main_form& form) {
    seam.answer(WMessageBox::IdNo, WString("Last Action Information"));  // No: undo without viewing
    FormDriver(form)["undo_button"].click();
  }
};

TEST_F(CellUnderPointerTest, AfterEveryPlacingAndUndoTheBoxesShowTheCellUnderThePointerAsItIs) {
  main_form& form = open_with_game();
  struct Case {
    const char* name;
    std::function<std::int32_t()> cell;  // where the pointer rests
    std::function<void(main_form&, std::int32_t)> act;
    bool prompt = false;  // the group-placing prompt stands over the piece box till the pointer moves
  };
  const Case cases[] = {
      {"Add Pieces, new pieces", [] { return lone_cell; },
       [&](main_form& f, std::int32_t cell) {
         new_pieces_from_scratch();
         add_pieces_on(f, cell);
       }},
      {"Add Pieces, from a pool", [] { return lone_cell; },
       [&](main_form& f, std::int32_t cell) {
         first_pool_piece();
         add_pieces_on(f, cell);
       }},
      {"the right button placing", [] { return lone_cell; },
       [&](main_form& f, std::int32_t cell) {
         right_button_mode = 6;
         new_pieces_from_scratch();
         map(f).click_at(point_in_cell(cell), ControlDriver::Right);
       }},
      {"group placing, a click on the cell", [] { return lone_cell; },
       [&](main_form& f, std::int32_t cell) {
         compose_one();
         FormDriver(f).menu_item(new_pieces_item).click();
         ASSERT_EQ(interaction_state, placing_group);
         map(f).click_at(point_in_cell(cell));
       },
       true},
      {"placing from the pool editor's Place Now", [] { return lone_cell; },
       [&](main_form& f, std::int32_t cell) {
         seam.on_form("edit_pool_form", [](FormDriver& pools) {
           pools["piece_list"].select_row(0);
           pools["ok_button"].click();
         });
         FormDriver(f).menu_item(edit_pools_item).click();
         ASSERT_EQ(interaction_state, pool_placing);
         seam.on_form("edit_pool_form", [](FormDriver& pools) { pools["cancel"].click(); });
         map(f).click_at(point_in_cell(cell));
       }},
      {"a card played from a deck", [] { return lone_cell; },
       [&](main_form& f, std::int32_t cell) {
         constexpr int card = 5;  // the fixture's first pooled piece, made a card of the pool's deck
         piece_array[card].value_kinds[0] = card_value_kind;
         interaction_state = deck_card_placing;
         f.card_to_play = card;
         map(f).click_at(point_in_cell(cell));
         ASSERT_EQ(piece_array[static_cast<std::size_t>(piece_count) - 1].location, cell) << "the card lies on the cell";
       }},
      {"Undo of a placing", [] { return lone_cell; },
       [&](main_form& f, std::int32_t cell) {
         new_pieces_from_scratch();
         add_pieces_on(f, cell);
         undo_now(f);
       }},
      {"Undo of a move, the pointer on the cell moved to", [] { return empty_cell; },
       [&](main_form& f, std::int32_t cell) {
         seam.choose(move_all_pieces_item);
         map(f).click_at(point_in_cell(stack_cell()), ControlDriver::Right);
         ASSERT_EQ(interaction_state, moving);
         map(f).click_at(point_in_cell(cell));
         FormDriver(f)["ok_button"].click();
         ASSERT_GT(hex_piece_counts[static_cast<std::size_t>(cell)], 0) << "the move was made";
         undo_now(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t cell = c.cell();
    start_over(form, cell);
    const WPoint at = point_in_cell(cell);
    const hex_stack_listing before = list_hex_stack(cell);
    const int pieces_before = before.pieces + before.cards;
    c.act(form, cell);
    ASSERT_EQ(pointer_pos(*form.mapscreen_frame), at) << "the pointer rests over the cell";
    const hex_stack_listing now = list_hex_stack(cell);
    if (std::string(c.name).starts_with("Undo")) EXPECT_EQ(now.pieces + now.cards, pieces_before) << "the action was undone";
    else EXPECT_GT(now.pieces + now.cards, pieces_before) << "pieces were placed";

    const WRect whole{0, 0, form.unit_info_box->width(), form.unit_info_box->height()};
    std::vector<std::int32_t> listed;
    for (std::int32_t p : listed_pieces) {
      if (p == -1) break;
      listed.push_back(p);
    }
    if (c.prompt) {
      const WBitmap prompt = surface_copy(*form.unit_info_box);
      EXPECT_EQ(pixel(prompt, prompt.width() / 2, prompt.height() - 4), WColor(128, 0, 0)) << "the prompt";
      ASSERT_EQ(hex_at_view_point(at.x + 1, at.y), cell);
      map(form).mouse_move({at.x + 1, at.y});  // a move within the cell
    } else {
      EXPECT_EQ(hover_cell(), cell);
    }
    const WBitmap shown = surface_copy(*form.unit_info_box);

    // A fresh look at the cell: the pointer off it and back.
    map(form).mouse_move(point_in_cell(other_cell));
    map(form).mouse_move(at);
    const WBitmap fresh = surface_copy(*form.unit_info_box);
    EXPECT_TRUE(region_equals(shown, whole, fresh, {0, 0})) << "the piece box shows the cell as it is";
    std::vector<std::int32_t> expected;
    for (const listed_piece& row : now.rows) expected.push_back(row.piece);
    EXPECT_EQ(listed, expected) << "the cell's list holds its pieces";

    if (interaction_state == placing_group) {
      seam.on_form("get_units_to_place_form", [](FormDriver& f) { f["cancel_button"].click(); });
      FormDriver(form)["ok_button"].click();
    }
  }
}

TEST_F(CellUnderPointerTest, WithThePointerOffTheMapTheBoxesListTheCellTheyShowedAnew) {
  main_form& form = open_with_game();
  const std::int32_t cell = lone_cell;
  start_over(form, lone_cell);
  const WBitmap before = surface_copy(*form.unit_info_box);
  // The pointer leaves the map for the toolbar; a piece is placed on the cell meanwhile.
  seam.place_pointer({-50, -50});
  new_pieces_from_scratch();
  dialog_result = last_placed_class;
  selected_hex = cell;
  add_pieces_here_command(form);
  EXPECT_EQ(list_hex_stack(cell).pieces, 2);
  const WBitmap after = surface_copy(*form.unit_info_box);
  const WRect whole{0, 0, after.width(), after.height()};
  EXPECT_FALSE(region_equals(before, whole, after, {0, 0})) << "the new piece is listed";
  EXPECT_EQ(hover_cell(), cell);
  map(form).mouse_move(point_in_cell(other_cell));
  map(form).mouse_move(point_in_cell(cell));
  EXPECT_TRUE(region_equals(after, whole, surface_copy(*form.unit_info_box), {0, 0}));
}

}  // namespace
