// The main window's pop-up menus as a player meets them: the build button's hammer menu,
// the right-button menu of a cell and the card menu of a cell holding cards.
#include "app/popup_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/app_state.h"
#include "app/application.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/popup_menus_steps.h"
#include "app/prompt.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/board_file.h"
#include "history/history_services.h"
#include "pieces/pieces_services.h"
#include "platform/wapp.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/main_window_test.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"
#include "ui/dialog_values.h"
#include "ui/prog_bar.h"

namespace {

// Cells of the 60 by 40 test board. The fixture game has two pieces on cell 14 (1 and 8),
// two pooled pieces whose pool index is 0, and nothing on the cells below.
constexpr int stack_cell = 14;
// Pooled pieces keep their pool's index in their location, so cell 0 shares its number with the
// pieces held in pool 0; a search of the cell must pass over them.
constexpr int pool_zero_cell = 0;
// Nothing stands here at the start; one test adds a piece here to sit between pieces of another
// cell in array order.
constexpr int empty_cell = 1;
constexpr int card_cell = 33;
// Holds a single card, so the card menu speaks of "This Card" rather than "Top Card".
constexpr int lone_card_cell = 34;
// One test fills this cell with more pieces than the movers list can hold.
constexpr int crowded_cell = 30;
// Far past the 2,400 cells of a 60 by 40 board; a move path with no step yet also ends in this
// same value.
constexpr int off_board = 63000;

// Each menu helper queues the user's answer with the seam before the menu is shown, and then reads
// back the record the seam kept of that menu. The helpers that add pieces and cards write straight
// into the game arrays and make the per-cell counts again, so the menus see the new pieces.
class PopupMenusTest : public MainWindowTest {
 protected:
  // A piece of class 0 put before the end record; the per-cell counts made again.
  static int add_piece_at(int cell, std::uint8_t flags = 0) {
    // A value-initialised record: class 0, no flags unless given, hidden 0.
    piece_struct piece{};
    std::strcpy(piece.name, "Added");
    piece.location = cell;
    piece.flags = flags;
    // The insert goes before the end record, which must stay last. The count is then the array
    // size less that record, so the new piece's index is the count less one. For example, 10
    // records with the end record become 11, the count is 10 and the new piece is at 9.
    piece_array.insert(piece_array.end() - 1, piece);
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
    // Without this step the per-cell counts would still miss the new piece, and the menus, which
    // read them, would treat the cell as it was.
    rebuild_hex_piece_counts();
    return piece_count - 1;
  }

  static int add_card_at(int cell, std::uint8_t face) {
    const int card = add_piece_at(cell);
    // Marking the first value kind as the card kind is what makes this piece a card; the face goes
    // into hidden. The flip test shows hidden 0 turning to 2, and any other value turning to 0.
    piece_array[static_cast<std::size_t>(card)].value_kinds[0] = card_value_kind;
    piece_array[static_cast<std::size_t>(card)].hidden = face;
    return card;
  }

  // The right-button menu dropped on a cell; the user chooses the item (0: none).
  const PopupMenuRecord& right_click_menu(main_form& form, int cell, int choice = 0) {
    // The menu works on the selected cell, so the cell is set before it is shown.
    selected_hex = cell;
    // The answer is queued before the menu is shown; a choice of 0 queues a dismissal, and then no
    // item runs.
    if (choice) seam.choose(choice);
    else seam.dismiss();
    form.right_button_menu->show(form);
    return seam.menus().back();
  }

  // The card menu as a left click on a cell with cards drops it, after counting them.
  const PopupMenuRecord& card_menu(main_form& form, int cell, int choice = 0) {
    selected_hex = cell;
    // The card menu's item texts depend on how many cards the cell holds, so the count is taken
    // first.
    count_cards_at(form, cell);
    if (choice) seam.choose(choice);
    else seam.dismiss();
    form.card_menu->show(form);
    return seam.menus().back();
  }

  const PopupMenuRecord& hammer_menu(main_form& form, int choice) {
    // The hammer menu is always given a choice; none of its tests dismisses it.
    seam.choose(choice);
    form.hammer_menu->show(form);
    return seam.menus().back();
  }

