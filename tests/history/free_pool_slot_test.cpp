// A free pool slot of a deck's or hand's kind, as a saved game keeps one in place, is no
// deck or hand to the replay or to undo: a record naming it reads as one naming a pool
// deleted since, the replay and a refused undo leave it free, and so does the save after.
// And a placing no program writes, a unit piece "from" a deck or hand or a card from a
// force pool, is refused by undo in the words of the pool it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/pools.h"
#include "history/recorders.h"
#include "history/history_services.h"
#include "platform/wmessagebox.h"
#include "tests/history/replay_fixture.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_records.h"

namespace free_pool_slot {

piece_struct& piece(int p) { return piece_array[static_cast<std::size_t>(p)]; }
std::int32_t count_of(int pool) { return pool_array[static_cast<std::size_t>(pool)].piece_count; }

class FreePoolSlotTest : public ReplayTest {
 protected:
  // The fixture game with a card class and one card held in a hand; before that hand a
  // free slot of the kind given; the history begun with the card in the hand.
  main_form& open_table(std::uint8_t free_kind) {
    main_form& form = open_game();
    card_class = add_class();
    class_struct& k = class_array[static_cast<std::size_t>(card_class)];
    k.symbol = 1;
    set_record_text(k.name, "Ace of Flags", 25);
    k.value_kinds[0] = card_value_kind;
    const pool_struct end = pool_array.back();
    pool_array.pop_back();
    free_slot = static_cast<int>(pool_array.size());
    pool_array.push_back(test_pool("Old Pile", free_kind, owner_all_players, pool_free));
    hand = static_cast<int>(pool_array.size());
    pool_array.push_back(test_pool("West", pool_kind_hand, owner_all_players, 1));
    pool_array.push_back(end);
    card = add_piece();
    piece(card).class_index = card_class;
    set_record_text(piece(card).name, "Ace of Flags", 25);
    piece(card).value_kinds[0] = card_value_kind;
    piece(card).location = hand;
    piece(card).flags = flag_in_pool;
    start_history();
    return form;
  }

  // The one record of the history: the card out of the hand into the free slot, returned
  // to it as to a deck or given to it as to a hand.
  void record_card_into_free_slot(std::uint8_t free_kind) {
    if (free_kind == pool_kind_deck) record_card_returned_to_deck(hand, card, 0, 1, free_slot);
    else record_card_given_to_hand(hand, card, 0, 1, free_slot);
  }

  int card_class = -1, free_slot = -1, hand = -1, card = -1;
};

struct free_slot_case {
  const char* name;
  std::uint8_t kind;
  const char* caption;
  const char* line;
};
const free_slot_case free_slot_cases[] = {
    {"a free deck slot", pool_kind_deck, "Card Returned To Deck", " returns card to deck: (Deleted)"},
    {"a free hand slot", pool_kind_hand, "Card Given To Another Hand", " gives card to hand: (Deleted)"},
};

// Replay > Show All over the record: the box names the slot as a deleted pool, the game is
// as it was, and the slot is still free in the game saved and opened again.
TEST_F(FreePoolSlotTest, ReplayOfACardIntoAFreeSlotLeavesItFreeAndNamesItDeleted) {
  for (const free_slot_case& c : free_slot_cases) {
    SCOPED_TRACE(c.name);
    main_form& form = open_table(c.kind);
    record_card_into_free_slot(c.kind);
    const game_state before = state_now();
    const playback_seen seen = run_show_all(form, [](FormDriver& f) { no_delay(f); });
    ASSERT_EQ(seen.boxes.size(), 1u);
    EXPECT_EQ(seen.boxes[0].lines[0], c.caption);
    EXPECT_TRUE(seen.boxes[0].lines[1].str().ends_with(c.line)) << seen.boxes[0].lines[1].str();
    EXPECT_SAME_GAME(state_now(), before);
    EXPECT_EQ(count_of(free_slot), pool_free);
    EXPECT_EQ(count_of(hand), 1);
    save_and_reopen();
    EXPECT_EQ(count_of(free_slot), pool_free) << "the saved slot is still free";
    EXPECT_FALSE(pool_in_use(free_slot));
    EXPECT_EQ(count_of(hand), 1);
  }
}

// A class deletion after the record: Undo asks the history whether the class took pieces,
// which plays it through; the slot is taken, so the class cannot come back. The deletion
// goes from the history, and neither the game nor the free slot changes.
TEST_F(FreePoolSlotTest, ARefusedClassRestoreLeavesTheFreeSlotFree) {
  for (const free_slot_case& c : free_slot_cases) {
    SCOPED_TRACE(c.name);
    open_table(c.kind);
    record_card_into_free_slot(c.kind);
    const std::string records = game_record_dump();
    record_class_deleted(3, 3);  // class 3 is in use: its slot is not free
    seam.answer(WMessageBox::IdNo, "Last Action Information");
    seam.answer(WMessageBox::IdOK, "Restore Piece Class Failed");
    undo_last_action();
    EXPECT_EQ(seam.boxes().back().caption, "Restore Piece Class Failed");
    EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{code_hand}) << "the deletion alone goes";
    EXPECT_EQ(game_record_dump(), records);
    save_and_reopen();
    EXPECT_EQ(count_of(free_slot), pool_free) << "the saved slot is still free";
  }
}

