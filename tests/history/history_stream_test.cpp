// The action history stream: its header, the append of a record, the player byte, and
// the walk through it record by record, on whole and on damaged histories.
#include "history/history_services.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/players.h"
#include "data/turns.h"
#include "tests/support/ui_test.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// A few lines of a byte writer for histories, as their layouts are written.
struct stream_writer {
  // Bytes written so far; tests compare this vector whole against history_buffer or hand it to
  // check_history and history_walker.
  bytes out;
  stream_writer& byte(int b) {
    out.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  // Writes each value as a single byte, for marks and bytes that are not in the two-byte num form,
  // such as the 0xFF run standing for -2 in the value-change case.
  stream_writer& raw(std::initializer_list<int> list) {
    for (int b : list) byte(b);
    return *this;
  }
  // Two bytes, high then low in base 250: 257 gives 1, 7 and 1234 gives 4, 234. The low byte is
  // always under 250, so it can never be 253 or 254, while the high byte reaches 252 for 63000 and
  // 63001.
  stream_writer& num(int n) { return byte(n / 250).byte(n % 250); }
  // A name as records keep it: up to its zero, no zero at 25 bytes.
  stream_writer& name(const std::string& text) {
    for (char c : text) byte(static_cast<unsigned char>(c));
    // Only a name shorter than 25 bytes gets the zero: "Foot" takes 5 bytes, and a 25-byte name
    // takes exactly 25.
    return text.size() < 25 ? byte(0) : *this;
  }
  // A record starts with the mark 253 and then its code byte; the payload follows with no length
  // in front, so a reader sizes it from the code's own layout.
  stream_writer& record(int code) { return byte(253).byte(code); }
  // The 254 end mark, written once after the last record.
  stream_writer& end() { return byte(254); }
};

// The header of a game whose only slot is the end record, at turn 0.
bytes empty_header() { return {0, 1, 0, 0, 252, 0, 0, 0, 0}; }

// A writer that starts with the empty header, so record() and end() build a whole stream behind
// it.
stream_writer with_header() {
  stream_writer w;
  w.out = empty_header();
  return w;
}

// Seven bytes holding 254 and 253, so name() adds a zero and it takes 8.
std::string name_with_marks() { return std::string("Th\xFE") + "rn \xFD"; }  // 254 and 253 inside
// Exactly 25 bytes, so name() writes no zero after it.
std::string name_of_25() { return std::string("Twenty-five characters \xFE!"); }

// One record of every code and card sub-kind, each with the payload length its layout
// gives, counts and names included.
struct record_case {
  // Label passed to SCOPED_TRACE, so a failure names its case.
  const char* what;
  int code;
  // The payload length the walker should report; EveryCodeIsSizedByItsOwnCounts checks it against
  // payload.size(), so the arithmetic in the table is guarded.
  std::size_t length;
  bytes payload;
};

std::vector<record_case> record_cases() {
  // A fresh writer for each payload, so no case starts with another's bytes.
  auto p = [] { return stream_writer{}; };
  return {
      {"move of 2 pieces over 3 steps", 0, 7 + 12 + 6,
       p().byte(0).num(2).num(3).num(10).num(0).num(0).num(3).num(1).num(1).num(4).num(11).num(12).num(13).out},
      {"combat of 1 attacker and 2 defenders", 1, 4 + 24,
       p().num(1).num(2).num(0).num(0).num(3).num(10).num(1).num(1).num(4).num(11).num(2).num(1).num(4).num(11).out},
      {"old removal with names holding 253 and 254", 2, 11 + 8 + 5,
       p().byte(0).num(0).num(0).num(3).num(12).byte(0).byte(0).name(name_with_marks()).name("Foot").out},
      {"piece added, a name of exactly 25 bytes", 3, 11 + 25 + 8,
       p().byte(1).num(1).num(1).num(4).num(14).byte(1).byte(0).name(name_of_25()).name(name_with_marks()).out},
      {"class change, an empty name last", 4, 13 + 2 + 25 + 1,
       p().byte(0).num(0).num(0).num(3).num(1).num(4).num(12).name("A").name(name_of_25()).name("").out},
      {"value change from -2 to raw marks", 5, 15,
       p().byte(0).byte('U').byte(2).raw({0xFF, 0xFF, 0xFF, 0xFE}).byte(1).raw({0xFD, 0xFE, 0xFD, 0xFE}).byte(2).num(1).out},
      {"die roll of 3 dice", 6, 5 + 6, p().num(3).num(6).num(1).num(6).num(3).byte(0).out},
      {"comment whose text holds the marks", 7, 4 + 5, p().byte(255).byte(1).num(5).raw({'a', 254, 253, 254, 254}).out},
      {"empty comment", 7, 4, p().byte(250).byte(1).num(0).out},
      {"multiple combats begin", 8, 2, p().num(2).out},
      {"multiple combats end", 9, 0, {}},
      {"class deleted", 10, 4, p().num(2).num(5).out},
      {"move reveals 2 pieces", 11, 2 + 6, p().byte(254).byte(2).byte(1).num(1).byte(255).num(0).out},
      {"value change reveals nothing", 12, 2, p().byte(0).byte(0).out},
      {"hidden state change by the visitor", 13, 5, p().byte(255).num(1).byte(2).byte(0).out},
      {"pool deleted", 14, 4, p().num(1).num(2).out},
      {"deck added", 15, 7, p().byte(255).num(2).byte(1).num(10).byte(3).out},
      {"deck shuffled", 15, 4, p().byte(0).num(2).byte(2).out},
      {"deck sorted", 15, 9, p().byte(0).num(2).byte(3).num(4).num(10).byte(1).out},
      {"cards dealt", 15, 8, p().byte(0).num(2).byte(4).num(6).byte(0).byte(2).out},
      {"card played from a deck", 15, 9, p().byte(0).num(2).byte(5).num(7).num(20).byte(1).out},
      {"card taken from a deck", 16, 10, p().byte(1).num(3).byte(1).num(7).byte('R').byte(2).num(2).out},
      {"card returned to a deck", 16, 10, p().byte(1).num(3).byte(2).num(7).byte(0).byte(0).num(2).out},
      {"card given to a hand", 16, 10, p().byte(1).num(3).byte(3).num(7).byte(1).byte(0).num(4).out},
      {"card taken from a hand", 16, 10, p().byte(1).num(3).byte(4).num(7).byte(2).byte(2).num(4).out},
      {"hand added", 16, 6, p().byte(1).num(3).byte(5).num(201).out},
      {"card played from a hand", 16, 9, p().byte(1).num(3).byte(6).num(7).num(21).byte(0).out},
      {"board card into a deck", 17, 9, p().byte(0).num(7).byte(1).num(21).byte(2).num(2).out},
      {"board card into a hand", 17, 9, p().byte(0).num(7).byte(2).num(21).byte(0).num(3).out},
      {"card flipped", 17, 8, p().byte(0).num(7).byte(3).num(21).byte(0).byte(2).out},
      {"card flipped, the short form of older games", 17, 6, p().byte(0).num(7).byte(3).byte(2).byte(0).out},
      {"piece order change", 18, 4, p().num(0).num(1).out},
      {"auto-reveal by line of sight", 19, 3 + 3, p().byte(0).num(3).byte(0).byte(2).byte(1).out},
      {"pool pick", 20, 6, p().byte(1).num(1).byte(2).byte(1).byte(0).out},
      {"pool return", 21, 6, p().byte(1).num(1).byte(2).byte(0).byte(0).out},
      {"game saved", 22, 0, {}},
      {"piece removed", 23, 12 + 5 + 8, p().byte(0).num(0).num(0).num(3).num(12).byte(1).num(0).name("Foot").name(name_with_marks()).out},
      {"group of 2 entries placed", 24, 9 + 8, p().num(3).num(15).byte(255).num(2).num(0).num(2).num(1).num(1).num(2).out},
      {"auto-reveal by range", 25, 3 + 2, p().byte(0).num(2).byte(1).byte(0).out},
  };
}

// SetUp resets the game data and sets game_changed to 0, so each test sees the empty history and
// can see whether an append set the flag.
class HistoryStreamTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    game_changed = 0;
  }

  // A piece record: class, location, hidden byte, in a pool or not.
  static void put_piece(int index, int class_index, int location, int hidden, bool in_pool = false) {
    // Growing to index + 2 leaves one more element past the piece, marked location_end, and sets
    // piece_count to index + 1: index 5 on an empty array gives 7 elements, element 6 the end, a
    // count of 6. A smaller index in an array already long enough changes neither the size nor the
    // count.
    if (static_cast<std::size_t>(index) + 1 >= piece_array.size()) {
      piece_array.resize(static_cast<std::size_t>(index) + 2);
      piece_array.back().location = location_end;
      piece_count = index + 1;
    }
    piece_struct& p = piece_array[static_cast<std::size_t>(index)];
    p.class_index = class_index;
    p.location = location;
    p.hidden = static_cast<std::uint8_t>(hidden);
    p.flags = in_pool ? flag_in_pool : 0;
  }
};