  static std::vector<std::int32_t> movers() {
    std::vector<std::int32_t> list;
    // Entry 0 holds no mover, so reading starts at 1. It stops at the first -1 or at the end of
    // the array. For example, {x, 3, 5, -1, 77} gives {3, 5}, and the 77 after the end mark is
    // never read.
    for (std::size_t i = 1; i < moving_pieces.size() && moving_pieces[i] != -1; ++i) list.push_back(moving_pieces[i]);
    return list;
  }
};

// ---- the right-button menu ------------------------------------------------------------

TEST_F(PopupMenusTest, RightButtonMenuGreysTheWholeCellItemsWhereThePlayerSeesNoPiece) {
  main_form& form = open_with_game();
  // cell_items is the state expected for Move All (10000), Remove All (10001) and Flip All
  // (10003).
  const struct {
    const char* what;
    int cell;
    bool cell_items;
  } cases[] = {
      {"two pieces", stack_cell, true},
      {"an empty cell", empty_cell, false},
      {"only pieces held in the pool whose index is the cell", pool_zero_cell, false},
      {"off the board", off_board, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PopupMenuRecord& menu = right_click_menu(form, c.cell);
    EXPECT_EQ(menu.name, "ID_main_form_rmb_options");
    for (int id : {10000, 10001, 10003}) {
      ASSERT_NE(menu.item(id), nullptr);
      EXPECT_EQ(menu.item(id)->enabled, c.cell_items) << menu.item(id)->text;
    }
    // Add Pieces and Redraw do not depend on the cell, so they stay enabled even off the board.
    EXPECT_TRUE(menu.item(10002)->enabled) << "Add Pieces";
    EXPECT_TRUE(menu.item(10007)->enabled) << "Redraw Map/Board";
  }
}

TEST_F(PopupMenusTest, RightButtonMenuOffersLineOfSightOnlyWithElevations) {
  main_form& form = open_with_game();
  // Both line-of-sight items follow use_elevations, and the item text, trailing space included, is
  // checked exactly.
  for (std::uint8_t elevations : {0, 1}) {
    SCOPED_TRACE(elevations);
    use_elevations = elevations;
    const PopupMenuRecord& menu = right_click_menu(form, stack_cell);
    EXPECT_EQ(menu.item(10009)->text, "Single LOS ");
    EXPECT_EQ(menu.item(10009)->enabled, elevations == 1);
    EXPECT_EQ(menu.item(10010)->enabled, elevations == 1);
  }
}

TEST_F(PopupMenusTest, RightButtonMenuZoomsByTheZoomLevel) {
  main_form& form = open_with_game();
  const struct {
    std::uint8_t zoom;
    bool zoom_in, zoom_out;
  } cases[] = {{0, true, false}, {1, true, true}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.zoom));
    zoom_level = c.zoom;
    const PopupMenuRecord& menu = right_click_menu(form, stack_cell);
    EXPECT_EQ(menu.item(10005)->enabled, c.zoom_in);
    EXPECT_EQ(menu.item(10006)->enabled, c.zoom_out);
  }

  // Zoom Out is the toolbar's: one level out, and its button greyed at the farthest level.
  zoom_level = 1;
  // From level 1, one level out reaches 0, so the toolbar greys its Zoom Out button and leaves
  // Zoom In enabled.
  right_click_menu(form, stack_cell, 10006);
  EXPECT_EQ(zoom_level, 0);
  EXPECT_FALSE(form.zoom_out_button->enabled());
  EXPECT_TRUE(form.zoom_in_button->enabled());
}

TEST_F(PopupMenusTest, ZoomInRemembersTheStateItInterrupts) {
  main_form& form = open_with_game();
  // The menu's Zoom In must save the state it breaks into, here placing a group, so that state can
  // be taken up again afterwards.
  interaction_state = placing_group;
  right_click_menu(form, stack_cell, 10005);
  EXPECT_EQ(saved_interaction_state, placing_group);
}

TEST_F(PopupMenusTest, MoveAllPiecesTakesTheSeenPiecesOfTheCellInArrayOrder) {
  main_form& form = open_with_game();
  // Cell 0 also is the index of the pool holding pieces 5 and 6: they stay.
  const int first = add_piece_at(pool_zero_cell);
  add_piece_at(empty_cell);  // another cell's piece between them
  const int card = add_card_at(pool_zero_cell, 0);
  const int last = add_piece_at(pool_zero_cell);
  moving_pieces[4] = 77;  // left from an earlier move: the list ends after the movers
  right_click_menu(form, pool_zero_cell, 10000);

  // The empty cell's piece lies between them and is skipped; the card counts as a piece; pooled
  // pieces 5 and 6, whose location is also 0, stay out. Three movers fill entries 1 to 3, so the
  // command must write -1 into entry 4 over the stale 77, or movers() would read the 77 as a
  // fourth mover.
  EXPECT_EQ(movers(), (std::vector<std::int32_t>{first, card, last}));
  EXPECT_EQ(interaction_state, moving);
  EXPECT_EQ(move_path[0], pool_zero_cell) << "the path starts at the cell";
  EXPECT_EQ(move_path[1], 63000) << "with no step yet";
  EXPECT_EQ(form.current_prompt_code, prompt_moving);
  // A path with no step gives Undo nothing to take back.
  EXPECT_FALSE(form.undo_button->enabled()) << "no step to undo";
}

TEST_F(PopupMenusTest, MoveAllPiecesOnACrowdedCellFillsTheMoversListAndKeepsItsEnd) {
  main_form& form = open_with_game();
  std::vector<int> crowd;
  for (int i = 0; i < 1000; ++i) crowd.push_back(add_piece_at(crowded_cell));
  right_click_menu(form, crowded_cell, 10000);

  const std::vector<std::int32_t> moved = movers();
  // The movers stop short of the 1000 pieces; the entry kept for the end mark is not given to a
  // piece.
  ASSERT_EQ(moved.size(), 998u) << "entry 0 holds no piece and the last entry the end mark";
  // The movers are the crowd's first pieces, in the order they were added.
  EXPECT_TRUE(std::equal(moved.begin(), moved.end(), crowd.begin())) << "the first pieces of the cell, in order";
  EXPECT_EQ(moving_pieces.back(), -1);
  EXPECT_EQ(interaction_state, moving);
}