// A placing from a pool that may not take its piece back: Undo says why, in the words of
// the pool it names, and the piece, the pools and the history stay as they are. A unit
// piece from a force pool is the placing undo does take back.
TEST_F(FreePoolSlotTest, UndoPutsNoUnitPieceIntoADeckOrHandNorACardIntoAForcePool) {
  constexpr int cell = 300, infantry = 0, force_pool = 0;
  enum class named { hand, deck, free_slot, past_the_pools, force_pool };
  struct placing_case {
    const char* name;
    bool a_card;
    named pool;
    const char* refusal;  // null: undone
  };
  const placing_case cases[] = {
      {"a unit piece from a hand", false, named::hand,
       "The hand this piece was placed from holds only cards,\n\rso the piece stays where it is and its placing can "
       "not be undone."},
      {"a unit piece from a deck", false, named::deck,
       "The deck this piece was placed from holds only cards,\n\rso the piece stays where it is and its placing can "
       "not be undone."},
      {"a unit piece from a free slot", false, named::free_slot,
       "The pool this piece was placed from has since been deleted,\n\rso the piece stays where it is and its "
       "placing can not be undone."},
      {"a unit piece from a pool past the pools", false, named::past_the_pools,
       "The pool this piece was placed from is not in the game,\n\rso the piece stays where it is and its placing "
       "can not be undone."},
      {"a card from a force pool", true, named::force_pool,
       "The force pool this card was placed from holds no cards,\n\rso the card stays where it is and its placing "
       "can not be undone."},
      {"a card from a hand", true, named::hand,
       "This card was placed from a deck or a hand, and card actions\n\rcan not be undone, so the card stays where "
       "it is and its\n\rplacing can not be undone."},
      {"a unit piece from a force pool", false, named::force_pool, nullptr},
  };
  for (const placing_case& c : cases) {
    SCOPED_TRACE(c.name);
    open_table(pool_kind_deck);
    int pool = force_pool;
    if (c.pool == named::hand) pool = hand;
    if (c.pool == named::free_slot) pool = free_slot;
    if (c.pool == named::past_the_pools) pool = pool_records() + 3;
    if (c.pool == named::deck) {  // the free slot made a deck in use, empty
      pool = free_slot;
      pool_array[static_cast<std::size_t>(pool)].piece_count = 0;
    }
    const int p = c.a_card ? card : add_piece();
    if (!c.a_card) piece(p).class_index = infantry;
    piece(p).location = cell;
    piece(p).flags = 0;
    rebuild_hex_piece_counts();
    rebuild_pool_piece_counts();
    record_piece_added(p, piece(p).class_index, 1, pool, cell);
    const std::string records = game_record_dump();
    const std::vector<std::uint8_t> history = history_buffer;
    const std::size_t boxes = seam.boxes().size();
    if (c.refusal) {
      seam.answer(WMessageBox::IdOK, "Piece Stays on the Board");
      undo_last_action();
      ASSERT_EQ(seam.boxes().size(), boxes + 1);
      EXPECT_EQ(seam.boxes().back().text, c.refusal);
      EXPECT_EQ(game_record_dump(), records) << "nothing changes";
      EXPECT_TRUE(history_buffer == history);
      EXPECT_EQ(piece(p).location, cell);
    } else {
      seam.answer(WMessageBox::IdNo, "Last Action Information");
      undo_last_action();
      EXPECT_TRUE(held_in_pool(piece(p), pool)) << "back in its force pool";
      EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{});
    }
  }
}

