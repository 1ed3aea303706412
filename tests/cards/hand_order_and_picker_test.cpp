// Ordering a hand (the new order built card by card, the rest in their order, the cards
// moved to the end of the piece array with one piece-order change each), and the hand,
// deck and card picker (a single deck chosen at once, the positions of a choice, Random,
// the close box, long lists, its place kept).
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "cards/cards_services.h"
#include "data/game_data.h"
#include "history/history_services.h"
#include "platform/wkeys.h"
#include "tests/cards/hand_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"

using namespace record_bytes;

namespace {

// Adds to the hand fixture two helpers: one reads a hand's cards by name, in the order
// container_cards gives them; the other drives the ordering form from hand window 0, which must
// already be open through open_hand_window(0).
class HandOrderTest : public HandTest {
 protected:
  // The names are copied into strings, so a list taken before a sort can still be compared after
  // the cards have moved in the piece array.
  std::vector<std::string> names_in(int pool) {
    std::vector<std::string> names;
    for (int card : container_cards(pool)) names.push_back(piece(card).name);
    return names;
  }
  // The script is registered before the click, because the click is what opens the ordering form
  // and the seam runs the script as it opens.
  void sort_hand(std::function<void(FormDriver&)> script) {
    seam.on_form("set_card_order_in_hand_form", std::move(script));
    hand_window(0)["sort_cards_in_hand"].click();
  }
};

using CardPickerTest = HandOrderTest;

}  // namespace

// Four cards A B C D go to the hand. C is placed first and OK fills the rest in their old order,
// giving C A B D; the history holds one code-18 record per card in the hand, not one per card
// moved.
TEST_F(HandOrderTest, TheThirdCardToTheTopRecordsFourOrderChanges) {
  const int deck = new_deck(write_set("ARMY", 6), 1, "known_to_all");
  const int hand = make_hand("West", owner_all_players);
  move_cards(deck, hand, 4);
  const std::vector<std::string> before = names_in(hand);  // A B C D
  open_hand_window(0);
  const std::size_t mark = history_mark();
  sort_hand([&](FormDriver& form) {
    EXPECT_EQ(form.caption(), "Hand 1: West");
    ASSERT_EQ(form["oldlist"].rows(), 4);
    ASSERT_EQ(form["newlist"].rows(), 4);
    EXPECT_EQ(form["newlist"].row(0), "** PLACE CARD HERE **");
    for (int r = 1; r < 4; ++r) EXPECT_EQ(form["newlist"].row(r), "Open");
    // Double-clicking C (old row 2) fills the marked place at new row 0, moves the marker down to
    // row 1 and leaves three cards in the old list.
    form["oldlist"].double_click_row(2);
    EXPECT_EQ(form["newlist"].row(0).str(), before[2]);
    EXPECT_EQ(form["newlist"].row(1), "** PLACE CARD HERE **");
    EXPECT_EQ(form["oldlist"].rows(), 3);
    // New row 2 is still "Open", not the marked place, so the double-click changes neither list.
    form["newlist"].double_click_row(2);  // an open place: nothing
    EXPECT_EQ(form["newlist"].row(0).str(), before[2]);
    EXPECT_EQ(form["oldlist"].rows(), 3);
    save_form_picture(form.form(), "hand-ordering");
    form["ok"].click();
  });
  // The chosen card comes first, then A, B and D in their old order.
  EXPECT_EQ(names_in(hand), (std::vector<std::string>{before[2], before[0], before[1], before[3]}));
  EXPECT_EQ(codes_since(mark), (std::vector<int>{18, 18, 18, 18}));
  // Every card of the hand is moved to the end of the piece array, so the hand's last card is the
  // last piece.
  EXPECT_EQ(container_cards(hand).back(), piece_count - 1) << "the hand's cards are the last pieces";
  EXPECT_EQ(hand_window(0)["cardlist"].row(0).str(), before[2]) << "the window lists the new order";
}

