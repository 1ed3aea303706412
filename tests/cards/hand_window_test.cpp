// The hand window through the seam: its list and title, the faces its owner rule gives,
// the actions that need a selected card and those that do not, every move between decks
// and hands with its counts, faces and hand-action record, returning to no deck, one or
// two, renaming, and the face-up box kept in the hand.
#include <gtest/gtest.h>

#include <cstring>

#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/cards/hand_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "ui/dialog_values.h"

using namespace record_bytes;

namespace {

class HandWindowTest : public HandTest {
 protected:
  // A deck of `cards` cards hidden to all, and two hands: "West" open to all, "East" of
  // the player Blue.
  void SetUp() override {
    HandTest::SetUp();
    add_players({"Blue"});
  }
  void make_table(int cards) {
    deck = new_deck(write_set("ARMY", cards), 1);
    west = make_hand("West", owner_all_players);
    east = make_hand("East", 0);
  }
  // The picker's next run: the rows picked in turn (a hand or deck, then a card).
  void pick_rows(std::initializer_list<int> rows) {
    std::vector<int> picks(rows);
    seam.on_form("generic_list_form", [picks](FormDriver& picker) {
      for (int row : picks) {
        picker["lb"].select_row(row);
        picker["ok"].click();
      }
    });
  }
  int deck = -1, west = -1, east = -1;
};

}  // namespace

TEST_F(HandWindowTest, TheListShowsTheHandAndItsOwnerRuleGivesTheFaces) {
  make_table(4);
  const std::vector<int> to_west = move_cards(deck, west, 2);
  const std::vector<int> to_east = move_cards(deck, east, 1);
  for (int card : to_west) EXPECT_EQ(piece(card).hidden, 2);
  open_hand_window(0);
  open_hand_window(1);
  FormDriver w = hand_window(0);
  EXPECT_EQ(w.caption(), "Hand: West (Open to All) 2 Cards");
  EXPECT_EQ(w["cardlist"].rows(), 2);
  EXPECT_EQ(w["cardlist"].row(0).str(), class_array[static_cast<std::size_t>(piece(to_west[0]).class_index)].name)
      << "a hand open to all shows its faces";
  for (int card : to_west) EXPECT_EQ(piece(card).hidden, 0);
  EXPECT_EQ(hand_window(1).caption(), "Hand: East (Blue) 1 Cards");
  EXPECT_EQ(piece(to_east[0]).hidden, 1) << "a player's hand: face down but to its owner";
  save_form_picture(w.form(), "hand-window");

  w.close_box();
  EXPECT_FALSE(hand_windows[0]->visible());
  EXPECT_TRUE(hand_windows[0]->is_open()) << "only hidden";
  move_cards(deck, west, 1);
  post_user_event(*hand_windows[0], card_command_play);
  deliver_posted_events();
  EXPECT_TRUE(hand_windows[0]->visible()) << "a command shows it again";
  EXPECT_EQ(hand_window(0).caption(), "Hand: West (Open to All) 3 Cards");
  EXPECT_EQ(hand_window(0)["cardlist"].rows(), 3);

  // The face-up box is kept in the hand.
  EXPECT_FALSE(w["faceup"].checked());
  w["faceup"].toggle();
  EXPECT_EQ(pool(west).deck_state, 63001);
  close_card_windows();
  open_hand_window(0);
  EXPECT_TRUE(hand_window(0)["faceup"].checked());
}

