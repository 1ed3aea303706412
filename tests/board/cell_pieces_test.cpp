#include "board/cell_pieces.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/stack_defs.h"
#include "board/status_dots.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/card_pictures.h"
#include "data/flips.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "data/visibility.h"
#include "data/preferences.h"
#include "platform/wcanvas.h"
#include "platform/work_bands.h"
#include "play/play_services.h"
#include "tests/board/board_test_values.h"
#include "tests/support/board_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"

namespace {

// Classes of the fixture game: owner and unit symbol.
enum fixture_class { red_foot, blue_foot, marker_all, marker_none, card_class, faced, class_total };
struct class_setup {
  std::uint8_t owner;
  std::int32_t symbol;
};
constexpr class_setup class_setups[class_total] = {
    {0, 1}, {1, 2}, {owner_all_players, 3}, {owner_no_players, 4}, {0, 0}, {1, 5}};

// A board of 4 by 3 cells, the fixture symbol set (8 unit symbols, 2 masks), the classes
// above and no pieces; layout 1 at every zoom level, pieces shown, markers too.
class CellPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loaded_symbol_set = make_fixture_symbol_set({.unit_count = 8});
    make_blank_board(4, 3, grid_hex_columns);
    const std::int32_t sizes[3] = {16, 32, 48};
    set_cell_sizes(sizes, false);
    view_origin_hex = 0;
    zoom_level = 0;
    for (std::uint8_t& layout : symbols_per_hex) layout = 1;
    show_pieces_markers = 1;
    class_array.assign(class_total + 1, class_struct{});
    for (int c = 0; c < class_total; ++c) {
      class_array[c].owner = class_setups[c].owner;
      class_array[c].symbol = class_setups[c].symbol;
    }
    class_array[card_class].value_kinds[0] = card_value_kind;
    class_array[faced].facing_set = 1;
    class_array.back().symbol = class_end;
    piece_array.assign(1, piece_struct{});
    piece_array[0].location = location_end;
    piece_count = 0;
    stack_def_array = {end_def};
    status_dots = {};
    moving_pieces.fill(-1);
    set_standard_palette();
  }

  // A piece of a class on a cell (its count raised), with flags; its index.
  static int put(int class_index, int cell, std::uint8_t flags = 0) {
    const int p = piece_count++;
    piece_array.insert(piece_array.begin() + p, piece_struct{});
    piece_array[p].class_index = class_index;
    piece_array[p].location = cell;
    piece_array[p].flags = flags;
    piece_array[p].value_kinds[0] = class_array[class_index].value_kinds[0];
    if ((flags & flag_in_pool) == 0 && cell >= 0 && cell < hex_count) ++hex_piece_counts[cell];
    return p;
  }
  static std::vector<int> collected(std::int32_t hex) {
    const hex_piece_list list = collect_hex_pieces(hex);
    std::vector<int> pieces;
    for (int i = 0; i < list.count; ++i) pieces.push_back(list.entries[i].piece);
    return pieces;
  }
};

// ---- collecting ----------------------------------------------------------------------

TEST_F(CellPiecesTest, CollectsFromTheBottomOfTheStackWithTopPiecesLast) {
  put(red_foot, 1);                     // 0
  put(blue_foot, 1, flag_on_top);       // 1
  put(red_foot, 0);                     // 2: another cell
  put(blue_foot, 1, flag_moved);        // 3
  put(red_foot, 1, flag_in_pool);       // 4: in a pool whose index is 1
  put(red_foot, 1, flag_on_top);        // 5
  put(blue_foot, 1);                    // 6
  EXPECT_EQ(collected(1), (std::vector<int>{6, 3, 0, 5, 1}));
  EXPECT_EQ(collected(0), (std::vector<int>{2}));
  EXPECT_EQ(collected(2), (std::vector<int>{}));

  const hex_piece_list list = collect_hex_pieces(1);
  for (int i = 0; i < list.count; ++i) {
    EXPECT_EQ(list.entries[i].symbol, class_setups[piece_array[list.entries[i].piece].class_index].symbol);
    EXPECT_EQ(list.entries[i].visibility, 3);
    EXPECT_EQ(list.entries[i].slot, -1);
  }
  EXPECT_EQ(list.entries[list.count].piece, -1);
  EXPECT_FALSE(list.has_cards);

  // With every piece indexed by cell first, the same lists.
  hex_piece_index_scope scope;
  EXPECT_EQ(collected(1), (std::vector<int>{6, 3, 0, 5, 1}));
  EXPECT_EQ(collected(0), (std::vector<int>{2}));
  EXPECT_EQ(collected(2), (std::vector<int>{}));
}

TEST_F(CellPiecesTest, MarkersPiecesAndCardsAreTakenByTheShowSettings) {
  put(red_foot, 1);      // 0
  put(marker_all, 1);    // 1
  put(card_class, 1);    // 2
  put(marker_none, 1);   // 3
  put(blue_foot, 1);     // 4
  struct Case {
    std::uint8_t show;
    std::vector<int> expected;
  } cases[] = {
      {1, {4, 3, 1, 0}},  // pieces and markers
      {3, {4, 0}},        // markers hidden
      {0, {3, 1}},        // pieces not shown, markers still are
      {2, {}},            // neither
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("show_pieces_markers " + std::to_string(c.show));
    show_pieces_markers = c.show;
    EXPECT_EQ(collected(1), c.expected);
    // The card is never taken, but noted for the cell whatever is shown.
    EXPECT_TRUE(collect_hex_pieces(1).has_cards);
  }
}

TEST_F(CellPiecesTest, TheWalksStopAtTheCellsCountAndAtTheListLimit) {
  for (int i = 0; i < 5; ++i) put(i % 2 == 0 ? red_foot : blue_foot, 1, i == 1 ? flag_on_top : 0);
  hex_piece_counts[1] = 2;  // a count lower than the pieces there ends the walks early
  EXPECT_EQ(collected(1), (std::vector<int>{4, 3}));
  hex_piece_counts[1] = 0;
  EXPECT_EQ(collected(1), (std::vector<int>{}));

  // A damaged piece whose class is not in the array is left out.
  hex_piece_counts[1] = 6;
  piece_array[put(red_foot, 1)].class_index = 99;
  EXPECT_EQ(collected(1), (std::vector<int>{4, 3, 2, 0, 1}));

  for (int i = 0; i < 150; ++i) put(red_foot, 2);
  hex_piece_counts[2] = 150;
  const std::vector<int> many = collected(2);
  ASSERT_EQ(many.size(), static_cast<std::size_t>(drawn_pieces_limit));
  EXPECT_EQ(many.front(), piece_count - 1);
  EXPECT_EQ(many.back(), piece_count - drawn_pieces_limit);

  // Cells off the board, and a board without counts.
  EXPECT_TRUE(collected(-1).empty());
  EXPECT_TRUE(collected(12).empty());
  hex_piece_counts.clear();
  EXPECT_TRUE(collected(1).empty());
}

