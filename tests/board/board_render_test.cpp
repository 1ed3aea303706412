/*
 * Checks the board drawing in three ways. Pure decision helpers (region widening and clipping,
 * which layers fast drawing keeps, line offsets, hexside segments, hexline spokes, place-name
 * fonts and text boxes) are checked by their returned values. Pixels drawn by draw_hex_region and
 * draw_board_view are checked on small boards of fixture symbols whose colours tell each terrain
 * apart. Region redraws and kept-ground views are compared with a full or direct drawing of the
 * same view. Every fixture starts from reset game data, the standard palette and a six-terrain
 * fixture symbol set, and the tests change shared globals (zoom_level, layer_order,
 * view_origin_hex and the board arrays) directly before drawing.
 */
#include "board/board_render.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "app/app_state.h"
#include "app/main_form.h"
#include "tests/support/board_fixture.h"
#include "ui/main_window_owner.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/ground_cache.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "data/preferences.h"
#include "platform/wmessagebox.h"
#include "tests/board/board_test_values.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

// Palette indices used as line-type colours, so a test finds a line's pixels by counting
// palette_color of the index. The ground limit of 96 MiB is what TearDown and the kept-ground
// views put back after a test sets its own.
constexpr int river_index = 16, trail_index = 18, dots_index = 21;
constexpr std::size_t default_ground_limit = 96u << 20;

// Example: (0x10, 0x00, 0x40) and (0x00, 0x20, 0x40) give (0x10, 0x20, 0x40), so a border pixel
// equal to mix(a, b) shows that both symbols reached it.
WColor mix(WColor a, WColor b) {  // what OR leaves where a mask let the ground through
  return WColor(a.red | b.red, a.green | b.green, a.blue | b.blue);
}
WColor terrain(int k) { return fixture_terrain_color(k); }
WColor background() { return palette_color(background_index); }

// Builds a line type whose width is given per zoom level (w0 for zoom 0, and so on) and whose
// style picks solid or patterned drawing; plain_board makes river style 1, trail style 5 and the
// dotted track style 2 from this.
hexline_type_struct line_type(std::uint8_t color, std::uint8_t w0, std::uint8_t w1, std::uint8_t w2, std::uint8_t style) {
  hexline_type_struct t{};
  t.color = color;
  t.width[0] = w0;
  t.width[1] = w1;
  t.width[2] = w2;
  set_text(t.name, "Line");
  t.style = style;
  return t;
}

class BoardRenderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    set_standard_palette();
    // Tests set globals such as fast_draw, terrain_mask_mode and show_placenames without putting
    // them back, so each test relies on this reset to start from the same values.
    reset_game_data();  // every test starts from the start values: this one from a new game
    loaded_symbol_set = make_fixture_symbol_set({.terrain_count = 6});
    // In these tests grid_display 2 draws no grid symbol and 1 draws grid_symbol over every cell,
    // so the default keeps the grid out of the pixel checks.
    grid_display = 2;
    view_width = 320;
    view_height = 240;
  }
  void TearDown() override {
    // Kept-ground tests set limits of 0 and 1, and the limit outlives the test, so it is restored
    // for the tests after.
    set_ground_cache_limit(default_ground_limit);
    UiTest::TearDown();
  }

  // A board whose every cell shows terrain `fill`, with three line types (a solid river,
  // a dash-dot-dot trail, a dotted track) and empty lists.
  static void plain_board(int columns, int rows, std::uint8_t grid = grid_squares, int fill = 0) {
    // Every list ends with an end record keyed cell_list_end, and the add_ helpers insert before
    // it. The fourth line type, line_type(0, 0, 0, 0, 0), is the end record of the type list, so
    // kind 3 names no type. The counts start at 1 because they include the end record. Cell sizes
    // are the square symbol sizes of the three zoom levels.
    reset_board_data();
    make_blank_board(columns, rows, grid, hex_struct{fill, no_grid_symbol, 0, 0});
    hexline_type_array = {line_type(river_index, 1, 2, 3, 1), line_type(trail_index, 2, 3, 3, 5),
                          line_type(dots_index, 1, 1, 1, 2), line_type(0, 0, 0, 0, 0)};
    placename_array = {placename_struct{cell_list_end, 0, {}, 0, {}, {}, 0}};
    hexside_array = {{cell_list_end, 0, 0}};
    hexline_array = {{cell_list_end, 0, {0, 0}}};
    hexside_count = hexline_count = 1;
    extra_terrain_array = {{cell_list_end, 0}};
    board_background_color = background_index;
    const std::int32_t sizes[3] = {square_symbol_size(0), square_symbol_size(1), square_symbol_size(2)};
    set_cell_sizes(sizes, compressed_hexes != 0);
  }
  // Cells are numbered row by row: on a 20-column board, cell (5, 6) is 6 * 20 + 5 = 125.
  static std::int32_t cell(int column, int row) { return row * map_columns + column; }
  // The symbol size at the zoom in force: 32 at zoom 1 and 48 at zoom 2 in these tests, so
  // square(2, 1) at zoom 1 is {64, 32, 32, 32}.
  static int s() { return square_symbol_size(zoom_level); }
  // The square of a cell on a square grid drawn from cell 0.
  static WRect square(int column, int row) { return {column * s(), row * s(), s(), s()}; }
  // The inside of a fixture mask (black inset s/8) within a cell's square.
  static WRect inset(int column, int row) {
    // For s = 32 the inset is s/8 = 4 and the width is s − s/4 = 24, so inset(1, 1) is {36, 36,
    // 24, 24}. Only those pixels show the masked symbol alone; the band around them shows it ORed
    // with the ground.
    return {column * s() + s() / 8, row * s() + s() / 8, s() - s() / 4, s() - s() / 4};
  }

  static void add_hexside(std::int32_t hex, std::uint8_t kind, std::uint8_t sides) {
    // The cell flag tells the drawing that this cell has entries in the list; an entry without the
    // flag is not looked at.
    hexside_array.insert(hexside_array.end() - 1, hexside_struct{hex, kind, sides});
    hexside_count = static_cast<std::int32_t>(hexside_array.size());
    hex_array[static_cast<std::size_t>(hex)].flags |= hex_has_hexsides;
  }
  static void add_hexline(std::int32_t hex, std::uint8_t kind, std::uint8_t first, std::uint8_t second) {
    // As with hexsides, the count includes the end record, and the flag on the cell makes the
    // drawing search the list for it.
    hexline_array.insert(hexline_array.end() - 1, hexline_struct{hex, kind, {first, second}});
    hexline_count = static_cast<std::int32_t>(hexline_array.size());
    hex_array[static_cast<std::size_t>(hex)].flags |= hex_has_hexlines;
  }
  static void add_placename(std::int32_t hex, std::int32_t symbol, const char* name, std::uint8_t size,
                            std::uint8_t position) {
    // Text colour 0 is black, so a test finds the name's letters by counting black pixels. Font 9
    // is the Arial face, and size and position are the same at every zoom level. No count is kept
    // for place names.
    placename_struct p{};
    p.cell = hex;
    p.symbol = symbol;
    set_text(p.name, name);
    p.text_color = 0;
    std::fill(std::begin(p.font_size), std::end(p.font_size), size);
    std::fill(std::begin(p.text_position), std::end(p.text_position), position);
    p.font = 9;
    placename_array.insert(placename_array.end() - 1, p);
    hex_array[static_cast<std::size_t>(hex)].flags |= hex_has_placename;
  }

  // The region from `start` drawn onto a picture of its own, as the back map would hold it.
  static WBitmap draw_region(std::int32_t start, int rows, int columns, int width = 0, int height = 0) {
    // A width or height of 0 sizes the picture to the region plus two cells each way. This room is
    // needed because a region gains a row and a column and symbols reach past their cells.
    // Example: at zoom 2, 2 rows and 2 columns take (2 + 2) * hex_width_by_zoom[2] pixels across.
    // The origin is set to the start, so cell positions are drawn relative to it, and it is put
    // back afterwards.
    WBitmap picture;
    picture.create(width ? width : (columns + 2) * hex_width_by_zoom[zoom_level],
                   height ? height : (rows + 2) * hex_height_by_zoom[zoom_level]);
    WCanvas canvas;
    canvas.bind(picture);
    const std::int32_t saved = view_origin_hex;
    view_origin_hex = start;
    draw_hex_region(start, rows, columns, 0, canvas);
    view_origin_hex = saved;
    return picture;
  }
};

// ---- decisions ------------------------------------------------------------------------

TEST_F(BoardRenderTest, RegionsWidenUpAndLeftByUpToTwoCellsThenTwoMore) {
  // widen_region moves the start up and left by as many cells as exist, up to two, and then adds
  // two to the counts. Case (5, 6) with 4 rows and 3 columns starts at (3, 4), with 4 + 2 + 2 = 8
  // rows and 3 + 2 + 2 = 7 columns. Case (1, 0) moves only one column left: 1 + 1 + 2 = 4 columns,
  // and 1 + 0 + 2 = 3 rows.
  plain_board(20, 15);
  struct Case {
    int column, row, rows, columns;
    int wide_column, wide_row, wide_rows, wide_columns;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 0, 0, 3, 3},  // the first column and row: no widening up or left
      {1, 0, 1, 1, 0, 0, 3, 4},  // column 1 widens by one column
      {0, 1, 1, 1, 0, 0, 4, 3},  // row 1 by one row
      {5, 6, 4, 3, 3, 4, 8, 7},
      {2, 2, 1, 1, 0, 0, 5, 5},
  };
  for (const Case& c : cases) {
    const cell_region wide = widen_region({cell(c.column, c.row), c.rows, c.columns});
    EXPECT_EQ(wide, (cell_region{cell(c.wide_column, c.wide_row), c.wide_rows, c.wide_columns}))
        << "start " << c.column << "," << c.row;
  }
}

