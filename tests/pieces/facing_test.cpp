// Facing: the sets and their lookup, the choice of a code by angle and by a click on the
// cell's picture, the geometry of the marks, and the marks as the board draws them.
#include "pieces/facing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/growth.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "board/stack_defs.h"
#include "data/stack_defs.h"
#include "platform/wmessagebox.h"
#include "data/symbol_data.h"
#include "platform/wcanvas.h"
#include "tests/pieces/facing_sets.h"
#include "tests/support/board_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

namespace {

std::vector<WPoint> points_of(const facing_mark_shape& s) {
  return std::vector<WPoint>(s.points.begin(), s.points.begin() + s.count);
}

// ---- the choice ----------------------------------------------------------------------

struct angle_case {
  int grid, direction;
  double degrees;
  int code;
};

// Each range keeps its bound on its own side of the circle: up to the bound on the upper
// half, down to it on the lower half; 0 counts as the upper half.
TEST(FacingChoice, EachRangeKeepsItsBound) {
  const angle_case cases[] = {
      // flat-topped hexes, sides
      {grid_hex_columns, 1, 0, 11}, {grid_hex_columns, 1, 60, 11}, {grid_hex_columns, 1, 60.01, 10},
      {grid_hex_columns, 1, 120, 10}, {grid_hex_columns, 1, 120.01, 15}, {grid_hex_columns, 1, 180, 15},
      {grid_hex_columns, 1, -0.01, 12}, {grid_hex_columns, 1, -60, 12}, {grid_hex_columns, 1, -60.01, 13},
      {grid_hex_columns, 1, -120, 13}, {grid_hex_columns, 1, -120.01, 14}, {grid_hex_columns, 1, -180, 14},
      // flat-topped hexes, vertices
      {grid_hex_columns, 2, 30, 21}, {grid_hex_columns, 2, 30.01, 20}, {grid_hex_columns, 2, 90, 20},
      {grid_hex_columns, 2, 90.01, 25}, {grid_hex_columns, 2, 150.01, 24}, {grid_hex_columns, 2, -30, 21},
      {grid_hex_columns, 2, -90, 22}, {grid_hex_columns, 2, -150, 23}, {grid_hex_columns, 2, -150.01, 24},
      // flat-topped hexes, both: 80 degrees is the north side, 50 the north-east vertex
      {grid_hex_columns, 3, 80, 10}, {grid_hex_columns, 3, 50, 20}, {grid_hex_columns, 3, 15, 21},
      {grid_hex_columns, 3, 15.01, 11}, {grid_hex_columns, 3, 165, 15}, {grid_hex_columns, 3, 165.01, 24},
      {grid_hex_columns, 3, -45, 12}, {grid_hex_columns, 3, -45.01, 22}, {grid_hex_columns, 3, -165.01, 24},
      // pointed-top hexes
      {grid_hex_rows, 1, 30, 31}, {grid_hex_rows, 1, 90, 30}, {grid_hex_rows, 1, 90.01, 35},
      {grid_hex_rows, 1, 150.01, 34}, {grid_hex_rows, 1, -90, 32}, {grid_hex_rows, 1, -150, 33},
      {grid_hex_rows, 2, 60, 41}, {grid_hex_rows, 2, 120, 40}, {grid_hex_rows, 2, 120.01, 45},
      {grid_hex_rows, 2, -60, 42}, {grid_hex_rows, 2, -120, 43}, {grid_hex_rows, 2, -120.01, 44},
      {grid_hex_rows, 3, 45, 41}, {grid_hex_rows, 3, 105, 40}, {grid_hex_rows, 3, 135.01, 45},
      {grid_hex_rows, 3, -105.01, 33}, {grid_hex_rows, 3, -165, 44}, {grid_hex_rows, 3, -179, 34},
      // squares
      {grid_squares, 1, 45, 2}, {grid_squares, 1, 45.01, 1}, {grid_squares, 1, 135.01, 4},
      {grid_squares, 1, -45, 2}, {grid_squares, 1, -135, 3}, {grid_squares, 1, -135.01, 4},
      {grid_squares, 2, 90, 5}, {grid_squares, 2, 90.01, 8}, {grid_squares, 2, -90, 6}, {grid_squares, 2, -90.01, 7},
      {grid_squares, 3, 22, 2}, {grid_squares, 3, 67, 5}, {grid_squares, 3, 112, 1}, {grid_squares, 3, 157, 8},
      {grid_squares, 3, 157.01, 4}, {grid_squares, 3, -67, 6}, {grid_squares, 3, -112, 3}, {grid_squares, 3, -157, 7},
      // any other grid type is taken as squares
      {0, 1, 100, 1}, {7, 2, -100, 7},
  };
  for (const angle_case& c : cases)
    EXPECT_EQ(facing_choice_by_angle(c.grid, c.direction, c.degrees), c.code)
        << "grid " << c.grid << ", direction " << c.direction << ", " << c.degrees << " degrees";
}

struct click_case {
  int grid, direction, x, y;
  int code;
};

// Clicks on the picture: the centre box (its edges included) chooses none; elsewhere the
// angle decides, on the axes too. The angle is taken with the factor 57.296, a hair more
// than the degrees of a radian, so that a click straight up or down lies just past 90.
TEST(FacingChoice, ClicksOnThePicture) {
  const click_case cases[] = {
      {grid_hex_columns, 3, 60, 70, 0},   {grid_hex_columns, 3, 140, 130, 0}, {grid_hex_columns, 3, 100, 100, 0},
      {grid_hex_columns, 3, 59, 100, 24}, {grid_hex_columns, 3, 141, 100, 21}, {grid_hex_columns, 3, 100, 69, 10},
      {grid_hex_columns, 3, 100, 131, 13}, {grid_hex_columns, 3, 114, 21, 10}, {grid_hex_columns, 3, 151, 39, 20},
      {grid_hex_columns, 1, 199, 100, 11}, {grid_hex_columns, 1, 0, 100, 15},  {grid_hex_columns, 1, 100, 0, 10},
      {grid_hex_columns, 1, 100, 199, 13}, {grid_hex_columns, 2, 100, 0, 25},  {grid_hex_columns, 2, 100, 199, 23},
      {grid_hex_rows, 1, 100, 0, 35},      {grid_hex_rows, 1, 100, 199, 33},   {grid_hex_rows, 2, 199, 100, 41},
      {grid_squares, 1, 199, 100, 2},      {grid_squares, 1, 100, 0, 1},       {grid_squares, 2, 100, 0, 8},
      {grid_squares, 2, 199, 0, 5},        {grid_squares, 2, 0, 199, 7},       {grid_squares, 3, 0, 100, 4},
  };
  for (const click_case& c : cases)
    EXPECT_EQ(facing_choice_at(c.grid, c.direction, c.x, c.y), c.code)
        << "grid " << c.grid << ", direction " << c.direction << ", (" << c.x << ", " << c.y << ")";
  // A set of no known direction chooses nothing, not even none.
  EXPECT_EQ(facing_choice_at(grid_hex_columns, 0, 100, 100), -1);
  EXPECT_EQ(facing_choice_at(grid_hex_columns, 4, 10, 10), -1);
}

TEST(FacingCodes, LabelsAndDirections) {
  EXPECT_STREQ(facing_label(24), "*W ");
  EXPECT_STREQ(facing_label(40), "*N ");
  EXPECT_STREQ(facing_label(11), "NE");
  for (int unknown : {9, 16, 19, 26, 36, 46, 255}) {
    EXPECT_STREQ(facing_label(unknown), "None") << unknown;
    EXPECT_EQ(facing_compass(unknown), compass::none) << unknown;
  }
  int count = 0;
  const facing_picture_label* const* shown = picture_labels(grid_hex_rows, facing_vertices, count);
  ASSERT_EQ(count, 7);
  EXPECT_STREQ(shown[0]->text, "NONE");
  EXPECT_EQ(shown[1]->code, 40);
  EXPECT_EQ(shown[6]->code, 45);
  picture_labels(grid_squares, facing_both, count);
  EXPECT_EQ(count, 9);
  picture_labels(grid_hex_columns, 0, count);
  EXPECT_EQ(count, 1);
}

// ---- the sets ------------------------------------------------------------------------

class FacingSetsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
  }
  void TearDown() override {
    refuse_allocation = nullptr;
    reset_game_data();
    UiTest::TearDown();
  }
};

