// The recorders, byte by byte: each appends exactly its record behind the history's last
// record, with the end mark behind it, and every record it writes walks by its own counts.
#include "history/recorders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/turns.h"
#include "history/history_services.h"
#include "data/history_walk.h"
#include "play/play_state.h"
#include "app/app_state.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/popup_menus_steps.h"
#include "data/preferences.h"
#include "tests/support/record_bytes.h"
#include "tests/support/main_window_test.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

using namespace record_bytes;
// A zero-ended name as a record holds it (a std::string, so it may hold a zero).
std::string z(const std::string& name) { return name + std::string(1, '\0'); }

// Names that hold the bytes of the record and end marks, and names of the full 25 bytes.
const std::string marks_class_name = "\xFD\xFE" "Armor";
const std::string marks_piece_name = "\xFE\xFD" "Tank";
// Exactly 25 bytes each, these names fill their fields to the end, so the records carry them with
// no zero after.
const std::string long_class_name = "ABCDEFGHIJKLMNOPQRSTUVWXY";
const std::string long_piece_name = "abcdefghijklmnopqrstuvwxy";

// Pools of the game: a deck, a hand and a force pool.
constexpr int deck = 0, hand = 1, force_pool = 2;
// Pieces: 0 "Rifles" (class 0, cell 14, information hidden), 1 the marks name (class 1,
// cell 300, shown), 2 the 25-byte name (class 2, cell 15, hidden), 3 a card face down on
// cell 16, 4 a card in the deck.
constexpr int rifles = 0, tank = 1, scouts = 2, board_card = 3, deck_card = 4;

// The codes of the history's records, walked by their own counts to the end mark.
std::vector<int> walked_codes_of_history() {
  // Each next() fills r with one record. Names, texts and values in these tests hold 253 and 254,
  // so a walk that reaches the end here has stepped over them by the records' counts.
  history_walker walk{history_stream()};
  history_record r;
  std::vector<int> codes;
  while (walk.next(r)) codes.push_back(r.code);
  // A walk that stops early, on bytes it cannot take as a record, fails here and reports the
  // position it reached.
  EXPECT_TRUE(walk.at_end()) << "the walk stopped at " << walk.position();
  return codes;
}

