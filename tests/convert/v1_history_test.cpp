// A version-1 history rebuilt as a current one, record by record.
#include "convert/v1_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/history_records.h"
#include "data/history_walk.h"
#include "tests/support/v1_fixture.h"

namespace {

// A board of 4 columns and 3 rows; classes "Infantry" (symbol 5) and a class with a long
// name (symbol 7); pieces 0 to 2, the last with a long name.
class V1HistoryTest : public ::testing::Test {
 protected:
  // Class 2 and piece 3 carry the end markers (class_end and location_end) that close each list.
  void SetUp() override {
    classes.assign(3, class_struct{});
    classes[0].symbol = 5;
    std::strcpy(classes[0].name, "Infantry");
    classes[1].symbol = 7;
    std::strcpy(classes[1].name, "Panzergrenadiers Regiment");
    classes[2].symbol = class_end;
    pieces.assign(4, piece_struct{});
    std::strcpy(pieces[0].name, "1 st");
    std::strcpy(pieces[1].name, "2 nd");
    std::strcpy(pieces[2].name, "The Very Long Named Piece");
    pieces[3].location = location_end;
  }

  // Header: piece 0 on cell 5 of class 0, piece 1 on cell 6 of class 1.
  static std::string header() { return v1_hnum(5) + v1_hnum(0) + v1_hnum(6) + v1_hnum(1); }

  // Appends the 254 that closes a version-1 history. The converter receives the board's size along
  // with the classes and pieces. With keep false, only the header survives, as the first test
  // shows.
  std::vector<std::uint8_t> convert(const std::string& v1, bool keep = true) {
    std::vector<std::uint8_t> bytes(v1.begin(), v1.end());
    bytes.push_back(254);
    return convert_v1_history(bytes, classes, pieces, 4, 3, 2, keep);
  }

  // The records of a converted stream, each its code and payload; the stream must walk
  // to its end.
  struct record {
    int code;
    std::vector<std::uint8_t> payload;
    // Reads a two-byte number in base 250. For example, {0,5} gives 5 and {1,0} gives 250.
    int number(std::size_t at) const { return payload[at] * 250 + payload[at + 1]; }
  };
  // First requires the stream to pass check_history with no fault. It then copies each record's
  // payload, which runs from r.payload to r.end().
  static std::vector<record> records(const std::vector<std::uint8_t>& stream) {
    const history_bytes bytes(stream.data(), stream.size());
    EXPECT_EQ(check_history(bytes).fault, history_fault::none);
    history_walker walk(bytes);
    std::vector<record> out;
    history_record r;
    while (walk.next(r)) out.push_back({r.code, std::vector<std::uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(r.payload),
                                                                          stream.begin() + static_cast<std::ptrdiff_t>(r.end()))});
    return out;
  }

  std::vector<class_struct> classes;
  std::vector<piece_struct> pieces;
};

}  // namespace

TEST_F(V1HistoryTest, TheHeaderTakesTheOldPiecesAndTheTurnAndClearingKeepsItAlone) {
  const std::string v1 = header() + std::string(1, '\x02') + v1_hnum(0);
  // The header names two pieces and the turn. Clearing with keep false drops the removal record
  // that follows.
  const std::vector<std::uint8_t> kept_alone = convert(v1, false);
  const std::vector<std::uint8_t> expected = {0, 3, 0, 0, 0, 5, 0, 0, 1, 0, 6, 0, 0, 0, 252, 0, 0, 0, 2, 254};
  EXPECT_EQ(kept_alone, expected);
  history_walker walk(history_bytes(kept_alone.data(), kept_alone.size()));
  // Three slots: one for each of the two header pieces, plus the end slot.
  EXPECT_EQ(walk.slot_count(), 3);
  EXPECT_EQ(walk.starting_turn(), 2);
  history_record r;
  EXPECT_FALSE(walk.next(r));
  EXPECT_TRUE(walk.at_end()) << "the header alone replays as nothing";
  // Kept, the removal of piece 0 is the stream's one record.
  EXPECT_EQ(records(convert(v1)).size(), 1u);
}

TEST_F(V1HistoryTest, AHistoryBeginningWithARecordHasOnlyTheEndSlot) {
  // With no header numbers before the first record, there are no piece slots.
  const std::vector<std::uint8_t> stream = convert(std::string(1, '\x02') + v1_hnum(1));
  history_walker walk(history_bytes(stream.data(), stream.size()));
  EXPECT_EQ(walk.slot_count(), 1);
  ASSERT_EQ(records(stream).size(), 1u);
}

