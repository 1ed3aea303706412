// The deck list and the add-cards form through the seam: the classes and cards a new deck
// gets in standard and custom mode and by visibility, the one "New Deck Added" record,
// Cancel, cards added later from existing classes, and the list's rows and buttons.
#include <gtest/gtest.h>

#include <cstring>

#include "cards/card_deck_form.h"
#include "cards/cards_services.h"
#include "cards/set_num_cards_to_add_form.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "history/history_services.h"
#include "platform/wmessagebox.h"
#include "tests/cards/card_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "ui/dialog_values.h"

using namespace record_bytes;

namespace {

class AddCardsTest : public CardTest {
 protected:
  // Card classes in index order: every slot that is neither the end marker nor free and whose
  // first value kind is card_value_kind.
  std::vector<int> card_classes() const {
    std::vector<int> out;
    for (int c = 0; c < static_cast<int>(class_array.size()); ++c)
      if (class_array[static_cast<std::size_t>(c)].symbol != class_end &&
          class_array[static_cast<std::size_t>(c)].symbol != class_free &&
          class_array[static_cast<std::size_t>(c)].value_kinds[0] == card_value_kind)
        out.push_back(c);
    return out;
  }
  // Makes player 0, named "Blue", the current player, which the known_to_player option needs.
  void log_on_player_0() {
    player_struct blue{};
    std::strcpy(blue.name, "Blue");
    player_array = {blue, player_struct{}};
    current_player = 0;
  }
};

}  // namespace

TEST_F(AddCardsTest, AStandardDeckOfTenTypesTwoEachMakesElevenClassesTwentyCardsAndOneRecord) {
  // The history is marked before the deck is made so history_since returns only this deck's
  // record.
  const std::size_t mark = history_mark();
  const int deck = new_deck(write_set("ARMY", 10), 2);
  ASSERT_GE(deck, 0);
  const std::vector<int> classes = card_classes();
  ASSERT_EQ(classes.size(), 11u);
  // Ten types plus the back give eleven classes, with symbols 0 to 10 in order. The back takes
  // symbol 0 and the first name in card_set_symbols[0]; the ten types follow.
  EXPECT_EQ(deck_back_class[0], classes[0]) << "the card back comes first";
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const class_struct& k = class_array[static_cast<std::size_t>(classes[i])];
    EXPECT_EQ(k.symbol, static_cast<int>(i));
    EXPECT_STREQ(k.name, card_set_symbols[0][i].name);
    EXPECT_EQ(k.value_kinds[1], 0);
    EXPECT_EQ(k.owner, owner_all_players);
    EXPECT_EQ(k.hidden_symbol, 0);
  }
  const std::vector<int> cards = container_cards(deck);
  ASSERT_EQ(cards.size(), 20u);
  // Two of each of ten types gives 20 cards. None is of the back's class, and each carries the
  // deck index in spare and only flag_in_pool in flags.
  for (int card : cards) {
    const piece_struct& p = piece_array[static_cast<std::size_t>(card)];
    EXPECT_NE(p.class_index, classes[0]) << "the back has no cards";
    EXPECT_EQ(p.hidden, 2);
    EXPECT_EQ(p.value_kinds[1], owner_no_players);
    EXPECT_EQ(p.spare, deck);
    EXPECT_EQ(p.flags, flag_in_pool);
    EXPECT_STREQ(p.name, class_array[static_cast<std::size_t>(p.class_index)].name);
  }
  EXPECT_EQ(piece_array[static_cast<std::size_t>(cards[0])].class_index, classes[1]) << "in class order until shuffled";
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].piece_count, 20);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, owner_no_players);
  EXPECT_EQ(history_since(mark), record(253, 15, 255, num(deck), 1, num(20), 0)) << "New Deck Added, by the visitor";
}

// Each option sets the deck's owner, each card's face (hidden) and whom it is known to, and the
// record's last byte. Only known_to_all shows faces (0); the other two keep 2.
TEST_F(AddCardsTest, TheVisibilityOptionSetsTheOwnerTheFacesAndTheRecord) {
  const fs::path set = write_set("ARMY", 2);
  const struct {
    const char* option;
    std::uint8_t owner, known_to, face;
    int code;
  } cases[] = {{"all_hidden", owner_no_players, owner_no_players, 2, 0},
               {"known_to_player", 0, 0, 2, 1},
               {"known_to_all", owner_all_players, owner_all_players, 0, 3}};
  log_on_player_0();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const std::size_t mark = history_mark();
    const int deck = new_deck(set, 1, c.option);
    ASSERT_GE(deck, 0);
    EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, c.owner);
    for (int card : container_cards(deck)) {
      EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].hidden, c.face);
      EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].value_kinds[1], c.known_to);
    }
    EXPECT_EQ(history_since(mark), record(253, 15, 0, num(deck), 1, num(2), c.code));
  }
}

