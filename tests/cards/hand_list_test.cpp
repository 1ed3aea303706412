// The hand list and the new hand's name and owner form through the seam: a new hand of the
// visitor, of nobody logged on, of a chosen player; the "Hand Added to Game" record; a
// cancel that leaves the pools as they were; the twenty-hand limit; Open All.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cards/card_deck_form.h"
#include "cards/card_list_colors.h"
#include "cards/cards_services.h"
#include "cards/hands_form.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "platform/wcombo.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/cards/card_fixture.h"
#include "tests/cards/hand_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/record_reading.h"

using namespace record_bytes;

namespace {

class HandListTest : public HandTest {
 protected:
  void run_hand_list(std::function<void(FormDriver&)> script) {
    seam.on_form("hands_form", std::move(script));
    hands_form list;
    list.create_form(nullptr);
  }
};

}  // namespace

TEST_F(HandListTest, TheNewHandFormShowsItsCaptionWhole) {
  seam.set_window_frame({1, 20, 1, 1});  // a window manager's caption bar
  seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) {
    EXPECT_EQ(owner.caption(), "Select Name and Player for New Hand");
    const auto& form = owner.form();
    EXPECT_GE(form.width(), form.caption_width(owner.caption()));
    for (WControl* control : form.controls()) {
      const WRect r = control->rect();
      EXPECT_GE(r.left, 0) << control->name().str();
      EXPECT_LE(r.right(), form.client_size().width) << control->name().str();
    }
    owner["ok"].click();
  });
  EXPECT_GE(add_card_hand(), 0);
}

TEST_F(HandListTest, TheHandAndDeckListsKeepTheirOwnLook) {
  // The two lists are one window told apart by its kind: each keeps its texts and colours.
  run_hand_list([](FormDriver& list) {
    EXPECT_EQ(list["cb_2"].text(), "Add New Hand");
    const WControl* rows = list["handlist"].control();
    EXPECT_EQ(rows->fore_color(), card_list_ink);
    EXPECT_EQ(rows->back_color(), tool_tip_background);
    list["cb_1"].click();
  });
  seam.on_form("card_deck_form", [](FormDriver& list) {
    EXPECT_EQ(list.caption(), "Card Decks");
    EXPECT_EQ(list["cb_2"].text(), "Add New Deck");
    const WControl* rows = list["decklist"].control();
    EXPECT_NE(rows->fore_color(), card_list_ink) << "the deck list keeps the system's ink";
    EXPECT_EQ(rows->back_color(), WColor(192, 192, 192)) << "no deck yet";
    list["cb_1"].click();
  });
  card_deck_form decks;
  decks.create_form(nullptr);
}

TEST_F(HandListTest, TheVisitorAddsAHandOpenToAllAndOpensItsWindow) {
  const std::size_t mark = history_mark();
  run_hand_list([&](FormDriver& list) {
    EXPECT_EQ(list.caption(), "Card Hands");
    EXPECT_EQ(list["handlist"].rows(), 0);
    EXPECT_FALSE(list["cb_3"].enabled()) << "no hand to open: no Open All";
    seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) {
      EXPECT_EQ(owner.caption(), "Select Name and Player for New Hand");
      EXPECT_EQ(owner["textb_1"].text(), "New");
      EXPECT_EQ(owner["combo_1"].text(), "Open to All");
      save_form_picture(owner.form(), "hand-owner");
      owner["ok"].click();
    });
    list["cb_2"].click();
    ASSERT_EQ(list["handlist"].rows(), 1);
    EXPECT_EQ(list["handlist"].row(0), "New (Open to All - 0 Cards)");
    EXPECT_TRUE(list["cb_3"].enabled()) << "a hand to open: Open All";
    save_form_picture(list.form(), "hand-list");
    list["handlist"].double_click_row(0);
    EXPECT_FALSE(list.form().is_open()) << "opening a hand closes the list";
  });
  ASSERT_EQ(card_containers(pool_kind_hand).size(), 1u);
  const int hand = card_containers(pool_kind_hand)[0];
  const pool_struct& made = pool_array[static_cast<std::size_t>(hand)];
  EXPECT_EQ(made.owner, owner_all_players);
  EXPECT_EQ(made.deck_state, 63000);
  ASSERT_NE(hand_windows[0], nullptr);
  EXPECT_TRUE(hand_windows[0]->visible());
  EXPECT_EQ(FormDriver(*hand_windows[0]).caption(), "Hand: New (Open to All) 0 Cards");
  EXPECT_EQ(history_since(mark), record(253, 16, 255, num(hand), 5, num(200)));
}