// On a 10 by 8 board, (2, 3) with 2 rows and 4 columns becomes 3 by 5. From (7, 6), 5 by 5 clips
// to 8 − 6 = 2 rows and 10 − 7 = 3 columns. Zero rows and columns still give the one cell.
TEST_F(BoardRenderTest, ARegionGainsARowAndAColumnAndStopsAtTheBoardsEdge) {
  plain_board(10, 8);
  EXPECT_EQ(clipped_region({cell(2, 3), 2, 4}), (cell_region{cell(2, 3), 3, 5}));
  EXPECT_EQ(clipped_region({cell(7, 6), 5, 5}), (cell_region{cell(7, 6), 2, 3}));
  EXPECT_EQ(clipped_region({cell(9, 7), 0, 0}), (cell_region{cell(9, 7), 1, 1}));
}

// The layer numbers read from the cases: 0 and 1 are the two terrains, 6 the grid, 2 hexsides, 3
// hexlines, 4 place-name symbols, 5 extra terrains, 7 place-name texts. Only fast_draw 1 at zoom 0
// drops the decorative ones.
TEST_F(BoardRenderTest, FastDrawingLeavesOutTheDecorativeLayersAtTheFarZoomOnly) {
  struct Case {
    std::uint8_t fast;
    std::uint8_t zoom;
    bool hexsides, hexlines, placename_symbols, extra_terrains, placename_texts;
  };
  const Case cases[] = {{1, 0, false, false, false, false, false}, {1, 1, true, true, true, true, true},
                        {1, 2, true, true, true, true, true},      {0, 0, true, true, true, true, true}};
  for (const Case& c : cases) {
    fast_draw = c.fast;
    zoom_level = c.zoom;
    EXPECT_TRUE(layer_drawn_fast(0));
    EXPECT_TRUE(layer_drawn_fast(1));
    EXPECT_TRUE(layer_drawn_fast(6));
    EXPECT_EQ(layer_drawn_fast(2), c.hexsides);
    EXPECT_EQ(layer_drawn_fast(3), c.hexlines);
    EXPECT_EQ(layer_drawn_fast(4), c.placename_symbols);
    EXPECT_EQ(layer_drawn_fast(5), c.extra_terrains);
    EXPECT_EQ(layer_drawn_fast(7), c.placename_texts);
  }
}

// A kind is an index into the type list that counts only up to the end record. Index 3 is the end
// record, index 4 is the record pushed past it, and negative or large kinds all give null.
TEST_F(BoardRenderTest, LineKindsNameTypesOnlyBeforeTheEndRecord) {
  plain_board(4, 4);
  hexline_type_array.push_back(line_type(5, 1, 1, 1, 1));  // a record past the end record
  EXPECT_EQ(hexline_type_of(0), &hexline_type_array[0]);
  EXPECT_EQ(hexline_type_of(2), &hexline_type_array[2]);
  EXPECT_EQ(hexline_type_of(3), nullptr);
  EXPECT_EQ(hexline_type_of(4), nullptr);
  EXPECT_EQ(hexline_type_of(250), nullptr);
  EXPECT_EQ(hexline_type_of(-1), nullptr);
}

TEST_F(BoardRenderTest, PatternedLinesAreOnePixelLinesSideBySide) {
  struct Case {
    int width;
    std::vector<int> offsets;
  };
  // A width of w gives w offsets of one-pixel lines. Width 1 lies at −1, and wider lines start at
  // 0 and add lines below and above. Width 4 is {0, 1, −1, −2}, so a line at y = 20 takes rows 19
  // to 21 and 18.
  const Case cases[] = {{1, {-1}}, {2, {0, -1}}, {3, {0, -1, -2}}, {4, {0, 1, -1, -2}}, {5, {0, 1, -1, -2, -3}}};
  for (const Case& c : cases) EXPECT_EQ(feature_line_offsets(c.width), c.offsets) << c.width;
}

