#pragma once
// The fixture of the tests that play cards through the main window: a game saved as
// games/BATTLE.OPS under the test's home, viewed at zoom 0 from the top left by the
// visitor, with one deck of a fresh card set.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "app/interaction.h"
#include "app/main_form.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/players.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wcontrols.h"
#include "tests/cards/card_moves.h"
#include "tests/support/file_contents.h"
#include "tests/support/main_window_test.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/view_window.h"

// A deck of `cards` cards of a fresh card set, ARMY.SET written into `home` (the cards
// are its unit symbols but its back), made as the deck list's New makes it: its pool.
inline int make_army_deck(HeadlessDriver& seam, const std::filesystem::path& home, int cards) {
  symbol_fixture_options options;
  options.name = "ARMY";
  options.terrain_count = 2;
  options.unit_count = cards + 1;
  write_symbol_fixture(home, options);
  seam.answer_file(path_of(home / "ARMY.SET").text());
  seam.on_form("set_num_cards_to_add_form", [](FormDriver& f) { f["mainok"].click(); });
  return create_card_deck();
}

// A hand named so, made by the owner form as the hands list's New makes it; its pool.
inline int make_named_hand(HeadlessDriver& seam, const char* name) {
  seam.on_form("set_hand_owning_player_form", [name](FormDriver& owner) {
    static_cast<WTextBox*>(owner["textb_1"].control())->set_text(name);
    owner["ok"].click();
  });
  return add_card_hand();
}

class CardTableTest : public MainWindowTest {
 protected:
  // Opens the window and makes the deck, of `cards` cards (the set's unit symbols but its
  // back), in `deck`. Recorded from the start, the deck's making is the history's first
  // action, and its cards are pieces the history's header does not hold.
  main_form& open_table(int cards, bool recorded_from_start = false) {
    main_form& form = open_with_game_at_corner();
    current_player = visitor_logged_on;
    const std::filesystem::path folder = home / "games";
    std::filesystem::create_directories(folder);
    game_file_path = path_of(folder / "BATTLE.OPS");
    if (recorded_from_start) start_history();
    deck = make_army_deck(seam, home, cards);
    return form;
  }

  int make_hand(const char* name) { return make_named_hand(seam, name); }

  // Plays the deck's top card face up onto the cell, as the deck window and a click do.
  void play_top_card(main_form& form, std::int32_t cell) {
    open_deck_window(0);
    FormDriver window(*deck_windows[0]);
    if (!window["faceup"].checked()) window["faceup"].toggle();
    window["play_top_card"].click();
    deliver_posted_events();
    ASSERT_EQ(interaction_state, deck_card_placing);
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    deliver_posted_events();
  }

  int deck = -1;
};
