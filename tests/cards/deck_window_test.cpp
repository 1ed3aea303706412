// The deck window and the ordering form through the seam, and the card operations they
// rest on: the shuffle keeps the deck's places, the play of the top card through the main
// window's map, delete, pick-up, the face-up box kept in the deck, ordering with the
// mandatory shuffle, gathering, faces on entry, removing every card, and each deck keeping
// its own set when the pools are reordered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "app/interaction.h"
#include "app/main_form.h"
#include "cards/cards_services.h"
#include "board/board_state.h"
#include "cards/deck_form.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "tests/cards/card_fixture.h"
#include "tests/cards/card_table.h"
#include "tests/support/main_window_test.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/view_window.h"
#include "ui/dialog_values.h"

using namespace record_bytes;

namespace {

// Builds decks of one card per type through new_deck and drives the window of the first deck.
class DeckWindowTest : public CardTest {
 protected:
  // A deck of `types` card types, one card each, and its window open.
  int deck_with_window(int types, const char* option = "all_hidden") {
    // The default option makes a deck hidden to all, which the window's caption shows.
    const int deck = new_deck(write_set("ARMY", types), 1, option);
    open_deck_window(0);
    return deck;
  }
  // Wraps deck_windows[0] fresh at each call, so it follows a window made again after
  // close_card_windows.
  FormDriver window() { return FormDriver(*deck_windows[0]); }
  // Returns the names in the deck's order, so tests can compare orders by name.
  std::vector<std::string> card_names(int deck) {
    std::vector<std::string> names;
    for (int card : container_cards(deck)) names.push_back(piece_array[static_cast<std::size_t>(card)].name);
    return names;
  }
};

}  // namespace

TEST_F(DeckWindowTest, TheWindowShowsItsDeckAndHidesWhenClosed) {
  const int deck = deck_with_window(4);
  EXPECT_EQ(window().caption(), "Deck 1: ARMY  (Hidden to All)");
  EXPECT_EQ(window()["label_1"].text(), "This deck currently contains 4 cards.");
  EXPECT_FALSE(window()["faceup"].checked());
  // The close box only hides the window, so open_deck_window shows the same window again.
  window().close_box();
  EXPECT_FALSE(deck_windows[0]->visible());
  EXPECT_TRUE(deck_windows[0]->is_open()) << "only hidden";
  open_deck_window(0);
  EXPECT_TRUE(deck_windows[0]->visible());

  // Any command posted to it recounts its deck.
  piece_array[static_cast<std::size_t>(container_cards(deck)[0])].location = location_free;
  // Freeing a card behind the window's back shows that any posted command makes the window recount
  // the deck. The recount updates both the label and the pool's piece_count.
  post_user_event(*deck_windows[0], 1);
  deliver_posted_events();
  EXPECT_EQ(window()["label_1"].text(), "This deck currently contains 3 cards.");
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].piece_count, 3);

  // A number without a deck keeps no window.
  open_deck_window(5);
  // A deck number with no pool leaves its window slot null.
  EXPECT_EQ(deck_windows[5], nullptr);
}