TEST_F(PopupMenusTest, MoveAllPiecesWithoutAPieceToMoveLeavesTheStateAlone) {
  main_form& form = open_with_game();
  for (int cell : {empty_cell, off_board}) {
    SCOPED_TRACE(cell);
    selected_hex = cell;
    // Called straight, not through the menu, because the menu greys this item where no piece is
    // seen.
    move_all_pieces_command(form);
    EXPECT_EQ(interaction_state, normal);
    EXPECT_TRUE(movers().empty());
    EXPECT_EQ(form.current_prompt_code, prompt_normal);
  }
}

TEST_F(PopupMenusTest, RemoveAllPiecesTakesTheCellsPiecesOffTheBoard) {
  main_form& form = open_with_game();
  // Both switches are cleared, and no form is scripted, so the pieces go straight off the board.
  ask_remove_to_pool = 0;
  auto_remove_to_pool = 0;
  const int before = piece_count;
  right_click_menu(form, stack_cell, 10001);
  // Pieces 1 and 8 made up the cell's stack; they are marked free, not erased.
  for (int p : {1, 8}) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, location_free) << p;
  EXPECT_EQ(hex_piece_counts[stack_cell], 0);
  EXPECT_EQ(piece_array[0].location, 16) << "a piece of another cell stays";
  EXPECT_EQ(piece_array[5].location, 0) << "a pooled piece stays";
  EXPECT_EQ(piece_count, before) << "the records keep their places";
}

// Remove All Pieces and Flip All Pieces change the cell the boxes under the map show: they
// show it at once as a fresh look at it does, with no move of the pointer.
TEST_F(PopupMenusTest, WholeCellItemsLeaveTheBoxesShowingTheCellAsItIs) {
  main_form& form = open_with_game_at_corner();
  ask_remove_to_pool = 0;
  auto_remove_to_pool = 0;
  ControlDriver map = FormDriver(form)["mapscreen_frame"];
  // The pointer goes to the empty cell and back, so the boxes are drawn as on a fresh arrival at
  // the cell.
  const auto look_at = [&map](int cell) {
    map.mouse_move(point_in_cell(empty_cell));
    map.mouse_move(point_in_cell(cell));
  };
  // Compares all of b with the same-sized region at the corner of a.
  const auto same = [](const WBitmap& a, const WBitmap& b) { return region_equals(a, {0, 0, b.width(), b.height()}, b, {0, 0}); };
  // The flip definition names class 1, so the game needs at least two classes.
  ASSERT_GT(class_records(), 1);
  add_flip_definition(0, 1);  // the class of an added piece flips
  // Flip runs first and leaves its piece on the cell; each pass adds a new piece, so the box
  // changes again when Remove All clears the cell.
  for (const int item : {10003, 10001}) {
    SCOPED_TRACE(item);
    add_piece_at(lone_card_cell);
    look_at(lone_card_cell);
    const WBitmap before = surface_copy(*form.unit_info_box);
    right_click_menu(form, lone_card_cell, item);
    const WBitmap shown = surface_copy(*form.unit_info_box), hex_shown = surface_copy(*form.hex_info_box);
    // A box that did not change would mean the item's result waits for the pointer to move.
    EXPECT_FALSE(same(shown, before)) << "the piece box shows the change";
    look_at(lone_card_cell);
    // A fresh look draws exactly what the item left, so nothing stale stays in either box.
    EXPECT_TRUE(same(shown, surface_copy(*form.unit_info_box))) << "the piece box shows the cell as it is";
    EXPECT_TRUE(same(hex_shown, surface_copy(*form.hex_info_box))) << "the hex box shows the cell as it is";
  }
}

TEST_F(PopupMenusTest, SingleLosForgetsTheSpotterOfACheckWaitingForItsTarget) {
  main_form& form = open_with_game();
  use_elevations = 1;
  // A check waiting for its target, its spotter at cell 20.
  interaction_state = los_target;
  los_spotter_hex = 20;
  los_mode = 1;
  right_click_menu(form, stack_cell, 10009);
  // Single LOS starts over, so spotter 20 is dropped while the mode stays 1.
  EXPECT_NE(los_spotter_hex, 20);
  EXPECT_EQ(los_mode, 1);
}

TEST_F(PopupMenusTest, LineOfSightItemsOffTheBoardDoNothing) {
  main_form& form = open_with_game();
  use_elevations = 1;
  // -2 is set only so that any write to the mode would show.
  los_mode = -2;
  for (int id : {10009, 10010}) {
    SCOPED_TRACE(id);
    right_click_menu(form, off_board, id);
    EXPECT_EQ(interaction_state, normal);
    EXPECT_EQ(los_mode, -2);
  }
}

// ---- the hammer menu ------------------------------------------------------------------

