// Scrolling and zooming the board view: how far each scroll moves and when it refuses,
// the edges, the zoom levels, bringing a cell into view, the scroll positions, that a
// shifted image with its uncovered strip drawn is the image a full redraw gives, and the
// scroll-jump form driven through its controls.
#include "board/view_scroll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/interaction.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/ground_cache.h"
#include "board/interaction_marks.h"
#include "board/view_forms.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/wcanvas.h"
#include "play/play_state.h"
#include "tests/support/view_window.h"
#include "tests/support/board_fixture.h"
#include "tests/support/drawn_map_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

namespace {

// A view onto a drawn game: its window, the saved view and the back map.
class ViewTest : public UiTest {
 protected:
  // Sets the standard palette so background colours read through palette_color match what was
  // drawn. Clearing draw_entire_screen lets a scroll shift the kept image instead of redrawing it;
  // the draw-entire-screen test shows that with 1 every scroll becomes a full redraw.
  void SetUp() override {
    UiTest::SetUp();
    set_standard_palette();
    draw_entire_screen = 0;
  }
  void TearDown() override {
    // Undoes the link the offset-rows test makes to interaction_state, so later tests never draw
    // that test's move marks.
    link_interaction_state(nullptr);
    reset_board_state();  // the view's canvas is this fixture's
    UiTest::TearDown();
  }

  // A board of square cells (16, 32 and 48 pixels) with the fixture game's pieces.
  void plain_game(int columns, int rows, std::uint8_t grid = grid_squares) {
    // The game is made after the board so it sizes to the board's hex_count. The per-cell piece
    // counts are rebuilt last, as the offset-rows test also does after moving a piece.
    load_board_for_fixture_set({columns, rows, 6, grid}, {.terrain_count = 6, .unit_count = 8});
    make_test_game({.hex_count = hex_count});
    rebuild_hex_piece_counts();
  }
  // The drawn map (hexagons on the odd-columns grid) with its game.
  void drawn_game(int columns, int rows) {
    // An empty result from write_drawn_map_set counts as failure.
    ASSERT_FALSE(write_drawn_map_set(home / "drawn", {columns, rows, true}).empty());
    rebuild_hex_piece_counts();
  }

  // The view draws into this fixture's window and canvas, which lets tests compare the window with
  // saved_view_bitmap.
  void open_view(int width, int height) { open_test_view(window, window_canvas, width, height); }

  // Cells are numbered row by row: on 40 columns, cell(4, 4) is 4 * 40 + 4 = 164, and at(164)
  // gives "(4, 4)". Tests compare at() strings so a failure prints coordinates rather than a bare
  // index.
  static std::int32_t cell(int column, int row) { return row * map_columns + column; }
  static std::string at(std::int32_t hex) {
    return "(" + std::to_string(hex % map_columns) + ", " + std::to_string(hex / map_columns) + ")";
  }

  // What the view shows on screen; after any move it must equal saved_view_bitmap.
  WBitmap window;
  WCanvas window_canvas;
};

// ---- how far a scroll moves, and how it draws -----------------------------------------

class ScrollTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // 40 by 30 cells, so the view can start well away from every edge.
    plain_game(40, 30);
    zoom_level = 1;  // cells of 32: a view of 10 by 8 cells
    open_view(320, 256);
  }
};

// The four edge scrolls take no count; run ignores n for them.
enum scroll_op { right, left, up, down, right_edge, left_edge, top_edge, bottom_edge };
// How a scroll must update the view: unmoved leaves the image alone, shifted keeps
// hex_redraw_suppressed at 0, and redrawn sets it to 1.
enum drawing { unmoved, shifted, redrawn };

void run(scroll_op op, int n) {
  switch (op) {
    case right: scroll_right(n); break;
    case left: scroll_left(n); break;
    case up: scroll_up(n); break;
    case down: scroll_down(n); break;
    case right_edge: scroll_to_right_edge(); break;
    case left_edge: scroll_to_left_edge(); break;
    case top_edge: scroll_to_top_edge(); break;
    case bottom_edge: scroll_to_bottom_edge(); break;
  }
}

