// Journey: replay shows, after every action, the board the game had then, also when the
// game holds piece records that its history's header does not: a deck made since the
// history began, a new piece placed and taken back. The demo is played through the menus,
// the piece form, the sorting form and the deck window; after each action the board is
// noted; the history is replayed up to the end of each action in turn, in the session and
// in the game saved and opened again; and a game played in one session and the same game
// split by a save and File > Open end as the same saved file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_form.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "demo/demo_board.h"
#include "demo/demo_game.h"
#include "files/saved_game.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "play/unitactions_form_base.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/board_steps.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_records.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

// The demo's cells of the chains.
constexpr std::int32_t grenadiers_cell = demo_cell(21, 9), red_hq_cell = demo_cell(22, 9);
constexpr std::int32_t dragoons_cell = demo_cell(20, 7), dragoons_to = demo_cell(21, 7);
constexpr std::int32_t placing_cell = demo_cell(27, 15), far_west = demo_cell(1, 10);

constexpr int add_pieces_item = 10002;  // the map pop-up's "Add Pieces"
constexpr int open_item = 1003, clear_replay_item = 1030;

class ReplayBoardJourney : public DemoJourney {
 protected:
  void SetUp() override {
    DemoJourney::SetUp();
    write_army_set(4);
    demo_bytes = read_bytes(demo);
  }

  // Each chain starts from the demo as it was made, the newest game of the folder.
  void demo_as_made() { write_bytes(demo, demo_bytes); }

  // A click on the cell, the view scrolled to it first as the player scrolls.
  static void click_cell(main_form& form, std::int32_t cell, ControlDriver::MouseButton button = ControlDriver::Left) {
    if (scroll_hex_into_view(cell)) form.repaint_window();
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell), button);
  }

  // The board as the game holds it now, noted after the action.
  void done(const std::string& action) { steps.push_back(board_after(action)); }

  void expect_replay_shows_each_board(const std::string& when) {
    SCOPED_TRACE(when);
    ::expect_replay_shows_each_board(steps);
  }

  // Saved (Ctrl+S) and opened again through File > Open, the same player logging on.
  void save_and_open_again(main_form& form, int player_row) {
    FormDriver(form).press_key('S', ControlFlag);
    ASSERT_EQ(game_changed, 0);
    const WFilePath file = game_file_path;
    seam.answer_file(file.text());
    log_on_next(player_row);
    FormDriver(form).menu_item(open_item).click();
    ASSERT_EQ(game_file_path, file);
  }

  // The piece form of the cell, its row of the piece named picked alone, then `act`.
  void on_piece_row(main_form& form, std::int32_t cell, const char* name, std::function<void(FormDriver&, int)> act) {
    seam.on_form("unitactions", [this, name, act](FormDriver& f) {
      seam.advance_ms(500);
      int row = -1;
      for (int r = 0; r < f.grid("grid").rows() && row < 0; ++r)
        for (int c = 0; c < f.grid("grid").columns(); ++c)
          if (f.grid("grid").cell(r, c).str() == name) row = r;
      ASSERT_GE(row, 0) << name;
      act(f, row);
    });
    click_cell(form, cell);
  }

  // The piece named moves alone from its cell to another: its row picked in the piece
  // form, Move, a click on the cell, OK.
  void move_piece(main_form& form, std::int32_t from, const char* name, std::int32_t to) {
    on_piece_row(form, from, name, [this](FormDriver& f, int row) {
      f.grid("grid").click(row, 1);
      // The first move of a run explains itself; its box is closed ticked, once only.
      if (show_move_instructions)
        seam.on_form("additional_instruction_form", [](FormDriver& box) { box["cb_1"].click(); });
      f["move_button"].click();
    });
    click_cell(form, to);
    FormDriver(form)["ok_button"].click();
    ASSERT_EQ(piece_array[static_cast<std::size_t>(index_of(piece_array, name))].location, to) << name;
  }

  // The piece form's Sort on the cell: the first row double-clicked into the new order
  // (it goes to the array's end, behind every record), Save New Order.
  void sort_first_row_last(main_form& form, std::int32_t cell) {
    seam.on_form("unitactions", [this](FormDriver& f) {
      seam.advance_ms(500);
      seam.on_form("set_piece_order_form", [](FormDriver& order) {
        order["oldlist"].double_click_row(0);
        order["ok"].click();
      });
      f["sort_button"].click();
      f["ok_button"].click();
    });
    click_cell(form, cell);
  }

  // The piece form's Move to Top of Stack on the piece named.
  void to_top_of_stack(main_form& form, std::int32_t cell, const char* name) {
    on_piece_row(form, cell, name, [this](FormDriver& f, int row) {
      seam.choose(piece_menu_to_top);
      f.grid("grid").right_click(row);
      f["ok_button"].click();
    });
  }

  // New pieces of a class placed on the cell, from scratch: the map's pop-up Add Pieces.
  void add_new_pieces(main_form& form, std::int32_t cell, const char* class_name, int count) {
    seam.on_form("new_units_from_pool_form", [](FormDriver& f) { f["no_button"].click(); });
    seam.on_form("get_units_to_place_form", [class_name, count](FormDriver& f) {
      int row = -1;
      for (int r = 0; r < f["lb_1"].rows(); ++r)
        if (f["lb_1"].row(r).str().rfind(class_name, 0) == 0) row = r;
      ASSERT_GE(row, 0) << class_name;
      f["lb_1"].select_row(row);
      ControlDriver quantity = f["qty_to_place_box"];
      quantity.press_key(VK_END);
      for (int i = quantity.text().length(); i > 0; --i) quantity.press_key(VK_BACK);
      quantity.type(std::to_string(count));
      f["add_to_list_button"].click();
      f["ok_button"].click();
    });
    seam.choose(add_pieces_item);
    click_cell(form, cell, ControlDriver::Right);
  }

  // Undo, taken at once (not viewed first): the history no longer holds the last action,
  // nor the replay its board.
  void undo(main_form& form) {
    seam.answer(WMessageBox::IdNo, "Last Action Information");
    FormDriver(form).press_key('U');
    ASSERT_FALSE(steps.empty());
    steps.pop_back();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(history_buffer.size() - 1, steps.back().end) << "the history as before the action";
  }

  // The first deck's window plays its top card onto the cell, face up.
  void play_top_card_face_up(main_form& form, std::int32_t cell) {
    FormDriver deck(*deck_windows[0]);
    if (!deck["faceup"].checked()) deck["faceup"].toggle();
    deck["play_top_card"].click();
    deliver_posted_events();
    click_cell(form, cell);
    deliver_posted_events();
  }

  // The demo's right button drops the map's pop-up menu; the program asks nothing after a
  // placing.
  void start_playing(main_form& form, int player_row) {
    auto_load_and_log_on(form, player_row);
    enlarge_window(form);
    right_button_mode = 0;
    auto_edit_new_pieces = 0;
    steps.clear();
    done("the demo as it opens");
  }

  std::vector<board_step> steps;
  std::string demo_bytes;
};