TEST_F(BoardRenderTest, HexsideSegmentsPlainAndSlanted) {
  struct Case {
    int bit;
    bool slanted, compressed;
    segment expected;
  };
  // A cell at (100, 200) of symbol size 40: s/2 = 20, s/5 = 8.
  const Case cases[] = {
      {1, false, false, {{100, 220}, {100, 240}}},  {1, true, false, {{100, 220}, {108, 240}}},
      {2, false, false, {{100, 220}, {100, 200}}},  {2, true, true, {{100, 220}, {108, 200}}},
      {4, false, false, {{100, 200}, {140, 200}}},  {4, true, false, {{108, 200}, {140, 200}}},
      {4, true, true, {{108, 200}, {132, 200}}},    {8, false, false, {{100, 240}, {120, 240}}},
      {8, true, false, {{100, 232}, {120, 240}}},   {16, false, false, {{100, 200}, {100, 240}}},
      {16, true, false, {{100, 208}, {100, 232}}},  {32, false, false, {{100, 200}, {120, 200}}},
      {32, true, false, {{100, 208}, {120, 200}}},  {64, true, true, {{100, 200}, {100, 240}}},
      {128, true, true, {{100, 200}, {140, 200}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hexside_segment(c.bit, 100, 200, 40, c.slanted, c.compressed), c.expected)
        << "bit " << c.bit << " slanted " << c.slanted << " compressed " << c.compressed;
}

TEST_F(BoardRenderTest, HexlineSpokesRunClockwiseAndTheSecondByteInItsOwnOrder) {
  std::array<WPoint, 12> outline{};
  // Outline point k is placed at (k + 1, 101 + k), so every end in the cases names the point it
  // came from. The side middles (20, 0), (40, 20), (20, 40) and (0, 20) come from the cell and s =
  // 40, not from the outline.
  for (int k = 0; k < 12; ++k) outline[static_cast<std::size_t>(k)] = {k + 1, 100 + k + 1};  // point k: (k, 100 + k)
  struct Case {
    std::uint8_t first, second;
    std::vector<WPoint> ends;  // the cell at (0, 0), s = 40
  };
  // The 0xFF cases show the order in which the ends are given: clockwise from the top middle for
  // the first byte, and from the bottom middle for the second. Case {0x02, 0x40} pairs outline
  // point 0 with outline point 6.
  const Case cases[] = {
      {0x01, 0x00, {{20, 0}}},
      {0x10, 0x00, {{40, 20}}},
      {0x00, 0x80, {{20, 40}}},
      {0x00, 0x08, {{0, 20}}},
      {0xFF, 0x00, {{20, 0}, {1, 101}, {2, 102}, {3, 103}, {40, 20}, {4, 104}, {5, 105}, {6, 106}}},
      {0x00, 0xFF, {{20, 40}, {12, 112}, {11, 111}, {10, 110}, {0, 20}, {9, 109}, {8, 108}, {7, 107}}},
      {0x02, 0x40, {{1, 101}, {7, 107}}},
  };
  for (const Case& c : cases) {
    const std::uint8_t directions[2] = {c.first, c.second};
    EXPECT_EQ(hexline_spoke_ends(directions, 0, 0, 40, outline), c.ends) << int(c.first) << " " << int(c.second);
  }
}

TEST_F(BoardRenderTest, PlaceNameFontsAndTextBoxes) {
  struct FontCase {
    int size;
    std::uint8_t font;
    const char* descriptor;
  };
  // The low bits pick the face and the flag bits add Bold, Italic and Underline. A face number
  // with no face of its own (12), and the byte 0x85, both come out as Arial.
  const FontCase fonts[] = {
      {10, 9 | placename_bold, "10.Arial.Bold"},
      {8, 1, "8.Courrier"},
      {12, 3 | placename_italic | placename_underline, "12.MS Sans Serif.Italic.Underline"},
      {9, 7 | placename_bold, "9.System.Bold"},  // the bold bit is the face's own
      {14, 8, "14.Times New Roman"},
      {6, 0, "6.Arial"},
      {6, 12 | placename_bold, "6.Arial.Bold"},
      {7, 0x85, "7.Arial"},
  };
  for (const FontCase& f : fonts) EXPECT_EQ(placename_font_descriptor(f.size, f.font), f.descriptor) << int(f.font);

  struct BoxCase {
    int code;
    std::optional<text_placement> placement;
  };
  // A cell at (100, 50) of size 40; five characters of size 6: W = 90, H = 18, centre (120, 70).
  const BoxCase boxes[] = {
      {1, text_placement{{75, 90, 90, 18}, AlignTop | AlignCenter}},
      {2, text_placement{{75, 32, 90, 18}, AlignBottom | AlignCenter}},
      {3, text_placement{{120, 90, 90, 18}, AlignTop | AlignLeft}},
      {4, text_placement{{120, 32, 90, 18}, AlignBottom | AlignLeft}},
      {5, text_placement{{30, 32, 90, 18}, AlignBottom | AlignRight}},
      {6, text_placement{{30, 90, 90, 18}, AlignTop | AlignRight}},
      {7, text_placement{{10, 61, 90, 18}, AlignVCenter | AlignRight}},
      {8, text_placement{{140, 61, 90, 18}, AlignVCenter | AlignLeft}},
      {9, text_placement{{75, 61, 90, 18}, AlignVCenter | AlignCenter}},
      {0, std::nullopt},
      {10, std::nullopt},
  };
  for (const BoxCase& b : boxes) EXPECT_EQ(placename_text_placement(b.code, 100, 50, 40, 5, 6), b.placement) << b.code;
}

// ---- layers, in pixels ----------------------------------------------------------------

TEST_F(BoardRenderTest, LayersStackInTheBoardsLayerOrder) {
  // Each zoom builds its own board, because the reversed layer_order set below would otherwise
  // carry into the next pass. The reset in SetUp runs only once per test.
  for (std::uint8_t zoom = 0; zoom < 3; ++zoom) {
    zoom_level = zoom;
    plain_board(3, 3);
    // Terrain 1 has mask 1, so on cell (1, 1) it shows alone in the inset and ORed with terrain 0
    // in the band s/8 high along the top.
    hex_array[static_cast<std::size_t>(cell(1, 1))].second_terrain = 1;  // through mask 1: the inset
    WBitmap picture = draw_region(0, 2, 2);
    EXPECT_TRUE(region_equals(picture, inset(1, 1), terrain(1))) << "zoom " << int(zoom);
    EXPECT_TRUE(region_equals(picture, {s(), s(), s(), s() / 8}, mix(terrain(0), terrain(1)))) << "zoom " << int(zoom);
    EXPECT_TRUE(region_equals(picture, square(0, 0), terrain(0)));
    dump_on_failure(picture, "secondary-over-primary-z" + std::to_string(zoom));

    // The secondary terrain first: the primary one covers it.
    const std::int32_t reversed[layer_count] = {1, 0, 2, 3, 4, 5, 6, 7};
    std::copy(std::begin(reversed), std::end(reversed), layer_order);
    picture = draw_region(0, 2, 2);
    EXPECT_TRUE(region_equals(picture, square(1, 1), terrain(0))) << "zoom " << int(zoom);
    dump_on_failure(picture, "primary-over-secondary-z" + std::to_string(zoom));
  }
}

TEST_F(BoardRenderTest, PlaceNameTextDrawnFirstIsCoveredByTheTerrain) {
  for (std::uint8_t zoom = 0; zoom < 3; ++zoom) {
    zoom_level = zoom;
    plain_board(3, 3);
    // Symbol 63000 names no symbol, so only the black text lands on the cell.
    add_placename(cell(1, 1), 63000, "Ford", 12, 9);
    WBitmap picture = draw_region(0, 2, 2);
    EXPECT_GT(count(picture, square(1, 1), black), 0) << "zoom " << int(zoom);
    dump_on_failure(picture, "text-last-z" + std::to_string(zoom));

    // With the text layer (7) first, the terrain copied afterwards covers every letter.
    const std::int32_t text_first[layer_count] = {7, 0, 1, 2, 3, 4, 5, 6};
    std::copy(std::begin(text_first), std::end(text_first), layer_order);
    picture = draw_region(0, 2, 2);
    EXPECT_TRUE(region_equals(picture, square(1, 1), terrain(0))) << "zoom " << int(zoom);
  }
}

TEST_F(BoardRenderTest, PlaceNameTextNeedsASizeOfSixAPositionAndTheSwitch) {
  zoom_level = 2;
  struct Case {
    std::uint8_t size, position, shown;
    bool text;
  };
  // Text needs a font size of at least 6, a nonzero position and show_placenames on. Sizes 12 and
  // 6 pass, while size 5, position 0 and the switch off each draw no black.
  const Case cases[] = {{12, 9, 1, true}, {6, 9, 1, true}, {5, 9, 1, false}, {12, 0, 1, false}, {12, 9, 0, false}};
  for (const Case& c : cases) {
    plain_board(3, 3);
    show_placenames = c.shown;
    add_placename(cell(1, 1), 1, "Fordham", c.size, c.position);
    const WBitmap picture = draw_region(0, 2, 2);
    EXPECT_EQ(count(picture, {0, 0, 3 * s(), 3 * s()}, black) > 0, c.text)
        << "size " << int(c.size) << " position " << int(c.position);
    // The place's symbol is drawn whatever becomes of its text.
    EXPECT_EQ(pixel(picture, s() + 1, s() + s() - 2), mix(terrain(0), terrain(1)));
  }
}

TEST_F(BoardRenderTest, PrimaryTerrainGoesThroughItsMaskAndOtherwiseIsCopied) {
  for (std::uint8_t zoom = 0; zoom < 3; ++zoom) {
    zoom_level = zoom;
    // On a board filled with terrain 1, the masked primary lets the background through the mask's
    // border. This differs from the test above, where the ground under the mask was terrain 0.
    plain_board(2, 2, grid_squares, 1);  // terrain 1 has mask 1
    WBitmap picture = draw_region(0, 1, 1);
    EXPECT_TRUE(region_equals(picture, inset(0, 0), terrain(1))) << "zoom " << int(zoom);
    EXPECT_TRUE(region_equals(picture, {0, 0, s(), s() / 8}, mix(background(), terrain(1)))) << "zoom " << int(zoom);
    dump_on_failure(picture, "masked-primary-z" + std::to_string(zoom));

    // A mask number that names no mask symbol draws the symbol plainly, however the
    // number compares with the terrain count.
    for (std::int32_t bad : {3, 6, 1000, -1}) {
      terrain_symbol_array[1].mask = bad;
      picture = draw_region(0, 1, 1);
      EXPECT_TRUE(region_equals(picture, square(0, 0), terrain(1))) << "mask " << bad << " zoom " << int(zoom);
    }
    terrain_symbol_array[1].mask = 1;

    // The old mask rule copies the primary terrain plainly, unless the hexes are compressed.
    terrain_mask_mode = 1;
    picture = draw_region(0, 1, 1);
    EXPECT_TRUE(region_equals(picture, square(0, 0), terrain(1)));
    terrain_mask_mode = 0;
  }
}

TEST_F(BoardRenderTest, OverlaysNeedAMaskAndTheOldRuleOnlyAndsIt) {
  zoom_level = 1;
  struct Case {
    std::uint8_t mask_mode;
    std::int32_t mask;
    std::optional<WColor> inside, border;  // none: the cell stays terrain 0
  };
  // Mode 0 treats mask 0 as no overlay at all, and mask 7 as a plain copy of terrain 1. In mode 1
  // masks 1 and 0 leave the inset black with terrain 0 around it, as the AND alone would, and mask
  // 2 is copied plainly.
  const Case cases[] = {
      {0, 1, terrain(1), mix(terrain(0), terrain(1))},
      {0, 0, std::nullopt, std::nullopt},         // no mask: no overlay
      {0, 7, terrain(1), terrain(1)},             // names no mask: copied plainly
      {1, 1, black, terrain(0)},                  // the number itself indexes the masks
      {1, 0, black, terrain(0)},
      {1, 2, terrain(1), terrain(1)},             // past the masks: copied plainly
  };
  for (const Case& c : cases) {
    plain_board(2, 2);
    terrain_mask_mode = c.mask_mode;
    terrain_symbol_array[1].mask = c.mask;
    hex_array[0].second_terrain = 1;
    const WBitmap picture = draw_region(0, 1, 1);
    EXPECT_TRUE(region_equals(picture, inset(0, 0), c.inside.value_or(terrain(0))))
        << "mode " << int(c.mask_mode) << " mask " << c.mask;
    EXPECT_TRUE(region_equals(picture, {0, 0, s(), s() / 8}, c.border.value_or(terrain(0))))
        << "mode " << int(c.mask_mode) << " mask " << c.mask;
  }
  terrain_mask_mode = 0;
}

TEST_F(BoardRenderTest, SymbolNumbersOutsideTheSetDrawNothing) {
  zoom_level = 1;
  plain_board(3, 1);
  // Every symbol number here is out of range: terrain 6 against six terrains, −1 and 0x7FFFFFFF;
  // second terrains −2 and 5000, and 63000 as elsewhere; extra terrain 99; place symbol −7; grid
  // symbol 6. None may draw, so the cells show only the background.
  hex_array[0] = hex_struct{6, -2, 0, 0};          // one past the terrain symbols
  hex_array[1] = hex_struct{-1, 63000, 0, hex_extra_terrain_step | hex_has_placename};
  hex_array[2] = hex_struct{0x7FFFFFFF, 5000, 0, 0};
  extra_terrain_array = {{cell(1, 0), 99}, {cell_list_end, 0}};
  placename_array.insert(placename_array.begin(), placename_struct{cell(1, 0), -7, {}, 0, {}, {}, 0});
  grid_symbol = 6;
  grid_display = 1;
  // Zero rows and two columns clip to one row of three cells, which is the strip 3s wide that is
  // checked.
  const WBitmap picture = draw_region(0, 0, 2);
  EXPECT_TRUE(region_equals(picture, {0, 0, 3 * s(), s()}, background()));
}

TEST_F(BoardRenderTest, GridPlaceSymbolsAndExtraTerrainsAreOverlays) {
  zoom_level = 2;
  plain_board(4, 1);
  grid_display = 1;
  // Grid symbol 5 goes through mask 1, and place symbol 3 through mask 2. Both are overlays, so
  // their insets show them over the terrain.
  grid_symbol = 5;  // mask 1
  add_placename(cell(1, 0), 3, "", 10, 9);  // mask 2, no text
  // Cell 2 has two entries but one step in its flags, so only its first entry (terrain 1) is drawn
  // and the later terrain 5 is not. Cell 3 gets terrain 3.
  extra_terrain_array = {{cell(2, 0), 1}, {cell(3, 0), 3}, {cell(2, 0), 5}, {cell_list_end, 0}};
  hex_array[2].flags += hex_extra_terrain_step;  // one extra terrain: the second entry of the cell is not drawn
  hex_array[3].flags += hex_extra_terrain_step;
  // The grid (layer 6) moves to the end, so when it is shown it is drawn over every other layer.
  const std::int32_t no_grid_last[layer_count] = {0, 1, 2, 3, 4, 5, 7, 6};
  std::copy(std::begin(no_grid_last), std::end(no_grid_last), layer_order);
  grid_display = 2;
  WBitmap picture = draw_region(0, 0, 3);
  EXPECT_TRUE(region_equals(picture, inset(0, 0), terrain(0)));
  EXPECT_TRUE(region_equals(picture, inset(1, 0), terrain(3)));
  EXPECT_TRUE(region_equals(picture, inset(2, 0), terrain(1)));
  EXPECT_TRUE(region_equals(picture, inset(3, 0), terrain(3)));

  // With the grid shown last, terrain 5 fills every cell's inset, covering the place symbol and
  // the extra terrains.
  grid_display = 1;
  picture = draw_region(0, 0, 3);
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(region_equals(picture, inset(c, 0), terrain(5))) << c;
  // The old mask rule has no grid layer, so cell 0 keeps terrain 0 although grid_display is 1.
  terrain_mask_mode = 1;  // the old rule has no grid layer
  picture = draw_region(0, 0, 3);
  EXPECT_TRUE(region_equals(picture, inset(0, 0), terrain(0)));
  terrain_mask_mode = 0;
}

TEST_F(BoardRenderTest, FeatureLinesByStyleAndWidth) {
  struct Case {
    int style, width;
    std::vector<int> rows;  // rows with line pixels around y = 20
    bool patterned;
  };
  // Patterned rows follow feature_line_offsets around y = 20: width 2 takes rows 19 and 20, width
  // 4 rows 18 to 21. Style 0, style 6 and width 0 draw nothing. A solid line from x 10 to 190
  // fills 180 pixels of its row, so the end point is left out.
  const Case cases[] = {
      {1, 1, {20}, false},
      {2, 1, {20}, true},
      {3, 2, {19, 20}, true},
      {4, 3, {18, 19, 20}, true},
      {5, 4, {18, 19, 20, 21}, true},
      {0, 3, {}, false},
      {6, 1, {}, false},
      {2, 0, {}, false},
  };
  const WColor red{255, 0, 0};
  for (const Case& c : cases) {
    WBitmap picture;
    picture.create(200, 40);
    WCanvas canvas;
    canvas.bind(picture);
    draw_feature_line({10, 20}, {190, 20}, red, c.style, c.width, canvas);
    for (int y = 10; y < 30; ++y) {
      const int on = count(picture, {0, y, 200, 1}, red);
      const bool expected = std::find(c.rows.begin(), c.rows.end(), y) != c.rows.end();
      if (!expected) {
        EXPECT_EQ(on, 0) << "style " << c.style << " width " << c.width << " row " << y;
      } else if (c.patterned) {
        EXPECT_GT(on, 20) << "style " << c.style << " width " << c.width << " row " << y;
        EXPECT_LT(on, 170) << "style " << c.style << " width " << c.width << " row " << y;  // gaps in the pattern
      } else {
        EXPECT_EQ(on, 180) << "style " << c.style << " row " << y;
      }
    }
    // A patterned line across another direction repeats side by side in x.
    picture.fill(WColor(255, 255, 255));
    // For the vertical line at x = 100 the same offsets apply in x. The case rows are stored
    // around 20, so a column x is checked against x − 80: width 2 takes columns 99 and 100.
    draw_feature_line({100, 2}, {100, 38}, red, c.style, c.width, canvas);
    for (int x = 95; x < 105; ++x) {
      const bool expected = std::find(c.rows.begin(), c.rows.end(), x - 80) != c.rows.end();
      EXPECT_EQ(count(picture, {x, 0, 1, 40}, red) > 0, expected) << "style " << c.style << " column " << x;
    }
  }
}

TEST_F(BoardRenderTest, ASolidLineOfWidthThreeIsThreePixelsWide) {
  WBitmap picture;
  picture.create(100, 100);
  WCanvas canvas;
  canvas.bind(picture);
  const WColor red{255, 0, 0};
  draw_feature_line({50, 10}, {50, 90}, red, 1, 3, canvas);
  // The three pixels are counted across a 20-pixel strip at y = 50, and the middle one lies on x =
  // 50 itself.
  EXPECT_EQ(count(picture, {40, 50, 20, 1}, red), 3);
  EXPECT_EQ(pixel(picture, 50, 50), red);
}

TEST_F(BoardRenderTest, HexsidesTakeTheirTypesColourStyleAndWidth) {
  const WColor river = palette_color(river_index), trail = palette_color(trail_index);
  for (std::uint8_t zoom = 0; zoom < 3; ++zoom) {
    zoom_level = zoom;
    plain_board(4, 4);
    add_hexside(cell(1, 1), 0, side_square_left);  // solid, 1, 2, 3 pixels wide by zoom
    add_hexside(cell(2, 2), 1, side_square_top);   // dash-dot-dot, 2, 3, 3 lines
    add_hexside(cell(3, 3), 3, side_square_top);   // the end record: no type
    add_hexside(cell(3, 2), 9, side_square_top);   // no such kind
    const WBitmap picture = draw_region(0, 3, 3);
    dump_on_failure(picture, "hexsides-z" + std::to_string(zoom));
    // River widths 1, 2 and 3 at zooms 0, 1 and 2 are counted across an 8-pixel strip centred on
    // the left side of cell (1, 1), at half its height.
    const int width = hexline_type_array[0].width[zoom];
    // The river down the left side of cell (1, 1), at x = s.
    EXPECT_EQ(count(picture, {s() - 4, s() + s() / 2, 8, 1}, river), width) << "zoom " << int(zoom);
    EXPECT_EQ(pixel(picture, s(), s() + s() / 2), river);
    // The trail along the top of cell (2, 2): lines at y = 2s and above it.
    const int lines = hexline_type_array[1].width[zoom];
    for (int dy = -4; dy <= 3; ++dy) {
      const int on = count(picture, {2 * s(), 2 * s() + dy, s(), 1}, trail);
      if (dy <= 0 && dy > -lines) EXPECT_GT(on, 0) << "zoom " << int(zoom) << " dy " << dy;
      else EXPECT_EQ(on, 0) << "zoom " << int(zoom) << " dy " << dy;
    }
    // Nothing for the kinds without a type.
    EXPECT_TRUE(region_equals(picture, {3 * s() + 2, 2 * s() - 4, s() - 4, 8}, terrain(0)));
    EXPECT_TRUE(region_equals(picture, {3 * s() + 2, 3 * s() - 4, s() - 4, 8}, terrain(0)));
  }
  // The loop leaves zoom at 2, so the hidden check runs on the zoom 2 board with all its hexsides.
  show_hexsides = 0;
  const WBitmap hidden = draw_region(0, 3, 3);
  EXPECT_EQ(count(hidden, {0, 0, hidden.width(), hidden.height()}, river), 0);
}

TEST_F(BoardRenderTest, HexlinesRunFromTheCentreToTheirOutlinePoints) {
  const WColor river = palette_color(river_index);
  for (std::uint8_t zoom = 0; zoom < 3; ++zoom) {
    zoom_level = zoom;
    plain_board(3, 3);
    add_hexline(cell(1, 1), 0, 0x01 | 0x10, 0x00);  // up to the top middle and right to the right middle
    add_hexline(cell(2, 2), 0, 0x02, 0x00);         // to outline point 1
    const WBitmap picture = draw_region(0, 2, 2);
    dump_on_failure(picture, "hexlines-z" + std::to_string(zoom));
    // Cell (1, 1)'s centre is at 1.5s on both axes. At zoom 1 that is 48, so the up spoke passes
    // (48, 40) and the right spoke (56, 48).
    const int c = s() + s() / 2;  // the centre of cell (1, 1)
    EXPECT_EQ(pixel(picture, c, s() + s() / 4), river) << "zoom " << int(zoom);
    EXPECT_EQ(pixel(picture, c + s() / 4, c), river) << "zoom " << int(zoom);
    EXPECT_EQ(pixel(picture, c, c + s() / 4), terrain(0)) << "zoom " << int(zoom);  // nothing down
    EXPECT_EQ(pixel(picture, c - s() / 4, c), terrain(0)) << "zoom " << int(zoom);   // nor left
    // Outline point 1 of a square cell is (3s/4, 0): the spoke's middle lies on it.
    EXPECT_EQ(pixel(picture, 2 * s() + 5 * s() / 8, 2 * s() + s() / 4), river) << "zoom " << int(zoom);
  }
  show_hexlines = 0;
  const WBitmap hidden = draw_region(0, 2, 2);
  EXPECT_EQ(count(hidden, {0, 0, hidden.width(), hidden.height()}, river), 0);
}

TEST_F(BoardRenderTest, ACellsHexlinesAreFoundInALongList) {
  zoom_level = 1;
  plain_board(40, 20);
  // A line on every cell of the first 15 rows, a road of its own on cell (30, 17).
  for (int hex = 0; hex < 600; ++hex) add_hexline(hex, 2, 0x10, 0x00);
  add_hexline(cell(30, 17), 0, 0x01, 0x00);
  ASSERT_GT(hexline_count, 500);
  // Drawn from (29, 16), cell (30, 17) lies at (s, s), and its up spoke passes (s + s/2, s + s/4).
  WBitmap picture = draw_region(cell(29, 16), 2, 2);
  // (30, 17) is the second column and row of the picture.
  EXPECT_EQ(pixel(picture, s() + s() / 2, s() + s() / 4), palette_color(river_index));
  picture = draw_region(cell(0, 14), 1, 1);
  EXPECT_GT(count(picture, {0, 0, s(), s()}, palette_color(dots_index)), 0);
}

TEST_F(BoardRenderTest, FastDrawingShowsOnlyTerrainAndGridAtTheFarZoom) {
  for (std::uint8_t zoom = 0; zoom < 3; ++zoom) {
    zoom_level = zoom;
    plain_board(5, 5);
    add_hexside(cell(1, 1), 0, side_square_left);
    add_hexline(cell(2, 1), 0, 0x01, 0x80);
    add_placename(cell(3, 1), 1, "Mill", 12, 9);
    hex_array[static_cast<std::size_t>(cell(1, 3))].flags += hex_extra_terrain_step;
    extra_terrain_array = {{cell(1, 3), 3}, {cell_list_end, 0}};
    grid_display = 1;
    grid_symbol = 5;
    fast_draw = 0;
    const WBitmap full = draw_region(0, 4, 4);
    fast_draw = 1;
    const WBitmap fast = draw_region(0, 4, 4);
    dump_on_failure(fast, "fast-z" + std::to_string(zoom));
    // Each of these squares carries one decorative layer: hexside, hexline, place name and extra
    // terrain. They match the full drawing only away from zoom 0.
    const WRect featured[] = {square(1, 1), square(2, 1), square(3, 1), square(1, 3)};
    for (const WRect& r : featured) {
      const bool same = region_equals(fast, r, full, {r.left, r.top});
      EXPECT_EQ(same, zoom != 0) << "zoom " << int(zoom) << " at " << r.left << "," << r.top;
    }
    // The grid is drawn either way.
    EXPECT_TRUE(region_equals(fast, inset(4, 4), terrain(5)));
  }
}

// ---- regions and the view -------------------------------------------------------------

class RegionRedrawTest : public BoardRenderTest {
 protected:
  void SetUp() override {
    BoardRenderTest::SetUp();
    // At zoom 1 a cell is 32 pixels, and on a board of hex columns every odd column is drawn half
    // a cell lower.
    zoom_level = 1;
    plain_board(30, 24, grid_hex_columns);
    // Every cell its own colour, so that a cell drawn in the wrong place shows.
    for (int hex = 0; hex < hex_count; ++hex) hex_array[static_cast<std::size_t>(hex)].terrain = hex % 6;
    add_hexside(cell(5, 5), 0, side_top | side_lower_left);
    // The origin (3, 2) is away from the board's first rows and columns, so a region may widen up
    // and left.
    open_test_view(window, window_canvas, 320, 240);
    view_origin_hex = cell(3, 2);
  }
  // The view drawn in full, and its saved copy then blanked with (1, 2, 3) so that what a
  // redraw puts back shows; the full drawing.
  static WBitmap drawn_then_blanked() {
    // The fill (1, 2, 3) matches no fixture colour, so any pixel still holding it was not put back
    // by the redraw that follows.
    draw_board_view();
    WBitmap drawn = saved_view_bitmap;
    saved_view_bitmap.fill(WColor(1, 2, 3));
    return drawn;
  }
  WBitmap window;
  WCanvas window_canvas;
};

TEST_F(RegionRedrawTest, AFullRedrawFillsTheSavedViewAndTheWindow) {
  draw_board_view();
  // The three flags a full redraw leaves set. The back map of 600 by 400 is the least size given
  // for a 320 by 240 view (see TheViewBuffersFollowTheViewSize).
  EXPECT_EQ(view_buffers_ready, 1);
  EXPECT_EQ(compose_in_back_map, 1);
  EXPECT_EQ(hex_redraw_suppressed, 1);
  EXPECT_EQ(saved_view_bitmap.size(), (WSize{320, 240}));
  EXPECT_EQ(back_map_bitmap.size(), (WSize{600, 400}));
  EXPECT_TRUE(region_equals(window, {0, 0, 320, 240}, saved_view_bitmap, {0, 0}));
  // The origin cell (3, 2) sits half a cell down in its odd column; above it, the lower
  // half of (3, 1).
  EXPECT_EQ(pixel(saved_view_bitmap, 16, 16 + 16), terrain(cell(3, 2) % 6));
  EXPECT_EQ(pixel(saved_view_bitmap, 16, 8), terrain(cell(3, 1) % 6));
  EXPECT_EQ(pixel(saved_view_bitmap, 32 + 16, 16), terrain(cell(4, 2) % 6));
  save_png(saved_view_bitmap, test_output_folder() / "board-view.png");
}

TEST_F(RegionRedrawTest, ARegionRedrawMatchesTheFullRedrawWhereItCopies) {
  const WBitmap reference = drawn_then_blanked();
  // Cell (6, 5): three columns and three rows into the view, in an even column.
  redraw_region(cell(6, 5), 1, 1, 0, false, nullptr);
  // The copied area: two cells each way, and one symbol size up and to the left.
  const WRect area{3 * 32 - 32, 3 * 32 - 32, 3 * 32, 3 * 32};
  // Cell (6, 5) lies at x = y = 96. The copied area runs from one cell before it, 64, over three
  // cells of 32 to 160. A pixel just past each edge still holds the blank colour.
  EXPECT_TRUE(region_equals(saved_view_bitmap, area, reference, {area.left, area.top}));
  EXPECT_EQ(pixel(saved_view_bitmap, area.left - 1, area.top + 10), WColor(1, 2, 3));
  EXPECT_EQ(pixel(saved_view_bitmap, area.right(), area.top + 10), WColor(1, 2, 3));
  EXPECT_EQ(pixel(saved_view_bitmap, area.left + 10, area.bottom()), WColor(1, 2, 3));
  EXPECT_TRUE(region_equals(window, area, reference, {area.left, area.top}));
}

// The largest symbol sizes come from the files: as large as a rectangle may be, a cell's
// redraw takes in the board to its far edges and no more, its arithmetic within range.
TEST_F(RegionRedrawTest, ACellRedrawWithTheLargestSizesAFileCanGiveRedrawsTheBoard) {
  const WBitmap reference = drawn_then_blanked();
  // Sizes this large make a single cell's redraw reach the whole board, so the arithmetic must not
  // overflow and the region must stop at the view's far corner.
  max_unit_symbol_width[1] = std::numeric_limits<std::int32_t>::max();
  max_unit_symbol_height[1] = std::numeric_limits<std::int32_t>::max();
  hex_redraw_suppressed = 0;
  // The region starts at cell (5, 4), the cell before (6, 5), which is 64 pixels into the view.
  // Everything left of and above it stays blank.
  redraw_hex_on(cell(6, 5), *back_map_canvas);
  // From the cell before it, (5, 4), to the view's far corner.
  EXPECT_TRUE(region_equals(saved_view_bitmap, {64, 64, 320 - 64, 240 - 64}, reference, {64, 64}));
  EXPECT_EQ(pixel(saved_view_bitmap, 10, 10), WColor(1, 2, 3));
}

TEST_F(RegionRedrawTest, ARegionAtTheViewsCornerTakesNoMarginFromOutsideIt) {
  const WBitmap reference = drawn_then_blanked();
  // A region of 2 by 2 gains a row and a column, covering 3 cells = 96 pixels. Nothing before the
  // origin is taken, and x = 96 stays blank.
  redraw_region(view_origin_hex, 2, 2, 0, false, nullptr);
  EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, 96, 96}, reference, {0, 0}));
  EXPECT_EQ(pixel(saved_view_bitmap, 96, 10), WColor(1, 2, 3));
}