// With current_player at -1 or -2 the form disables known_to_player. remove_all_cards clears the
// deck so the second round starts like the first.
TEST_F(AddCardsTest, OnlyALoggedOnPlayerCanBeTheOneTheCardsAreKnownTo) {
  for (int player : {-1, -2}) {
    current_player = player;
    bool enabled = true;
    seam.answer_file(path_of(write_set("ARMY", 2)).text());
    seam.on_form("set_num_cards_to_add_form", [&enabled](FormDriver& form) {
      enabled = form["known_to_player"].enabled();
      form["mainok"].click();
    });
    create_card_deck();
    EXPECT_FALSE(enabled) << player;
    remove_all_cards();
  }
}

// Custom mode (optb_1 then OK) grows the form and disables OK and Cancel. The form then shows
// types 1 to 3 in turn, skipping the back at 0. Quantities 3, 0 and 1 give 4 cards, yet all three
// types and the back get classes. The single record comes after the last type, with 4.
TEST_F(AddCardsTest, CustomModeAddsEachTypeInTurnAndRecordsOnceAtTheEnd) {
  const fs::path set = write_set("ARMY", 3);
  const std::size_t mark = history_mark();
  std::vector<std::string> shown;
  int short_height = 0, full_height = 0;
  seam.answer_file(path_of(set).text());
  seam.on_form("set_num_cards_to_add_form", [&](FormDriver& form) {
    EXPECT_EQ(form["label_1"].text(), "(3 card types + card back)");
    save_form_picture(form.form(), "add-cards-short");
    short_height = form.form().height();
    form["optb_1"].pick();
    form["mainok"].click();
    full_height = form.form().height();
    save_form_picture(form.form(), "add-cards-custom");
    EXPECT_FALSE(form["mainok"].enabled());
    EXPECT_FALSE(form["cancel"].enabled());
    for (int quantity : {3, 0, 1}) {
      shown.push_back(form["card_name"].text().str());
      // The control keeps the previous type's number, so it is stepped by the difference to reach
      // the wanted quantity.
      form["qty_to_add"].step(quantity - form["qty_to_add"].position());  // it keeps the last number
      form["add_this_card"].click();
    }
    EXPECT_FALSE(form.form().is_open()) << "closed after the last card type";
  });
  const int deck = create_card_deck();
  ASSERT_GE(deck, 0);
  EXPECT_GT(full_height, short_height);
  EXPECT_EQ(shown, (std::vector<std::string>{card_set_symbols[0][1].name, card_set_symbols[0][2].name,
                                             card_set_symbols[0][3].name}));
  EXPECT_EQ(card_classes().size(), 4u);
  EXPECT_EQ(container_cards(deck).size(), 4u);
  EXPECT_EQ(history_since(mark), record(253, 15, 255, num(deck), 1, num(4), 0));
}

// The short form's client height is frame_1's bottom plus 35, with or without a 20-pixel caption
// bar. Both buttons must lie whole inside it. In custom mode the client grows to the resource's
// full height converted from dialog units.
TEST_F(AddCardsTest, TheShortFormEndsBelowItsFrameWithOkAndCancelWhole) {
  // First the platform's own frame, then a window manager's caption bar 20 pixels high
  // (the frame is no part of the client area the controls lie in).
  for (bool caption_bar : {false, true}) {
    SCOPED_TRACE(caption_bar ? "caption bar" : "the platform's frame");
    if (caption_bar) seam.set_window_frame({1, 20, 1, 1});
    seam.answer_file(path_of(write_set("ARMY", 2)).text());
    int full_client = 0;
    seam.on_form("set_num_cards_to_add_form", [&](FormDriver& form) {
      const WSize client = form.form().client_size();
      const WRect frame_1 = form["frame_1"].control()->rect();
      EXPECT_EQ(client.height, frame_1.bottom() + 35);
      for (const char* button : {"mainok", "cancel"}) {
        const WRect r = form[button].control()->rect();
        EXPECT_LE(r.bottom(), client.height) << button << " shows whole";
        EXPECT_GT(r.height, 0) << button;
      }
      full_client = form.form().resource()->height;
      form["optb_1"].pick();
      form["mainok"].click();
      EXPECT_EQ(form.form().client_size().height, form.form().dialog_to_pixels(0, 0, 0, full_client).height)
          << "the custom part's full height";
      // Closed directly, since this test does not go through the per-type steps.
      form.form().close_window();
    });
    create_card_deck();
    remove_all_cards();
  }
}

// Cancel still leaves a deck pool of the deck kind, owned by no player, but with no cards, no card
// classes and no history record.
TEST_F(AddCardsTest, CancelLeavesAnEmptyDeckAndNoRecord) {
  const std::size_t mark = history_mark();
  seam.answer_file(path_of(write_set("ARMY", 3)).text());
  seam.on_form("set_num_cards_to_add_form", [](FormDriver& form) { form["cancel"].click(); });
  const int deck = create_card_deck();
  ASSERT_GE(deck, 0);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].kind, pool_kind_deck);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].owner, owner_no_players);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].piece_count, 0);
  EXPECT_TRUE(card_classes().empty());
  EXPECT_EQ(history_since(mark), bytes{});
}

