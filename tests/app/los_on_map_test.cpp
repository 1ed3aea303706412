// Line of sight on the map as a player meets it: Advanced > "Check Line Of Sight (LOS)",
// the check form, the clicks that pick the spotter and the target, the result form and
// its choices, the area check's marks, and the OK button that ends the mode.
#include <gtest/gtest.h>

#include <vector>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/prompt.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/interaction_marks.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/saved_game_layout.h"
#include "history/history_services.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/view_window.h"

namespace {

std::int32_t cell(int column, int row) { return row * map_columns + column; }

class LosOnMapTest : public MainWindowTest {
 protected:
  // The fixture game on a flat board of one terrain without height, elevations in use.
  main_form& open_flat() {
    main_form& form = open_with_game();
    form.resize(620, 440);
    zoom_level = 0;
    view_origin_hex = 0;
    for (hex_struct& h : hex_array) {
      h.terrain = 0;
      h.second_terrain = 0;
      h.elevation = 0;
      h.flags &= hex_extra_terrain_step - 1;
    }
    extra_terrain_array = {{cell_list_end, 0}};
    los_terrain_array.assign(static_cast<std::size_t>(terrain_symbol_count), saved_game_layout::default_los_terrain());
    use_elevations = 1;
    use_terrain_elevations = 0;
    los_points_to_block = 100;
    los_max_range = -1;
    los_smoothing = 1;
    los_cliff_elevation = 2;
    los_degrade_for_range = 1;
    los_mode = -1;
    los_area_radius = 10;
    los_area_direction = 5;
    los_spotter_height = los_target_height = 0;
    show_game_view(form);
    start_history();
    game_changed = 0;
    return form;
  }

  void left_click(main_form& form, std::int32_t at) { FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(at)); }

  // Advanced > "Check Line Of Sight (LOS)", the form set by the script and closed with OK.
  void start_check(main_form& form, std::function<void(FormDriver&)> choose) {
    seam.on_form("get_los_check_values_form", [choose](FormDriver& f) {
      choose(f);
      f["ok"].click();
    });
    FormDriver(form).menu_item(1129).click();
  }

  // The area check chosen in the check form: all directions, radius 2 (from 10).
  void start_area_check(main_form& form) {
    start_check(form, [](FormDriver& f) {
      f["area_check"].pick();
      f["direction"].pick_item(0);
      f["radius_ud"].step(-8);
    });
  }

  // The result form: its caption checked, then the button clicked.
  void expect_result(const char* caption, const char* button) {
    seam.on_form("show_los_xsection_form", [caption, button](FormDriver& f) {
      EXPECT_EQ(f.caption(), caption);
      f[button].click();
    });
  }

  // The left edge's middle of a cell's marker box in a picture of the view.
  static WColor marker_edge(const WBitmap& view, std::int32_t at) {
    marker_box(at);
    return pixel(view, hex_draw_pos[2], hex_draw_pos[3] + hex_draw_pos[4] / 2);
  }
};

}  // namespace