// ---- the header ----------------------------------------------------------------------

TEST_F(HistoryStreamTest, StartHistoryWritesEverySlotAndTheTurn) {
  // A new game: the end record alone, turn 0.
  EXPECT_EQ(history_buffer, bytes({0, 1, 0, 0, 252, 0, 0, 0, 0, 254}));

  // On the board, hidden, a free slot, in a pool (its pool index not written), a record
  // freed from a pool with its flag kept (a deleted class's piece: in no pool), indexes
  // past 250, then the end record.
  put_piece(0, 0, 10, 0);
  // The class 300 and the location 1234 are past 250, so both need the high byte: 1, 50 and 4,
  // 234.
  put_piece(1, 300, 1234, 2);
  put_piece(2, 0, location_free, 0);
  // Expected as location 63002 with its hidden byte 1, not its location 1.
  put_piece(3, 2, 1, 1, true);
  // A free record with the pool flag still set is expected as location 63001, the same as the
  // plain free slot at index 2.
  put_piece(4, 3, location_free, 0, true);
  put_piece(5, 1, 11, 0);
  // 257 needs both bytes of the turn: 1, 7.
  game_turn = 257;
  start_history();
  EXPECT_EQ(history_buffer, (stream_writer{}
                                 .num(7)
                                 .num(0).num(10).byte(0)
                                 .num(300).num(1234).byte(2)
                                 .num(0).num(63001).byte(0)
                                 .num(2).num(63002).byte(1)
                                 .num(3).num(63001).byte(0)
                                 .num(1).num(11).byte(0)
                                 .num(0).num(63000).byte(0)
                                 .num(257)
                                 .end()
                                 .out));

  // A restart throws the records away.
  const bytes header = history_buffer;
  // The append returns a payload offset, or -1 when it refuses, so a non-negative value means the
  // record is in the buffer.
  ASSERT_GE(append_history_record(2, 18), 0);
  start_history();
  EXPECT_EQ(history_buffer, header);
}

