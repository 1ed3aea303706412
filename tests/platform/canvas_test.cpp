// Canvases: raster operations, stretching, sprites, clipping, pens, polygons, text in a
// box, window surfaces and their mouse events, cursors. Fixtures are flat colours, so
// every expected pixel follows from the geometry; text is checked for presence only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wcanvas.h"
#include "platform/wcontrols.h"
#include "platform/work_bands.h"
#include "tests/platform/event_helpers.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"

namespace {

// Colours whose bits overlap in part, so AND, OR and invert each give a colour of their own.
constexpr WColor kGround(0xF0, 0x0F, 0xAA);
constexpr WColor kSource(0x3C, 0xC3, 0x66);
constexpr WColor kWhite(255, 255, 255);
constexpr WColor kBlack(0, 0, 0);
constexpr WColor kRed(255, 0, 0);
constexpr WColor kGreen(0, 160, 0);
constexpr WColor kBlue(0, 0, 255);
constexpr WColor kYellow(255, 255, 0);

WBitmap flat(int width, int height, WColor color) {
  WBitmap b;
  EXPECT_TRUE(b.create(width, height));
  b.fill(color);
  return b;
}

// The pixels of the picture outside a rectangle that still have the colour.
int count_outside(const WBitmap& b, const WRect& rect, WColor color) {
  return count(b, {0, 0, b.width(), b.height()}, color) - count(b, rect, color);
}

const char* op_name(WRasterOp op) {
  switch (op) {
    case WRasterOp::Copy: return "copy";
    case WRasterOp::And: return "and";
    case WRasterOp::Or: return "or";
    case WRasterOp::Invert: return "invert";
  }
  return "?";
}

}  // namespace

// ---- Raster operations and stretching ---------------------------------------------------

TEST(Canvas, EachRasterOperationCombinesExactlyWithAndWithoutStretching) {
  struct Case {
    WRasterOp op;
    bool stretched;
    WColor expected;
  };
  const Case cases[] = {
      {WRasterOp::Copy, false, kSource},
      {WRasterOp::And, false, WColor(0x30, 0x03, 0x22)},
      {WRasterOp::Or, false, WColor(0xFC, 0xCF, 0xEE)},
      {WRasterOp::Invert, false, WColor(0x0F, 0xF0, 0x55)},
      {WRasterOp::Copy, true, kSource},
      {WRasterOp::And, true, WColor(0x30, 0x03, 0x22)},
      {WRasterOp::Or, true, WColor(0xFC, 0xCF, 0xEE)},
      {WRasterOp::Invert, true, WColor(0x0F, 0xF0, 0x55)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(op_name(c.op)) + (c.stretched ? " stretched" : ""));
    WBitmap target = flat(20, 20, kGround);
    WBitmap source = flat(4, 4, kSource);
    WCanvas canvas;
    canvas.bind(target);
    const WRect to{5, 6, 8, 6};
    if (c.stretched) canvas.stretch(to, source, {1, 1, 2, 2}, c.op);
    else canvas.copy({5, 6, 4, 4}, source, {0, 0}, c.op);
    WRect changed = c.stretched ? to : WRect{5, 6, 4, 4};
    EXPECT_TRUE(region_equals(target, changed, c.expected));
    EXPECT_EQ(count_outside(target, changed, kGround), 400 - changed.width * changed.height);
    dump_on_failure(target, op_name(c.op));
  }
}

TEST(Canvas, StretchingTakesTheNearestSourcePixel) {
  // A row of red, green and blue pixels, stretched and shrunk along x.
  WBitmap strip;
  ASSERT_TRUE(strip.create(3, 1));
  strip.set_pixel(0, 0, kRed);
  strip.set_pixel(1, 0, kGreen);
  strip.set_pixel(2, 0, kBlue);
  struct Case {
    int width;
    std::vector<WColor> expected;
  };
  const Case cases[] = {
      {3, {kRed, kGreen, kBlue}},
      {6, {kRed, kRed, kGreen, kGreen, kBlue, kBlue}},
      {7, {kRed, kRed, kGreen, kGreen, kGreen, kBlue, kBlue}},
      {2, {kRed, kBlue}},
      {1, {kGreen}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    WBitmap target = flat(10, 3, kWhite);
    WCanvas canvas;
    canvas.bind(target);
    canvas.stretch({1, 1, c.width, 1}, strip, {0, 0, 3, 1});
    for (int x = 0; x < c.width; ++x) EXPECT_EQ(target.pixel(1 + x, 1), c.expected[x]) << "x " << x;
    EXPECT_EQ(target.pixel(1 + c.width, 1), kWhite);
    EXPECT_EQ(target.pixel(0, 1), kWhite);
  }

  // Quarters of a 2 by 2 picture become 3 by 2 blocks, and come back when shrunk.
  WBitmap quarters;
  ASSERT_TRUE(quarters.create(2, 2));
  quarters.set_pixel(0, 0, kRed);
  quarters.set_pixel(1, 0, kGreen);
  quarters.set_pixel(0, 1, kBlue);
  quarters.set_pixel(1, 1, kYellow);
  WBitmap big = flat(6, 4, kWhite);
  WCanvas canvas;
  canvas.bind(big);
  canvas.stretch({0, 0, 6, 4}, quarters, {0, 0, 2, 2});
  EXPECT_TRUE(region_equals(big, {0, 0, 3, 2}, kRed));
  EXPECT_TRUE(region_equals(big, {3, 0, 3, 2}, kGreen));
  EXPECT_TRUE(region_equals(big, {0, 2, 3, 2}, kBlue));
  EXPECT_TRUE(region_equals(big, {3, 2, 3, 2}, kYellow));
  WBitmap small = flat(2, 2, kWhite);
  canvas.bind(small);
  canvas.stretch({0, 0, 2, 2}, big, {0, 0, 6, 4});
  EXPECT_TRUE(region_equals(small, {0, 0, 2, 2}, quarters, {0, 0}));
}

TEST(Canvas, AMaskThenItsSymbolLeavesTheGroundWhereTheMaskIsWhite) {
  // The mask is black where the symbol shows and white around it; the symbol is black
  // around its shape. Mask first with AND, then the symbol with OR.
  const WColor ground(0, 0xC0, 0x40), shape(0x80, 0x00, 0x80);
  WBitmap mask = flat(8, 8, kWhite);
  mask.fill_rect({2, 2, 4, 3}, kBlack);
  WBitmap symbol = flat(8, 8, kBlack);
  symbol.fill_rect({2, 2, 4, 3}, shape);

  WBitmap board = flat(16, 16, ground);
  WCanvas canvas;
  canvas.bind(board);
  canvas.copy({4, 4, 8, 8}, mask, {0, 0}, WRasterOp::And);
  canvas.copy({4, 4, 8, 8}, symbol, {0, 0}, WRasterOp::Or);
  EXPECT_TRUE(region_equals(board, {6, 6, 4, 3}, shape));
  EXPECT_EQ(count(board, {0, 0, 16, 16}, ground), 16 * 16 - 4 * 3);
  dump_on_failure(board, "sprite");

  // Without the mask the shape would mix with the ground.
  WBitmap unmasked = flat(16, 16, ground);
  canvas.bind(unmasked);
  canvas.copy({4, 4, 8, 8}, symbol, {0, 0}, WRasterOp::Or);
  EXPECT_EQ(unmasked.pixel(6, 6), WColor(0x80, 0xC0, 0xC0));
}

TEST(Canvas, AMaskedCopyInOneStepGivesWhatTheTwoCopiesGive) {
  // Mask and symbol with patterns of their own, so that any pixel taken from the wrong
  // place or combined the wrong way shows.
  WBitmap mask, symbol;
  ASSERT_TRUE(mask.create(10, 9));
  ASSERT_TRUE(symbol.create(12, 7));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 10; ++x) mask.set_pixel(x, y, (x + y) % 3 == 0 ? kWhite : kBlack);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 12; ++x) symbol.set_pixel(x, y, WColor(x * 20, y * 30, 0x40));
  struct masked_case {
    const char* name;
    WRect to;
    WPoint mask_at, symbol_at;
    bool clip;
  };
  const masked_case cases[] = {
      {"same block", {3, 3, 6, 5}, {0, 0}, {0, 0}, false},
      {"other points in each source", {2, 4, 5, 4}, {4, 3}, {6, 2}, false},
      {"the symbol runs out first", {1, 1, 9, 8}, {0, 0}, {5, 1}, false},
      {"the mask runs out first", {1, 1, 9, 8}, {4, 4}, {0, 0}, false},
      {"negative source points", {5, 5, 6, 6}, {-2, -1}, {-3, 0}, false},
      {"past the target's edge", {14, 13, 8, 8}, {0, 0}, {0, 0}, false},
      {"clipped", {2, 2, 9, 7}, {1, 0}, {2, 0}, true},
  };
  for (const masked_case& c : cases) {
    WBitmap two = flat(18, 16, kGround), one = flat(18, 16, kGround);
    WCanvas canvas;
    canvas.bind(two);
    if (c.clip) canvas.clip({4, 3, 4, 5});
    canvas.copy(c.to, mask, c.mask_at, WRasterOp::And);
    canvas.copy(c.to, symbol, c.symbol_at, WRasterOp::Or);
    canvas.bind(one);
    if (c.clip) canvas.clip({4, 3, 4, 5});
    canvas.copy_masked(c.to, mask, c.mask_at, symbol, c.symbol_at);
    int differ = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 18; ++x) differ += one.pixel(x, y) != two.pixel(x, y);
    EXPECT_EQ(differ, 0) << c.name;
    EXPECT_NE(count(one, {0, 0, 18, 16}, kGround), 18 * 16) << c.name << ": something must be drawn";
  }
}