TEST_F(HandOrderTest, ACardTakenBackGoesToTheBottomAndCancelKeepsTheOrder) {
  const int deck = new_deck(write_set("ARMY", 4), 1, "known_to_all");
  const int hand = make_hand("West", owner_all_players);
  move_cards(deck, hand, 4);
  const std::vector<std::string> before = names_in(hand);
  // The count is set to 9 although the hand holds 4 cards; the form counts the cards itself and
  // stores 4 even when it is cancelled.
  pool_array[static_cast<std::size_t>(hand)].piece_count = 9;  // wrong: the form counts again
  open_hand_window(0);
  std::size_t mark = history_mark();
  sort_hand([&](FormDriver& form) {
    // A card taken out and then double-clicked in the new list goes back to the bottom of the old
    // list (row 3), and the marker returns to new row 0.
    form["oldlist"].double_click_row(0);
    form["newlist"].double_click_row(0);
    EXPECT_EQ(form["oldlist"].row(3).str(), before[0]) << "back at the bottom";
    EXPECT_EQ(form["newlist"].row(0), "** PLACE CARD HERE **");
    form["cancel"].click();
  });
  EXPECT_EQ(names_in(hand), before);
  EXPECT_EQ(pool(hand).piece_count, 4) << "counted even when cancelled";
  EXPECT_EQ(history_since(mark), bytes{});

  // Saved without a card moved: the order stays, the cards still go to the end.
  mark = history_mark();
  // OK with nothing placed keeps the order A B C D, but still records order changes and moves the
  // cards to the end.
  sort_hand([&](FormDriver& form) { form["ok"].click(); });
  EXPECT_EQ(names_in(hand), before);
  EXPECT_EQ(container_cards(hand).back(), piece_count - 1);
  for (int code : codes_since(mark)) EXPECT_EQ(code, 18);
}

TEST_F(CardPickerTest, OneDeckIsChosenAtOnceAndACardsPlaceIsItsPosition) {
  const int deck = new_deck(write_set("ARMY", 5), 1, "known_to_all");
  // A single deck is returned at once with no form shown, and the stored position is reset from 9
  // to 0.
  card_picker_position = 9;
  EXPECT_EQ(run_card_picker(3, nullptr), deck) << "no form shown";
  EXPECT_EQ(card_picker_position, 0);

  const std::vector<int> cards = container_cards(deck);
  struct Case {
    int row;
    std::uint8_t position;
  } cases[] = {{0, 0}, {2, 1}, {4, 2}};
  for (const Case& c : cases) {
    seam.on_form("generic_list_form", [&](FormDriver& picker) {
      EXPECT_EQ(picker.caption(), "Select Card From Deck") << "one deck: its cards at once";
      EXPECT_EQ(picker["lb"].rows(), 5);
      picker["lb"].double_click_row(c.row);
    });
    EXPECT_EQ(run_card_picker(4, nullptr), cards[static_cast<std::size_t>(c.row)]);
    EXPECT_EQ(card_picker_position, c.position);
  }
}