// From the cases: right and down move an odd count one further (4 by 3 reaches 8), while left and
// up move exactly n, stopping at 0. A right scroll is refused once the view already shows two
// columns past the board (origin 32 shows 32 to 41 of 0 to 39). A down scroll is refused once it
// shows two rows past (origin 24 shows rows 24 to 31 of 0 to 29). Right 10 or left 9 redraw while
// 8 shifts; up 8 redraws while up 7 shifts.
TEST_F(ScrollTest, EachScrollMovesByItsRuleAndShiftsTheImageWhenMostOfItStays) {
  // 40 by 30 cells, a view of 10 by 8.
  struct scroll_case {
    const char* name;
    int column, row;
    scroll_op op;
    int n;
    int to_column, to_row;
    drawing how;
  } cases[] = {
      {"right 3 moves 4", 4, 4, right, 3, 8, 4, shifted},
      {"right 2 moves 2", 4, 4, right, 2, 6, 4, shifted},
      {"right stops at the board's last column, made even", 31, 4, right, 10, 39, 4, shifted},
      {"right refused with two columns past the board in view", 32, 4, right, 2, 32, 4, unmoved},
      {"right the width of the view or more redraws", 4, 4, right, 10, 14, 4, redrawn},
      {"right of one column less than the view shifts", 4, 4, right, 8, 12, 4, shifted},
      {"left 3 moves 3", 10, 4, left, 3, 7, 4, shifted},
      {"left from column 2 moves 2", 2, 4, left, 3, 0, 4, shifted},
      {"left at the first column stays", 0, 4, left, 2, 0, 4, unmoved},
      {"left of nine columns redraws", 20, 4, left, 9, 11, 4, redrawn},
      {"left of eight columns shifts", 20, 4, left, 8, 12, 4, shifted},
      {"up 3 moves 3", 4, 10, up, 3, 4, 7, shifted},
      {"up from row 1 moves 1", 4, 1, up, 3, 4, 0, shifted},
      {"up at the first row stays", 4, 0, up, 2, 4, 0, unmoved},
      {"up of the view's height redraws", 4, 20, up, 8, 4, 12, redrawn},
      {"up of seven rows shifts", 4, 20, up, 7, 4, 13, shifted},
      {"down 3 moves 4", 4, 4, down, 3, 4, 8, shifted},
      {"down is not stopped at the board's last row", 4, 23, down, 2, 4, 25, shifted},
      {"down refused with the view past the board", 4, 24, down, 2, 4, 24, unmoved},
      {"down leaving less than a third redraws", 4, 4, down, 6, 4, 10, redrawn},
      {"down leaving half shifts", 4, 4, down, 4, 4, 8, shifted},
      {"odd origin column, odd row", 5, 3, right, 2, 7, 3, shifted},
      {"left edge close by scrolls", 6, 4, left_edge, 0, 0, 4, shifted},
      {"left edge far off redraws", 15, 4, left_edge, 0, 0, 4, redrawn},
      {"right edge close by scrolls", 28, 4, right_edge, 0, 32, 4, shifted},
      {"right edge far off redraws: two columns past the board", 4, 4, right_edge, 0, 32, 4, redrawn},
      {"top edge close by scrolls", 4, 5, top_edge, 0, 4, 0, shifted},
      {"top edge far off redraws", 4, 12, top_edge, 0, 4, 0, redrawn},
      {"bottom edge close by scrolls", 4, 20, bottom_edge, 0, 4, 24, shifted},
      {"bottom edge far off redraws: two rows past the board", 4, 4, bottom_edge, 0, 4, 24, redrawn},
  };
  for (const scroll_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a freshly drawn view at its own origin, so no case depends on the one
    // before.
    view_origin_hex = cell(c.column, c.row);
    draw_board_view();
    // draw_board_view leaves hex_redraw_suppressed at 1 (see the cell-into-view test). Clearing it
    // means a scroll that redraws fully can be told apart by the flag returning to 1.
    hex_redraw_suppressed = 0;
    // -7 is a position sync_scroll_positions never gives, so a shift that updates the positions
    // shows as a change.
    scroll_x = scroll_y = -7;
    const WBitmap before = saved_view_bitmap;
    run(c.op, c.n);
    EXPECT_EQ(at(view_origin_hex), at(cell(c.to_column, c.to_row)));
    switch (c.how) {
      case unmoved:
        EXPECT_EQ(hex_redraw_suppressed, 0);
        // A refused scroll must leave the whole 320 by 256 saved image as it was.
        EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, 320, 256}, before, {0, 0}));
        break;
      case shifted:
        EXPECT_EQ(hex_redraw_suppressed, 0) << "no full redraw";
        EXPECT_NE(scroll_x, -7) << "the scroll positions follow a shift";
        break;
      case redrawn:
        EXPECT_EQ(hex_redraw_suppressed, 1) << "a full redraw";
        break;
    }
    // Whether shifted or redrawn, the window must end up showing exactly the saved image.
    if (c.how != unmoved) {
      EXPECT_TRUE(region_equals(window, {0, 0, 320, 256}, saved_view_bitmap, {0, 0}));
    }
  }
}