TEST_F(RegionRedrawTest, ADirectRedrawGoesOnlyToItsTarget) {
  draw_board_view();
  const WBitmap reference = saved_view_bitmap;
  window.fill(WColor(9, 9, 9));
  WBitmap target;
  target.create(view_width, view_height);
  target.fill(WColor(1, 2, 3));
  WCanvas target_canvas;
  target_canvas.bind(target);
  // A direct redraw takes its own canvas. Both the saved view and the window are checked
  // afterwards to show they are left untouched.
  redraw_region(cell(6, 5), 1, 1, 0, true, &target_canvas);
  const WRect area{64, 64, 96, 96};
  EXPECT_TRUE(region_equals(target, area, reference, {64, 64}));
  EXPECT_EQ(pixel(target, 10, 10), WColor(1, 2, 3));
  EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, 320, 240}, reference, {0, 0}));
  EXPECT_EQ(pixel(window, 100, 100), WColor(9, 9, 9));
}

TEST_F(RegionRedrawTest, DrawEntireScreenTurnsARegionIntoAFullRedraw) {
  const WBitmap reference = drawn_then_blanked();
  hex_redraw_suppressed = 0;
  // With draw_entire_screen set, redrawing one cell redraws the whole view. The flag stays set,
  // and the suppress flag is set as a full redraw sets it.
  draw_entire_screen = 1;
  redraw_region(cell(6, 5), 1, 1, 0, false, nullptr);
  EXPECT_EQ(draw_entire_screen, 1);
  EXPECT_EQ(hex_redraw_suppressed, 1);
  EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, 320, 240}, reference, {0, 0}));
}

