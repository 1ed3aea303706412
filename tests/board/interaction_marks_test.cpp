// The marks of an interaction on the board: which cell carries what, the marker box, the
// step, attack, defence and line-of-sight marks as pixels, the marks in the board's own
// drawing and their leaving it, and the inverted cells and pieces shown on the view.
#include "board/interaction_marks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/interaction.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/wcanvas.h"
#include "play/play_state.h"
#include "players/players_services.h"
#include "tests/support/view_window.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

// Failures name the marks.
void PrintTo(const cell_marks& m, std::ostream* out) {
  *out << "{moving " << m.moving_pieces << ", step " << m.last_step << ", attackers " << m.attackers
       << ", defenders " << m.defenders << ", spotter " << m.spotter << ", target " << m.target << "}";
}

namespace {

// Every picture starts in this colour, so counting ground pixels tells how many pixels a mark
// touched.
constexpr WColor ground{0, 90, 0};  // no mark has this colour
// The mark colours are read from the palette by index, so these checks follow whatever the palette
// holds rather than fixed values.
WColor outline() { return palette_color(17); }
WColor step_fill() { return palette_color(2); }
WColor attack_fill() { return palette_color(12); }
WColor defence_fill() { return palette_color(7); }
WColor los_fill() { return palette_color(14); }
// Flips each channel around 255, as a pixel inversion does. For example, ground {0, 90, 0} becomes
// {255, 165, 255}.
WColor inverse(WColor c) { return WColor(255 - c.red, 255 - c.green, 255 - c.blue); }

// A board of 12 by 10 square cells with the fixture game on it (its pieces moved where a
// test puts them), the middle zoom level, and the marks reading the main window's state.
class MarksTest : public UiTest {
 protected:
  // Every symbol, piece and path list is reset here, so each test starts with no moving pieces, an
  // empty path (63000 ends a path, as the tests' paths show) and empty attacker and defender
  // lists.
  void SetUp() override {
    UiTest::SetUp();
    load_board_for_fixture_set({12, 10, 6, grid_squares}, {.terrain_count = 6, .unit_count = 8});
    make_test_game({.extra_pieces = 24});
    for (std::uint8_t& layout : symbols_per_hex) layout = 1;
    show_pieces_markers = 1;
    zoom_level = 1;
    view_origin_hex = 0;
    moving_pieces.fill(-1);
    move_path.fill(63000);
    attacker_list.fill(-1);
    defender_list.fill(-1);
    // Links the marks to this fixture's state variable, so tests pick a state by assigning
    // interaction_state. Without the link, interaction_state_now reads normal, as the second test
    // checks.
    link_interaction_state(&interaction_state);
  }
  void TearDown() override {
    // The state goes back to normal before the link is dropped.
    interaction_state = normal;
    link_interaction_state(nullptr);
    reset_board_state();  // the view's canvas is this fixture's
    UiTest::TearDown();
  }

  // Cells are numbered row by row. On this 12-column board, cell(2, 1) is 1 * 12 + 2 = 14.
  static std::int32_t cell(int column, int row) { return row * map_columns + column; }

  // The symbol size of the current zoom level, and the cell step with it.
  static void set_symbol_size(int s) {
    // Width and height are set to the same value, so cells are squares of s pixels and cell (c, r)
    // starts at (c * s, r * s), which every box below relies on.
    symbol_set_info[info_symbol_size + zoom_level] = s;
    hex_width_by_zoom[zoom_level] = hex_height_by_zoom[zoom_level] = s;
  }

  // Board pieces, each moved onto a cell; the counts follow.
  std::vector<int> pieces_on(std::int32_t hex, int n) {
    std::vector<int> taken;
    for (int p = next_piece_; p < piece_count && static_cast<int>(taken.size()) < n; ++p) {
      piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
      if (piece.flags & flag_in_pool) continue;
      piece.location = hex;
      taken.push_back(p);
      next_piece_ = p + 1;
    }
    EXPECT_EQ(static_cast<int>(taken.size()), n) << "the fixture game has too few pieces";
    // The per-cell piece counts are rebuilt from the new locations, so the marks see the pieces
    // just moved.
    rebuild_hex_piece_counts();
    return taken;
  }
  // A -1 fills every slot not taken by a listed piece, matching how SetUp empties the lists.
  static void list(std::array<std::int32_t, 500>& into, const std::vector<int>& pieces) {
    into.fill(-1);
    for (std::size_t i = 0; i < pieces.size(); ++i) into[i] = pieces[i];
  }