TEST(Canvas, ABitmapsRevisionChangesWithEveryDrawingAndOnlyThen) {
  WBitmap b = flat(20, 20, kGround);
  const WBitmap symbol = flat(4, 4, kSource);
  WCanvas canvas;
  canvas.bind(b);
  std::int64_t seen = b.revision();
  const auto changed = [&] {
    const std::int64_t now = b.revision();
    const bool different = now != seen;
    seen = now;
    return different;
  };
  (void)b.pixel(3, 3);
  (void)canvas.size();
  EXPECT_FALSE(changed()) << "reading";
  canvas.copy({1, 1, 4, 4}, symbol, {0, 0});
  EXPECT_TRUE(changed()) << "block copy";
  canvas.copy_masked({1, 1, 4, 4}, symbol, {0, 0}, symbol, {0, 0});
  EXPECT_TRUE(changed()) << "masked copy";
  canvas.fill_rect({0, 0, 3, 3}, kRed);
  EXPECT_TRUE(changed()) << "fill";
  canvas.set_pen(WPen(kBlue, 1));
  canvas.line({0, 10}, {15, 10});
  EXPECT_TRUE(changed()) << "line";
  canvas.text_in_box({0, 0, 20, 20}, "Ab", AlignLeft);
  EXPECT_TRUE(changed()) << "text";
  b.set_pixel(2, 2, kWhite);
  EXPECT_TRUE(changed()) << "pixel";
  WBitmap other = flat(20, 20, kGround);
  b = other;
  EXPECT_TRUE(changed()) << "assigned";
}

TEST(Canvas, CopiesWithinOneCanvasMayOverlap) {
  // A gradient of 20 columns, moved 5 to the right onto itself, as a scroll does.
  WBitmap strip;
  ASSERT_TRUE(strip.create(20, 3));
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 3; ++y) strip.set_pixel(x, y, WColor(x * 10, 0, 0));
  WCanvas canvas;
  canvas.bind(strip);
  canvas.copy({5, 0, 15, 3}, canvas, {0, 0});
  for (int x = 0; x < 20; ++x) EXPECT_EQ(strip.pixel(x, 1), WColor((x < 5 ? x : x - 5) * 10, 0, 0)) << x;
  // And back to the left, the other direction of overlap.
  canvas.copy({0, 0, 15, 3}, strip, {5, 0});
  for (int x = 0; x < 15; ++x) EXPECT_EQ(strip.pixel(x, 2), WColor(x * 10, 0, 0)) << x;
}

TEST(Canvas, BlocksCopyBetweenCanvasesAndOnlyFromPixelsTheSourceHas) {
  WBitmap from = flat(6, 6, kSource);
  WBitmap to = flat(12, 12, kGround);
  WCanvas source, target;
  source.bind(from);
  target.bind(to);
  // The block asks for 4 pixels past the source's right and bottom edges: those stay.
  target.copy({2, 2, 8, 8}, source, {2, 2});
  EXPECT_TRUE(region_equals(to, {2, 2, 4, 4}, kSource));
  EXPECT_EQ(count(to, {0, 0, 12, 12}, kSource), 16);
  // A stretch from a canvas, and one that reaches past its source.
  target.stretch({0, 0, 12, 2}, source, {0, 0, 6, 1});
  EXPECT_TRUE(region_equals(to, {0, 0, 12, 2}, kSource));
  to.fill(kGround);
  target.stretch({0, 0, 12, 1}, source, {3, 0, 6, 1});
  EXPECT_TRUE(region_equals(to, {0, 0, 6, 1}, kSource));
  EXPECT_TRUE(region_equals(to, {6, 0, 6, 1}, kGround));
}

TEST(Canvas, InvertingTurnsEachPixelToItsOppositeAndBack) {
  WBitmap b = flat(10, 10, kGround);
  b.set_pixel(4, 4, kRed);
  WCanvas canvas;
  canvas.bind(b);
  canvas.invert({2, 2, 5, 5});
  EXPECT_EQ(b.pixel(2, 2), WColor(0x0F, 0xF0, 0x55));
  EXPECT_EQ(b.pixel(4, 4), WColor(0, 255, 255));
  EXPECT_EQ(b.pixel(7, 7), kGround);
  canvas.invert({2, 2, 5, 5});
  EXPECT_EQ(b.pixel(4, 4), kRed);
  EXPECT_EQ(count(b, {0, 0, 10, 10}, kGround), 99);
}