// A free slot among the pools (a saved game may hold one) is reused for the new hand, which
// is then a hand in the game holding no cards, not a free slot still.
TEST_F(HandListTest, ANewHandTakesAFreeSlotIntoUseHoldingNoCards) {
  const int reserve = add_pool();
  pool_array[static_cast<std::size_t>(reserve)].piece_count = pool_free;
  seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) { owner["ok"].click(); });
  EXPECT_EQ(add_card_hand(), reserve);
  EXPECT_TRUE(is_hand(reserve));
  EXPECT_EQ(pool_piece_count(reserve), 0);
  EXPECT_EQ(pool_records(), reserve + 1) << "no slot added";
}

// A saved game may hold records naming a free slot (a pool deleted before it was saved). A
// new hand takes the slot only once those records name a deleted pool, or they would name
// the new hand; where one byte cannot tell the pools apart, the hand goes after the others
// and the records stay as they were.
TEST_F(HandListTest, ANewHandTakesAFreeSlotOnlyOnceTheRecordsThatNamedItNameADeletedPool) {
  const std::vector<pool_struct> pools_before = pool_array;
  const struct {
    const char* name;
    int pools_after;  // force pools after the free slot
    bool in_slot;
  } cases[] = {{"a few pools", 1, true}, {"two hundred and sixty pools", 256, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pool_array = pools_before;
    start_history();
    const int slot = append_pool();
    pool_array[static_cast<std::size_t>(slot)].piece_count = pool_free;
    for (int i = 0; i < c.pools_after; ++i) pool_array[static_cast<std::size_t>(append_pool())].kind = pool_kind_force;
    const int pools = pool_records();
    record_piece_added(0, 0, 1, slot, 0);
    const std::vector<std::uint8_t> history = history_buffer;
    seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) { owner["ok"].click(); });
    const int hand = add_card_hand();
    EXPECT_EQ(hand, c.in_slot ? slot : pools);
    EXPECT_TRUE(is_hand(hand));
    EXPECT_EQ(pool_in_use(slot), c.in_slot);
    const std::vector<record_reading::read_record> records = record_reading::read_history();
    ASSERT_EQ(records.size(), 2u) << "the placing and the hand's record";
    if (c.in_slot)
      EXPECT_EQ(records[0].fields.pool(records::piece_added::pool), history_deleted_pool);
    else
      EXPECT_TRUE(std::equal(history.begin(), history.end() - 1, history_buffer.begin()))
          << "the placing names the free slot as before";
  }
}

