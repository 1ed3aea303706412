#pragma once
// The program played from start-up on the demo game, as a user plays it: each run is a new
// process, the newest saved game loads two seconds after the window shows, a player logs
// on, and the user leaves by File > Exit.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/application.h"
#include "app/main_form.h"
#include "app/program_state.h"
#include "cards/cards_services.h"
#include "data/current_files.h"
#include "demo/demo_files.h"
#include "files/saved_game.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "tests/support/file_contents.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

// The File menu's Save and Save As items.
inline constexpr int save_item = 1005, save_as_item = 1006;

// A saved game read back from disk by the program's own reader; a fatal failure when it
// does not read (call it in ASSERT_NO_FATAL_FAILURE to stop there).
inline void decode_saved(const std::filesystem::path& file, saved_game_contents& game) {
  std::vector<game_read_report> reports;
  ASSERT_EQ(decode_game_file(read_bytes(file), 200, game, reports), game_read_outcome::read) << file;
}
// The same, returned; the test goes on when it does not read.
inline saved_game_contents decoded(const std::filesystem::path& file) {
  saved_game_contents game;
  decode_saved(file, game);
  return game;
}

class DemoJourney : public UiTest {
 protected:
  static constexpr const char* auto_load_caption = "Ready To Auto-Load Most Current Game Found:";

  void SetUp() override {
    UiTest::SetUp();
    saved_games = home / "Saved Games";
    ASSERT_TRUE(write_demo_game_set(saved_games, home).ok);
    reset_program_state();  // the maker leaves the demo in memory: the program starts with none
    demo = saved_games / "DEMO.OPS";
  }

  // Runs the program from start-up; `play` is the user, who must leave it by exit.
  void run_program(const std::function<void(main_form&)>& play, const char* argument = nullptr) {
    reset_program_state();  // each run is a new process
    ApplicationClass application;
    seam.on_message_loop([&] {
      ASSERT_NE(app_main_form, nullptr);
      play(*app_main_form);
    });
    char name[] = "vexillo";
    std::string arg = argument ? argument : "";
    char* argv[] = {name, arg.data(), nullptr};
    application.run(argument ? 2 : 1, argv);
    EXPECT_EQ(app_main_form, nullptr) << "the user left the program";
  }

  // The window is shown, and two seconds later the newest saved game loads after its
  // notice; the player of that row (0: Blue) logs on.
  void auto_load_and_log_on(main_form& form, int player_row = 0) {
    seam.answer(WMessageBox::IdOK, auto_load_caption);
    log_on_next(player_row);
    form.repaint_window();
    seam.advance_ms(2000);
  }

  // A symbol set ARMY of `symbols` piece symbols in the folder "sets", where the user
  // makes decks from it; the program's values the writer used are reset after.
  void write_army_set(int symbols) {
    symbol_fixture_options options;
    options.name = "ARMY";
    options.terrain_count = 2;
    options.unit_count = symbols;
    write_symbol_fixture(home / "sets", options);
    reset_program_state();
  }

  // Cards > Decks: a deck of every card of the set ARMY (write_army_set), its window open.
  void make_army_deck(main_form& form) {
    seam.on_form("card_deck_form", [&](FormDriver& list) {
      seam.answer_file(path_of(home / "sets" / "ARMY.SET").text());
      seam.on_form("set_num_cards_to_add_form", [](FormDriver& add) { add["mainok"].click(); });
      list["cb_2"].click();
      list["decklist"].double_click_row(0);
    });
    FormDriver(form).menu_item(1133).click();
    ASSERT_NE(deck_windows[0], nullptr);
  }

  // The toolbar's comment button: a text comment typed, OK, then Done.
  void add_text_comment(main_form& form, const char* text) {
    seam.on_form("add_comment_form", [](FormDriver& f) {
      f["add_text_button"].click();
      f["done_button"].click();
    });
    seam.on_form("comment_text_form", [text](FormDriver& f) {
      // The box that wraps, or the one that does not, as the player last chose.
      f[f["enter_text_box"].visible() ? "enter_text_box" : "enter_text_box_wr"].type(text);
      f["cb_1"].click();
    });
    FormDriver(form)["comment_button"].click();
  }

  // Cards > Hand > Add New Hand: a hand of that name, of the logged-on player, and the list
  // closed.
  void add_hand(main_form& form, const char* name) {
    seam.on_form("hands_form", [this, name](FormDriver& hands) {
      seam.on_form("set_hand_owning_player_form", [name](FormDriver& f) {
        f["textb_1"].press_key('A', ControlFlag);
        f["textb_1"].type(name);
        f["ok"].click();
      });
      hands["cb_2"].click();
      hands["cb_1"].click();
    });
    FormDriver(form).menu_item(1134).click();
  }

  // The user makes the window as large as the screen, so that the cells the journey plays
  // on all show in the board view: a click lands only where the view shows.
  void enlarge_window(main_form& form) {
    form.move(0, 0, 1024, 768);
    form.repaint_window();
  }

  // The first deck's Deal button: the whole deck dealt round the hands the form ticks.
  void deal_whole_first_deck() {
    seam.on_form("deal_cards_form", [](FormDriver& deal) {
      deal["deal_all"].pick();
      deal["ok"].click();
    });
    FormDriver(*deck_windows[0])["deal"].click();
    deliver_posted_events();
  }

  void log_on_next(int player_row) {
    seam.on_form("log_on_form", [player_row](FormDriver& f) {
      f["playerbox"].pick_item(player_row);
      f["log_in"].click();
    });
  }

  // Moves the pieces of the path's first cell along it, as a user does: a click on the
  // cell, Move in its piece form (after the form's first half second), a click on each
  // next cell, and OK. The first move of a run explains itself; its box is closed ticked,
  // once only.
  void move_along(main_form& form, const std::vector<std::int32_t>& path) {
    seam.on_form("unitactions", [this](FormDriver& f) {
      seam.advance_ms(500);
      f["move_button"].click();
    });
    if (show_move_instructions)
      seam.on_form("additional_instruction_form", [](FormDriver& f) { f["cb_1"].click(); });
    for (std::int32_t cell : path) FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    FormDriver(form)["ok_button"].click();
  }

  // File > New Game: a game named FRESH on the demo's board, beside it in the saved-games
  // folder (call it in ASSERT_NO_FATAL_FAILURE to stop where it was not made).
  void make_fresh_game(main_form& form) {
    seam.on_form("edit_text_form", [](FormDriver& f) {
      f["textbox"].type("FRESH");
      f["ok_button"].click();
    });
    seam.answer_file(path_of(saved_games / "DEMO.MAP").text());
    FormDriver(form).menu_item(1001).click();
    ASSERT_EQ(game_file_path.text(), path_of(saved_games / "FRESH").text());
  }

  // File > Save As under the file's name, then File > Exit.
  void save_as_and_exit(main_form& form, const std::filesystem::path& file) {
    seam.answer_file(path_of(file).text());
    FormDriver(form).menu_item(save_as_item).click();
    exit_program(form);
  }

  // Ctrl+S, then File > Exit.
  void save_and_exit(main_form& form) {
    FormDriver(form).press_key('S', ControlFlag);
    exit_program(form);
  }

  // Exit through File > Exit; the question about unsaved changes gets `save_answer` when
  // it comes.
  void exit_program(main_form& form, bool expect_save_question = false, int save_answer = WMessageBox::IdNo) {
    if (expect_save_question) seam.answer(save_answer, "Current Game Not Saved!");
    seam.answer(WMessageBox::IdOK, "Confirmation");
    FormDriver(form).menu_item(1008).click();
  }

  std::filesystem::path saved_games, demo;
};
