#include "board/base_bitmaps.h"

#include <cstring>
#include <limits>
#include <fstream>
#include <string>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/load_base_map_status_form.h"
#include "data/board_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "files/symbol_set.h"
#include "tests/board/board_test_values.h"
#include "tests/files/giant_bmp.h"
#include "tests/support/board_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/picture_budget_scope.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

namespace {

constexpr WColor navy{0, 0, 128}, blue{0, 0, 255};

// A picture whose every pixel tells where it is.
WColor at(int x, int y) { return WColor(x % 251, y % 251, 77); }
WBitmap position_picture(int width, int height) {
  WBitmap picture;
  picture.create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.set_pixel(x, y, at(x, y));
  return picture;
}

class BaseBitmapsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    set_standard_palette();
    loaded_symbol_set = make_fixture_symbol_set();
    zoom_level = 1;  // cells of 32
    view_width = 320;
    view_height = 240;
  }

  // A board without terrain symbols: what lies under the cells shows.
  static void bare_board(int columns, int rows, std::uint8_t grid) {
    make_blank_board(columns, rows, grid, hex_struct{63000, 63000, 0, 0});
    board_background_color = background_index;
    const std::int32_t sizes[3] = {16, 32, 48};
    set_cell_sizes(sizes, false);
  }
  static std::int32_t cell(int column, int row) { return row * map_columns + column; }

  static WBitmap draw_region(std::int32_t start, int rows, int columns, int width, int height) {
    WBitmap picture;
    picture.create(width, height);
    WCanvas canvas;
    canvas.bind(picture);
    view_origin_hex = start;
    draw_hex_region(start, rows, columns, 0, canvas);
    return picture;
  }

  static void add_overlay(const char* name, float x, float y, WBitmap bitmap) {
    base_maps_struct overlay{};
    std::strncpy(overlay.name, name, sizeof overlay.name - 1);
    for (int z = 0; z < 3; ++z) {
      overlay.x[z] = x;
      overlay.y[z] = y;
    }
    overlay.bitmaps[1] = std::move(bitmap);
    if (base_map_array.empty()) base_map_array.push_back(base_maps_struct{});
    base_map_array.insert(base_map_array.end() - 1, std::move(overlay));
  }

  WFilePath file_in_home(const std::string& name) const { return WFilePath::from_native((home / name).string()); }
};

// ---- decisions ------------------------------------------------------------------------