TEST_F(HandListTest, TheOwnerFormNamesTheHandAndStoresTheChosenOwner) {
  add_players({"Blue", "Red", "Green"});
  struct Case {
    const char* name;
    int logged_on;
    int start_row;  // the row the form shows first
    int pick;       // -1: keep it
    std::uint8_t owner;
  } cases[] = {
      {"the third player", -1, 0, 4, 2},
      {"hidden to all", -1, 0, 1, owner_no_players},
      {"the logged-on player by default", 1, 3, -1, 1},
      {"nobody logged on counts as the visitor", -2, 0, -1, owner_all_players},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    current_player = c.logged_on;
    seam.on_form("set_hand_owning_player_form", [&](FormDriver& owner) {
      ASSERT_EQ(owner["combo_1"].control() != nullptr, true);
      EXPECT_EQ(static_cast<WComboBox*>(owner["combo_1"].control())->count(), 5);
      EXPECT_EQ(static_cast<WComboBox*>(owner["combo_1"].control())->selected(), c.start_row);
      if (c.pick >= 0) owner["combo_1"].pick_item(c.pick);
      owner["textb_1"].press_key('A', ControlFlag);
      owner["textb_1"].type("X");
      owner["ok"].click();
    });
    const std::size_t mark = history_mark();
    const int hand = add_card_hand();
    ASSERT_GE(hand, 0);
    EXPECT_EQ(pool_array[static_cast<std::size_t>(hand)].owner, c.owner);
    EXPECT_STREQ(pool_array[static_cast<std::size_t>(hand)].name, "X");
    EXPECT_EQ(history_since(mark),
              record(253, 16, c.logged_on >= 0 ? c.logged_on : 255, num(hand), 5,
                     num(c.owner)));
  }

  // A name of 25 characters is kept whole, without a closing zero; the box takes no more.
  seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) {
    owner["textb_1"].press_key('A', ControlFlag);
    owner["textb_1"].type("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    owner["ok"].click();
  });
  const int hand = add_card_hand();
  ASSERT_GE(hand, 0);
  EXPECT_EQ(std::string(pool_array[static_cast<std::size_t>(hand)].name, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST_F(HandListTest, CancellingTheOwnerFormLeavesThePoolsByteForByte) {
  const int reserve = add_pool();
  std::strcpy(pool_array[static_cast<std::size_t>(reserve)].name, "Reserve");
  for (bool free_slot : {false, true}) {
    SCOPED_TRACE(free_slot ? "a free slot to reuse" : "the array grows");
    if (free_slot) pool_array[static_cast<std::size_t>(reserve)].piece_count = pool_free;
    const std::vector<pool_struct> before = pool_array;
    const std::size_t mark = history_mark();
    seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) { owner["cancel"].click(); });
    EXPECT_EQ(add_card_hand(), -1);
    ASSERT_EQ(pool_array.size(), before.size());
    EXPECT_EQ(std::memcmp(pool_array.data(), before.data(), before.size() * sizeof(pool_struct)), 0);
    EXPECT_EQ(history_since(mark), bytes{});
    // The close box is a cancel too.
    seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) { owner.close_box(); });
    EXPECT_EQ(add_card_hand(), -1);
    EXPECT_EQ(std::memcmp(pool_array.data(), before.data(), before.size() * sizeof(pool_struct)), 0);
  }
  // Cancelled in the list: no new row.
  run_hand_list([&](FormDriver& list) {
    seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) { owner["cancel"].click(); });
    list["cb_2"].click();
    EXPECT_EQ(list["handlist"].rows(), 0);
    list["cb_1"].click();
  });
}

TEST_F(HandListTest, TwentyHandsAreTheMost) {
  for (int k = 0; k < 19; ++k) make_hand(("H" + std::to_string(k)).c_str(), owner_all_players);
  // The twentieth from the list disables Add New Hand.
  run_hand_list([&](FormDriver& list) {
    EXPECT_TRUE(list["cb_2"].enabled());
    seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) { owner["ok"].click(); });
    list["cb_2"].click();
    EXPECT_EQ(list["handlist"].rows(), 20);
    EXPECT_FALSE(list["cb_2"].enabled());
    list["cb_1"].click();
  });
  // Opened at twenty, it starts disabled; and no twenty-first is made at all.
  run_hand_list([&](FormDriver& list) {
    EXPECT_FALSE(list["cb_2"].enabled());
    list["cb_1"].click();
  });
  const std::vector<pool_struct> before = pool_array;
  seam.answer(WMessageBox::IdOK, WString("Limit Error"));
  EXPECT_EQ(add_card_hand(), -1);
  EXPECT_EQ(pool_array.size(), before.size());
}

TEST_F(HandListTest, RowsNameTheOwnersAndOpenAllOpensEveryWindow) {
  add_players({"Blue", "Red"});
  make_hand("North", 1);
  make_hand("South", owner_no_players);
  const int east = make_hand("East", owner_all_players);
  pool_array[static_cast<std::size_t>(east)].piece_count = 3;
  run_hand_list([&](FormDriver& list) {
    EXPECT_EQ(list["handlist"].row(0), "North (Red - 0 Cards)");
    EXPECT_EQ(list["handlist"].row(1), "South (Hidden to All - 0 Cards)");
    EXPECT_EQ(list["handlist"].row(2), "East (Open to All - 3 Cards)");
    list["handlist"].select_row(1);
    list["cb_3"].click();
    EXPECT_FALSE(list.form().is_open());
  });
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(hand_windows[static_cast<std::size_t>(k)], nullptr);
    EXPECT_TRUE(hand_windows[static_cast<std::size_t>(k)]->visible());
  }
  EXPECT_EQ(FormDriver(*hand_windows[1]).caption(), "Hand: South (Hidden to All) 0 Cards");
}
