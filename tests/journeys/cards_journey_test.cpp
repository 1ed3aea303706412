// The cards journey: the program from start-up on the demo game; Cards > Decks makes a
// deck from a symbol set, its window plays the top card face up onto the map, the game is
// saved, and the next run of the program finds the deck, its set beside the game and the
// card on the board, picks it up, shuffles the deck and replays the card's play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/app_state.h"
#include "app/application.h"
#include "app/main_form.h"
#include "app/program_state.h"
#include "board/info_boxes.h"
#include "cards/cards_services.h"
#include "data/board_view_state.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "demo/demo_board.h"
#include "demo/demo_files.h"
#include "files/saved_game.h"
#include "history/replay.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/record_reading.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

WFilePath file_path(const fs::path& p) { return WFilePath::from_native(p.string()); }

class CardsJourney : public DemoJourney {
 protected:
  void SetUp() override {
    DemoJourney::SetUp();
    write_army_set(11);
  }

  // Replay > Show All with no delay, to its end: at_step is called at each step whose box
  // begins with the caption, while the replay shows that step.
  void show_all_calling_at(main_form& form, const std::string& caption, const std::function<void()>& at_step) {
    seam.on_form("set_replay_delay_form", [](FormDriver& f) {
      f["no_delay_button"].pick();
      f["ok_button"].click();
    });
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      auto serial = last_replay_box().serial;
      for (int ms = 0; ms < 60000 && f.form().is_open(); ++ms) {
        seam.advance_ms(1);
        if (last_replay_box().serial == serial) continue;
        serial = last_replay_box().serial;
        if (!last_replay_box().lines.empty() && last_replay_box().lines[0] == caption) at_step();
      }
    });
    seam.on_form("RollDiceForm", [](FormDriver& f) { f["done_button"].click(); });
    seam.on_form("combat_summary_form", [](FormDriver& f) { f["cb_1"].click(); });
    seam.answer(WMessageBox::IdNo, "Further Actions");
    FormDriver(form).menu_item(1028).click();  // Replay > Show All
  }
};

}  // namespace