TEST_F(FacingSetsTest, AddsUpTo250Sets) {
  facing_set_array.clear();  // a game that never had sets has no array
  EXPECT_EQ(facing_set_count(), 0);
  EXPECT_EQ(add_facing_set(), 0);
  ASSERT_EQ(facing_set_array.size(), 2u);
  EXPECT_EQ(facing_set_array[0].direction, 1);
  EXPECT_EQ(facing_set_array[1].direction, 0);
  for (int i = 1; i < 250; ++i) ASSERT_EQ(add_facing_set(), i);
  EXPECT_TRUE(seam.boxes().empty());
  const std::vector<facing_set_struct> before = facing_set_array;
  seam.answer(WMessageBox::IdOK, WString("Limit Reached Error"));
  EXPECT_EQ(add_facing_set(), -1);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            "The maximum limit of 250 Facing Set definitions \n\rhave already been created.  No more sets may be added.");
  EXPECT_EQ(facing_set_array.size(), before.size());
}

TEST_F(FacingSetsTest, MemoryRunningOutLeavesTheSets) {
  facing_set_array = {make_set("Arrows", 1, 2), facing_set_struct{}};
  refuse_allocation = [](std::size_t) { return true; };
  seam.answer(WMessageBox::IdOK, WString("Memory Allocation Error"));
  EXPECT_EQ(add_facing_set(), -1);
  ASSERT_EQ(facing_set_array.size(), 2u);
  EXPECT_EQ(facing_set_name(facing_set_array[0]), "Arrows");
  EXPECT_EQ(facing_set_array[1].direction, 0);
}