// The append before reset_game_data puts a record in the stream, so the comparison that follows
// shows the reset dropped it.
TEST_F(HistoryStreamTest, ANewGamesHistoryIsItsHeaderAlone) {
  // Whatever the game before held, pieces and records, is gone.
  put_piece(0, 3, 5, 1);
  game_turn = 9;
  start_history();
  append_history_record(0, 22);
  reset_game_data();
  EXPECT_EQ(game_turn, 0) << "a new game starts at turn 0";
  EXPECT_EQ(history_buffer, bytes({0, 1, 0, 0, 252, 0, 0, 0, 0, 254}));
  history_walker walk(history_buffer);
  history_record r;
  // With no records the first next() is already false, and the walker counts the end record as the
  // header's one slot.
  EXPECT_FALSE(walk.next(r));
  EXPECT_TRUE(walk.at_end());
  EXPECT_EQ(walk.slot_count(), 1);
  EXPECT_EQ(walk.starting_turn(), 0);
}

// ---- the append ----------------------------------------------------------------------

TEST_F(HistoryStreamTest, AnAppendPutsItsRecordWhereTheEndMarkStood) {
  const bytes header = empty_header();
  // The offset is that of the payload: the mark goes where the end mark stood (offset 9 behind the
  // empty header), the code at 10, the payload at 11.
  const int at = append_history_record(3, 13);
  EXPECT_EQ(at, static_cast<int>(header.size()) + 2);
  // The payload is left zero-filled for the caller to write into, and a new end mark follows it.
  EXPECT_EQ(history_buffer, (with_header().record(13).raw({0, 0, 0}).end().out));
  EXPECT_EQ(game_changed, 1);

  // No payload: 253, 22, 254 in place of the old end mark; the offset is the end mark's.
  const std::size_t before = history_buffer.size();
  // The old end mark sits at before - 1 and becomes the 253, the code goes at before, so a payload
  // would start at before + 1; with the stream at 15 bytes the append returns 16.
  EXPECT_EQ(append_history_record(0, 22), static_cast<int>(before) + 1);
  // Only two bytes are added: the end mark is reused as the 253, then come the code and a new end
  // mark.
  EXPECT_EQ(history_buffer.size(), before + 2);
  EXPECT_EQ(bytes(history_buffer.end() - 3, history_buffer.end()), bytes({253, 22, 254}));
}