TEST_F(PopupMenusTest, EditClassPreselectsAClassThePickerCanShow) {
  open_with_game();
  // Slot 4 is free and slot 6 is the end record; the cases lean on both.
  ASSERT_EQ(class_array[4].symbol, class_free);
  ASSERT_EQ(class_array[6].symbol, class_end);
  const struct {
    const char* what;
    std::int32_t last_picked;
    int unusable_class;  // a class given a symbol the set lacks, -1 none
    int preselected;
    std::int32_t last_picked_after;
  } cases[] = {
      {"the last picked class", 2, -1, 2, 2},
      {"the last picked class freed", 4, -1, 0, 0},
      {"the last picked class at the end record", 6, -1, 0, 0},
      {"the last picked class past the end", 500, -1, 0, 0},
      {"a negative last picked class", -3, -1, 0, 0},
      {"the last picked class without its symbol", 2, 2, 0, 0},
      {"the first class without its symbol", 4, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make_test_game();
    // The symbol count is the first symbol number the set lacks, so the picker cannot show this
    // class.
    if (c.unusable_class >= 0) class_array[static_cast<std::size_t>(c.unusable_class)].symbol = unit_symbol_count;
    last_picked_class = c.last_picked;
    // Any last pick the picker cannot show, whether freed, the end record, out of range, negative
    // or without its symbol, falls back to the first class it can show. That is 0, or 1 when class
    // 0 lacks its symbol. The fallback is then written back as the last pick.
    EXPECT_EQ(class_to_preselect(), c.preselected);
    EXPECT_EQ(last_picked_class, c.last_picked_after);
  }

  // No class the picker can show: none is offered, and the last pick stays.
  make_test_game();
  for (class_struct& c : class_array)
    if (c.symbol != class_end) c.symbol = class_free;
  last_picked_class = 3;
  // -1 when no class can be shown; the last pick is then kept unchanged.
  EXPECT_EQ(class_to_preselect(), -1);
  EXPECT_EQ(last_picked_class, 3);
}

TEST_F(PopupMenusTest, EditClassOpensThePickerOnAUsableClassElseANewClass) {
  main_form& form = open_with_game();
  const struct {
    const char* what;
    // Captureless lambdas, so they fit a plain function pointer.
    void (*game)();
    bool picker;
  } cases[] = {
      {"classes", [] {}, true},
      {"only free slots",
       [] {
         for (class_struct& c : class_array)
           if (c.symbol != class_end) c.symbol = class_free;
       },
       false},
      {"the end record alone", [] { class_array.erase(class_array.begin(), class_array.end() - 1); }, false},
      {"no class array", [] { class_array.clear(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make_test_game();
    c.game();
    last_picked_class = 4;
    // Both values are seeded, so the test sees whether the dialogs set them.
    dialog_result = 55;
    dialog_arg = 0;
    // Only the form that should open is scripted for each case.
    if (!c.picker) seam.on_form("new_class_form", [](FormDriver& f) { f["cancel_button"].click(); });
    if (c.picker) seam.on_form("get_unit_class", [](FormDriver& f) { f["cancel_button"].click(); });
    hammer_menu(form, 10000);
    EXPECT_EQ(dialog_arg, c.picker ? 1 : 0) << "the picker opens as \"Select Class to Edit\"";
    EXPECT_EQ(dialog_result, -1) << (c.picker ? "the picker was cancelled" : "the editor makes a new class");
    // In the fixture, slot 4 is free, so with classes present the preselection moves the last pick
    // to 0. With no usable class it stays 4.
    EXPECT_EQ(last_picked_class, c.picker ? 0 : 4) << "the preselected class is remembered";
  }
  // No case puts up a message box.
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(PopupMenusTest, AddPiecesWithoutClassesSaysSoAndChangesNothing) {
  main_form& form = open_with_game();
  for (bool end_record_only : {true, false}) {
    SCOPED_TRACE(end_record_only);
    // The first pass leaves only the end record; the second empties the array.
    if (end_record_only) class_array.erase(class_array.begin(), class_array.end() - 1);
    else class_array.clear();
    seam.answer(WMessageBox::IdOK, "No Classes Defined");
    hammer_menu(form, 10007);
    const BoxRecord& box = seam.boxes().back();
    EXPECT_EQ(box.text, "Before you can make/place pieces, you need to define some piece classes.");
    EXPECT_EQ(box.icon, WMessageBox::Exclamation);
    EXPECT_EQ(box.buttons, WMessageBox::OK);
    EXPECT_EQ(box.owner, form.name());
    EXPECT_EQ(interaction_state, normal);
    // With no group to place, OK stays greyed.
    EXPECT_FALSE(form.ok_button->enabled());
  }
}

TEST_F(PopupMenusTest, AddPiecesPlacesTheChosenGroupOrGoesBackToNormal) {
  main_form& form = open_with_game();
  // The group the placement form leaves: two pieces of its first class.
  seam.on_form("get_units_to_place_form", [](FormDriver& f) {
    // The first class is added twice, so the group has at least two entries.
    f["lb_1"].select_row(0);
    f["add_to_list_button"].click();
    f["add_to_list_button"].click();
    f["ok_button"].click();
  });
  hammer_menu(form, 10007);
  EXPECT_EQ(interaction_state, placing_group);
  EXPECT_TRUE(form.ok_button->enabled());
  EXPECT_EQ(form.current_prompt_code, prompt_placing_group);
  ASSERT_GE(placement_list.size(), 2u);
  EXPECT_NE(placement_list[0].count, -1);

  // Cancel, or the close box with nothing composed: no group.
  seam.on_form("get_units_to_place_form", [](FormDriver& f) { f["cancel_button"].click(); });
  seam.on_form("get_units_to_place_form", [](FormDriver& f) { f.close_box(); });
  for (int i = 0; i < 2; ++i) {
    hammer_menu(form, 10007);
    EXPECT_EQ(interaction_state, normal);
    EXPECT_EQ(form.current_prompt_code, prompt_normal);
  }
}

TEST_F(PopupMenusTest, HammerEditorsOpenForANewClassOrTheNextPlayer) {
  main_form& form = open_with_game();
  dialog_result = 55;
  seam.on_form("new_class_form", [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Enter Information and Values For the New Class");
    f["cancel_button"].click();
  });
  hammer_menu(form, 10004);
  EXPECT_EQ(dialog_result, -1) << "Add Class: a new class";

  // The player editor opens on the index it was given, and its Cancel adds nobody.
  auto editor_opened_on = [this](int expected, const char* what) {
    seam.on_form("player_info_form", [expected, what](FormDriver& f) {
      EXPECT_EQ(dialog_result, expected) << what;
      EXPECT_EQ(f["name"].text(), "Unknown") << what;
      f["cb_3"].click();
    });
  };
  // The fixture has two players, so Add Player opens on index 2.
  editor_opened_on(2, "Add Player: the player after the two of the game");
  hammer_menu(form, 10006);
  EXPECT_EQ(count_players(), 2);

  // Edit Player Info without players makes the first one.
  for (player_struct& p : player_array) p.name[0] = 0;
  dialog_result = 55;
  // The editor for a first player is preceded by the GAMEMASTER question, answered No here.
  seam.answer(WMessageBox::IdNo, WString("First Player GAMEMASTER Option"));
  editor_opened_on(0, "Edit Player Info without players");
  hammer_menu(form, 10002);
  // An empty player array, not just blank names.
  player_array.clear();
  dialog_result = 55;
  seam.answer(WMessageBox::IdNo, WString("First Player GAMEMASTER Option"));
  editor_opened_on(0, "no player array");
  hammer_menu(form, 10006);
  EXPECT_EQ(count_players(), 0);
}

TEST_F(PopupMenusTest, EditForcePoolShowsThePlacingToolbarWhenThePoolsWereLeftToPlace) {
  main_form& form = open_with_game();
  // The user picks a piece of the first pool and places it.
  seam.on_form("edit_pool_form", [](FormDriver& f) {
    f["piece_list"].select_row(0);
    f["ok_button"].click();
  });
  hammer_menu(form, 10001);
  EXPECT_EQ(interaction_state, pool_placing);
  // gen_3 is the placing toolbar, shown and enabled for pool placement.
  EXPECT_TRUE(form.gen_3->visible());
  EXPECT_TRUE(form.gen_3->enabled());
  EXPECT_EQ(form.current_prompt_code, prompt_pool_placing);

  // Without a pool the toolbar is left as it was.
  show_game_view(form);
  // Only the end record remains, so there is no pool to place from.
  pool_array.erase(pool_array.begin(), pool_array.end() - 1);
  // The state is forced, so the test can see the editor put it back to normal.
  interaction_state = pool_placing;
  seam.on_form("edit_pool_form", [](FormDriver& f) { f.close_box(); });
  hammer_menu(form, 10001);
  EXPECT_FALSE(form.gen_3->visible());
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
}

// ---- the card menu --------------------------------------------------------------------

TEST_F(PopupMenusTest, CardMenuNamesTheTopCardOrThisCardByTheCardsOnTheCell) {
  main_form& form = open_with_game();
  add_card_at(card_cell, 0);
  // Added last, so it is the cell's top card; its class 1 gives the status bar's name.
  const int top = add_card_at(card_cell, 0);
  piece_array[static_cast<std::size_t>(top)].class_index = 1;
  add_card_at(lone_card_cell, 0);
  const struct {
    int cell;
    std::vector<WString> texts;  // items 10000, 10002, 10003, 10005, 10007, 10009
  } cases[] = {
      {card_cell,
       {"&Flip Top Card", "Return Top Card to &Deck", "Put in &Hand", "&Move Top Card on Board",
        "&Remove Top Card From Game", "&Standard Piece Form"}},
      {lone_card_cell,
       {"&Flip This Card", "Return This Card to &Deck", "Put in &Hand", "&Move This Card on Board",
        "&Remove This Card From Game", "&Standard Piece Form"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const PopupMenuRecord& menu = card_menu(form, c.cell);
    EXPECT_EQ(menu.name, "ID_main_form_card_menu");
    std::vector<WString> texts;
    // Items 10000 to 10009 are read; only Put in Hand and the form item read the same for one card
    // as for several.
    for (int id : {10000, 10002, 10003, 10005, 10007, 10009}) texts.push_back(menu.item(id)->text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(form.current_prompt_code, prompt_card_menu);
  }
  card_menu(form, card_cell);
  EXPECT_EQ(form.status_bar->text(0), "Select the action for the top card (Cavalry)");
}

TEST_F(PopupMenusTest, CardFlipTurnsAFaceUpCardDownAndAnyOtherFaceUp) {
  main_form& form = open_with_game();
  const struct {
    std::uint8_t face, flipped;
  } cases[] = {{0, 2}, {2, 0}, {1, 0}, {7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.face));
    make_test_game();
    const int lower = add_card_at(card_cell, c.face);
    const int top = add_card_at(card_cell, c.face);
    card_menu(form, card_cell, 10000);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(top)].hidden, c.flipped);
    // Only the top card flips; the one below keeps its face and the cell keeps both.
    EXPECT_EQ(piece_array[static_cast<std::size_t>(lower)].hidden, c.face) << "the card below is not touched";
    EXPECT_EQ(piece_array[static_cast<std::size_t>(top)].location, card_cell);
  }
}

TEST_F(PopupMenusTest, RemoveFromGameAsksAndOnOkTakesTheCardOffForGood) {
  main_form& form = open_with_game();
  const int lower = add_card_at(card_cell, 0);
  const int top = add_card_at(card_cell, 0);
  // A copy of the history, to show that the removal records nothing.
  const std::vector<std::uint8_t> history = history_buffer;

  seam.answer(WMessageBox::IdCancel, "Confirm Deletion");
  card_menu(form, card_cell, 10007);
  const BoxRecord& box = seam.boxes().back();
  EXPECT_EQ(box.text, "Permanently remove this card from the game?");
  EXPECT_EQ(box.buttons, WMessageBox::OKCancel);
  EXPECT_EQ(box.icon, WMessageBox::Question);
  EXPECT_EQ(box.owner, form.name());
  // Cancel leaves the top card where it was and the cell's count at 2.
  EXPECT_EQ(piece_array[static_cast<std::size_t>(top)].location, card_cell) << "Cancel changes nothing";
  EXPECT_EQ(hex_piece_counts[card_cell], 2);

  seam.answer(WMessageBox::IdOK, "Confirm Deletion");
  card_menu(form, card_cell, 10007);
  // OK frees only the top card: the lower card stays and the count drops to 1.
  EXPECT_EQ(piece_array[static_cast<std::size_t>(top)].location, location_free) << "the record stays, removed";
  EXPECT_EQ(piece_array[static_cast<std::size_t>(lower)].location, card_cell);
  EXPECT_EQ(hex_piece_counts[card_cell], 1);
  EXPECT_EQ(history_buffer, history) << "no action is recorded";
}

TEST_F(PopupMenusTest, MoveOnBoardMakesTheCardTheOnlyMover) {
  main_form& form = open_with_game();
  add_card_at(card_cell, 0);
  const int top = add_card_at(card_cell, 0);
  // Stale movers in entries 1 and 2; the card must replace them, not join them.
  moving_pieces[1] = 3;  // left over: the card replaces them
  moving_pieces[2] = 4;
  card_menu(form, card_cell, 10005);
  EXPECT_EQ(movers(), (std::vector<std::int32_t>{top}));
  EXPECT_EQ(interaction_state, moving);
  EXPECT_EQ(move_path[0], card_cell);
  EXPECT_EQ(move_path[1], 63000);
  // The path marks are drawn straight onto the view, not into the back map.
  EXPECT_EQ(compose_in_back_map, 0) << "the marks went straight onto the view";
  EXPECT_EQ(form.current_prompt_code, prompt_moving);
}

TEST_F(PopupMenusTest, ACancelledDeckOrHandPickerLeavesTheCardOnTheBoard) {
  main_form& form = open_with_game();
  const int card = add_card_at(card_cell, 0);
  for (int id : {10002, 10003}) {
    SCOPED_TRACE(id);
    // Return to Deck and Put in Hand both pick their target in this list form; Cancel must leave
    // the card as it was.
    seam.on_form("generic_list_form", [](FormDriver& picker) { picker["cancel"].click(); });
    card_menu(form, card_cell, id);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].location, card_cell);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].flags & flag_in_pool, 0);
    EXPECT_EQ(hex_piece_counts[card_cell], 1);
  }
}

// A deck or hand holds at most 29,999 cards, as any pool: a count of 30,000 would make it
// the pool list's end, and the pools after it would be lost.
TEST_F(PopupMenusTest, AFullDeckTakesNoFurtherCardAndSaysSo) {
  main_form& form = open_with_game();
  pool_struct deck{};
  deck.kind = pool_kind_deck;
  // pool_end - 1 is 29,999, the most a pool may hold.
  deck.piece_count = pool_end - 1;  // the deck record counts 29,999 cards
  deck.deck_state = location_end;
  set_record_text(deck.name, "Draw Pile", sizeof deck.name);
  pool_array.insert(pool_array.end() - 1, deck);
  // Inserted before the end record, so its index is the size less two.
  const int draw_pile = static_cast<int>(pool_array.size()) - 2;
  const int pools = pool_records();
  const int card = add_card_at(card_cell, 0);
  const std::vector<std::uint8_t> history = history_buffer;
  seam.answer(WMessageBox::IdOK, WString("Pool Full"));
  // Called straight with the full deck as target, so no picker runs.
  put_card_into_pool(form, card, draw_pile);
  ASSERT_EQ(seam.boxes().size(), 1u);
  // The text is matched exactly, with its double spaces and its "\n\r".
  EXPECT_EQ(seam.boxes()[0].text,
            "The pool  Draw Pile  holds 29999 pieces.  A pool can hold no more than 29999,  \n\rso no more "
            "pieces can be put into it.");
  EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].location, card_cell);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].flags & flag_in_pool, 0);
  EXPECT_EQ(hex_piece_counts[card_cell], 1);
  // Neither the card nor the deck's count moves, and no pool is added.
  EXPECT_EQ(pool_array[static_cast<std::size_t>(draw_pile)].piece_count, pool_end - 1);
  EXPECT_EQ(pool_records(), pools);
  EXPECT_EQ(history_buffer, history) << "nothing happened, so nothing is recorded";
}

