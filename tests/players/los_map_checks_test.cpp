// Line of sight on the map, from the players' side: the check form and its two looks, the
// cells an area check tests, the result form's caption, cross-section and legend (read by
// pixel probes), and where the result form reopens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/wcanvas.h"
#include "players/los_check.h"
#include "players/los_cross_section.h"
#include "players/los_map_checks.h"
#include "players/los_path.h"
#include "players/players_services.h"
#include "tests/players/los_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

namespace {

const WColor dark_blue(0, 0, 128);

// Builds the colour of game palette entry index so pixel probes can compare against what the
// drawing uses; index is not range-checked here.
WColor palette(int index) { return WColor(game_palette[index].red, game_palette[index].green, game_palette[index].blue); }

// Each test starts from an 18-terrain symbol set, the standard palette and a 20 by 12 board of
// squares, with the check form's globals preset; the resize switch is saved and restored around
// the test.
class LosMapChecksTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    loaded_symbol_set = make_fixture_symbol_set({.terrain_count = 18});
    set_standard_palette();
    make_los_board({.columns = 20, .rows = 12, .grid = grid_squares, .terrains = 18});
    // Terrain t gets colour (10t, 200, 250 - 10t), so each terrain is told apart by its pixels:
    // terrain 2, the wood below, is (20, 200, 230), and legend entry i holds terrain i + 1.
    for (int t = 0; t < 18; ++t) {
      los_terrain_struct& v = los_terrain_array[static_cast<std::size_t>(t)];
      v.color[0] = static_cast<std::uint8_t>(10 * t);
      v.color[1] = 200;
      v.color[2] = static_cast<std::uint8_t>(250 - 10 * t);
    }
    los_elevation_text = "5 meters";
    // A hex size of 0 with no units makes the range text count cells; the range cases set both.
    los_hex_size = 0;
    los_hex_size_units = WString();
    // Mode 1 shows a single check; direction 5 shows as "All" on the form.
    los_mode = 1;
    los_area_direction = 5;
    los_area_radius = 10;
    los_spotter_height = los_target_height = 0;
    // Forms are made resizable so the reopen test can enlarge the result form; TearDown puts the
    // saved value back.
    saved_resizable_ = resizable_forms;
    resizable_forms = 1;
  }
  void TearDown() override {
    resizable_forms = saved_resizable_;
    // The result form stores where it was left here, so this is reset to keep one test's position
    // out of the next.
    los_result_form_rect = {-1, 0, 0, 0};
    UiTest::TearDown();
  }

  // The script is registered under the form's name before the form is created, so the seam can
  // hand it the running form.
  void run_check_form(std::function<void(FormDriver&)> script) {
    seam.on_form("get_los_check_values_form", std::move(script));
    get_los_check_values_form form;
    form.create_form(nullptr);
  }
  // A check between two cells, not shown, then its result form run with the script.
  void run_result(std::int32_t spotter, std::int32_t target, std::function<void(FormDriver&)> script) {
    // The check runs first so the result globals the form reads, such as the percent blocked and
    // the trace, are filled when it opens.
    check_los(spotter, target, los_spotter_height, los_target_height, false, true);
    seam.on_form("show_los_xsection_form", std::move(script));
    show_los_xsection_form form;
    form.create_form(nullptr);
  }

 private:
  std::uint8_t saved_resizable_ = 0;
};

// ---- the check form ----------------------------------------------------------------------

