// Placing as a player does it, through the map, the menus and the real forms: new pieces
// composed in the placing form and put on a cell, with the records they leave; and the
// group-placing mode, cell after cell, with its prompts, its next group and its end.
#include "play/placing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/prompt.h"
#include "board/board_state.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "data/history_walk.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "play/get_units_to_place_form.h"
#include "play/play_state.h"
#include "tests/play/fixture_game_places.h"
#include "tests/support/record_bytes.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/view_window.h"
#include "ui/dialog_values.h"

namespace {

using namespace record_bytes;

// The fixture game's classes: Infantry 0, Cavalry 1, Supply 3; and more of its empty
// cells (184 and on are empty).
constexpr int infantry_class = 0, cavalry_class = 1, supply_class = 3;
// The three cells work out to 428, 542 and 545, all past 184 and so empty in the fixture game;
// each test that fills them starts from a fresh game, so their counts begin at zero.
constexpr std::int32_t cell_c = 7 * 60 + 8, cell_d = 9 * 60 + 2, cell_e = 9 * 60 + 5;
constexpr int add_pieces_item = 10002;  // the map pop-up's "Add Pieces"
constexpr int new_pieces_item = 1024;   // New > Pieces

class PlacingFlowTest : public MainWindowTest {
 protected:
  // Sets the preferences every test relies on: no automatic pool placing, the pool question asked,
  // the pop-up menu on the right button and classes in fixture order. History starts afresh so
  // records can be read from a mark, and game_changed is cleared so a placement's setting of it
  // shows.
  main_form& open_with_game() {
    main_form& form = open_with_game_at_corner();
    current_player = 0;
    auto_place_from_pool = 0;
    ask_place_from_pools = 1;
    right_button_mode = 0;  // the right button drops the pop-up menu
    sort_classes_alphabetically = 0;
    start_history();
    game_changed = 0;
    return form;
  }

  // Clicks the centre of the cell on the map with the left button.
  static void left_click(main_form& form, std::int32_t cell) {
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
  }
  // The map pop-up on the cell, and its "Add Pieces".
  void add_pieces_on(main_form& form, std::int32_t cell) {
    // The menu choice is queued before the right click, so the seam picks Add Pieces when the
    // click drops the pop-up.
    seam.choose(add_pieces_item);
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell), ControlDriver::Right);
  }

  // The placing form's class row that shows the class.
  static int row_of(FormDriver& f, const char* class_name) {
    // A row matches when its text begins with the class name (rfind at 0 is a prefix test). On no
    // match the test fails but goes on with row 0, so the later checks still run.
    const ControlDriver list = f["lb_1"];
    for (int r = 0; r < list.rows(); ++r)
      if (list.row(r).str().rfind(class_name, 0) == 0) return r;
    ADD_FAILURE() << "no row for " << class_name;
    return 0;
  }
  // Picks the class, types the quantity and adds it to the list.
  static void add(FormDriver& f, const char* class_name, const std::string& quantity) {
    f["lb_1"].select_row(row_of(f, class_name));
    ControlDriver box = f["qty_to_place_box"];
    // End and then one backspace per character empties the box whatever the form put in it, so the
    // typed quantity replaces it instead of being appended.
    box.press_key(VK_END);
    for (int i = box.text().length(); i > 0; --i) box.press_key(VK_BACK);
    box.type(quantity);
    f["add_to_list_button"].click();
  }
  // Answers the question whether to take pieces from the pools with No, so the placing form
  // composes new pieces from scratch.
  void answer_from_scratch() {
    seam.on_form("new_units_from_pool_form", [](FormDriver& f) { f["no_button"].click(); });
  }

  // A prompt counts as shown when the info box image is not empty, its pixel near the bottom
  // centre has the given ground colour and at least one yellow pixel lies inside a 2-pixel inset.
  // The ground colour tells the first prompt (navy) from the second (dark red).
  static bool shows_prompt(WColor ground) {
    const WBitmap& box = unit_info_image();
    if (box.empty()) return false;
    return pixel(box, box.width() / 2, box.height() - 4) == ground &&
           count(box, {2, 2, box.width() - 4, box.height() - 4}, WColor(255, 255, 0)) > 0;
  }
};