TEST_F(V1HistoryTest, MovesFollowThePathAndNameEachPiecesClassAtThatPoint) {
  // Piece 0 moves north-east then south; piece 0 changes to class 1; pieces 0 and 1 move
  // again north from the top row.
  const std::string first_move = std::string(1, '\x00') + v1_hnum(0) + '\x10' + v1_hnum(5) + '\x14' + "\x0b\x0d" + '\x10' + v1_hnum(10);
  const std::string change = std::string(1, '\x04') + v1_hnum(0) + v1_hnum(1);
  const std::string second_move =
      std::string(1, '\x00') + v1_hnum(0) + v1_hnum(1) + '\x10' + v1_hnum(1) + '\x14' + "\x0a\x0a" + '\x10' + v1_hnum(0);
  // The converter follows each piece through the history. The class change records piece 0's
  // location after the first move (10), and the second move uses its new class and symbol.
  const auto r = records(convert(header() + first_move + change + second_move));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].code, 0);
  EXPECT_EQ(r[0].number(1), 1);   // pieces
  EXPECT_EQ(r[0].number(3), 2);   // steps
  EXPECT_EQ(r[0].number(5), 5);   // start
  EXPECT_EQ(r[0].number(9), 0);   // class of piece 0
  EXPECT_EQ(r[0].number(11), 5);  // its symbol
  EXPECT_EQ(r[0].number(13), 6);  // north-east of odd cell 5: cell 6
  EXPECT_EQ(r[0].number(15), 10); // south of 6
  EXPECT_EQ(r[1].code, 4);
  EXPECT_EQ(r[1].number(3), 0);   // old class
  EXPECT_EQ(r[1].number(7), 1);   // new class
  EXPECT_EQ(r[1].number(11), 10) << "the location the first move left it on";
  EXPECT_EQ(r[2].number(9), 1) << "piece 0 now of class 1";
  EXPECT_EQ(r[2].number(11), 7);
  EXPECT_EQ(r[2].number(15), 1) << "piece 1 of its header class";
  EXPECT_EQ(r[2].number(19), 0) << "north from the top row reaches cell 0";
  EXPECT_EQ(r[2].number(21), 0);
}

TEST_F(V1HistoryTest, NeighboursOfTheVersion1Directions) {
  const struct { int cell, direction, neighbour; } cases[] = {
      {5, 10, 1},  {1, 10, 0},  {5, 11, 6},  {4, 11, 1},  {0, 11, 0},  {3, 11, 3},  {5, 12, 10}, {4, 12, 5},
      {9, 12, 9},  {5, 13, 9},  {9, 13, 9},  {5, 14, 8},  {6, 14, 5},  {4, 14, 4},  {9, 14, 9},  {6, 15, 1},
      {5, 15, 4},  {2, 15, 2},  {8, 15, 8},  {5, 20, 5},
  };
  // Direction 10 is north (5 gives 1) and 13 is south (5 gives 9). A step off the board keeps the
  // cell or, as north from cell 1 shows, gives cell 0. Direction 20 leaves the cell unchanged.
  for (const auto& c : cases) EXPECT_EQ(v1_neighbour(c.cell, c.direction, 4, 3), c.neighbour) << c.cell << " " << c.direction;
}

TEST_F(V1HistoryTest, ThreeCombatsGiveOneCode8RecordAndOneCombatIsConverted) {
  const std::string three = std::string(1, '\x01') + v1_hnum(0) + '\x08' + v1_hnum(1) + '\x01' + v1_hnum(1) + '\x08' + v1_hnum(0) +
                            '\x01' + v1_hnum(0) + '\x08' + v1_hnum(1) + '\x12';
  const std::string one = std::string(1, '\x01') + v1_hnum(0) + v1_hnum(2) + '\x08' + v1_hnum(1) + '\x12';
  // Three combats in a row collapse into one code-8 record whose first number is their count, 3.
  // The lone combat becomes a code-1 record carrying each piece and the cell the header put it on.
  const auto r = records(convert(header() + three + one));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].code, 8);
  EXPECT_EQ(r[0].number(0), 3);
  EXPECT_EQ(r[1].code, 1);
  EXPECT_EQ(r[1].number(0), 2);
  EXPECT_EQ(r[1].number(2), 1);
  EXPECT_EQ(r[1].number(4), 0);   // attacker piece 0
  EXPECT_EQ(r[1].number(10), 5);  // on cell 5
  EXPECT_EQ(r[1].number(20), 1);  // defender piece 1
  EXPECT_EQ(r[1].number(26), 6);
}