TEST_F(CardsJourney, MakeADeckPlayItsTopCardSaveAndFindItAllAgain) {
  const std::int32_t cell = demo_cell(5, 4);
  std::string played;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    ASSERT_EQ(game_file_path.file_name(), "DEMO.OPS");

    // Cards > Decks: a new deck from the set, two of each card, known to all; then its window.
    seam.on_form("card_deck_form", [&](FormDriver& list) {
      EXPECT_EQ(list.caption(), "Card Decks");
      seam.answer_file(file_path(home / "sets" / "ARMY.SET").text());
      seam.on_form("set_num_cards_to_add_form", [](FormDriver& add) {
        add["known_to_all"].pick();
        add["updown_1"].step(1);
        add["mainok"].click();
      });
      list["cb_2"].click();
      ASSERT_EQ(list["decklist"].rows(), 1);
      EXPECT_EQ(list["decklist"].row(0), "ARMY (Open to All - 20 Cards)");
      save_form_picture(list.form(), "deck-list");
      list["decklist"].double_click_row(0);
    });
    FormDriver(form).menu_item(1133).click();
    ASSERT_NE(deck_windows[0], nullptr);
    FormDriver deck(*deck_windows[0]);
    EXPECT_EQ(deck["label_1"].text(), "This deck currently contains 20 cards.");
    EXPECT_TRUE(fs::exists(saved_games / "DEMO-C1.SET"));

    // The top card, face up, onto the map.
    deck["shuffle"].click();
    deck["faceup"].toggle();
    deck["play_top_card"].click();
    deliver_posted_events();
    played = seen_class_name(card_command_arg).str();
    EXPECT_EQ(form.status_bar->text(0).str(), "Placing Card From Deck -> Click anywhere on the board to place the " + played);
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    deliver_posted_events();
    EXPECT_EQ(deck["label_1"].text(), "This deck currently contains 19 cards.");
    save_form_picture(deck.form(), "deck-window");
    save_form_picture(form, "main-window-with-card");

    FormDriver(form).press_key('S', ControlFlag);
    EXPECT_EQ(game_changed, 0);

    // Save As into another folder takes the card sets along, under the new name.
    const fs::path other = home / "Campaigns";
    fs::create_directories(other);
    seam.answer_file(file_path(other / "CAMPAIGN.OPS").text());
    seam.answer(WMessageBox::IdOK, "Copying Card Symbol Files");
    seam.answer(WMessageBox::IdNo, "Copy Map and Symbol Files?");
    FormDriver(form).menu_item(1006).click();
    for (const char* file : {"CAMPAIGN.OPS", "CAMPAIGN-C1.SET", "CAMPAIGN-C1.SDX", "CAMPAIGN-C11.BMP", "CAMPAIGN-C12.BMP",
                             "CAMPAIGN-C13.BMP"})
      EXPECT_TRUE(fs::exists(other / file)) << file;
    EXPECT_EQ(card_set_path.text(), file_path(other / "CAMPAIGN").text());
    exit_program(form);
  });

  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    EXPECT_EQ(card_set_path.text(), file_path(saved_games / "DEMO").text());
    ASSERT_EQ(card_set_symbols[0].size(), 12u) << "eleven cards and the end record";
    const std::vector<int> decks = card_containers(pool_kind_deck);
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_EQ(container_cards(decks[0]).size(), 19u);
    int on_board = -1;
    for (int p = 0; p < piece_count; ++p)
      if (is_card_piece(p) && piece_array[static_cast<std::size_t>(p)].location == cell) on_board = p;
    ASSERT_GE(on_board, 0);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(on_board)].hidden, 0) << "face up";
    EXPECT_EQ(seen_class_name(on_board).str(), played);

    // The user points at the card, then picks the board's cards up from the deck's window,
    // which he has put over the map, the pointer over that window and a cell it hides: the
    // boxes show the card's cell without the card at once.
    const auto card_listed = [on_board] {
      return std::find(listed_pieces.begin(), listed_pieces.end(), on_board) != listed_pieces.end();
    };
    FormDriver(form)["mapscreen_frame"].mouse_move(point_in_cell(cell));
    EXPECT_TRUE(card_listed());
    open_deck_window(0);
    set_pointer_pos(*form.mapscreen_frame, point_in_cell(demo_cell(7, 6)));
    FormDriver(*deck_windows[0])["pick_up_all"].click();
    deliver_posted_events();
    deliver_posted_events();
    EXPECT_EQ(container_cards(decks[0]).size(), 20u);
    EXPECT_FALSE(card_listed());
    EXPECT_EQ(shown_info_cell(), cell) << "the boxes stay on the card's cell";

    // Shuffled until another card holds the record of the one played, the deck is
    // replayed: the play still lays the card that was played on its cell.
    const std::int32_t played_class = piece_array[static_cast<std::size_t>(on_board)].class_index;
    for (int shuffles = 0; shuffles < 50 && piece_array[static_cast<std::size_t>(on_board)].class_index == played_class;
         ++shuffles)
      FormDriver(*deck_windows[0])["shuffle"].click();
    ASSERT_NE(piece_array[static_cast<std::size_t>(on_board)].class_index, played_class) << "another card in its record";
    std::vector<std::string> laid_at_play;
    show_all_calling_at(form, "Card Played From Deck", [&] {
      for (int p = 0; p < piece_count; ++p)
        if (is_card_piece(p) && piece_array[static_cast<std::size_t>(p)].location == cell)
          laid_at_play.push_back(seen_class_name(p).str());
    });
    EXPECT_EQ(laid_at_play, std::vector<std::string>{played});
    exit_program(form, true);
  });
}