// Replay names the pool of a placing as undo speaks of it: a free slot and the deleted
// pool's byte as a pool deleted since, a number past the pools as one not in the game.
TEST_F(FreePoolSlotTest, ReplayNamesThePoolOfAPlacingAsUndoSpeaksOfIt) {
  constexpr int cell = 300, infantry = 0;
  enum class named { free_slot, deleted_byte, past_the_pools, hand };
  const struct {
    const char* name;
    named pool;
    const char* line;
  } cases[] = {
      {"a free slot", named::free_slot, "From pool:  (Deleted)"},
      {"the deleted pool's byte", named::deleted_byte, "From pool:  (Deleted)"},
      {"a number past the pools", named::past_the_pools, "From pool:  (Not in Game)"},
      {"a hand in use", named::hand, "From pool:  West"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    main_form& form = open_table(pool_kind_deck);
    int pool = hand;
    if (c.pool == named::free_slot) pool = free_slot;
    if (c.pool == named::deleted_byte) pool = history_deleted_pool;
    if (c.pool == named::past_the_pools) pool = pool_records() + 3;
    const int p = add_piece();
    piece(p).class_index = infantry;
    piece(p).location = cell;
    rebuild_hex_piece_counts();
    record_piece_added(p, infantry, 1, pool, cell);
    const playback_seen seen = run_show_all(form, [](FormDriver& f) { no_delay(f); });
    ASSERT_EQ(seen.boxes.size(), 1u);
    ASSERT_GE(seen.boxes[0].lines.size(), 3u);
    EXPECT_EQ(seen.boxes[0].lines[2], c.line);
  }
}

// A group placing refused for a piece that may not go back into the pool it names says so
// in that pool's words, for the group; nothing changes.
TEST_F(FreePoolSlotTest, AGroupPlacingIsRefusedInTheWordsOfThePoolItsPieceNames) {
  constexpr int cell = 300, infantry = 0;
  enum class named { hand, past_the_pools };
  const struct {
    const char* name;
    named pool;
    const char* refusal;
  } cases[] = {
      {"a unit piece from a hand", named::hand,
       "A hand that pieces of this group were placed from holds only\n\rcards, so the pieces stay where they are and "
       "their placing\n\rcan not be undone."},
      {"a unit piece from a pool past the pools", named::past_the_pools,
       "A pool that pieces of this group were placed from is not in\n\rthe game, so the pieces stay where they are and "
       "their placing\n\rcan not be undone."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_table(pool_kind_deck);
    const int pool = c.pool == named::hand ? hand : pool_records() + 3;
    const int made = add_piece(), taken = add_piece();
    for (int p : {made, taken}) {
      piece(p).class_index = infantry;
      piece(p).location = cell;
    }
    rebuild_hex_piece_counts();
    placement_list = {{2, infantry, 0}, {-1, -1, 0}};
    record_group_placement(cell, made);
    record_piece_added(made, infantry, 0, 0, cell);
    record_piece_added(taken, infantry, 1, pool, cell);
    placement_list.clear();
    const std::string records = game_record_dump();
    const std::vector<std::uint8_t> history = history_buffer;
    seam.answer(WMessageBox::IdOK, "Piece Stays on the Board");
    undo_last_action();
    EXPECT_EQ(seam.boxes().back().text, c.refusal);
    EXPECT_EQ(game_record_dump(), records) << "nothing changes";
    EXPECT_TRUE(history_buffer == history);
  }
}

}  // namespace free_pool_slot