// Each test starts from the game SetUp builds. Tests that run many cases call fresh_game again
// before each one, so every case starts from the same bytes.
class RecordersTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fresh_game();
  }

  // The test game, its history just started, nothing changed yet.
  static void fresh_game() {
    // The globals are cleared before make_game builds on them. start_history then writes the
    // header that records_so_far keeps as the bytes before. game_changed is cleared last, so a 1
    // afterwards comes from the recorder alone.
    reset_game_data();
    reset_play_state();
    placement_list.clear();
    make_game();
    start_history();
    game_changed = 0;
  }

  static void make_game() {
    auto make_class = [](const std::string& name, int symbol) {
      // Zero-initialised, so a name shorter than its field ends in zeros, while a 25-byte name
      // leaves none.
      class_struct k{};
      std::memcpy(k.name, name.data(), name.size());
      k.symbol = symbol;
      k.hidden_symbol = no_hidden_symbol;
      return k;
    };
    // class_array.back() is read before the assignment replaces the array, so the old end record
    // stays last. Symbol 260 does not fit one byte, so its num carries a high byte.
    class_array = {make_class("Infantry", 3), make_class(marks_class_name, 260), make_class(long_class_name, 7),
                   make_class("Cards", 1), class_array.back()};
    // Class 3 is the card class, the class of pieces 3 and 4.
    class_array[3].value_kinds[0] = card_value_kind;

    auto make_piece = [](const std::string& name, int class_index, int location, int hidden) {
      piece_struct p{};
      std::memcpy(p.name, name.data(), name.size());
      p.class_index = class_index;
      p.location = location;
      p.hidden = static_cast<std::uint8_t>(hidden);
      return p;
    };
    // Taken before the assignment, which would otherwise drop the array's end record.
    piece_struct end = piece_array.back();
    // Hidden states in order are 1, 0, 2, 2, 0: the five bytes the reveal records list.
    piece_array = {make_piece("Rifles", 0, 14, 1), make_piece(marks_piece_name, 1, 300, 0),
                   make_piece(long_piece_name, 2, 15, 2), make_piece("Ace", 3, 16, 2), make_piece("King", 3, deck, 0), end};
    // With the in-pool flag, the deck card's location 0 is the deck's pool number, not a cell.
    piece_array[deck_card].flags = flag_in_pool;
    // The five pieces before the end record.
    piece_count = 5;

    auto make_pool = [](const char* name, std::uint8_t kind) {
      pool_struct p{};
      std::memcpy(p.name, name, std::strlen(name));
      p.kind = kind;
      p.deck_state = location_end;
      return p;
    };
    pool_struct pool_end = pool_array.back();
    // The force pool's kind is 0, neither deck nor hand.
    pool_array = {make_pool("Draw", pool_kind_deck), make_pool("Red hand", pool_kind_hand), make_pool("Reserve", 0), pool_end};
    // The deck holds its one card, piece 4.
    pool_array[deck].piece_count = 1;
    // Most records carry this 5 as their player byte.
    current_player = 5;
  }

  // The history's bytes before its end mark.
  static bytes records_so_far() { return bytes(history_buffer.begin(), history_buffer.end() - 1); }

  // The history is what it was before, then exactly `appended`, then the end mark.
  static void expect_appended(const bytes& before, const bytes& appended) {
    // The bytes before, then the record, then the end mark 254.
    bytes expected = before;
    expected.insert(expected.end(), appended.begin(), appended.end());
    expected.push_back(254);
    // The message prints what was appended. min keeps the start inside the buffer if the history
    // came out shorter than it was.
    EXPECT_EQ(history_buffer, expected) << "appended: " << testing::PrintToString(bytes(history_buffer.begin() + static_cast<std::ptrdiff_t>(std::min(before.size(), history_buffer.size())), history_buffer.end()));
  }

  // Every record walks by its own counts to the end mark; the codes in order.
  static std::vector<int> walked_codes() { return walked_codes_of_history(); }
};

// One recorder call and the record it must append. expected[0] is the mark and expected[1] the
// code, the one code the walk must then find.
struct Case {
  const char* name;
  std::function<void()> act;
  bytes expected;  // the record: mark, code, payload
};