// Cards > Hand makes two hands (one of the player Red), the deck's window deals the whole
// deck to them, a card goes from one hand to the other and one onto the map face down; the
// game is saved, and the next run finds the hands, their cards and the records, and its
// replay lays the face-down card on its cell.
TEST_F(CardsJourney, MakeHandsDealPassAndPlayACardSaveAndFindThemAgain) {
  const std::int32_t cell = demo_cell(6, 5);
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    seam.on_form("card_deck_form", [&](FormDriver& list) {
      seam.answer_file(file_path(home / "sets" / "ARMY.SET").text());
      seam.on_form("set_num_cards_to_add_form", [](FormDriver& add) { add["mainok"].click(); });
      list["cb_2"].click();
      list["cb_1"].click();
    });
    FormDriver(form).menu_item(1133).click();

    // Two hands: "North", open to all (a new hand starts as the logged-on Blue's), and
    // "South" of Red (the owner form's fourth row).
    seam.on_form("hands_form", [&](FormDriver& hands) {
      EXPECT_FALSE(hands["cb_3"].enabled()) << "no hand yet: nothing to open";
      for (const char* name : {"North", "South"}) {
        seam.on_form("set_hand_owning_player_form", [name](FormDriver& owner) {
          owner["textb_1"].press_key('A', ControlFlag);
          owner["textb_1"].type(name);
          owner["combo_1"].pick_item(std::string(name) == "South" ? 3 : 0);
          owner["ok"].click();
        });
        hands["cb_2"].click();
      }
      EXPECT_EQ(hands["handlist"].row(1), "South (Red - 0 Cards)");
      hands["cb_3"].click();  // Open All
    });
    FormDriver(form).menu_item(1134).click();
    ASSERT_NE(hand_windows[1], nullptr);
    FormDriver north(*hand_windows[0]);
    FormDriver south(*hand_windows[1]);

    // The deck's ten cards dealt to both hands, five each.
    seam.on_form("card_deck_form", [](FormDriver& list) { list["decklist"].double_click_row(0); });
    FormDriver(form).menu_item(1133).click();
    ASSERT_NE(deck_windows[0], nullptr);
    seam.on_form("deal_cards_form", [](FormDriver& deal) {
      EXPECT_TRUE(deal["check_1"].checked());
      EXPECT_TRUE(deal["check_2"].checked());
      deal["deal_all"].pick();
      deal["ok"].click();
    });
    FormDriver(*deck_windows[0])["deal"].click();
    deliver_posted_events();
    EXPECT_EQ(north.caption(), "Hand: North (Open to All) 5 Cards");
    EXPECT_EQ(south.caption(), "Hand: South (Red) 5 Cards");

    // North gives its third card to South, then plays its top card face down. The user
    // picks South with the keys: the space bar on the first row, the wrong one, then down.
    north["cardlist"].select_row(2);
    seam.on_form("generic_list_form", [](FormDriver& picker) {
      EXPECT_FALSE(picker["ok"].enabled());
      picker["lb"].press_key(VK_SPACE);
      EXPECT_TRUE(picker["ok"].enabled()) << "a row chosen with the space bar";
      picker["lb"].press_key(VK_DOWN);
      picker["ok"].click();
    });
    north["give_card_to_other_hand"].click();
    deliver_posted_events();
    EXPECT_EQ(south.caption(), "Hand: South (Red) 6 Cards");
    north["cardlist"].select_row(0);
    north["play_card_to_board"].click();
    deliver_posted_events();
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    deliver_posted_events();
    EXPECT_EQ(north.caption(), "Hand: North (Open to All) 3 Cards");
    save_form_picture(north.form(), "hand-window-journey");
    FormDriver(form).press_key('S', ControlFlag);
    EXPECT_EQ(game_changed, 0);
    exit_program(form);
  });

  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    const std::vector<int> hands = card_containers(pool_kind_hand);
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_STREQ(pool_array[static_cast<std::size_t>(hands[0])].name, "North");
    EXPECT_EQ(pool_array[static_cast<std::size_t>(hands[1])].owner, 1);
    EXPECT_EQ(container_cards(hands[0]).size(), 3u);
    EXPECT_EQ(container_cards(hands[1]).size(), 6u);
    int face_down = 0;
    for (int p = 0; p < piece_count; ++p)
      if (is_card_piece(p) && piece_array[static_cast<std::size_t>(p)].location == cell &&
          piece_array[static_cast<std::size_t>(p)].hidden == 2)
        ++face_down;
    EXPECT_EQ(face_down, 1);
    // The hand records are in the history: two hands added, one give, one play.
    std::vector<int> hand_codes;
    for (int code : record_bytes::recorded_codes())
      if (code == 16) hand_codes.push_back(code);
    EXPECT_EQ(hand_codes.size(), 4u);

    // Replay > Show All in the game read again: the cards were made after the history
    // began, and the one played face down lies on its cell, face down, from its step on.
    std::vector<int> face_down_at_play;
    show_all_calling_at(form, "Card Played From Hand", [&] {
      int on_cell = 0;
      for (int p = 0; p < piece_count; ++p)
        on_cell += is_card_piece(p) && piece_array[static_cast<std::size_t>(p)].location == cell &&
                   piece_array[static_cast<std::size_t>(p)].hidden != 0;
      face_down_at_play.push_back(on_cell);
    });
    EXPECT_EQ(face_down_at_play, std::vector<int>{1});
    seam.on_form("hands_form", [](FormDriver& list) {
      EXPECT_EQ(list["handlist"].row(0), "North (Open to All - 3 Cards)");
      list["handlist"].double_click_row(1);
    });
    FormDriver(form).menu_item(1134).click();
    ASSERT_NE(hand_windows[1], nullptr);
    EXPECT_EQ(FormDriver(*hand_windows[1]).caption(), "Hand: South (Red) 6 Cards");
    exit_program(form);
  });
}