// With draw_entire_screen set, each of the four scrolls by 2 from (10, 10) still moves the origin
// but always takes the full-redraw path.
TEST_F(ScrollTest, WithDrawEntireScreenEveryScrollIsAFullRedraw) {
  draw_entire_screen = 1;
  for (const scroll_op op : {right, left, up, down}) {
    view_origin_hex = cell(10, 10);
    draw_board_view();
    hex_redraw_suppressed = 0;
    run(op, 2);
    EXPECT_NE(view_origin_hex, cell(10, 10)) << op;
    EXPECT_EQ(hex_redraw_suppressed, 1) << op;
  }
}

// From origin 30 the view shows columns 30 to 39. Scrolling right 2 moves the image 64 pixels (two
// cells of 32) to the left. The saved image's first 256 pixels must equal the old image from x =
// 64, and the uncovered right 64 pixels must be board background.
TEST_F(ScrollTest, ARightScrollPastTheBoardsEdgeBringsOnlyBackground) {
  // Columns 30 to 39 fill the view; the next two are beyond the board.
  view_origin_hex = cell(30, 4);
  draw_board_view();
  const WBitmap before = saved_view_bitmap;
  scroll_right(2);
  EXPECT_EQ(view_origin_hex, cell(32, 4));
  const WColor background = palette_color(board_background_color);
  EXPECT_TRUE(region_equals(saved_view_bitmap, {320 - 64, 0, 64, 256}, background));
  EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, 256, 256}, before, {64, 0}));
  EXPECT_TRUE(region_equals(window, {0, 0, 320, 256}, saved_view_bitmap, {0, 0}));
  // Saved for looking at by eye; nothing reads it back.
  save_png(saved_view_bitmap, test_output_folder() / "scroll-right-edge.png");
}

// With the board data reset, every scroll leaves origin 0 alone and scroll_hex_into_view reports
// false.
TEST_F(ScrollTest, NothingMovesWithoutABoard) {
  reset_board_data();
  view_origin_hex = 0;
  for (const scroll_op op : {right, left, up, down, right_edge, left_edge, top_edge, bottom_edge}) {
    run(op, 4);
    EXPECT_EQ(view_origin_hex, 0) << op;
  }
  EXPECT_FALSE(scroll_hex_into_view(0));
}

// For a 10 by 8 view, each position is the origin plus 4 columns and 3 rows: (10, 5) gives (14,
// 8). At origin (32, 24), where right and down scrolls are refused, the positions are the board's
// last column and row, 39 and 29, not 36 and 27.
TEST_F(ScrollTest, ScrollPositionsAreTheCellsAtTheViewsCentreOnTheBoard) {
  struct position_case {
    int column, row, x, y;
  } cases[] = {
      {0, 0, 0, 0},      // at the board's first cell
      {10, 5, 14, 8},    // the origin plus half the view less a cell
      {0, 5, 0, 8},      // each axis on its own
      {31, 22, 35, 25},
      {31, 23, 35, 26},  // the last whole view of the board
      {32, 24, 39, 29},  // past it: the board's last column and row
  };
  for (const position_case& c : cases) {
    view_origin_hex = cell(c.column, c.row);
    sync_scroll_positions();
    EXPECT_EQ(scroll_x, c.x) << at(view_origin_hex);
    EXPECT_EQ(scroll_y, c.y) << at(view_origin_hex);
  }
}

// ---- zoom ----------------------------------------------------------------------------