// 60 Infantry plus 50 Cavalry passes the limit; the form keeps only 40 Cavalry, so 100 pieces are
// placed.
TEST_F(PlacingFlowTest, AddPiecesOnACellPlacesTheHundredComposedWithAGroupRecordAndOneRecordEach) {
  main_form& form = open_with_game();
  const int before = piece_count;
  const std::size_t mark = history_mark();
  answer_from_scratch();
  seam.on_form("get_units_to_place_form", [this](FormDriver& f) {
    add(f, "Infantry", "60");
    // The answer is queued before the add that raises the notice, since the box is modal and would
    // otherwise wait.
    seam.answer(WMessageBox::IdOK, WString("Placement Piece Limit Exceeded"));
    add(f, "Cavalry", "50");
    ASSERT_FALSE(seam.boxes().empty());
    EXPECT_EQ(seam.boxes().back().caption, "Placement Piece Limit Exceeded");
    EXPECT_EQ(seam.boxes().back().owner, "get_units_to_place_form") << "the notice stays over the form";
    ASSERT_EQ(f["units_selected_box"].rows(), 2);
    const ControlDriver rows = f["units_selected_box"];
    EXPECT_EQ(rows.row(0).str().rfind("[ 60 ]    Infantry", 0), 0u) << rows.row(0).str();
    EXPECT_EQ(rows.row(1).str().rfind("[ 40 ]    Cavalry", 0), 0u) << rows.row(1).str();
    f["ok_button"].click();
  });
  add_pieces_on(form, cell_a);
  EXPECT_EQ(seam.menus().back().chosen, add_pieces_item);

  ASSERT_EQ(piece_count, before + 100);
  // The group record: code 24, 100 pieces on cell_a, a zero byte, two classes with their
  // quantities in the order they were added, and the index of the first new piece. One new-piece
  // record per piece follows, from index before to before+99.
  bytes expected = record(253, 24, num(100), num(cell_a), 0, num(2), num(infantry_class), num(60), num(cavalry_class), num(40),
                          num(before));
  for (int p = before; p < before + 100; ++p) {
    const bytes one = new_piece_record(p, cell_a);
    expected.insert(expected.end(), one.begin(), one.end());
  }
  EXPECT_EQ(history_since(mark), expected);
  EXPECT_EQ(hex_piece_counts[cell_a], 100);
  std::vector<std::int32_t> listed;
  // The piece box list ends at the first -1; it should hold exactly the 100 new pieces, first to
  // last.
  for (std::int32_t p : listed_pieces) {
    if (p == -1) break;
    listed.push_back(p);
  }
  ASSERT_EQ(listed.size(), 100u);
  EXPECT_EQ(listed.front(), before);
  EXPECT_EQ(listed.back(), before + 99);
  EXPECT_EQ(list_hex_stack(cell_a).pieces, 100);
  EXPECT_EQ(game_changed, 1);

  // A single piece writes its own record alone.
  const std::size_t single = history_mark();
  answer_from_scratch();
  seam.on_form("get_units_to_place_form", [](FormDriver& f) {
    add(f, "Supply", "1");
    f["ok_button"].click();
  });
  add_pieces_on(form, cell_a);
  ASSERT_EQ(piece_count, before + 101);
  EXPECT_EQ(history_since(single), new_piece_record(before + 100, cell_a));
  EXPECT_EQ(hex_piece_counts[cell_a], 101);
  EXPECT_EQ(list_hex_stack(cell_a).pieces, 101);
}

// Cancel gives the composed group up; the close box keeps it, and it is placed as Place
// Now places it.
TEST_F(PlacingFlowTest, EachWayOutOfTheFormOnACellPlacesWhatTheFormLeaves) {
  // Each case places on its own empty cell, so one case's pieces never count towards the next.
  main_form& form = open_with_game();
  enum way { cancel, close_box, place_now };
  const struct {
    const char* name;
    way how;
    bool placed;
  } cases[] = {{"Cancel", cancel, false}, {"the close box", close_box, true}, {"Place Now", place_now, true}};
  const std::int32_t cells[] = {cell_c, cell_d, cell_e};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::int32_t cell = cells[i];
    const int before = piece_count;
    const std::size_t mark = history_mark();
    // Cleared per case so the Cancel case shows that nothing marked the game changed.
    game_changed = 0;
    answer_from_scratch();
    seam.on_form("get_units_to_place_form", [&c](FormDriver& f) {
      add(f, "Supply", "2");
      add(f, "Infantry", "1");
      if (c.how == cancel) f["cancel_button"].click();
      if (c.how == close_box) f.close_box();
      if (c.how == place_now) f["ok_button"].click();
    });
    add_pieces_on(form, cell);
    // Whichever way the form closes, the placement list is emptied.
    EXPECT_TRUE(placement_list.empty()) << "the list is used up or given up";
    if (!c.placed) {
      EXPECT_EQ(piece_count, before);
      EXPECT_TRUE(history_since(mark).empty());
      EXPECT_EQ(hex_piece_counts[cell], 0);
      EXPECT_EQ(game_changed, 0);
      continue;
    }
    ASSERT_EQ(piece_count, before + 3);
    // The classes stand in the order they were added, Supply 2 then Infantry 1, giving 3 pieces.
    bytes expected =
        record(253, 24, num(3), num(cell), 0, num(2), num(supply_class), num(2), num(infantry_class), num(1), num(before));
    for (int p = before; p < before + 3; ++p) {
      const bytes one = new_piece_record(p, cell);
      expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(history_since(mark), expected);
    EXPECT_EQ(hex_piece_counts[cell], 3);
    EXPECT_EQ(list_hex_stack(cell).pieces, 3);
    EXPECT_EQ(game_changed, 1);
  }
}

