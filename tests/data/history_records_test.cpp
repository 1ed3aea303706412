// The description of the history's records, checked against itself and against records
// written by hand: what the recorders' and replay's tests cannot see, because they go
// through the description on both sides.
#include "data/history_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/game_data.h"
#include "data/history_buffer.h"
#include "data/history_pieces.h"
#include "tests/support/record_bytes.h"

namespace {

// Every layout the description has: each code, each card sub-kind, the older flip.
struct described {
  int code;
  int sub_kind;
  const record_layout* layout;
};
std::vector<described> every_layout() {
  std::vector<described> out;
  for (int code = 0; code <= history_last_code; ++code) {
    if (code >= code_deck && code <= code_board_card) {
      for (int sub = 1; sub < 10; ++sub)
        if (const record_layout* l = record_layout_of(static_cast<std::uint8_t>(code), sub)) out.push_back({code, sub, l});
    } else {
      out.push_back({code, 0, record_layout_of(static_cast<std::uint8_t>(code))});
    }
  }
  out.push_back({code_board_card, records::board_card_flipped::kind, &records::board_card_flipped_short::layout});
  return out;
}

// A record of the layout with two entries in each list, a name of two letters in each name
// part and a text of three, as a stream of its own: 253, the code, the payload, 254.
std::vector<std::uint8_t> stream_of(const described& d) {
  record_builder b(*d.layout);
  if (d.sub_kind > 0) b.set(records::deck_head::sub_kind, d.sub_kind);
  for (std::size_t k = 1; k < d.layout->part_count; ++k)
    if (d.layout->parts[k].kind == part_kind::list) b.set(d.layout->parts[k].count, 2);
  for (const record_field& f : d.layout->fields) {
    if (f.kind == field_kind::name) b.set_name(f, "Ab");
    if (f.kind == field_kind::text) b.set_text(f, "xyz");
  }
  std::vector<std::uint8_t> stream = {history_record_mark, static_cast<std::uint8_t>(d.code)};
  const std::vector<std::uint8_t>& payload = b.bytes();
  stream.insert(stream.end(), payload.begin(), payload.end());
  stream.push_back(history_end_mark);
  return stream;
}

}  // namespace