TEST_F(ScrollTest, ZoomKeepsToItsLevelsAndEvenOrigins) {
  // There are three levels, 0 to 2; zooming in at 2 or out at 0 changes nothing. Zooming out from
  // (10, 10) at level 1 keeps the centre (about column 15, row 14) in a 20 by 16 view of 16-pixel
  // cells. That gives origin 5, lowered to 4, and row 6. Near the far corner, zooming out lands at
  // (20, 14), so the 20 by 16 view ends exactly at the board's column 40 and row 30. Zooming in at
  // point (100, 60) from (4, 4) at level 0 hits cell (10, 7); the expected (6, 4) is that cell
  // less 4 columns and 3 rows.
  struct zoom_case {
    const char* name;
    int zoom, column, row;
    bool in;
    WPoint point;
    int to_zoom, to_column, to_row;
  } cases[] = {
      {"in at the nearest level does nothing", 2, 6, 6, true, {100, 100}, 2, 6, 6},
      {"out at the farthest level does nothing", 0, 6, 6, false, {}, 0, 6, 6},
      {"in at the top-left corner keeps origin 0", 0, 0, 0, true, {0, 0}, 1, 0, 0},
      {"in at a point centres on its cell, the column raised to even", 0, 4, 4, true, {100, 60}, 1, 6, 4},
      {"in near the board's far corner takes the cell two before it", 1, 30, 20, true, {319, 255}, 2, 36, 26},
      {"out keeps the centre, the column lowered to even", 1, 10, 10, false, {}, 0, 4, 6},
      {"out near the far corner keeps the board's edges in view", 1, 30, 22, false, {}, 0, 20, 14},
      {"out at the origin stays at the origin", 2, 0, 0, false, {}, 1, 0, 0},
  };
  for (const zoom_case& c : cases) {
    SCOPED_TRACE(c.name);
    zoom_level = static_cast<std::uint8_t>(c.zoom);
    view_origin_hex = cell(c.column, c.row);
    if (c.in) zoom_in_at_point(c.point.x, c.point.y);
    else zoom_out();
    EXPECT_EQ(zoom_level, c.to_zoom);
    EXPECT_EQ(at(view_origin_hex), at(cell(c.to_column, c.to_row)));
  }
}

// Clearing view_buffers_ready and the ground cache makes the next draw_board_view build everything
// from scratch. Equal images then show that the zoom itself left a complete, current image. The
// scroll positions are the new origin (6, 4) plus 4 and 3.
TEST_F(ScrollTest, AZoomRedrawsTheWholeViewAtTheNewLevel) {
  zoom_level = 0;
  view_origin_hex = cell(4, 4);
  zoom_in_at_point(100, 60);
  const WBitmap zoomed = saved_view_bitmap;
  view_buffers_ready = 0;
  clear_ground_cache();
  draw_board_view();
  EXPECT_TRUE(region_equals(zoomed, {0, 0, 320, 256}, saved_view_bitmap, {0, 0}));
  EXPECT_EQ(hex_redraw_suppressed, 1);
  EXPECT_EQ(scroll_x, 6 + 4);
  EXPECT_EQ(scroll_y, 4 + 3);
}

// Without a board, zoom still steps the level both ways but has no origin to move.
TEST_F(ScrollTest, WithoutABoardZoomOnlyChangesTheLevel) {
  reset_board_data();
  zoom_level = 1;
  zoom_out();
  EXPECT_EQ(zoom_level, 0);
  zoom_in_at_point(50, 50);
  EXPECT_EQ(zoom_level, 1);
}

// ---- bringing a cell into view -------------------------------------------------------

TEST_F(ScrollTest, ACellIsBroughtIntoViewByScrollingOrCentring) {
  // A 384-pixel view is 12 columns wide. There, a cell in the view's second column moves the view
  // 2 left (origin 10 to 8), and one in its last column (21) moves it 2 right. A 10-wide view
  // leaves the second-column case alone. A far-off cell is centred with the origin at the cell
  // less 5 columns and 3 rows, clamped at 0. So (35, 25) gives (30, 22), and (3, 21) gives (-2,
  // 18), clamped to (0, 18).
  struct find_case {
    const char* name;
    int view_width;
    int column, row;            // the origin
    int cell_column, cell_row;  // the cell to show
    int to_column, to_row;
  } cases[] = {
      {"second column of a view 12 wide: two columns left", 384, 10, 4, 11, 6, 8, 4},
      {"second column of a view 10 wide: no move", 320, 10, 4, 11, 6, 10, 4},
      {"last column of a view 12 wide: two columns right", 384, 10, 4, 21, 6, 12, 4},
      {"inside the view: no move", 384, 10, 4, 15, 6, 10, 4},
      {"just right of the view: past it by a fifth, made even", 320, 0, 0, 12, 3, 6, 0},
      {"left of and above the view", 320, 20, 10, 18, 9, 14, 6},
      {"below the view: down past it by a fifth, made even", 320, 20, 10, 25, 19, 20, 14},
      {"below the view in its first column: left by a fifth too", 320, 20, 10, 20, 19, 16, 14},
      {"far off: centred with even origin", 320, 0, 0, 35, 25, 30, 22},
      {"far off to the left: centred, origin not below 0", 320, 30, 20, 3, 21, 0, 18},
  };
  for (const find_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopened for every case because the view width differs between cases.
    open_view(c.view_width, 256);
    view_origin_hex = cell(c.column, c.row);
    draw_board_view();
    EXPECT_TRUE(scroll_hex_into_view(cell(c.cell_column, c.cell_row)));
    EXPECT_EQ(at(view_origin_hex), at(cell(c.to_column, c.to_row)));
  }
}