TEST(Canvas, AnUnboundCanvasOrAnEmptyBitmapDrawsNothing) {
  WCanvas canvas;
  EXPECT_FALSE(canvas.bound());
  EXPECT_EQ(canvas.size(), (WSize{0, 0}));
  WBitmap source = flat(4, 4, kRed);
  canvas.fill_rect({0, 0, 5, 5}, kRed);
  canvas.copy({0, 0, 4, 4}, source, {0, 0});
  canvas.text(0, 0, "Text");
  WBitmap empty;
  canvas.bind(empty);
  canvas.fill_rect({0, 0, 5, 5}, kRed);
  canvas.line({0, 0}, {5, 5});
  EXPECT_TRUE(empty.empty());
  // An empty source gives nothing either.
  WBitmap target = flat(5, 5, kWhite);
  canvas.bind(target);
  canvas.copy({0, 0, 5, 5}, empty, {0, 0});
  canvas.stretch({0, 0, 5, 5}, empty, {0, 0, 2, 2});
  EXPECT_EQ(count(target, {0, 0, 5, 5}, kWhite), 25);
  EXPECT_EQ(canvas.size(), (WSize{5, 5}));
  canvas.unbind();
  EXPECT_FALSE(canvas.bound());
}

TEST(Canvas, FarCoordinatesNeitherOverflowNorDrawWhereTheyShouldNot) {
  // Positions and sizes from a damaged file may be anything.
  const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
  WBitmap b = flat(8, 8, kWhite);
  WBitmap source = flat(4, 4, kRed);
  WCanvas canvas;
  canvas.bind(b);
  canvas.set_pen(WPen(kBlack, big));
  canvas.copy({big - 2, big - 2, big, big}, source, {small, small});
  canvas.copy({0, 0, 8, 8}, source, {big - 1, big - 1});
  canvas.copy({small, small, big, big}, source, {0, 0});
  canvas.fill_rect({small, small, big, big}, kRed);
  canvas.line({big, big}, {small, big});
  canvas.rectangle({big - 1, 0, big, big});
  canvas.text(big, big, "far");
  canvas.text_in_box({big - 10, 0, big, big}, "far", AlignLeft);
  canvas.invert({big - 1, big - 1, 5, 5});
  EXPECT_EQ(count(b, {0, 0, 8, 8}, kWhite), 64);
  // A stretch over a huge target still maps the pixels it reaches.
  canvas.stretch({0, 0, big, big}, source, {0, 0, 1, 1});
  EXPECT_EQ(count(b, {0, 0, 8, 8}, kRed), 64);
}

// ---- Clipping -------------------------------------------------------------------------