TEST_F(LosMapChecksTest, TheCheckFormGreysTheAreaOptionsForASingleCheck) {
  // Values set here prove the form loads them: stored direction 3 shows "Down (South)", radius 7
  // shows "7", and mode -1 checks the single option.
  los_mode = -1;
  los_area_direction = 3;
  los_area_radius = 7;
  los_spotter_height = 12;
  los_target_height = 4;
  run_check_form([](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Check Line Of Sight");
    EXPECT_TRUE(f["single_check"].checked());
    EXPECT_FALSE(f["area_check"].checked());
    EXPECT_EQ(f["direction"].text(), "Down (South)");
    EXPECT_EQ(f["radius"].text(), "7");
    EXPECT_EQ(f["spot_agl_text"].text(), "12");
    EXPECT_EQ(f["tgt_agl_text"].text(), "4");
    for (const char* name : {"direction", "radius", "radius_ud"}) EXPECT_FALSE(f[name].enabled()) << name;
    EXPECT_EQ(f["groupb_3"].control()->fore_color(), grey);
    EXPECT_EQ(f["label_2"].control()->fore_color(), grey);
    EXPECT_EQ(f["label_3"].control()->fore_color(), grey);
    save_form_picture(f.form(), "get_los_check_values_form-single");
    // Picking the area option enables the three area controls and recolours the group and labels;
    // picking single again greys them once more.
    f["area_check"].pick();
    for (const char* name : {"direction", "radius", "radius_ud"}) EXPECT_TRUE(f[name].enabled()) << name;
    EXPECT_EQ(f["groupb_3"].control()->fore_color(), dark_blue);
    EXPECT_EQ(f["label_2"].control()->fore_color(), black);
    EXPECT_EQ(f["label_3"].control()->fore_color(), black);
    save_form_picture(f.form(), "get_los_check_values_form-area");
    f["single_check"].pick();
    EXPECT_FALSE(f["direction"].enabled());
    f["cancel"].click();
  });
  // Cancel leaves the stored mode and heights as they were before the form opened.
  EXPECT_EQ(los_mode, -1) << "a mode already ended stays ended";
  EXPECT_EQ(los_spotter_height, 12);
}

TEST_F(LosMapChecksTest, TheCheckFormOkStartsTheModeAndCancelEndsIt) {
  // Mode 2 opens with the area option checked.
  los_mode = 2;
  run_check_form([](FormDriver& f) {
    EXPECT_TRUE(f["area_check"].checked());
    EXPECT_EQ(f["direction"].text(), "All") << "the stored 5 is all around";
    EXPECT_TRUE(f["direction"].enabled());
    // Item 0 is stored as direction 1, and radius 10 stepped by -8 stores 2; the heights start at
    // 0, so steps of 3 and 2 store 3 and 2.
    f["direction"].pick_item(0);
    f["radius_ud"].step(-8);
    f["spot_agl_ud"].step(3);
    f["tgt_agl_ud"].step(2);
    f["ok"].click();
  });
  EXPECT_EQ(los_mode, 2);
  EXPECT_EQ(los_area_direction, 1);
  EXPECT_EQ(los_area_radius, 2);
  EXPECT_EQ(los_spotter_height, 3);
  EXPECT_EQ(los_target_height, 2);

  // OK with the single option stores mode 1; Cancel then stores -1, ending the mode.
  run_check_form([](FormDriver& f) {
    f["single_check"].pick();
    f["ok"].click();
  });
  EXPECT_EQ(los_mode, 1);
  run_check_form([](FormDriver& f) { f["cancel"].click(); });
  EXPECT_EQ(los_mode, -1);
}

TEST_F(LosMapChecksTest, TheCharacteristicsButtonOpensTheSettings) {
  run_check_form([this](FormDriver& f) {
    // The nested script closes the settings form; the test only checks that it was run.
    seam.on_form("los_settings_form", [](FormDriver& s) { s["cancel"].click(); });
    f["cb_1"].click();
    f["cancel"].click();
  });
  EXPECT_NE(std::find(seam.forms_run().begin(), seam.forms_run().end(), "los_settings_form"), seam.forms_run().end());
}

// ---- the area ----------------------------------------------------------------------------