TEST_F(DeckWindowTest, AShuffleKeepsTheDecksPlacesAndRecordsDeckShuffled) {
  const int deck = deck_with_window(8);
  // A piece lies among the deck's records: the shuffle passes it over.
  const int scout = add_piece();
  ASSERT_GE(scout, 0);
  std::strcpy(piece_array[static_cast<std::size_t>(scout)].name, "Scout");
  piece_array[static_cast<std::size_t>(scout)].location = 5;
  ASSERT_FALSE(is_card(piece_array[static_cast<std::size_t>(scout)]));
  move_piece_in_array(scout, container_cards(deck)[4], false);
  const std::vector<int> places = container_cards(deck);
  ASSERT_EQ(places[4] - places[3], 2) << "the piece between the fourth card and the fifth";
  std::vector<piece_struct> before;
  for (int p : places) before.push_back(piece_array[static_cast<std::size_t>(p)]);
  piece_array[static_cast<std::size_t>(places[0])].hidden = card_face_up;  // a face travels with its card
  before[0].hidden = card_face_up;
  // A fixed seed makes the shuffle repeatable, so the check below that something moved cannot fail
  // by chance.
  std::srand(7);
  const std::size_t mark = history_mark();
  // The array is copied before the shuffle so that the recorded order changes can be replayed on
  // it.
  const std::vector<piece_struct> array_before = piece_array;
  window()["shuffle"].click();
  // The set of array places holding the deck stays the same; only the cards in them change.
  EXPECT_EQ(container_cards(deck), places);
  std::multiset<std::string> was, now;
  bool moved = false;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const piece_struct& p = piece_array[static_cast<std::size_t>(places[i])];
    was.insert(before[i].name);
    now.insert(p.name);
    moved |= std::strcmp(p.name, before[i].name) != 0;
    // Each card's hidden value must match the value of the same-named card before the shuffle, so
    // the face travels with the whole record.
    for (const piece_struct& b : before) {
      if (std::strcmp(b.name, p.name) == 0) {
        EXPECT_EQ(b.hidden, p.hidden) << "the whole record moves";
      }
    }
  }
  EXPECT_EQ(was, now);
  EXPECT_TRUE(moved) << "seed 7 reorders eight cards";
  // Written as the order changes that move the cards, then "Deck Shuffled": the changes
  // played on the records as they stood give every record as it stands, each card at its
  // new place and the piece between them in its own.
  const std::vector<int> codes = codes_since(mark);
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.end() - 1), std::vector<int>(codes.size() - 1, code_order_change));
  const bytes written = history_since(mark);
  const bytes shuffled = record(253, 15, 255, num(deck), 2);
  ASSERT_GE(written.size(), shuffled.size());
  EXPECT_EQ(bytes(written.end() - static_cast<std::ptrdiff_t>(shuffled.size()), written.end()), shuffled);
  std::vector<piece_struct> replayed = array_before;
  // Each order-change record is 6 bytes, with from and to each written as a high byte times 250
  // plus a low byte. For example, 1, 10 gives 260. A move from a lower index rotates that record
  // up to `to`, and a move the other way rotates it down. The loop stops at the first record of
  // another kind, which is the closing Deck Shuffled.
  for (std::size_t at = 0; at + 6 <= written.size() && written[at + 1] == code_order_change; at += 6) {
    const int from = written[at + 2] * 250 + written[at + 3], to = written[at + 4] * 250 + written[at + 5];
    const auto first = replayed.begin() + std::min(from, to), last = replayed.begin() + std::max(from, to);
    if (from < to) std::rotate(first, first + 1, last + 1);
    else std::rotate(first, last, last + 1);
  }
  for (std::size_t i = 0; i + 1 < piece_array.size(); ++i) {
    EXPECT_STREQ(replayed[i].name, piece_array[i].name) << "record " << i;
    EXPECT_EQ(replayed[i].hidden, piece_array[i].hidden) << "record " << i;
  }

  // One card, and none: kept, and recorded all the same.
  for (int keep : {1, 0}) {
    while (static_cast<int>(container_cards(deck).size()) > keep)
      piece_array[static_cast<std::size_t>(container_cards(deck).back())].location = location_free;
    const std::vector<int> left = container_cards(deck);
    const std::size_t again = history_mark();
    window()["shuffle"].click();
    EXPECT_EQ(container_cards(deck), left);
    EXPECT_EQ(history_since(again), record(253, 15, 255, num(deck), 2));
  }
}

TEST_F(DeckWindowTest, TheFaceUpBoxIsKeptInTheDeck) {
  const int deck = deck_with_window(2);
  // Ticking face up adds one to deck_state, and unticking takes it back off. Because the value is
  // stored in the pool, a window made again starts from it.
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].deck_state, 63000);
  window()["faceup"].toggle();
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].deck_state, 63001);
  close_card_windows();
  open_deck_window(0);
  EXPECT_TRUE(window()["faceup"].checked()) << "a window made again starts ticked";
  window()["faceup"].toggle();
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].deck_state, 63000);
}