TEST(Canvas, ClippingKeepsEveryKindOfDrawingInsideTheRectangle) {
  const WRect clip{5, 5, 10, 10};
  struct Case {
    const char* what;
    void (*draw)(WCanvas&);
  };
  static WBitmap source = flat(40, 40, kSource);
  const Case cases[] = {
      {"fill", [](WCanvas& c) { c.fill_rect({0, 0, 30, 30}, kRed); }},
      {"rectangle", [](WCanvas& c) { c.rectangle({0, 0, 30, 30}); }},
      {"line", [](WCanvas& c) { c.line({0, 10}, {30, 10}); }},
      {"wide line", [](WCanvas& c) {
         c.set_pen(WPen(kRed, 5));
         c.line({0, 0}, {30, 30});
       }},
      {"polygon", [](WCanvas& c) {
         const WPoint points[] = {{0, 0}, {29, 0}, {29, 29}, {0, 29}};
         c.polygon(points);
       }},
      {"ellipse", [](WCanvas& c) { c.ellipse({-10, -10, 50, 50}); }},
      {"text", [](WCanvas& c) {
         c.set_font("24.Arial.Bold");
         c.text(0, 0, "WWWWWWWW");
       }},
      {"text in box", [](WCanvas& c) {
         c.set_font("24.Arial.Bold");
         c.text_in_box({0, 0, 30, 30}, "WWWWWWWW", AlignCenter | AlignVCenter);
       }},
      {"copy", [](WCanvas& c) { c.copy({0, 0, 30, 30}, source, {0, 0}); }},
      {"stretch", [](WCanvas& c) { c.stretch({0, 0, 30, 30}, source, {0, 0, 4, 4}); }},
      {"invert", [](WCanvas& c) { c.invert({0, 0, 30, 30}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WBitmap b = flat(30, 30, kWhite);
    WCanvas canvas;
    canvas.bind(b);
    canvas.set_pen(WPen(kBlue));
    canvas.set_brush(WBrush(kGreen));
    canvas.clip(clip);
    EXPECT_EQ(canvas.clip_rect(), clip);
    c.draw(canvas);
    EXPECT_EQ(count_outside(b, clip, kWhite), 30 * 30 - 100);
    EXPECT_TRUE(differs_from(b, clip, kWhite));
    dump_on_failure(b, c.what);
  }

  // Without the clip the whole canvas is open again; binding anew also lifts it.
  WBitmap b = flat(30, 30, kWhite);
  WCanvas canvas;
  canvas.bind(b);
  canvas.clip(clip);
  canvas.clear_clip();
  canvas.fill_rect({0, 0, 30, 30}, kRed);
  EXPECT_EQ(count(b, {0, 0, 30, 30}, kRed), 900);
  canvas.clip(clip);
  canvas.bind(b);
  EXPECT_FALSE(canvas.clipped());
  EXPECT_EQ(canvas.clip_rect(), (WRect{0, 0, 30, 30}));
}

// ---- Pens, brushes and shapes -------------------------------------------------------------

TEST(Canvas, OnePixelLinesLeaveOutTheirEndPoint) {
  WBitmap b = flat(20, 20, kWhite);
  WCanvas canvas;
  canvas.bind(b);
  canvas.set_pen(WPen(kBlack));
  canvas.line({2, 5}, {12, 5});
  canvas.line({15, 2}, {15, 12});
  EXPECT_TRUE(region_equals(b, {2, 5, 10, 1}, kBlack));
  EXPECT_EQ(b.pixel(12, 5), kWhite);
  EXPECT_TRUE(region_equals(b, {15, 2, 1, 10}, kBlack));
  EXPECT_EQ(b.pixel(15, 12), kWhite);
  EXPECT_EQ(count(b, {0, 0, 20, 20}, kBlack), 20);

  // A line drawn at the bottom of a box from its left edge to its right one stays inside.
  WBitmap box = flat(10, 6, kWhite);
  canvas.bind(box);
  canvas.line({0, 5}, {10, 5});
  canvas.line({9, 0}, {9, 5});
  EXPECT_TRUE(region_equals(box, {0, 5, 10, 1}, kBlack));
  EXPECT_TRUE(region_equals(box, {9, 0, 1, 6}, kBlack));
  EXPECT_EQ(count(box, {0, 0, 10, 6}, kBlack), 15);
}

TEST(Canvas, WideSolidPensCoverTheirWidthAcrossTheLine) {
  struct Case {
    int width;
    int first_row, rows;  // the rows a horizontal line at y 20 covers
  };
  const Case cases[] = {{1, 20, 1}, {3, 19, 3}, {5, 18, 5}, {7, 17, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    WBitmap b = flat(60, 40, kWhite);
    WCanvas canvas;
    canvas.bind(b);
    canvas.set_pen(WPen(kRed, c.width));
    canvas.line({10, 20}, {50, 20});
    // Across the middle of the line: exactly its width.
    EXPECT_TRUE(region_equals(b, {30, c.first_row, 1, c.rows}, kRed));
    EXPECT_EQ(count(b, {30, 0, 1, 40}, kRed), c.rows);
    // And a vertical one likewise across x.
    b.fill(kWhite);
    canvas.line({30, 5}, {30, 35});
    EXPECT_EQ(count(b, {0, 20, 60, 1}, kRed), c.rows);
    EXPECT_TRUE(region_equals(b, {30 - c.width / 2, 20, c.rows, 1}, kRed));
    dump_on_failure(b, std::to_string(c.width));
  }
}

TEST(Canvas, StyledPensDrawBrokenLinesOnePixelWide) {
  const WPenStyle styles[] = {WPenStyle::Dash, WPenStyle::Dot, WPenStyle::DashDot, WPenStyle::DashDotDot};
  std::vector<int> counts;
  for (WPenStyle style : styles) {
    SCOPED_TRACE(static_cast<int>(style));
    WBitmap b = flat(110, 9, kWhite);
    WCanvas canvas;
    canvas.bind(b);
    canvas.set_transparent(true);
    canvas.set_pen(WPen(kBlue, 1, style));
    canvas.line({5, 4}, {105, 4});
    int on = count(b, {5, 4, 100, 1}, kBlue);
    EXPECT_GT(on, 10);
    EXPECT_LT(on, 90);
    EXPECT_EQ(count(b, {0, 0, 110, 9}, kBlue), on);  // nothing off the line
    EXPECT_EQ(b.pixel(5, 4), kBlue);                 // every pattern starts with a mark
    counts.push_back(on);

    // With an opaque background the gaps take the background colour.
    b.fill(kWhite);
    canvas.set_transparent(false);
    canvas.set_background_color(kYellow);
    canvas.line({5, 4}, {105, 4});
    EXPECT_EQ(count(b, {5, 4, 100, 1}, kBlue), on);
    EXPECT_EQ(count(b, {5, 4, 100, 1}, kYellow), 100 - on);
  }
  EXPECT_NE(counts[0], counts[1]);  // dashes are longer than dots

  // A styled pen wider than one pixel draws solid; a null pen draws nothing.
  WBitmap b = flat(40, 9, kWhite);
  WCanvas canvas;
  canvas.bind(b);
  canvas.set_pen(WPen(kBlue, 3, WPenStyle::Dot));
  canvas.line({5, 4}, {35, 4});
  EXPECT_TRUE(region_equals(b, {6, 3, 28, 3}, kBlue));
  b.fill(kWhite);
  canvas.set_pen(WPen::none());
  canvas.line({5, 4}, {35, 4});
  canvas.outline_rect({2, 2, 30, 5});
  EXPECT_EQ(count(b, {0, 0, 40, 9}, kWhite), 40 * 9);
}

TEST(Canvas, ARectangleFillsWithTheBrushInsideAnOutlineOfThePen) {
  WBitmap b = flat(20, 20, kWhite);
  WCanvas canvas;
  canvas.bind(b);
  canvas.set_pen(WPen(kBlue));
  canvas.set_brush(WBrush(kYellow));
  canvas.rectangle({5, 4, 10, 8});
  EXPECT_TRUE(region_equals(b, {5, 4, 10, 1}, kBlue));
  EXPECT_TRUE(region_equals(b, {5, 11, 10, 1}, kBlue));
  EXPECT_TRUE(region_equals(b, {5, 4, 1, 8}, kBlue));
  EXPECT_TRUE(region_equals(b, {14, 4, 1, 8}, kBlue));
  EXPECT_TRUE(region_equals(b, {6, 5, 8, 6}, kYellow));
  EXPECT_EQ(count_outside(b, {5, 4, 10, 8}, kWhite), 400 - 80);

  // A null brush leaves the inside; a fill has no outline.
  b.fill(kWhite);
  canvas.set_brush(WBrush::none());
  canvas.rectangle({5, 4, 10, 8});
  EXPECT_TRUE(region_equals(b, {6, 5, 8, 6}, kWhite));
  EXPECT_EQ(count(b, {0, 0, 20, 20}, kBlue), 2 * 10 + 2 * 6);
  canvas.fill_rect({0, 0, 5, 5});  // null brush: nothing
  EXPECT_EQ(b.pixel(0, 0), kWhite);
  canvas.set_brush(WBrush(kGreen));
  canvas.fill_rect({0, 0, 3, 3});
  EXPECT_TRUE(region_equals(b, {0, 0, 3, 3}, kGreen));
  EXPECT_EQ(b.pixel(3, 3), kWhite);
}

TEST(Canvas, APolygonFillsInAlternateModeAndAnEllipseStaysInItsBox) {
  // A pentagram: its five points overlap once and its middle twice, so the middle stays empty.
  WBitmap b = flat(100, 100, kWhite);
  WCanvas canvas;
  canvas.bind(b);
  canvas.set_pen(WPen(kBlack));
  canvas.set_brush(WBrush(kRed));
  std::vector<WPoint> star;
  const double pi = std::acos(-1.0);
  for (int k = 0; k < 5; ++k) {
    double angle = -pi / 2 + k * 4 * pi / 5;
    star.push_back({50 + static_cast<int>(std::lround(40 * std::cos(angle))),
                    50 + static_cast<int>(std::lround(40 * std::sin(angle)))});
  }
  canvas.polygon(star);
  EXPECT_TRUE(region_equals(b, {46, 48, 9, 7}, kWhite));  // the middle
  EXPECT_EQ(b.pixel(50, 20), kRed);                       // the top point
  EXPECT_EQ(b.pixel(20, 42), kRed);                       // the left point
  EXPECT_EQ(b.pixel(50, 5), kWhite);                      // beyond the top point
  dump_on_failure(b, "pentagram");

  b.fill(kWhite);
  canvas.ellipse({10, 20, 40, 30});
  EXPECT_EQ(b.pixel(30, 35), kRed);
  for (WPoint corner : {WPoint{10, 20}, WPoint{49, 20}, WPoint{10, 49}, WPoint{49, 49}})
    EXPECT_EQ(b.pixel(corner.x, corner.y), kWhite);
  EXPECT_EQ(count_outside(b, {10, 20, 40, 30}, kWhite), 100 * 100 - 40 * 30);
  EXPECT_EQ(b.pixel(10, 35), kBlack);  // the outline touches the box's sides
  EXPECT_EQ(b.pixel(30, 20), kBlack);
}

TEST(Canvas, APolylineJoinsItsPointsInOrder) {
  WBitmap b = flat(30, 30, kWhite);
  WCanvas canvas;
  canvas.bind(b);
  canvas.set_pen(WPen(kGreen));
  const WPoint path[] = {{2, 2}, {20, 2}, {20, 20}};
  canvas.polyline(path);
  EXPECT_TRUE(region_equals(b, {2, 2, 19, 1}, kGreen));
  EXPECT_TRUE(region_equals(b, {20, 2, 1, 18}, kGreen));
  EXPECT_EQ(b.pixel(20, 20), kWhite);  // the last point is left out
  EXPECT_EQ(b.pixel(2, 20), kWhite);   // not closed
}

// ---- Text -------------------------------------------------------------------------------

TEST(Canvas, TextInABoxLandsInThePartOfTheBoxItsAlignmentNames) {
  // A box of three by three cells; a short text fits in one cell.
  const WRect box{10, 10, 150, 60};
  const int cell_width = 50, cell_height = 20;
  const struct {
    unsigned align;
    int column, row;
  } cases[] = {
      {AlignLeft | AlignTop, 0, 0},      {AlignCenter | AlignTop, 1, 0},      {AlignRight | AlignTop, 2, 0},
      {AlignLeft | AlignVCenter, 0, 1},  {AlignCenter | AlignVCenter, 1, 1},  {AlignRight | AlignVCenter, 2, 1},
      {AlignLeft | AlignBottom, 0, 2},   {AlignCenter | AlignBottom, 1, 2},   {AlignRight | AlignBottom, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("alignment " + std::to_string(c.align));
    WBitmap b = flat(170, 80, kWhite);
    WCanvas canvas;
    canvas.bind(b);
    canvas.set_font("10.Arial.Bold");
    canvas.set_text_color(kBlue);
    canvas.set_transparent(true);
    canvas.text_in_box(box, "Mm", c.align);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column) {
        WRect part{box.left + column * cell_width, box.top + row * cell_height, cell_width, cell_height};
        bool text_here = differs_from(b, part, kWhite);
        // The named cell has the text; the cells of the other columns and rows have none.
        if (column == c.column && row == c.row) {
          EXPECT_TRUE(text_here) << "cell " << column << "," << row;
        }
        if (column != c.column && row != c.row) {
          EXPECT_FALSE(text_here) << "cell " << column << "," << row;
        }
      }
    EXPECT_EQ(count_outside(b, box, kWhite), 170 * 80 - 150 * 60);
    dump_on_failure(b, "align" + std::to_string(c.align));
  }
}

TEST(Canvas, TextShowsOnItsBackgroundUnlessTransparentAndIsCutAtTheBox) {
  const WColor paper(200, 220, 240);
  WBitmap b = flat(120, 40, paper);
  WCanvas canvas;
  canvas.bind(b);
  canvas.set_font("10.MS Sans Serif");
  canvas.set_text_color(kBlack);
  canvas.set_background_color(kYellow);
  canvas.text(4, 4, "Opaque");
  WSize size = canvas.text_size("Opaque");
  EXPECT_GT(count(b, {4, 4, size.width, size.height}, kYellow), 0);
  EXPECT_GT(count(b, {4, 4, size.width, size.height}, kBlack), 0);
  EXPECT_EQ(count_outside(b, {4, 4, size.width, size.height}, paper), 120 * 40 - size.width * size.height);

  b.fill(paper);
  canvas.set_transparent(true);
  canvas.text(4, 4, "Clear");
  EXPECT_EQ(count(b, {0, 0, 120, 40}, kYellow), 0);
  EXPECT_GT(count(b, {0, 0, 120, 40}, kBlack), 0);

  // A text longer than its box is cut at the box's edges.
  b.fill(paper);
  canvas.text_in_box({10, 10, 30, 12}, "A much longer text than fits", AlignLeft | AlignTop);
  EXPECT_EQ(count_outside(b, {10, 10, 30, 12}, paper), 120 * 40 - 30 * 12);
  EXPECT_TRUE(differs_from(b, {10, 10, 30, 12}, paper));
}

TEST(Canvas, WrappedTextBreaksAtLineFeedsAndBetweenWordsAndStaysInItsBox) {
  const WColor paper(200, 220, 240);
  WCanvas canvas;
  canvas.set_font("10.Arial.Bold");
  canvas.set_text_color(kBlack);
  canvas.set_transparent(true);
  const int line = canvas.text_size("Mm").height;
  const WRect box{10, 10, 100, 4 * line};
  // Text below the first line of the box, and whether anything strayed out of the box.
  const auto second_line_drawn = [&](const WString& text, unsigned align) {
    WBitmap b = flat(120, 4 * line + 20, paper);
    canvas.bind(b);
    canvas.text_in_box(box, text, align);
    EXPECT_EQ(count_outside(b, box, paper), b.width() * b.height() - box.width * box.height) << text.str();
    EXPECT_TRUE(differs_from(b, {box.left, box.top, box.width, line}, paper)) << text.str();
    dump_on_failure(b, "wrap");
    return differs_from(b, {box.left, box.top + line, box.width, 3 * line}, paper);
  };
  // A line feed with its carriage return is one break; without the flag it is one line.
  EXPECT_TRUE(second_line_drawn("Mm\n\rMm", AlignCenter | AlignWordWrap));
  EXPECT_FALSE(second_line_drawn("Mm\n\rMm", AlignCenter));
  // Words past the box's width go on to the next line; a short text stays on one.
  EXPECT_TRUE(second_line_drawn("Many words to wrap in a narrow box", AlignLeft | AlignWordWrap));
  EXPECT_FALSE(second_line_drawn("Mm", AlignLeft | AlignWordWrap));
}

TEST(Canvas, TextSizeFollowsTheFontAndTheText) {
  WCanvas canvas;
  canvas.set_font("8.MS Sans Serif");
  WSize small = canvas.text_size("Sample");
  WSize longer = canvas.text_size("Sample text");
  canvas.set_font("14.MS Sans Serif");
  WSize large = canvas.text_size("Sample");
  EXPECT_EQ(canvas.font(), WString("14.MS Sans Serif"));
  EXPECT_GT(small.width, 0);
  EXPECT_GT(longer.width, small.width);
  EXPECT_EQ(longer.height, small.height);
  EXPECT_GT(large.height, small.height);
  EXPECT_GT(large.width, small.width);
  EXPECT_EQ(canvas.text_size("").width, 0);
}

// ---- A composed scene, kept as a picture to look at -------------------------------------------

TEST(Canvas, AComposedSceneDrawsEveryToolTogether) {
  WBitmap scene = flat(240, 160, WColor(225, 215, 180));
  WCanvas canvas;
  canvas.bind(scene);

  // A hex cell outline filled green, with a river of a dashed pen and a road of a wide one.
  const WPoint hex[] = {{20, 50}, {40, 15}, {80, 15}, {100, 50}, {80, 85}, {40, 85}};
  canvas.set_pen(WPen(WColor(60, 60, 60)));
  canvas.set_brush(WBrush(WColor(120, 190, 90)));
  canvas.polygon(hex);
  canvas.set_transparent(true);
  canvas.set_pen(WPen(kBlue, 1, WPenStyle::DashDot));
  canvas.line({20, 50}, {100, 50});
  canvas.set_pen(WPen(WColor(140, 70, 20), 3));
  canvas.line({60, 15}, {60, 85});

  // A piece: its mask ANDed and its symbol ORed over the cell, then stretched twice as large.
  WBitmap mask = flat(16, 16, kWhite), symbol = flat(16, 16, kBlack);
  mask.fill_rect({2, 2, 12, 12}, kBlack);
  symbol.fill_rect({2, 2, 12, 12}, kRed);
  symbol.fill_rect({5, 5, 6, 6}, kYellow);
  canvas.copy({52, 42, 16, 16}, mask, {0, 0}, WRasterOp::And);
  canvas.copy({52, 42, 16, 16}, symbol, {0, 0}, WRasterOp::Or);
  canvas.stretch({120, 10, 32, 32}, mask, {0, 0, 16, 16}, WRasterOp::And);
  canvas.stretch({120, 10, 32, 32}, symbol, {0, 0, 16, 16}, WRasterOp::Or);

  // A pentagram, an ellipse, a place name in a box, and an inverted selection.
  std::vector<WPoint> star;
  const double pi = std::acos(-1.0);
  for (int k = 0; k < 5; ++k)
    star.push_back({190 + static_cast<int>(std::lround(28 * std::cos(-pi / 2 + k * 4 * pi / 5))),
                    40 + static_cast<int>(std::lround(28 * std::sin(-pi / 2 + k * 4 * pi / 5)))});
  canvas.set_pen(WPen(kBlack));
  canvas.set_brush(WBrush(WColor(250, 200, 0)));
  canvas.polygon(star);
  canvas.set_brush(WBrush(WColor(170, 120, 200)));
  canvas.ellipse({120, 80, 50, 30});
  canvas.set_font("10.Arial.Bold");
  canvas.set_text_color(WColor(128, 0, 0));
  canvas.outline_rect({10, 110, 100, 40});
  canvas.text_in_box({10, 110, 100, 40}, "Harwick", AlignCenter | AlignVCenter);
  canvas.invert({180, 90, 40, 40});

  EXPECT_EQ(scene.pixel(60, 50), kYellow);          // the piece's middle
  EXPECT_EQ(scene.pixel(53, 43), WColor(120, 190, 90));  // the cell through the mask's edge
  EXPECT_EQ(scene.pixel(136, 26), kYellow);         // the stretched piece's middle
  EXPECT_EQ(scene.pixel(190, 42), WColor(225, 215, 180));  // the star's middle stays empty
  EXPECT_TRUE(differs_from(scene, {30, 120, 70, 20}, WColor(225, 215, 180)));
  EXPECT_EQ(scene.pixel(200, 110), WColor(30, 40, 75));  // inverted ground
  std::filesystem::path written = save_png(scene, test_output_folder() / "canvas-scene.png");
  EXPECT_FALSE(written.empty());
}

// ---- Window surfaces ------------------------------------------------------------------

namespace {

const wres::Dialog ID_surface_probe{
    "ID_surface_probe", "Surfaces", "8.MS Sans Serif", 0, 0, 220, 150, wres::Caption | wres::SysMenu,
    {
        {101, wres::Frame, "", 5, 5, 100, 60, 0},
        {102, wres::PictureBox, "", 110, 5, 100, 60, wres::Border},
        {103, wres::Frame, "", 5, 70, 100, 60, wres::Etched},
        {104, wres::CommandButton, "Go", 110, 110, 50, 14, wres::TabStop},
    }};

class surface_probe : public WModelessDialog {
 public:
  surface_probe() {
    connect_form_events();
    bind_controls({{map_frame, 101, "map_frame"},
                   {picture, 102, "picture"},
                   {border_frame, 103, "border_frame"},
                   {go_button, 104, "go_button"}});
  }
  ~surface_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_surface_probe, owner); }

  WFrame* map_frame = nullptr;
  WPictureBox* picture = nullptr;
  WFrame* border_frame = nullptr;
  WCommandButton* go_button = nullptr;
};

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

using Surfaces = OpenFormTest<surface_probe>;

}  // namespace

TEST_F(Surfaces, AMarkDrawnOnTheWindowStaysUntilThePaintDrawsOverIt) {
  WFrame& frame = *form.map_frame;
  QWidget* widget = qt_widget(frame);
  ASSERT_TRUE(widget->isVisible());
  PaintCounter counter(widget);
  int paint_events = 0;
  const WColor view(30, 90, 160);
  // The paint handler copies a saved view over the whole window, as the map view does.
  WBitmap saved_view = flat(frame.width(), frame.height(), view);
  frame.connect(PaintEvent, key_for(this), [&](WObject&, WEventData&) {
    ++paint_events;
    WCanvas window;
    EXPECT_TRUE(window.bind(frame));
    window.copy({0, 0, frame.width(), frame.height()}, saved_view, {0, 0});
    return true;
  });
  frame.repaint_window();
  EXPECT_EQ(paint_events, 1);
  WBitmap shown = surface_copy(frame);
  ASSERT_EQ(shown.size(), (WSize{frame.width(), frame.height()}));
  EXPECT_TRUE(region_equals(shown, {0, 0, shown.width(), shown.height()}, view));

  // A mark straight onto the window: shown at once by a repaint that only copies.
  WCanvas canvas;
  ASSERT_TRUE(canvas.bind(frame));
  EXPECT_EQ(canvas.size(), (WSize{frame.width(), frame.height()}));
  EXPECT_EQ(canvas.window(), &frame);
  int paints_before = counter.paints;
  canvas.set_pen(WPen(kWhite, 3));
  canvas.set_brush(WBrush::none());
  canvas.rectangle({10, 10, 20, 20});
  EXPECT_GT(counter.paints, paints_before);
  EXPECT_EQ(paint_events, 1);  // no PaintEvent for a canvas's own drawing
  shown = surface_copy(frame);
  EXPECT_EQ(shown.pixel(10, 10), kWhite);
  EXPECT_EQ(shown.pixel(20, 20), view);

  // The next paint copies the saved view over the mark.
  frame.repaint_window();
  EXPECT_EQ(paint_events, 2);
  shown = surface_copy(frame);
  EXPECT_TRUE(region_equals(shown, {0, 0, shown.width(), shown.height()}, view));
  dump_on_failure(shown, "after-paint");
}

// The rows of a window drawn on several threads, each through a canvas on its own rows,
// land where the window's canvas would draw them, and show once the window is told.
TEST_F(Surfaces, RowsOfAWindowDrawnOnThreadsShowOnceTold) {
  WFrame& frame = *form.map_frame;
  QWidget* widget = qt_widget(frame);
  PaintCounter counter(widget);
  WCanvas canvas;
  ASSERT_TRUE(canvas.bind(frame));
  canvas.fill_rect({0, 0, frame.width(), frame.height()}, kYellow);
  QApplication::processEvents();
  const int rows_a_band = 7;
  const int bands = (frame.height() + rows_a_band - 1) / rows_a_band;
  std::vector<std::unique_ptr<WCanvas>> parts;
  for (int band = 0; band < bands; ++band) {
    parts.push_back(std::make_unique<WCanvas>());
    parts.back()->bind_rows_of(canvas, band * rows_a_band, rows_a_band);
  }
  const auto colour_of = [](int band) { return band % 2 == 0 ? kRed : kBlack; };
  set_band_threads(4);
  // Each band fills more than its rows: only its own are drawn.
  run_in_bands(bands, [&](int band) {
    parts[static_cast<std::size_t>(band)]->fill_rect({0, band * rows_a_band - 3, frame.width(), rows_a_band + 6}, colour_of(band));
  });
  set_band_threads(0);
  const int paints_before = counter.paints;
  canvas.show_drawn({0, 0, frame.width(), frame.height()});
  EXPECT_GT(counter.paints, paints_before) << "told, the window shows the rows";
  const WBitmap shown = surface_copy(frame);
  for (int band = 0; band < bands; ++band) {
    const int top = band * rows_a_band, height = std::min(rows_a_band, frame.height() - top);
    EXPECT_TRUE(region_equals(shown, {0, top, frame.width(), height}, colour_of(band))) << "band " << band;
  }
  dump_on_failure(shown, "rows-on-threads");
}

TEST_F(Surfaces, APaintThatDrawsPartOfTheWindowLeavesTheRestAsItWas) {
  WFrame& frame = *form.map_frame;
  WCanvas canvas;
  ASSERT_TRUE(canvas.bind(frame));
  canvas.fill_rect({0, 0, frame.width(), frame.height()}, kYellow);
  frame.connect(PaintEvent, key_for(this), [&](WObject&, WEventData&) {
    WCanvas window;
    window.bind(frame);
    window.fill_rect({0, 0, 10, 10}, kRed);
    return true;
  });
  frame.repaint_window();
  WBitmap shown = surface_copy(frame);
  EXPECT_TRUE(region_equals(shown, {0, 0, 10, 10}, kRed));
  EXPECT_EQ(count(shown, {0, 0, shown.width(), shown.height()}, kYellow), shown.width() * shown.height() - 100);
}

TEST_F(Surfaces, ShowingTheWindowPaintsItThroughItsHandler) {
  WFrame& frame = *form.map_frame;
  int paint_events = 0;
  frame.connect(PaintEvent, key_for(this), [&](WObject&, WEventData&) {
    ++paint_events;
    WCanvas window;
    window.bind(frame);
    window.fill_rect({0, 0, 4, 4}, kRed);
    return true;
  });
  form.hide();
  form.show();
  QApplication::processEvents();
  EXPECT_GE(paint_events, 1);
  EXPECT_TRUE(region_equals(surface_copy(frame), {0, 0, 4, 4}, kRed));
}

TEST_F(Surfaces, DrawingOnAnotherWindowFromAPaintHandlerShowsWithoutPaintingIt) {
  // The map view's paint also refreshes the information boxes: a canvas on a second
  // window, used inside the first one's paint.
  WFrame& frame = *form.map_frame;
  WPictureBox& box = *form.picture;
  int box_paints = 0;
  box.connect(PaintEvent, key_for(this), [&](WObject&, WEventData&) {
    ++box_paints;
    return true;
  });
  box.repaint_window();
  box_paints = 0;
  frame.connect(PaintEvent, key_for(this), [&](WObject&, WEventData&) {
    WCanvas other;
    EXPECT_TRUE(other.bind(box));
    other.fill_rect({2, 2, 6, 6}, kBlue);
    return true;
  });
  frame.repaint_window();
  QApplication::processEvents();
  EXPECT_EQ(box_paints, 0);
  EXPECT_TRUE(region_equals(surface_copy(box), {2, 2, 6, 6}, kBlue));
  // The box's own next paint still raises its event.
  box.repaint_window();
  EXPECT_EQ(box_paints, 1);
}

TEST_F(Surfaces, AResizedSurfaceKeepsItsContentAndFillsTheNewAreaWithTheBackground) {
  WFrame& frame = *form.map_frame;
  frame.set_back_color(kGreen);
  WCanvas canvas;
  ASSERT_TRUE(canvas.bind(frame));
  const WSize before = canvas.size();
  canvas.fill_rect({0, 0, before.width, before.height}, kRed);
  frame.resize(before.width + 30, before.height + 20);
  EXPECT_EQ(canvas.size(), (WSize{before.width + 30, before.height + 20}));  // the canvas follows
  WBitmap shown = surface_copy(frame);
  EXPECT_TRUE(region_equals(shown, {0, 0, before.width, before.height}, kRed));
  EXPECT_TRUE(region_equals(shown, {before.width, 0, 30, before.height + 20}, kGreen));
  EXPECT_TRUE(region_equals(shown, {0, before.height, before.width, 20}, kGreen));
  frame.resize(10, 10);
  shown = surface_copy(frame);
  EXPECT_TRUE(region_equals(shown, {0, 0, 10, 10}, kRed));
}

TEST_F(Surfaces, OnlyFramesAndPictureBoxesTakeACanvasAndAnUndrawnFrameKeepsItsLook) {
  WCanvas canvas;
  EXPECT_FALSE(canvas.bind(*form.go_button));
  EXPECT_FALSE(canvas.bind(form));
  EXPECT_FALSE(canvas.bound());
  // A decorating frame nobody draws on has no surface to show.
  form.border_frame->repaint_window();
  EXPECT_TRUE(surface_copy(*form.border_frame).empty());
  EXPECT_TRUE(surface_copy(*form.go_button).empty());
  // A picture box's inside is within its border.
  ASSERT_TRUE(canvas.bind(*form.picture));
  EXPECT_EQ(canvas.size(), (WSize{form.picture->width() - 2, form.picture->height() - 2}));
}

TEST_F(Surfaces, ACanvasOfAWindowThatIsGoneDrawsNothing) {
  auto other = std::make_unique<surface_probe>();
  other->create_form(nullptr);
  WCanvas canvas;
  ASSERT_TRUE(canvas.bind(*other->map_frame));
  other->close_window();
  other.reset();
  EXPECT_FALSE(canvas.bound());
  EXPECT_EQ(canvas.window(), nullptr);
  canvas.fill_rect({0, 0, 10, 10}, kRed);  // must not touch the freed window
  EXPECT_EQ(canvas.size(), (WSize{0, 0}));
}

TEST_F(Surfaces, APictureBoxShowsItsPictureAtItsSizeOrStretched) {
  WPictureBox& box = *form.picture;
  box.set_back_color(kWhite);
  WBitmap picture;
  ASSERT_TRUE(picture.create(4, 2));
  picture.fill(kRed);
  picture.fill_rect({2, 0, 2, 2}, kBlue);
  box.set_picture(picture);
  WBitmap shown = surface_copy(box);
  ASSERT_FALSE(shown.empty());
  const int left = (shown.width() - 4) / 2, top = (shown.height() - 2) / 2;
  EXPECT_TRUE(region_equals(shown, {left, top, 4, 2}, picture, {0, 0}));
  EXPECT_EQ(count(shown, {0, 0, shown.width(), shown.height()}, kWhite), shown.width() * shown.height() - 8);

  box.set_picture(picture, true);
  shown = surface_copy(box);
  const int half = shown.width() / 2;
  EXPECT_TRUE(region_equals(shown, {0, 0, half, shown.height()}, kRed));
  EXPECT_TRUE(region_equals(shown, {shown.width() - half, 0, half, shown.height()}, kBlue));

  // Drawing goes over the picture; clearing it leaves the background.
  WCanvas canvas;
  ASSERT_TRUE(canvas.bind(box));
  canvas.fill_rect({0, 0, 3, 3}, kGreen);
  EXPECT_EQ(surface_copy(box).pixel(1, 1), kGreen);
  box.clear_picture();
  shown = surface_copy(box);
  EXPECT_EQ(count(shown, {0, 0, shown.width(), shown.height()}, kWhite), shown.width() * shown.height());
}

TEST_F(Surfaces, MouseButtonsAndMovesRaiseTheirEventsWithThePointAndFlags) {
  struct Seen {
    WEventId id;
    WPoint point;
    unsigned flags;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  // The picture box has a one-pixel border: points count from the inside.
  WPictureBox& box = *form.picture;
  for (WEventId id : {LeftButtonDownEvent, LeftButtonUpEvent, LeftButtonDoubleEvent, RightButtonDownEvent,
                      MouseMoveEvent, GetCursorEvent})
    box.connect(id, key_for(this), [&seen](WObject&, WEventData& e) {
      seen.push_back({e.id, e.point, e.flags});
      return true;
    });
  QWidget* widget = qt_widget(box);
  const QPoint at(11, 13);
  const WPoint inside{10, 12};

  struct Case {
    const char* what;
    void (*act)(QWidget*, QPoint);
    std::vector<Seen> expected;
  };
  const Case cases[] = {
      {"left press with shift", [](QWidget* w, QPoint p) { QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier, p); },
       {{LeftButtonDownEvent, inside, ShiftFlag | LeftButtonFlag}}},
      {"left release with shift",
       [](QWidget* w, QPoint p) { QTest::mouseRelease(w, Qt::LeftButton, Qt::ShiftModifier, p); },
       {{LeftButtonUpEvent, inside, ShiftFlag}}},
      {"right press with control",
       [](QWidget* w, QPoint p) {
         QTest::mousePress(w, Qt::RightButton, Qt::ControlModifier, p);
         QTest::mouseRelease(w, Qt::RightButton, Qt::ControlModifier, p);
       },
       {{RightButtonDownEvent, inside, ControlFlag | RightButtonFlag}}},
      {"move holding the left button with alt",
       [](QWidget* w, QPoint p) {
         QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                          Qt::AltModifier);
         QApplication::sendEvent(w, &move);
       },
       {{GetCursorEvent, inside, AltFlag | LeftButtonFlag}, {MouseMoveEvent, inside, AltFlag | LeftButtonFlag}}},
      {"double click",
       [](QWidget* w, QPoint p) {
         QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(w, &press);
       },
       {{LeftButtonDoubleEvent, inside, LeftButtonFlag}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    c.act(widget, at);
    ASSERT_EQ(seen.size(), c.expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].id, c.expected[i].id) << i;
      EXPECT_EQ(seen[i].point, c.expected[i].point) << i;
      EXPECT_EQ(seen[i].flags, c.expected[i].flags) << i;
    }
  }

  // A frame without a border counts from its corner.
  seen.clear();
  WFrame& frame = *form.map_frame;
  frame.connect(LeftButtonDownEvent, key_for(this), [&seen](WObject&, WEventData& e) {
    seen.push_back({e.id, e.point, e.flags});
    return true;
  });
  QTest::mouseClick(qt_widget(frame), Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].point, (WPoint{3, 4}));
  EXPECT_EQ(seen[0].flags, unsigned(LeftButtonFlag));
}