TEST_F(RegionRedrawTest, OnlyRegionsOfMoreThan1500CellsShowTheProgressWindow) {
  int shown = 0;
  seam.on_modeless("prog_bar", [&](FormDriver&) { ++shown; });
  // The board is 100 by 100, so cell (10, 10) is far from the first rows and columns, and the
  // region widens by the full four cells each way.
  plain_board(100, 100);
  // Away from the board's first rows and columns a region widens by four each way:
  // 21 by 56 becomes 25 by 60, 1500 cells; 15 by 75 becomes 19 by 79, 1501.
  redraw_region(cell(10, 10), 15, 75, 0, false, nullptr);
  // No main window exists yet, so even 1501 cells open no progress window.
  EXPECT_EQ(shown, 0);  // the progress window belongs to the main window: none without it

  auto window_form = std::make_unique<main_form>();
  ASSERT_TRUE(window_form->create_form(nullptr));
  redraw_region(cell(10, 10), 21, 56, 0, false, nullptr);
  EXPECT_EQ(shown, 0);
  redraw_region(cell(10, 10), 15, 75, 0, false, nullptr);
  EXPECT_EQ(shown, 1);
  // The progress window is destroyed at the end of the redraw. The main form is then closed and
  // the globals cleared, so later tests see no main window.
  EXPECT_EQ(drawing_progress, nullptr);  // closed and destroyed at the end
  window_form->close_window();
  main_window = nullptr;
  set_main_window_owner(nullptr);
}

