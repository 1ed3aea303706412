#include "data/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class RecordQuestionsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_game_data(); }
  void TearDown() override { reset_game_data(); }
};

bool listed(const std::vector<int>& indexes, int i) { return std::find(indexes.begin(), indexes.end(), i) != indexes.end(); }

// Field by field: the padding between fields is no part of a record.
bool same_record(const piece_struct& a, const piece_struct& b) {
  return std::memcmp(a.name, b.name, sizeof a.name) == 0 && a.class_index == b.class_index &&
         std::memcmp(a.values, b.values, sizeof a.values) == 0 &&
         std::memcmp(a.value_kinds, b.value_kinds, sizeof a.value_kinds) == 0 && a.hidden == b.hidden &&
         a.spare == b.spare && a.location == b.location && a.flags == b.flags && a.facing == b.facing;
}
bool same_record(const class_struct& a, const class_struct& b) {
  return a.symbol == b.symbol && std::memcmp(a.name, b.name, sizeof a.name) == 0 &&
         std::memcmp(a.values, b.values, sizeof a.values) == 0 &&
         std::memcmp(a.value_kinds, b.value_kinds, sizeof a.value_kinds) == 0 && a.owner == b.owner &&
         a.hidden_symbol == b.hidden_symbol && a.facing_set == b.facing_set;
}

// Each question is asked of every index from before the array to past it; the table lists
// the indexes that answer yes.
TEST_F(RecordQuestionsTest, EachPieceQuestionAnswersForItsOwnRecords) {
  struct row {
    const char* name;
    std::vector<std::int32_t> locations;
    std::int32_t piece_count;
    std::vector<int> in_array, before_end, in_game;
  };
  const row rows[] = {
      {"no array", {}, 0, {}, {}, {}},
      {"the empty game: the end record alone", {location_end}, 0, {0}, {}, {}},
      {"pieces, a free record, the end record", {3, location_free, 7, location_end}, 3, {0, 1, 2, 3}, {0, 1, 2}, {0, 2}},
      // A reveal pass brings piece_count up to date only when it ends: until then the
      // records behind it are in the array, and no more.
      {"piece_count behind the end record", {3, 4, 5, location_end}, 1, {0, 1, 2, 3}, {0}, {0}},
      {"piece_count past the array", {3, location_end}, 5, {0, 1}, {0, 1}, {0, 1}},
      {"a negative piece_count", {3, location_end}, -2, {0, 1}, {}, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    piece_array.assign(r.locations.size(), piece_struct{});
    for (std::size_t i = 0; i < r.locations.size(); ++i) piece_array[i].location = r.locations[i];
    piece_count = r.piece_count;
    const int records = static_cast<int>(r.locations.size());
    for (int p = -2; p <= records + 1; ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(in_piece_array(p), listed(r.in_array, p));
      EXPECT_EQ(piece_record(p), listed(r.in_array, p) ? &piece_array[static_cast<std::size_t>(p)] : nullptr);
      EXPECT_EQ(before_piece_end(p), listed(r.before_end, p));
      EXPECT_EQ(piece_in_game(p), listed(r.in_game, p));
    }
  }
}

TEST_F(RecordQuestionsTest, EachClassQuestionAnswersForItsOwnRecords) {
  struct row {
    const char* name;
    std::vector<std::int32_t> symbols;
    std::vector<int> in_array, before_end, before_last, in_game;
  };
  const row rows[] = {
      {"no array", {}, {}, {}, {}, {}},
      {"the end record alone", {class_end}, {0}, {}, {}, {}},
      {"classes, a free slot, the end record", {5, class_free, 7, class_end}, {0, 1, 2, 3}, {0, 1, 2}, {0, 1, 2}, {0, 2}},
      // A damaged history may write the end mark into a class while the replay plays it:
      // the class slots end there, the array's last record has not moved.
      {"an end mark inside the array", {5, class_end, 6, class_end}, {0, 1, 2, 3}, {0}, {0, 1, 2}, {0, 2}},
      {"no end record", {5, 6}, {0, 1}, {0, 1}, {0}, {0, 1}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    class_array.assign(r.symbols.size(), class_struct{});
    for (std::size_t i = 0; i < r.symbols.size(); ++i) class_array[i].symbol = r.symbols[i];
    const int records = static_cast<int>(r.symbols.size());
    for (int c = -2; c <= records + 1; ++c) {
      SCOPED_TRACE(c);
      EXPECT_EQ(in_class_array(c), listed(r.in_array, c));
      EXPECT_EQ(class_record(c), listed(r.in_array, c) ? &class_array[static_cast<std::size_t>(c)] : nullptr);
      EXPECT_EQ(before_class_end(c), listed(r.before_end, c));
      EXPECT_EQ(before_last_class_record(c), listed(r.before_last, c));
      EXPECT_EQ(class_in_game(c), listed(r.in_game, c));
    }
  }
}

TEST_F(RecordQuestionsTest, APieceNamesItsClassOnlyWhenBothRecordsAreInTheirArrays) {
  class_array = {class_struct{}, class_end_record()};
  class_array[0].symbol = 4;
  piece_array.assign(4, piece_struct{});
  piece_array[0].class_index = 0;   // a class
  piece_array[1].class_index = 1;   // the end record: a record all the same
  piece_array[2].class_index = 2;   // past the classes
  piece_array[3] = piece_end_record();
  piece_array[3].class_index = -1;  // before them
  piece_count = 3;
  EXPECT_EQ(class_of_piece(0), &class_array[0]);
  EXPECT_EQ(class_of_piece(1), &class_array[1]);
  EXPECT_EQ(class_of_piece(2), nullptr);
  EXPECT_EQ(class_of_piece(3), nullptr);
  EXPECT_EQ(class_of_piece(4), nullptr);
  EXPECT_EQ(class_of_piece(-1), nullptr);
}

// The end records are what a new game's arrays end with, and what a save writes behind
// records that lack one: each is its array's end record and no free record.
TEST_F(RecordQuestionsTest, TheEndRecordsAreTheNewGamesAndTellThemselves) {
  const piece_struct piece_end = piece_end_record();
  const class_struct class_end_mark = class_end_record();
  ASSERT_EQ(piece_array.size(), 1u);
  ASSERT_EQ(class_array.size(), 1u);
  EXPECT_TRUE(same_record(piece_end, piece_array[0]));
  EXPECT_TRUE(same_record(class_end_mark, class_array[0]));
  EXPECT_TRUE(is_end_record(piece_end));
  EXPECT_FALSE(is_free_record(piece_end));
  EXPECT_TRUE(is_end_record(class_end_mark));
  EXPECT_FALSE(is_free_record(class_end_mark));
  EXPECT_EQ(class_end_mark.hidden_symbol, no_hidden_symbol);
  EXPECT_EQ(piece_end.class_index, 0);
  EXPECT_EQ(piece_end.flags, 0);
}

}  // namespace