// Bringing a cell that is already in view clears hex_redraw_suppressed without moving the origin.
// Indexes off the board (hex_count and -1) return false and leave both the flag and the origin as
// they were.
TEST_F(ScrollTest, BringingACellIntoViewLetsSingleCellsBeDrawnAgain) {
  view_origin_hex = cell(10, 4);
  draw_board_view();
  EXPECT_EQ(hex_redraw_suppressed, 1);
  EXPECT_TRUE(scroll_hex_into_view(cell(14, 6)));
  EXPECT_EQ(hex_redraw_suppressed, 0);
  EXPECT_EQ(view_origin_hex, cell(10, 4));
  // Off the board: ignored.
  hex_redraw_suppressed = 1;
  EXPECT_FALSE(scroll_hex_into_view(hex_count));
  EXPECT_FALSE(scroll_hex_into_view(-1));
  EXPECT_EQ(hex_redraw_suppressed, 1);
  EXPECT_EQ(view_origin_hex, cell(10, 4));
}

// ---- the shifted image is the redrawn one --------------------------------------------

class ShiftedImageTest : public ViewTest {
 protected:
  // Scrolls from an origin and compares the shifted image with a full redraw there.
  void expect_shift_matches(const std::string& name, int column, int row, scroll_op op, int n) {
    // Both assertions stop only this helper, so a case that did not move, or that redrew, skips
    // the comparison and the other cases still run.
    SCOPED_TRACE(name);
    view_origin_hex = cell(column, row);
    draw_board_view();
    hex_redraw_suppressed = 0;
    run(op, n);
    ASSERT_NE(view_origin_hex, cell(column, row));
    ASSERT_EQ(hex_redraw_suppressed, 0) << "the image was shifted, not redrawn";
    const WBitmap shifted = saved_view_bitmap;
    // The window must already show the shifted image before the redraw below replaces
    // saved_view_bitmap.
    EXPECT_TRUE(region_equals(window, {0, 0, view_width, view_height}, shifted, {0, 0}));
    // A second draw at the new origin is a full redraw. The shift and its drawn strip must give
    // the same pixels.
    draw_board_view();
    const bool same = region_equals(shifted, {0, 0, view_width, view_height}, saved_view_bitmap, {0, 0});
    EXPECT_TRUE(same) << at(view_origin_hex);
    // Only on a mismatch are both images written, named after the case, so they can be compared
    // side by side.
    if (!same) {
      save_png(shifted, test_output_folder() / ("shift-" + name + "-shifted.png"));
      save_png(saved_view_bitmap, test_output_folder() / ("shift-" + name + "-redrawn.png"));
    }
  }
  // A view of about 7 by 5 cells or more at every zoom level.
  void open_view_for_zoom() {
    if (zoom_level == 2) open_view(500, 420);
    else open_view(330, 250);
  }
  // The right-edge and past-the-board starts are taken from map_columns and map_rows less
  // current_view() counts, so where they start follows each zoom level's view.
  void every_direction(const std::string& name) {
    expect_shift_matches(name + "-right-2", 5, 4, right, 2);
    expect_shift_matches(name + "-right-3", 6, 3, right, 3);
    expect_shift_matches(name + "-right-edge", map_columns - current_view().vc, 5, right, 2);
    expect_shift_matches(name + "-left-1", 9, 4, left, 1);
    expect_shift_matches(name + "-left-3", 12, 5, left, 3);
    expect_shift_matches(name + "-up-1", 5, 9, up, 1);
    expect_shift_matches(name + "-up-3", 4, 10, up, 3);
    expect_shift_matches(name + "-down-2", 7, 3, down, 2);
    expect_shift_matches(name + "-down-3", 4, 2, down, 3);
    expect_shift_matches(name + "-down-past-the-board", 4, map_rows - current_view().vr + 1, down, 2);
  }
};