TEST_F(HistoryStreamTest, PayloadsHoldingTheMarksDoNotEndTheStream) {
  // Every record of the table appended and filled in turn; each append lands behind the
  // last, whatever 253 and 254 the payloads before it hold.
  stream_writer expected = with_header();
  for (const record_case& c : record_cases()) {
    SCOPED_TRACE(c.what);
    // Each payload is copied in only after its append, so every later append runs on a buffer
    // already holding those marks.
    const int at = append_history_record(static_cast<int>(c.payload.size()), c.code);
    ASSERT_EQ(at, static_cast<int>(expected.out.size()) + 2);
    std::copy(c.payload.begin(), c.payload.end(), history_buffer.begin() + at);
    // The expectation is built without its end mark, so its size plus 2 is where the next payload
    // must start.
    expected.record(c.code).out.insert(expected.out.end(), c.payload.begin(), c.payload.end());
  }
  EXPECT_EQ(history_buffer, expected.end().out);

  // And the walk finds every one of them whole.
  history_walker walk(history_buffer);
  history_record r;
  for (const record_case& c : record_cases()) {
    SCOPED_TRACE(c.what);
    // ASSERT rather than EXPECT: once a record is sized wrong, every later record is read out of
    // line.
    ASSERT_TRUE(walk.next(r));
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.length, c.length);
  }
  EXPECT_FALSE(walk.next(r));
  EXPECT_TRUE(walk.at_end());
}

TEST_F(HistoryStreamTest, AStreamWithoutItsHeaderGetsItBeforeTheFirstRecord) {
  put_piece(0, 1, 7, 0);
  game_turn = 2;
  // One piece slot, the end record's slot, then turn 2: 2 + 5 + 5 + 2 = 14 bytes, so the payload
  // is expected at 16.
  const bytes header = stream_writer{}.num(2).num(1).num(7).byte(0).num(0).num(63000).byte(0).num(2).out;
  struct Case {
    const char* what;
    bytes stream;
  };
  // An empty buffer and the lone 254 are both taken as having no header, and each gets one built
  // from the pieces and turn first.
  const Case cases[] = {{"no stream at all", {}}, {"the lone end mark of an old game", {254}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    history_buffer = c.stream;
    const int at = append_history_record(2, 18);
    EXPECT_EQ(at, static_cast<int>(header.size()) + 2);
    stream_writer expected;
    expected.out = header;
    EXPECT_EQ(history_buffer, expected.record(18).raw({0, 0}).end().out);
    // The stream opens with the high byte of the slot count, never with a record mark.
    EXPECT_NE(history_buffer[0], 253);
  }
}

// A piece just made and not yet placed is a free record at the array's end: the header
// the first record brings has no slot for it (a game saved then and opened again holds no
// such record), yet the record stays, for the caller to place the piece in it.
TEST_F(HistoryStreamTest, AHeaderBroughtByTheFirstRecordLeavesAPieceJustMadeInItsRecord) {
  put_piece(0, 1, 7, 0);
  history_buffer = {254};
  // add_piece is expected to return the index of the new record, next to piece 0.
  const int made = add_piece();
  ASSERT_EQ(made, 1);
  ASSERT_EQ(piece_array[1].location, location_free) << "not placed yet";
  ASSERT_GE(append_history_record(2, 18), 0);
  // history_buffer[1] is the low byte of the slot count.
  EXPECT_EQ(history_buffer[1], 2) << "the first piece's slot and the end record's";
  EXPECT_EQ(piece_count, 2) << "the new record kept";
  EXPECT_EQ(piece_array[2].location, location_end);
}

// The first append gives the stream a record; game_changed is then cleared so a refusal that set
// it would show.
TEST_F(HistoryStreamTest, AnAppendThatCannotBeAStreamRecordIsRefused) {
  append_history_record(0, 22);
  game_changed = 0;
  const bytes before = history_buffer;
  // A negative length, the codes 26 and 253, and a negative code each return -1 and leave both the
  // buffer and game_changed as they were.
  EXPECT_EQ(append_history_record(-1, 7), -1);
  EXPECT_EQ(append_history_record(0, 26), -1);
  EXPECT_EQ(append_history_record(0, 253), -1);
  EXPECT_EQ(append_history_record(0, -1), -1);
  EXPECT_EQ(history_buffer, before);
  EXPECT_EQ(game_changed, 0);
}

TEST_F(HistoryStreamTest, ThePlayerByteIsNeverTheEndMark) {
  struct Case {
    int player;
    int byte;
  };
  // Any negative player is written as 255; 0 to 200 are written as themselves.
  const Case cases[] = {{-2, 255}, {-1, 255}, {0, 0}, {7, 7}, {200, 200}};
  const int logged_on = current_player;
  for (const Case& c : cases) {
    current_player = c.player;
    EXPECT_EQ(history_player_byte(), c.byte) << "player " << c.player;
  }
  // The global is put back so later tests see the logged-on player.
  current_player = logged_on;
}

// ---- the walk ------------------------------------------------------------------------

TEST_F(HistoryStreamTest, EveryCodeIsSizedByItsOwnCounts) {
  for (const record_case& c : record_cases()) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.payload.size(), c.length) << "the case's own bytes";
    // Alone behind a header, and followed by another record.
    bytes alone = with_header().record(c.code).out;
    alone.insert(alone.end(), c.payload.begin(), c.payload.end());
    // Copied before the end mark goes on, so followed gets the game-saved record and its end
    // instead.
    bytes followed = alone;
    alone.push_back(254);
    followed.insert(followed.end(), {253, 22, 254});

    const history_check one = check_history(alone);
    EXPECT_EQ(one.fault, history_fault::none);
    EXPECT_EQ(one.records, 1u);
    // at is the offset of the end mark, the stream's last byte.
    EXPECT_EQ(one.at, alone.size() - 1);

    history_walker walk(followed);
    history_record r;
    ASSERT_TRUE(walk.next(r));
    // The first record's mark sits right behind the 9-byte header, and its payload two bytes after
    // that.
    EXPECT_EQ(r.mark, empty_header().size());
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.payload, r.mark + 2);
    EXPECT_EQ(r.length, c.length);
    ASSERT_TRUE(walk.next(r));
    EXPECT_EQ(r.code, 22);
    EXPECT_FALSE(walk.next(r));
    EXPECT_TRUE(walk.at_end());
  }
}

