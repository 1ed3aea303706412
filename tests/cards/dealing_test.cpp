// Dealing from the deck window's Deal button: the hand boxes, the whole deck or a number
// each, the widow and not-enough questions, no hand ticked, the default kept in the
// card-back class, the one record, the pauses between the first rounds, and the open
// windows of the hands dealt to.
#include <gtest/gtest.h>

#include <functional>

#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "tests/cards/hand_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"

using namespace record_bytes;

namespace {

class DealingTest : public HandTest {
 protected:
  // A deck of `cards` cards with its window open, and `hands` hands.
  void make_table(int cards, int hands) {
    // Makes the deck from a fresh four-letter set of `cards` card types; each test reaches the
    // deck's window through deck_windows[0].
    deck = new_deck(write_set("ARMY", cards), 1);
    // Each hand is named "Hand 1", "Hand 2" and so on and is open to all players. The deal form
    // shows these names as its check boxes' texts, in the same order.
    for (int k = 0; k < hands; ++k) this->hands.push_back(make_hand(("Hand " + std::to_string(k + 1)).c_str(), owner_all_players));
    open_deck_window(0);
  }
  // The script is registered before the click because the deal form opens and runs inside the
  // click. The script must close the form itself.
  void deal(std::function<void(FormDriver&)> script) {
    seam.on_form("deal_cards_form", std::move(script));
    FormDriver(*deck_windows[0])["deal"].click();
  }
  // Every card of the hands back into the deck, in the deck's order as before.
  void gather_back() {
    for (int hand : hands) {
      for (int card : container_cards(hand)) piece_array[static_cast<std::size_t>(card)].location = deck;
      pool_array[static_cast<std::size_t>(hand)].piece_count = 0;
    }
    pool_array[static_cast<std::size_t>(deck)].piece_count = static_cast<int>(container_cards(deck).size());
  }
  // Reads the dealing default kept in the deck's back class: 0 for the whole deck, otherwise the
  // number each hand last got.
  std::uint8_t default_byte() const {
    return class_array[static_cast<std::size_t>(deck_back_class[0])].value_kinds[3];
  }
  int deck = -1;
  std::vector<int> hands;
};

}  // namespace

TEST_F(DealingTest, TheFormEndsBelowItsRowsOfHandsInAWindowManagersFrame) {
  // With these window-manager frames, the form must still grow to its full dialog-unit height, so
  // the group box of hands is not cut off.
  seam.set_window_frame({1, 20, 1, 5});  // the main window's and the deck window's
  seam.set_window_frame("deal_cards_form", {1, 20, 1, 1});
  make_table(10, 5);
  deal([&](FormDriver& form) {
    const WRect group = form["groupb_2"].control()->rect();
    EXPECT_LE(group.bottom(), form.form().client_size().height) << "the hands' group box shows whole";
    EXPECT_EQ(form.form().client_size().height, form.form().dialog_to_pixels(0, 0, 0, 108 + 12 * 2).height);
    form["cancel"].click();
  });
}

// Traces 10 cards over 3 hands. Card i goes to hand i % 3 for i from 0 to 8. That is three full
// rounds of 9 cards, so a widow of 1 is left.
TEST_F(DealingTest, TheWholeDeckIsSharedRoundRobinAndTheWidowStays) {
  make_table(10, 3);
  // The window for the second hand is opened before the deal, so the end of the test can check
  // that an open hand window is refreshed.
  open_hand_window(1);
  const std::vector<int> cards = container_cards(deck);
  const std::size_t mark = history_mark();
  deal([&](FormDriver& form) {
    EXPECT_EQ(form.caption(), "Deal Cards");
    EXPECT_TRUE(form["deal_all"].checked()) << "no default yet: the whole deck";
    // Only as many boxes show as there are hands, here 3 of the 20, and each shown box starts
    // ticked.
    for (int k = 1; k <= 20; ++k) {
      const std::string box = "check_" + std::to_string(k);
      EXPECT_EQ(form[box].visible(), k <= 3) << box;
      if (k <= 3) {
        EXPECT_TRUE(form[box].checked()) << box;
      }
    }
    EXPECT_EQ(form["check_2"].text(), "Hand 2");
    save_form_picture(form.form(), "deal-cards");
    // The answer is queued before OK because the widow question comes up during the click.
    seam.answer(WMessageBox::IdOK, WString("Widow Will Remain"));
    form["ok"].click();
  });
  EXPECT_EQ(seam.boxes().back().text,
            "After dealing out all of the cards, a widow of 1will remain.  \n\r\n\rDo you want to continue?");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(piece(cards[static_cast<std::size_t>(i)]).location, hands[static_cast<std::size_t>(i % 3)]) << i;
  EXPECT_EQ(piece(cards[9]).location, deck) << "the bottom card stays";
  for (int hand : hands) EXPECT_EQ(pool(hand).piece_count, 3);
  EXPECT_EQ(default_byte(), 0);
  // The single record holds the 9 cards dealt and the 3 hands, with the all flag set.
  EXPECT_EQ(history_since(mark), record(253, 15, 255, num(deck), 4, num(9), 1, 3));
  EXPECT_EQ(FormDriver(*deck_windows[0])["label_1"].text(), "This deck currently contains 1 cards.");
  // The hand window updates only when the posted events are delivered.
  deliver_posted_events();
  EXPECT_EQ(hand_window(1).caption(), "Hand: Hand 2 (Open to All) 3 Cards") << "an open hand window shows its cards";
  EXPECT_EQ(hand_window(1)["cardlist"].rows(), 3);
}