  // A picture of ground colour with a canvas on it.
  struct picture {
    WBitmap bitmap;
    WCanvas canvas;
    explicit picture(int side = 200) {
      bitmap.create(side, side);
      bitmap.fill(ground);
      canvas.bind(bitmap);
    }
  };

  void open_view(int width, int height) { open_test_view(window, window_canvas, width, height); }
  // The saved view of a full redraw in an interaction state.
  WBitmap view_in_state(interaction_state_code state) {
    interaction_state = state;
    draw_board_view();
    return saved_view_bitmap;
  }

  WBitmap window;
  WCanvas window_canvas;

 private:
  int next_piece_ = 0;
};

// ---- what each cell carries ------------------------------------------------------------

TEST_F(MarksTest, TheMarkerBoxIsThreeQuartersOfASmallSymbolAndAtMostThirty) {
  // Each pair is a symbol size and its expected side. Sizes 48 and 60 both give 30, and size 0
  // gives 0.
  const int sides[][2] = {{12, 9}, {14, 10}, {15, 13}, {16, 14}, {32, 22}, {40, 26}, {48, 30}, {60, 30}, {0, 0}};
  for (const auto& s : sides) EXPECT_EQ(marker_side(s[0]), s[1]) << "symbol size " << s[0];
  // Centred in the cell's square.
  for (const auto& s : {40, 60, 12}) {
    set_symbol_size(s);
    // marker_box leaves the box in hex_draw_pos: [2] and [3] are its left and top, and [4] is its
    // side. For s = 40 the side is 26, so the left is 80 + 7 = 87 and the top is 40 + 7 = 47.
    marker_box(cell(2, 1));
    const int side = marker_side(s);
    EXPECT_EQ(hex_draw_pos[2], 2 * s + (s - side) / 2) << s;
    EXPECT_EQ(hex_draw_pos[3], s + (s - side) / 2) << s;
    EXPECT_EQ(hex_draw_pos[4], side) << s;
  }
}

TEST_F(MarksTest, EachStateMarksItsOwnCells) {
  // All four cells lie on row 1. The pieces go on a, b and c, and d stays empty.
  const std::int32_t a = cell(1, 1), b = cell(2, 1), c = cell(3, 1), d = cell(4, 1);
  const std::vector<int> on_a = pieces_on(a, 2), on_b = pieces_on(b, 3);
  const int pooled = pieces_on(c, 1)[0];
  piece_array[static_cast<std::size_t>(pooled)].flags |= flag_in_pool;  // its location is a pool now
  // Moving pieces are placed from slot 1 of the list.
  moving_pieces[1] = on_a[1];
  moving_pieces[2] = pooled;
  // Step 0 is a, 1 is b, 2 is d and 3 is b again. Cell b therefore expects its later step, 3.
  move_path = {a, b, d, b, 63000};
  list(attacker_list, {on_a[0], on_b[0], on_b[1]});
  list(defender_list, {on_b[2]});
  los_spotter_hex = c;
  los_target_hex = c;
  struct mark_case {
    const char* name;
    std::int32_t hex;
    interaction_state_code state;
    cell_marks expected;
  } cases[] = {
      {"moving pieces are marked in any state", a, normal, {true}},
      {"a path step numbers from the first cell after the start", d, moving, {false, 2}},
      {"a cell passed twice: its later step", b, moving, {false, 3}},
      {"the start is step 0", a, moving, {true, 0}},
      {"no steps outside the moving state", b, combat_pick, {false, -1, 2, 1}},
      {"attackers and defenders counted per cell", a, combat_pick, {true, -1, 1, 0}},
      {"a piece in a pool lies on no cell", c, combat_pick, {}},
      {"spotter and target on one cell", c, los_spotter, {false, -1, 0, 0, true, true}},
      {"area check", c, area_los, {false, -1, 0, 0, true, true}},
      {"target state", c, los_target, {false, -1, 0, 0, true, true}},
      {"line of sight only in its states", c, moving, {}},
  };
  // Expected marks follow the field order PrintTo shows: moving, step, attackers, defenders,
  // spotter, target.
  for (const mark_case& m : cases) EXPECT_EQ(marks_of_cell(m.hex, m.state), m.expected) << m.name;

  interaction_state = combat_pick;
  // In combat, c is left out because its only piece is pooled, and d is left out because it
  // carries nothing.
  EXPECT_EQ(marked_cells(), (std::vector<std::int32_t>{a, b}));
  interaction_state = moving;
  EXPECT_EQ(marked_cells(), (std::vector<std::int32_t>{a, b, d}));
  interaction_state = los_target;
  // Cell a shows up here only because it holds a moving piece.
  EXPECT_EQ(marked_cells(), (std::vector<std::int32_t>{a, c}));
  interaction_state = normal;
  EXPECT_TRUE(marked_cells().empty()) << "nothing is marked in the normal state";
  // interaction_state is still assigned below, but the marks no longer read it once the link is
  // dropped.
  link_interaction_state(nullptr);
  interaction_state = moving;
  EXPECT_EQ(interaction_state_now(), normal) << "no main window: no state";
  EXPECT_TRUE(marked_cells().empty());
}

TEST_F(MarksTest, ListedCountsAreDigitsUpToNineThenAStar) {
  const std::pair<int, char> counts[] = {{1, '1'}, {5, '5'}, {9, '9'}, {10, '*'}, {11, '*'}, {40, '*'}};
  for (const auto& [n, mark] : counts) EXPECT_EQ(listed_count_mark(n), mark) << n;
}

// ---- the marks as pixels ----------------------------------------------------------------

TEST_F(MarksTest, AStepMarkIsAFilledBoxWithItsNumberFromTwelvePixels) {
  // Symbol size 12 gives a 9-pixel box, which tests the case without a number. Sizes 40 and 60
  // give boxes of 26 and 30.
  for (const int s : {40, 60, 12}) {
    SCOPED_TRACE("symbol size " + std::to_string(s));
    set_symbol_size(s);
    picture p;
    p.canvas.set_text_color(WColor(1, 2, 3));
    draw_path_step_marker(cell(1, 1), 7, p.canvas);
    EXPECT_EQ(p.canvas.text_color(), WColor(1, 2, 3)) << "the text colour is put back";
    // Cell (1, 1) starts at (s, s), and the box is centred in it.
    const int side = marker_side(s), x = s + (s - side) / 2, y = s + (s - side) / 2;
    const WRect box{x, y, side, side};
    // The outline on the box's edge, the fill inside, nothing around it.
    EXPECT_TRUE(region_equals(p.bitmap, {x, y, side, 1}, outline()));
    EXPECT_TRUE(region_equals(p.bitmap, {x, y + side - 1, side, 1}, outline()));
    EXPECT_TRUE(region_equals(p.bitmap, {x, y, 1, side}, outline()));
    EXPECT_TRUE(region_equals(p.bitmap, {x + side - 1, y, 1, side}, outline()));
    EXPECT_TRUE(region_equals(p.bitmap, {x + 1, y + 1, side - 2, 1}, step_fill()));
    // Exactly side * side pixels change, so the box is fully covered and nothing outside it is
    // drawn.
    EXPECT_EQ(count(p.bitmap, {0, 0, 200, 200}, ground), 200 * 200 - side * side);
    // Text pixels are the box less the fill and less the one-pixel border ring of 4 * side - 4
    // pixels. At side 26 that ring is 100 pixels.
    const int text = side * side - count(p.bitmap, box, step_fill()) - (4 * side - 4);
    if (side >= 12) {
      EXPECT_GT(text, 0) << "the number is written";
    } else {
      EXPECT_EQ(text, 0) << "no number in a box below 12 pixels";
    }
    // The picture is written out for inspection by eye.
    save_png(p.bitmap, test_output_folder() / ("mark-step-" + std::to_string(s) + ".png"));
  }
}

TEST_F(MarksTest, AttackAndDefenceMarksShowTheirLetterAndCount) {
  const std::int32_t hex = cell(1, 1);
  // Twelve pieces on the cell allow attacker lists of up to eleven.
  const std::vector<int> many = pieces_on(hex, 12);
  const auto attack_image = [&](int attackers) {
    // The first attackers pieces on the cell are listed as attackers, and the rest of the list is
    // -1.
    list(attacker_list, std::vector<int>(many.begin(), many.begin() + attackers));
    picture p;
    draw_attacker_marker(hex, p.canvas);
    return p.bitmap;
  };
  // At 32 pixels: a 24-pixel box, in the middle of the cell.
  const WRect box{32 + 4, 32 + 4, 24, 24};
  const WBitmap one = attack_image(1), nine = attack_image(9), ten = attack_image(10), eleven = attack_image(11);
  EXPECT_TRUE(region_equals(one, {box.left, box.top, 24, 1}, outline()));
  EXPECT_TRUE(region_equals(one, {box.left + 1, box.top + 1, 22, 2}, attack_fill()));
  EXPECT_EQ(count(one, {0, 0, 200, 200}, ground), 200 * 200 - 24 * 24);
  EXPECT_GT(count(one, {box.left + 1, box.top + 1, 22, 22}, outline()), 0) << "the text";
  EXPECT_FALSE(region_equals(one, box, nine, {box.left, box.top})) << "A1 is not A9";
  EXPECT_FALSE(region_equals(nine, box, ten, {box.left, box.top})) << "A9 is not A*";
  // The whole picture matches, so any count from ten up gives one identical mark.
  EXPECT_TRUE(region_equals(ten, {0, 0, 200, 200}, eleven, {0, 0})) << "ten and eleven both show A*";

  // Defence: the same box in its own colour, with "D".
  list(defender_list, {many[0]});
  picture d;
  draw_defender_marker(hex, d.canvas);
  EXPECT_TRUE(region_equals(d.bitmap, {box.left + 1, box.top + 1, 22, 2}, defence_fill()));
  EXPECT_GT(count(d.bitmap, {box.left + 1, box.top + 1, 22, 22}, outline()), 0) << "the text";

  // Below 24 pixels: a filled square of half the symbol, no outline and no text.
  zoom_level = 0;  // 16 pixels
  // At 16 pixels the square is 8 by 8, centred at 16 + 4 in the cell at (16, 16). It covers
  // exactly 64 pixels.
  list(attacker_list, {many[0]});
  picture small;
  draw_attacker_marker(hex, small.canvas);
  EXPECT_TRUE(region_equals(small.bitmap, {16 + 4, 16 + 4, 8, 8}, attack_fill()));
  EXPECT_EQ(count(small.bitmap, {0, 0, 200, 200}, ground), 200 * 200 - 64);

  WBitmap gallery;
  gallery.create(4 * 40, 40);
  gallery.fill(ground);
  WCanvas g;
  g.bind(gallery);
  const WBitmap* shown[] = {&one, &nine, &eleven, &d.bitmap};
  // Each tile is cut from (32, 32), the top-left of cell (1, 1), so it shows the whole cell with
  // its mark.
  for (int k = 0; k < 4; ++k) g.copy({k * 40 + 4, 4, 32, 32}, *shown[k], {box.left - 4, box.top - 4});
  save_png(gallery, test_output_folder() / "mark-attack-defence.png");
}

TEST_F(MarksTest, SpotterAndTargetOnOneCellShowTheTargetOverTheSpotter) {
  const std::int32_t hex = cell(1, 1);
  // Both line-of-sight cells are on the same cell, in the spotter state.
  los_spotter_hex = los_target_hex = hex;
  interaction_state = los_spotter;
  const auto marks_image = [&] {
    picture p;
    draw_interaction_marks(hex, p.canvas);
    return p.bitmap;
  };
  const WBitmap both = marks_image();
  // Clearing one end at a time gives the spotter alone and then the target alone, for comparison
  // with both.
  los_target_hex = -1;
  const WBitmap spotter = marks_image();
  los_spotter_hex = -1;
  los_target_hex = hex;
  const WBitmap target = marks_image();
  // marker_side(32) is 22, so the box starts at 32 + 5 = 37.
  const int side = marker_side(32), at = 32 + (32 - side) / 2;
  const WRect box{at, at, side, side};
  EXPECT_TRUE(region_equals(both, {0, 0, 200, 200}, target, {0, 0})) << "T drawn over S";
  EXPECT_FALSE(region_equals(both, box, spotter, {at, at}));
  // The line-of-sight box takes its outline and letter in the step fill colour, over its own fill.
  EXPECT_TRUE(region_equals(spotter, {at, at, side, 1}, step_fill())) << "the letters' outline";
  EXPECT_TRUE(region_equals(spotter, {at + 1, at + 1, side - 2, 1}, los_fill()));
  EXPECT_GT(count(spotter, {at + 1, at + 1, side - 2, side - 2}, step_fill()), 0) << "the letter";
  EXPECT_EQ(count(spotter, {0, 0, 200, 200}, ground), 200 * 200 - side * side);

  // A box below 10 pixels is a filled square alone.
  set_symbol_size(12);
  picture small;
  draw_los_marker(hex, los_mark_spotter, small.canvas);
  EXPECT_TRUE(region_equals(small.bitmap, {12 + 1, 12 + 1, 9, 9}, los_fill()));
  EXPECT_EQ(count(small.bitmap, {0, 0, 200, 200}, ground), 200 * 200 - 81);

  WBitmap gallery;
  gallery.create(3 * 36, 36);
  WCanvas g;
  g.bind(gallery);
  // Each tile is cut from (30, 30), which keeps the 32-pixel cell with a 2-pixel margin.
  g.copy({0, 0, 36, 36}, spotter, {30, 30});
  g.copy({36, 0, 36, 36}, target, {30, 30});
  g.copy({72, 0, 36, 36}, both, {30, 30});
  save_png(gallery, test_output_folder() / "mark-spotter-target.png");
}

TEST_F(MarksTest, AreaMarksGoOntoTheWindowAndOutlastARepaintUntilTheViewIsDrawnAgain) {
  open_view(320, 256);
  draw_board_view();
  // Keeps the composed view from before any area mark, to compare the window and the saved view
  // against later.
  const WBitmap saved = saved_view_bitmap;
  const std::int32_t blocked = cell(2, 2), visible = cell(4, 2);
  picture elsewhere;
  // The canvas passed in is not drawn on; the area marks go straight onto the window.
  draw_los_marker(blocked, los_mark_blocked, elsewhere.canvas);
  draw_los_marker(visible, los_mark_visible, elsewhere.canvas);
  EXPECT_EQ(compose_in_back_map, 1) << "put back after drawing onto the window";
  EXPECT_EQ(count(elsewhere.bitmap, {0, 0, 200, 200}, ground), 200 * 200) << "the window's marks, not the canvas's";
  EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, 320, 256}, saved, {0, 0})) << "not in the composed image";
  // With 32-pixel cells the side is 22 and the inset is 5. Blocked cell (2, 2) starts at 64, 64
  // and visible cell (4, 2) at 128, 64.
  const int side = marker_side(32), inset = (32 - side) / 2;
  // Blocked: a black frame and cross; visible: a white frame.
  const WRect b{64 + inset, 64 + inset, side, side}, v{128 + inset, 64 + inset, side, side};
  EXPECT_EQ(pixel(window, b.left, b.top + side / 3), WColor(0, 0, 0));
  EXPECT_EQ(pixel(window, b.left + side / 4, b.top + side / 4), WColor(0, 0, 0)) << "on the cross";
  EXPECT_EQ(pixel(window, v.left, v.top + side / 3), WColor(255, 255, 255));
  EXPECT_EQ(pixel(window, v.left + side / 2, v.top + side / 2), pixel(saved, v.left + side / 2, v.top + side / 2))
      << "no fill";
  save_png(window, test_output_folder() / "mark-area.png");
  const WBitmap marked = window;
  // A repaint from the saved view still shows the area marks, so they are kept apart from the
  // composed image.
  present_saved_view();
  EXPECT_TRUE(region_equals(window, {0, 0, 320, 256}, marked, {0, 0})) << "a repaint of the same view keeps them";
  EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, 320, 256}, saved, {0, 0})) << "still not in the composed image";
  // A full draw of the view clears the kept area marks, so the next repaint shows the plain view.
  draw_board_view();
  present_saved_view();
  EXPECT_TRUE(region_equals(window, {0, 0, 320, 256}, saved, {0, 0})) << "the view drawn again has none";

  draw_los_marker(blocked, los_mark_blocked, elsewhere.canvas);
  // Marks dropped here are not brought back by the repaint that follows.
  forget_area_los_marks();
  present_saved_view();
  EXPECT_TRUE(region_equals(window, {0, 0, 320, 256}, saved, {0, 0})) << "forgotten marks are painted over";
}