// The map pop-up, the right button in its "place" mode and the piece-action form's add
// button each open the placing form on their cell with the class placed last chosen.
TEST_F(PlacingFlowTest, EveryWayOfAddingPiecesOnACellOffersTheClassPlacedLast) {
  main_form& form = open_with_game();
  // With the pool question off, each start opens the placing form directly.
  ask_place_from_pools = 0;
  const struct {
    const char* name;
    std::int32_t cell;
    std::function<void()> start;
  } cases[] = {
      {"the map pop-up's Add Pieces", cell_c, [&] { add_pieces_on(form, cell_c); }},
      {"the right button placing",
       cell_d,
       [&] {
         // Mode 6 makes a right click place instead of dropping the pop-up; it is reset at once so
         // later cases get the menu back.
         right_button_mode = 6;
         FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell_d), ControlDriver::Right);
         right_button_mode = 0;
       }},
      {"the piece-action form's add button",
       cell_e,
       [&] {
         seam.on_form("unitactions", [](FormDriver& f) {
           f["add_unit_button"].click();
           // The add button may close the piece-action form itself; OK is clicked only if it is
           // still open.
           if (f.form().is_open()) f["ok_button"].click();
         });
         left_click(form, cell_e);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The form's memory is reset and the last placed class set to Cavalry for each case, so the
    // preselected row shows the last placed class and not a choice left over from the case before.
    reset_placing_form_memory();
    last_placed_class = cavalry_class;
    dialog_result = -1;
    const int before = piece_count;
    bool opened = false;
    seam.on_form("get_units_to_place_form", [&opened](FormDriver& f) {
      opened = true;
      EXPECT_EQ(f["lb_1"].selected(), row_of(f, "Cavalry"));
      EXPECT_EQ(f["label_3"].text(), "(double-click to place piece directly on the board)");
      f["qty_to_place_box"].press_key(VK_BACK);
      f["qty_to_place_box"].type("2");
      f["add_to_list_button"].click();
      f["ok_button"].click();
    });
    // Runs the case's way in; the placing form's script above then places 2 Cavalry on the case's
    // cell.
    c.start();
    EXPECT_TRUE(opened);
    ASSERT_EQ(piece_count, before + 2);
    EXPECT_EQ(hex_piece_counts[c.cell], 2);
    for (int p = before; p < before + 2; ++p) {
      EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].class_index, cavalry_class);
      EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, c.cell);
    }
  }
}