TEST_F(FacingSetsTest, FindsByExactNameOf25Characters) {
  facing_set_array = {make_set("Arrows", 1, 2), make_set("ABCDEFGHIJKLMNOPQRSTUVWXY", 2, 1), make_set("arrows", 3, 3),
                      facing_set_struct{}, make_set("Beyond", 1, 1)};
  EXPECT_EQ(find_facing_set("Arrows"), 0);
  EXPECT_EQ(find_facing_set("arrows"), 2);
  EXPECT_EQ(find_facing_set("ABCDEFGHIJKLMNOPQRSTUVWXY"), 1);
  EXPECT_EQ(find_facing_set("Arrow"), -1);
  EXPECT_EQ(find_facing_set("Beyond"), -1);  // past the end record
  EXPECT_EQ(facing_set_count(), 3);
}

// A class's facing byte from a file may name a set the game does not have.
TEST_F(FacingSetsTest, AClassNamingNoSetHasNone) {
  class_array.assign(4, class_struct{});
  class_array[0].facing_set = 1;
  class_array[1].facing_set = 2;
  class_array[2].facing_set = 0;
  class_array[3].symbol = class_end;
  facing_set_array = {make_set("Arrows", 1, 2), facing_set_struct{}, make_set("Stale", 1, 1)};
  EXPECT_EQ(facing_set_of_class(0), &facing_set_array[0]);
  EXPECT_EQ(facing_set_of_class(1), nullptr);
  EXPECT_EQ(facing_set_of_class(2), nullptr);
  EXPECT_EQ(facing_set_of_class(-1), nullptr);
  EXPECT_EQ(facing_set_of_class(9), nullptr);
  facing_set_array.clear();
  EXPECT_EQ(facing_set_of_class(0), nullptr);
}

TEST(FacingColours, NamesAndPaletteIndexes) {
  EXPECT_EQ(colour_number_to_palette_index(16), 17);  // Yellow
  EXPECT_EQ(colour_number_to_palette_index(14), 16);  // Red
  EXPECT_EQ(colour_number_to_palette_index(11), 56);  // Light Red
  EXPECT_EQ(colour_number_to_palette_index(17), 0);
  EXPECT_EQ(colour_number_to_palette_index(-1), 0);
  for (int i = 0; i < facing_colour_count; ++i)
    EXPECT_EQ(palette_index_to_colour_number(colour_number_to_palette_index(i)), i) << facing_colour_names[i];
  EXPECT_EQ(palette_index_to_colour_number(200), 0);
  EXPECT_STREQ(facing_colour_names[palette_index_to_colour_number(200)], "Black");
}

// ---- the geometry --------------------------------------------------------------------

// A symbol of 31 by 25 pixels at (10, 20): halves are cut to whole pixels.
constexpr WRect symbol_rect{10, 20, 31, 25};