TEST_F(HistoryStreamTest, TheHeaderIsReadAndTheLoneEndMarkHasNone) {
  const bytes lone_mark = {254};
  history_walker lone(lone_mark);
  EXPECT_FALSE(lone.has_header());
  // With no header the walker still reports one slot and turn 0, and records would start at offset
  // 0.
  EXPECT_EQ(lone.slot_count(), 1);
  EXPECT_EQ(lone.starting_turn(), 0);
  EXPECT_EQ(lone.first_record(), 0u);
  history_record r;
  EXPECT_FALSE(lone.next(r));
  EXPECT_TRUE(lone.at_end());

  // Turn 260 is written 1, 10; the header is 2 + 5 + 5 + 2 = 14 bytes, which is where the mark of
  // record 22 is expected.
  const bytes two = stream_writer{}.num(2).num(1).num(7).byte(0).num(0).num(63000).byte(0).num(260).record(22).end().out;
  history_walker walk(two);
  EXPECT_TRUE(walk.has_header());
  EXPECT_EQ(walk.slot_count(), 2);
  EXPECT_EQ(walk.starting_turn(), 260);
  EXPECT_EQ(walk.first_record(), 14u);
  ASSERT_TRUE(walk.next(r));
  EXPECT_EQ(r.mark, 14u);
}