TEST_F(LosOnMapTest, ASingleCheckShowsItsResultAndPicksAgainAsChosen) {
  main_form& form = open_flat();
  // A wood of one level worth 35 block points between (4, 2) and (4, 6); a hill of three
  // levels between (10, 2) and (10, 6).
  hex_array[static_cast<std::size_t>(cell(4, 4))].second_terrain = 1;
  los_terrain_array[1].block_points = 35;
  los_terrain_array[1].height_above_ground = 1;
  hex_array[static_cast<std::size_t>(cell(10, 4))].elevation = 3;
  show_game_view(form);
  const WBitmap unmarked = surface_copy(*form.mapscreen_frame);

  start_check(form, [](FormDriver& f) { f["single_check"].pick(); });
  EXPECT_EQ(los_mode, 1);
  EXPECT_EQ(interaction_state, los_spotter);
  EXPECT_EQ(form.current_prompt_code, prompt_los_spotter);
  EXPECT_TRUE(form.ok_button->enabled());

  left_click(form, cell(4, 2));
  EXPECT_EQ(interaction_state, los_target);
  EXPECT_EQ(form.current_prompt_code, prompt_los_target);
  expect_result(" LOS Results: OK.    35% Blocked", "new_both");
  const std::size_t pauses = seam.pauses().size();
  left_click(form, cell(4, 6));
  EXPECT_EQ(std::vector<int>(seam.pauses().begin() + static_cast<std::ptrdiff_t>(pauses), seam.pauses().end()),
            std::vector<int>{500})
      << "the line stays in sight before the result";
  // Pick Both: both marks are gone, and the next clicks pick the spotter, then the target.
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
  EXPECT_EQ(interaction_state, los_spotter);
  EXPECT_EQ(form.current_prompt_code, prompt_los_spotter);
  const WBitmap after = surface_copy(*form.mapscreen_frame);
  for (std::int32_t at : {cell(4, 2), cell(4, 6)}) {
    int x = 0, y = 0;
    hex_to_view_point(at, x, y);
    EXPECT_TRUE(region_equals(after, {x, y, hex_width_by_zoom[0], hex_height_by_zoom[0]}, unmarked, {x, y})) << at;
  }

  left_click(form, cell(10, 2));
  EXPECT_EQ(los_spotter_hex, cell(10, 2));
  EXPECT_EQ(interaction_state, los_target);
  expect_result(" LOS Results: FAILED.    100% Blocked", "done");
  left_click(form, cell(10, 6));
  EXPECT_EQ(interaction_state, normal);
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
  EXPECT_EQ(los_mode, -1);
  EXPECT_EQ(los_spotter_hex, -1);

  los_max_range = 2;
  start_check(form, [](FormDriver&) {});
  left_click(form, cell(14, 2));
  expect_result(" LOS Results: FAILED.    Past Max Range", "new_tgt");
  left_click(form, cell(14, 6));
  EXPECT_EQ(interaction_state, los_target) << "a new target for the same spotter";
  EXPECT_EQ(los_spotter_hex, cell(14, 2));
  EXPECT_EQ(los_target_hex, -1);
  // OK ends the mode.
  FormDriver(form)["ok_button"].click();
  EXPECT_EQ(interaction_state, normal);
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
  EXPECT_EQ(game_changed, 0) << "checks change nothing of the game";
}

TEST_F(LosOnMapTest, AStaleSpotterOrTargetCountsAsNone) {
  main_form& form = open_flat();
  start_check(form, [](FormDriver&) {});
  // As a saved game may have left them: cells past the board's end.
  los_target_hex = hex_count + 5;
  left_click(form, cell(4, 2));
  EXPECT_EQ(interaction_state, los_target) << "the target is asked for";
  EXPECT_EQ(los_target_hex, -1);
  los_spotter_hex = hex_count;
  left_click(form, cell(4, 6));
  EXPECT_EQ(interaction_state, los_spotter) << "no check: the spotter is asked for";
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, cell(4, 6));
  FormDriver(form)["ok_button"].click();
}