TEST(FacingMark, PieceEdgeBarsAndBrackets) {
  // N: 4c by c above the top edge's middle (10 + 31/2 = 25).
  EXPECT_EQ(points_of(facing_mark(mark_piece_edge, 10, 4, symbol_rect, {}, 0)),
            (std::vector<WPoint>{{17, 16}, {33, 16}, {33, 20}, {17, 20}}));
  // E: c by 4c right of the right edge's middle (20 + 25/2 = 32).
  EXPECT_EQ(points_of(facing_mark(mark_piece_edge, 2, 3, symbol_rect, {}, 0)),
            (std::vector<WPoint>{{41, 26}, {44, 26}, {44, 38}, {41, 38}}));
  // Facing 11 (the NE side of a flat-topped hex) is the bracket round the NE corner,
  // its arms 25c/10 = 12 long for c = 5.
  EXPECT_EQ(points_of(facing_mark(mark_piece_edge, 11, 5, symbol_rect, {}, 0)),
            (std::vector<WPoint>{{41, 20}, {41, 32}, {46, 32}, {46, 15}, {29, 15}, {29, 20}}));
  // SW, arms 25*3/10 = 7.
  EXPECT_EQ(points_of(facing_mark(mark_piece_edge, 44, 3, symbol_rect, {}, 0)),
            (std::vector<WPoint>{{10, 45}, {10, 38}, {7, 38}, {7, 48}, {17, 48}, {17, 45}}));
}

TEST(FacingMark, ArrowsAndTrianglesAreCutTowardZero) {
  // Overlay arrow N of size 10 from the symbol's middle (25, 32): c/4 = 2.5 each side.
  EXPECT_EQ(points_of(facing_mark(mark_overlay_arrow, 1, 10, symbol_rect, {}, 0)),
            (std::vector<WPoint>{{25, 22}, {27, 32}, {22, 32}}));
  // Offset arrow for 11 (30 degrees above the horizontal) from the NE corner (41, 20):
  // tip (41 + 8.66, 20 - 5), base (41 -/+ 1.25, 20 -/+ 2.165).
  EXPECT_EQ(points_of(facing_mark(mark_offset_arrow, 11, 10, symbol_rect, {}, 0)),
            (std::vector<WPoint>{{49, 15}, {42, 22}, {39, 17}}));
  // The same code's arrow in a square corner's slant would differ: 5 is 45 degrees.
  EXPECT_EQ(points_of(facing_mark(mark_offset_arrow, 5, 10, symbol_rect, {}, 0)),
            (std::vector<WPoint>{{48, 12}, {42, 21}, {39, 18}}));
  // Hex edge N on a cell of 48 at (100, 200): tip on the top edge's middle, base c below.
  EXPECT_EQ(points_of(facing_mark(mark_hex_edge, 10, 8, {}, {100, 200}, 48)),
            (std::vector<WPoint>{{124, 200}, {126, 208}, {122, 208}}));
}

TEST(FacingMark, HexEdgeAnchors) {
  struct anchor_case {
    int code;
    WPoint tip;
  };
  // h = 50: h/2 25, h/4 12, h/5 10, h/10 5. Codes 41 and 42 lie on the right edge.
  const anchor_case cases[] = {{1, {25, 0}},  {3, {25, 50}},  {2, {50, 25}},  {24, {0, 25}},  {5, {50, 0}},
                               {6, {50, 50}}, {7, {0, 50}},   {8, {0, 0}},    {11, {45, 12}}, {12, {45, 38}},
                               {14, {5, 38}}, {15, {5, 12}},  {20, {40, 0}},  {22, {40, 50}}, {23, {10, 50}},
                               {25, {10, 0}}, {30, {38, 5}},  {32, {38, 45}}, {33, {12, 45}}, {35, {12, 5}},
                               {41, {50, 10}}, {42, {50, 40}}, {44, {0, 40}}, {45, {0, 10}}, {43, {25, 50}}};
  for (const anchor_case& c : cases) {
    const facing_mark_shape s = facing_mark(mark_hex_edge, c.code, 6, {}, {0, 0}, 50);
    ASSERT_EQ(s.count, 3) << c.code;
    EXPECT_EQ(s.points[0], c.tip) << c.code;
  }
}