TEST_F(DealingTest, ANumberTooLargeForTheDeckDealsFullRoundsAfterAsking) {
  struct Case {
    const char* name;
    bool all;  // ALL picked after typing the number
  } cases[] = {{"three each", false}, {"ALL with a number too large", true}};
  make_table(10, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gather_back();
    const std::size_t mark = history_mark();
    deal([&](FormDriver& form) {
      // Steps by the difference from the current position, so the spinner lands on 3 wherever it
      // started.
      form["num_to_deal"].step(3 - form["num_to_deal"].position());
      EXPECT_TRUE(form["deal_some"].checked()) << "a number picks the number option";
      // Picking ALL after typing a number still deals by the number: the same question comes up,
      // and the same record is written.
      if (c.all) form["deal_all"].pick();
      seam.answer(WMessageBox::IdOK, WString("Not Enough Cards in Deck"));
      form["ok"].click();
    });
    // Three each would need 12 of the 10 cards, so only two full rounds are dealt. Each of the 4
    // hands gets 2, and 2 cards stay in the deck.
    for (int hand : hands) EXPECT_EQ(pool(hand).piece_count, 2);
    EXPECT_EQ(container_cards(deck).size(), 2u);
    EXPECT_EQ(history_since(mark), record(253, 15, 255, num(deck), 4, num(8), 0, 4)) << "the all flag stays 0";
    // The number kept is the 2 actually dealt, not the 3 typed. ALL keeps 0.
    EXPECT_EQ(default_byte(), c.all ? 0 : 2);
    // Next time the form starts with the number kept.
    deal([&](FormDriver& form) {
      EXPECT_EQ(form["deal_some"].checked(), !c.all);
      EXPECT_EQ(form["num_to_deal"].position(), c.all ? 0 : 2);
      form["cancel"].click();
    });
  }
}

TEST_F(DealingTest, RefusedQuestionsAndNoTickedHandLeaveEverythingAsItWas) {
  make_table(10, 3);
  const std::size_t mark = history_mark();
  deal([&](FormDriver& form) {
    // Unticking all three boxes makes OK refuse with a message.
    for (const char* box : {"check_1", "check_2", "check_3"}) form[box].toggle();
    seam.answer(WMessageBox::IdOK, WString("No Hands Selected"));
    form["ok"].click();
    EXPECT_TRUE(form.form().is_open()) << "refused: the form stays";
    for (const char* box : {"check_1", "check_2", "check_3"}) form[box].toggle();
    // Cancelling the widow question also leaves the form open, and it deals nothing.
    seam.answer(WMessageBox::IdCancel, WString("Widow Will Remain"));
    form["deal_all"].pick();
    form["ok"].click();
    EXPECT_TRUE(form.form().is_open());
    form["cancel"].click();
  });
  EXPECT_EQ(container_cards(deck).size(), 10u);
  // A refused or cancelled form writes no history.
  EXPECT_EQ(history_since(mark), bytes{});

  // Only the second hand ticked: every card goes there.
  deal([&](FormDriver& form) {
    form["check_1"].toggle();
    form["check_3"].toggle();
    form["ok"].click();
  });
  EXPECT_EQ(pool(hands[1]).piece_count, 10);
  EXPECT_EQ(pool(hands[0]).piece_count, 0);
}

// Uses 24 cards over 2 hands, which is 12 rounds. With sounds on, only the first nine rounds end
// with a 200 ms pause; with sounds off, none do.
TEST_F(DealingTest, TheFirstNineRoundsEndWithAPauseWhenSoundsAreOn) {
  make_table(24, 2);
  for (int sounds : {1, 0}) {
    SCOPED_TRACE(sounds);
    sounds_on = static_cast<std::uint8_t>(sounds);
    gather_back();
    const std::size_t before = seam.pauses().size();
    deal([&](FormDriver& form) { form["ok"].click(); });  // twelve rounds
    // Only the pauses recorded by this deal are kept.
    const std::vector<int> pauses(seam.pauses().begin() + static_cast<std::ptrdiff_t>(before), seam.pauses().end());
    EXPECT_EQ(pauses, std::vector<int>(sounds ? 9u : 0u, 200));
    EXPECT_EQ(pool(hands[0]).piece_count, 12);
  }
  // sounds_on is reset so later tests start with sounds off.
  sounds_on = 0;
}

// No deal form is registered, because only the message box appears and the deck keeps its 3 cards.
TEST_F(DealingTest, WithoutHandsTheFormSaysSoAndCloses) {
  make_table(3, 0);
  seam.answer(WMessageBox::IdOK, WString("No Card Hands Defined"));
  FormDriver(*deck_windows[0])["deal"].click();
  EXPECT_EQ(seam.boxes().back().text,
            "You must first create one or more card hands to receive cards dealt from a deck.");
  EXPECT_EQ(container_cards(deck).size(), 3u);
}