TEST_F(RecordersTest, EveryRecorderAppendsItsExactRecord) {
  // Raw four-byte values, passed as they are to the value recorder.
  const std::uint8_t minus_two[4] = {0xFF, 0xFF, 0xFF, 0xFE};
  const std::uint8_t minus_one[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  const std::uint8_t seven[4] = {0, 0, 0, 7};
  const std::uint8_t text_ab[4] = {'a', 'b', 0, 0};
  // Both names are short, so each carries its zero.
  const std::string infantry = z("Infantry"), rifles_name = z("Rifles");

  const Case cases[] = {
      // play actions
      {"move: two pieces over two steps, the lowest hidden state of them",
       [] {
         // The -1s bound the piece list and 63000 ends the path. The path 14, 20, 21 is a start
         // and two steps, so the record holds num(2) pieces, num(2) steps and num(14). Each piece
         // follows as index, class and symbol (rifles 0, 0, 3; tank 1, 1, 260), then the cells 20
         // and 21. The byte after the code is 0, the lower of the hidden states 1 and 0.
         moving_pieces = {-1, rifles, tank, -1};
         move_path = {14, 20, 21, 63000};
         record_move(0);
       },
       record(253, 0, 0, num(2), num(2), num(14), num(rifles), num(0), num(3), num(tank), num(1), num(260), num(20), num(21))},
      {"move: the lowest hidden state starts at 2",
       [] {
         // Scouts moves alone and is hidden 2, so the lowest hidden state written is 2.
         moving_pieces = {-1, scouts, -1};
         move_path = {15, 16, 63000};
         record_move(0);
       },
       record(253, 0, 2, num(1), num(1), num(15), num(scouts), num(2), num(7), num(16))},
      {"combat: attackers and defenders with class, symbol and cell",
       [] {
         // The counts come first, attackers 2 and defenders 1. Each piece then follows as index,
         // class, symbol and its cell: 14, 15 and 300.
         attacker_list = {rifles, scouts, -1};
         defender_list = {tank, -1};
         record_combat();
       },
       record(253, 1, num(2), num(1), num(rifles), num(0), num(3), num(14), num(scouts), num(2), num(7), num(15),
              num(tank), num(1), num(260), num(300))},
      {"combat: attackers only",
       [] {
         // With no defenders, num(0) still stands in the defenders' place.
         attacker_list = {tank, -1};
         defender_list = {-1};
         record_combat();
       },
       record(253, 1, num(1), num(0), num(tank), num(1), num(260), num(300))},
      {"piece added new: the pool byte is 0 whatever is passed; 25-byte names have no zero",
       [] { EXPECT_GE(record_piece_added(scouts, 2, 0, 7, 15), 0); },
       record(253, 3, 2, num(scouts), num(2), num(7), num(15), 0, 0, long_piece_name, long_class_name)},
      {"piece added from a force pool, names holding 253 and 254",
       [] { record_piece_added(tank, 1, 1, force_pool, 300); },
       record(253, 3, 0, num(tank), num(1), num(260), num(300), 1, force_pool, z(marks_piece_name), z(marks_class_name))},
      {"piece removed into a pool: the pool in two bytes",
       [] { record_piece_removed(rifles, 14, 1, force_pool); },
       record(253, 23, 1, num(rifles), num(0), num(3), num(14), 1, num(force_pool), rifles_name, infantry)},
      {"piece removed, deleted",
       [] { record_piece_removed(scouts, 15, 0, 0); },
       record(253, 23, 2, num(scouts), num(2), num(7), num(15), 0, num(0), long_piece_name, long_class_name)},
      {"class change: both classes with their symbols and names",
       [] { record_class_change(tank, 1, 0); },
       record(253, 4, 0, num(tank), num(1), num(260), num(0), num(3), num(300), z(marks_piece_name), z(marks_class_name),
              infantry)},
      {"piece value: negative numbers as their four raw bytes, the piece's hidden state first",
       [&] { record_value_change('U', 4, minus_two, 1, minus_one, 1, rifles); },
       record(253, 5, 1, 'U', 4, 0xFF, 0xFF, 0xFF, 0xFE, 1, 0xFF, 0xFF, 0xFF, 0xFF, 1, num(rifles))},
      {"class value: 0 first, the class index last",
       [&] { record_value_change('C', 0, text_ab, 2, seven, 1, 1); },
       record(253, 5, 0, 'C', 0, 'a', 'b', 0, 0, 2, 0, 0, 0, 7, 1, num(1))},
      {"hidden change",
       [] { record_hidden_change(current_player, scouts, 2, 0); },
       record(253, 13, 5, num(scouts), 2, 0)},
      {"piece order change",
       [] { record_piece_order_change(31999, 3); },
       record(253, 18, num(31999), num(3))},
      {"numbers out of range are held within two digits below the marks",
       [] { record_piece_order_change(70000, -5); },
       record(253, 18, 252, 249, 0, 0)},
      {"auto-reveal by line of sight: every piece record's hidden state",
       [] { record_los_reveal(); },
       record(253, 19, 5, num(5), 1, 0, 2, 2, 0)},
      {"auto-reveal by range",
       [] { record_range_reveal(); },
       record(253, 25, 5, num(5), 1, 0, 2, 2, 0)},
      {"group placed: total, cell, player, entries, first piece",
       [] {
         // Each entry is {count, class, unused here}. The total 3 is 2 + 1. After the entry count
         // num(2), each entry is written as class then count: num(0) num(2), then num(1) num(1).
         // The third field does not appear.
         placement_list = {{2, 0, 0}, {1, 1, 1}, {-1, -1, 0}};
         record_group_placement(40, scouts);
       },
       record(253, 24, num(3), num(40), 5, num(2), num(0), num(2), num(1), num(1), num(scouts))},
      {"class deleted: the class and the symbol it showed",
       [] { record_class_deleted(1, 260); },
       record(253, 10, num(1), num(260))},
      {"game saved: no payload", [] { record_game_saved(); }, record(253, 22)},
      {"die roll: dice, sides, results, the comment flag 0",
       [] {
         // Three dice of six sides. Elsewhere in this file, scouts' symbol 7 and the unwritten
         // pool argument 7 are alike only by chance.
         const int results[] = {1, 6, 3};
         const int flag = record_die_roll(6, results);
         // The returned index is the comment flag's, the last payload byte just before the end
         // mark.
         EXPECT_EQ(flag, static_cast<int>(history_buffer.size()) - 2) << "the flag is the payload's last byte";
       },
       record(253, 6, num(3), num(6), num(1), num(6), num(3), 0)},
      {"comment: author, kind, length, the text as it is",
       [] { EXPECT_TRUE(record_comment(1, WString(std::string_view("Hi\xFE\xFD", 4)))); },
       record(253, 7, 5, 1, num(4), std::string("Hi\xFE\xFD"))},
      {"comment: an empty text",
       [] { record_comment(1, WString()); },
       record(253, 7, 5, 1, num(0))},
      {"comment: a picture's file name",
       [] { record_comment(2, WString("MAP.BMP")); },
       record(253, 7, 5, 2, num(7), std::string("MAP.BMP"))},
      // card actions
      {"deck added", [] { record_deck_added(deck, 52, 3); }, record(253, 15, 5, num(deck), 1, num(52), 3)},
      {"deck shuffled", [] { record_deck_shuffled(deck); }, record(253, 15, 5, num(deck), 2)},
      {"deck sorted", [] { record_deck_sorted(deck, 4, 52, 1); }, record(253, 15, 5, num(deck), 3, num(4), num(52), 1)},
      {"cards dealt", [] { record_cards_dealt(deck, 10, 1, 2); }, record(253, 15, 5, num(deck), 4, num(10), 1, 2)},
      {"card played from a deck",
       [] { record_deck_card_played(deck, deck_card, 300, 1); },
       record(253, 15, 5, num(deck), 5, num(deck_card), num(300), 1)},
      {"card taken from a deck at random",
       [] { record_card_taken_from_deck(hand, deck_card, 'R', 0, deck); },
       record(253, 16, 5, num(hand), 1, num(deck_card), 'R', 0, num(deck))},
      {"card returned to a deck",
       [] { record_card_returned_to_deck(hand, deck_card, 2, 2, deck); },
       record(253, 16, 5, num(hand), 2, num(deck_card), 2, 2, num(deck))},
      {"card given to another hand",
       [] { record_card_given_to_hand(hand, deck_card, 0, 0, 9); },
       record(253, 16, 5, num(hand), 3, num(deck_card), 0, 0, num(9))},
      {"card taken from another hand",
       [] { record_card_taken_from_hand(hand, deck_card, 1, 2, 9); },
       record(253, 16, 5, num(hand), 4, num(deck_card), 1, 2, num(9))},
      {"hand added, hidden to all", [] { record_hand_added(hand, 201); }, record(253, 16, 5, num(hand), 5, num(201))},
      {"card played from a hand face down",
       [] { record_hand_card_played(hand, deck_card, 300, 0); },
       record(253, 16, 5, num(hand), 6, num(deck_card), num(300), 0)},
      {"board card put into a deck",
       [] { record_board_card_removed(deck, board_card, 16, 2); },
       record(253, 17, 5, num(board_card), 1, num(16), 2, num(deck))},
      {"board card put into a hand",
       [] { record_board_card_removed(hand, board_card, 16, 0); },
       record(253, 17, 5, num(board_card), 2, num(16), 0, num(hand))},
      {"board card flipped where it lies",
       [] { record_board_card_flipped(board_card, 2, 0); },
       record(253, 17, 5, num(board_card), 3, num(16), 2, 0)},
      {"board card of a damaged face byte flipped: faces written as up or down",
       [] { record_board_card_flipped(board_card, 254, 0); },
       record(253, 17, 5, num(board_card), 3, num(16), 2, 0)},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game();
    // Taken after fresh_game, so it holds the header that start_history wrote.
    const bytes before = records_so_far();
    c.act();
    expect_appended(before, c.expected);
    // Every recorder in this table marks the game changed.
    EXPECT_EQ(game_changed, 1);
    // The fresh header walks to no record, so the list is exactly the appended record's code.
    EXPECT_EQ(walked_codes(), std::vector<int>{c.expected[1]}) << "the record walks by its own counts";
  }
}

TEST_F(RecordersTest, ActionsThatAreNotRecordedLeaveTheHistoryAlone) {
  const Case cases[] = {
      {"a move without pieces",
       [] {
         // Nothing between the -1 bounds.
         moving_pieces = {-1, -1};
         move_path = {14, 20, 63000};
         record_move(0);
       },
       {}},
      {"a move without steps",
       [] {
         // The path holds only its start cell.
         moving_pieces = {-1, rifles, -1};
         move_path = {14, 63000};
         record_move(0);
       },
       {}},
      {"a combat without pieces",
       [] {
         attacker_list = {-1};
         defender_list = {-1};
         record_combat();
       },
       {}},
      {"a piece that was not made", [] { EXPECT_EQ(record_piece_added(-1, 0, 0, 0, 14), -1); }, {}},
      {"a group of one piece",
       [] {
         // A total of 1: a single piece placed is not recorded as a group.
         placement_list = {{1, 0, 0}, {-1, -1, 0}};
         record_group_placement(40, rifles);
       },
       {}},
      {"a pool pick", [] { record_pool_pick(current_player, deck_card, 0, 1); }, {}},
      {"a pool return", [] { record_pool_return(current_player, deck_card, 0); }, {}},
      {"a roll of no dice", [] { EXPECT_EQ(record_die_roll(6, {}), -1); }, {}},
      {"a reveal of nobody",
       [] { EXPECT_EQ(record_move_reveals(11, 0, 0, std::span<const int>(), std::span<const int>()), 0); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game();
    // Kept whole, end mark included, so any byte written or dropped shows.
    const std::vector<std::uint8_t> before = history_buffer;
    c.act();
    EXPECT_EQ(history_buffer, before);
    // Nothing was recorded, so the game must not be marked changed.
    EXPECT_EQ(game_changed, 0);
  }
}

TEST_F(RecordersTest, TheLongestCommentIsKeptAndALongerOneRefused) {
  const bytes before = records_so_far();
  // Every byte is 0xFE, the end mark's value, yet the text goes in whole behind its length.
  const std::string longest(static_cast<std::size_t>(history_largest_number), '\xFE');
  ASSERT_TRUE(record_comment(1, WString(longest)));
  // The length history_largest_number is written as 252, 249, the same two bytes a clamped
  // out-of-range number gets.
  expect_appended(before, record(253, 7, 5, 1, 252, 249, longest));

  const std::vector<std::uint8_t> kept = history_buffer;
  // Cleared, so a refusal that still marked the game changed would show.
  game_changed = 0;
  // One byte over the largest length is refused with false.
  EXPECT_FALSE(record_comment(1, WString(longest + "x")));
  EXPECT_EQ(history_buffer, kept) << "the history is unchanged";
  EXPECT_EQ(game_changed, 0);
}

TEST_F(RecordersTest, APlayerByteForEveryLogOnState) {
  // Where each recorder keeps the player: its offset in the record (mark and code first).
  struct Recorder {
    const char* name;
    std::function<void()> act;
    // Counted from the record's mark at 0, with the code at 1.
    std::size_t offset;
    bool comment;  // a comment by nobody is 250, not the visitor's 255
  };
  const Recorder recorders[] = {
      {"hidden change", [] { record_hidden_change(current_player, rifles, 1, 0); }, 2, false},
      {"line-of-sight reveal", [] { record_los_reveal(); }, 2, false},
      {"range reveal", [] { record_range_reveal(); }, 2, false},
      {"group placed",
       [] {
         // A group of two is recorded. Its player byte follows the mark, the code and the two-byte
         // total and cell, at 2 + 4.
         placement_list = {{2, 0, 0}, {-1, -1, 0}};
         record_group_placement(40, rifles);
       },
       2 + 4, false},
      {"comment", [] { record_comment(1, WString("x")); }, 2, true},
      {"deck shuffled", [] { record_deck_shuffled(deck); }, 2, false},
      {"hand added", [] { record_hand_added(hand, 0); }, 2, false},
      {"board card flipped", [] { record_board_card_flipped(board_card, 0, 2); }, 2, false},
  };
  struct State {
    std::int32_t current;
    std::uint8_t player_byte;
  };
  // A current player of -2 or -1 is written as 255, while 0 and 5 are written as themselves. A
  // comment written with a negative current player gets 250 instead.
  for (const State s : {State{-2, 255}, State{-1, 255}, State{0, 0}, State{5, 5}}) {
    for (const Recorder& r : recorders) {
      SCOPED_TRACE(std::string(r.name) + ", logged on " + std::to_string(s.current));
      fresh_game();
      current_player = s.current;
      // The old end mark's index, where the new record starts.
      const std::size_t start = history_buffer.size() - 1;
      r.act();
      // The record must reach past the player byte, or the read below would land on the end mark
      // or beyond the buffer.
      ASSERT_GT(history_buffer.size(), start + r.offset);
      const std::uint8_t expected = r.comment && s.current < 0 ? 250 : s.player_byte;
      EXPECT_EQ(history_buffer[start + r.offset], expected);
      }
  }
}

TEST_F(RecordersTest, AMoveRevealingMoreThan255PiecesIsSplitIntoRecordsOf255) {
  std::vector<int> owners, pieces;
  // Owners 0, 1, 2 in turn and pieces from 1000 up: 300 reveals.
  for (int i = 0; i < 300; ++i) {
    owners.push_back(i % 3);
    pieces.push_back(1000 + i);
  }
  const bytes before = records_so_far();
  // The count is one byte, so 300 reveals need two records, 255 and 45. The call returns how many
  // records it wrote.
  EXPECT_EQ(record_move_reveals(11, 7, 300, owners, pieces), 2);

  auto reveal = [&](int from, int count) {
    // Mark, code 11, the 7 passed, then the one-byte count. Each entry adds its owner byte and the
    // piece in two bytes.
    bytes r = record(253, 11, 7, count);
    for (int i = from; i < from + count; ++i) r = record(r, owners[static_cast<std::size_t>(i)], num(pieces[static_cast<std::size_t>(i)]));
    return r;
  };
  // 255 + 45 = 300 in order, the second record starting at entry 255.
  expect_appended(before, record(reveal(0, 255), reveal(255, 45)));
  EXPECT_EQ(walked_codes(), (std::vector<int>{11, 11}));

  // The count given bounds the entries taken.
  fresh_game();
  const bytes fresh = records_so_far();
  // A count of 2 takes only the first two of the 300 entries.
  EXPECT_EQ(record_move_reveals(11, 7, 2, owners, pieces), 1);
  expect_appended(fresh, reveal(0, 2));
}

TEST_F(RecordersTest, AMoveTakesTheRevealsOfItsPathBehindIt) {
  // reveal A, a comment whose text looks like the mark and code of a reveal, reveal B.
  const int owners[] = {1}, revealed_a[] = {tank}, revealed_b[] = {scouts};
  const bytes move = record(253, 0, 1, num(1), num(1), num(14), num(rifles), num(0), num(3), num(20));
  const bytes a = record(253, 11, 0, 1, 1, num(tank));
  const bytes b = record(253, 11, 0, 1, 1, num(scouts));
  // Its length num(3) covers the three bytes, so a reader counting lengths takes it as one comment
  // whatever they hold.
  const bytes comment = record(253, 7, 5, 1, num(3), std::string("\xFD\x0B\x01"));

  struct Reveals {
    int count;
    std::vector<bytes> order;
  };
  // The number passed to record_move is how many reveal records the move goes in front of. With 0
  // it stays last; with 1 it goes before b; with 2 it goes before a, the comment staying between a
  // and b. With 5, more than there are, it stops before a and leaves the header alone.
  for (const Reveals& r : {Reveals{0, {a, comment, b, move}}, Reveals{1, {a, comment, move, b}},
                          Reveals{2, {move, a, comment, b}}, Reveals{5, {move, a, comment, b}}}) {
    SCOPED_TRACE(r.count);
    fresh_game();
    const bytes header = records_so_far();
    moving_pieces = {-1, rifles, -1};
    move_path = {14, 20, 63000};
    // The reveals are written first; record_move then puts its record back behind them.
    record_move_reveals(11, 0, 1, owners, revealed_a);
    record_comment(1, WString(std::string_view("\xFD\x0B\x01", 3)));
    record_move_reveals(11, 0, 1, owners, revealed_b);
    // The move's own pieces and path were set above, before the reveals.
    record_move(r.count);
    bytes expected;
    // record(expected, part) concatenates, building the parts in the case's order.
    for (const bytes& part : r.order) expected = record(expected, part);
    expect_appended(header, expected);
  }
}

TEST_F(RecordersTest, RevealRecordsCountThePieceRecordsAfreshAndLeavePieceCountAlone) {
  piece_count = 2;  // out of step with the array
  const bytes header = records_so_far();
  record_range_reveal();
  // The count is num(5) with five hidden bytes, although piece_count says 2.
  expect_appended(header, record(253, 25, 5, num(5), 1, 0, 2, 2, 0));
  EXPECT_EQ(piece_count, 2) << "a recorder writes the history only";
}

TEST_F(RecordersTest, ASequenceOfRecordsWalksInTheOrderWritten) {
  // Records of every length-bearing kind one after another: each starts where the one
  // before ends by its counts, whatever bytes the names, texts and values hold.
  const std::uint8_t minus_two[4] = {0xFF, 0xFF, 0xFF, 0xFE};
  // Three pieces over three steps.
  moving_pieces = {-1, rifles, tank, scouts, -1};
  move_path = {14, 20, 21, 22, 63000};
  attacker_list = {tank, -1};
  defender_list = {rifles, scouts, -1};
  placement_list = {{1, 0, 0}, {2, 1, 0}, {-1, -1, 0}};
  const int dice[] = {2, 5};
  // Owner 254, the end mark's value, as a byte inside a reveal entry.
  const int owners[] = {254}, revealed[] = {tank};

  record_move(0);
  record_combat();
  // Cell 300 and tank's symbol 260 both need a high byte.
  record_group_placement(300, tank);
  record_piece_added(tank, 1, 0, 0, 300);
  record_piece_added(scouts, 2, 2, force_pool, 300);
  record_class_change(scouts, 2, 1);
  record_value_change('U', 7, minus_two, 1, minus_two, 2, tank);
  record_die_roll(6, dice);
  record_comment(1, WString(std::string_view("\xFE\xFD\xFE", 3)));
  // The 254 passed here lands right after the code, again the end mark's value.
  record_move_reveals(11, 254, 1, owners, revealed);
  record_los_reveal();
  record_piece_removed(tank, 300, 0, 0);
  record_board_card_flipped(board_card, 0, 2);
  record_hand_added(hand, 200);
  record_game_saved();
  // Fifteen records, each found where the one before it ended.
  EXPECT_EQ(walked_codes(), (std::vector<int>{0, 1, 24, 3, 3, 4, 5, 6, 7, 11, 19, 23, 17, 16, 22}));
}

}  // namespace

// ---- where the actions call their recorders ---------------------------------------------

namespace {

// Works on the fixture game the window opens, not on the one make_game builds.
class RecorderCallSitesTest : public MainWindowTest {
 protected:
  // A card face down on the cell, put before the end record.
  static int add_card_at(int cell, std::uint8_t face) {
    // Zeroed first, so the name ends in zeros and class_index stays 0.
    piece_struct card{};
    std::strcpy(card.name, "Ace");
    card.location = cell;
    card.value_kinds[0] = card_value_kind;
    card.hidden = face;
    // Inserted before the last record, so the end record stays last.
    piece_array.insert(piece_array.end() - 1, card);
    // The count is every record but the end one.
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
    // Recounted, so the cell's count includes the new card.
    rebuild_hex_piece_counts();
    // The new card's index, just before the end record.
    return piece_count - 1;
  }
  // A deck or hand put before the end record.
  static int add_container(std::uint8_t kind) {
    // The same for pools: the new pool sits at size - 2, with the end pool after it.
    pool_array.insert(pool_array.end() - 1, test_pool("", kind, 0));
    return static_cast<int>(pool_array.size()) - 2;
  }
  // The last `length` bytes of the history before its end mark.
  static bytes last_record(std::size_t length) {
    // Keeps the slice below from starting before the buffer.
    EXPECT_GE(history_buffer.size(), length + 1);
    return bytes(history_buffer.end() - 1 - static_cast<std::ptrdiff_t>(length), history_buffer.end() - 1);
  }
};

constexpr int empty_cell = 33;  // of the fixture game's board

TEST_F(RecorderCallSitesTest, TheCardMenuRecordsItsFlipAndWhereItPutsTheCard) {
  main_form& form = open_with_game();
  current_player = 1;
  const int card = add_card_at(empty_cell, 2);
  const int deck = add_container(pool_kind_deck), hand = add_container(pool_kind_hand);

  selected_hex = empty_cell;
  count_cards_at(form, empty_cell);
  seam.choose(10000);  // Flip
  form.card_menu->show(form);
  // 10 bytes: mark, code 17, player 1, the card in two bytes, action 3 for the flip, the cell in
  // two bytes, then the faces 2 and 0.
  EXPECT_EQ(last_record(10), record(253, 17, 1, num(card), 3, num(empty_cell), 2, 0));

  // After the flip the card's face is 0, so putting it into the hand writes 0, then the hand in
  // two bytes: 11 bytes.
  put_card_into_pool(form, card, hand);
  EXPECT_EQ(last_record(11), record(253, 17, 1, num(card), 2, num(empty_cell), 0, num(hand)));

  const int second = add_card_at(empty_cell, 2);
  put_card_into_pool(form, second, deck);
  // Action 1 is for a deck and 2 for a hand. The second card is unflipped, so it writes face 2.
  EXPECT_EQ(last_record(11), record(253, 17, 1, num(second), 1, num(empty_cell), 2, num(deck)));
  // The history still walks to its end mark, its last record the card's.
  EXPECT_EQ(walked_codes_of_history().back(), 17);
}

TEST_F(RecorderCallSitesTest, RemovingAPieceRecordsItBeforeItGoes) {
  open_with_game();
  // Neither setting sends the piece to a pool, so the record's from-pool byte and pool are both 0.
  auto_remove_to_pool = 0;
  ask_remove_to_pool = 0;
  const int p = 0;
  // Copied, so the expected record is built from the values before removal changes the piece.
  const piece_struct piece = piece_array[p];
  const class_struct& k = class_array[static_cast<std::size_t>(piece.class_index)];
  remove_piece_from_board(p);
  // strnlen stops at 25 for a name that fills its field with no zero.
  const std::string piece_name(piece.name, strnlen(piece.name, 25)), class_name(k.name, strnlen(k.name, 25));
  // A name gets its zero only when shorter than 25 bytes, as in the recorders' own cases.
  const bytes expected = record(253, 23, piece.hidden, num(p), num(piece.class_index), num(k.symbol), num(piece.location),
                                0, num(0), piece_name.size() < 25 ? z(piece_name) : piece_name,
                                class_name.size() < 25 ? z(class_name) : class_name);
  EXPECT_EQ(last_record(expected.size()), expected);
  // The record was written, and the piece is off the board.
  EXPECT_EQ(piece_array[p].location, location_free);
}

}  // namespace