TEST_F(PlacingFlowTest, GroupPlacingPutsOneGroupOnCellAfterCellUntilTheNextGroupIsCancelled) {
  main_form& form = open_with_game();
  const int before = piece_count;
  const std::size_t mark = history_mark();
  // The toolbar is refreshed first so the undo button reflects the empty history before the mode
  // starts.
  update_toolbar_for_state(form);
  ASSERT_FALSE(form.undo_button->enabled()) << "nothing to undo yet";
  seam.on_form("get_units_to_place_form", [](FormDriver& f) {
    EXPECT_TRUE(shows_prompt(WColor(0, 0, 128))) << "the first prompt asks for a group";
    EXPECT_EQ(f["label_3"].text(), "(double-click to add piece to the placement list)");
    add(f, "Supply", "2");
    f["ok_button"].click();
  });
  // New > Pieces puts the map in group-placing mode once the form has composed a group of 2
  // Supply.
  FormDriver(form).menu_item(new_pieces_item).click();
  EXPECT_EQ(interaction_state, placing_group);
  EXPECT_TRUE(form.ok_button->enabled());
  EXPECT_EQ(form.current_prompt_code, prompt_placing_group);

  for (std::int32_t cell : {cell_a, cell_b, cell_c}) {
    SCOPED_TRACE(cell);
    // The pause count is taken before each click, so exactly one 1000 ms pause per placed cell is
    // checked.
    const std::size_t pauses = seam.pauses().size();
    left_click(form, cell);
    EXPECT_EQ(hex_piece_counts[cell], 2);
    EXPECT_EQ(interaction_state, placing_group);
    EXPECT_TRUE(shows_prompt(WColor(128, 0, 0))) << "the second prompt asks for another cell";
    EXPECT_EQ(std::vector<int>(seam.pauses().begin() + static_cast<std::ptrdiff_t>(pauses), seam.pauses().end()),
              (std::vector<int>{1000}));
  }
  EXPECT_EQ(piece_count, before + 6);
  // Each cell leaves a group record (24) followed by one record per piece (3), so three cells give
  // three runs of 24, 3, 3 and six pieces.
  EXPECT_EQ(codes_since(mark), (std::vector<int>{24, 3, 3, 24, 3, 3, 24, 3, 3}));
  EXPECT_EQ(placing_prompt_text(1), "\n\rSelect a group of pieces to place, \n\ror CANCEL if done.");
  EXPECT_EQ(placing_prompt_text(2),
            "Select another location to place the same group of pieces,\n\ror click OK to pick a new group or when "
            "Done.");

  // OK asks for another group; Cancel there ends the mode.
  seam.on_form("get_units_to_place_form", [](FormDriver& f) {
    EXPECT_TRUE(shows_prompt(WColor(0, 0, 128)));
    f["cancel_button"].click();
  });
  // OK during the mode reopens the placing form; cancelling it there ends the mode and clears the
  // prompt.
  FormDriver(form)["ok_button"].click();
  EXPECT_EQ(interaction_state, normal);
  EXPECT_FALSE(form.ok_button->enabled());
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
  EXPECT_TRUE(form.undo_button->enabled()) << "the toolbar is refreshed: the placements can be undone";
  // A click after the mode ended opens the cell's piece actions, and places nothing.
  seam.on_form("unitactions", [](FormDriver& f) { f["ok_button"].click(); });
  // After the mode a left click opens the cell's piece actions, and the piece count must not move.
  const int placed = piece_count;
  left_click(form, cell_d);
  EXPECT_EQ(piece_count, placed);
  EXPECT_EQ(seam.forms_run().back(), "unitactions");
}

TEST_F(PlacingFlowTest, WithReturnImmediatelyTheFormComesBackAfterEachCell) {
  main_form& form = open_with_game();
  const int before = piece_count;
  seam.on_form("get_units_to_place_form", [](FormDriver& f) {
    add(f, "Supply", "1");
    // Ticking place_one_only makes the form come back after every cell. The three scripts queued
    // here are used one per opening, in order: Supply 1, then Infantry 3, then Cancel.
    f["place_one_only"].toggle();
    f["ok_button"].click();
  });
  seam.on_form("get_units_to_place_form", [](FormDriver& f) {
    EXPECT_TRUE(f["place_one_only"].checked()) << "the choice is kept";
    add(f, "Infantry", "3");
    f["ok_button"].click();
  });
  seam.on_form("get_units_to_place_form", [](FormDriver& f) { f["cancel_button"].click(); });
  FormDriver(form).menu_item(new_pieces_item).click();
  ASSERT_EQ(interaction_state, placing_group);
  left_click(form, cell_d);
  EXPECT_EQ(hex_piece_counts[cell_d], 1);
  EXPECT_EQ(interaction_state, placing_group) << "the next group was chosen at once";
  left_click(form, cell_e);
  EXPECT_EQ(hex_piece_counts[cell_e], 3);
  EXPECT_EQ(interaction_state, normal) << "the third form was cancelled";
  EXPECT_EQ(piece_count, before + 4);
  // Cleared so later tests do not start with the form coming back after each cell.
  place_group_once = 0;
}

TEST_F(PlacingFlowTest, ADoubleClickOnAClassWithACellPlacesOnePieceAtOnce) {
  main_form& form = open_with_game();
  const int before = piece_count;
  const std::size_t mark = history_mark();
  answer_from_scratch();
  seam.on_form("get_units_to_place_form", [](FormDriver& f) {
    EXPECT_EQ(f["label_3"].text(), "(double-click to place piece directly on the board)");
    // These 5 Infantry stay in the list; the double-click places only one Cavalry piece, closes
    // the form and writes a single new-piece record.
    add(f, "Infantry", "5");  // composed before: not placed
    f["lb_1"].double_click_row(row_of(f, "Cavalry"));
    EXPECT_FALSE(f.form().is_open());
  });
  add_pieces_on(form, cell_b);
  ASSERT_EQ(piece_count, before + 1);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(before)].class_index, cavalry_class);
  EXPECT_EQ(history_since(mark), new_piece_record(before, cell_b));
  EXPECT_EQ(hex_piece_counts[cell_b], 1);
}