// The area marks are the check's result: a paint of the view (the question opening over
// it repaints the whole view) leaves them to be read; the player's next scroll, redraw or
// check clears them, and a paint after that brings none back.
TEST_F(LosOnMapTest, TheAreaMarksOutlastAPaintUntilThePlayerDrawsTheViewAgain) {
  struct clearing {
    const char* what;
    std::function<void(main_form&)> act;
  };
  const clearing clearings[] = {
      {"a scroll", [](main_form& form) { FormDriver(form)["vscroll_map"].scroll(ControlDriver::LineDown); }},
      {"the redraw button", [](main_form& form) { FormDriver(form)["redraw_button"].click(); }},
      {"a single check",
       [this](main_form& form) {
         start_check(form, [](FormDriver& f) { f["single_check"].pick(); });
         left_click(form, cell(2, 2));
         FormDriver(form)["ok_button"].click();
       }},
  };
  main_form& form = open_flat();
  hex_array[static_cast<std::size_t>(cell(5, 4))].elevation = 3;
  for (const clearing& c : clearings) {
    SCOPED_TRACE(c.what);
    view_origin_hex = 0;
    los_area_radius = 10;
    show_game_view(form);
    const WBitmap unmarked = surface_copy(*form.mapscreen_frame);
    start_area_check(form);
    seam.answer(WMessageBox::IdNo, "Check Another LOS?");
    left_click(form, cell(5, 5));
    const WColor white(255, 255, 255), black(0, 0, 0);
    ASSERT_EQ(marker_edge(surface_copy(*form.mapscreen_frame), cell(5, 3)), black);

    form.mapscreen_frame->raise(PaintEvent);  // as the window system asks when a window opens over it
    const WBitmap painted = surface_copy(*form.mapscreen_frame);
    EXPECT_EQ(marker_edge(painted, cell(5, 3)), black) << "behind the hill, still";
    EXPECT_EQ(marker_edge(painted, cell(5, 4)), white) << "the hill itself, still";
    EXPECT_EQ(marker_edge(painted, cell(3, 6)), white);

    c.act(form);
    form.mapscreen_frame->raise(PaintEvent);
    const WBitmap cleared = surface_copy(*form.mapscreen_frame);
    for (std::int32_t at : {cell(5, 3), cell(5, 4), cell(3, 6), cell(7, 3)}) {
      const WColor edge = marker_edge(cleared, at);
      EXPECT_TRUE(edge != white && edge != black) << "a mark came back at " << at;
    }
    if (std::string(c.what) == "a scroll") continue;
    EXPECT_EQ(marker_edge(cleared, cell(5, 3)), marker_edge(unmarked, cell(5, 3)));
  }
}

TEST_F(LosOnMapTest, AnAreaCheckMarksEachCellSeenOrBlocked) {
  main_form& form = open_flat();
  hex_array[static_cast<std::size_t>(cell(5, 4))].elevation = 3;
  show_game_view(form);
  const WBitmap unmarked = surface_copy(*form.mapscreen_frame);
  start_area_check(form);
  EXPECT_EQ(interaction_state, area_los);
  EXPECT_EQ(los_area_radius, 2);
  seam.answer(WMessageBox::IdNo, "Check Another LOS?");
  const std::size_t pauses = seam.pauses().size();
  left_click(form, cell(5, 5));
  const WBitmap marked = surface_copy(*form.mapscreen_frame);
  EXPECT_EQ(seam.pauses().back(), 500);
  EXPECT_EQ(seam.pauses().size(), pauses + 1);
  EXPECT_EQ(seam.boxes().back().text, "Would you like to check another area LOS?");
  EXPECT_EQ(interaction_state, normal);
  EXPECT_EQ(los_mode, -2);
  EXPECT_EQ(los_spotter_hex, -1);

  const WColor white(255, 255, 255), black(0, 0, 0);
  EXPECT_EQ(marker_edge(marked, cell(5, 3)), black) << "behind the hill";
  EXPECT_EQ(marker_edge(marked, cell(5, 4)), white) << "the hill itself";
  EXPECT_EQ(marker_edge(marked, cell(3, 6)), white);
  EXPECT_EQ(marker_edge(marked, cell(7, 3)), white);
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const std::int32_t at = cell(column, row);
      if (at == cell(5, 5)) continue;  // the spotter's own mark
      const bool tested = row >= 3 && row <= 6 && column >= 3 && column <= 7;
      const WColor edge = marker_edge(marked, at);
      if (tested) {
        EXPECT_TRUE(edge == white || edge == black) << column << "," << row;
      } else {
        EXPECT_EQ(edge, marker_edge(unmarked, at)) << column << "," << row;
      }
    }
  }
  save_png(marked, test_output_folder() / "los-area-check.png");
}