// ---- the kept ground --------------------------------------------------------------------

// A board with every kind of ground on it, in a view large enough to need several tiles.
class KeptGroundTest : public BoardRenderTest {
 protected:
  void SetUp() override {
    BoardRenderTest::SetUp();
    // The window is two pixels larger than the 900 by 700 view that view_at sets.
    build(grid_hex_columns);
    window.create(902, 702);
    window_canvas.bind(window);
    view_canvas = &window_canvas;
  }
  void build(std::uint8_t grid) {
    plain_board(70, 60, grid);
    for (int hex = 0; hex < hex_count; ++hex) {
      hex_struct& h = hex_array[static_cast<std::size_t>(hex)];
      // Terrains cycle by hex % 5, and every seventh cell gets a second terrain 1 to 4 through its
      // mask.
      h.terrain = hex % 5;
      if (hex % 7 == 0) h.second_terrain = 1 + hex % 4;
    }
    // Hexsides and hexlines of the first kinds are spread down a diagonal, so they cross many
    // tiles and zoom levels.
    for (int c = 0; c < 60; c += 3) {
      add_hexside(cell(c + 1, c / 2 + 2), static_cast<std::uint8_t>(c % 3), side_top | side_lower_left);
      add_hexline(cell(c + 2, c / 2 + 3), static_cast<std::uint8_t>(c % 2), 0x11, 0x88);
    }
    // Names that reach out of their cells on every side.
    for (int k = 0; k < 9; ++k) add_placename(cell(4 + 7 * k, 3 + 6 * k), k % 5, "Riverside", 10, static_cast<std::uint8_t>(k + 1));
    // A name far longer than the tiles are wide, across a tile's edge in the view.
    add_placename(cell(20, 12), 0, "The Long Valley of Names", 12, 8);
    extra_terrain_array = {{cell(9, 9), 2}, {cell(40, 30), 3}, {cell_list_end, 0}};
    hex_array[static_cast<std::size_t>(cell(9, 9))].flags += hex_extra_terrain_step;
    hex_array[static_cast<std::size_t>(cell(40, 30))].flags += hex_extra_terrain_step;
    grid_display = 1;
    grid_symbol = 5;
    // A base bitmap for the middle zoom level, a gradient so that a misplaced block shows.
    WBitmap& base = loaded_symbol_set.base_bitmaps[1];
    base.create(1500, 1300);
    // The base bitmap changes colour every 10 rows, as y / 10 % 250 in red, so a block copied from
    // the wrong row shows.
    for (int y = 0; y < 1300; y += 10)
      base.fill_rect({0, y, 1500, 10}, WColor(static_cast<std::uint8_t>(y / 10 % 250), 90, 200));
  }

