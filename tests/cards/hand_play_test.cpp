// The hand window with the main window: a card played face up or down onto the clicked
// cell, the board's cards picked up into the hand, and a hand deleted with its cards
// (the later pools and their pieces moved down, the history restarted, every card window
// closed, a save and reload keeping every piece).
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/symbol_data.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "tests/cards/card_table.h"
#include "tests/support/file_contents.h"
#include "tests/support/main_window_test.h"
#include "tests/support/record_bytes.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/view_window.h"

using namespace record_bytes;

namespace {

namespace fs = std::filesystem;

class HandPlayTest : public CardTableTest {
 protected:
  // Every test here opens the table through CardTableTest with the same argument, so both tests
  // start from one table setup.
  main_form& open_table() { return CardTableTest::open_table(6); }
};

}  // namespace

TEST_F(HandPlayTest, ACardIsPlayedFromTheHandAndTheBoardsCardsArePickedUp) {
  main_form& form = open_table();
  const int hand = make_hand("West");
  move_cards(deck, hand, 3);
  open_hand_window(0);
  FormDriver window(*hand_windows[0]);
  // A fixed cell index, 184, is both the spot clicked on the board and the location each played
  // piece is expected to get.
  const std::int32_t cell = 3 * 60 + 4;

  // Each pass plays the card in row 1 of the hand, face up first and then face down, so the hand's
  // 3 cards drop to 1 by the caption check after the loop.
  for (bool face_up : {true, false}) {
    SCOPED_TRACE(face_up);
    // Toggled only when it differs, so the box ends at face_up whatever state the hand kept it in.
    if (window["faceup"].checked() != face_up) window["faceup"].toggle();
    const int card = container_cards(hand)[1];
    // The name is copied into a std::string before the play, because the play appends a piece to
    // piece_array and the comparison must still hold afterwards.
    const std::string name = piece_array[static_cast<std::size_t>(card)].name;
    window["cardlist"].select_row(1);
    window["play_card_to_board"].click();
    EXPECT_FALSE(hand_windows[0]->visible()) << "hidden while the card is placed";
    // The click only hides the window and posts; delivering the posted event is what puts the main
    // window into hand_card_placing with the chosen card as the argument.
    deliver_posted_events();
    EXPECT_EQ(interaction_state, hand_card_placing);
    EXPECT_EQ(card_command_arg, card);
    // Marked just before the board click, so history_since holds only what that click records.
    const std::size_t mark = history_mark();
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    EXPECT_EQ(interaction_state, normal);
    // The played card comes back as a new piece at the end of piece_array.
    const int placed = piece_count - 1;
    EXPECT_STREQ(piece_array[static_cast<std::size_t>(placed)].name, name.c_str());
    EXPECT_EQ(piece_array[static_cast<std::size_t>(placed)].location, cell);
    // A card played face up gets hidden 0; one played face down gets 2.
    EXPECT_EQ(piece_array[static_cast<std::size_t>(placed)].hidden, face_up ? 0 : 2);
    const bytes all = history_since(mark);
    const bytes played = record(253, 16, 255, num(hand), 6, num(card), num(cell), face_up ? 1 : 0);
    // std::equal checks only a prefix, so the play record must come first but later records from
    // the click are allowed.
    EXPECT_TRUE(std::equal(played.begin(), played.end(), all.begin())) << "Card Played From Hand";
    // A second delivery is needed before the hand window is shown again.
    deliver_posted_events();
    EXPECT_TRUE(hand_windows[0]->visible()) << "shown again";
  }
  EXPECT_EQ(window.caption(), "Hand: West (Open to All) 1 Cards");

  const std::size_t mark = history_mark();
  window["pick_up_all"].click();
  deliver_posted_events();
  // Posted events are delivered twice before checking; then there is one record with code 17 for
  // each of the two cards played above, and the hand is back to 3.
  deliver_posted_events();
  EXPECT_EQ(codes_since(mark), (std::vector<int>{17, 17}));
  EXPECT_EQ(container_cards(hand).size(), 3u);
  EXPECT_EQ(window.caption(), "Hand: West (Open to All) 3 Cards");
}