TEST_F(DeckWindowTest, DeletingTheCardsRemovesThemWhole) {
  const int deck = deck_with_window(3);
  const std::vector<int> cards = container_cards(deck);
  // The first delete is cancelled and must leave the cards untouched.
  seam.answer(WMessageBox::IdCancel, WString("Confirm Deletion"));
  window()["delete_cards"].click();
  EXPECT_EQ(container_cards(deck), cards);
  const std::size_t mark = history_mark();
  seam.answer(WMessageBox::IdOK, WString("Confirm Deletion"));
  window()["delete_cards"].click();
  EXPECT_TRUE(container_cards(deck).empty());
  for (int card : cards) {
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].location, location_free);
    // Deleted cards lose their pool flag as well as their location.
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].flags & flag_in_pool, 0) << "a removed card is in no deck";
  }
  EXPECT_EQ(seam.boxes().back().icon, WMessageBox::Exclamation);
  // The confirmation warns with an exclamation icon and makes its second button the default.
  EXPECT_TRUE(seam.boxes().back().second_default);
  EXPECT_EQ(window()["label_1"].text(), "This deck currently contains 0 cards.");
  EXPECT_EQ(history_since(mark), bytes{});
  // The deck's pool record stays even when it holds no cards.
  EXPECT_EQ(pool_records(), 1) << "the deck stays";

  seam.answer(WMessageBox::IdOK, WString("Top Card Not Found!"));
  // Playing the top card of the now empty deck only shows a message.
  window()["play_top_card"].click();
}

TEST_F(DeckWindowTest, OrderingPutsTheChosenCardsOnTopAndBottomAndShufflesTheRest) {
  const int deck = deck_with_window(6);
  const std::vector<std::string> names = card_names(deck);  // A B C D E F
  const std::size_t mark = history_mark();
  // A fixed seed fixes how the unplaced cards E and F are shuffled between top and bottom.
  std::srand(3);
  seam.on_form("set_card_order_in_deck_form", [&](FormDriver& form) {
    EXPECT_EQ(form.caption(), "Deck 1: ARMY");
    EXPECT_EQ(form["newlist"].rows(), 6);
    // Row 0 is taken each time because a double-clicked card leaves the old list. In top mode each
    // new card goes above the last, so B ends up above A; in bottom mode D goes below C.
    form["oldlist"].double_click_row(0);  // A on top
    form["oldlist"].double_click_row(0);  // B on top of it
    form["bottom"].pick();
    form["oldlist"].double_click_row(0);  // C at the bottom
    form["oldlist"].double_click_row(0);  // D below it
    EXPECT_EQ(form["oldlist"].rows(), 2);
    // The new list keeps an "Open" row between the top cards and the bottom cards, where the
    // shuffled rest will go.
    EXPECT_EQ(form["newlist"].row(2), "Open");
    save_form_picture(form.form(), "deck-ordering");
    form["ok"].click();
  });
  window()["sort_cards"].click();
  const std::vector<std::string> now = card_names(deck);
  ASSERT_EQ(now.size(), 6u);
  EXPECT_EQ(now[0], names[1]);
  EXPECT_EQ(now[1], names[0]);
  EXPECT_EQ(std::set<std::string>(now.begin() + 2, now.begin() + 4), (std::set<std::string>{names[4], names[5]}));
  EXPECT_EQ(now[4], names[2]);
  EXPECT_EQ(now[5], names[3]);
  // The deck's cards are the last pieces of the array, in their new order.
  const std::vector<int> cards = container_cards(deck);
  // After sorting, the deck's 6 cards fill the last 6 places of the piece array.
  EXPECT_EQ(cards.back(), piece_count - 1);
  EXPECT_EQ(cards.front(), piece_count - 6);
  const std::vector<int> codes = codes_since(mark);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), 15);
  const bytes all = history_since(mark);
  // Deck Sorted records 4 placed cards out of 6, and the last byte is 3 for top and bottom. The
  // record is compared from the end because the order changes come before it.
  const bytes sorted = record(253, 15, 255, num(deck), 3, num(4), num(6), 3);
  EXPECT_TRUE(std::equal(sorted.rbegin(), sorted.rend(), all.rbegin())) << "Deck Sorted: 4 placed, top and bottom";
  for (std::size_t i = 0; i + 1 < codes.size(); ++i) EXPECT_EQ(codes[i], 18) << "piece order changes";
}