// A deck made after the history began holds records the header does not; the Sort puts
// Red HQ behind them, at the array's end, and the later move names the records between as
// they stand after it.
TEST_F(ReplayBoardJourney, ASortAfterADeckWasMadeIsReplayedAsTheGameMadeIt) {
  run_program([&](main_form& form) {
    start_playing(form, demo_red);
    make_army_deck(form);
    done("a deck made");
    move_piece(form, grenadiers_cell, "1st Grenadiers", red_hq_cell);
    done("1st Grenadiers onto Red HQ");
    sort_first_row_last(form, red_hq_cell);
    // Red HQ first, then the 1st Grenadiers left in their order: both behind the cards.
    ASSERT_EQ(index_of(piece_array, "Red HQ"), piece_count - 2) << "sorted to the array's end";
    ASSERT_EQ(index_of(piece_array, "1st Grenadiers"), piece_count - 1);
    done("Red HQ sorted last");
    move_piece(form, dragoons_cell, "2nd Dragoons", dragoons_to);
    done("2nd Dragoons moved");
    expect_replay_shows_each_board("in the session");
    save_and_open_again(form, demo_red);
    expect_replay_shows_each_board("in the game opened again");
    exit_program(form);
  });
}

// A card played from a deck made since the history began goes to the array's end: the
// replay lays on the cell the card the game laid there, not the one its record held later.
TEST_F(ReplayBoardJourney, ACardPlayedFromANewDeckIsReplayedAsTheCardPlayed) {
  run_program([&](main_form& form) {
    start_playing(form, demo_blue);
    make_army_deck(form);
    done("a deck made");
    play_top_card_face_up(form, far_west);
    ASSERT_EQ(board_now()[far_west].size(), 1u) << "the card lies on the cell";
    done("the top card played face up");
    play_top_card_face_up(form, far_west);
    done("the next card played onto it");
    expect_replay_shows_each_board("in the session");
    save_and_open_again(form, demo_blue);
    expect_replay_shows_each_board("in the game opened again");
    exit_program(form);
  });
}

// A new piece placed and taken back leaves its record free at the array's end; the Sort
// that follows puts Red HQ at the array's end. The chain, and the three that were always
// replayed right: without the placing, with Move to Top of Stack for the Sort, with a save
// and File > Open after the undo.
TEST_F(ReplayBoardJourney, ASortAfterAPlacingTakenBackIsReplayedAsTheGameMadeIt) {
  struct chain {
    const char* name;
    bool placing, to_top, reopen_after_undo;
  };
  const chain chains[] = {
      {"a placing undone, then a Sort", true, false, false},
      {"no placing", false, false, false},
      {"Move to Top of Stack for the Sort", true, true, false},
      {"saved and opened after the undo", true, false, true},
  };
  for (const chain& c : chains) {
    SCOPED_TRACE(c.name);
    demo_as_made();
    run_program([&](main_form& form) {
      start_playing(form, demo_blue);
      if (c.placing) {
        const int records = piece_count;
        add_new_pieces(form, placing_cell, "Red Infantry", 1);
        ASSERT_EQ(piece_count, records + 1);
        done("a Red Infantry placed");
        undo(form);
        ASSERT_EQ(board_now(), steps.back().board) << "the placing taken back";
        if (c.reopen_after_undo) save_and_open_again(form, demo_blue);
      }
      move_piece(form, grenadiers_cell, "1st Grenadiers", red_hq_cell);
      done("1st Grenadiers onto Red HQ");
      if (c.to_top) to_top_of_stack(form, red_hq_cell, "1st Grenadiers");
      else sort_first_row_last(form, red_hq_cell);
      done("the order of East 0810 changed");
      move_piece(form, red_hq_cell, "Red HQ", far_west);
      done("Red HQ moved west");
      expect_replay_shows_each_board("in the session");
      save_and_open_again(form, demo_blue);
      expect_replay_shows_each_board("in the game opened again");
      exit_program(form);
    });
  }
}