TEST_F(V1HistoryTest, PiecesAddedRemovedAndChangedCarryTheirNamesCutTo15) {
  const std::string added = std::string(1, '\x03') + v1_hnum(2) + v1_hnum(11) + v1_hnum(1);
  const std::string removed = std::string(1, '\x02') + v1_hnum(2);
  const std::string value = std::string(1, '\x05') + v1_hnum(2) + '\x16' + v1_hnum(3) + v1_hnum(4);
  // Names are cut to 15 characters and ended with a NUL. "The Very Long Named Piece" becomes "The
  // Very Long N", and the class becomes "Panzergrenadier". The added piece's cell, 11, is
  // remembered for its removal.
  const auto r = records(convert(header() + added + removed + value));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].code, 3);
  EXPECT_EQ(r[0].number(3), 1);
  EXPECT_EQ(r[0].number(7), 11);
  const std::string names(r[0].payload.begin() + 11, r[0].payload.end());
  EXPECT_EQ(names, std::string("The Very Long N") + '\0' + "Panzergrenadier" + '\0');
  EXPECT_EQ(r[1].code, 2);
  EXPECT_EQ(r[1].number(7), 11) << "removed from where it was added";
  EXPECT_EQ(r[2].code, 5);
  const std::vector<std::uint8_t> payload = {0, 'U', 2, 0, 3, 0, 0, 1, 0, 4, 0, 0, 1, 0, 2};
  EXPECT_EQ(r[2].payload, payload);
}

TEST_F(V1HistoryTest, DiceAndCommentsAndTheWalksEnd) {
  // The second 0x07 closes "Hold the bridge", and the third opens an empty comment that the next
  // 0x07 closes.
  const std::string dice = std::string(1, '\x06') + "\x17\x1a" + '\x07' + "Hold the bridge" + '\x07' + '\x06' + "\x1a\x28" +
                           '\x09' + v1_hnum(1) + '\x10' + v1_hnum(6) + '\x14' + v1_hnum(7);
  const auto r = records(convert(header() + dice));
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].code, 6);
  EXPECT_EQ(r[0].payload, (std::vector<std::uint8_t>{0, 2, 0, 6, 0, 3, 0, 6, 0}));
  EXPECT_EQ(r[1].code, 7);
  EXPECT_EQ(std::string(r[1].payload.begin() + 4, r[1].payload.end()), "Hold the bridge");
  EXPECT_EQ(r[1].payload[0], 250);
  EXPECT_EQ(r[2].code, 6) << "the empty comment before it was dropped";
  EXPECT_EQ(r[2].number(2), 100) << "a result above 6 is of a percentage die";
  EXPECT_EQ(r[3].code, 0);
  EXPECT_EQ(r[3].number(3), 1) << "a jump is a move of one step";
  EXPECT_EQ(r[3].number(13), 7);

  // A code without a conversion, a piece the game lacks, a record cut off: the walk ends
  // there and keeps what came before.
  const std::string removed = std::string(1, '\x02') + v1_hnum(1);
  // Each of these ends the walk, whether an unconverted code (0x08, 0x0C), an unknown piece 9, or
  // a cut-off add. Only the first removal is kept, and the removal after the stop is lost too.
  for (const std::string& stop : {std::string("\x08"), std::string("\x0c"), std::string(1, '\x02') + v1_hnum(9),
                                  std::string(1, '\x03') + v1_hnum(1)}) {
    EXPECT_EQ(records(convert(header() + removed + stop + removed)).size(), 1u);
  }
  // A comment that never closes reaches the end of the stream and is dropped.
  EXPECT_EQ(records(convert(header() + removed + '\x07' + "reaches the end")).size(), 1u);
}

TEST_F(V1HistoryTest, ACommentLongerThanARecordCanCountEndsTheWalk) {
  // A count's first digit stays below 253, the record mark: 63,249 bytes is the longest text.
  const std::string removed = std::string(1, '\x02') + v1_hnum(1);
  // A text of exactly history_largest_number bytes fits. Its payload is the text plus a 4-byte
  // head.
  const std::string longest(static_cast<std::size_t>(history_largest_number), 'a');
  auto r = records(convert(header() + removed + '\x07' + longest + removed));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].payload.size(), 4 + longest.size());
  // One byte more cannot be counted. The comment and everything after it are lost, but the first
  // removal stays.
  r = records(convert(header() + removed + '\x07' + longest + 'a' + removed));
  EXPECT_EQ(r.size(), 1u) << "the comment is not converted, and the records before it stay";
}