  // The saved view of a full redraw at an origin, with the ground drawn afresh or kept.
  // The direct drawing keeps no ground: what was kept is dropped.
  WBitmap view_at(std::int32_t origin, bool kept) {
    // A limit of 0 keeps no ground, so the drawing made with it is the direct one the kept views
    // are compared with.
    const std::size_t limit = kept ? ground_limit : 0;
    set_ground_cache_limit(limit);
    view_origin_hex = origin;
    view_width = 900;
    view_height = 700;
    // Clearing the ready flag makes the redraw build its buffers again at 900 by 700, whatever
    // size the view had before.
    view_buffers_ready = 0;
    draw_board_view();
    // The limit is put back at once, so that a direct drawing does not leave the cache empty for
    // the next kept view.
    set_ground_cache_limit(ground_limit);
    return saved_view_bitmap;
  }
  std::size_t ground_limit = default_ground_limit;
  static int differing(const WBitmap& a, const WBitmap& b) {
    // Bitmaps of different sizes return −1, which no expected count of 0 can match.
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
  WBitmap window;
  WCanvas window_canvas;
};

TEST_F(KeptGroundTest, TheKeptGroundGivesTheViewTheDirectDrawingGives) {
  struct view_case {
    std::uint8_t grid, zoom;
    int column, row;
  };
  // The zoom 0 case from (0, 0) and the square grid from the board's last cell at the corner also
  // cover the view's reach past the board's edge.
  const view_case cases[] = {
      {grid_hex_columns, 0, 0, 0},  {grid_hex_columns, 1, 5, 4},   {grid_hex_columns, 2, 31, 27},
      {grid_hex_rows, 1, 3, 7},     {grid_hex_rows, 2, 50, 45},    {grid_squares, 0, 9, 1},
      {grid_squares, 1, 69, 59},  // the board's last cell at the view's corner
  };
  for (const view_case& c : cases) {
    build(c.grid);
    zoom_level = c.zoom;
    const std::int32_t origin = cell(c.column, c.row);
    const WBitmap direct = view_at(origin, false);
    clear_ground_cache();
    // The cache is cleared first, so this view draws its tiles. The tile count after it is then
    // compared with the count after the next view.
    const WBitmap first = view_at(origin, true);
    const std::size_t drawn = ground_cache_state().tiles_drawn;
    const WBitmap again = view_at(origin, true);
    const std::string name = "grid " + std::to_string(c.grid) + " zoom " + std::to_string(c.zoom);
    EXPECT_EQ(differing(first, direct), 0) << name;
    EXPECT_EQ(differing(again, direct), 0) << name;
    EXPECT_GT(ground_cache_state().tiles, 1u) << name << ": the view takes several tiles";
    EXPECT_EQ(ground_cache_state().tiles_drawn, drawn) << name << ": the second redraw draws no ground";
    EXPECT_TRUE(region_equals(window, {0, 0, 900, 700}, again, {0, 0})) << name;
    save_png(again, test_output_folder() / ("kept-ground-" + std::to_string(c.grid) + "-" + std::to_string(c.zoom) + ".png"));
    dump_on_failure(direct, "direct-" + std::to_string(c.grid) + "-" + std::to_string(c.zoom));
  }
}

// A view draws of the tiles only the part it shows; the views after it draw what they
// show that is not drawn yet: moving a few cells every way, by many at once and back,
// each view is the one drawn directly, and a view seen before draws nothing.
TEST_F(KeptGroundTest, TilesDrawnInPartsGiveEveryViewTheDirectDrawing) {
  for (const std::uint8_t grid : {grid_hex_columns, grid_hex_rows}) {
    build(grid);
    zoom_level = 1;
    // Moves of three cells, of two, a jump to (40, 30) and back to (10, 10), each leaving part of
    // the view on ground already drawn.
    const std::int32_t path[] = {cell(10, 10), cell(13, 10), cell(16, 10), cell(16, 12), cell(16, 15), cell(19, 18),
                                 cell(17, 16), cell(12, 16), cell(12, 11), cell(40, 30), cell(10, 10), cell(3, 2)};
    std::vector<WBitmap> direct;
    for (const std::int32_t origin : path) direct.push_back(view_at(origin, false));
    clear_ground_cache();
    for (std::size_t i = 0; i < std::size(path); ++i) {
      const WBitmap kept = view_at(path[i], true);
      EXPECT_EQ(differing(kept, direct[i]), 0) << "grid " << int{grid} << ", view " << i;
      dump_on_failure(kept, "in-parts-" + std::to_string(i));
    }
    const std::size_t drawn = ground_cache_state().tiles_drawn;
    // Views 0, 3 and 7 were all drawn before, so they must draw no ground at all.
    for (const std::size_t i : {0u, 3u, 7u}) EXPECT_EQ(differing(view_at(path[i], true), direct[i]), 0) << i;
    EXPECT_EQ(ground_cache_state().tiles_drawn, drawn) << "views seen before draw no ground";
  }
}

TEST_F(KeptGroundTest, AnythingTheGroundIsDrawnFromRedrawsIt) {
  // The background colour is tested from (50, 45), where the view reaches past the board's edge
  // and so shows the background.
  const std::int32_t inside = cell(0, 0), past_the_edge = cell(50, 45);
  struct change_case {
    const char* name;
    std::int32_t origin;
    std::function<void()> make;
  };
  const change_case changes[] = {
      {"a cell's terrain", inside, [] { hex_array[static_cast<std::size_t>(cell(6, 6))].terrain = 4; }},
      {"a cell's second terrain", inside, [] { hex_array[static_cast<std::size_t>(cell(6, 5))].second_terrain = 3; }},
      {"a hexside's sides", inside, [] { hexside_array[0].sides = 0xFF; }},
      {"a hexline's type", inside, [] { hexline_array[0].line_type = 2; }},
      {"a line type's colour", inside, [] { hexline_type_array[0].color = 3; }},
      {"a place name's text", inside, [] { placename_array[0].name[0] = 'X'; }},
      {"hexsides hidden", inside, [] { show_hexsides = 0; }},
      {"the grid hidden", inside, [] { grid_display = 2; }},
      {"the layer order", inside, [] { std::swap(layer_order[0], layer_order[6]); }},
      {"the background colour", past_the_edge, [] { board_background_color = 22; }},
      {"a palette entry", inside, [] { game_palette[river_index] = {1, 2, 3}; }},
      {"a terrain symbol's pixels", inside,
       [] { terrain_symbol_bitmaps[1].fill_rect({0, 0, 200, 3}, WColor(7, 7, 7)); }},
      {"a terrain symbol's block", inside, [] { terrain_symbol_array[2].left[1] += 1; }},
      {"the base bitmap", inside,
       [] { loaded_symbol_set.base_bitmaps[1].fill_rect({100, 100, 50, 50}, WColor(3, 3, 3)); }},
      {"the zoom", inside, [] { zoom_level = 2; }},
      {"fast drawing at the far zoom", inside, [] { zoom_level = 0; fast_draw = 1; }},
  };
  // Each change is made on a fresh board with the switches and palette set back. Only that change
  // separates the before and after views.
  for (const change_case& c : changes) {
    build(grid_hex_columns);
    zoom_level = 1;
    fast_draw = 0;
    show_hexsides = 1;
    set_standard_palette();
    const WBitmap before = view_at(c.origin, true);
    c.make();
    const WBitmap after = view_at(c.origin, true);
    const WBitmap direct = view_at(c.origin, false);
    EXPECT_GT(differing(after, before), 0) << c.name << ": the change must show";
    // The after view differing from the before view shows the kept ground was not reused stale.
    // Matching the direct drawing shows it was drawn again correctly.
    EXPECT_EQ(differing(after, direct), 0) << c.name;
    dump_on_failure(after, "changed");
  }
}

TEST_F(KeptGroundTest, ASmallRedrawTakesTheKeptGroundOnlyWhenItIsAllThere) {
  zoom_level = 1;
  view_origin_hex = cell(2, 2);
  view_width = 900;
  view_height = 700;
  set_ground_cache_limit(default_ground_limit);
  clear_ground_cache();
  // With the cache empty, the cell's redraw draws its region directly and keeps no tiles.
  redraw_region(cell(8, 8), 1, 1, 0, false, nullptr);
  EXPECT_EQ(ground_cache_state().tiles, 0u) << "a cell's redraw draws no tiles";
  const WBitmap direct = saved_view_bitmap;

  draw_board_view();
  const std::size_t drawn = ground_cache_state().tiles_drawn;
  saved_view_bitmap.fill(WColor(1, 2, 3));
  redraw_region(cell(8, 8), 1, 1, 0, false, nullptr);
  EXPECT_EQ(ground_cache_state().tiles_drawn, drawn);
  // Cell (8, 8) from origin (2, 2) is 6 cells in, at 192. The area starts one cell before it, at
  // 160, and covers three cells.
  const WRect area{5 * 32, 5 * 32, 3 * 32, 3 * 32};
  EXPECT_TRUE(region_equals(saved_view_bitmap, area, direct, {area.left, area.top}));
}

TEST_F(KeptGroundTest, TilesPastTheLimitGoLongestUnusedFirstButNeverTheViewsOwn) {
  zoom_level = 0;
  const std::int32_t origins[] = {cell(0, 0), cell(60, 0), cell(0, 50), cell(60, 50)};
  std::vector<WBitmap> direct;
  for (const std::int32_t origin : origins) direct.push_back(view_at(origin, false));

  clear_ground_cache();
  view_at(origins[0], true);
  const ground_cache_counts one_view = ground_cache_state();
  ASSERT_GT(one_view.tiles, 1u);
  // A limit below one view's tiles: each view keeps its own, the others go.
  ground_limit = 1;
  set_ground_cache_limit(ground_limit);
  EXPECT_EQ(ground_cache_state().tiles, one_view.tiles);
  for (std::size_t i = 1; i < std::size(origins); ++i) {
    const WBitmap kept = view_at(origins[i], true);
    EXPECT_LE(ground_cache_state().tiles, one_view.tiles) << i;
    EXPECT_GT(ground_cache_state().tiles, 0u) << i;
    EXPECT_EQ(differing(kept, direct[i]), 0) << i;
  }
  // Under a roomy limit the four views' tiles stay.
  ground_limit = default_ground_limit;
  // With a roomy limit the four views' tiles all stay, so viewing them again draws nothing new.
  for (const std::int32_t origin : origins) view_at(origin, true);
  const std::size_t drawn = ground_cache_state().tiles_drawn;
  for (std::size_t i = 0; i < std::size(origins); ++i) EXPECT_EQ(differing(view_at(origins[i], true), direct[i]), 0);
  EXPECT_EQ(ground_cache_state().tiles_drawn, drawn);
  set_ground_cache_limit(0);
  // A limit of 0 drops even the tiles of the view in force.
  EXPECT_EQ(ground_cache_state().tiles, 0u) << "a limit of 0 keeps nothing";
}

TEST_F(KeptGroundTest, ZoomingBackFindsTheLevelsGroundUnlessWhatItIsDrawnFromChanged) {
  build(grid_hex_columns);
  const std::int32_t origin = cell(5, 4);
  zoom_level = 1;
  const WBitmap direct = view_at(origin, false);
  clear_ground_cache();
  view_at(origin, true);
  zoom_level = 2;
  // Drawing at zoom 2 must not drop the zoom 1 tiles under the default limit.
  view_at(origin, true);
  std::size_t drawn = ground_cache_state().tiles_drawn;
  zoom_level = 1;
  EXPECT_EQ(differing(view_at(origin, true), direct), 0);
  EXPECT_EQ(ground_cache_state().tiles_drawn, drawn) << "the level's ground was kept";

  // A cell changed while the view is at another level: its ground is drawn again.
  zoom_level = 2;
  view_at(origin, true);
  // This cell changes while zoom 2 is in force. Back at zoom 1 its kept tile must be drawn again,
  // so the new view both differs from the earlier direct view and matches a new direct one.
  hex_array[static_cast<std::size_t>(cell(7, 6))].terrain = 4;
  zoom_level = 1;
  drawn = ground_cache_state().tiles_drawn;
  const WBitmap changed = view_at(origin, true);
  EXPECT_GT(ground_cache_state().tiles_drawn, drawn);
  EXPECT_GT(differing(changed, direct), 0);
  EXPECT_EQ(differing(changed, view_at(origin, false)), 0);
}

TEST_F(KeptGroundTest, CellsTooLargeToKeepAreDrawnEachTime) {
  zoom_level = 1;
  // Cells this large are not kept as tiles, yet the view is still drawn in full and is not left as
  // bare background.
  hex_width_by_zoom[1] = hex_height_by_zoom[1] = 6000;  // a tile of four cells would take 2 GB
  const WBitmap direct = view_at(cell(3, 3), false);
  clear_ground_cache();
  const WBitmap kept = view_at(cell(3, 3), true);
  EXPECT_EQ(ground_cache_state().tiles, 0u);
  EXPECT_EQ(differing(kept, direct), 0);
  EXPECT_TRUE(differs_from(kept, {0, 0, 900, 700}, background()));
}

TEST_F(BoardRenderTest, TheViewBuffersFollowTheViewSize) {
  struct Case {
    int width, height;
    WSize back;
  };
  // The back map is one and a half times the view, but at least 600 by 400. For 320 by 240 the
  // least size wins; 1000 by 200 gives 1500 by 400, 1000 by 300 gives 1500 by 450, and 1920 by
  // 1080 gives 2880 by 1620.
  const Case cases[] = {{320, 240, {600, 400}}, {1000, 200, {1500, 400}}, {1000, 300, {1500, 450}}, {1920, 1080, {2880, 1620}}};
  for (const Case& c : cases) {
    view_width = c.width;
    view_height = c.height;
    create_view_buffers();
    EXPECT_EQ(saved_view_bitmap.size(), (WSize{c.width, c.height}));
    EXPECT_EQ(back_map_bitmap.size(), c.back);
    EXPECT_EQ(view_buffers_ready, 1);
  }
}

TEST_F(BoardRenderTest, ViewBuffersThatCannotBeMadeAreReportedAndDrawNothing) {
  const std::size_t limit = WBitmap::size_limit();
  // A limit of 40,000 bytes lets neither buffer be made, so there are two boxes. The flag is still
  // set and both bitmaps are left empty.
  WBitmap::set_size_limit(100 * 100 * 4);
  seam.answer(WMessageBox::IdOK, WString("Allocation Error!"));
  seam.answer(WMessageBox::IdOK, WString("Execution message:"));
  create_view_buffers();
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[0].text, "Can not allocate screen_save_bitmap graphics buffer.");
  EXPECT_EQ(seam.boxes()[1].text, "Could not allocate Backmap BMP");
  EXPECT_EQ(view_buffers_ready, 1);
  EXPECT_TRUE(saved_view_bitmap.empty());
  EXPECT_TRUE(back_map_bitmap.empty());