TEST_F(PopupMenusTest, ACardPutIntoADeckOrHandLeavesTheCellAndRefreshesThatWindowAlone) {
  main_form& form = open_with_game();
  // Pools: two force pools, then decks and hands mixed, a free hand slot among them.
  auto pool = [](std::uint8_t kind, std::int32_t count) {
    pool_struct p{};
    p.kind = kind;
    p.piece_count = count;
    p.deck_state = location_end;
    return p;
  };
  const pool_struct end = pool_array.back();
  // Indices: 0 and 1 force pools, 2 deck 0, 3 hand 0, 4 free hand slot, 5 deck 1, 6 hand 1, 7 hand
  // 2, 8 end record.
  pool_array = {pool_array[0], pool_array[1], pool(pool_kind_deck, 0), pool(pool_kind_hand, 0),
                pool(pool_kind_hand, pool_free), pool(pool_kind_deck, 4), pool(pool_kind_hand, 0),
                pool(pool_kind_hand, 1), end};
  // The card windows pass over the free hand slot, as the hand list does: the last hand is
  // hand number 2.
  constexpr int second_deck = 5, last_hand = 7;

  // A window per slot, each counting the refreshes it is sent.
  std::vector<int> deck_refreshes(4), hand_refreshes(4);
  for (int slot = 0; slot < 4; ++slot) {
    // Each deck and hand slot gets its own prog_bar form, stored where the card windows are kept.
    for (auto [windows, counts] : {std::pair{&deck_windows, &deck_refreshes}, std::pair{&hand_windows, &hand_refreshes}}) {
      auto* window = new prog_bar;
      window->create_form(&form);
      (*windows)[static_cast<std::size_t>(slot)] = window;
      int& count = (*counts)[static_cast<std::size_t>(slot)];
      // Only user events of code 1 are counted as refreshes; returning false leaves the event to
      // any other handler.
      window->connect(UserEvent, WObject::Key{&count, {}}, [&count](WObject&, WEventData& event) {
        if (event.code == 1) ++count;
        return false;
      });
    }
  }

  const int first = add_card_at(card_cell, 0);
  // Face 2, as a face-down card; it goes into the hand with its face kept.
  const int second = add_card_at(card_cell, 2);
  const std::vector<std::uint8_t> history = history_buffer;

  put_card_into_pool(form, second, last_hand);
  // The refresh is posted, so the events are delivered before the counts are read.
  deliver_posted_events();
  const piece_struct& card = piece_array[static_cast<std::size_t>(second)];
  EXPECT_EQ(card.location, last_hand);
  EXPECT_NE(card.flags & flag_in_pool, 0);
  // Hand 7 held 1 card and now holds 2; the cell drops from 2 to 1.
  EXPECT_EQ(pool_array[last_hand].piece_count, 2);
  EXPECT_EQ(hex_piece_counts[card_cell], 1);
  // Hand 7 is hand number 2 because the free slot at 4 is passed over, so refresh slot 2 counts
  // one.
  EXPECT_EQ(hand_refreshes, (std::vector<int>{0, 0, 1, 0})) << "the last hand's window, the free slot not counted";
  EXPECT_EQ(deck_refreshes, (std::vector<int>{0, 0, 0, 0}));

  // Pool 5 is the second deck, deck number 1, so deck slot 1 counts the refresh; its count goes
  // from 4 to 5.
  put_card_into_pool(form, first, second_deck);
  deliver_posted_events();
  EXPECT_EQ(piece_array[static_cast<std::size_t>(first)].location, second_deck);
  EXPECT_EQ(pool_array[second_deck].piece_count, 5);
  EXPECT_EQ(hex_piece_counts[card_cell], 0);
  EXPECT_EQ(deck_refreshes, (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(hand_refreshes, (std::vector<int>{0, 0, 1, 0}));

  // A card already held, a force pool, a free slot or no pool at all take nothing.
  const int third = add_card_at(card_cell, 0);
  // 0 is a force pool, 4 the free slot, 8 the end record, 9 past the end and -1 no pool.
  for (int target : {0, 4, 8, 9, -1}) {
    SCOPED_TRACE(target);
    put_card_into_pool(form, third, target);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(third)].location, card_cell);
  }
  // The card is already in hand 7: no count change and no refresh.
  put_card_into_pool(form, second, last_hand);
  EXPECT_EQ(pool_array[last_hand].piece_count, 2) << "a card held in a hand is not put in again";
  deliver_posted_events();
  EXPECT_EQ(hand_refreshes, (std::vector<int>{0, 0, 1, 0}));
}