// A field at a wrong offset overlaps another or leaves a byte that no field names: every
// byte of every record belongs to exactly one field, and the walker measures the record
// the builder made.
TEST(HistoryRecords, EveryPayloadByteBelongsToExactlyOneField) {
  for (const described& d : every_layout()) {
    SCOPED_TRACE("code " + std::to_string(d.code) + " sub-kind " + std::to_string(d.sub_kind));
    ASSERT_NE(d.layout, nullptr);
    const std::vector<std::uint8_t> stream = stream_of(d);
    const history_bytes bytes(stream.data(), stream.size());
    history_record record;
    history_fault fault = history_fault::none;
    ASSERT_TRUE(history_record_at(bytes, 0, record, fault)) << static_cast<int>(fault);
    ASSERT_EQ(record.end() + 1, stream.size()) << "the walker measures what the builder wrote";
    const record_reader in(bytes, record);
    ASSERT_EQ(in.layout(), d.layout);

    std::vector<int> owners(record.length, 0);
    for (const record_field& f : d.layout->fields) {
      const bool listed = d.layout->parts[f.part].kind == part_kind::list && f.kind != field_kind::text;
      for (std::size_t entry = 0; entry < (listed ? 2u : 1u); ++entry) {
        std::size_t width = 0;
        switch (f.kind) {
          case field_kind::byte: width = 1; break;
          case field_kind::number: width = 2; break;
          case field_kind::word: width = 4; break;
          case field_kind::name: width = in.bytes(f).size() + 1; break;
          case field_kind::text: width = in.bytes(f).size(); break;
        }
        const std::size_t from = in.offset(f, entry) - record.payload;
        for (std::size_t i = from; i < from + width; ++i) {
          ASSERT_LT(i, owners.size()) << "field at " << int(f.at) << " of part " << int(f.part) << " runs past the record";
          ++owners[i];
        }
      }
    }
    for (std::size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(owners[i], 1) << "payload byte " << i;
  }
}

// The pool fields of hand-written records: where each lies and whether it is one byte. A
// piece new to the board names no pool, whatever its pool byte holds.
TEST(HistoryRecords, PoolFieldsOfHandWrittenRecords) {
  struct pool_case {
    const char* what;
    int code;
    std::vector<std::uint8_t> payload;
    std::vector<std::pair<std::size_t, bool>> pools;  // payload offset, one byte
  };
  const std::vector<pool_case> cases = {
      {"a piece from a pool", 3, {0, 0, 1, 0, 2, 0, 3, 0, 9, 1, 4, 'A', 0, 0}, {{10, true}}},
      {"a new piece", 3, {0, 0, 1, 0, 2, 0, 3, 0, 9, 0, 4, 'A', 0, 0}, {}},
      {"an old removal", 2, {0, 0, 1, 0, 2, 0, 3, 0, 9, 0, 0, 0, 0}, {}},
      {"a piece into a pool", 23, {0, 0, 1, 0, 2, 0, 3, 0, 9, 1, 0, 5, 0, 'F', 0}, {{10, false}}},
      {"a piece deleted", 23, {0, 0, 1, 0, 2, 0, 3, 0, 9, 0, 0, 5, 0, 0}, {}},
      {"a deck shuffled", 15, {255, 0, 2, 2}, {{1, false}}},
      {"a card played from a deck", 15, {0, 0, 2, 5, 0, 7, 0, 20, 1}, {{1, false}}},
      {"a card taken from a deck", 16, {1, 0, 3, 1, 0, 7, 'R', 2, 0, 2}, {{1, false}, {8, false}}},
      {"a card given to a hand", 16, {1, 0, 3, 3, 0, 7, 1, 0, 0, 4}, {{1, false}, {8, false}}},
      {"a hand added", 16, {1, 0, 3, 5, 0, 201}, {{1, false}}},
      {"a card into a hand", 17, {0, 0, 7, 2, 0, 21, 0, 0, 3}, {{7, false}}},
      {"a card flipped", 17, {0, 0, 7, 3, 0, 21, 0, 2}, {}},
      {"a card flipped, older form", 17, {0, 0, 7, 3, 2, 0}, {}},
      {"a piece picked from a pool", 20, {1, 0, 1, 2, 1, 4}, {{5, true}}},
      {"a move", 0, {0, 0, 1, 0, 1, 0, 10, 0, 0, 0, 0, 0, 3, 0, 11}, {}},
  };
  for (const pool_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> stream = {history_record_mark, static_cast<std::uint8_t>(c.code)};
    stream.insert(stream.end(), c.payload.begin(), c.payload.end());
    stream.push_back(history_end_mark);
    const history_bytes bytes(stream.data(), stream.size());
    history_record record;
    history_fault fault = history_fault::none;
    ASSERT_TRUE(history_record_at(bytes, 0, record, fault));
    ASSERT_EQ(record.length, c.payload.size());
    std::vector<record_pool_field> found;
    record_pool_fields(bytes, record, found);
    std::vector<std::pair<std::size_t, bool>> pools;
    for (const record_pool_field& f : found) pools.push_back({f.at - record.payload, f.one_byte()});
    EXPECT_EQ(pools, c.pools);
  }
}

namespace {

using record_bytes::name_field;
using record_bytes::num;
using record_bytes::record;

// A header of slots (class, location, hidden) and the turn, then the records, then 254.
// Each slot holds a piece of the class of the same place in `slot_classes`, or of class 0.
std::vector<std::uint8_t> history_of(const std::vector<int>& slot_locations, const std::vector<record_bytes::bytes>& records,
                                     const std::vector<int>& slot_classes = {}) {
  std::vector<std::uint8_t> out = num(static_cast<int>(slot_locations.size()) + 1);
  for (std::size_t i = 0; i < slot_locations.size(); ++i) {
    const int c = i < slot_classes.size() ? slot_classes[i] : 0;
    const auto slot = record(num(c), num(slot_locations[i]), 0);
    out.insert(out.end(), slot.begin(), slot.end());
  }
  const auto end_slot = record(num(0), num(location_end), 0);
  out.insert(out.end(), end_slot.begin(), end_slot.end());
  const auto turn = num(1);
  out.insert(out.end(), turn.begin(), turn.end());
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  out.push_back(history_end_mark);
  return out;
}

std::vector<int> named_indexes(const history_piece_names& names) {
  std::vector<int> out;
  for (int p = 0; p < static_cast<int>(names.named.size()); ++p)
    if (names_piece(names, p)) out.push_back(p);
  return out;
}

std::vector<int> named_classes(const history_piece_names& names) {
  std::vector<int> out;
  for (int c = 0; c < static_cast<int>(names.classes.size()); ++c)
    if (names_class(names, c)) out.push_back(c);
  return out;
}

}  // namespace

// The pieces and the classes each kind of record names.
TEST(HistoryRecords, PieceAndClassFieldsOfHandWrittenRecords) {
  struct field_case {
    const char* what;
    record_bytes::bytes record;
    std::vector<int> pieces, classes;
  };
  const std::vector<field_case> cases = {
      {"a move of two",
       record(253, 0, 0, num(2), num(1), num(9), num(4), num(30), num(0), num(7), num(31), num(0), num(10)),
       {4, 7},
       {30, 31}},
      {"a combat", record(253, 1, num(1), num(2), num(3), num(32), num(0), num(9), num(5), num(33), num(0), num(9), num(6),
                          num(34), num(0), num(9)),
       {3, 5, 6},
       {32, 33, 34}},
      {"a piece placed", record(253, 3, 0, num(11), num(35), num(0), num(9), 0, 0, name_field("A"), name_field("B")),
       {11},
       {35}},
      {"a piece removed",
       record(253, 23, 0, num(12), num(36), num(0), num(9), 0, num(0), name_field("A"), name_field("B")),
       {12},
       {36}},
      {"a piece flipped", record(253, 4, 0, num(18), num(38), num(0), num(39), num(1), num(9), name_field("A"),
                                 name_field("B"), name_field("C")),
       {18},
       {38, 39}},
      {"a piece's value", record(253, 5, 0, 'U', 1, 0, 0, 0, 1, 1, 0, 0, 0, 2, 1, num(13)), {13}, {}},
      {"a class's value", record(253, 5, 0, 'C', 1, 0, 0, 0, 1, 1, 0, 0, 0, 2, 1, num(13)), {}, {13}},
      {"a class deleted", record(253, 10, num(40), num(3)), {}, {40}},
      {"an order change", record(253, 18, num(14), num(2)), {14, 2}, {}},
      {"a group placed", record(253, 24, num(2), num(9), 0, num(1), num(37), num(2), num(15)), {15}, {37}},
      {"a card played from a deck", record(253, 15, 0, num(0), 5, num(16), num(20), 1), {16}, {}},
      {"a card flipped on the board", record(253, 17, 0, num(17), 3, num(21), 0, 2), {17}, {}},
      {"an auto-reveal lists no piece field", record(253, 19, 0, num(2), 0, 1), {}, {}},
      {"a comment", record(253, 7, 0, 1, num(2), 'h', 'i'), {}, {}},
  };
  for (const field_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> stream = c.record;
    stream.push_back(history_end_mark);
    const history_bytes bytes(stream.data(), stream.size());
    history_record found;
    history_fault fault = history_fault::none;
    ASSERT_TRUE(history_record_at(bytes, 0, found, fault));
    ASSERT_EQ(found.end() + 1, stream.size());
    std::vector<int> pieces, classes;
    record_piece_fields(bytes, found, pieces);
    record_class_fields(bytes, found, classes);
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(classes, c.classes);
  }
}

// The pieces a history names: the header's slots that held a piece (free slots and the end
// slot name none), and every piece field of its records; its extent covers the header's
// slots, the named pieces and the pieces an auto-reveal lists. Records appended are read
// on from where the last reading stopped, with the same result as a reading afresh, and a
// history cut short names only what is left.
TEST(HistoryRecords, WhichPiecesAHistoryNames) {
  const auto placed = [](int p) {
    return record(253, 3, 0, num(p), num(0), num(0), num(9), 0, 0, name_field("A"), name_field("B"));
  };
  const auto value_of = [](char scope, int index) { return record(253, 5, 0, scope, 1, 0, 0, 0, 1, 1, 0, 0, 0, 2, 1, num(index)); };
  const std::vector<int> slots = {14, location_free, location_in_pool_history, 20};
  history_buffer = history_of(slots, {});
  EXPECT_EQ(named_indexes(history_named_pieces()), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(history_named_pieces().extent, 4);

  history_buffer = history_of(slots, {value_of('C', 30), value_of('U', 6), placed(9)});
  EXPECT_EQ(named_indexes(history_named_pieces()), (std::vector<int>{0, 2, 3, 6, 9}));
  EXPECT_EQ(history_named_pieces().extent, 10);

  // A record appended: read on, as afresh.
  const auto reveal = record(253, 25, 0, num(12), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  history_buffer.pop_back();
  history_buffer.insert(history_buffer.end(), reveal.begin(), reveal.end());
  history_buffer.push_back(history_end_mark);
  const auto p11 = placed(11);
  history_buffer.pop_back();
  history_buffer.insert(history_buffer.end(), p11.begin(), p11.end());
  history_buffer.push_back(history_end_mark);
  EXPECT_EQ(named_indexes(history_named_pieces()), (std::vector<int>{0, 2, 3, 6, 9, 11}));
  EXPECT_EQ(history_named_pieces().extent, 12) << "the auto-reveal's twelve pieces";

  // The same bytes with one record changed in place, and the history cut after its header.
  history_buffer = history_of(slots, {value_of('C', 30), value_of('U', 7), placed(9)});
  EXPECT_EQ(named_indexes(history_named_pieces()), (std::vector<int>{0, 2, 3, 7, 9}));
  history_buffer = history_of(slots, {});
  EXPECT_EQ(named_indexes(history_named_pieces()), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(history_named_pieces().extent, 4);
  // No header: the old games' lone end mark names nothing.
  history_buffer = {history_end_mark};
  EXPECT_TRUE(named_indexes(history_named_pieces()).empty());
  EXPECT_EQ(history_named_pieces().extent, 0);
  // Its first record brings a header with it: no continuation of the lone mark, read whole.
  history_buffer = history_of(slots, {placed(9)});
  EXPECT_EQ(named_indexes(history_named_pieces()), (std::vector<int>{0, 2, 3, 9}));
  EXPECT_EQ(history_named_pieces().extent, 10);
  history_buffer.clear();
}

// The classes a history names: the classes of the header's slots that held a piece (a free
// slot's class names none), and every class field of its records, a class's value change
// among them but not a piece's. Records appended are read on from where the last reading
// stopped; a history cut short names only what is left.
TEST(HistoryRecords, WhichClassesAHistoryNames) {
  const std::vector<int> slots = {14, location_free, location_in_pool_history}, slot_classes = {5, 6, 7};
  const auto value_of = [](char scope, int index) { return record(253, 5, 0, scope, 1, 0, 0, 0, 1, 1, 0, 0, 0, 2, 1, num(index)); };
  const auto move_of_class = [](int c) {
    return record(253, 0, 0, num(1), num(1), num(9), num(0), num(c), num(0), num(10));
  };
  const auto deleted = [](int c) { return record(253, 10, num(c), num(3)); };
  history_buffer = history_of(slots, {}, slot_classes);
  EXPECT_EQ(named_classes(history_named_pieces()), (std::vector<int>{5, 7}));

  history_buffer = history_of(slots, {value_of('C', 30), value_of('U', 6), move_of_class(31), deleted(40)}, slot_classes);
  EXPECT_EQ(named_classes(history_named_pieces()), (std::vector<int>{5, 7, 30, 31, 40}));
  // A deletion appended: read on, as afresh.
  const auto more = deleted(41);
  history_buffer.pop_back();
  history_buffer.insert(history_buffer.end(), more.begin(), more.end());
  history_buffer.push_back(history_end_mark);
  EXPECT_EQ(named_classes(history_named_pieces()), (std::vector<int>{5, 7, 30, 31, 40, 41}));

  history_buffer = history_of(slots, {}, slot_classes);
  EXPECT_EQ(named_classes(history_named_pieces()), (std::vector<int>{5, 7}));
  history_buffer = {history_end_mark};
  EXPECT_TRUE(named_classes(history_named_pieces()).empty());
  history_buffer.clear();
}

// An order change shifts every record between its two places by one: each of them is
// named, whichever way the move went, whether read afresh or on from an earlier reading.
TEST(HistoryRecords, AnOrderChangeNamesEveryRecordItShifted) {
  const std::vector<int> slots = {14, location_free, 20};
  struct order_case {
    const char* what;
    int from, to;
    std::vector<int> named;
  };
  const order_case cases[] = {
      {"up the array", 7, 4, {0, 2, 4, 5, 6, 7}},
      {"down the array", 4, 7, {0, 2, 4, 5, 6, 7}},
      {"over the header's free slot", 5, 0, {0, 1, 2, 3, 4, 5}},
  };
  for (const order_case& c : cases) {
    SCOPED_TRACE(c.what);
    history_buffer = history_of(slots, {record(253, 18, num(c.from), num(c.to))});
    EXPECT_EQ(named_indexes(history_named_pieces()), c.named);
    EXPECT_EQ(history_named_pieces().extent, std::max(c.from, c.to) + 1);
    // Read on: the header alone first, then the order change appended.
    history_buffer = history_of(slots, {});
    EXPECT_EQ(named_indexes(history_named_pieces()), (std::vector<int>{0, 2}));
    history_buffer = history_of(slots, {record(253, 18, num(c.from), num(c.to))});
    EXPECT_EQ(named_indexes(history_named_pieces()), c.named);
  }
  history_buffer.clear();
}