TEST(FacingMark, NothingForNoSizeNoFacingOrNoStyle) {
  for (int style : {0, 5, 255}) EXPECT_EQ(facing_mark(style, 10, 8, symbol_rect, {}, 48).count, 0) << style;
  for (int code : {0, 9, 16, 46}) EXPECT_EQ(facing_mark(mark_hex_edge, code, 8, symbol_rect, {}, 48).count, 0) << code;
  EXPECT_EQ(facing_mark(mark_piece_edge, 10, 0, symbol_rect, {}, 48).count, 0);
}

// The board stamps its marks: the stamp gives the pixels the polygon gives, for every
// style, direction and size; a mark hanging over the picture's edges shows the part of
// it that lies on the picture (the polygon drawn whole on a larger picture is the
// reference, as a polygon cut by the edge may be rasterised a pixel apart).
TEST(FacingMark, AStampGivesThePolygonsPixels) {
  set_standard_palette();
  constexpr int margin = 120;
  WBitmap direct, stamped;
  direct.create(120 + 2 * margin, 90 + 2 * margin);
  stamped.create(120, 90);
  const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25,
                       30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 45};
  const WRect symbols[] = {{40, 30, 31, 25}, {-5, -3, 20, 18}, {100, 70, 24, 24}};
  int compared = 0;
  for (int style = 1; style <= 4; ++style)
    for (int code : codes)
      for (int c : {1, 4, 7, 40})
        for (const WRect& symbol : symbols) {
          const facing_mark_shape shape = facing_mark(style, code, c, symbol, {symbol.left, symbol.top}, 48);
          facing_mark_shape whole = shape;
          for (WPoint& p : whole.points) p = {p.x + margin, p.y + margin};
          direct.fill(WColor(30, 60, 90));
          stamped.fill(WColor(30, 60, 90));
          WCanvas a, b;
          a.bind(direct);
          b.bind(stamped);
          draw_mark_shape(whole, 56, 6, a);
          stamp_mark_shape(shape, 56, 6, b);
          ASSERT_TRUE(region_equals(stamped, {0, 0, 120, 90}, direct, {margin, margin}))
              << "style " << style << ", code " << code << ", size " << c << ", symbol at " << symbol.left;
          ++compared;
        }
  EXPECT_EQ(compared, 4 * 32 * 4 * 3);
}

// ---- the marks on the board ----------------------------------------------------------

// One board piece of class 0 (unit symbol 1) on cell 5 of a 4 by 3 board of flat-topped
// hexes, the fixture symbol set (cells of 16, 32 and 48), its class given set 0: fill
// yellow (17), outline red (16), sizes 4, 8 and 12.
class FacingMarkDrawingTest : public ::testing::Test {
 protected:
  static constexpr WColor back{0, 0, 0};
  const WColor fill{255, 255, 0}, outline{255, 0, 0};
  static constexpr int cx = 100, cy = 100;  // the cell's corner on the test picture

  void SetUp() override {
    loaded_symbol_set = make_fixture_symbol_set();
    make_blank_board(4, 3, grid_hex_columns);
    const std::int32_t sizes[3] = {16, 32, 48};
    set_cell_sizes(sizes, false);
    for (std::uint8_t& layout : symbols_per_hex) layout = 1;
    set_standard_palette();
    class_array.assign(2, class_struct{});
    class_array[0].symbol = 1;
    class_array[0].owner = owner_all_players;
    class_array[0].facing_set = 1;
    class_array[1].symbol = class_end;
    facing_set_array = {make_set("Marks", 3, mark_piece_edge), facing_set_struct{}};
    piece_array.assign(2, piece_struct{});
    piece_array[0].class_index = 0;
    piece_array[0].location = 5;
    piece_array[1].location = location_end;
    piece_count = 1;
    hex_piece_counts[5] = 1;
    stack_def_array = {stack_def_struct{stack_def_end, 0, {0, 0, 0}, 0}};
    picture.create(300, 300);
  }
  void TearDown() override {
    reset_game_data();
    loaded_symbol_set = symbol_set_state{};
    zoom_level = 0;
  }

  // The mark of the piece with the facing, drawn alone on a black picture.
  void draw(int facing, int zoom) {
    piece_array[0].facing = static_cast<std::uint8_t>(facing);
    zoom_level = static_cast<std::uint8_t>(zoom);
    picture.fill(back);
    WCanvas canvas;
    canvas.bind(picture);
    draw_facing_mark(0, cx, cy, 0, 0, canvas);
  }
  WRect symbol_at(int zoom) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    EXPECT_TRUE(place_symbol_rect(1, 0, cx, cy));
    return symbol_draw_rect;
  }
  int drawn(const WRect& r) const { return count(picture, r, fill) + count(picture, r, outline); }
  int drawn_anywhere() const { return drawn({0, 0, 300, 300}); }

  WBitmap picture;
};