TEST_F(DeckWindowTest, LeavingTheOrderingWithoutSavingShufflesTheWholeDeck) {
  const int deck = deck_with_window(5);
  const std::vector<std::string> start = card_names(deck);
  const std::multiset<std::string> names(start.begin(), start.end());
  const std::size_t mark = history_mark();
  // Cancel and the close box both count as leaving without saving. A card was already
  // double-clicked, so its order was shown, and the whole deck is shuffled after a message.
  for (const char* leave : {"cancel", "close box"}) {
    SCOPED_TRACE(leave);
    seam.on_form("set_card_order_in_deck_form", [leave](FormDriver& form) {
      form["oldlist"].double_click_row(2);
      if (std::strcmp(leave, "cancel") == 0) form["cancel"].click();
      else form.close_box();
    });
    seam.answer(WMessageBox::IdOK, WString("Mandatory Deck Shuffle"));
    window()["sort_cards"].click();
    EXPECT_EQ(seam.boxes().back().text,
              "Because this deck's current card order has been revealed, \n\rthe entire deck will now be "
              "automatically shuffled.");
    const std::vector<std::string> now = card_names(deck);
    EXPECT_EQ(std::multiset<std::string>(now.begin(), now.end()), names) << "none lost or repeated";
  }
  const bytes all = history_since(mark);
  // The shuffle forced by leaving is written as Deck Sorted with 0 placed out of 5.
  const bytes sorted = record(253, 15, 255, num(deck), 3, num(0), num(5), 0);
  EXPECT_TRUE(std::equal(sorted.rbegin(), sorted.rend(), all.rbegin()));
}

TEST_F(DeckWindowTest, CardsEnteringADeckTakeTheFaceOfTheCardsThereOrOfTheOwner) {
  const int hidden = new_deck(write_set("ARMY", 2), 1, "all_hidden");
  // Two cards on the board, one face up, one face down; one removed card.
  std::vector<int> cards = container_cards(hidden);
  // Both cards are taken out of the deck, their flags are cleared so they are in no pool, and they
  // are put on cells 10 and 20 with opposite faces.
  for (int card : cards) piece_array[static_cast<std::size_t>(card)].location = location_free;
  piece_array[static_cast<std::size_t>(cards[0])] .flags = 0;
  piece_array[static_cast<std::size_t>(cards[1])] .flags = 0;
  piece_array[static_cast<std::size_t>(cards[0])].location = 10;
  piece_array[static_cast<std::size_t>(cards[0])].hidden = card_face_up;
  piece_array[static_cast<std::size_t>(cards[1])].location = 20;
  piece_array[static_cast<std::size_t>(cards[1])].hidden = card_face_down;
  hex_piece_counts[10] = hex_piece_counts[20] = 1;
  pool_array[static_cast<std::size_t>(hidden)].piece_count = 0;

  const std::size_t mark = history_mark();
  // Gathering brings back each board card in array order. Each card takes the deck's face as it
  // stands when it enters: the first finds the deck empty and hidden to all, so it goes face down,
  // and the second copies the first.
  gather_board_cards(hidden);
  EXPECT_EQ(container_cards(hidden), cards);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(cards[0])].hidden, 2) << "an empty deck hidden to all: face down";
  EXPECT_EQ(piece_array[static_cast<std::size_t>(cards[1])].hidden, 2) << "then the first card's face";
  EXPECT_EQ(hex_piece_counts[10], 0);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(hidden)].piece_count, 2);
  // One code-17 record is written per card, holding the card, the cell it left, its face before
  // and the deck.
  EXPECT_EQ(history_since(mark), record(253, 17, 255, num(cards[0]), 1, num(10), 0, num(hidden),
                                        253, 17, 255, num(cards[1]), 1, num(20), 2, num(hidden)));
  const std::size_t none = history_mark();
  // A second gather finds no card on the board and writes nothing.
  gather_board_cards(hidden);
  EXPECT_EQ(history_since(none), bytes{}) << "no card on the board: nothing";

  // An empty deck of another owner: face up; a deck with cards: the first card's face.
  pool_array[static_cast<std::size_t>(hidden)].owner = owner_all_players;
  piece_array[static_cast<std::size_t>(cards[1])].location = location_free;
  piece_array[static_cast<std::size_t>(cards[0])].location = location_free;
  set_card_face_for_container(cards[0], hidden);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(cards[0])].hidden, 0);
  piece_array[static_cast<std::size_t>(cards[1])].location = hidden;
  piece_array[static_cast<std::size_t>(cards[1])].hidden = card_face_down;
  set_card_face_for_container(cards[0], hidden);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(cards[0])].hidden, 2);
}