TEST_F(HistoryStreamTest, ADamagedHistoryIsReportedWhereItBreaks) {
  const std::size_t h = empty_header().size();
  struct Case {
    const char* what;
    bytes stream;
    history_fault fault;
    std::size_t at;
    std::size_t records;
  };
  // In these cases at is 0 for header faults, the offending mark for a fault inside a record, and
  // otherwise the offset where the next record or the end mark should have stood. records counts
  // only the records read whole before the break.
  const Case cases[] = {
      {"nothing at all", {}, history_fault::empty, 0, 0},
      {"a slot count cut short", {0}, history_fault::header_cut_short, 0, 0},
      {"slots cut short", {0, 3, 0, 0, 0, 10, 0, 254}, history_fault::header_cut_short, 0, 0},
      {"no starting turn", {0, 1, 0, 0, 252, 0, 0, 254}, history_fault::header_cut_short, 0, 0},
      {"no slot at all", {0, 0, 0, 0, 254}, history_fault::no_slots, 0, 0},
      {"a record written before the header", {253, 22, 254}, history_fault::no_header, 0, 0},
      {"the header without its end mark", empty_header(), history_fault::no_end_mark, h, 0},
      {"a record without its end mark", with_header().record(22).out, history_fault::no_end_mark, h + 2, 1},
      {"a mark without its code", with_header().byte(253).out, history_fault::payload_cut_short, h, 0},
      {"a payload cut short", with_header().record(13).raw({255, 0, 1}).out, history_fault::payload_cut_short, h, 0},
      {"the end mark taken into a payload", with_header().record(10).raw({0, 2, 0}).end().out,
       history_fault::no_end_mark, h + 6, 1},
      {"a code above 25", with_header().record(26).end().out, history_fault::unknown_code, h, 0},
      {"the code 255", with_header().record(22).record(255).end().out, history_fault::unknown_code, h + 2, 1},
      {"a deck action of sub-kind 6", with_header().record(15).byte(0).num(1).byte(6).end().out,
       history_fault::unknown_code, h, 0},
      {"a board card of sub-kind 0", with_header().record(17).byte(0).num(1).byte(0).num(3).byte(0).num(1).end().out,
       history_fault::unknown_code, h, 0},
      {"a move counting more pieces than follow", with_header().record(0).byte(0).num(1000).num(1).num(3).num(4).end().out,
       history_fault::payload_cut_short, h, 0},
      {"a move whose counts are cut off", with_header().record(0).byte(0).num(1).end().out,
       history_fault::payload_cut_short, h, 0},
      {"a comment longer than the stream", with_header().record(7).byte(0).byte(1).num(60000).raw({'a', 'b'}).end().out,
       history_fault::payload_cut_short, h, 0},
      {"a reveal of 255 pieces with one there", with_header().record(11).byte(0).byte(255).byte(0).num(1).end().out,
       history_fault::payload_cut_short, h, 0},
      {"a group of more entries than follow", with_header().record(24).num(2).num(3).byte(0).num(40).num(0).end().out,
       history_fault::payload_cut_short, h, 0},
      {"an auto-reveal of more pieces than follow", with_header().record(19).byte(0).num(9).raw({0, 0}).end().out,
       history_fault::payload_cut_short, h, 0},
      {"a name running into the end", with_header().record(3).raw({0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 0}).raw({'a', 'b'}).end().out,
       history_fault::payload_cut_short, h, 0},
      {"a short flip cut short", with_header().record(17).byte(0).num(1).byte(3).byte(2).out,
       history_fault::payload_cut_short, h, 0},
      {"a byte where a record must begin", with_header().record(22).byte(7).end().out,
       history_fault::not_a_record_mark, h + 2, 1},
      {"bytes after the end mark", with_header().end().record(22).end().out, history_fault::bytes_after_end, h, 0},
      {"the lone end mark followed by more", {254, 254}, history_fault::bytes_after_end, 0, 0},
      // Marks inside payloads are no damage.
      {"253 and 254 ending a comment", with_header().record(7).byte(0).byte(1).num(2).raw({253, 254}).end().out,
       history_fault::none, h + 8, 1},
      {"the short flip last", with_header().record(17).byte(0).num(1).byte(3).byte(2).byte(0).end().out,
       history_fault::none, h + 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const history_check check = check_history(c.stream);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.at, c.at);
    EXPECT_EQ(check.records, c.records);
    // Whatever the fault, at never points past the bytes given.
    EXPECT_LE(check.at, c.stream.size());
  }
}

// Each record of the table is put behind the header once, in order, and the stream is closed with
// one end mark.
TEST_F(HistoryStreamTest, EveryCutOfAWholeHistoryIsDamaged) {
  // However a whole history is cut, the walk stops inside what is left and reports it.
  stream_writer w = with_header();
  for (const record_case& c : record_cases()) {
    w.record(c.code);
    w.out.insert(w.out.end(), c.payload.begin(), c.payload.end());
  }
  const bytes whole = w.end().out;
  ASSERT_EQ(check_history(whole).fault, history_fault::none);
  ASSERT_EQ(check_history(whole).records, record_cases().size());
  // n stops short of the whole size, so every prefix lacks at least the end mark; n = 0 is the
  // empty stream.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    const history_check check = check_history(bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_NE(check.fault, history_fault::none) << "cut at " << n;
    // The reported offset must lie inside the prefix, never in the bytes that were cut off.
    EXPECT_LE(check.at, n);
  }
}

}  // namespace