TEST_F(CellPiecesTest, TheIndexGivesWhatTheWalkGivesOnEveryCell) {
  // Pieces spread in a mixed order, some on top, in pools, off the board or free.
  for (int i = 0; i < 200; ++i) {
    const int cell = (i * 7) % 13;  // 12 is off the board
    const std::uint8_t flags = static_cast<std::uint8_t>((i % 5 == 0 ? flag_on_top : 0) | (i % 11 == 0 ? flag_in_pool : 0));
    put(i % 4 == 3 ? marker_all : i % 2 == 0 ? red_foot : blue_foot, cell, flags);
  }
  piece_array[17].location = location_free;
  show_pieces_markers = 1;
  std::vector<std::vector<int>> walked;
  for (int cell = -1; cell <= 13; ++cell) walked.push_back(collected(cell));
  hex_piece_index_scope scope;
  {
    hex_piece_index_scope nested;
    for (int cell = -1; cell <= 13; ++cell) EXPECT_EQ(collected(cell), walked[cell + 1]) << "cell " << cell;
  }
  for (int cell = -1; cell <= 13; ++cell) EXPECT_EQ(collected(cell), walked[cell + 1]) << "cell " << cell;
}

// The index outlives its scope for the next redraw: a later scope must find every move,
// into a pool or onto another cell, even when the cells' piece counts stay the same, and
// with enough pieces that their records are read on several threads.
TEST_F(CellPiecesTest, ALaterIndexFindsThePiecesMovedSinceTheLastOne) {
  set_band_threads(4);
  for (int i = 0; i < 9000; ++i) put(i % 2 == 0 ? red_foot : blue_foot, i % 12);
  show_pieces_markers = 1;
  const auto walk = [] {
    std::vector<std::vector<int>> cells;
    for (int cell = 0; cell < 12; ++cell) cells.push_back(collected(cell));
    return cells;
  };
  const auto through_index = [&walk] {
    const hex_piece_index_scope scope;
    return walk();
  };
  EXPECT_EQ(through_index(), walk());
  // Two pieces change places: every cell keeps its count.
  std::swap(piece_array[5].location, piece_array[8000].location);
  EXPECT_EQ(through_index(), walk());
  piece_array[4000].flags |= flag_in_pool;
  --hex_piece_counts[static_cast<std::size_t>(4000 % 12)];
  EXPECT_EQ(through_index(), walk());
  put(red_foot, 3);
  EXPECT_EQ(through_index(), walk());
  set_band_threads(0);
}

// ---- planning ----------------------------------------------------------------------

struct PlanCase {
  const char* name;
  int layout;
  int count;               // entries, symbol 10 + i each
  std::vector<int> without_symbol;  // entries whose symbol is 30001
  std::int32_t stack;
  std::vector<placed_symbol> expected;
  std::vector<std::int32_t> slots;  // recorded per entry
};