TEST_F(DeckWindowTest, RemovingAllCardsKeepsTheForcePoolsAndClosesTheCardWindows) {
  // Pools are set up before, as and after the deck, so removing the deck has to shift the later
  // pool down.
  const int first = add_pool();  // a force pool before the decks
  std::strcpy(pool_array[static_cast<std::size_t>(first)].name, "Reserve");
  const int deck = deck_with_window(2);
  const int behind = add_pool();  // and one behind them
  std::strcpy(pool_array[static_cast<std::size_t>(behind)].name, "Rear");
  const int unit = add_piece();
  piece_array[static_cast<std::size_t>(unit)].location = behind;
  piece_array[static_cast<std::size_t>(unit)].flags = flag_in_pool;
  const std::vector<int> cards = container_cards(deck);

  remove_all_cards();
  // Removing every card also closes the deck's window and clears its slot.
  EXPECT_EQ(deck_windows[0], nullptr) << "the window of a deck that is gone";
  ASSERT_EQ(pool_records(), 2);
  EXPECT_STREQ(pool_array[1].name, "Rear");
  // Rear moves from index 2 to 1, and its unit's location is renumbered with it.
  EXPECT_EQ(piece_array[static_cast<std::size_t>(unit)].location, 1) << "its pieces follow the pool down";
  for (int card : cards) {
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].location, location_free);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].flags & flag_in_pool, 0);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].value_kinds[0], 0);
  }
  // No class keeps the card value kind afterwards, and the card set's path is cleared.
  for (const class_struct& k : class_array) EXPECT_NE(k.value_kinds[0], card_value_kind);
  EXPECT_TRUE(card_set_path.empty());
}

TEST_F(DeckWindowTest, ReorderedDecksKeepTheirOwnCardSets) {
  const int army = new_deck(write_set("ARMY", 2), 1);
  const int navy = new_deck(write_set("NAVY", 3), 1);
  // Set slots are numbered in the order the decks were made: 0 for ARMY, 1 for NAVY.
  EXPECT_EQ(deck_card_set_slot(army), 0);
  EXPECT_EQ(deck_card_set_slot(navy), 1);
  // After the swap, index `army` holds the navy deck, which keeps slot 1. The variable names now
  // name the places, not the decks.
  swap_pool_records(army, navy);
  EXPECT_EQ(deck_card_set_slot(army), 1) << "the navy deck now first keeps slot 1";
  EXPECT_EQ(deck_card_set_slot(navy), 0);
  // The add-cards form from the first deck's window adds navy cards.
  open_deck_window(0);
  seam.on_form("set_num_cards_to_add_form", [](FormDriver& form) { form["mainok"].click(); });
  // Adding cards from the first window therefore makes navy cards, whose class value_kinds[1] is
  // slot 1. The deck grows from its 3 cards to 6.
  window()["add_new_cards"].click();
  for (int card : container_cards(army))
    EXPECT_EQ(class_array[static_cast<std::size_t>(piece_array[static_cast<std::size_t>(card)].class_index)].value_kinds[1], 1);
  EXPECT_EQ(container_cards(army).size(), 6u);
}