// Each style at each zoom level: the mark lies in the box its geometry gives, is
// outlined at its tip or corner and filled inside, and nothing is drawn beyond the box.
TEST_F(FacingMarkDrawingTest, EachStyleAtEachZoomLevel) {
  for (int zoom = 0; zoom < 3; ++zoom) {
    const int c = 4 * (zoom + 1);
    const int h = fixture_cell_sizes[zoom];
    const WRect s = symbol_at(zoom);
    struct style_case {
      int style;
      WRect box;      // where the mark lies, its outline included
      WPoint corner;  // a corner of the outline
      WPoint inside;  // a filled point
    };
    const int mx = s.left + s.width / 2, my = s.top + s.height / 2;
    const style_case cases[] = {
        {mark_piece_edge, {mx - 2 * c, s.top - c, 4 * c + 1, c + 1}, {mx - 2 * c, s.top - c}, {mx, s.top - c / 2}},
        {mark_offset_arrow, {mx - c / 4, s.top - c, c / 2 + 1, c + 1}, {mx, s.top - c}, {mx, s.top - 2}},
        {mark_overlay_arrow, {mx - c / 4, my - c, c / 2 + 1, c + 1}, {mx, my - c}, {mx, my - 2}},
        {mark_hex_edge, {cx + h / 2 - c / 4, cy, c / 2 + 1, c + 1}, {cx + h / 2, cy}, {cx + h / 2, cy + c - 2}},
    };
    for (const style_case& k : cases) {
      facing_set_array[0].display_style = static_cast<std::uint8_t>(k.style);
      draw(10, zoom);
      const std::string what = "style " + std::to_string(k.style) + ", zoom " + std::to_string(zoom);
      EXPECT_EQ(pixel(picture, k.corner.x, k.corner.y), outline) << what;
      // The smallest arrows are all outline.
      if (k.style == mark_piece_edge || c >= 8) {
        EXPECT_EQ(pixel(picture, k.inside.x, k.inside.y), fill) << what;
      }
      EXPECT_EQ(drawn(k.box), drawn_anywhere()) << what << ": drawn outside its box";
      dump_on_failure(picture, "facing-" + std::to_string(k.style) + "-" + std::to_string(zoom));
    }
  }
}

TEST_F(FacingMarkDrawingTest, PieceEdgeBracketForFacing11) {
  const WRect s = symbol_at(2);
  draw(11, 2);
  const int c = 12, r = 25 * c / 10;
  const int ax = s.left + s.width, ay = s.top;
  // The L round the NE corner: its arm along the top and its arm down the right side.
  EXPECT_EQ(pixel(picture, ax - r, ay - c), outline);
  EXPECT_EQ(pixel(picture, ax + c, ay + r), outline);
  EXPECT_EQ(pixel(picture, ax - r + 3, ay - c / 2), fill);
  EXPECT_EQ(pixel(picture, ax + c / 2, ay + r - 3), fill);
  // Not over the symbol, and not beyond the arms.
  EXPECT_EQ(drawn({s.left, s.top + 1, s.width, s.height}), 0);
  EXPECT_EQ(drawn({ax - r, ay - c, r + c + 1, r + c + 1}), drawn_anywhere());
}

TEST_F(FacingMarkDrawingTest, NothingForSizeZeroNoFacingOrNoStyle) {
  facing_set_array[0].mark_size[1] = 0;
  draw(10, 1);
  EXPECT_EQ(drawn_anywhere(), 0) << "size 0 at this zoom level";
  draw(10, 2);
  EXPECT_GT(drawn_anywhere(), 0) << "the other zoom levels keep their size";
  for (int facing : {0, 9, 16}) {
    draw(facing, 2);
    EXPECT_EQ(drawn_anywhere(), 0) << "facing " << facing;
  }
  for (int style : {0, 5}) {
    facing_set_array[0].display_style = static_cast<std::uint8_t>(style);
    draw(10, 2);
    EXPECT_EQ(drawn_anywhere(), 0) << "style " << style;
  }
  // A class byte naming no set of the game.
  facing_set_array[0].display_style = mark_piece_edge;
  class_array[0].facing_set = 2;
  draw(10, 2);
  EXPECT_EQ(drawn_anywhere(), 0);
  facing_set_array.clear();
  class_array[0].facing_set = 1;
  draw(10, 2);
  EXPECT_EQ(drawn_anywhere(), 0);
}

