// The arithmetic of the printouts: scale, pages, the preview's grid and the list pages.
#include <gtest/gtest.h>

#include "extras/print_lists.h"
#include "extras/print_state.h"

namespace {

TEST(PageArithmetic, SliderPositionsGiveTheirScale) {
  const struct {
    int position;
    float scale;
  } cases[] = {{15, 1.0f}, {16, 2.0f}, {30, 16.0f}, {14, 0.5f}, {1, 1.0f / 15.0f}, {0, 1.0f / 16.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(print_scale_factor(c.position), c.scale) << c.position;
}

TEST(PageArithmetic, ImagePixelsPerPageShrinkWithScaleAndAspect) {
  // 8 inches at 300 dpi: 2400 dots.
  EXPECT_EQ(printed_page_dots(8000, 300), 2400);
  EXPECT_EQ(printed_page_dots(10500, 300), 3150);
  const struct {
    int position, aspect, pixels;
  } cases[] = {
      {15, 10, 2400},   // 1:1
      {16, 10, 1200},   // twice as large: half as many pixels
      {14, 10, 4800},   // half as large
      {1, 10, 36000},   // a fifteenth
      {15, 20, 1200},   // stretched to twice the width
      {15, 5, 4800},
  };
  for (const auto& c : cases)
    EXPECT_EQ(page_image_pixels(2400, print_scale_factor(c.position), c.aspect), c.pixels)
        << "position " << c.position << ", aspect " << c.aspect;
}

TEST(PageArithmetic, NoPageSideOrCountFallsToZero) {
  // A resolution so low that a page holds no dot, and a scale that shrinks it below one
  // pixel, still leave a page of one: nothing divides by zero.
  EXPECT_EQ(printed_page_dots(8000, 0), 1);
  EXPECT_EQ(printed_page_dots(500, 1), 1);
  EXPECT_EQ(page_image_pixels(1, print_scale_factor(30), 50), 1);
  EXPECT_EQ(count_pages(100, 100, 0, 0), (page_count{100, 100}));
  // A page of one pixel over a very large board: the count stops at the largest int, and the
  // preview draws no more outlines than it has pixels.
  const page_count huge = count_pages(6000000, 6000000, 1, 1);
  EXPECT_EQ(huge.total(), 2147483647);
  EXPECT_EQ(preview_layout({210, 160}, 6000000, 6000000, 1, 1, 8, 10, huge).pages.size(), 210u * 160u);
}

TEST(PageArithmetic, ImagesExactlyOneAndTwoPagesWide) {
  const struct {
    int width, page, across;
  } cases[] = {{800, 800, 1}, {801, 800, 2}, {1600, 800, 2}, {1601, 800, 3}, {1, 800, 1}};
  for (const auto& c : cases) EXPECT_EQ(count_pages(c.width, 10, c.page, 10).across, c.across) << c.width;
  EXPECT_EQ(count_pages(1600, 2401, 800, 1200), (page_count{2, 3}));
  EXPECT_EQ(count_pages(1600, 2401, 800, 1200).total(), 6);
}

TEST(PageArithmetic, PreviewGridIsCentredWithAFivePixelBorder) {
  // A frame of 210 by 160: 200 by 150 to draw in. Two pages across and one down of a page
  // 2400 by 3150 dots: f = min(100 / 2400, 150 / 3150) = 1/24, a page 100 by 131.25.
  const page_preview p = preview_layout({210, 160}, 1500, 700, 1000, 1000, 2400, 3150, {2, 1});
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.pages[0], (WRect{5, 14, 100, 131}));
  EXPECT_EQ(p.pages[1], (WRect{105, 14, 100, 131}));
  // The image: 1.5 pages wide, 0.7 of a page high.
  EXPECT_EQ(p.image, (WRect{5, 14, 150, 91}));
}

TEST(ListLayout, LinesAndPages) {
  // 10.5 printable inches: 3500 / 60 = 58 rows, 52 of them used.
  EXPECT_EQ(list_lines_per_page(10500), 52);
  EXPECT_EQ(list_lines_per_page(9000), 44);
  // 44 lines: page 1 holds 19 class entries (rows 5 to 41), later pages 20 (rows 3 to 41).
  const struct {
    int entries, first_row, pages;
  } cases[] = {{0, 5, 1}, {19, 5, 1}, {20, 5, 2}, {39, 5, 2}, {40, 5, 3},
               {60, 5, 4},  // not the 3 of 122 rows over 41 lines a page: a page holds whole entries
               {19, 6, 1}, {20, 6, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(list_page_count(c.entries, c.first_row, 44), c.pages) << c.entries << " from row " << c.first_row;
}

}  // namespace