// dialog_result 0 with dialog_arg set to an existing deck opens the form for that deck. The typed
// "X" is appended to its name ("ARMYX"). The added cards (6 more onto 3) reuse the deck's classes,
// whose count does not change.
TEST_F(AddCardsTest, MoreCardsForAnExistingDeckUseItsClassesAndNeverMakeNew) {
  const int deck = new_deck(write_set("ARMY", 3), 1);
  const std::size_t classes = card_classes().size();
  dialog_result = 0;
  dialog_arg = deck;
  seam.on_form("set_num_cards_to_add_form", [](FormDriver& form) {
    form["textb_2"].type("X");
    form["updown_1"].step(1);
    form["mainok"].click();
  });
  set_num_cards_to_add_form form;
  form.create_form(nullptr);
  EXPECT_EQ(card_classes().size(), classes);
  EXPECT_EQ(container_cards(deck).size(), 3u + 6u);
  EXPECT_EQ(record_text(pool_array[static_cast<std::size_t>(deck)].name), "ARMYX");
}

// The deck pool is added bare, with no card set loaded. dialog_result 4 then brings up a single
// notice box, and the deck stays empty.
TEST_F(AddCardsTest, ASetNotLoadedAddsNothingAfterANotice) {
  const int deck = add_pool();
  pool_array[static_cast<std::size_t>(deck)].kind = pool_kind_deck;
  dialog_result = 4;
  dialog_arg = deck;
  seam.answer(WMessageBox::IdOK, WString("Execution message:"));
  set_num_cards_to_add_form form;
  form.create_form(nullptr);
  EXPECT_EQ(seam.boxes().size(), 1u);
  EXPECT_TRUE(card_classes().empty());
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].piece_count, 0);
}

// Rows read "name (visibility - N Cards)". A bare pool has an empty name, hence the leading blank
// in row 1. cb_3 is enabled only with a deck to open. cb_2, which adds a deck through the scripted
// add form, is disabled at twenty decks.
TEST_F(AddCardsTest, TheDeckListShowsEachDeckAndItsButtonsByTheCount) {
  const fs::path set = write_set("ARMY", 2);
  // No deck: grey, nothing to open; a new deck joins the list.
  seam.on_form("card_deck_form", [&](FormDriver& form) {
    EXPECT_EQ(form["decklist"].rows(), 0);
    EXPECT_FALSE(form["cb_3"].enabled());
    script_new_deck(set, 1, "known_to_all");
    form["cb_2"].click();
    ASSERT_EQ(form["decklist"].rows(), 1);
    EXPECT_EQ(form["decklist"].row(0), "ARMY (Open to All - 2 Cards)");
    EXPECT_TRUE(form["cb_3"].enabled()) << "a deck to open: Open All";
    form["cb_1"].click();
  });
  card_deck_form list;
  list.create_form(nullptr);

  // Twenty decks: no more can be added; a double click opens the deck's window.
  for (int d = 1; d < 20; ++d) {
    const int pool = add_pool();
    pool_array[static_cast<std::size_t>(pool)].kind = pool_kind_deck;
    pool_array[static_cast<std::size_t>(pool)].owner = owner_no_players;
  }
  seam.on_form("card_deck_form", [](FormDriver& form) {
    EXPECT_EQ(form["decklist"].rows(), 20);
    EXPECT_FALSE(form["cb_2"].enabled());
    EXPECT_TRUE(form["cb_3"].enabled());
    EXPECT_EQ(form["decklist"].row(1), " (Hidden to All - 0 Cards)");
    form["decklist"].double_click_row(0);
  });
  card_deck_form again;
  again.create_form(nullptr);
  // A double click on row 0 opens only the first deck's window, titled "Deck 1: " plus its name
  // and visibility.
  ASSERT_NE(deck_windows[0], nullptr);
  EXPECT_EQ(deck_windows[0]->text(), "Deck 1: ARMY  (Open to All)");
  EXPECT_EQ(deck_windows[1], nullptr);
}

// With 29,998 used classes before the end marker, only the back and one card type fit. Two boxes
// appear, the second explaining that the remaining types are skipped. The deck gets the 2 cards of
// its one type, and one record with 2.
TEST_F(AddCardsTest, WhenNoMoreClassesCanBeMadeTheFormStopsWithANotice) {
  const fs::path set = write_set("ARMY", 3);
  // 29,998 classes in use: room for the back and one card type.
  class_struct used{};
  used.symbol = 0;
  class_struct end{};
  end.symbol = class_end;
  class_array.assign(29'998, used);
  class_array.push_back(end);
  const std::size_t mark = history_mark();
  seam.answer(WMessageBox::IdOK, WString("Limit Error"));
  seam.answer(WMessageBox::IdOK, WString("Execution message:"));
  const int deck = new_deck(set, 2);
  ASSERT_GE(deck, 0);
  EXPECT_EQ(card_classes().size(), 2u);
  EXPECT_EQ(container_cards(deck).size(), 2u) << "the cards of the one type made";
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[1].text, "No more card classes can be made:  \n\rthe remaining card types are not added to the deck.");
  EXPECT_EQ(history_since(mark), record(253, 15, 255, num(deck), 1, num(2), 0));
}
