// Large regions are composed on several threads. A full redraw, the first after a change
// and with its ground kept, a scroll and a zoom must give the pixels one thread gives,
// and leave the values of the cell drawn last as one thread leaves them, for every
// player (what each may see differs), with stacks, status dots, facing marks and the
// marks of a move under way.
#include <gtest/gtest.h>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/ground_cache.h"
#include "board/hex_geometry.h"
#include "board/interaction_marks.h"
#include "board/view_scroll.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/interaction_state.h"
#include "data/play_lists.h"
#include "data/players.h"
#include "data/status_dots.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "pieces/facing.h"
#include "platform/work_bands.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace banded_compose_test {

constexpr int view_w = 1100, view_h = 760;

class BandedComposeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    load_board_for_fixture_set({70, 60, 6, grid_hex_columns}, {.terrain_count = 6, .unit_count = 8});
    make_test_game({.hex_count = hex_count, .extra_pieces = 9000});
    rebuild_hex_piece_counts();
    // Facing marks on every piece, of both sets, in every direction.
    for (std::size_t c = 0; c < class_array.size(); ++c) class_array[c].facing_set = static_cast<std::uint8_t>(1 + c % 2);
    for (int i = 0; i < piece_count; ++i) piece_array[static_cast<std::size_t>(i)].facing = static_cast<std::uint8_t>(1 + i % 6);
    // A dot larger than a symbol, from its lower right corner: it reaches into the cells
    // above and to the left, so cells drawn out of order show.
    status_dots[status_dot_count - 1] = {dot_moved, 0, 4, 9, {12, 20, 30}};
    show_every_board_layer();
    open_test_view(window, window_canvas, view_w, view_h);
    moving_pieces.fill(-1);
    link_interaction_state(&interaction_state);
  }
  void TearDown() override {
    set_band_threads(0);
    link_interaction_state(nullptr);
    reset_board_state();  // the view's canvas is this fixture's
    UiTest::TearDown();
  }

  // What a redraw left: the saved view, the window, and the values of the cell drawn last.
  struct drawn_view {
    WBitmap picture, shown;
    std::array<drawn_piece_entry, drawn_pieces_limit> pieces;
    WRect symbol;
    std::int32_t max_symbols;
    std::array<std::int32_t, 5> position;
  };
  drawn_view taken() const {
    drawn_view v{saved_view_bitmap, window, {}, symbol_draw_rect, max_symbols_in_hex, {}};
    std::copy(drawn_pieces.begin(), drawn_pieces.end(), v.pieces.begin());
    std::copy(hex_draw_pos.begin(), hex_draw_pos.begin() + 5, v.position.begin());
    return v;
  }
  // The same drawing on one thread and on eight, from the same start.
  template <class Draw>
  void expect_same_on_threads(Draw draw, const char* what) {
    SCOPED_TRACE(what);
    const std::int32_t origin = view_origin_hex;
    const std::uint8_t zoom = zoom_level;
    set_band_threads(1);
    window.fill(WColor(1, 2, 3));
    draw();
    const drawn_view one = taken();
    view_origin_hex = origin;
    zoom_level = zoom;
    drawn_pieces.fill({-7, -7, -7, -7});
    set_band_threads(8);
    window.fill(WColor(1, 2, 3));
    const std::uint64_t before = compositions_on_threads();
    draw();
    EXPECT_GT(compositions_on_threads(), before) << "composed on several threads";
    const drawn_view many = taken();
    EXPECT_TRUE(region_equals(many.picture, {0, 0, view_w, view_h}, one.picture, {0, 0}));
    EXPECT_TRUE(region_equals(many.shown, {0, 0, view_w + 2, view_h + 2}, one.shown, {0, 0})) << "the window";
    for (std::size_t i = 0; i < one.pieces.size(); ++i) {
      EXPECT_EQ(many.pieces[i].piece, one.pieces[i].piece) << "entry " << i;
      EXPECT_EQ(many.pieces[i].slot, one.pieces[i].slot) << "entry " << i;
      if (one.pieces[i].piece < 0) break;
    }
    EXPECT_EQ(many.symbol, one.symbol);
    EXPECT_EQ(many.max_symbols, one.max_symbols);
    EXPECT_EQ(many.position, one.position);
    dump_on_failure(many.picture, "banded");
    dump_on_failure(one.picture, "one-thread");
  }

  WBitmap window;
  WCanvas window_canvas;
  interaction_state_code interaction_state = normal;
};