// ---- the marks in the board's drawing ------------------------------------------------

TEST_F(MarksTest, TheBoardDrawsTheMarksOfTheStateAndLosesThemOutsideIt) {
  open_view(320, 256);
  const std::int32_t start = cell(1, 1), a = cell(2, 2), b = cell(3, 2), d = cell(5, 4);
  const int mover = pieces_on(start, 1)[0];
  const std::vector<int> attackers = pieces_on(d, 2);
  // The plain view is drawn before any piece moves or any list is filled.
  const WBitmap plain = view_in_state(normal);
  moving_pieces[1] = mover;
  // Cell a is passed at steps 1 and 3, and b at step 2.
  move_path = {start, a, b, a, 63000};
  list(attacker_list, attackers);

  const WBitmap moving_view = view_in_state(moving);
  const int side = marker_side(32), inset = (32 - side) / 2;
  // The box of a cell in view pixels, with the view origin at cell 0. For example, a = cell(2, 2)
  // gives (69, 69).
  const auto box_of = [&](std::int32_t hex) {
    return WRect{hex % map_columns * 32 + inset, hex / map_columns * 32 + inset, side, side};
  };
  // Steps: the reference is the plain view with the mark drawn on it.
  const auto step_on_plain = [&](std::int32_t hex, int step) {
    WBitmap reference = plain;
    WCanvas c;
    c.bind(reference);
    draw_path_step_marker(hex, step, c);
    return reference;
  };
  EXPECT_TRUE(region_equals(moving_view, box_of(a), step_on_plain(a, 3), {box_of(a).left, box_of(a).top}))
      << "the cell passed twice shows step 3";
  EXPECT_FALSE(region_equals(moving_view, box_of(a), step_on_plain(a, 1), {box_of(a).left, box_of(a).top}));
  EXPECT_TRUE(region_equals(moving_view, box_of(b), step_on_plain(b, 2), {box_of(b).left, box_of(b).top}));
  EXPECT_TRUE(region_equals(moving_view, box_of(start), step_on_plain(start, 0), {box_of(start).left, box_of(start).top}))
      << "the start is step 0";
  // The moving piece inverted where it was drawn, beside the start's mark over it.
  int x = 0, y = 0;
  hex_to_view_point(start, x, y);
  // This places the mover's symbol as the board drew it and leaves its rectangle in
  // symbol_draw_rect.
  ASSERT_TRUE(place_symbol_rect(displayed_symbol(mover), 0, x, y));
  const WRect symbol = symbol_draw_rect;
  // The symbol must start left of the marker box, so the pixel checked next is not covered by the
  // step mark.
  ASSERT_LT(symbol.left, box_of(start).left);
  EXPECT_EQ(pixel(moving_view, symbol.left, symbol.top + 1), inverse(pixel(plain, symbol.left, symbol.top + 1)));
  // No attack marks while moving.
  EXPECT_TRUE(region_equals(moving_view, box_of(d), plain, {box_of(d).left, box_of(d).top}));
  save_png(moving_view, test_output_folder() / "marks-moving.png");

  const WBitmap combat_view = view_in_state(combat_pick);
  // Attack boxes at 32 pixels are 24 wide with a 4-pixel inset. Cell (5, 4) puts this one at (164,
  // 132).
  const WRect attack_box{5 * 32 + 4, 4 * 32 + 4, 24, 24};
  EXPECT_TRUE(region_equals(combat_view, {attack_box.left + 1, attack_box.top + 1, 22, 2}, attack_fill()));
  EXPECT_TRUE(region_equals(combat_view, box_of(a), plain, {box_of(a).left, box_of(a).top})) << "no steps";
  save_png(combat_view, test_output_folder() / "marks-combat.png");

  // Leaving the state and redrawing takes every mark away.
  moving_pieces.fill(-1);
  EXPECT_TRUE(region_equals(view_in_state(normal), {0, 0, 320, 256}, plain, {0, 0}));
}