TEST_F(HandPlayTest, DeletingTheSecondOfThreeHandsMovesTheThirdDownAndKeepsEveryPiece) {
  open_table();
  const int first = make_hand("First");
  const int second = make_hand("Second");
  const int third = make_hand("Third");
  const int reserve = add_pool();  // a force pool behind the hands
  std::strcpy(pool_array[static_cast<std::size_t>(reserve)].name, "Reserve");
  pool_array[static_cast<std::size_t>(reserve)].kind = 1;
  move_cards(deck, first, 1);
  // The second hand's 2 cards are the ones its deletion must free; the third hand's 2 cards must
  // follow it down one pool slot.
  const std::vector<int> doomed = move_cards(deck, second, 2);
  const std::vector<int> kept = move_cards(deck, third, 2);
  const int unit = add_piece();
  // A board piece in the force pool stores the pool's index as its location, so it must be
  // renumbered when the pools after the deleted hand move down.
  piece_array[static_cast<std::size_t>(unit)].location = reserve;
  piece_array[static_cast<std::size_t>(unit)].flags = flag_in_pool;
  pool_array[static_cast<std::size_t>(reserve)].piece_count = 1;
  // A card removed earlier, still marked as held: it must stay removed.
  const int removed = container_cards(deck)[0];
  piece_array[static_cast<std::size_t>(removed)].location = location_free;
  // Its location is freed and the deck count lowered, but its flags are left as they were.
  --pool_array[static_cast<std::size_t>(deck)].piece_count;
  // All three hand windows and a deck window are opened so the test can show that the deletion
  // closes every one of them.
  for (int k = 0; k < 3; ++k) open_hand_window(k);
  open_deck_window(0);

  int live = 0;
  for (int p = 0; p < piece_count; ++p)
    if (piece_array[static_cast<std::size_t>(p)].location != location_free) ++live;
  // Pieces not at location_free now, less the 2 cards that go with the deleted hand, are the count
  // the saved file must hold at the end.
  live -= 2;  // the deleted hand's cards go

  FormDriver window(*hand_windows[1]);
  // Either question cancelled: nothing happens.
  for (int refused : {0, 1}) {
    // Pass 0 cancels the first question; pass 1 accepts it and cancels the second; either way the
    // 3 hands remain.
    seam.answer(refused == 0 ? WMessageBox::IdCancel : WMessageBox::IdOK, WString("Confirm Deletion"));
    if (refused == 1) seam.answer(WMessageBox::IdCancel, WString("Confirm Deletion Again"));
    window["delete_hand"].click();
    EXPECT_EQ(card_containers(pool_kind_hand).size(), 3u);
  }
  history_buffer.clear();
  start_history();
  // A shuffle record is added after the restart so that an empty history at the end shows that the
  // deletion restarted it, not that nothing was recorded.
  record_deck_shuffled(deck);
  seam.answer(WMessageBox::IdOK, WString("Confirm Deletion"));
  seam.answer(WMessageBox::IdOK, WString("Confirm Deletion Again"));
  window["delete_hand"].click();
  const BoxRecord& again = seam.boxes().back();
  EXPECT_EQ(again.text, "Are you DARN sure you want to delete this hand?");
  EXPECT_EQ(again.icon, WMessageBox::Exclamation);
  // The second question shows the exclamation icon and has its second button as the default.
  EXPECT_TRUE(again.second_default);
  // The window pointers are cleared only once the posted events are delivered.
  deliver_posted_events();
  for (WFormWindow* w : hand_windows) EXPECT_EQ(w, nullptr);
  for (WFormWindow* w : deck_windows) EXPECT_EQ(w, nullptr);

  EXPECT_EQ(card_containers(pool_kind_hand), (std::vector<int>{first, second}));
  // The pools after the deleted hand each move down one slot: the second slot now holds Third and
  // the third slot holds Reserve.
  EXPECT_STREQ(pool_array[static_cast<std::size_t>(second)].name, "Third");
  EXPECT_STREQ(pool_array[static_cast<std::size_t>(third)].name, "Reserve");
  for (int card : doomed) {
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].location, location_free);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].flags & flag_in_pool, 0);
  }
  // The kept cards' location is renumbered to the slot their hand moved into.
  for (int card : kept) EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].location, second);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(unit)].location, third) << "the force pool's piece follows it";
  // The removed card stays free and is not renumbered along with the held cards.
  EXPECT_EQ(piece_array[static_cast<std::size_t>(removed)].location, location_free);
  EXPECT_TRUE(recorded_codes().empty()) << "the history starts again";

  // Saved and read back, every piece is there.
  const std::string saved = game_file_bytes(current_game());
  saved_game_contents back;
  std::vector<game_read_report> reports;
  // The decode is given terrain_symbol_count and must report a full read before the pieces are
  // counted.
  ASSERT_EQ(decode_game_file(saved, terrain_symbol_count, back, reports), game_read_outcome::read);
  int read = 0;
  // Pieces at location_end or location_free are left out, matching how live was counted before the
  // deletion.
  for (const piece_struct& p : back.pieces)
    if (p.location != location_end && p.location != location_free) ++read;
  EXPECT_EQ(read, live);
}
