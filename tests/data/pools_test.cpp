#include "data/pools.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "tests/support/test_records.h"

namespace {

// Pools of every kind, a free slot, a free slot that kept a hand's kind, a kind byte no pool
// has, and the end record.
enum : int { force_0, force_1, hand, deck, free_slot, free_hand, odd_kind, end_slot, past_end };

class PoolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_data();
    pool_array = {test_pool("Blue Forces", pool_kind_unset, 0, 2),
                  test_pool("Red Forces", pool_kind_force, 1, 0),
                  test_pool("Hand", pool_kind_hand, 0, 3),
                  test_pool("Deck", pool_kind_deck, owner_all_players, 1),
                  test_pool("", 0, owner_all_players, pool_free),
                  test_pool("Old Hand", pool_kind_hand, 0, pool_free),
                  test_pool("Odd", 7, owner_all_players, 1),
                  test_pool("", 0, owner_all_players, pool_end)};
  }
  void TearDown() override { reset_game_data(); }

  static std::int32_t count_of(int pool) { return pool_array[static_cast<std::size_t>(pool)].piece_count; }
};

// A free slot is no pool in the game: no force pool, and no deck or hand either, though it
// kept a hand's kind; the force pools' forms still tell it by its kind, to keep off it.
TEST_F(PoolsTest, AHandOrADeckHoldsCardsAndAPoolInTheGameOfKindZeroOrOneHoldsForces) {
  struct row {
    int pool;
    bool in_use, cards, forces, deck_kind, hand_kind, card_kind;
    int count;
  };
  for (const row& c : {row{force_0, true, false, true, false, false, false, 2},
                       row{force_1, true, false, true, false, false, false, 0},
                       row{hand, true, true, false, false, true, true, 3}, row{deck, true, true, false, true, false, true, 1},
                       row{free_slot, false, false, false, false, false, false, -1},
                       row{free_hand, false, false, false, false, false, true, -1},
                       row{odd_kind, true, false, false, false, false, false, 1},
                       row{end_slot, false, false, false, false, false, false, -1},
                       row{past_end, false, false, false, false, false, false, -1},
                       row{-1, false, false, false, false, false, false, -1}}) {
    SCOPED_TRACE(c.pool);
    EXPECT_EQ(pool_in_use(c.pool), c.in_use);
    EXPECT_EQ(is_card_container(c.pool), c.cards);
    EXPECT_EQ(is_force_pool(c.pool), c.forces);
    EXPECT_EQ(is_deck(c.pool), c.deck_kind);
    EXPECT_EQ(is_hand(c.pool), c.hand_kind);
    EXPECT_EQ(of_card_kind(c.pool), c.card_kind);
    EXPECT_EQ(pool_piece_count(c.pool), c.count);
    if (c.pool >= 0 && c.pool < end_slot) {
      EXPECT_EQ(is_card_container(pool_array[static_cast<std::size_t>(c.pool)]), c.card_kind);
    }
  }
}

// A count raised or set whole moves only for a pool in use, and never past the limit: a
// free slot's raised count would read as a pool in use once the counts are made again.
TEST_F(PoolsTest, RaisingOrSettingACountRefusesAFreeOrEndSlotAnIndexPastThePoolsAndTheLimit) {
  pool_array[static_cast<std::size_t>(force_1)].piece_count = pool_piece_limit;
  struct row {
    int pool;
    bool raised;
    std::int32_t after;
  };
  for (const row& c : {row{force_0, true, 3}, row{hand, true, 4}, row{deck, true, 2}, row{odd_kind, true, 2},
                       row{force_1, false, pool_piece_limit}, row{free_slot, false, pool_free},
                       row{free_hand, false, pool_free}, row{end_slot, false, pool_end}}) {
    SCOPED_TRACE(c.pool);
    EXPECT_EQ(raise_pool_count(c.pool), c.raised);
    EXPECT_EQ(count_of(c.pool), c.after);
  }
  struct set_row {
    int pool, count;
    bool set;
    std::int32_t after;
  };
  for (const set_row& c : {set_row{hand, 0, true, 0}, set_row{deck, pool_piece_limit, true, pool_piece_limit},
                           set_row{force_0, -1, false, 3}, set_row{force_0, pool_end, false, 3},
                           set_row{free_hand, 2, false, pool_free}, set_row{free_slot, 0, false, pool_free},
                           set_row{end_slot, 0, false, pool_end}}) {
    SCOPED_TRACE(c.pool);
    EXPECT_EQ(set_pool_count(c.pool, c.count), c.set);
    EXPECT_EQ(count_of(c.pool), c.after);
  }
  for (int outside : {static_cast<int>(past_end), -1}) {
    EXPECT_FALSE(raise_pool_count(outside));
    EXPECT_FALSE(set_pool_count(outside, 1));
  }
  EXPECT_EQ(pool_array.size(), static_cast<std::size_t>(past_end));
  EXPECT_EQ(pool_records(), end_slot);
}