TEST_F(CellPiecesTest, EachLayoutPlacesTheSymbolsAndTheStackSymbol) {
  const PlanCase cases[] = {
      {"layout 1, one piece", 1, 1, {}, -1, {{10, 0, 0}}, {0}},
      {"layout 1, three pieces over each other", 1, 3, {}, -1, {{10, 0, 0}, {11, 0, 1}, {12, 0, 2}}, {0, 0, 0}},
      {"layout 1, a stack symbol replaces them all", 1, 3, {}, 50, {{50, 0, -1}}, {0, 0, 0}},
      {"layout 200 as 1", 200, 2, {}, 50, {{50, 0, -1}}, {0, 0}},
      {"layout 4, one piece", 4, 1, {}, -1, {{10, 11, 0}}, {11}},
      {"layout 4, two pieces", 4, 2, {}, -1, {{10, 12, 0}, {11, 22, 1}}, {12, 22}},
      {"layout 4, three pieces", 4, 3, {}, -1, {{10, 13, 0}, {11, 23, 1}, {12, 33, 2}}, {13, 23, 33}},
      {"layout 4, four pieces need no stack", 4, 4, {}, 50,
       {{10, 14, 0}, {11, 24, 1}, {12, 34, 2}, {13, 44, 3}}, {14, 24, 34, 44}},
      {"layout 4, six pieces without a stack wrap round", 4, 6, {}, -1,
       {{10, 14, 0}, {11, 24, 1}, {12, 34, 2}, {13, 44, 3}, {14, 14, 4}, {15, 24, 5}}, {14, 24, 34, 44, 14, 24}},
      {"layout 4, six pieces with a stack: three on top, the stack for the rest", 4, 6, {}, 50,
       {{15, 1, 5}, {14, 2, 4}, {13, 3, 3}, {50, 4, -1}}, {4, 4, 4, 3, 2, 1}},
      {"layout 104, six pieces and the stack over them", 104, 6, {}, 50,
       {{10, 14, 0}, {11, 24, 1}, {12, 34, 2}, {13, 44, 3}, {14, 14, 4}, {15, 24, 5}, {50, 0, -1}},
       {14, 24, 34, 44, 14, 24}},
      {"layout 104 without a stack symbol", 104, 5, {}, -1,
       {{10, 14, 0}, {11, 24, 1}, {12, 34, 2}, {13, 44, 3}, {14, 14, 4}}, {14, 24, 34, 44, 14}},
      {"layout 101, the stack over the pieces", 101, 3, {}, 50, {{10, 0, 0}, {11, 0, 1}, {12, 0, 2}, {50, 0, -1}},
       {0, 0, 0}},
      {"layout 201 as 101", 201, 2, {}, 50, {{10, 0, 0}, {11, 0, 1}, {50, 0, -1}}, {0, 0}},
      {"a piece without a symbol takes no place", 4, 3, {1}, -1, {{10, 13, 0}, {12, 23, 2}}, {13, -1, 23}},
      {"nor among the top pieces of a stack", 4, 6, {4}, 50, {{15, 1, 5}, {13, 2, 3}, {50, 3, -1}},
       {3, 3, 3, 2, -1, 1}},
      {"nothing to draw", 4, 0, {}, 50, {}, {}},
      {"an unknown layout as 1", 7, 2, {}, -1, {{10, 0, 0}, {11, 0, 1}}, {0, 0}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<drawn_piece_entry> entries;
    for (int i = 0; i < c.count; ++i) entries.push_back({i, 10 + i, -1, 3});
    for (int i : c.without_symbol) entries[i].symbol = no_piece_symbol;
    const hex_piece_plan plan = plan_hex_pieces(entries.data(), c.count, layout_of(c.layout), c.stack);
    EXPECT_EQ(std::vector<placed_symbol>(plan.symbols.begin(), plan.symbols.begin() + plan.count), c.expected);
    EXPECT_EQ(std::vector<std::int32_t>(plan.entry_slots.begin(), plan.entry_slots.begin() + c.count), c.slots);
  }
}

TEST_F(CellPiecesTest, TheDecisionRecordsTheSlotsAndAsksTheStackDefinitions) {
  for (int i = 0; i < 6; ++i) put(i < 3 ? red_foot : blue_foot, 5);
  symbols_per_hex[0] = 4;
  bool cards = true;

  // No definition: six pieces in the NM slots.
  hex_piece_plan plan = decide_hex_pieces(5, &cards);
  EXPECT_EQ(max_symbols_in_hex, 4);
  EXPECT_FALSE(cards);
  EXPECT_EQ(plan.count, 6);
  const int wrapped[] = {14, 24, 34, 44, 14, 24};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(drawn_pieces[i].piece, 5 - i);
    EXPECT_EQ(drawn_pieces[i].slot, wrapped[i]);
  }
  EXPECT_EQ(drawn_pieces[6].piece, -1);

  // A definition of minimum 3: the three topmost pieces (red, the first of the array) in
  // quarters 1 to 3, the stack symbol in quarter 4 for the other three (blue).
  stack_def_array = {{7, blue_foot, {3, 3, 3}, stack_owner_all}, end_def};
  plan = decide_hex_pieces(5);
  ASSERT_EQ(plan.count, 4);
  EXPECT_EQ(plan.symbols[0], (placed_symbol{1, 1, 5}));
  EXPECT_EQ(plan.symbols[3], (placed_symbol{7, 4, -1}));
  const int quarters[] = {4, 4, 4, 3, 2, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(drawn_pieces[i].slot, quarters[i]);

  // Minimum 3 applies from two pieces more than the places on: with five pieces the
  // stack would stand for two only.
  piece_array[0].location = 6;
  --hex_piece_counts[5];
  plan = decide_hex_pieces(5);
  EXPECT_EQ(plan.count, 5);
  EXPECT_EQ(plan.symbols[4], (placed_symbol{1, 14, 4}));
  stack_def_array[0].minimum_by_zoom[0] = 2;
  plan = decide_hex_pieces(5);
  EXPECT_EQ(plan.count, 4);
  EXPECT_EQ(plan.symbols[3], (placed_symbol{7, 4, -1}));

  // Each zoom level its own layout and minimum: layout 1 at zoom 1, where the stack
  // symbol takes the single place for all five.
  zoom_level = 1;
  symbols_per_hex[1] = 1;
  plan = decide_hex_pieces(5);
  EXPECT_EQ(max_symbols_in_hex, 1);
  ASSERT_EQ(plan.count, 1);
  EXPECT_EQ(plan.symbols[0], (placed_symbol{7, 0, -1}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(drawn_pieces[i].slot, 0);
  stack_def_array[0].minimum_by_zoom[1] = 6;
  plan = decide_hex_pieces(5);
  EXPECT_EQ(plan.count, 5);
  EXPECT_EQ(plan.symbols[4], (placed_symbol{1, 0, 4}));
}

// ---- placing -----------------------------------------------------------------------

TEST_F(CellPiecesTest, SymbolOffsetsBySlot) {
  struct Case {
    int slot, layout, w, h;
    bool compressed;
    int grid;
    int x, y;
  } cases[] = {
      // S = 32: centred in the square (32 - 12) / 2, (32 - 10) / 2; in a half (16 - 12) / 2, (16 - 10) / 2.
      {0, 1, 12, 10, false, 1, 10, 11},
      {0, 101, 12, 10, false, 1, 10, 11},
      {0, 1, 40, 36, false, 1, 0, 0},      // larger: from the top-left corner
      {0, 101, 33, 35, false, 1, 0, 0},    // -1 / 2 truncates to 0
      {0, 200, 40, 36, false, 1, -4, -2},  // centred on the centre, not raised
      {0, 201, 41, 12, false, 1, -4, 10},
      {0, 4, 12, 10, false, 1, 10, 11},
      {0, 104, 40, 36, false, 1, -4, -2},
      {200, 104, 40, 36, false, 1, -4, -2},
      {1, 4, 12, 10, false, 1, 2, 3},
      {2, 4, 12, 10, false, 1, 18, 3},
      {3, 4, 12, 10, false, 1, 2, 19},
      {4, 4, 12, 10, false, 1, 18, 19},
      {11, 4, 12, 10, false, 1, 10, 11},
      {12, 4, 12, 10, false, 1, 2, 11},
      {22, 4, 12, 10, false, 1, 18, 11},
      {13, 4, 12, 10, false, 1, 2, 3},
      {23, 4, 12, 10, false, 1, 18, 3},
      {33, 4, 12, 10, false, 1, 10, 19},
      {14, 4, 12, 10, false, 1, 2, 3},
      {24, 4, 12, 10, false, 1, 18, 3},
      {34, 4, 12, 10, false, 1, 2, 19},
      {44, 4, 12, 10, false, 1, 18, 19},
      // Kept inside the cell: moved back from the right and bottom edges first.
      {2, 4, 20, 10, false, 1, 12, 3},
      {4, 4, 20, 24, false, 1, 12, 8},
      {44, 4, 40, 40, false, 1, 0, 0},     // wider than the cell: the left edge wins
      // Compressed hexes keep a fifth (6) free at the pointed sides.
      {14, 4, 12, 10, true, 1, 6, 3},
      {24, 4, 12, 10, true, 1, 14, 3},
      {34, 4, 12, 10, true, 2, 2, 16},
      {14, 4, 12, 10, true, 2, 2, 6},
      {14, 4, 12, 10, true, 3, 2, 3},      // squares: no free strip
      {1, 4, 24, 10, true, 1, 6, 3},
      {0, 1, 12, 10, true, 1, 10, 11},     // slot 0 is not kept inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " layout " + std::to_string(c.layout) + " size " +
                 std::to_string(c.w) + "x" + std::to_string(c.h) + (c.compressed ? " compressed" : "") + " grid " +
                 std::to_string(c.grid));
    EXPECT_EQ(symbol_offset_in_slot(c.w, c.h, c.slot, 32, c.layout, c.compressed, c.grid), (WPoint{c.x, c.y}));
  }
  // With compressed hexes on grid 1 no symbol in slot 14 starts left of S/5.
  for (int s : {16, 32, 48})
    for (int w = 1; w <= s; ++w)
      EXPECT_GE(symbol_offset_in_slot(w, 8, 14, s, 4, true, grid_hex_columns).x, s / 5) << "S " << s << " w " << w;
}

TEST_F(CellPiecesTest, PlacingUsesTheSymbolsRectangleAtTheZoomLevelAndRefusesBadSymbols) {
  symbols_per_hex[0] = symbols_per_hex[1] = symbols_per_hex[2] = 4;
  for (int zoom = 0; zoom < 3; ++zoom) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    const int s = fixture_cell_sizes[zoom];
    const int w = fixture_unit_width(3, zoom), h = fixture_unit_height(3, zoom);
    ASSERT_TRUE(place_symbol_rect(3, 44, 100, 200));
    const WPoint at = symbol_offset_in_slot(w, h, 44, s, 4, false, grid_hex_columns);
    EXPECT_EQ(symbol_draw_rect, (WRect{100 + at.x, 200 + at.y, w, h})) << "zoom " << zoom;
  }
  const WRect before = symbol_draw_rect;
  EXPECT_FALSE(place_symbol_rect(-1, 0, 0, 0));
  EXPECT_FALSE(place_symbol_rect(8, 0, 0, 0));
  EXPECT_FALSE(place_symbol_rect(no_piece_symbol, 0, 0, 0));
  unit_symbol_array[2].right[2] = unit_symbol_array[2].left[2] - 1;  // no width
  EXPECT_FALSE(place_symbol_rect(2, 0, 0, 0));
  unit_symbol_array[2].left[2] = -2147483647 - 1;
  unit_symbol_array[2].right[2] = 2147483647;
  EXPECT_FALSE(place_symbol_rect(2, 0, 0, 0));
  EXPECT_EQ(symbol_draw_rect, before);
}

TEST_F(CellPiecesTest, CardsShowTheirOwnSymbolFaceUpAndTheBackClassFaceDown) {
  class_array[card_class].value_kinds[1] = 2;  // deck 2
  class_array[card_class].symbol = 1;
  deck_back_class[2] = faced;                  // its symbol 5 is the back
  card_set_symbols[2].assign(6, card_symbol_struct{});
  card_set_symbols[2][1].rect[1][0] = 10;
  card_set_symbols[2][1].rect[1][1] = 20;
  card_set_symbols[2][1].rect[1][2] = 40;
  card_set_symbols[2][1].rect[1][3] = 60;
  card_set_symbols[2][5].rect[1][2] = 25;
  card_set_symbols[2][5].rect[1][3] = 35;
  const int card = put(card_class, 1);
  // Both corners belong to the picture.
  EXPECT_EQ(card_symbol_of(card, 1), (card_symbol_source{2, {10, 20, 31, 41}}));
  piece_array[card].hidden = card_face_down;  // the face byte: face down
  EXPECT_EQ(card_symbol_of(card, 1), (card_symbol_source{2, {0, 0, 26, 36}}));
  card_set_symbols[2][5].rect[0][0] = 1;  // inverted at that zoom: no picture
  EXPECT_EQ(card_symbol_of(card, 0), std::nullopt);
  deck_back_class[2] = 99;
  EXPECT_EQ(card_symbol_of(card, 1), std::nullopt);
  piece_array[card].hidden = card_face_up;
  class_array[card_class].value_kinds[1] = 20;  // past the 20 card sets
  EXPECT_EQ(card_symbol_of(card, 1), std::nullopt);
  class_array[card_class].value_kinds[1] = 3;  // a set not loaded
  EXPECT_EQ(card_symbol_of(card, 1), std::nullopt);
  EXPECT_EQ(card_symbol_of(-1, 1), std::nullopt);
  EXPECT_EQ(card_symbol_of(card + 1, 1), std::nullopt);
  // A card flipped to a class of pieces keeps its card mark, but that class's second
  // kind is a value's: it names no deck, even one whose set is loaded.
  class_array[card_class].value_kinds[1] = 2;
  ASSERT_NE(card_symbol_of(card, 1), std::nullopt);
  class_array[card_class].value_kinds[0] = value_kind_number;
  EXPECT_EQ(card_symbol_of(card, 1), std::nullopt);
  piece_array[card].hidden = card_face_down;
  deck_back_class[2] = faced;
  EXPECT_EQ(card_symbol_of(card, 1), std::nullopt);
  card_set_symbols[2].clear();
  deck_back_class[2] = 0;
}

// A card flipped to a class of pieces stays a card: its face byte decides for everybody.
// Face up it shows its class's unit symbol; face down a back, lent by the card class it
// would be unflipped to, else by the first card set loaded, never by a value kind read
// as a slot. Card set 0 holds back, face and one more; set 3 is another deck's.
TEST_F(CellPiecesTest, WhatACardFlippedToAClassOfPiecesShows) {
  constexpr int back0 = class_total, back3 = class_total + 1, card3 = class_total + 2;
  class_array.insert(class_array.end() - 1, 3, class_struct{});
  const auto make_card_class = [](int c, int set, int symbol) {
    class_array[c].value_kinds[0] = card_value_kind;
    class_array[c].value_kinds[1] = static_cast<std::uint8_t>(set);
    class_array[c].symbol = symbol;
    class_array[c].owner = owner_all_players;
  };
  make_card_class(back0, 0, 0);
  make_card_class(card_class, 0, 1);
  make_card_class(back3, 3, 0);
  make_card_class(card3, 3, 2);
  class_array[blue_foot].value_kinds[1] = value_kind_number;  // read as a slot: set 1
  // Record r of set s at zoom 1 starts at 20r + s and is 10 + r wide.
  const auto load_set = [](int set) {
    card_set_symbols[set].assign(3, card_symbol_struct{});
    for (int r = 0; r < 3; ++r) {
      std::int32_t(&rect)[4] = card_set_symbols[set][r].rect[1];
      rect[0] = 20 * r + set;
      rect[2] = rect[0] + 9 + r;
      rect[3] = 9;
    }
  };
  const auto picture = [](int set, int r) { return card_symbol_source{set, {20 * r + set, 0, 10 + r, 10}}; };
  constexpr int none = -1;

  struct row {
    const char* what;
    int class_index;
    std::uint8_t face;
    int flips_back_to;  // the parent of the one flip pair leading to blue_foot, none for none
    bool set0, set1, set3;
    bool back0_is_a_card;
    std::optional<card_symbol_source> shown;
    std::int32_t unit_symbol;
  };
  const row rows[] = {
      {"a card class face up", card_class, card_face_up, none, true, false, false, true, picture(0, 1), none},
      {"a card class face down", card_class, card_face_down, none, true, false, false, true, picture(0, 0), none},
      {"flipped, face up", blue_foot, card_face_up, card_class, true, true, true, true, std::nullopt, 2},
      {"flipped, face up, no set loaded", blue_foot, card_face_up, none, false, false, false, true, std::nullopt, 2},
      {"flipped, face down", blue_foot, card_face_down, card_class, true, true, true, true, picture(0, 0), none},
      {"flipped, face down to all but a hand's owner", blue_foot, card_face_owner, card_class, true, false, false, true,
       picture(0, 0), none},
      {"flipped from the other deck's card", blue_foot, card_face_down, card3, true, true, true, true, picture(3, 0), none},
      {"flipped from a card of a set not loaded", blue_foot, card_face_down, card3, true, true, false, true,
       picture(0, 0), none},
      {"flipped from a class of pieces", blue_foot, card_face_down, red_foot, false, true, true, true, picture(3, 0), none},
      {"no pair leads back", blue_foot, card_face_down, none, true, false, true, true, picture(0, 0), none},
      {"no set loaded", blue_foot, card_face_down, card_class, false, false, false, true, std::nullopt, none},
      {"only the set the value kind names", blue_foot, card_face_down, none, false, true, false, true, std::nullopt, none},
      {"a set whose back is no card class", blue_foot, card_face_down, card_class, true, false, false, false,
       std::nullopt, none},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    reset_card_pictures();
    if (r.set0) load_set(0);
    if (r.set1) load_set(1);
    if (r.set3) load_set(3);
    deck_back_class[0] = r.back0_is_a_card ? back0 : faced;
    deck_back_class[1] = back0;
    deck_back_class[3] = back3;
    flip_def_array.clear();
    if (r.flips_back_to != none) flip_def_array.push_back({r.flips_back_to, blue_foot});
    flip_def_array.push_back({flip_def_end, 0});
    piece_array.assign(1, piece_struct{});
    piece_array[0].location = location_end;
    piece_count = 0;
    const int card = put(card_class, 1);
    piece_array[card].class_index = r.class_index;
    piece_array[card].hidden = r.face;
    EXPECT_EQ(card_symbol_of(card, 1), r.shown);
    EXPECT_EQ(card_unit_symbol(card), r.unit_symbol);
  }
  // A piece that is no card shows no card, and a card of a deleted class nothing.
  const int card = piece_count - 1;
  piece_array[card].hidden = card_face_up;
  piece_array[card].class_index = blue_foot;
  ASSERT_EQ(card_unit_symbol(card), 2);
  piece_array[card].value_kinds[0] = value_kind_number;
  EXPECT_EQ(card_unit_symbol(card), none);
  piece_array[card].value_kinds[0] = card_value_kind;
  class_array[blue_foot].symbol = class_free;
  EXPECT_EQ(card_unit_symbol(card), none);
  piece_array[card].hidden = card_face_down;
  EXPECT_EQ(card_symbol_of(card, 1), std::nullopt);
  reset_card_pictures();
  flip_def_array.clear();
}

// ---- drawing -----------------------------------------------------------------------

const WColor background_color(200, 40, 0);

WBitmap blank(int width, int height) {
  WBitmap picture;
  picture.create(width, height);
  picture.fill(background_color);
  return picture;
}

WColor or_of(WColor a, WColor b) {
  return WColor(a.red | b.red, a.green | b.green, a.blue | b.blue);
}

TEST_F(CellPiecesTest, ASymbolIsDrawnThroughItsMaskAtEachZoomLevel) {
  for (int zoom = 0; zoom < 3; ++zoom) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    zoom_level = static_cast<std::uint8_t>(zoom);
    const int s = fixture_cell_sizes[zoom];
    WBitmap picture = blank(3 * s, s);
    WCanvas canvas;
    canvas.bind(picture);
    // Unit symbol 1 has mask 2, a black square inset s/8 on white: where the mask is
    // white the background shows through the OR, where it is black only the symbol.
    ASSERT_TRUE(draw_unit_symbol(1, 0, 0, 0, canvas));
    const int w = fixture_unit_width(1, zoom), h = fixture_unit_height(1, zoom);
    const WRect at = symbol_draw_rect;
    EXPECT_EQ(at, (WRect{(s - w) / 2, (s - h) / 2, w, h}));
    const int inset = s / 8;
    EXPECT_TRUE(region_equals(picture, {at.left + inset, at.top + inset, w - inset, h - inset}, fixture_unit_color(1)));
    EXPECT_TRUE(region_equals(picture, {at.left, at.top, w, inset}, or_of(background_color, fixture_unit_color(1))));
    EXPECT_TRUE(region_equals(picture, {at.left, at.top, inset, h}, or_of(background_color, fixture_unit_color(1))));
    EXPECT_EQ(count(picture, {0, 0, s, s}, background_color), s * s - w * h);

    // A mask number that names no mask: copied as it is.
    unit_symbol_array[4].mask = 9;
    ASSERT_TRUE(draw_unit_symbol(4, 0, s, 0, canvas));
    EXPECT_TRUE(region_equals(picture, symbol_draw_rect, fixture_unit_color(4)));
    // No mask at all: the same.
    unit_symbol_array[6].mask = 0;
    ASSERT_TRUE(draw_unit_symbol(6, 0, 2 * s, 0, canvas));
    EXPECT_TRUE(region_equals(picture, symbol_draw_rect, fixture_unit_color(6)));
    EXPECT_EQ(count(picture, {s, 0, 2 * s, s}, background_color),
              2 * s * s - symbol_draw_rect.width * symbol_draw_rect.height - fixture_unit_width(4, zoom) * fixture_unit_height(4, zoom));
    dump_on_failure(picture, "masks-" + std::to_string(zoom));
    unit_symbol_array[4].mask = 1;
    unit_symbol_array[6].mask = 1;
  }
}