// A saved game may keep a deleted hand's record as a free slot of the hand kind. It is no
// hand: neither the hand list nor the picker shows it, and each later hand's window is
// kept under the number that passes over it; Put in Hand must refresh the window of the
// hand the user chose, not the one before.
TEST_F(PopupMenusTest, PutInHandAfterAFreedHandSlotRefreshesTheChosenHandsWindow) {
  main_form& form = open_with_game();
  auto hand = [](const char* name, std::int32_t count) {
    pool_struct p{};
    p.kind = pool_kind_hand;
    p.piece_count = count;
    p.deck_state = location_end;
    p.owner = owner_all_players;
    set_record_text(p.name, name, sizeof p.name);
    return p;
  };
  const pool_struct end = pool_array.back();
  // Alpha 2, free slot 3, Bravo 4, Charlie 5.
  pool_array = {pool_array[0], pool_array[1], hand("Alpha", 0), hand("Deleted", pool_free), hand("Bravo", 0),
                hand("Charlie", 0), end};
  constexpr int bravo = 4, charlie = 5;

  // Cards > Hand, a double click on a hand's row: its window opens.
  auto open_from_hand_list = [&](const char* name) {
    seam.on_form("hands_form", [name](FormDriver& list) {
      EXPECT_EQ(list["handlist"].rows(), 3) << "Alpha, Bravo and Charlie, not the free slot";
      for (int row = 0; row < list["handlist"].rows(); ++row)
        EXPECT_FALSE(list["handlist"].row(row).str().starts_with("Deleted"));
      for (int row = 0; row < list["handlist"].rows(); ++row)
        if (list["handlist"].row(row).str().starts_with(name)) return list["handlist"].double_click_row(row);
      ADD_FAILURE() << name << " has no row";
      list["cb_1"].click();
    });
    // 1134 is the Cards > Hand item.
    FormDriver(form).menu_item(1134).click();
  };
  open_from_hand_list("Bravo");
  open_from_hand_list("Charlie");
  // The window is found by its caption's prefix, so the window number need not be known.
  auto window_of = [](int pool) -> WFormWindow* {
    for (WFormWindow* window : hand_windows)
      if (window && FormDriver(*window).caption().str().starts_with(
                        "Hand: " + record_text(pool_array[static_cast<std::size_t>(pool)].name).str() + " "))
        return window;
    return nullptr;
  };
  ASSERT_NE(window_of(bravo), nullptr);
  ASSERT_NE(window_of(charlie), nullptr);
  FormDriver bravo_window(*window_of(bravo)), charlie_window(*window_of(charlie));
  EXPECT_EQ(charlie_window.caption(), "Hand: Charlie (Open to All) 0 Cards");

  // The card menu's Put in Hand, Charlie chosen in the picker.
  const int card = add_card_at(card_cell, 0);
  seam.on_form("generic_list_form", [](FormDriver& picker) {
    EXPECT_EQ(picker["lb"].rows(), 3) << "Alpha, Bravo and Charlie, not the free slot";
    for (int row = 0; row < picker["lb"].rows(); ++row) {
      EXPECT_FALSE(picker["lb"].row(row).str().starts_with("Deleted"));
      // Only Charlie's row is selected before OK.
      if (picker["lb"].row(row).str().starts_with("Charlie")) picker["lb"].select_row(row);
    }
    picker["ok"].click();
  });
  card_menu(form, card_cell, 10003);
  deliver_posted_events();
  // The card's location is Charlie's pool index, 5, not the number of a window slot.
  ASSERT_EQ(piece_array[static_cast<std::size_t>(card)].location, charlie);
  EXPECT_EQ(charlie_window.caption(), "Hand: Charlie (Open to All) 1 Cards") << "Charlie's window shows the card";
  EXPECT_EQ(charlie_window["cardlist"].rows(), 1);
  // Bravo, the hand before it once the free slot is passed over, shows no card.
  EXPECT_EQ(bravo_window.caption(), "Hand: Bravo (Open to All) 0 Cards");
  EXPECT_EQ(bravo_window["cardlist"].rows(), 0);
}

}  // namespace