// A square's code on a hex board is drawn by its compass: 2 is east.
TEST_F(FacingMarkDrawingTest, ASquareCodeOnAHexBoardByItsCompass) {
  facing_set_array[0].display_style = mark_hex_edge;
  draw(2, 2);
  const int h = 48, c = 12;
  EXPECT_EQ(pixel(picture, cx + h, cy + h / 2), outline);  // the tip on the right edge's middle
  EXPECT_EQ(drawn({cx + h - c, cy + h / 2 - c / 4, c + 1, c / 2 + 1}), drawn_anywhere());
  EXPECT_GT(count(picture, {0, 0, 300, 300}, fill), 0);
}

// The cell drawing at each zoom level with a piece of each style: every cell shows its
// mark. With VEXILLO_SNAPSHOT_DIR set the picture is kept there to look at.
TEST_F(FacingMarkDrawingTest, EachStyleThroughTheCellDrawing) {
  class_array.assign(5, class_struct{});
  facing_set_array.clear();
  const int facings[4] = {11, 2, 21, 13};  // NE bracket, E arrow, E vertex arrow, S triangle
  for (int k = 0; k < 4; ++k) {
    facing_set_array.push_back(make_set("Style", 3, static_cast<std::uint8_t>(k + 1), 17, 16, {4, 8, 12}));
    class_array[static_cast<std::size_t>(k)].symbol = k + 1;
    class_array[static_cast<std::size_t>(k)].owner = owner_all_players;
    class_array[static_cast<std::size_t>(k)].facing_set = static_cast<std::uint8_t>(k + 1);
  }
  facing_set_array.push_back(facing_set_struct{});
  class_array[4].symbol = class_end;
  piece_array.assign(5, piece_struct{});
  hex_piece_counts.assign(12, 0);
  for (int k = 0; k < 4; ++k) {
    piece_array[static_cast<std::size_t>(k)].class_index = k;
    piece_array[static_cast<std::size_t>(k)].location = k;
    piece_array[static_cast<std::size_t>(k)].facing = static_cast<std::uint8_t>(facings[k]);
    hex_piece_counts[static_cast<std::size_t>(k)] = 1;
  }
  piece_array[4].location = location_end;
  piece_count = 4;
  WBitmap board;
  board.create(4 * 80, 3 * 80);
  board.fill(WColor(90, 140, 70));
  WCanvas canvas;
  canvas.bind(board);
  for (int zoom = 0; zoom < 3; ++zoom) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    for (int k = 0; k < 4; ++k) {
      const int x = k * 80 + 16, y = zoom * 80 + 16;
      draw_hex_pieces(k, x, y, canvas);
      const WRect around{x - 16, y - 16, 80, 80};
      // The arrows and triangles of size 4 are all outline.
      if (zoom > 0 || k == 0) {
        EXPECT_GT(count(board, around, fill), 0) << "style " << k + 1 << ", zoom " << zoom;
      }
      EXPECT_GT(count(board, around, outline), 0) << "style " << k + 1 << ", zoom " << zoom;
    }
  }
  if (const char* folder = std::getenv("VEXILLO_SNAPSHOT_DIR"); folder && *folder)
    save_png(board, std::filesystem::path(folder) / "facing-marks-by-style-and-zoom.png");
}

// The board's drawing of a cell marks its pieces.
TEST_F(FacingMarkDrawingTest, TheCellDrawingDrawsTheMark) {
  facing_set_array[0].display_style = mark_hex_edge;
  piece_array[0].facing = 13;  // S
  zoom_level = 2;
  picture.fill(back);
  WCanvas canvas;
  canvas.bind(picture);
  draw_hex_pieces(5, cx, cy, canvas);
  EXPECT_EQ(pixel(picture, cx + 24, cy + 48), outline);
  EXPECT_EQ(pixel(picture, cx + 24, cy + 48 - 12 + 2), fill);
}

}  // namespace