TEST_F(CellPiecesTest, ARectangleOutsideItsStripCopiesOnlyWhatIsThere) {
  symbols_per_hex[0] = 4;
  unit_symbol_array[7].mask = 0;
  // Symbol 7 is the last of the strip (x 112 to 127 at zoom 0); stretch it past the end.
  unit_symbol_array[7].right[0] = 135;
  unit_symbol_array[7].left[0] = 120;
  WBitmap picture = blank(32, 32);
  WCanvas canvas;
  canvas.bind(picture);
  ASSERT_TRUE(draw_unit_symbol(7, 11, 0, 0, canvas));
  EXPECT_EQ(symbol_draw_rect.width, 16);
  // Only the 8 columns that lie on the strip are copied; the rest keeps the background.
  const WRect r = symbol_draw_rect;
  EXPECT_TRUE(differs_from(picture, {r.left, r.top, 8, r.height}, background_color));
  EXPECT_TRUE(region_equals(picture, {r.left + 8, r.top, 8, r.height}, background_color));
  // A rectangle wholly before the strip draws nothing.
  unit_symbol_array[7].left[0] = -40;
  unit_symbol_array[7].right[0] = -30;
  picture.fill(background_color);
  EXPECT_TRUE(draw_unit_symbol(7, 11, 0, 0, canvas));
  EXPECT_EQ(count(picture, {0, 0, 32, 32}, background_color), 32 * 32);
}