// Each zoom level needs its own window size before the directions run. The last steps only save a
// picture of a view scrolled right and down for viewing.
TEST_F(ShiftedImageTest, OnTheDrawnMapAtEveryZoomLevel) {
  drawn_game(40, 30);
  for (int zoom = 0; zoom < 3; ++zoom) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    open_view_for_zoom();
    every_direction("drawn-zoom-" + std::to_string(zoom));
  }
  zoom_level = 1;
  open_view_for_zoom();
  view_origin_hex = cell(6, 4);
  draw_board_view();
  scroll_right(2);
  scroll_down(2);
  save_png(saved_view_bitmap, test_output_folder() / "scroll-drawn-map.png");
}

TEST_F(ShiftedImageTest, OnOffsetRowsAndSquaresWithTheMarksOfAMove) {
  // The link makes the view draw the move's marks, so uncovered strips must include them the same
  // way a redraw does. TearDown removes the link.
  link_interaction_state(&interaction_state);
  for (const std::uint8_t grid : {grid_hex_rows, grid_squares, grid_hex_columns}) {
    plain_game(40, 30, grid);
    // A move in progress across the cells the scrolls uncover.
    interaction_state = moving;
    // The path crosses cells that the scrolls in every_direction uncover.
    move_path = {cell(3, 3), cell(4, 4), cell(5, 5), cell(6, 6), cell(7, 6), cell(8, 7), cell(14, 7),
                 cell(14, 10), cell(15, 11), 63000};
    // One of the game's pieces on the way, being moved.
    moving_pieces.fill(-1);
    // The first piece not in the pool is placed at (6, 6), a cell on the path. The piece counts
    // are then rebuilt so the view draws it there.
    for (int p = 0; p < piece_count; ++p)
      if (!(piece_array[static_cast<std::size_t>(p)].flags & flag_in_pool)) {
        piece_array[static_cast<std::size_t>(p)].location = cell(6, 6);
        moving_pieces[1] = p;
        break;
      }
    rebuild_hex_piece_counts();
    for (int zoom = 0; zoom < 3; ++zoom) {
      zoom_level = static_cast<std::uint8_t>(zoom);
      open_view_for_zoom();
      every_direction("grid-" + std::to_string(grid) + "-zoom-" + std::to_string(zoom));
    }
  }
  // Puts the state back so the linked state no longer reports a move.
  interaction_state = normal;
}

// ---- the scroll-jump form ---------------------------------------------------------------

using ScrollJumpFormTest = UiTest;

// These two texts must match the start and end of the form's label exactly, character for
// character.
constexpr const char* jump_explanation =
    "The scroll jump size is a meausure of how many hexes (or squares) the map screen will move when clicking "
    "inside the scroll bar (not the scroll arrows).";
constexpr const char* jump_advice =
    "Normally, the jump size will be greatest for Zoom 1 - since more hexes/squares fit on the map screen, and a "
    "higher jump value allows for faster scrolling..";