TEST_F(PoolsTest, LoweringACountRefusesAFreeOrEndSlotAnIndexPastThePoolsAndAnEmptyPool) {
  struct row {
    int pool;
    bool lowered;
    std::int32_t after;
  };
  for (const row& c : {row{force_0, true, 1}, row{hand, true, 2}, row{deck, true, 0}, row{odd_kind, true, 0},
                       row{force_1, false, 0}, row{free_slot, false, pool_free}, row{free_hand, false, pool_free},
                       row{end_slot, false, pool_end}}) {
    SCOPED_TRACE(c.pool);
    EXPECT_EQ(lower_pool_count(c.pool), c.lowered);
    EXPECT_EQ(count_of(c.pool), c.after);
  }
  // Nothing past the pools is touched, nor any pool by an index outside them.
  EXPECT_FALSE(lower_pool_count(past_end));
  EXPECT_FALSE(lower_pool_count(-1));
  EXPECT_EQ(pool_array.size(), static_cast<std::size_t>(past_end));
  // The free slot is still free and the end record still ends the pools.
  EXPECT_EQ(pool_records(), end_slot);
  EXPECT_FALSE(valid_pool(end_slot));
}

// The slot add_pool gave, a free one or one in use, is taken into use holding nothing, its
// other fields as they were; the end record and an index past the pools are left alone.
TEST_F(PoolsTest, OpeningASlotTakesAFreeOrUsedSlotIntoUseEmptyAndLeavesTheEndAlone) {
  struct row {
    int pool;
    bool opened;
    std::int32_t after;
  };
  for (const row& c : {row{free_slot, true, 0}, row{free_hand, true, 0}, row{hand, true, 0}, row{force_1, true, 0},
                       row{end_slot, false, pool_end}}) {
    SCOPED_TRACE(c.pool);
    const pool_struct before = pool_array[static_cast<std::size_t>(c.pool)];
    EXPECT_EQ(open_pool_slot(c.pool), c.opened);
    EXPECT_EQ(count_of(c.pool), c.after);
    const pool_struct& now = pool_array[static_cast<std::size_t>(c.pool)];
    EXPECT_EQ(record_text(now.name), record_text(before.name));
    EXPECT_EQ(now.kind, before.kind);
    EXPECT_EQ(now.owner, before.owner);
    EXPECT_EQ(now.deck_state, before.deck_state);
  }
  EXPECT_TRUE(pool_in_use(free_slot));
  EXPECT_EQ(pool_piece_count(free_hand), 0);
  for (int outside : {static_cast<int>(past_end), -1}) EXPECT_FALSE(open_pool_slot(outside));
  EXPECT_EQ(pool_array.size(), static_cast<std::size_t>(past_end));
  EXPECT_EQ(pool_records(), end_slot);
}

// A pool array made whole before it is installed ends where its end record is marked.
TEST_F(PoolsTest, MarkingARecordTheEndEndsThePoolsThere) {
  pool_struct& record = pool_array[static_cast<std::size_t>(deck)];
  const std::uint8_t kind = record.kind;
  mark_pool_end(record);
  EXPECT_EQ(record.piece_count, pool_end);
  EXPECT_EQ(record.kind, kind);
  EXPECT_EQ(pool_records(), deck);
  EXPECT_FALSE(valid_pool(deck));
}

}  // namespace