// The colour of the unit symbol of a class.
WColor class_color(int c) { return fixture_unit_color(class_setups[c].symbol); }

TEST_F(CellPiecesTest, TheStackSymbolReplacesOrCoversThePieces) {
  zoom_level = 2;  // S = 48
  // Pieces 0-2 red, 3-5 blue: the red ones lie on top.
  for (int i = 0; i < 6; ++i) put(i < 3 ? red_foot : blue_foot, 0);
  stack_def_array = {{7, no_required_class, {2, 2, 2}, stack_owner_all}, end_def};
  for (symbol_struct& unit : unit_symbol_array) unit.mask = 0;  // plain copies: exact colours

  // Layout 4: the three red pieces in quarters 1 to 3, the stack symbol in quarter 4 for
  // the blue ones, which are not drawn.
  symbols_per_hex[2] = 4;
  WBitmap picture = blank(48, 48);
  WCanvas canvas;
  canvas.bind(picture);
  draw_hex_pieces(0, 0, 0, canvas);
  const int w = fixture_unit_width(7, 2), h = fixture_unit_height(7, 2);
  EXPECT_EQ(symbol_draw_rect, (WRect{48 - w, 48 - h, w, h}));  // quarter 4, kept inside the cell
  EXPECT_TRUE(region_equals(picture, symbol_draw_rect, fixture_unit_color(7)));
  EXPECT_EQ(pixel(picture, 3, 3), class_color(red_foot));
  EXPECT_EQ(pixel(picture, 47, 3), class_color(red_foot));
  EXPECT_EQ(pixel(picture, 3, 47), class_color(red_foot));
  EXPECT_EQ(count(picture, {0, 0, 48, 48}, class_color(blue_foot)), 0);
  dump_on_failure(picture, "layout-4");

  // Layout 104: all six in NM slots, the stack symbol over them, centred on the cell.
  symbols_per_hex[2] = 104;
  picture.fill(background_color);
  draw_hex_pieces(0, 0, 0, canvas);
  EXPECT_EQ(symbol_draw_rect, (WRect{24 - w / 2, 24 - h / 2, w, h}));
  EXPECT_TRUE(region_equals(picture, symbol_draw_rect, fixture_unit_color(7)));
  EXPECT_EQ(pixel(picture, 1, 1), class_color(red_foot));    // slot 14 again: the fifth entry over the first
  EXPECT_EQ(pixel(picture, 1, 47), class_color(blue_foot));  // slot 34: the third entry
  dump_on_failure(picture, "layout-104");

  // Without a definition that applies, layout 4 draws the six in turn.
  stack_def_array = {end_def};
  symbols_per_hex[2] = 4;
  picture.fill(background_color);
  draw_hex_pieces(0, 0, 0, canvas);
  EXPECT_EQ(count(picture, {0, 0, 48, 48}, fixture_unit_color(7)), 0);
  EXPECT_GT(count(picture, {0, 0, 48, 48}, class_color(blue_foot)), 0);
}