TEST_F(LosMapChecksTest, TheAreaRectangleFollowsTheDirectionAndStopsAtTheEdges) {
  // Bounds read as first column, last column, first row, last row, as the clipped corner cases
  // show.
  struct Case {
    const char* name;
    int column, row, direction, radius;
    los_area_bounds bounds;
  };
  // "up" from (5, 5) with radius 2 spans columns 3 to 7 and rows 3 to 6, keeping one row behind;
  // "right" keeps one column behind and spans columns 4 to 7. Radius 100 is clipped to columns 0
  // to 19 and rows 0 to 11.
  const Case cases[] = {
      {"up", 5, 5, 1, 2, {3, 7, 3, 6}},
      {"right", 5, 5, 2, 2, {4, 7, 3, 7}},
      {"down", 5, 5, 3, 2, {3, 7, 4, 7}},
      {"left", 5, 5, 4, 2, {3, 6, 3, 7}},
      {"all around", 5, 5, 5, 2, {3, 7, 3, 7}},
      {"any other value is all around", 5, 5, 0, 1, {4, 6, 4, 6}},
      {"clipped at the top-left corner", 0, 0, 5, 3, {0, 3, 0, 3}},
      {"clipped at the bottom-right corner", 19, 11, 5, 3, {16, 19, 8, 11}},
      {"radius 100 covers the board", 10, 6, 5, 100, {0, 19, 0, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(los_area_rectangle(cell_at(c.column, c.row), c.direction, c.radius), c.bounds);
  }
}

TEST_F(LosMapChecksTest, AnAreaCheckTestsItsCellsButTheSpotterAndThoseFarBeyondTheView) {
  // Cells are 20 units and the view is 2000 square, so nothing is cut by the view in the first
  // call.
  zoom_level = 0;
  view_origin_hex = 0;
  hex_width_by_zoom[0] = hex_height_by_zoom[0] = 20;
  view_width = 2000;
  view_height = 2000;
  los_area_direction = 1;
  los_area_radius = 2;
  // Expected cells go row by row and column by column within a row, the spotter left out: 5 by 4
  // cells less one gives 19.
  std::vector<std::int32_t> expected;
  for (int r = 3; r <= 6; ++r)
    for (int c = 3; c <= 7; ++c)
      if (!(c == 5 && r == 5)) expected.push_back(cell_at(c, r));
  EXPECT_EQ(area_los_cells(cell_at(5, 5)), expected);

  // A view of 3 by 2 cells: columns past 3 + 2 and rows past 2 + 2 lie too far beyond it.
  view_width = 60;
  view_height = 40;
  los_area_direction = 5;
  los_area_radius = 10;
  for (std::int32_t cell : area_los_cells(cell_at(2, 2))) {
    int x = 0, y = 0;
    hex_to_view_point(cell, x, y);
    // Each kept cell's view point lies within the view plus two cells plus 4 units: 60 + 40 + 4 =
    // 104 across, 40 + 40 + 4 = 84 down.
    EXPECT_LE(x, view_width + 2 * 20 + 4) << cell;
    EXPECT_LE(y, view_height + 2 * 20 + 4) << cell;
  }
  EXPECT_EQ(area_los_cells(cell_at(2, 2)).size(), 6u * 5u - 1u) << "columns 0 to 5, rows 0 to 4";
  // A cell before the first or at hex_count, one past the last, gives no cells.
  EXPECT_TRUE(area_los_cells(-1).empty());
  EXPECT_TRUE(area_los_cells(hex_count).empty());
}

// ---- the result form ---------------------------------------------------------------------

TEST_F(LosMapChecksTest, TheCaptionTellsTheOutcome) {
  struct Case {
    std::int32_t percent, past;
    const char* caption;
  };
  // Below 100% the check is OK; at 100% it fails; past the maximum range it fails and the caption
  // names that instead of the percent.
  const Case cases[] = {
      {35, 0, " LOS Results: OK.    35% Blocked"},
      {99, 0, " LOS Results: OK.    99% Blocked"},
      {100, 0, " LOS Results: FAILED.    100% Blocked"},
      {20, 1, " LOS Results: FAILED.    Past Max Range"},
  };
  for (const Case& c : cases) {
    los_percent_blocked = c.percent;
    los_past_max_range = c.past;
    EXPECT_EQ(los_result_caption(), c.caption);
  }
}

TEST_F(LosMapChecksTest, TheRangeIsInCellsOrInTheGamesUnits) {
  struct Case {
    std::int32_t distance, hex_size;
    const char* units;
    const char* text;
  };
  // Distance is kept in hundredths of a cell: 350 shows as 3.50 hexes. With a hex size, distance
  // times size over 100 is shown: 111 * 250 / 100 = 277.5 shows as 278.
  const Case cases[] = {
      {350, 0, "", "LOS Range = 3.50 hexes"},
      {205, 0, "", "LOS Range = 2.05 hexes"},
      {7, 0, "", "LOS Range = 0.07 hexes"},
      {350, 100, "meters", "LOS Range = 350 meters"},
      {111, 250, "yards", "LOS Range = 278 yards"},
  };
  for (const Case& c : cases) {
    los_trace.distance = c.distance;
    los_hex_size = c.hex_size;
    los_hex_size_units = c.units;
    EXPECT_EQ(los_range_text(), c.text);
  }
}

TEST_F(LosMapChecksTest, TheCrossSectionDrawsGroundTerrainMarksAndLine) {
  // Spotter at column 1, target at column 5; a wood of height 1 in column 3.
  set_secondary(3, 2, 2);
  // Terrain 2 stands in column 3 as a secondary terrain; its 35 returns as the caption's "35%
  // Blocked", and its height is 1.
  set_terrain_values(2, 35, 1);
  run_result(cell_at(1, 2), cell_at(5, 2), [](FormDriver& f) {
    EXPECT_EQ(f.caption(), " LOS Results: OK.    35% Blocked");
    deliver_window_events();
    const WBitmap shown = surface_copy(*f["display_frame"].control());
    ASSERT_FALSE(shown.empty());
    // The layout is derived from the captured size alone, so the probes find the columns, base
    // line and ends the form drew.
    const los_section_layout l = los_cross_section_layout(shown.width(), shown.height());
    EXPECT_EQ(l.scale, 10.0f) << "terrain of one level is the highest";
    EXPECT_EQ(pixel(shown, 4, 4), palette(43)) << "the background";
    // Columns sit one pixel apart; the wood's probe x is two columns past the spotter, the spotter
    // being column 1 and the wood column 3, at the column's middle.
    const int column = l.column_width + 1;
    const int wood = l.left + (l.spotter + 2 - l.first) * column + l.column_width / 2;
    EXPECT_EQ(pixel(shown, wood, l.base - 5), WColor(20, 200, 230)) << "the wood, one level high";
    EXPECT_EQ(pixel(shown, wood, l.base + 5), palette(13)) << "the ground's foot";
    EXPECT_EQ(pixel(shown, wood, l.base - 15), palette(43)) << "above the wood";
    // The spotter's box and the target's box, white with a red letter; the line between.
    const int sx = l.left + (l.spotter - l.first) * column, tx = l.left + (l.target - l.first) * column;
    const int y = l.base - 2;
    EXPECT_EQ(pixel(shown, sx - 5, y - 6), palette(14));
    EXPECT_EQ(pixel(shown, tx - 5, y - 6), palette(14));
    EXPECT_EQ(pixel(shown, (sx + tx) / 2, y), palette(16)) << "the sight line";
    EXPECT_GT(count(shown, {sx - 6, y - 7, 12, 14}, palette(16)), 0) << "a letter in the box";
    // The notes are looked for in a 300 by 30 region near the right edge, below the base.
    EXPECT_TRUE(differs_from(shown, {shown.width() - 320, l.base + 15, 300, 30}, palette(43))) << "the notes";
    save_form_picture(f.form(), "show_los_xsection_form-wood");
    f["done"].click();
  });
  // Done leaves no new pick, and the legend lists only terrain 2, the list ending with -1.
  EXPECT_EQ(los_pick_again, 0);
  EXPECT_EQ(los_legend_terrains[0], 2);
  EXPECT_EQ(los_legend_terrains[1], -1);
}

TEST_F(LosMapChecksTest, SwappedEndsPutTheTargetsLetterOnTheLeft) {
  // The same line checked from each end: the left box of the one shows what the right box
  // of the other shows.
  WBitmap forward, backward;
  los_section_layout l;
  // Each call makes a script that captures the frame into the given bitmap; l is kept from the
  // last run, and both runs are the same size.
  auto grab = [&](WBitmap& into) {
    return [&](FormDriver& f) {
      deliver_window_events();
      into = surface_copy(*f["display_frame"].control());
      l = los_cross_section_layout(into.width(), into.height());
      f["done"].click();
    };
  };
  run_result(cell_at(1, 2), cell_at(4, 2), grab(forward));
  EXPECT_EQ(los_ends_swapped, 0);
  // Checked from its right end, the line is drawn with its ends swapped, so the stored left and
  // right boxes trade letters.
  run_result(cell_at(4, 2), cell_at(1, 2), grab(backward));
  EXPECT_EQ(los_ends_swapped, 1);
  const int column = l.column_width + 1;
  const int left = l.left + (l.spotter - l.first) * column, right = l.left + (l.target - l.first) * column;
  // y is the top of a box; each compared region is the 10 by 12 inside below it.
  const int y = l.base - 2 - 7;
  EXPECT_TRUE(region_equals(backward, {left - 5, y + 1, 10, 12}, forward, {right - 5, y + 1})) << "T on the left";
  EXPECT_TRUE(region_equals(backward, {right - 5, y + 1, 10, 12}, forward, {left - 5, y + 1})) << "S on the right";
  // The two letters differ in one picture, so the equalities above are not between identical
  // boxes.
  EXPECT_FALSE(region_equals(forward, {left - 5, y + 1, 10, 12}, forward, {right - 5, y + 1}));
}

TEST_F(LosMapChecksTest, ACheckThatMissedItsTargetDrawsNoTargetMarkNorLine) {
  // On a grid of odd columns offset the line along the top row leaves the board above
  // the first odd column and never reaches the target.
  make_los_board({.columns = 20, .rows = 12, .grid = grid_hex_columns, .terrains = 18});
  run_result(cell_at(0, 0), cell_at(4, 0), [](FormDriver& f) {
    EXPECT_EQ(f.caption(), " LOS Results: FAILED.    100% Blocked");
    deliver_window_events();
    const WBitmap shown = surface_copy(*f["display_frame"].control());
    // Counting the box colour over the whole picture bounds the marks: at most 12 * 14 = 168
    // pixels, the area of one box.
    const int white = count(shown, {0, 0, shown.width(), shown.height()}, palette(14));
    EXPECT_GT(white, 0) << "the spotter's box";
    EXPECT_LE(white, 12 * 14) << "one box, no second box and no line";
    f["done"].click();
  });
}

TEST_F(LosMapChecksTest, SeventeenTerrainsGiveALegendOfSixteen) {
  // Terrain 1 as secondary at (2, 2), extras 2 to 9 at (2, 2) and 10 to 17 at (3, 2) give
  // seventeen terrains on the line.
  set_secondary(2, 2, 1);
  std::vector<extra_terrain_struct> extras;
  for (int t = 2; t <= 9; ++t) extras.push_back({cell_at(2, 2), t});
  for (int t = 10; t <= 17; ++t) extras.push_back({cell_at(3, 2), t});
  // The list's end entry is removed so new entries go before it, and each one raises its cell's
  // flag count by one step; the end entry is then put back.
  extra_terrain_array.pop_back();
  for (const extra_terrain_struct& e : extras) {
    extra_terrain_array.push_back(e);
    hex_array[static_cast<std::size_t>(e.cell)].flags += hex_extra_terrain_step;
  }
  extra_terrain_array.push_back({cell_list_end, 0});
  // Terrains 1 to 17 are given height 1 and terrain 0 none.
  for (int t = 1; t <= 17; ++t) set_terrain_values(t, 0, 1);
  set_terrain_values(0, 0, 0);
  run_result(cell_at(1, 2), cell_at(5, 2), [](FormDriver& f) {
    deliver_window_events();
    const WBitmap legend = surface_copy(*f["legend_frame"].control());
    ASSERT_FALSE(legend.empty());
    for (int i = 0; i < 16; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(los_legend_terrains[static_cast<std::size_t>(i)], i + 1);
      // Entries are laid out in four columns 135 pixels apart and rows 15 pixels apart from (10,
      // 10): entry 5 is at (145, 25), its swatch probed 7 right and 6 down.
      const int x = 10 + 135 * (i % 4), y = 10 + 15 * (i / 4);
      EXPECT_EQ(pixel(legend, x + 7, y + 6), WColor(10 * (i + 1), 200, 250 - 10 * (i + 1)));
    }
    // A fifth row would begin at y = 70; its swatch point shows the legend background, so the
    // legend stops at sixteen.
    EXPECT_EQ(pixel(legend, 17, 10 + 15 * 4 + 6), palette(42)) << "no seventeenth entry";
    EXPECT_TRUE(differs_from(legend, {35, 10, 100, 12}, palette(42))) << "the first terrain's name";
    save_form_picture(f.form(), "show_los_xsection_form-legend");
    f["done"].click();
  });
}

TEST_F(LosMapChecksTest, TheButtonsChooseAndTheFormReopensWhereItWasLeft) {
  struct Case {
    const char* button;
    std::int32_t choice;
  };
  // Each button stores its own pick: new spotter 4, new target 2, both 6, Done 0.
  for (const Case& c : {Case{"new_spot", 4}, Case{"new_tgt", 2}, Case{"new_both", 6}, Case{"done", 0}}) {
    run_result(cell_at(1, 2), cell_at(4, 2), [&](FormDriver& f) { f[c.button].click(); });
    EXPECT_EQ(los_pick_again, c.choice) << c.button;
  }
  run_result(cell_at(1, 2), cell_at(4, 2), [](FormDriver& f) { f.close_box(); });
  EXPECT_EQ(los_pick_again, 0) << "the close box is Done";

  WRect left_at{};
  int frame_width = 0;
  run_result(cell_at(1, 2), cell_at(4, 2), [&](FormDriver& f) {
    frame_width = f["display_frame"].control()->width();
    // Moved to (40, 50) and enlarged by 120 by 80, the form gives all the added width to the
    // cross-section frame.
    f.form().move(40, 50, f.form().width() + 120, f.form().height() + 80);
    deliver_window_events();
    EXPECT_EQ(f["display_frame"].control()->width(), frame_width + 120) << "the cross-section takes the width";
    left_at = f.form().rect();
    f["done"].click();
  });
  // Index 0 of the stored rectangle holds the left edge and index 2 the width, matching the
  // rectangle the form was left at.
  EXPECT_EQ(los_result_form_rect[0], left_at.left);
  EXPECT_EQ(los_result_form_rect[2], left_at.width);
  // Reopened, the form takes the stored rectangle and the frame keeps its widened size.
  run_result(cell_at(1, 2), cell_at(4, 2), [&](FormDriver& f) {
    deliver_window_events();
    EXPECT_EQ(f.form().rect(), left_at);
    EXPECT_EQ(f["display_frame"].control()->width(), frame_width + 120);
    f["done"].click();
  });
}

}  // namespace
