// The deck's and the hand's card ordering forms are one window told apart by whose cards
// they order: each keeps its texts, its old list's ink, its choice of top or bottom (the
// deck's alone), the places of its buttons and the order the Tab key goes round in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cards/card_list_colors.h"
#include "cards/set_card_order_in_deck_form.h"
#include "cards/set_card_order_in_hand_form.h"
#include "data/game_data.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/cards/hand_fixture.h"
#include "ui/dialog_values.h"

namespace {

struct card_order_case {
  const char* form;
  const char* note;
  const char* old_caption;
  const char* new_caption;
  const char* new_note;
  bool inked_old_list;
  bool top_or_bottom;
  // Where the Tab key goes from the old list, round to it again.
  std::vector<std::string> tab_round;
};

const card_order_case card_order_cases[] = {
    {"set_card_order_in_deck_form",
     "NOTE:  Un-selected Cards will be shuffled randomly into the \"open\" positions in the new deck order.",
     "Current Deck Order", "New Deck Order", "Double Click to return card to its original order.", false, true,
     {"oldlist", "newlist", "top", "ok", "cancel", "oldlist"}},
    {"set_card_order_in_hand_form",
     "NOTE:  Un-selected Cards will be placed into the \"open\" positions in their current order.",
     "Current Card Order", "New Card Order", "Double Click to return card to the Current (unsorted) order list.",
     true, false, {"oldlist", "newlist", "ok", "cancel", "oldlist"}},
};

void PrintTo(const card_order_case& c, std::ostream* out) { *out << c.form; }

class CardOrderFormsTest : public HandTest, public ::testing::WithParamInterface<card_order_case> {
 protected:
  // The case's form over a deck or a hand of four cards: the script reads it, then Cancel
  // closes it.
  void run_form(const std::function<void(FormDriver&)>& script) {
    const int deck = new_deck(write_set("ARMY", 8), 1, "known_to_all");
    const int hand = make_hand("West", owner_all_players);
    move_cards(deck, hand, 4);
    bool ran = false;
    seam.on_form(GetParam().form, [&](FormDriver& f) {
      ran = true;
      script(f);
      f["cancel"].click();
    });
    if (GetParam().top_or_bottom) {
      // Leaving the deck's form without saving shuffles the deck, and says so.
      seam.answer(WMessageBox::IdOK, WString("Mandatory Deck Shuffle"));
      dialog_result = 0;
      dialog_arg = deck;
      set_card_order_in_deck_form ordering;
      ordering.create_form(nullptr);
    } else {
      dialog_result = hand;
      dialog_arg = 0;
      set_card_order_in_hand_form ordering;
      ordering.create_form(nullptr);
    }
    EXPECT_TRUE(ran) << GetParam().form << " did not open";
  }
};

}  // namespace

TEST_P(CardOrderFormsTest, EachKeepsItsTextsInkAndChoice) {
  const card_order_case& c = GetParam();
  run_form([&](FormDriver& f) {
    EXPECT_EQ(f["label_3"].text(), c.note);
    EXPECT_EQ(f["label_4"].text(), c.old_caption);
    EXPECT_EQ(f["label_2"].text(), c.new_caption);
    EXPECT_EQ(f["label_1"].text(), "Double Click to move a card to top/bottom of new order.");
    EXPECT_EQ(f["label_5"].text(), c.new_note);
    const WControl* old_list = f["oldlist"].control();
    EXPECT_EQ(old_list->fore_color() == card_list_ink, c.inked_old_list);
    EXPECT_EQ(old_list->back_color(), tool_tip_background);
    EXPECT_EQ(f["newlist"].control()->back_color(), tool_tip_background);
    std::vector<std::string> names;
    for (WControl* control : f.form().controls()) names.push_back(control->name().str());
    EXPECT_EQ(std::count(names.begin(), names.end(), "top"), c.top_or_bottom ? 1 : 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "bottom"), c.top_or_bottom ? 1 : 0);
    if (c.top_or_bottom) {
      EXPECT_TRUE(f["top"].checked()) << "a pick goes on top until the user says otherwise";
      EXPECT_FALSE(f["bottom"].checked());
    }
  });
}

TEST_P(CardOrderFormsTest, TheButtonsStandInTheFrameBesideTheChoiceOrInTheMiddle) {
  const card_order_case& c = GetParam();
  run_form([&](FormDriver& f) {
    const WRect frame = f["frame_1"].control()->rect();
    const WRect save = f["ok"].control()->rect();
    const WRect cancel = f["cancel"].control()->rect();
    EXPECT_EQ(f["ok"].text(), "Save New Order");
    EXPECT_EQ(f["cancel"].text(), "Cancel");
    for (const WRect& button : {save, cancel}) {
      EXPECT_GT(button.left, frame.left);
      EXPECT_LT(button.right(), frame.right());
      EXPECT_GT(button.top, frame.top);
      EXPECT_LT(button.bottom(), frame.bottom());
    }
    EXPECT_LT(save.right(), cancel.left) << "Save stands left of Cancel";
    const int width = f.form().client_size().width;
    const int left_margin = save.left, right_margin = width - cancel.right();
    if (c.top_or_bottom) {
      // The choice at the left of the frame, the buttons to its right.
      for (const char* choice : {"top", "bottom"}) EXPECT_LT(f[choice].control()->rect().right(), save.left) << choice;
      EXPECT_GT(left_margin, 2 * right_margin);
    } else {
      EXPECT_NEAR(left_margin, right_margin, save.height / 4) << "the pair stands in the middle";
    }
  });
}

TEST_P(CardOrderFormsTest, TabGoesFromTheListsThroughTheChoiceToTheButtons) {
  const card_order_case& c = GetParam();
  run_form([&](FormDriver& f) {
    ASSERT_EQ(f.focused_control(), c.tab_round.front()) << "the form opens with the old list";
    for (std::size_t k = 1; k < c.tab_round.size(); ++k) {
      f.press_key(VK_TAB);
      EXPECT_EQ(f.focused_control(), c.tab_round[k]) << "Tab number " << k;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(DeckAndHand, CardOrderFormsTest, ::testing::ValuesIn(card_order_cases),
                         [](const ::testing::TestParamInfo<card_order_case>& info) {
                           return std::string(info.param.top_or_bottom ? "Deck" : "Hand");
                         });