TEST_F(PlacingFlowTest, ThePoolPreferencesDecideWhereNewPiecesComeFrom) {
  open_with_game();
  // The pick form: the first piece of the first pool, placed.
  const auto pick_first = [this] {
    seam.on_form("get_units_from_pool_form", [](FormDriver& f) {
      f["piece_list"].select_row(0);
      f["place_now_button"].click();
    });
  };
  const auto compose_one = [this] {
    seam.on_form("get_units_to_place_form", [](FormDriver& f) {
      add(f, "Supply", "1");
      f["ok_button"].click();
    });
  };
  struct Case {
    const char* name;
    std::uint8_t auto_place, ask;
    bool pools, into_pool;
    std::function<void()> script;
    std::vector<std::string> forms;
    bool notice;       // "No Force Pools Defined"
    // from_pool is compared with byte 11 of the written records, the mode byte.
    int from_pool;     // the records' mode: 1 a pool pick, 0 a new piece, -1 none (into a pool)
  };
  const Case cases[] = {
      {"always from the pools", 1, 1, true, false, pick_first, {"get_units_from_pool_form"}, false, 1},
      {"always from the pools, but none defined", 1, 1, false, false, compose_one, {"get_units_to_place_form"},
       true, 0},
      {"asked, and Yes", 0, 1, true, false,
       [&] {
         seam.on_form("new_units_from_pool_form", [](FormDriver& f) { f["yes_button"].click(); });
         pick_first();
       },
       {"new_units_from_pool_form", "get_units_from_pool_form"}, false, 1},
      {"asked, and No", 0, 1, true, false,
       [&] {
         answer_from_scratch();
         compose_one();
       },
       {"new_units_from_pool_form", "get_units_to_place_form"}, false, 0},
      {"not asked", 0, 0, true, false, compose_one, {"get_units_to_place_form"}, false, 0},
      {"into a pool nobody is asked", 0, 1, true, true, compose_one, {"get_units_to_place_form"}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a fresh game, counts and history, so pool edits and placed pieces do
    // not carry over.
    make_test_game();  // the fixture game afresh
    rebuild_hex_piece_counts();
    current_player = 0;
    start_history();
    // Keeps only the last entry of pool_array; the case expects this to count as no pools defined
    // and to raise the notice.
    if (!c.pools) pool_array.erase(pool_array.begin(), pool_array.end() - 1);
    auto_place_from_pool = c.auto_place;
    ask_place_from_pools = c.ask;
    // The notice's answer is queued before placing, since the box would otherwise block.
    if (c.notice) seam.answer(WMessageBox::IdOK, WString("No Force Pools Defined"));
    c.script();
    // Counts are taken after the scripts are set and just before placing, so only the forms and
    // boxes of this placement are compared.
    const std::size_t forms = seam.forms_run().size(), boxes = seam.boxes().size();
    const std::size_t mark = history_mark();
    // Placing into a pool uses location 1 with the pool flag; otherwise the pieces go on cell_c.
    EXPECT_TRUE(place_pieces_at(c.into_pool ? 1 : cell_c, c.into_pool));
    EXPECT_EQ(std::vector<std::string>(seam.forms_run().begin() + static_cast<std::ptrdiff_t>(forms),
                                       seam.forms_run().end()),
              c.forms);
    EXPECT_EQ(seam.boxes().size(), boxes + (c.notice ? 1 : 0));
    if (c.notice) {
      EXPECT_EQ(seam.boxes().back().text,
                "Your placement default is set to 'From Force Pools', but \n\r no pools have been defined yet.  If you "
                "place \n\rpieces, they will be created from scratch.");
      EXPECT_EQ(seam.boxes().back().owner, "") << "a notice without owner";
    }
    const bytes written = history_since(mark);
    if (c.from_pool < 0) {
      EXPECT_TRUE(written.empty());
      // A piece put into a pool writes no history and adds to pool 1's count.
      EXPECT_EQ(pool_array[1].piece_count, 1);
    } else {
      // The size check guards the index 11 read; byte 1 must be record code 3.
      ASSERT_GT(written.size(), 11u);
      EXPECT_EQ(written[1], 3);
      EXPECT_EQ(written[11], c.from_pool) << "the record's mode";
      EXPECT_EQ(hex_piece_counts[cell_c], 1);
    }
    EXPECT_TRUE(placement_list.empty()) << "the list is used up";
  }
}

}  // namespace