TEST_F(HandWindowTest, ActionsOnACardNeedOneSelectedUnlessTheHandHoldsOnlyOne) {
  make_table(4);
  open_hand_window(0);
  const std::size_t mark = history_mark();
  for (const char* button : {"return_card_to_deck", "give_card_to_other_hand", "play_card_to_board"}) {
    SCOPED_TRACE(button);
    for (int cards : {0, 2}) {  // an empty hand, and two cards with none selected
      if (cards == 2 && container_cards(west).empty()) move_cards(deck, west, 2);
      if (cards == 0) {
        for (int card : container_cards(west)) piece_array[static_cast<std::size_t>(card)].location = deck;
        pool_array[static_cast<std::size_t>(west)].piece_count = 0;
      }
      post_user_event(*hand_windows[0], card_command_play);
      deliver_posted_events();
      seam.answer(WMessageBox::IdOK, WString("No Card Selected"));
      hand_window(0)[button].click();
      EXPECT_EQ(seam.boxes().back().text, "You must first pick a card to transfer.");
      EXPECT_EQ(seam.boxes().back().owner, hand_window(0).form().name());
    }
  }
  EXPECT_EQ(history_since(mark), bytes{});

  // One card: no selection needed.
  for (int card : container_cards(west)) piece_array[static_cast<std::size_t>(card)].location = deck;
  pool_array[static_cast<std::size_t>(west)].piece_count = 0;
  pool_array[static_cast<std::size_t>(deck)].piece_count = 4;
  const int card = move_cards(deck, west, 1)[0];
  post_user_event(*hand_windows[0], card_command_play);
  deliver_posted_events();
  const int deck_face = piece(container_cards(deck)[0]).hidden;  // the face a returned card takes
  hand_window(0)["return_card_to_deck"].click();
  EXPECT_EQ(piece(card).location, deck);
  EXPECT_EQ(history_since(mark), record(253, 16, 255, num(west), 2, num(card), 0, deck_face, num(deck)));
}

TEST_F(HandWindowTest, EveryMoveKeepsCountsAndFacesAndRecordsItsHandAction) {
  make_table(5);
  const std::vector<int> deck_cards = container_cards(deck);
  open_hand_window(0);
  open_hand_window(1);
  FormDriver w = hand_window(0);
  const int first = deck_cards[0], last = deck_cards[4];
  // The last card of the deck taken: from the bottom, face up in a hand open to all.
  pick_rows({4});
  w["take_card_from_deck"].click();
  EXPECT_EQ(piece(last).location, west);
  EXPECT_EQ(piece(last).hidden, 0);
  EXPECT_EQ(pool(west).piece_count, 1);
  EXPECT_EQ(pool(deck).piece_count, 4);
  EXPECT_EQ(w.caption(), "Hand: West (Open to All) 1 Cards") << "the new count at once";

  // The top card taken too: its record says the top.
  std::size_t mark = history_mark();
  pick_rows({0});
  w["take_card_from_deck"].click();
  EXPECT_EQ(history_since(mark), record(253, 16, 255, num(west), 1, num(first), 0, 0, num(deck)));
  // West now holds first (top) and last (bottom).

  // Given to East, a player's hand: the card's own place in West is recorded (the bottom),
  // with the face East gives it at once, before East's window is told.
  mark = history_mark();
  w["cardlist"].select_row(1);
  pick_rows({1});
  w["give_card_to_other_hand"].click();
  EXPECT_EQ(piece(last).location, east);
  EXPECT_EQ(piece(last).hidden, 1) << "face down but to its owner";
  EXPECT_EQ(pool(west).piece_count, 1);
  EXPECT_EQ(pool(east).piece_count, 1);
  EXPECT_EQ(history_since(mark), record(253, 16, 255, num(west), 3, num(last), 2, 1, num(east)));
  deliver_posted_events();
  EXPECT_EQ(hand_window(1).caption(), "Hand: East (Blue) 1 Cards") << "the other window told";
  EXPECT_EQ(piece(last).hidden, 1) << "and its face kept by East's refresh";

  // Given to West itself: nothing moves, the give is recorded all the same.
  mark = history_mark();
  pick_rows({0});
  w["give_card_to_other_hand"].click();
  EXPECT_EQ(piece(first).location, west);
  EXPECT_EQ(pool(west).piece_count, 1);
  EXPECT_EQ(history_since(mark), record(253, 16, 255, num(west), 3, num(first), 0, 0, num(west)));

  // Taken back from East: its hand first, then its only card.
  mark = history_mark();
  pick_rows({1, 0});
  w["take_card_from_other_hand"].click();
  EXPECT_EQ(piece(last).location, west);
  EXPECT_EQ(pool(east).piece_count, 0);
  EXPECT_EQ(pool(west).piece_count, 2);
  EXPECT_EQ(history_since(mark), record(253, 16, 255, num(west), 4, num(last), 0, 0, num(east)))
      << "the face West's refresh gave it";

  // A cancelled picker changes nothing.
  seam.on_form("generic_list_form", [](FormDriver& picker) { picker["cancel"].click(); });
  mark = history_mark();
  w["take_card_from_other_hand"].click();
  EXPECT_EQ(history_since(mark), bytes{});

  // Returned to the only deck, without asking: the face of the deck's cards.
  mark = history_mark();
  w["cardlist"].select_row(0);
  w["return_card_to_deck"].click();
  EXPECT_EQ(piece(first).location, deck);
  EXPECT_EQ(piece(first).hidden, 2);
  EXPECT_EQ(pool(deck).piece_count, 4);
  EXPECT_EQ(history_since(mark), record(253, 16, 255, num(west), 2, num(first), 0, 2, num(deck)));
  EXPECT_EQ(w.caption(), "Hand: West (Open to All) 1 Cards");
  for (int p : deck_cards) EXPECT_NE(piece(p).flags & flag_in_pool, 0);
}

