// The face a card holds in a hand, and the face the record of a card given to a hand
// keeps, come from the hand's owner alone: not from which hand windows were open, which a
// game opened again has none of. The same give, with the receiving hand's window never
// opened and then open, writes the same record, and the replay reads it the same.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cards/cards_services.h"
#include "data/game_data.h"
#include "history/history_services.h"
#include "history/replay.h"
#include "platform/wapp.h"
#include "tests/cards/card_table.h"
#include "tests/support/record_bytes.h"

using namespace record_bytes;

namespace {

struct faces_case {
  const char* name;
  const char* deck_visibility;  // the add form's option: the face the dealt cards come with
  int east_owner_row;           // the owner form's row of the receiving hand
  std::uint8_t face;            // the face East's owner gives
  const char* known;            // the replay's text of that face
};

// Each case deals the cards with the face the receiving hand does not give them.
const faces_case faces_cases[] = {
    {"OpenToAllDealtFaceDown", "all_hidden", 0, card_face_up, " (Unknown)"},
    {"APlayersDealtFaceUp", "known_to_all", 2, card_face_owner, " (Known)"},
};

void PrintTo(const faces_case& c, std::ostream* out) { *out << c.name; }

class HandFacesTest : public CardTableTest, public ::testing::WithParamInterface<faces_case> {
 protected:
  // West's window gives its top card to East (the picker's second hand); the record.
  bytes give_top_card_to_east() {
    const std::size_t mark = history_mark();
    FormDriver west_window(*hand_windows[0]);
    if (west_window["cardlist"].rows() > 1) west_window["cardlist"].select_row(0);
    seam.on_form("generic_list_form", [](FormDriver& picker) {
      picker["lb"].select_row(1);
      picker["ok"].click();
    });
    west_window["give_card_to_other_hand"].click();
    deliver_posted_events();
    return history_since(mark);
  }
  // Replay > Show All: the last line of every box that shows a give.
  std::vector<WString> gives_replayed(main_form& form) {
    std::vector<WString> lines;
    replay_all_boxes(form, [&](const replay_box_text& box) {
      if (box.lines.size() == 4 && box.lines[0] == "Card Given To Another Hand") lines.push_back(box.lines[3]);
    });
    return lines;
  }
};

}  // namespace

TEST_P(HandFacesTest, AGiveRecordsTheFaceTheReceivingHandGivesWhateverWindowIsOpen) {
  const faces_case& c = GetParam();
  main_form& form = open_table(4, true, c.deck_visibility);
  const int west = make_hand("West", 0);
  const int east = make_hand("East", c.east_owner_row);
  for (int card : container_cards(deck))
    ASSERT_NE(piece_array[static_cast<std::size_t>(card)].hidden, c.face) << "the deck gives another face";
  deal_whole_deck();
  ASSERT_EQ(container_cards(west).size(), 2u);
  const std::vector<int> dealt_to_east = container_cards(east);
  ASSERT_EQ(dealt_to_east.size(), 2u);
  // Dealt while East had no window: its cards hold its face all the same.
  ASSERT_EQ(hand_windows[1], nullptr);
  for (int card : dealt_to_east) EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].hidden, c.face) << "card " << card;

  open_hand_window(0);
  const int first = container_cards(west)[0];
  const bytes closed = give_top_card_to_east();
  EXPECT_EQ(closed, record(253, 16, 255, num(west), 3, num(first), 0, c.face, num(east))) << "East never opened";

  open_hand_window(1);
  const int second = container_cards(west)[0];
  const bytes open = give_top_card_to_east();
  EXPECT_EQ(open, record(253, 16, 255, num(west), 3, num(second), 0, c.face, num(east))) << "East open";
  for (int card : container_cards(east)) EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].hidden, c.face) << "card " << card;
  close_card_windows();

  const std::string known = std::string("Taken from Top.") + c.known;
  EXPECT_EQ(gives_replayed(form), (std::vector<WString>{WString(known.c_str()), WString(known.c_str())}));
}

INSTANTIATE_TEST_SUITE_P(EachFace, HandFacesTest, ::testing::ValuesIn(faces_cases),
                         [](const ::testing::TestParamInfo<faces_case>& info) { return std::string(info.param.name); });