TEST_F(MarksTest, ARedrawOfOneCellDrawsItsMarksAgain) {
  open_view(320, 256);
  const std::int32_t a = cell(3, 3);
  // The path runs from cell(2, 3) to a, so a carries step 1.
  move_path = {cell(2, 3), a, 63000};
  const WBitmap with_marks = view_in_state(moving);
  // The saved view is painted an odd colour so that only what redraw_hex paints can match
  // with_marks.
  saved_view_bitmap.fill(WColor(1, 2, 3));
  // With suppression off, redraw_hex draws the cell instead of skipping it.
  hex_redraw_suppressed = 0;
  redraw_hex(a);
  const int side = marker_side(32), inset = (32 - side) / 2;
  const WRect box{3 * 32 + inset, 3 * 32 + inset, side, side};
  EXPECT_TRUE(region_equals(saved_view_bitmap, box, with_marks, {box.left, box.top}));
}

// ---- inverted cells and pieces on the view -------------------------------------------

TEST_F(MarksTest, AHighlightedCellIsInvertedAtItsOwnPlaceOnTheView) {
  open_view(320, 256);
  // The origin moves one column right, so cell (4, 3) appears at view column 3, at (96, 96).
  view_origin_hex = cell(1, 0);
  draw_board_view();
  const WBitmap plain = saved_view_bitmap;
  // A redraw that runs: the region it draws ends far from the cell.
  hex_redraw_suppressed = 0;
  const std::int32_t hex = cell(4, 3);
  highlight_hex(hex);
  const WRect square{3 * 32, 3 * 32, 32, 32};
  EXPECT_EQ(hex_draw_pos[2], square.left);
  EXPECT_EQ(hex_draw_pos[3], square.top);
  WBitmap expected = plain;
  WCanvas e;
  e.bind(expected);
  e.invert(square);
  // Every pixel outside the 32-pixel square is unchanged.
  EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, 320, 256}, expected, {0, 0})) << "the cell's square alone";
  EXPECT_TRUE(region_equals(window, {0, 0, 320, 256}, saved_view_bitmap, {0, 0})) << "shown on the view";
  save_png(window, test_output_folder() / "highlighted-cell.png");

  // On a canvas of its own the square is inverted there, at the cell's place too.
  picture p(320);
  hex_redraw_suppressed = 0;
  draw_hex_inverted(hex, p.canvas);
  EXPECT_TRUE(region_equals(p.bitmap, square, inverse(ground)));
  // Only the square's 1024 pixels change.
  EXPECT_EQ(count(p.bitmap, {0, 0, 320, 320}, ground), 320 * 320 - 32 * 32);
}