TEST_F(HandWindowTest, ReturningACardAsksForADeckOnlyAmongSeveral) {
  make_table(3);
  const int card = move_cards(deck, west, 1)[0];
  open_hand_window(0);
  FormDriver w = hand_window(0);

  // No deck at all: a notice, the card stays.
  pool_array[static_cast<std::size_t>(deck)].kind = 1;
  seam.answer(WMessageBox::IdOK, WString("No Card Decks"));
  w["return_card_to_deck"].click();
  EXPECT_EQ(piece(card).location, west);
  pool_array[static_cast<std::size_t>(deck)].kind = pool_kind_deck;

  // Two decks: the picker asks; Cancel keeps the card, a choice takes it there.
  const int navy = new_deck(write_set("NAVY", 2), 1);
  seam.on_form("generic_list_form", [](FormDriver& picker) {
    EXPECT_EQ(picker.caption(), "Select Deck");
    EXPECT_EQ(picker["lb"].rows(), 2);
    EXPECT_EQ(picker["lb"].row(1), "NAVY  2 cards");
    EXPECT_FALSE(picker["ok"].enabled()) << "until a row is picked";
    picker["cancel"].click();
  });
  w["return_card_to_deck"].click();
  EXPECT_EQ(piece(card).location, west);
  const std::size_t mark = history_mark();
  pick_rows({1});
  w["return_card_to_deck"].click();
  EXPECT_EQ(piece(card).location, navy);
  EXPECT_EQ(pool(navy).piece_count, 3);
  EXPECT_EQ(history_since(mark), record(253, 16, 255, num(west), 2, num(card), 0, 2, num(navy)));
}

TEST_F(HandWindowTest, RenamingKeepsTwentyFiveCharacters) {
  make_table(1);
  open_hand_window(0);
  for (const char* typed : {"Reserve", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"}) {
    seam.on_form("edit_text_form", [typed](FormDriver& entry) {
      entry["textbox"].press_key('A', ControlFlag);
      entry["textbox"].type(std::string(typed));
      entry["ok_button"].click();
    });
    hand_window(0)["rename_hand"].click();
  }
  EXPECT_EQ(std::string(pool(west).name, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(hand_window(0).caption(), "Hand: ABCDEFGHIJKLMNOPQRSTUVWXY (Open to All) 0 Cards");
  seam.on_form("edit_text_form", [](FormDriver& entry) { entry["cancel_button"].click(); });
  hand_window(0)["rename_hand"].click();
  EXPECT_EQ(std::string(pool(west).name, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY") << "a cancel keeps the name";
}