TEST_F(BaseBitmapsTest, TheBaseBitmapBlockStopsAPixelShortOfTheEdgeItReaches) {
  struct Case {
    int left, top, width, height;
    std::optional<bitmap_block> block;  // the bitmap is 200 by 100, drawn at (5, -7)
  };
  const Case cases[] = {
      {0, 0, 50, 40, bitmap_block{{0, 0}, {5, -7, 50, 40}}},
      {120, 30, 50, 40, bitmap_block{{120, 30}, {5, -7, 50, 40}}},
      {150, 0, 50, 40, bitmap_block{{150, 0}, {5, -7, 49, 40}}},   // reaches the right edge
      {180, 0, 50, 40, bitmap_block{{180, 0}, {5, -7, 19, 40}}},   // passes it
      {0, 80, 50, 40, bitmap_block{{0, 80}, {5, -7, 50, 19}}},
      {199, 0, 50, 40, std::nullopt},                               // nothing left to copy
      {200, 0, 50, 40, std::nullopt},                               // starts at the edge
      {0, 100, 50, 40, std::nullopt},
      {-1, 0, 50, 40, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(base_bitmap_block(200, 100, c.left, c.top, c.width, c.height, 5, -7), c.block)
        << c.left << "," << c.top;
}

TEST_F(BaseBitmapsTest, AnOverlayBlockIsClippedToTheRegion) {
  struct Case {
    float ox, oy;
    int left, top;
    std::optional<bitmap_block> block;  // the overlay is 100 by 80, the region 300 by 200
  };
  const Case cases[] = {
      {100, 0, 40, 0, bitmap_block{{0, 0}, {60, 0, 100, 80}}},    // lands 60 into the region
      {10, 0, 40, 0, bitmap_block{{30, 0}, {0, 0, 70, 80}}},      // copied from its column 30
      {10, 50, 40, 70, bitmap_block{{30, 20}, {0, 0, 70, 60}}},
      {290, 150, 40, 70, bitmap_block{{0, 0}, {250, 80, 50, 80}}},  // reaches past the right: the region's width
      {-100, 0, 40, 0, std::nullopt},                             // entirely left of the region
      {40, -100, 40, 0, std::nullopt},                            // entirely above
      {341, 0, 40, 0, std::nullopt},                              // past the right
      {-60, 0, 40, 0, std::nullopt},                              // ends where the region starts
      {-60, 0, 39, 0, bitmap_block{{99, 0}, {0, 0, 1, 80}}},      // its last column
      {12.9f, 0, 40, 0, bitmap_block{{28, 0}, {0, 0, 72, 80}}},   // placements are truncated
  };
  for (const Case& c : cases)
    EXPECT_EQ(overlay_block(100, 80, c.ox, c.oy, c.left, c.top, 300, 200), c.block) << c.ox << "," << c.oy;
  EXPECT_EQ(overlay_block(100, 80, std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 300, 200), std::nullopt);
  EXPECT_EQ(overlay_block(100, 80, std::numeric_limits<float>::infinity(), 0, 0, 0, 300, 200), std::nullopt);
}

// ---- drawn ----------------------------------------------------------------------------

TEST_F(BaseBitmapsTest, TheBaseBitmapLiesUnderTheCellsWhereTheBoardPutsThem) {
  for (std::uint8_t grid : {grid_hex_columns, grid_hex_rows, grid_squares}) {
    bare_board(20, 16, grid);
    base_bitmaps[1] = position_picture(300, 200);
    // A region from an odd column and row, well inside the bitmap.
    const WBitmap picture = draw_region(cell(3, 1), 3, 4, 200, 150);
    for (int y : {0, 5, 15, 16, 40, 100})
      for (int x : {0, 7, 16, 17, 60, 150})
        EXPECT_EQ(pixel(picture, x, y), at(3 * 32 + x, 1 * 32 + y)) << "grid " << int(grid) << " at " << x << "," << y;
    dump_on_failure(picture, "base-grid" + std::to_string(grid));
  }
}

TEST_F(BaseBitmapsTest, ARegionOverTheBaseBitmapsEdgeStopsAPixelShort) {
  bare_board(20, 16, grid_squares);
  base_bitmaps[1] = position_picture(300, 200);
  // Columns 7 to 10 (+1): board pixels 224 to 384 reach past the bitmap's 300.
  WBitmap picture = draw_region(cell(7, 4), 2, 3, 200, 150);
  const WColor ground = palette_color(background_index);
  EXPECT_EQ(pixel(picture, 74, 10), at(298, 138));
  EXPECT_EQ(pixel(picture, 75, 10), ground);  // board pixel 299, the bitmap's last column
  EXPECT_EQ(pixel(picture, 10, 70), at(234, 198));
  EXPECT_EQ(pixel(picture, 10, 71), ground);  // board row 199, the bitmap's last
  // A region beyond the bitmap shows none of it.
  picture = draw_region(cell(10, 7), 2, 2, 100, 100);
  EXPECT_TRUE(region_equals(picture, {0, 0, 96, 96}, ground));
  // Only the zoom level that has a base bitmap draws one.
  zoom_level = 2;
  picture = draw_region(cell(0, 0), 2, 2, 100, 100);
  EXPECT_TRUE(region_equals(picture, {0, 0, 100, 100}, ground));
}

TEST_F(BaseBitmapsTest, OverlaysLandWhereTheyArePlacedAndTheBoardCoversThem) {
  bare_board(20, 16, grid_squares);
  add_overlay("SHEETA.BMP", 100, 50, position_picture(80, 60));
  add_overlay("LATE.BMP", 0, 0, position_picture(400, 400));
  base_map_array[1].name[0] = 0;  // the end of the list: what follows is not drawn
  // From cell (2, 1): board pixels (64, 32) at the canvas's corner.
  const WBitmap picture = draw_region(cell(2, 1), 3, 4, 200, 150);
  EXPECT_EQ(pixel(picture, 36, 18), at(0, 0));
  EXPECT_EQ(pixel(picture, 36 + 79, 18 + 59), at(79, 59));
  EXPECT_EQ(pixel(picture, 35, 18), palette_color(background_index));
  EXPECT_EQ(pixel(picture, 36 + 80, 18), palette_color(background_index));
  // Terrain drawn over it covers it.
  hex_array[static_cast<std::size_t>(cell(3, 1))].terrain = 0;
  const WBitmap covered = draw_region(cell(2, 1), 3, 4, 200, 150);
  EXPECT_TRUE(region_equals(covered, {32, 0, 32, 32}, fixture_terrain_color(0)));
}

TEST_F(BaseBitmapsTest, AnOverlayPastTheViewButInsideTheRegionIsDrawn) {
  bare_board(30, 10, grid_squares);
  view_width = 100;  // a region wider than the view, as the back map and the whole board draw
  add_overlay("EAST.BMP", 250, 0, position_picture(40, 40));
  const WBitmap picture = draw_region(cell(0, 0), 2, 12, 400, 100);
  EXPECT_EQ(pixel(picture, 250, 0), at(0, 0));
  EXPECT_EQ(pixel(picture, 289, 39), at(39, 39));
}

// ---- loading, with the status window --------------------------------------------------

TEST_F(BaseBitmapsTest, OnlyTheZoomLevelsWithAFileGetABaseBitmap) {
  ASSERT_TRUE(position_picture(60, 40).save(file_in_home("SET1-Z2.BMP"), 24));
  std::ofstream(home / "SET1-Z3.BMP") << "not a bitmap";
  symbol_set_state set;
  for (WBitmap& bitmap : set.base_bitmaps) bitmap = position_picture(5, 5);
  int shown = 0;
  seam.on_modeless("load_base_map_status_form", [&](FormDriver& form) {
    ++shown;
    EXPECT_EQ(form.caption(), "Loading Base Board/Map Bitmap");
    EXPECT_EQ(form["label_2"].text(), "Bitmap:  Zoom 2");
  });
  picture_loader pictures(picture_budget);
  load_base_bitmaps_with_status(file_in_home("SET1.SET"), set, pictures, {0, 0});
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(pictures.refused().empty());  // the undecodable one is not refused for its size
  EXPECT_TRUE(set.base_bitmaps[0].empty());
  EXPECT_EQ(set.base_bitmaps[1].size(), (WSize{60, 40}));
  EXPECT_EQ(set.base_bitmaps[1].pixel(30, 20), at(30, 20));
  EXPECT_TRUE(set.base_bitmaps[2].empty());  // could not be decoded
}

TEST_F(BaseBitmapsTest, WithoutAnyFileTheBitmapsAreEmptiedAndNoWindowOpens) {
  symbol_set_state set;
  for (WBitmap& bitmap : set.base_bitmaps) bitmap = position_picture(5, 5);
  picture_loader pictures(picture_budget);
  load_base_bitmaps_with_status(file_in_home("NONE.SET"), set, pictures, {0, 0});
  for (const WBitmap& bitmap : set.base_bitmaps) EXPECT_TRUE(bitmap.empty());
}

TEST_F(BaseBitmapsTest, TheStatusWindowMarksEachLineAsItsBitmapLoads) {
  load_base_map_status_form form;
  ASSERT_TRUE(form.create_form(nullptr));
  EXPECT_EQ(form.text(), "Loading Base Board/Map Bitmap");
  EXPECT_EQ(form.name(), "load_base_map_status_form");
  EXPECT_EQ(form.label_1->text(), "Bitmap:  Zoom 1");
  EXPECT_EQ(form.label_3->text(), "Bitmap:  Zoom 3");
  EXPECT_EQ(form.label_4->text(),
            "Loading in Base Bitmaps used for the board/map.  Please be patient - large bitmap files may take a "
            "minute or more to load.");
  EXPECT_EQ(form.label_1->font(), "10.MS Sans Serif.Bold");
  EXPECT_EQ(form.font(), "8.MS Sans Serif.Bold");

  form.begin_loading();
  EXPECT_FALSE(form.pictb_1->visible());
  EXPECT_FALSE(form.pictb_2->visible());
  EXPECT_FALSE(form.pictb_3->visible());
  EXPECT_EQ(form.label_1->fore_color(), blue);

  form.line_loaded(0);
  EXPECT_EQ(form.label_1->fore_color(), navy);
  EXPECT_EQ(form.label_2->fore_color(), blue);
  EXPECT_TRUE(form.pictb_1->visible());
  EXPECT_FALSE(form.pictb_2->visible());

  form.line_loaded(1);
  form.line_loaded(2);
  EXPECT_EQ(form.label_3->fore_color(), navy);
  EXPECT_TRUE(form.pictb_3->visible());
  form.close_window();
  EXPECT_FALSE(form.is_open());
}

// ---- the memory the pictures take --------------------------------------------------------

TEST(PictureBudget, APictureMayBeTwiceWhatItServesAndAMargin) {
  EXPECT_EQ(largest_picture_for({100, 50}), std::uint64_t{(200 + 256) * (100 + 256)});
  EXPECT_EQ(largest_picture_for({0, 50}), 0u);  // unknown: no bound
  EXPECT_EQ(largest_picture_for({100, -1}), 0u);
}

// A whole-board picture serves its board a cell more each way; a board of unknown size
// bounds nothing, and a cell of no size counts as a pixel.
TEST(PictureBudget, AWholeBoardPictureServesItsBoardACellMoreEachWay) {
  struct Case {
    WSize cells;
    int cell_width, cell_height;
    WSize area;
  };
  const Case cases[] = {
      {{16, 12}, 40, 30, {680, 390}},
      {{1, 1}, 16, 16, {32, 32}},
      {{0, 12}, 40, 30, {0, 0}},
      {{16, -1}, 40, 30, {0, 0}},
      {{16, 12}, 0, -5, {17, 13}},
      {{60000, 1}, 1 << 30, 1, {INT32_MAX, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells.width) + " by " + std::to_string(c.cells.height));
    EXPECT_EQ(board_picture_area(c.cells, c.cell_width, c.cell_height), c.area);
  }
  symbol_set_state set;
  set.info[info_symbol_size + 2] = 48;  // no cell of any grid is larger than the square symbol
  EXPECT_EQ(base_bitmap_area({16, 12}, set, 2), (WSize{17 * 48, 13 * 48}));
}

TEST_F(BaseBitmapsTest, PicturesAreRefusedForTheirSizeAndReportedInOneBox) {
  ASSERT_TRUE(write_giant_bmp(home / "GIANT.BMP", 5792, 5792));  // 64 bytes, 134 MB decoded
  ASSERT_TRUE(write_giant_bmp(home / "SMALL.BMP", 100, 100));     // 40,000 bytes decoded
  const WFilePath giant = file_in_home("GIANT.BMP"), small = file_in_home("SMALL.BMP");
  struct Case {
    const char* name;
    WFilePath file;
    std::uint64_t budget;
    WSize serves;
    std::size_t bitmap_limit;
    std::optional<picture_refusal> refused;
  };
  const std::size_t normal = std::size_t(512) << 20;
  const Case cases[] = {
      {"a small picture within everything", small, 40'000, {100, 100}, normal, std::nullopt},
      {"a giant over a board it dwarfs", giant, picture_budget, {640, 480}, normal, picture_refusal::far_larger_than_served},
      {"a giant over a board as large", giant, picture_budget, {4000, 4000}, normal, std::nullopt},
      {"a giant past the budget left", giant, std::uint64_t{100} << 20, {}, normal, picture_refusal::past_budget},
      {"a small picture one byte past the budget", small, 39'999, {}, normal, picture_refusal::past_budget},
      {"a giant past the bitmap limit", giant, picture_budget, {}, std::size_t(64) << 20, picture_refusal::past_bitmap_limit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WBitmap::set_size_limit(c.bitmap_limit);
    picture_loader pictures(c.budget);
    WBitmap bitmap = position_picture(3, 3);
    EXPECT_EQ(pictures.load(c.file, bitmap, c.serves), !c.refused);
    EXPECT_EQ(bitmap.empty(), c.refused.has_value());
    if (c.refused) {
      ASSERT_EQ(pictures.refused().size(), 1u);
      EXPECT_EQ(pictures.refused()[0].why, *c.refused);
      EXPECT_EQ(pictures.left(), c.budget);
    } else {
      EXPECT_TRUE(pictures.refused().empty());
      EXPECT_EQ(pictures.left(), c.budget - picture_bytes(bitmap));
    }
  }
  WBitmap::set_size_limit(std::size_t(512) << 20);

  // Three refusals in one load make one box naming the first.
  picture_loader pictures(std::uint64_t{1} << 20);
  WBitmap bitmap;
  EXPECT_TRUE(pictures.load(small, bitmap));
  EXPECT_FALSE(pictures.load(giant, bitmap, {640, 480}));
  EXPECT_FALSE(pictures.load(giant, bitmap));
  EXPECT_FALSE(pictures.load(file_in_home("NONE.BMP"), bitmap));  // missing: not refused for its size
  EXPECT_FALSE(pictures.load(giant, bitmap));
  seam.answer(1, "Memory Allocation Error");
  pictures.report_refused();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: Bitmap not loaded: GIANT.BMP (5792 x 5792 pixels) is far larger than "
                                   "what it is drawn for.\n\r2 more bitmaps were not loaded either.");
  picture_loader quiet(picture_budget);
  quiet.report_refused();
  EXPECT_EQ(seam.boxes().size(), 1u);
}

TEST_F(BaseBitmapsTest, AWholeSetOfGiantsStaysWithinTheBudget) {
  // Twelve pictures of 134 MB each would pass a budget of 400 MB: the first two fit.
  for (int z = 1; z <= 3; ++z) ASSERT_TRUE(write_giant_bmp(home / ("HOSTILE-Z" + std::to_string(z) + ".BMP"), 5792, 5792));
  symbol_set_state set;
  picture_loader pictures(std::uint64_t{300} << 20);
  load_base_bitmaps_with_status(file_in_home("HOSTILE.SET"), set, pictures, {0, 0});  // no board known
  EXPECT_FALSE(set.base_bitmaps[0].empty());
  EXPECT_FALSE(set.base_bitmaps[1].empty());
  EXPECT_TRUE(set.base_bitmaps[2].empty());
  EXPECT_LE(picture_bytes(set), std::uint64_t{300} << 20);
  ASSERT_EQ(pictures.refused().size(), 1u);
  EXPECT_EQ(pictures.refused()[0].why, picture_refusal::past_budget);
}

// Every load goes by the budget in force: a smaller one set for a scope refuses what the
// program's own admits and names itself in the refusal, and the program's own comes back.
TEST_F(BaseBitmapsTest, TheLoadsGoByTheBudgetInForceUntilItIsPutBack) {
  for (int z = 1; z <= 3; ++z) ASSERT_TRUE(write_giant_bmp(home / ("HOSTILE-Z" + std::to_string(z) + ".BMP"), 2048, 2048));
  const std::uint64_t one_picture = std::uint64_t{2048} * 2048 * 4;  // 16 MB decoded
  const WFilePath set_file = file_in_home("HOSTILE.SET");
  ASSERT_EQ(picture_budget_in_force(), picture_budget);
  {
    const PictureBudgetScope scope(std::uint64_t{20} << 20);
    EXPECT_EQ(picture_budget_in_force(), std::uint64_t{20} << 20);
    symbol_set_state set;
    load_base_bitmaps(set_file, set, nullptr, {0, 0});  // no loader given: the budget in force
    EXPECT_EQ(picture_bytes(set.base_bitmaps[0]), one_picture);
    EXPECT_TRUE(set.base_bitmaps[1].empty());
    EXPECT_TRUE(set.base_bitmaps[2].empty());

    picture_loader pictures(picture_budget_in_force());
    WBitmap first, second;
    EXPECT_TRUE(pictures.load(file_in_home("HOSTILE-Z1.BMP"), first));
    EXPECT_FALSE(pictures.load(file_in_home("HOSTILE-Z2.BMP"), second));
    seam.answer(1, "Memory Allocation Error");
    pictures.report_refused();
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].text,
              "Error Code: Bitmap not loaded: HOSTILE-Z2.BMP (2048 x 2048 pixels) would take the bitmaps past 20 MB.");
  }
  EXPECT_EQ(picture_budget_in_force(), picture_budget);
  symbol_set_state set;
  load_base_bitmaps(set_file, set, nullptr, {0, 0});
  for (const WBitmap& bitmap : set.base_bitmaps) EXPECT_EQ(picture_bytes(bitmap), one_picture);
}

}  // namespace