// The cards of a cell lie as the array orders them, later ones over earlier ones, unless
// the drawing is asked to draw one on top: that card is drawn over the others of its cell,
// and the game's records stay as they were, byte for byte. Asking for a piece that is no
// card, a card of another cell or a record past the pieces changes nothing.
TEST_F(CellPiecesTest, TheCardAskedOnTopIsDrawnOverTheOtherCardsOfItsCellTheRecordsUnchanged) {
  // Two card classes of set 2, whose pictures at zoom 0 are 8-pixel squares side by side
  // in its bitmap: class card_class the first (green), class marker_none the second (blue).
  const WColor first_face(0, 200, 0), second_face(0, 0, 200);
  class_array[card_class].value_kinds[1] = 2;
  class_array[card_class].symbol = 1;
  class_array[marker_none].value_kinds[0] = card_value_kind;
  class_array[marker_none].value_kinds[1] = 2;
  class_array[marker_none].symbol = 2;
  card_set_symbols[2].assign(3, card_symbol_struct{});
  for (int symbol : {1, 2}) {
    std::int32_t(&r)[4] = card_set_symbols[2][static_cast<std::size_t>(symbol)].rect[0];
    r[0] = 8 * (symbol - 1);
    r[1] = 0;
    r[2] = r[0] + 7;
    r[3] = 7;
  }
  WBitmap& faces = card_set_bitmaps[2][0];
  faces.create(16, 8);
  faces.fill(first_face);
  WCanvas face_canvas;
  face_canvas.bind(faces);
  face_canvas.fill_rect({8, 0, 8, 8}, second_face);
  face_canvas.unbind();

  const int under = put(card_class, 1);       // the first card of cell 1
  const int unit = put(red_foot, 1);          // a piece among the cards
  const int over = put(marker_none, 1);       // the second card, later in the array
  const int elsewhere = put(card_class, 2);   // a card of another cell
  const auto piece_bytes = [] {
    return std::string(reinterpret_cast<const char*>(piece_array.data()), piece_array.size() * sizeof(piece_struct));
  };
  const std::string records = piece_bytes();
  struct on_top_case {
    const char* what;
    std::optional<int> asked;  // the piece asked on top, none when no scope lives
    WColor top;
  };
  const on_top_case cases[] = {
      {"nothing asked: the later card on top", std::nullopt, second_face},
      {"the earlier card asked on top", under, first_face},
      {"the later card asked on top", over, second_face},
      {"a card of another cell asked", elsewhere, second_face},
      {"a piece that is no card asked", unit, second_face},
      {"no piece asked", -1, second_face},
      {"a record past the pieces asked", piece_count, second_face},
  };
  for (const on_top_case& c : cases) {
    SCOPED_TRACE(c.what);
    WBitmap picture = blank(16, 16);
    WCanvas canvas;
    canvas.bind(picture);
    {
      std::optional<card_on_top_scope> on_top;
      if (c.asked) on_top.emplace(*c.asked);
      draw_hex_pieces(1, 0, 0, canvas);
      EXPECT_EQ(piece_bytes(), records) << "the drawing changes no record";
    }
    EXPECT_TRUE(region_equals(picture, {0, 0, 8, 8}, c.top));
    dump_on_failure(picture, "card-on-top");
  }
  // A scope within another: the inner card while it lives, the outer one again after.
  WBitmap picture = blank(16, 16);
  WCanvas canvas;
  canvas.bind(picture);
  const card_on_top_scope outer(under);
  {
    const card_on_top_scope inner(over);
    draw_hex_pieces(1, 0, 0, canvas);
    EXPECT_TRUE(region_equals(picture, {0, 0, 8, 8}, second_face)) << "the inner scope's card";
  }
  draw_hex_pieces(1, 0, 0, canvas);
  EXPECT_TRUE(region_equals(picture, {0, 0, 8, 8}, first_face)) << "the outer scope's card again";
  card_set_symbols[2].clear();
  faces.clear();
}

TEST_F(CellPiecesTest, StatusDotsGoOnEachPiecesOwnSymbolNotOnTheStack) {
  zoom_level = 1;  // S = 32
  symbols_per_hex[1] = 4;
  for (symbol_struct& unit : unit_symbol_array) unit.mask = 0;
  const WColor dot = WColor(game_palette[16].red, game_palette[16].green, game_palette[16].blue);
  // "Moved" with threshold 0: the pieces that have not moved.
  status_dots[0] = {dot_moved, 0, 16, dot_top_left, {2, 3, 4}};
  put(red_foot, 0);
  put(blue_foot, 0, flag_moved);
  WBitmap picture = blank(32, 32);
  WCanvas canvas;
  canvas.bind(picture);
  draw_hex_pieces(0, 0, 0, canvas);
  // Entry 0 is piece 1 (moved) in slot 12, entry 1 piece 0 in slot 22.
  ASSERT_EQ(drawn_pieces[1].piece, 0);
  EXPECT_EQ(drawn_pieces[1].slot, 22);
  EXPECT_TRUE(region_equals(picture, {symbol_draw_rect.left + 1, symbol_draw_rect.top + 1, 3, 3}, dot));
  EXPECT_EQ(count(picture, {0, 0, 32, 32}, dot), 9);
  dump_on_failure(picture, "dots");

  // A stack symbol gets no dots, even over pieces that show them.
  picture.fill(background_color);
  put(red_foot, 0);
  put(red_foot, 0);
  put(red_foot, 0);  // five pieces, one more than the places
  stack_def_array = {{6, no_required_class, {2, 2, 2}, stack_owner_all}, end_def};
  draw_hex_pieces(0, 0, 0, canvas);
  EXPECT_TRUE(region_equals(picture, symbol_draw_rect, fixture_unit_color(6)));
  // Quarters 1 to 3 show pieces 0, 1 and 2, of which piece 1 has moved: two dots.
  EXPECT_EQ(drawn_pieces[3].piece, 1);
  EXPECT_EQ(drawn_pieces[3].slot, 2);
  EXPECT_EQ(count(picture, {0, 0, 32, 32}, dot), 18);
}

TEST_F(CellPiecesTest, MovingPiecesAreInvertedInTheirSlots) {
  symbols_per_hex[0] = 4;
  for (symbol_struct& unit : unit_symbol_array) unit.mask = 0;
  // Cell 5 is column 1, row 1: one cell right and a cell and a half down.
  const int a = put(red_foot, 5);
  const int b = put(blue_foot, 5);
  moving_pieces[1] = a;
  moving_pieces[2] = -1;
  WBitmap picture = blank(64, 64);
  WCanvas canvas;
  canvas.bind(picture);
  draw_hex_pieces_marked(5, canvas);
  // Piece a is the top entry, in slot 22.
  EXPECT_EQ(drawn_pieces[1].piece, a);
  const WColor red = class_color(red_foot);
  const WColor inverted(255 - red.red, 255 - red.green, 255 - red.blue);
  // Cell at (16, 24); slot 22 is the right half, moved back inside the cell.
  const int w = fixture_unit_width(1, 0), h = fixture_unit_height(1, 0);
  EXPECT_EQ(symbol_draw_rect, (WRect{16 + 16 - w, 24 + (16 - h) / 2, w, h}));
  EXPECT_TRUE(region_equals(picture, symbol_draw_rect, inverted));
  EXPECT_EQ(count(picture, {0, 0, 64, 64}, red), 0);
  EXPECT_GT(count(picture, {16, 24, 16, 16}, class_color(blue_foot)), 0);
  dump_on_failure(picture, "moving");
  (void)b;
}