  // At 60 by 40 the saved view takes 9,600 bytes and fits. The back map's least size of 600 by 400
  // still does not, so a third box is shown.
  view_width = 60;
  view_height = 40;
  seam.answer(WMessageBox::IdOK, WString("Execution message:"));
  create_view_buffers();
  WBitmap::set_size_limit(limit);
  ASSERT_EQ(seam.boxes().size(), 3u);
  EXPECT_EQ(saved_view_bitmap.size(), (WSize{60, 40}));
  EXPECT_TRUE(back_map_bitmap.empty());
  plain_board(4, 4);
  // Drawing into the empty back map must neither fail nor show a box, yet it still leaves the
  // suppress flag set.
  draw_board_view();  // draws into nothing, and does not fail
  EXPECT_EQ(hex_redraw_suppressed, 1);
}

TEST_F(BoardRenderTest, AViewOfNoSizeIsNotDrawn) {
  plain_board(4, 4);
  // With a width of 0, none of the three calls draws, sets a flag or shows a box.
  view_width = 0;
  draw_board_view();
  redraw_region(0, 1, 1, 0, false, nullptr);
  clear_board_view();
  EXPECT_EQ(view_buffers_ready, 0);
  EXPECT_EQ(hex_redraw_suppressed, 0);
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(BoardRenderTest, AnEmptyViewShowsTheFaceColourAndTheStartPicture) {
  WBitmap window;
  window.create(view_width + 2, view_height + 2);
  WCanvas window_canvas;
  window_canvas.bind(window);
  view_canvas = &window_canvas;
  // After SetUp no board is loaded, so the view is filled with the dialog face colour.
  draw_board_view();
  EXPECT_TRUE(region_equals(window, {0, 0, view_width, view_height}, dialog_face_color));

  WBitmap start_picture;
  start_picture.create(100, 60);
  start_picture.fill(WColor(200, 10, 10));
  // A start picture in the home folder is drawn centred: (320 − 100) / 2 = 110 across and (240 −
  // 60) / 2 = 90 down. The rest is palette colour 31.
  ASSERT_TRUE(start_picture.save(WFilePath::from_native((home / "mainscrn.BMP").string()), 24));
  draw_board_view();
  EXPECT_TRUE(region_equals(window, {110, 90, 100, 60}, WColor(200, 10, 10)));
  EXPECT_TRUE(region_equals(window, {0, 0, 100, 80}, palette_color(31)));

  window.fill(WColor(0, 0, 0));
  // Clearing the view paints the face colour over the black fill.
  clear_board_view();
  EXPECT_TRUE(region_equals(window, {0, 0, view_width, view_height}, dialog_face_color));
}

// ---- the whole board ------------------------------------------------------------------

TEST_F(BoardRenderTest, WholeBoardTilesCoverTheBoardWithAtLeastOneCellEach) {
  // At zoom 2 each tile takes (600 − 50) / 48 − 3 = 8 columns and (400 − 50) / 48 − 3 = 4 rows.
  // The 30 by 20 board then needs 4 tiles across and 5 down.
  zoom_level = 2;  // cells of 48
  plain_board(30, 20);
  // A back map of 600 by 400: (600 - 50) / 48 - 3 = 8 columns and (400 - 50) / 48 - 3 = 4 rows a tile.
  std::vector<board_tile> tiles = whole_board_tiles(600, 400);
  ASSERT_EQ(tiles.size(), 4u * 5u);
  // A tile after the first widens two cells up and left. Tile 1 draws 10 columns from (6, 0), and
  // its cells from column 8 land at (96, 0) in its bitmap, which is copied to x = 8 * 48. The
  // first tile has nothing to widen into.
  EXPECT_EQ(tiles[0], (board_tile{{0, 4, 8}, {0, 0}, {0, 0, 8 * 48, 4 * 48}}));
  EXPECT_EQ(tiles[1], (board_tile{{cell(6, 0), 4, 10}, {2 * 48, 0}, {8 * 48, 0, 8 * 48, 4 * 48}}));
  EXPECT_EQ(tiles[5], (board_tile{{cell(6, 2), 6, 10}, {2 * 48, 2 * 48}, {8 * 48, 4 * 48, 8 * 48, 4 * 48}}));
  EXPECT_EQ(whole_board_tile_bitmap_size(600, 400), (WSize{600, 400}));

  // Cells larger than the back map: still one cell a tile, drawn in a bitmap of their own.
  for (int z = 0; z < 3; ++z) hex_width_by_zoom[z] = hex_height_by_zoom[z] = 700;
  tiles = whole_board_tiles(600, 400);
  EXPECT_EQ(tiles.size(), 30u * 20u);
  EXPECT_EQ(tiles[31], (board_tile{{cell(0, 0), 2, 2}, {700, 700}, {700, 700, 700, 700}}));
  EXPECT_EQ(whole_board_tile_bitmap_size(600, 400), (WSize{4 * 700 + 50, 4 * 700 + 50}));
}

TEST_F(BoardRenderTest, TheWholeBoardIsTheSameHoweverManyTilesItTakes) {
  zoom_level = 2;
  plain_board(26, 18, grid_hex_columns);
  for (int hex = 0; hex < hex_count; ++hex) {
    hex_array[static_cast<std::size_t>(hex)].terrain = hex % 5;
    hex_array[static_cast<std::size_t>(hex)].second_terrain = hex % 7 == 0 ? 1 : 63000;
  }
  add_hexside(cell(8, 4), 0, side_top | side_lower_left | side_upper_left);
  add_hexline(cell(9, 4), 1, 0x11, 0x88);
  // One tile: a back map larger than the whole board.
  WBitmap one;
  // The one-tile picture is the 26 by 18 board plus two cells each way: 28 * 48 by 20 * 48.
  ASSERT_EQ(draw_whole_board(1400, 1000, one), 1);
  EXPECT_EQ(one.size(), (WSize{28 * 48, 20 * 48}));
  // Many: the smallest back map.
  view_width = 100;
  view_height = 100;
  create_view_buffers();
  ASSERT_GT(whole_board_tiles(back_map_bitmap.width(), back_map_bitmap.height()).size(), 10u);
  WCanvas many_canvas;
  WBitmap many;
  ASSERT_EQ(render_whole_board(many_canvas, many), 1);
  // The tiled picture must match the untiled one pixel for pixel, including the hexside and
  // hexline that cross tile edges.
  EXPECT_TRUE(region_equals(many, {0, 0, many.width(), many.height()}, one, {0, 0}));
  dump_on_failure(many, "tiled");
  dump_on_failure(one, "untiled");
  // Beyond the board, the background.
  EXPECT_TRUE(region_equals(one, {26 * 48, 0, 96, 20 * 48}, background()));
}

TEST_F(BoardRenderTest, TheWholeBoardOfHugeCells) {
  // A set whose symbols are 700 pixels square: more than the back map holds.
  const int big = 700;
  for (int z = 0; z < 3; ++z) {
    // Every zoom level gets 700-pixel symbols, two terrains side by side with no mask, so each
    // cell is a plain copy.
    symbol_set_info[info_symbol_size + z] = big;
    terrain_symbol_bitmaps[z].create(2 * big, big);
    for (int k = 0; k < 2; ++k) {
      terrain_symbol_array[k].left[z] = k * big;
      terrain_symbol_array[k].right[z] = k * big + big - 1;
      terrain_symbol_array[k].top[z] = 0;
      terrain_symbol_array[k].bottom[z] = big - 1;
      terrain_symbol_array[k].mask = 0;
      terrain_symbol_bitmaps[z].fill_rect({k * big, 0, big, big}, terrain(k));
    }
  }
  plain_board(3, 2);
  hex_array[static_cast<std::size_t>(cell(1, 1))].terrain = 1;
  WBitmap picture;
  ASSERT_EQ(draw_whole_board(320, 240, picture), 1);
  // The 3 by 2 board plus two cells each way gives a picture of 5 by 4 cells of 700.
  EXPECT_EQ(picture.size(), (WSize{5 * big, 4 * big}));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(region_equals(picture, {c * big, r * big, big, big}, terrain(c == 1 && r == 1 ? 1 : 0)))
          << c << "," << r;
}

TEST_F(BoardRenderTest, AWholeBoardTooLargeForABitmapIsReported) {
  plain_board(10, 10);
  zoom_level = 2;
  create_view_buffers();
  const std::size_t limit = WBitmap::size_limit();
  // At 4,000,000 bytes, a 10 by 10 board at 48 pixels, (10 + 2) * 48 = 576 square, fits. With
  // 100-pixel cells it needs 1200 by 1200, 5,760,000 bytes, which does not, so the render returns
  // 0 and shows one box giving the size.
  WBitmap::set_size_limit(1000 * 1000 * 4);
  seam.answer(WMessageBox::IdOK, WString("Area Too Large"));
  WCanvas canvas;
  WBitmap picture;
  EXPECT_EQ(render_whole_board(canvas, picture), 1);  // 576 by 576 fits
  for (int z = 0; z < 3; ++z) hex_width_by_zoom[z] = hex_height_by_zoom[z] = 100;
  EXPECT_EQ(render_whole_board(canvas, picture), 0);
  WBitmap::set_size_limit(limit);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Could not create temporary bitmap - screen probably too big: \n\r1200  x  1200");
}

}  // namespace
