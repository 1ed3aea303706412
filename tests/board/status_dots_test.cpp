/*
 * Checks the status-dot rules a board piece can show. status_dot_applies decides whether one rule
 * holds for a piece, and status_dot_square places the rule's square on the symbol rectangle at a
 * zoom level. status_dots_for gathers the rules that both apply and have a square, in table order,
 * and draw_status_dots paints them on a canvas. The fixture fills the shared class_array and
 * piece_array, each with one real record followed by an end marker. The rule helper packs a rule
 * the way the table stores it.
 */
#include "board/status_dots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "platform/wcanvas.h"
#include "tests/support/image_checks.h"

namespace {

// One class (index 0) and one piece of it (index 0).
class StatusDotsTest : public ::testing::Test {
 protected:
  // Index 1 of each array holds only its end marker, so record 0 is the one real class and piece.
  // The standard palette lets the drawing test compare pixels with palette_color.
  void SetUp() override {
    class_array.assign(2, class_struct{});
    class_array[1].symbol = class_end;
    piece_array.assign(2, piece_struct{});
    piece_array[1].location = location_end;
    set_standard_palette();
  }

  // Writes v into the slot as four bytes, most significant first, and records its kind. For
  // example 0x01000000 becomes 01 00 00 00, which the yes/no cases read as Yes even though the low
  // byte is zero.
  static void set_value(std::uint8_t (&values)[8][4], std::uint8_t (&kinds)[8], int slot, std::uint8_t kind,
                        std::int32_t v) {
    kinds[slot] = kind;
    const auto u = static_cast<std::uint32_t>(v);
    values[slot][0] = static_cast<std::uint8_t>(u >> 24);
    values[slot][1] = static_cast<std::uint8_t>(u >> 16);
    values[slot][2] = static_cast<std::uint8_t>(u >> 8);
    values[slot][3] = static_cast<std::uint8_t>(u);
  }
};

// Puts the dot type in the low four bits of the type byte and the value slot in the high four, so
// rule(dot_class_value, 2, ...) gives dot_class_value | 0x20. The same size is used at all three
// zoom levels.
status_dot_struct rule(int type, int slot, std::int32_t threshold, std::uint8_t position = 1,
                       std::uint8_t size = 4, std::uint8_t color = 12) {
  return {static_cast<std::uint8_t>(type | (slot << 4)), threshold, color, position, {size, size, size}};
}

// A threshold of 0 asks for the flag to be clear, and any other threshold asks for it to be set.
// The in-combat rule accepts attacked or defended, and unused or unknown types never apply.
TEST_F(StatusDotsTest, FlagRulesAgreeWithTheThresholdsYesOrNo) {
  struct Case {
    int type;
    std::int32_t threshold;
    std::uint8_t flags;
    bool expected;
  } cases[] = {
      {dot_moved, 0, 0, true},                  // "Moved" No marks the pieces that have not moved
      {dot_moved, 0, flag_moved, false},
      {dot_moved, 1, flag_moved, true},
      {dot_moved, 1, 0, false},
      {dot_moved, -7, flag_moved, true},        // any threshold but 0 is Yes
      {dot_moved, 1, flag_attacked | flag_defended, false},
      {dot_in_combat, 1, flag_attacked, true},
      {dot_in_combat, 1, flag_defended, true},
      {dot_in_combat, 1, flag_moved, false},
      {dot_in_combat, 0, 0, true},
      {dot_in_combat, 0, flag_defended, false},
      {dot_attacked, 1, flag_attacked, true},
      {dot_attacked, 1, flag_defended, false},
      {dot_attacked, 0, flag_defended, true},
      {dot_defended, 1, flag_defended, true},
      {dot_defended, 1, flag_attacked, false},
      {dot_defended, 0, flag_attacked, true},
      {dot_not_used, 0, 0, false},
      {7, 0, 0, false},
      {15, 1, 0xFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " threshold " + std::to_string(c.threshold) + " flags " +
                 std::to_string(c.flags));
    piece_array[0].flags = c.flags;
    EXPECT_EQ(status_dot_applies(rule(c.type, 0, c.threshold), 0), c.expected);
  }
}

// Number slots (kind 1) compare signed against the threshold, and reaching it counts. Text and
// yes/no slots hold against a non-zero threshold when the value is non-zero, and yes/no holds
// against 0 when it is zero. Kind 0 never holds, and unknown kinds act as yes/no.
TEST_F(StatusDotsTest, ValueRulesTestTheSlotByItsKind) {
  struct Case {
    const char* name;
    int type;
    int slot;         // the rule's value slot
    std::uint8_t kind;
    std::int32_t value;
    std::int32_t threshold;
    bool expected;
  } cases[] = {
      {"class number reaching the threshold", dot_class_value, 2, 1, 3, 3, true},
      {"class number above it", dot_class_value, 2, 1, 300, 3, true},
      {"class number below it", dot_class_value, 2, 1, 2, 3, false},
      {"a negative number never reaches 0", dot_class_value, 2, 1, -1, 0, false},
      {"negative thresholds compare signed", dot_class_value, 2, 1, -5, -6, true},
      {"the largest number", dot_class_value, 7, 1, 0x7FFFFFFF, 0x7FFFFFFE, true},
      {"class slot without a value", dot_class_value, 2, 0, 9, 0, false},
      {"piece yes/no No against threshold 0", dot_piece_value, 4, 3, 0, 0, true},
      {"piece yes/no Yes against threshold 0", dot_piece_value, 4, 3, 1, 0, false},
      {"piece yes/no Yes against threshold 1", dot_piece_value, 4, 3, 0x01000000, 1, true},
      {"piece text against Yes", dot_piece_value, 1, 2, 0x41424344, 1, true},
      {"empty piece text against Yes", dot_piece_value, 1, 2, 0, 1, false},
      {"piece number", dot_piece_value, 0, 1, 10, 11, false},
      {"piece slot without a value", dot_piece_value, 0, 0, 10, 0, false},
      {"an unknown kind reads as yes/no", dot_piece_value, 5, 10, 3, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both records are cleared each round, so only the slot written below carries a value; the two
    // checks after the main one rely on this.
    class_array[0] = class_struct{};
    piece_array[0] = piece_struct{};
    if (c.type == dot_class_value)
      set_value(class_array[0].values, class_array[0].value_kinds, c.slot, c.kind, c.value);
    else
      set_value(piece_array[0].values, piece_array[0].value_kinds, c.slot, c.kind, c.value);
    EXPECT_EQ(status_dot_applies(rule(c.type, c.slot, c.threshold), 0), c.expected);
    // The same slot of the other record, and the next slot of this one, hold no value.
    const int other_type = c.type == dot_class_value ? dot_piece_value : dot_class_value;
    EXPECT_FALSE(status_dot_applies(rule(other_type, c.slot, c.threshold), 0));
    EXPECT_FALSE(status_dot_applies(rule(c.type, (c.slot + 1) % 8, c.threshold), 0));
  }
}

TEST_F(StatusDotsTest, RecordsOutsideTheArraysShowNothing) {
  set_value(class_array[0].values, class_array[0].value_kinds, 0, 1, 5);
  set_value(piece_array[0].values, piece_array[0].value_kinds, 0, 1, 5);
  EXPECT_TRUE(status_dot_applies(rule(dot_class_value, 0, 1), 0));
  // A value slot past 7 from a damaged file.
  status_dot_struct bad = rule(dot_piece_value, 0, 1);
  // Bit 7 makes the high nibble 8, a slot past the eight that records hold, and the rule gives no
  // dot.
  bad.type = static_cast<std::uint8_t>(dot_piece_value | 0x80);
  EXPECT_FALSE(status_dot_applies(bad, 0));
  // A piece whose class is not in the array, and pieces that are not.
  piece_array[0].class_index = 7;
  EXPECT_FALSE(status_dot_applies(rule(dot_class_value, 0, 1), 0));
  // The piece's own values are still read when only its class index is out of range.
  EXPECT_TRUE(status_dot_applies(rule(dot_piece_value, 0, 1), 0));
  // Index -1 lies below the array, and 2 lies past the end marker at index 1.
  EXPECT_FALSE(status_dot_applies(rule(dot_moved, 0, 0), -1));
  EXPECT_FALSE(status_dot_applies(rule(dot_moved, 0, 0), 2));
}

TEST_F(StatusDotsTest, PositionsAndSizesOnTheSymbolRectangle) {
  // Positions 1 to 9 run across and then down a 3 by 3 grid. The near edge is inset by 1. The
  // middle is half the side less half the size, by integer division. The far edge is the side less
  // the size less 1.
  const WRect symbol{100, 200, 40, 30};
  struct Case {
    std::uint8_t position;
    int x, y;
  } cases[] = {
      {1, 101, 201}, {2, 118, 201}, {3, 134, 201},  // width 40, size 5: 20 - 2, 40 - 5 - 1
      {4, 101, 213}, {5, 118, 213}, {6, 134, 213},  // height 30: 15 - 2
      {7, 101, 224}, {8, 118, 224}, {9, 134, 224},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("position " + std::to_string(c.position));
    EXPECT_EQ(status_dot_square(rule(dot_moved, 0, 0, c.position, 5), symbol, 1), (WRect{c.x, c.y, 5, 5}));
  }
  // "Center - Center" on an odd 41 by 41 symbol, size 4.
  EXPECT_EQ(status_dot_square(rule(dot_moved, 0, 0, 5, 4), {0, 0, 41, 41}, 0), (WRect{18, 18, 4, 4}));

  // Each zoom level has its own size; 0 draws nothing there.
  status_dot_struct sized = rule(dot_moved, 0, 0, 1);
  sized.size_by_zoom[0] = 0;
  sized.size_by_zoom[1] = 3;
  sized.size_by_zoom[2] = 8;
  EXPECT_EQ(status_dot_square(sized, symbol, 0), std::nullopt);
  EXPECT_EQ(status_dot_square(sized, symbol, 1), (WRect{101, 201, 3, 3}));
  EXPECT_EQ(status_dot_square(sized, symbol, 2), (WRect{101, 201, 8, 8}));
  // Zoom level 3 has no entry in size_by_zoom, so it gives no square.
  EXPECT_EQ(status_dot_square(sized, symbol, 3), std::nullopt);
  // "Do Not Draw", and positions a damaged file may hold.
  EXPECT_EQ(status_dot_square(rule(dot_moved, 0, 0, 0), symbol, 1), std::nullopt);
  EXPECT_EQ(status_dot_square(rule(dot_moved, 0, 0, 10), symbol, 1), std::nullopt);
  EXPECT_EQ(status_dot_square(rule(dot_moved, 0, 0, 255), symbol, 1), std::nullopt);
}

TEST_F(StatusDotsTest, APieceShowsTheRulesThatPassInTheirOrder) {
  const WRect symbol{0, 0, 32, 32};
  piece_array[0].flags = flag_moved | flag_attacked;
  status_dots[0] = rule(dot_moved, 0, 1, 1, 4, 12);
  status_dots[1] = rule(dot_defended, 0, 1, 2, 4, 7);   // not defended: no dot
  status_dots[2] = rule(dot_attacked, 0, 1, 0, 4, 3);   // "Do Not Draw"
  status_dots[3] = rule(dot_not_used, 0, 0, 5, 4, 3);
  status_dots[4] = rule(dot_in_combat, 0, 1, 9, 6, 2);
  status_dots[5] = rule(dot_moved, 0, 1, 1, 2, 14);     // over the first
  // Rules are kept in table order when they apply and have a square. Defended fails, Do Not Draw
  // has no square, and the unused rule never applies, which leaves three marks.
  const status_dot_marks dots = status_dots_for(0, symbol, 1);
  ASSERT_EQ(dots.count, 3);
  EXPECT_EQ(dots.marks[0], (status_dot_mark{{1, 1, 4, 4}, 12}));
  // Position 9 with size 6 on a 32 by 32 symbol gives 32 - 6 - 1 = 25 on both axes.
  EXPECT_EQ(dots.marks[1], (status_dot_mark{{25, 25, 6, 6}, 2}));
  EXPECT_EQ(dots.marks[2], (status_dot_mark{{1, 1, 2, 2}, 14}));

  // All rules unused: nothing.
  status_dots = {};
  EXPECT_EQ(status_dots_for(0, symbol, 1).count, 0);
}

TEST_F(StatusDotsTest, DotsArePaintedInsideTheSymbolRectangleLaterOverEarlier) {
  piece_array[0].flags = flag_moved;
  // Rule 1's 3 by 3 square covers the top-left of rule 0's 6 by 6 square at {11, 21}, leaving an L
  // of colour 12. Rule 0 and rule 2 together give 36 + 16 changed pixels, because the overlap
  // falls inside rule 0's square.
  status_dots[0] = rule(dot_moved, 0, 1, 1, 6, 12);
  status_dots[1] = rule(dot_moved, 0, 1, 1, 3, 7);  // the top-left corner of the first
  status_dots[2] = rule(dot_moved, 0, 1, 9, 4, 2);
  status_dots[3] = rule(dot_moved, 0, 0, 5, 4, 16);  // moved: not shown
  const WColor back(255, 255, 255);
  for (int zoom = 0; zoom < 3; ++zoom) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    // draw_status_dots takes the zoom from zoom_level and the rectangle from symbol_draw_rect. All
    // three sizes are equal here, so the squares stay put at every level.
    zoom_level = static_cast<std::uint8_t>(zoom);
    WBitmap picture;
    ASSERT_TRUE(picture.create(64, 64));
    WCanvas canvas;
    canvas.bind(picture);
    symbol_draw_rect = {10, 20, 30, 24};
    draw_status_dots(0, canvas);
    EXPECT_TRUE(region_equals(picture, {11, 21, 3, 3}, palette_color(7)));
    EXPECT_TRUE(region_equals(picture, {14, 21, 3, 6}, palette_color(12)));
    EXPECT_TRUE(region_equals(picture, {11, 24, 3, 3}, palette_color(12)));
    EXPECT_TRUE(region_equals(picture, {35, 39, 4, 4}, palette_color(2)));  // 10 + 30 - 4 - 1, 20 + 24 - 4 - 1
    EXPECT_EQ(count(picture, {0, 0, 64, 64}, back), 64 * 64 - 36 - 16);
    dump_on_failure(picture, "dots");

    // One rule alone.
    picture.fill(back);
    // draw_status_dot paints the rule without testing it against a piece. So the threshold-0 moved
    // rule left out above appears here at 10 + 15 - 2 and 20 + 12 - 2.
    draw_status_dot(status_dots[3], canvas);
    EXPECT_TRUE(region_equals(picture, {23, 30, 4, 4}, palette_color(16)));
    EXPECT_EQ(count(picture, {0, 0, 64, 64}, back), 64 * 64 - 16);
  }
}

}  // namespace