// ---- redrawing one cell ------------------------------------------------------------

TEST_F(CellPiecesTest, ARedrawOfOneCellCoversTheCellsItsSymbolsCanReach) {
  make_blank_board(20, 20, grid_type);  // each case sets its grid
  const auto at = [](int column, int row) { return row * 20 + column; };
  struct Case {
    const char* name;
    int layout;
    std::uint8_t grid;
    int max_width, max_height;  // the largest unit symbol at zoom 0 (S = 16)
    bool cards;
    std::int32_t origin, hex;
    cell_region expected;
  } cases[] = {
      {"one row and column before", 1, 1, 11, 11, false, 0, at(5, 5), {at(4, 4), 4, 4}},
      {"at least 4 by 4", 4, 1, 0, 0, false, 0, at(5, 5), {at(4, 4), 4, 4}},
      {"large symbols reach further", 1, 1, 40, 64, false, 0, at(5, 5), {at(4, 4), 8, 6}},
      {"not before the board's first row and column", 1, 1, 11, 11, false, 0, at(0, 0), {at(0, 0), 4, 4}},
      {"centred: half the spans before", 200, 1, 40, 64, false, 0, at(9, 9), {at(6, 5), 8, 6}},
      {"centred with cards: both spans 3/2 of the height span", 201, 1, 40, 64, false, 0, at(9, 9), {at(6, 5), 8, 6}},
      {"centred with cards loaded", 201, 1, 40, 64, true, 0, at(9, 9), {at(6, 5), 12, 12}},
      {"centred near the corner", 200, 1, 11, 11, false, 0, at(1, 1), {at(0, 0), 4, 4}},
      {"odd columns: just above the view in a shifted column", 1, 1, 11, 11, false, at(2, 3), at(4, 3), {at(3, 3), 4, 4}},
      {"odd columns: an even column difference stays", 1, 1, 11, 11, false, at(2, 3), at(5, 3), {at(4, 2), 4, 4}},
      {"odd columns: further above stays", 1, 1, 11, 11, false, at(2, 3), at(4, 2), {at(3, 1), 4, 4}},
      {"odd rows: just left of the view in a shifted row", 1, 2, 11, 11, false, at(3, 2), at(3, 4), {at(3, 3), 4, 4}},
      {"squares: no shift", 1, 3, 11, 11, false, at(2, 3), at(4, 3), {at(3, 2), 4, 4}},
      // A set's sizes are as large as its file's rectangles; no symbol reaches past the board.
      {"sizes of the whole range", 1, 3, INT32_MAX, INT32_MAX, false, 0, at(5, 5), {at(4, 4), 24, 24}},
      {"centred, sizes of the whole range", 201, 3, INT32_MAX, INT32_MAX, true, 0, at(9, 9), {at(0, 0), 36, 36}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    symbols_per_hex[0] = static_cast<std::uint8_t>(c.layout);
    grid_type = c.grid;
    max_unit_symbol_width[0] = c.max_width;
    max_unit_symbol_height[0] = c.max_height;
    card_set_symbols[0].assign(c.cards ? 1 : 0, card_symbol_struct{});
    view_origin_hex = c.origin;
    EXPECT_EQ(redraw_hex_area(c.hex), c.expected);
  }
  card_set_symbols[0].clear();
  EXPECT_EQ(redraw_hex_area(-1).rows, 0);
  EXPECT_EQ(redraw_hex_area(400).rows, 0);
  loaded_symbol_set.info[info_symbol_size] = 0;  // no symbol set: nothing to redraw
  EXPECT_EQ(redraw_hex_area(at(5, 5)).rows, 0);
}

TEST_F(CellPiecesTest, AnInvertedCellIsItsSymbolSquareAtItsViewPosition) {
  // The region redraw itself is the board drawing's; here it waits, as after a full redraw.
  hex_redraw_suppressed = 1;
  compose_in_back_map = 1;
  zoom_level = 1;
  WBitmap picture = blank(160, 160);
  WCanvas canvas;
  canvas.bind(picture);
  draw_hex_inverted(5, canvas);  // column 1, row 1: (32, 48)
  EXPECT_EQ(hex_draw_pos[2], 32);
  EXPECT_EQ(hex_draw_pos[3], 48);
  const WColor inverted(255 - background_color.red, 255 - background_color.green, 255 - background_color.blue);
  EXPECT_TRUE(region_equals(picture, {32, 48, 32, 32}, inverted));
  EXPECT_EQ(count(picture, {0, 0, 160, 160}, background_color), 160 * 160 - 32 * 32);
  hex_redraw_suppressed = 0;
  compose_in_back_map = 0;
}

// Unit symbols of half a cell, framed in black on a black strip, each through a mask
// that leaves its corner pixels transparent: easier to tell apart in a picture.
void make_half_cell_units() {
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    const int s = fixture_cell_sizes[z], side = s / 2 - 2;
    unit_symbol_bitmaps[z].fill(WColor(0, 0, 0));
    mask_symbol_bitmaps[z].fill(WColor(255, 255, 255));
    mask_symbol_bitmaps[z].fill_rect({0, 0, side, side}, WColor(0, 0, 0));
    for (const WPoint corner : {WPoint{0, 0}, WPoint{side - 1, 0}, WPoint{0, side - 1}, WPoint{side - 1, side - 1}})
      mask_symbol_bitmaps[z].set_pixel(corner.x, corner.y, WColor(255, 255, 255));
    mask_symbol_array[0].left[z] = mask_symbol_array[0].top[z] = 0;
    for (int k = 0; k < unit_symbol_count; ++k) {
      symbol_struct& unit = unit_symbol_array[k];
      unit.mask = 1;
      unit.left[z] = k * s;
      unit.top[z] = 0;
      unit.right[z] = k * s + side - 1;
      unit.bottom[z] = side - 1;
      unit_symbol_bitmaps[z].fill_rect({k * s + 1, 1, side - 2, side - 2}, fixture_unit_color(k * 9 + 2));
      for (int d = 1; d < side - 1; ++d) unit_symbol_bitmaps[z].set_pixel(k * s + d, d, WColor(255, 255, 255));
    }
  }
}