TEST_F(MarksTest, APieceMarkedStraightOntoTheViewStaysThroughARepaint) {
  open_view(320, 256);
  const std::int32_t hex = cell(2, 2);
  const int mover = pieces_on(hex, 1)[0];
  draw_board_view();
  const WBitmap plain = saved_view_bitmap;
  hex_redraw_suppressed = 0;
  // As a command that starts a move draws the moving pieces straight onto the view.
  moving_pieces[1] = mover;
  // With composition into the back map off, the draw goes straight to the view canvas and, as
  // checked below, also into the saved view.
  compose_in_back_map = 0;
  draw_hex_pieces_marked(hex, *view_canvas);
  const WRect symbol = symbol_draw_rect;
  ASSERT_GT(symbol.width, 2);
  // The expected colour is the plain view's pixel inverted, taken one pixel inside the symbol's
  // corner.
  const WColor inverted = inverse(pixel(plain, symbol.left + 1, symbol.top + 1));
  EXPECT_EQ(pixel(window, symbol.left + 1, symbol.top + 1), inverted);
  EXPECT_EQ(pixel(saved_view_bitmap, symbol.left + 1, symbol.top + 1), inverted) << "kept in the saved view";
  present_saved_view();
  EXPECT_EQ(pixel(window, symbol.left + 1, symbol.top + 1), inverted) << "a repaint keeps it";
  EXPECT_TRUE(region_equals(window, {0, 0, 320, 256}, saved_view_bitmap, {0, 0}));
  // Turns composition into the back map back on for the fixture's later drawing.
  compose_in_back_map = 1;
}

}  // namespace