// A game played in one session, saved on the way, and the same game saved and opened again
// through File > Open at that point, end as the same saved file (the window's layout
// aside): the session holds its piece records where the reopened game holds them, so what
// the later actions write of them is the same. Before the save: five new pieces placed in
// one group and taken back (their records free at the array's end), or two pieces added
// into a pool and the first deleted there (a free record between pieces, which nothing
// names). After it: a Sort to the array's end, a Clear Replay and a Sort, a new piece.
TEST_F(ReplayBoardJourney, AGameSplitByASaveAndFileOpenEndsAsTheGamePlayedInOneSession) {
  const auto group_taken_back = [this](main_form& form) {
    const int records = piece_count;
    add_new_pieces(form, placing_cell, "Red Infantry", 5);
    ASSERT_EQ(piece_count, records + 5);
    done("five Red Infantry placed");
    undo(form);
    ASSERT_EQ(board_now(), steps.back().board) << "the group taken back";
  };
  const auto pool_piece_deleted = [this](main_form& form) {
    const int records = piece_count;
    seam.on_form("edit_pool_form", [this](FormDriver& pools) {
      pools["pool_list"].select_row(0);
      seam.on_form("get_units_to_place_form", [](FormDriver& placing) {
        placing["lb_1"].select_row(0);
        placing["add_to_list_button"].click();
        placing["add_to_list_button"].click();
        placing["ok_button"].click();
      });
      pools["add_new_pieces_button"].click();
      // The first of the two new pieces, the third row of the pool's list.
      pools["piece_list"].select_row(pools["piece_list"].rows() - 2);
      pools["delete_selected_pieces_button"].click();
      pools["cancel"].click();
    });
    FormDriver(form).menu_item(1018).click();
    ASSERT_EQ(piece_count, records + 2);
    ASSERT_TRUE(is_free_record(piece_array[static_cast<std::size_t>(records)])) << "the first new record freed";
    ASSERT_FALSE(is_free_record(piece_array[static_cast<std::size_t>(records) + 1]));
  };
  const auto sort = [this](main_form& form) {
    move_piece(form, grenadiers_cell, "1st Grenadiers", red_hq_cell);
    done("1st Grenadiers onto Red HQ");
    sort_first_row_last(form, red_hq_cell);
    done("Red HQ sorted last");
  };
  const auto clear_replay_and_sort = [this, sort](main_form& form) {
    seam.on_form("advance_turn_form", [](FormDriver& f) {
      if (!f["clear_replay"].checked()) f["clear_replay"].toggle();
      f["ok"].click();
    });
    FormDriver(form).menu_item(clear_replay_item).click();
    steps.clear();
    done("the replay cleared");
    sort(form);
  };
  const auto new_piece_and_sort = [this, sort](main_form& form) {
    add_new_pieces(form, red_hq_cell, "Red Artillery", 1);
    done("a Red Artillery placed on Red HQ");
    sort(form);
  };
  struct chain {
    const char* name;
    std::function<void(main_form&)> before_the_save, after_the_save;
  };
  const chain chains[] = {
      {"a group placing taken back, a Sort", group_taken_back, sort},
      {"a group placing taken back, a Clear Replay and a Sort", group_taken_back, clear_replay_and_sort},
      {"a pool's piece deleted, a new piece and a Sort", pool_piece_deleted, new_piece_and_sort},
  };
  for (const chain& c : chains) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ends;
    for (const bool reopen : {false, true}) {
      SCOPED_TRACE(reopen ? "opened again after the save" : "one session");
      const fs::path end = saved_games / (reopen ? "SPLIT.OPS" : "SESSION.OPS");
      demo_as_made();
      run_program([&](main_form& form) {
        start_playing(form, demo_blue);
        c.before_the_save(form);
        if (reopen) save_and_open_again(form, demo_blue);
        else FormDriver(form).press_key('S', ControlFlag);
        c.after_the_save(form);
        expect_replay_shows_each_board("before the last save");
        save_as_and_exit(form, end);
      });
      // The window's layout aside (the sizes of the information boxes, which an opening
      // lays out anew): the game's own bytes.
      saved_game_contents game = decoded(end);
      game.info_box_sizes[0] = game.info_box_sizes[1] = 0;
      ends.push_back(game_file_bytes(game));
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(ends[0] == ends[1]) << "the game played in one session and across a reopen are the same file";
  }
}

}  // namespace