// The six choices per level are 2, 4, 6, 8, 10 and 20 for optb_1 to 6 and optb_7 to 12, but zoom
// 3's last two are 20 then 10 (optb_17, optb_18). Stored 3, 6 and 20 check optb_5, 9 and 17.
// Picking optb_2, 12 and 18 then OK stores 4, 20 and 10.
TEST_F(ScrollJumpFormTest, ShowsTheJumpOfEachZoomLevelAndOkKeepsTheChosenOnes) {
  form_back_color = WColor(76, 181, 232);
  scroll_jump_by_zoom[0] = 3;  // none of the six: shown as 10
  scroll_jump_by_zoom[1] = 6;
  scroll_jump_by_zoom[2] = 20;
  seam.on_form("set_scroll_jump_size_form", [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Set Scroll Jump Size ");
    const std::string label = f["label_1"].text().to_utf8();
    const std::string first = jump_explanation, last = jump_advice;
    // rfind with position 0 can only match at the start, so this is a starts-with test.
    EXPECT_EQ(label.rfind(first, 0), 0u) << label;
    ASSERT_GT(label.size(), first.size() + last.size());
    EXPECT_EQ(label.substr(label.size() - last.size()), last);
    const std::string between = label.substr(first.size(), label.size() - first.size() - last.size());
    // The label is the two texts joined by nothing but blanks.
    EXPECT_EQ(between.find_first_not_of(' '), std::string::npos) << "only blanks between the two texts";
    EXPECT_EQ(f["groupb_1"].text(), " Zoom 1 ");
    EXPECT_EQ(f["groupb_2"].text(), " Zoom 2 ");
    EXPECT_EQ(f["groupb_3"].text(), " Zoom 3 ");
    const char* texts[18] = {"2", "4", "6", "8", "10", "20", "2", "4", "6", "8", "10", "20",
                             "2", "4", "6", "8", "20", "10"};
    for (int k = 0; k < 18; ++k) EXPECT_EQ(f["optb_" + std::to_string(k + 1)].text(), texts[k]) << k + 1;
    EXPECT_EQ(f["ok"].text(), "OK");
    EXPECT_EQ(f["cancel"].text(), "Cancel");
    EXPECT_TRUE(f["frame_1"].visible());
    EXPECT_EQ(f["ok"].control()->font(), "12.MS Sans Serif.Bold");
    EXPECT_EQ(f["cancel"].control()->font(), "12.MS Sans Serif.Bold");
    for (const char* box : {"groupb_1", "groupb_2", "groupb_3"})
      EXPECT_EQ(f[box].control()->font(), "10.MS Sans Serif.Bold") << box;
    EXPECT_EQ(f.form().back_color(), WColor(76, 181, 232));
    // Checked: "10" for zoom 1 (a 3 is none of the six), "6" for zoom 2, "20" for zoom 3.
    for (int k = 1; k <= 18; ++k)
      EXPECT_EQ(f["optb_" + std::to_string(k)].checked(), k == 5 || k == 9 || k == 17) << k;
    f["optb_2"].pick();
    EXPECT_FALSE(f["optb_5"].checked()) << "one choice per zoom level";
    EXPECT_TRUE(f["optb_9"].checked()) << "each zoom level its own choice";
    EXPECT_TRUE(f["optb_17"].checked());
    f["optb_12"].pick();
    f["optb_18"].pick();
    EXPECT_FALSE(f["optb_9"].checked());
    EXPECT_FALSE(f["optb_17"].checked());
    f["ok"].click();
  });
  set_scroll_jump_size_form form;
  form.create_form(nullptr);
  EXPECT_EQ(scroll_jump_by_zoom[0], 4);
  EXPECT_EQ(scroll_jump_by_zoom[1], 20);
  EXPECT_EQ(scroll_jump_by_zoom[2], 10);
  // OK also writes the preferences file under home.
  EXPECT_TRUE(std::filesystem::exists(home / "VXO_DFLT.LST")) << "OK writes the preferences";
}

// Stored 3, 8 and 2 show as optb_5 ("10"), optb_10 ("8") and optb_13 ("2"). Picks made before
// Cancel are dropped: the stored values keep the 3 and no preferences file is written.
TEST_F(ScrollJumpFormTest, CancelChangesNothing) {
  scroll_jump_by_zoom[0] = 3;
  scroll_jump_by_zoom[1] = 8;
  scroll_jump_by_zoom[2] = 2;
  seam.on_form("set_scroll_jump_size_form", [](FormDriver& f) {
    EXPECT_TRUE(f["optb_5"].checked());
    EXPECT_TRUE(f["optb_10"].checked());
    EXPECT_TRUE(f["optb_13"].checked());
    f["optb_6"].pick();
    f["optb_16"].pick();
    f["cancel"].click();
  });
  set_scroll_jump_size_form form;
  form.create_form(nullptr);
  EXPECT_EQ(scroll_jump_by_zoom[0], 3) << "the shown 10 is not kept without OK";
  EXPECT_EQ(scroll_jump_by_zoom[1], 8);
  EXPECT_EQ(scroll_jump_by_zoom[2], 2);
  EXPECT_FALSE(std::filesystem::exists(home / "VXO_DFLT.LST"));
}

}  // namespace