TEST_F(DeckWindowTest, SeenClassNameGivesTheBackForACardSeenFaceDown) {
  const int deck = new_deck(write_set("ARMY", 2), 1, "known_to_all");
  const int card = container_cards(deck)[0];
  piece_array[static_cast<std::size_t>(card)].location = 5;
  piece_array[static_cast<std::size_t>(card)].flags = 0;
  const std::string own = class_array[static_cast<std::size_t>(piece_array[static_cast<std::size_t>(card)].class_index)].name;
  // A face-up card on the board shows its own class name, and a face-down one shows the name of
  // the back class.
  EXPECT_EQ(seen_class_name(card).str(), own);
  piece_array[static_cast<std::size_t>(card)].hidden = card_face_down;
  EXPECT_EQ(seen_class_name(card).str(), class_array[static_cast<std::size_t>(deck_back_class[0])].name);
}

// ---- the play through the main window ----------------------------------------------

using DeckPlayTest = CardTableTest;

TEST_F(DeckPlayTest, TheTopCardIsPlayedFaceUpOrDownOntoTheClickedCell) {
  main_form& form = open_table(3);
  ASSERT_GE(deck, 0);
  open_deck_window(0);
  FormDriver window(*deck_windows[0]);
  // The test plays onto cell 184, once face up and once face down.
  const std::int32_t cell = 3 * 60 + 4;

  for (bool face_up : {true, false}) {
    SCOPED_TRACE(face_up);
    if (window["faceup"].checked() != face_up) window["faceup"].toggle();
    const int top = container_cards(deck).front();
    const std::string name = piece_array[static_cast<std::size_t>(top)].name;
    window["play_top_card"].click();
    // A second click while a play is pending changes nothing: the card and the placing state stay
    // the same.
    window["play_top_card"].click();  // twice: one play pending, for the same card
    deliver_posted_events();
    EXPECT_EQ(interaction_state, deck_card_placing);
    EXPECT_EQ(card_command_arg, top);
    // The face is applied when Play is clicked, before the card reaches the map.
    EXPECT_EQ(piece_array[static_cast<std::size_t>(top)].hidden, face_up ? 0 : 2);

    const std::size_t mark = history_mark();
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    EXPECT_EQ(interaction_state, normal);
    // The played card is moved to the last array place, so it draws above anything else on the
    // cell.
    const int placed = piece_count - 1;
    EXPECT_STREQ(piece_array[static_cast<std::size_t>(placed)].name, name.c_str()) << "drawn on top of the cell";
    EXPECT_EQ(piece_array[static_cast<std::size_t>(placed)].location, cell);
    // The play writes Card Played From Deck (15) first and then an order change (18). The 15
    // record holds the deck, the card, the cell and 1 for face up.
    EXPECT_EQ(codes_since(mark), (std::vector<int>{15, 18}));
    const bytes all = history_since(mark);
    const bytes played = record(253, 15, 255, num(deck), 5, num(top), num(cell), face_up ? 1 : 0);
    EXPECT_TRUE(std::equal(played.begin(), played.end(), all.begin())) << "Card Played From Deck";
    deliver_posted_events();
    EXPECT_EQ(FormDriver(*deck_windows[0])["label_1"].text(),
              WString::format("This deck currently contains %d cards.", static_cast<int>(container_cards(deck).size())));
  }

  // Picking up: every board card back into the deck, one code-17 record each.
  const int before = static_cast<int>(container_cards(deck).size());
  const std::size_t mark = history_mark();
  window["pick_up_all"].click();
  // Two deliveries are needed: the first lets the main window gather the cards, and the second
  // delivers its notice to the deck's window.
  deliver_posted_events();  // the main window gathers, then tells the deck's window
  deliver_posted_events();
  EXPECT_EQ(static_cast<int>(container_cards(deck).size()), before + 2);
  // The pick-up brings back the two cards played above, one code-17 record each.
  EXPECT_EQ(codes_since(mark), (std::vector<int>{17, 17}));
  EXPECT_EQ(window["label_1"].text(), WString::format("This deck currently contains %d cards.", before + 2));
  close_card_windows();
}