// ---- Cursors ------------------------------------------------------------------------

TEST(Cursor, TheTwoCursorResourcesLoadWithTheirHotSpots) {
  const struct {
    int id;
    bool loads;
    WPoint hot;
  } cases[] = {{100, true, {16, 15}}, {101, true, {4, 0}}, {102, false, {0, 0}}, {0, false, {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    WCursor cursor;
    EXPECT_EQ(cursor.load(c.id), c.loads);
    EXPECT_EQ(cursor.kind(), c.loads ? WCursor::Resource : WCursor::Arrow);
    EXPECT_EQ(cursor.hot_spot(), c.hot);
    WBitmap picture = cursor.picture();
    EXPECT_EQ(picture.empty(), !c.loads);
    if (c.loads) {
      EXPECT_EQ(picture.size(), (WSize{32, 32}));
      EXPECT_GT(count(picture, {0, 0, 32, 32}, kBlack), 20);
      save_png(picture, test_output_folder() / ("cursor-" + std::to_string(c.id) + ".png"));
    }
  }
  // The hand's hot spot is the tip of its finger.
  WCursor hand;
  hand.load(101);
  EXPECT_EQ(hand.picture().pixel(4, 0), kBlack);
  EXPECT_EQ(hand.picture().pixel(4, 30), kWhite);
}

TEST_F(Surfaces, AWindowShowsTheCursorSetOnIt) {
  WFrame& frame = *form.map_frame;
  QWidget* widget = qt_widget(frame);
  EXPECT_EQ(cursor_of(frame), WCursor::arrow());
  set_cursor(frame, WCursor::wait());
  EXPECT_EQ(cursor_of(frame), WCursor::wait());
  EXPECT_EQ(widget->cursor().shape(), Qt::WaitCursor);
  WCursor hand;
  ASSERT_TRUE(hand.load(101));
  set_cursor(frame, hand);
  EXPECT_EQ(cursor_of(frame), hand);
  EXPECT_EQ(widget->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(widget->cursor().hotSpot(), QPoint(4, 0));
  set_cursor(frame, WCursor::arrow());
  EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);

  // A cursor handler runs before each move over the window and may set the cursor.
  WCursor zoom;
  ASSERT_TRUE(zoom.load(100));
  frame.connect(GetCursorEvent, key_for(this), [&](WObject&, WEventData&) {
    set_cursor(frame, zoom);
    return true;
  });
  QTest::mouseMove(widget, QPoint(5, 5));
  EXPECT_EQ(cursor_of(frame), zoom);
  EXPECT_EQ(widget->cursor().hotSpot(), QPoint(16, 15));
}