// A hand made before the game has any deck: saved, and the game opened again by File >
// Open, the hand is still there under the pool number its history record names; the
// deck made afterwards takes the next pool number, and the saved file says the same.
TEST_F(CardsJourney, AHandMadeBeforeAnyDeckIsThereWhenTheGameIsOpenedAgain) {
  using namespace record_reading;
  // The pool each card action of the history names, and the kind of that action.
  const auto card_actions = [](history_bytes stream) {
    std::vector<std::pair<int, int>> named;  // (code, pool)
    for (const read_record& r : read_records(stream)) {
      if (r.code == code_hand) named.emplace_back(r.code, r.fields.get(records::hand_head::hand));
      if (r.code == code_deck) named.emplace_back(r.code, r.fields.get(records::deck_head::deck));
    }
    return named;
  };
  int hand = -1, deck = -1;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    ASSERT_TRUE(card_containers(pool_kind_deck).empty()) << "no deck yet";
    add_hand(form, "Scouts");
    const std::vector<int> hands = card_containers(pool_kind_hand);
    ASSERT_EQ(hands.size(), 1u);
    hand = hands[0];
    EXPECT_EQ(card_actions(history_stream()), (std::vector<std::pair<int, int>>{{code_hand, hand}}));
    FormDriver(form).press_key('S', ControlFlag);
    ASSERT_EQ(game_changed, 0);

    // File > Open, the same game.
    seam.answer_file(path_of(demo).text());
    log_on_next(0);
    FormDriver(form).menu_item(1003).click();
    ASSERT_EQ(card_containers(pool_kind_hand), hands) << "the hand is back in its place";
    EXPECT_EQ(record_text(pool_array[static_cast<std::size_t>(hand)].name), "Scouts");
    EXPECT_EQ(card_actions(history_stream()), (std::vector<std::pair<int, int>>{{code_hand, hand}}));
    seam.on_form("hands_form", [](FormDriver& list) {
      EXPECT_EQ(list["handlist"].rows(), 1);
      EXPECT_EQ(list["handlist"].row(0), "Scouts (Blue - 0 Cards)");
      list["cb_1"].click();
    });
    FormDriver(form).menu_item(1134).click();

    // A deck now: it takes a pool number of its own.
    ASSERT_NO_FATAL_FAILURE(make_army_deck(form));
    const std::vector<int> decks = card_containers(pool_kind_deck);
    ASSERT_EQ(decks.size(), 1u);
    deck = decks[0];
    EXPECT_NE(deck, hand);
    EXPECT_EQ(pool_array[static_cast<std::size_t>(hand)].kind, pool_kind_hand);
    save_and_exit(form);
  });

  const saved_game_contents saved = decoded(demo);
  ASSERT_GT(saved.pools.size(), static_cast<std::size_t>(std::max(hand, deck)));
  EXPECT_EQ(record_text(saved.pools[static_cast<std::size_t>(hand)].name), "Scouts");
  EXPECT_EQ(saved.pools[static_cast<std::size_t>(hand)].kind, pool_kind_hand);
  EXPECT_EQ(saved.pools[static_cast<std::size_t>(deck)].kind, pool_kind_deck);
  const std::vector<std::pair<int, int>> named = card_actions(saved.history);
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(named.front(), std::make_pair(code_hand, hand));
  for (const auto& [code, pool] : named) EXPECT_EQ(pool, code == code_hand ? hand : deck) << code;
}