TEST_F(CardPickerTest, RandomCancelAndTheCloseBox) {
  add_players({"Blue"});
  const int deck = new_deck(write_set("ARMY", 3), 1, "known_to_all");
  const int west = make_hand("West", 0);
  const int east = make_hand("East", owner_no_players);
  make_hand("South", owner_all_players);
  const std::vector<int> cards = move_cards(deck, west, 3);
  seam.on_form("generic_list_form", [](FormDriver& picker) {
    EXPECT_EQ(picker.caption(), "Select Hand");
    EXPECT_EQ(picker["lb"].row(0), "West (Blue)  3 cards");
    EXPECT_EQ(picker["lb"].row(1), "East (None)  0 cards");
    EXPECT_EQ(picker["lb"].row(2), "South (All)  0 cards");
    save_form_picture(picker.form(), "card-picker");
    picker["lb"].select_row(1);
    picker["ok"].click();
  });
  // The second row (East, owned by nobody) is returned, with position 1.
  EXPECT_EQ(run_card_picker(1, nullptr), east);
  EXPECT_EQ(card_picker_position, 1);

  // Random in West's card list: any of its three, position 82.
  std::set<int> seen;
  // Thirty Random draws from three cards: the chance that one card never appears is at most 3 ×
  // (2/3)^30, about 1.6e-5, so the check that all three were seen rarely fails by chance.
  for (int round = 0; round < 30; ++round) {
    seam.on_form("generic_list_form", [](FormDriver& picker) {
      picker["lb"].select_row(0);
      picker["ok"].click();
      // After OK on West the same form shows West's cards, so Random is enabled because the hand
      // is not empty.
      EXPECT_TRUE(picker["random_button"].enabled());
      picker["random_button"].click();
    });
    const int card = run_card_picker(2, nullptr);
    EXPECT_EQ(card_picker_position, card_picked_randomly);
    EXPECT_NE(std::find(cards.begin(), cards.end(), card), cards.end());
    seen.insert(card);
  }
  EXPECT_EQ(seen.size(), 3u);

  // The close box in the card list, Cancel, and Random on an empty hand: -1.
  seam.on_form("generic_list_form", [](FormDriver& picker) {
    // Closing the card list with its close box returns -1, the same as Cancel.
    picker["lb"].select_row(0);
    picker["ok"].click();
    picker.close_box();
  });
  EXPECT_EQ(run_card_picker(2, nullptr), -1);
  seam.on_form("generic_list_form", [](FormDriver& picker) { picker["cancel"].click(); });
  EXPECT_EQ(run_card_picker(1, nullptr), -1);
  // East holds no cards, so its list is empty, Random is disabled and only Cancel remains.
  seam.on_form("generic_list_form", [](FormDriver& picker) {
    picker["lb"].select_row(1);
    picker["ok"].click();
    EXPECT_EQ(picker["lb"].rows(), 0);
    EXPECT_FALSE(picker["random_button"].enabled());
    picker["cancel"].click();
  });
  EXPECT_EQ(run_card_picker(2, nullptr), -1);
}

// With several hands OK waits for a choice; the space bar on the list's focused row is one,
// as a click or an arrow key is.
TEST_F(CardPickerTest, TheSpaceBarOnTheListChoosesAHandAndLightsOk) {
  make_hand("West", owner_all_players);
  const int east = make_hand("East", owner_all_players);
  seam.on_form("generic_list_form", [](FormDriver& picker) {
    EXPECT_FALSE(picker["ok"].enabled());
    // No row is chosen at first, so OK stays disabled until the space bar chooses the focused row.
    picker["lb"].press_key(VK_SPACE);  // the focus comes to the first row, the space chooses it
    EXPECT_TRUE(picker["ok"].enabled());
    picker["lb"].press_key(VK_DOWN);
    picker["lb"].press_key(VK_SPACE);
    picker["ok"].click();
  });
  EXPECT_EQ(run_card_picker(1, nullptr), east);
}

TEST_F(CardPickerTest, AHandOfFifteenHundredCardsListsThemAllAndThePickerKeepsItsPlace) {
  const int deck = new_deck(write_set("ARMY", 1), 1, "known_to_all");
  const int hand = make_hand("Big", owner_all_players);
  const int model = move_cards(deck, hand, 1)[0];
  // Each added piece copies the model card, and the hand's count is raised by hand so that
  // container_cards finds 1500 cards.
  for (int k = 1; k < 1500; ++k) {
    const int p = add_piece();
    ASSERT_GE(p, 0);
    piece_array[static_cast<std::size_t>(p)] = piece_array[static_cast<std::size_t>(model)];
    ++pool_array[static_cast<std::size_t>(hand)].piece_count;
  }
  const std::vector<int> cards = container_cards(hand);
  ASSERT_EQ(cards.size(), 1500u);
  seam.on_form("generic_list_form", [](FormDriver& picker) {
    EXPECT_EQ(picker["lb"].rows(), 1500);
    // The form is moved before the choice; the next run checks that it opens at the same place and
    // size.
    picker.form().move(40, 50, 420, 380);
    picker["lb"].double_click_row(1499);
  });
  EXPECT_EQ(run_card_picker(2, nullptr), cards.back());
  EXPECT_EQ(card_picker_position, 2);
  seam.on_form("generic_list_form", [](FormDriver& picker) {
    const WRect at = picker.form().rect();
    EXPECT_EQ(at.left, 40);
    EXPECT_EQ(at.top, 50);
    EXPECT_EQ(at.width, 420);
    EXPECT_EQ(at.height, 380);
    picker["cancel"].click();
  });
  // Cancel after the place check returns -1 and chooses nothing.
  EXPECT_EQ(run_card_picker(2, nullptr), -1);
}
