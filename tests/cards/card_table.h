#pragma once
// The fixture of the tests that play cards through the main window: a game saved as
// games/BATTLE.OPS under the test's home, viewed at zoom 0 from the top left by the
// visitor, with one deck of a fresh card set.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/interaction.h"
#include "app/main_form.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/players.h"
#include "history/history_services.h"
#include "history/replay.h"
#include "platform/wapp.h"
#include "platform/wcontrols.h"
#include "platform/wmessagebox.h"
#include "tests/cards/card_moves.h"
#include "tests/support/file_contents.h"
#include "tests/support/main_window_test.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/view_window.h"

// A deck of `cards` cards of a fresh card set, ARMY.SET written into `home` (the cards
// are its unit symbols but its back), made as the deck list's New makes it, with the add
// form's visibility option named (its default when none): its pool.
inline int make_army_deck(HeadlessDriver& seam, const std::filesystem::path& home, int cards,
                          const char* visibility = nullptr) {
  symbol_fixture_options options;
  options.name = "ARMY";
  options.terrain_count = 2;
  options.unit_count = cards + 1;
  write_symbol_fixture(home, options);
  seam.answer_file(path_of(home / "ARMY.SET").text());
  seam.on_form("set_num_cards_to_add_form", [visibility](FormDriver& f) {
    if (visibility) f[visibility].pick();
    f["mainok"].click();
  });
  return create_card_deck();
}

// A hand named so, made by the owner form as the hands list's New makes it, owned as the
// form's row says (its default when none); its pool.
inline int make_named_hand(HeadlessDriver& seam, const char* name, int owner_row = -1) {
  seam.on_form("set_hand_owning_player_form", [name, owner_row](FormDriver& owner) {
    static_cast<WTextBox*>(owner["textb_1"].control())->set_text(name);
    if (owner_row >= 0) owner["combo_1"].pick_item(owner_row);
    owner["ok"].click();
  });
  return add_card_hand();
}

class CardTableTest : public MainWindowTest {
 protected:
  static constexpr int replay_show_all_item = 1028;  // Replay > Show All

  // Opens the window and makes the deck, of `cards` cards (the set's unit symbols but its
  // back), in `deck`, with the add form's visibility option named (its default when none).
  // Recorded from the start, the deck's making is the history's first action, and its cards
  // are pieces the history's header does not hold.
  main_form& open_table(int cards, bool recorded_from_start = false, const char* visibility = nullptr) {
    main_form& form = open_with_game_at_corner();
    current_player = visitor_logged_on;
    const std::filesystem::path folder = home / "games";
    std::filesystem::create_directories(folder);
    game_file_path = path_of(folder / "BATTLE.OPS");
    if (recorded_from_start) start_history();
    deck = make_army_deck(seam, home, cards, visibility);
    return form;
  }

  int make_hand(const char* name, int owner_row = -1) { return make_named_hand(seam, name, owner_row); }

  // The deck window's Deal, the whole deck shared among every hand.
  void deal_whole_deck() {
    open_deck_window(0);
    seam.on_form("deal_cards_form", [](FormDriver& deal) {
      deal["deal_all"].pick();
      deal["ok"].click();
    });
    FormDriver(*deck_windows[0])["deal"].click();
    deliver_posted_events();
  }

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

  // Replay > Show All without delay, watched a millisecond at a time: each box the playback
  // writes, as it is written (the view then holds the board of its step).
  void replay_all_boxes(main_form& form, const std::function<void(const replay_box_text&)>& each_box) {
    seam.on_form("set_replay_delay_form", [](FormDriver& f) {
      f["no_delay_button"].pick();
      f["ok_button"].click();
    });
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      unsigned long long serial = last_replay_box().serial;
      for (int ms = 1; ms <= 60000 && f.form().is_open(); ++ms) {
        seam.advance_ms(1);
        if (last_replay_box().serial == serial) continue;
        serial = last_replay_box().serial;
        each_box(last_replay_box());
      }
    });
    seam.answer(WMessageBox::IdNo, "Further Actions");
    FormDriver(form).menu_item(replay_show_all_item).click();
  }

  int deck = -1;
};