TEST_F(BandedComposeTest, EveryZoomAndPlayerGivesTheOneThreadPixels) {
  for (const std::uint8_t zoom : {0, 1, 2})
    for (const std::int32_t player : {1, 2, static_cast<std::int32_t>(player_gamemaster)}) {
      SCOPED_TRACE(::testing::Message() << "zoom " << int{zoom} << ", player " << player);
      zoom_level = zoom;
      current_player = player;
      view_origin_hex = 3 * map_columns + 5;
      expect_same_on_threads(
          [] {
            clear_ground_cache();
            draw_board_view();
          },
          "the first redraw after a change");
      expect_same_on_threads([] { draw_board_view(); }, "a redraw over kept ground");
    }
}

TEST_F(BandedComposeTest, AScrollAndAZoomGiveTheOneThreadPixels) {
  zoom_level = 1;
  view_origin_hex = 2 * map_columns + 2;
  expect_same_on_threads(
      [] {
        draw_board_view();
        scroll_right(1);
        scroll_down(3);
        scroll_left(2);
      },
      "scrolls");
  expect_same_on_threads(
      [] {
        draw_board_view();
        zoom_in_at_point(view_w / 2, view_h / 2);
      },
      "a zoom in");
}

TEST_F(BandedComposeTest, TheMarksOfAMoveAreDrawnOverThePiecesAsOnOneThread) {
  zoom_level = 2;
  view_origin_hex = 4 * map_columns + 4;
  // Two pieces on the view on the move: their symbols inverted over the pieces.
  int listed = 1;
  for (int i = 0; i < piece_count && listed < 3; ++i) {
    const piece_struct& p = piece_array[static_cast<std::size_t>(i)];
    if ((p.flags & flag_in_pool) || p.location < view_origin_hex + 2 * map_columns) continue;
    moving_pieces[static_cast<std::size_t>(listed++)] = i;
  }
  ASSERT_EQ(listed, 3);
  interaction_state = moving;
  expect_same_on_threads([] { draw_board_view(); }, "a move under way");
}

// A mark drawn as a line cannot be kept by a drawing list: the pieces are then drawn on
// one thread, over whatever the bands had put in, and the view is the one-thread view.
void line_marks(int piece, int x, int y, int, int, WCanvas& canvas) {
  if (piece % 40 != 0) return;
  canvas.set_pen(WPen(WColor(250, 10, 10), 3));
  canvas.line({x, y}, {x + 30, y + 25});
}

TEST_F(BandedComposeTest, PiecesAListCannotKeepAreDrawnOnOneThreadAsBefore) {
  link_facing_marks(line_marks);
  zoom_level = 1;
  view_origin_hex = 3 * map_columns + 5;
  set_band_threads(1);
  clear_ground_cache();
  draw_board_view();
  const drawn_view one = taken();
  set_band_threads(8);
  window.fill(WColor(1, 2, 3));
  const std::uint64_t before = compositions_on_threads();
  draw_board_view();
  EXPECT_EQ(compositions_on_threads(), before) << "given up on the threads";
  const drawn_view many = taken();
  link_facing_marks(draw_facing_mark);
  EXPECT_TRUE(region_equals(many.picture, {0, 0, view_w, view_h}, one.picture, {0, 0}));
  EXPECT_TRUE(region_equals(many.shown, {0, 0, view_w, view_h}, one.shown, {0, 0})) << "the window";
  EXPECT_GT(count(many.picture, {0, 0, view_w, view_h}, WColor(250, 10, 10)), 100) << "the lines are drawn";
  dump_on_failure(many.picture, "spoilt-banded");
}

}  // namespace banded_compose_test