// Draws a few cells side by side at each zoom level into one picture, for a look: per
// layout (1, 4, 101, 104, 200, 201) four cells of 7, 1, 3 and 6 pieces.
TEST_F(CellPiecesTest, AGalleryOfCellsAtEachZoomLevel) {
  make_half_cell_units();
  for (int i = 0; i < 7; ++i) put(i % 2 == 0 ? red_foot : blue_foot, 0);
  put(red_foot, 1);
  put(red_foot, 2);
  put(blue_foot, 2);
  put(marker_all, 2);
  for (int i = 0; i < 6; ++i) put(i < 3 ? red_foot : faced, 3, i == 4 ? flag_moved : 0);
  stack_def_array = {{7, faced, {3, 3, 3}, stack_owner_all}, {6, no_required_class, {2, 2, 2}, 0}, end_def};
  status_dots[0] = {dot_moved, 1, 16, dot_top_left, {2, 3, 4}};
  status_dots[1] = {dot_moved, 0, 19, dot_bottom_right, {1, 2, 3}};
  const int layouts[] = {1, 4, 101, 104, 200, 201};
  const WColor cell_color(230, 230, 230);
  WBitmap picture = blank(6 * 4 * 52 + 26, 3 * 52 + 26);
  WCanvas canvas;
  canvas.bind(picture);
  for (int zoom = 0; zoom < 3; ++zoom) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    const int s = fixture_cell_sizes[zoom];
    for (int l = 0; l < 6; ++l) {
      symbols_per_hex[zoom] = static_cast<std::uint8_t>(layouts[l]);
      for (int cell = 0; cell < 4; ++cell) {
        const int x = 8 + (l * 4 + cell) * 52 + (l > 0 ? 4 * l : 0), y = 8 + zoom * 52;
        canvas.fill_rect({x, y, s, s}, cell_color);
        draw_hex_pieces(cell, x, y, canvas);
        EXPECT_TRUE(differs_from(picture, {x, y, s, s}, cell_color));
        // The corners of every symbol stay transparent: the cell's colour is never
        // covered at a drawn symbol's corner unless another symbol lies there.
        const hex_piece_plan plan = decide_hex_pieces(cell);
        std::vector<WRect> squares;
        for (int i = 0; i < plan.count; ++i) {
          const placed_symbol& placed = plan.symbols[static_cast<std::size_t>(i)];
          if (const std::optional<WRect> square = symbol_rect_in_slot(placed.symbol, placed.slot, x, y))
            squares.push_back(*square);
        }
        ASSERT_FALSE(squares.empty()) << "zoom " << zoom << ", layout " << layouts[l] << ", cell " << cell;
        const auto inside = [](const WRect& r, WPoint p) {
          return p.x >= r.left && p.x < r.right() && p.y >= r.top && p.y < r.bottom();
        };
        for (std::size_t i = 0; i < squares.size(); ++i) {
          const WRect& r = squares[i];
          for (const WPoint corner : {WPoint{r.left, r.top}, WPoint{r.right() - 1, r.top},
                                      WPoint{r.left, r.bottom() - 1}, WPoint{r.right() - 1, r.bottom() - 1}}) {
            bool covered = false;
            for (std::size_t j = 0; j < squares.size(); ++j) covered = covered || (j != i && inside(squares[j], corner));
            if (!covered) {
              EXPECT_EQ(picture.pixel(corner.x, corner.y), cell_color)
                  << "zoom " << zoom << ", layout " << layouts[l] << ", cell " << cell << ", symbol " << i << " at "
                  << corner.x << "," << corner.y;
            }
          }
        }
      }
    }
  }
  WBitmap large;
  ASSERT_TRUE(large.create(picture.width() * 3, picture.height() * 3));
  WCanvas large_canvas;
  large_canvas.bind(large);
  large_canvas.stretch({0, 0, large.width(), large.height()}, picture, {0, 0, picture.width(), picture.height()});
  EXPECT_FALSE(save_png(large, test_output_folder() / "cell-pieces-gallery.png").empty());
}

// Face up, a card flipped to a class of pieces is drawn as a lone piece of that class is
// (in the four-symbol layout, in the first place of the layout for one);
// face down, as its deck's back. So it is for the class's owner, who hides his pieces, for
// the other player and for the visitor alike: a card's face byte decides for everybody.
// At each zoom level, in the corner, the four-symbol and the centred layouts.
TEST_F(CellPiecesTest, ACardFlippedToAClassOfPiecesIsDrawnAsItsPieceFaceUpAndAsItsBackFaceDownForEveryViewer) {
  const WColor back_color(0, 160, 0), face_color(250, 250, 0);
  class_array.insert(class_array.end() - 1, class_struct{});
  const int back = class_total;
  for (const int c : {back, static_cast<int>(card_class)}) {
    class_array[c].value_kinds[0] = card_value_kind;
    class_array[c].value_kinds[1] = 0;
    class_array[c].owner = owner_all_players;
    class_array[c].symbol = c == back ? 0 : 1;
  }
  class_array[blue_foot].hidden_symbol = 6;
  deck_back_class[0] = back;
  // Set 0: the back, then the face, each as large as the cell.
  card_set_symbols[0].assign(3, card_symbol_struct{});
  for (int zoom = 0; zoom < 3; ++zoom) {
    const int side = fixture_cell_sizes[zoom];
    WBitmap& strip = card_set_bitmaps[0][zoom];
    ASSERT_TRUE(strip.create(2 * side, side));
    strip.fill(back_color);
    strip.fill_rect({side, 0, side, side}, face_color);
    for (int r = 0; r < 2; ++r) {
      std::int32_t(&rect)[4] = card_set_symbols[0][r].rect[zoom];
      rect[0] = r * side;
      rect[2] = r * side + side - 1;
      rect[3] = side - 1;
    }
  }
  flip_def_array = {{card_class, blue_foot}, {flip_def_end, 0}};
  player_array.assign(3, player_struct{});
  set_record_text(player_array[0].name, "Red");
  set_record_text(player_array[1].name, "Blue");
  player_array[1].flags = player_uses_hidden;
  alloc_alliance_matrix(2);
  const int card = put(card_class, 1);
  piece_array[card].class_index = blue_foot;  // flipped
  const int lone = 2;
  put(blue_foot, lone);  // a piece of that class, alone on its cell and not hidden

  for (int zoom = 0; zoom < 3; ++zoom) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    const int s = fixture_cell_sizes[zoom];
    for (const int layout : {1, 4, 200}) {
      symbols_per_hex[zoom] = static_cast<std::uint8_t>(layout);
      for (const std::uint8_t face : {card_face_up, card_face_down}) {
        piece_array[card].hidden = face;
        WBitmap expected = blank(3 * s, 3 * s);
        WCanvas expected_canvas;
        expected_canvas.bind(expected);
        if (face == card_face_up) {
          draw_hex_pieces(lone, s, s, expected_canvas);
          ASSERT_TRUE(differs_from(expected, {s, s, s, s}, background_color)) << "the lone piece is drawn";
        } else {
          expected.fill_rect({s, s, s, s}, back_color);
        }
        for (const int viewer : {1, 0, static_cast<int>(visitor_logged_on)}) {
          SCOPED_TRACE("zoom " + std::to_string(zoom) + ", layout " + std::to_string(layout) + ", face " +
                       std::to_string(face) + ", viewer " + std::to_string(viewer));
          current_player = viewer;
          WBitmap shown = blank(3 * s, 3 * s);
          WCanvas canvas;
          canvas.bind(shown);
          draw_hex_pieces(1, s, s, canvas);
          EXPECT_TRUE(same_picture(shown, expected));
          dump_on_failure(shown, "flipped-card-" + std::to_string(zoom) + "-" + std::to_string(face));
        }
      }
    }
  }
  current_player = nobody_logged_on;
  player_array.clear();
  flip_def_array.clear();
  reset_card_pictures();
}

}  // namespace
