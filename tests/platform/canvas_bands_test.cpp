// Canvases that draw part of a picture: a canvas standing in for a larger picture, a
// canvas on a band of a bitmap's rows (drawn on several threads at once), and drawing
// kept in a list to be done later. Each must give exactly the pixels the whole picture
// drawn at once gives, so each is compared with it pixel for pixel.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/wcanvas.h"
#include "platform/work_bands.h"
#include "tests/support/image_checks.h"

namespace canvas_bands_test {

constexpr WColor kGround(0xF0, 0x0F, 0xAA);
constexpr WColor kWhite(255, 255, 255);
constexpr WColor kBlack(0, 0, 0);
constexpr int kWidth = 160, kHeight = 120;

WBitmap flat(int width, int height, WColor color) {
  WBitmap b;
  EXPECT_TRUE(b.create(width, height));
  b.fill(color);
  return b;
}

// A source with a colour of its own in every pixel, and a mask black on a diagonal half.
struct Sources {
  WBitmap picture, mask;
  Sources() {
    picture = flat(40, 40, kBlack);
    mask = flat(40, 40, kWhite);
    WCanvas c;
    c.bind(picture);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) c.fill_rect({x, y, 1, 1}, WColor(x * 6, y * 6, (x * y) % 256));
    c.bind(mask);
    for (int y = 0; y < 40; ++y) c.fill_rect({0, y, y, 1}, kBlack);
  }
};

// Block drawing only: what a drawing list keeps.
void draw_blocks(WCanvas& c, const Sources& s) {
  c.fill_rect({-5, 10, 70, 30}, WColor(10, 200, 30));
  c.copy({20, -10, 40, 40}, s.picture, {0, 0});
  c.copy({100, 50, 40, 40}, s.picture, {5, 5}, WRasterOp::And);
  c.copy({130, 95, 40, 40}, s.picture, {0, 0}, WRasterOp::Or);
  c.copy_masked({60, 30, 40, 40}, s.mask, {0, 0}, s.picture, {0, 0});
  c.copy_masked({-20, 80, 40, 40}, s.mask, {0, 0}, s.picture, {0, 0});
  c.invert({70, 60, 30, 70});
}

// Shapes and text as well, many of them crossing the edges of any part of the picture.
void draw_everything(WCanvas& c, const Sources& s) {
  draw_blocks(c, s);
  c.set_pen(WPen(WColor(200, 0, 0), 1));
  c.line({-10, 5}, {170, 115});
  c.line({3, 118}, {157, 2});
  c.set_pen(WPen(WColor(0, 0, 200), 1, WPenStyle::Dash));
  c.line({0, 59}, {159, 61});
  c.set_pen(WPen(WColor(0, 120, 0), 3));
  c.set_brush(WBrush(WColor(250, 250, 0)));
  const WPoint triangle[] = {{30, 20}, {140, 40}, {60, 110}};
  c.polygon(triangle);
  c.ellipse({90, 5, 60, 50});
  c.set_text_color(WColor(0, 0, 0));
  c.set_transparent(true);
  c.set_font("10.Arial.Bold");
  c.text_in_box({10, 52, 140, 20}, "Across the band", AlignCenter | AlignVCenter);
  c.text(40, 90, "Stand in");
}

WBitmap whole_picture(const std::function<void(WCanvas&, const Sources&)>& draw) {
  Sources s;
  WBitmap whole = flat(kWidth, kHeight, kGround);
  WCanvas c;
  c.bind(whole);
  draw(c, s);
  return whole;
}

TEST(CanvasStandInTest, APartOfThePictureHasThePixelsTheWholePictureHasThere) {
  const WBitmap whole = whole_picture(draw_everything);
  // Parts inside, across each edge, and one larger than the picture.
  const WRect parts[] = {{40, 30, 60, 50}, {0, 0, 50, 50}, {120, 90, 60, 50}, {-20, -10, 70, 40},
                         {10, 55, 140, 10}, {-10, -10, 180, 140}};
  for (const WRect& part : parts) {
    SCOPED_TRACE(::testing::Message() << "part at " << part.left << ", " << part.top);
    Sources s;
    WBitmap shown = flat(part.width, part.height, kGround);
    WCanvas c;
    c.bind(shown);
    c.stand_in_for({kWidth, kHeight}, {part.left, part.top});
    EXPECT_EQ(c.size(), (WSize{kWidth, kHeight}));
    draw_everything(c, s);
    // Outside the picture nothing is drawn; inside it, the whole picture's pixels.
    const WRect inside{std::max(part.left, 0), std::max(part.top, 0),
                       std::min(part.right(), kWidth) - std::max(part.left, 0),
                       std::min(part.bottom(), kHeight) - std::max(part.top, 0)};
    EXPECT_TRUE(region_equals(shown, {inside.left - part.left, inside.top - part.top, inside.width, inside.height},
                              whole, {inside.left, inside.top}));
    if (part.left < 0) {
      EXPECT_TRUE(region_equals(shown, {0, 0, -part.left, part.height}, kGround));
    }
    dump_on_failure(shown, "stand-in");
  }
}

TEST(CanvasStandInTest, BindingAgainEndsIt) {
  WBitmap shown = flat(20, 20, kGround);
  WCanvas c;
  c.bind(shown);
  c.stand_in_for({100, 100}, {50, 50});
  c.fill_rect({50, 50, 5, 5}, kBlack);
  EXPECT_EQ(pixel(shown, 0, 0), kBlack);
  c.bind(shown);
  EXPECT_EQ(c.size(), (WSize{20, 20}));
  c.fill_rect({10, 10, 1, 1}, kWhite);
  EXPECT_EQ(pixel(shown, 10, 10), kWhite);
}

// Bands of rows drawn at once on threads of their own: the whole picture, with shapes
// and text crossing the bands' edges; also for a whole canvas that stands in for more.
TEST(CanvasRowsTest, BandsDrawnOnThreadsAtOnceMakeTheWholePicture) {
  const WBitmap expected = whole_picture(draw_everything);
  for (const int rows : {1, 7, 16, 64, 200}) {
    SCOPED_TRACE(::testing::Message() << rows << " rows a band");
    Sources s;
    WBitmap target = flat(kWidth, kHeight, kGround);
    WCanvas whole;
    whole.bind(target);
    const int bands = (kHeight + rows - 1) / rows;
    std::vector<std::unique_ptr<WCanvas>> canvases;
    for (int b = 0; b < bands; ++b) {
      canvases.push_back(std::make_unique<WCanvas>());
      canvases.back()->bind_rows_of(whole, b * rows, rows);
    }
    std::vector<std::thread> threads;
    for (int b = 0; b < bands; ++b) threads.emplace_back([&, b] { draw_everything(*canvases[static_cast<std::size_t>(b)], s); });
    for (std::thread& t : threads) t.join();
    EXPECT_TRUE(region_equals(target, {0, 0, kWidth, kHeight}, expected, {0, 0}));
    dump_on_failure(target, "bands");
  }
}

TEST(CanvasRowsTest, ABandOfAStandInCanvasDrawsAsThatCanvas) {
  const WBitmap whole_picture_drawn = whole_picture(draw_everything);
  Sources s;
  WBitmap shown = flat(100, 60, kGround);
  WCanvas part;
  part.bind(shown);
  part.stand_in_for({kWidth, kHeight}, {30, 40});
  WCanvas top, bottom;
  top.bind_rows_of(part, 0, 25);
  bottom.bind_rows_of(part, 25, 35);
  draw_everything(bottom, s);
  draw_everything(top, s);
  EXPECT_TRUE(region_equals(shown, {0, 0, 100, 60}, whole_picture_drawn, {30, 40}));
}

TEST(DrawingListTest, PlayedOnTheCanvasOrOnItsBandsItDrawsWhatTheCanvasWouldHaveDrawn) {
  const WBitmap expected = whole_picture(draw_blocks);
  Sources s;
  WDrawingList list;
  WCanvas recorder;
  recorder.record_into(&list);
  draw_blocks(recorder, s);
  recorder.record_into(nullptr);
  ASSERT_FALSE(list.spoilt());
  EXPECT_EQ(list.size(), 7u);

  WBitmap at_once = flat(kWidth, kHeight, kGround);
  WCanvas c;
  c.bind(at_once);
  list.play(c);
  EXPECT_TRUE(region_equals(at_once, {0, 0, kWidth, kHeight}, expected, {0, 0}));

  WBitmap banded = flat(kWidth, kHeight, kGround);
  WCanvas whole;
  whole.bind(banded);
  WCanvas bands[3];
  for (int b = 0; b < 3; ++b) bands[b].bind_rows_of(whole, b * 40, 40);
  run_in_bands(3, [&](int b) { list.play(bands[b]); });
  EXPECT_TRUE(region_equals(banded, {0, 0, kWidth, kHeight}, expected, {0, 0}));
}

TEST(DrawingListTest, ASourceIsReadAsItWasWhenTheStepWasKept) {
  Sources s;
  WDrawingList list;
  WCanvas recorder;
  recorder.record_into(&list);
  recorder.copy({0, 0, 40, 40}, s.picture, {0, 0});
  const WColor before = pixel(s.picture, 10, 10);
  s.picture.fill(kWhite);  // changed after the step was kept
  WBitmap target = flat(40, 40, kGround);
  WCanvas c;
  c.bind(target);
  list.play(c);
  EXPECT_EQ(pixel(target, 10, 10), before);
  list.clear();
  EXPECT_EQ(list.size(), 0u);
}

TEST(DrawingListTest, DrawingItCannotKeepSpoilsItAndNothingIsDrawn) {
  const std::function<void(WCanvas&)> spoilers[] = {
      [](WCanvas& c) { c.line({0, 0}, {10, 10}); },
      [](WCanvas& c) { c.text(0, 0, "x"); },
      [](WCanvas& c) { c.text_in_box({0, 0, 20, 20}, "x", AlignLeft); },
      [](WCanvas& c) { const WPoint p[] = {{0, 0}, {9, 0}, {0, 9}}; c.polygon(p); },
      [](WCanvas& c) { c.ellipse({0, 0, 9, 9}); },
      [](WCanvas& c) { c.stretch({0, 0, 20, 20}, Sources().picture, {0, 0, 10, 10}); },
      // Blocks a list's step cannot hold: corners and sizes beyond 16 bits.
      [](WCanvas& c) { c.fill_rect({-40000, 0, 80000, 10}, kWhite); },
      [](WCanvas& c) { c.copy({40000, 0, 10, 10}, Sources().picture, {0, 0}); },
      [](WCanvas& c) { c.copy_masked({0, -33000, 10, 10}, Sources().mask, {0, 0}, Sources().picture, {0, 0}); },
      [](WCanvas& c) { c.invert({0, 0, 10, 40000}); },
  };
  for (const auto& spoil : spoilers) {
    WDrawingList list;
    WCanvas recorder;
    recorder.record_into(&list);
    recorder.fill_rect({0, 0, 40, 40}, kBlack);
    spoil(recorder);
    EXPECT_TRUE(list.spoilt());
    WBitmap target = flat(40, 40, kGround);
    WCanvas c;
    c.bind(target);
    list.play(c);
    EXPECT_TRUE(region_equals(target, {0, 0, 40, 40}, kGround));
    list.clear();
    EXPECT_FALSE(list.spoilt());
  }
  // The last corners and sizes it holds are kept.
  WDrawingList list;
  WCanvas recorder;
  recorder.record_into(&list);
  recorder.fill_rect({-32768, 32767, 32767, 1}, kBlack);
  recorder.copy({32767, -32768, 40, 32767}, Sources().picture, {0, 0});
  EXPECT_FALSE(list.spoilt());
  EXPECT_EQ(list.size(), 2u);
}

// A scroll moves the picture onto itself: every direction of overlap gives what a copy
// from an untouched picture gives.
TEST(CanvasSelfCopyTest, ABlockMovedOntoItselfInAnyDirectionIsCopiedWhole) {
  const WPoint shifts[] = {{0, 7}, {0, -7}, {9, 0}, {-9, 0}, {5, 6}, {-5, 6}, {5, -6}, {-5, -6}, {0, 0}};
  for (const WPoint shift : shifts) {
    SCOPED_TRACE(::testing::Message() << "shift " << shift.x << ", " << shift.y);
    WBitmap picture = flat(60, 50, kBlack);
    WCanvas c;
    c.bind(picture);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 60; ++x) c.fill_rect({x, y, 1, 1}, WColor(x * 4, y * 5, (x + y) % 256));
    const WBitmap before = picture;
    const WRect to{10, 10, 40, 30};
    c.copy(to, c, {to.left + shift.x, to.top + shift.y});
    EXPECT_TRUE(region_equals(picture, to, before, {to.left + shift.x, to.top + shift.y}));
    EXPECT_TRUE(region_equals(picture, {0, 0, 60, 10}, before, {0, 0})) << "outside the block";
  }
}

// A scroll moves a view-sized picture onto itself in bands of rows on several threads:
// every shift either way, small or taller than a band, with and without a sideways part,
// and a block whose last band is shorter than the shift, gives what the one-thread move
// gives.
TEST(CanvasSelfCopyTest, AViewSizedMoveInBandsIsTheMoveOnOneThread) {
  set_band_threads(8);
  const int width = 700, height = 620;
  WBitmap original = flat(width, height, kBlack);
  WCanvas o;
  o.bind(original);
  for (int y = 0; y < height; ++y) o.fill_rect({(y * 37) % width, y, 1 + (y * 11) % 90, 1}, WColor(y % 256, (y * 7) % 256, (y / 3) % 256));
  for (int x = 0; x < width; x += 3) o.fill_rect({x, (x * 5) % height, 2, 40}, WColor((x * 3) % 256, 200, x % 256));
  struct Case {
    WPoint shift;
    WRect to;
  };
  const Case cases[] = {
      {{0, 1}, {0, 0, width, height - 1}},     {{0, -1}, {0, 1, width, height - 1}},
      {{0, 16}, {0, 0, width, height - 16}},   {{0, -16}, {0, 16, width, height - 16}},
      {{0, 64}, {0, 0, width, height - 64}},   {{0, -64}, {0, 64, width, height - 64}},
      {{24, 0}, {0, 0, width - 24, height}},   {{-24, 0}, {24, 0, width - 24, height}},
      {{5, 30}, {0, 0, width - 5, height - 30}}, {{-7, -40}, {7, 40, width - 7, height - 40}},
      {{0, 50}, {0, 3, width, 64 * 8 + 10}},   {{0, -50}, {0, 100, width, 64 * 7 + 10}},
      {{0, 65}, {0, 0, width, height - 65}},   {{0, -90}, {0, 90, width, height - 90}},
      {{3, 250}, {0, 0, width - 3, height - 250}}, {{0, -300}, {0, 300, width, 64 * 4 + 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shift " << c.shift.x << ", " << c.shift.y);
    WBitmap banded = original, plain = original;
    WCanvas b, p;
    b.bind(banded);
    p.bind(plain);
    const WPoint from{c.to.left + c.shift.x, c.to.top + c.shift.y};
    b.copy_in_bands(c.to, b, from);
    p.copy(c.to, p, from);
    EXPECT_TRUE(region_equals(banded, {0, 0, width, height}, plain, {0, 0}));
    EXPECT_TRUE(region_equals(plain, c.to, original, from)) << "the one-thread move itself";
  }
  set_band_threads(0);
}

TEST(CanvasCopyInBandsTest, AViewSizedCopyOrFillInBandsIsTheCopyOrFill) {
  WBitmap source = flat(900, 700, kBlack);
  WCanvas s;
  s.bind(source);
  for (int y = 0; y < 700; y += 7) s.fill_rect({(y * 13) % 800, y, 90, 7}, WColor(y % 256, (y * 3) % 256, 40));
  // Whole, and from a point with a clip, so that the bands start and end where the copy does.
  for (const bool clipped : {false, true}) {
    WBitmap banded = flat(920, 710, kGround), plain = flat(920, 710, kGround);
    WCanvas b, p;
    b.bind(banded);
    p.bind(plain);
    if (clipped) {
      b.clip({13, 29, 800, 600});
      p.clip({13, 29, 800, 600});
    }
    b.fill_rect_in_bands({-3, 300, 930, 400}, WColor(9, 99, 199));
    p.fill_rect({-3, 300, 930, 400}, WColor(9, 99, 199));
    b.copy_in_bands({5, 3, 900, 300}, source, {0, 0});
    p.copy({5, 3, 900, 300}, source, {0, 0});
    EXPECT_TRUE(region_equals(banded, {0, 0, 920, 710}, plain, {0, 0})) << (clipped ? "clipped" : "whole");
  }
}

// Written past the caches, a block lands as copy puts it: every start of a row against
// the target's 16-byte words, widths around four pixels, blocks cut by the edges and the
// clip, on a band of rows, and kept in a list.
TEST(CanvasSetAsideTest, ABlockSetAsideHasThePixelsOfTheCopy) {
  WBitmap source = flat(300, 90, kBlack);
  {
    WCanvas s;
    s.bind(source);
    for (int y = 0; y < 90; ++y) s.fill_rect({(y * 37) % 250, y, 50, 1}, WColor(y * 2, 255 - y, (y * 7) % 256));
  }
  struct Case {
    WRect to;
    WPoint from;
  };
  std::vector<Case> cases;
  for (int left = 0; left < 5; ++left)
    for (const int width : {1, 3, 4, 5, 8, 9, 17, 290}) cases.push_back({{left, left * 3, width, 20}, {left * 2, 1}});
  cases.push_back({{-7, -4, 120, 50}, {3, 3}});
  cases.push_back({{150, 60, 200, 80}, {0, 0}});
  for (const bool clipped : {false, true})
    for (const bool on_rows : {false, true})
      for (const bool kept : {false, true})
        for (const Case& c : cases) {
          WBitmap aside = flat(310, 100, kGround), copied = flat(310, 100, kGround);
          WCanvas a, p, rows;
          a.bind(aside);
          p.bind(copied);
          if (clipped) {
            a.clip({2, 5, 200, 60});
            p.clip({2, 5, 200, 60});
          }
          WCanvas* target = &a;
          if (on_rows) {
            rows.bind_rows_of(a, 8, 40);
            target = &rows;
          }
          WDrawingList list;
          if (kept) target->record_into(&list);
          target->copy_set_aside(c.to, source, c.from);
          if (kept) {
            target->record_into(nullptr);
            list.play(*target);
          }
          p.copy(c.to, source, c.from);
          const WRect compared = on_rows ? WRect{0, 8, 310, 40} : WRect{0, 0, 310, 100};
          EXPECT_TRUE(region_equals(aside, compared, copied, {compared.left, compared.top}))
              << "to (" << c.to.left << ", " << c.to.top << ", " << c.to.width << ", " << c.to.height << ")"
              << (clipped ? " clipped" : "") << (on_rows ? " on rows" : "") << (kept ? " kept" : "");
        }
}

TEST(RunInBandsTest, EveryBandRunsOnceAndAFailureComesBackAfterAllHaveRun) {
  for (const int threads : {1, 3, 8}) {
    set_band_threads(threads);
    std::vector<int> runs(50, 0);
    run_in_bands(50, [&](int band) { ++runs[static_cast<std::size_t>(band)]; });
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 50);
    std::vector<int> after(20, 0);
    EXPECT_THROW(run_in_bands(20,
                              [&](int band) {
                                ++after[static_cast<std::size_t>(band)];
                                if (band == 3) throw std::runtime_error("band 3");
                              }),
                 std::runtime_error);
    EXPECT_EQ(std::count(after.begin(), after.end(), 1), 20);
    // Bands within a band run on its thread.
    int inner = 0;
    run_in_bands(1, [&](int) { run_in_bands(5, [&](int) { ++inner; }); });
    EXPECT_EQ(inner, 5);
  }
  set_band_threads(0);
}

// Rounds that follow each other at once, as a drawing's do, with threads still awake from
// the last: each round's bands run once each and only with that round's task; a round of
// more bands than one claim can count runs them all.
TEST(RunInBandsTest, RoundsBackToBackEachRunTheirOwnBandsOnce) {
  set_band_threads(8);
  std::vector<std::atomic<int>> runs(16 * 2000);
  for (int round = 0; round < 2000; ++round) {
    // Now and then the threads are left to fall asleep, and woken ahead of the round.
    if (round % 500 == 499) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    if (round % 100 == 0) get_band_threads_ready();
    const int bands = 1 + round % 16;
    run_in_bands(bands, [&, round](int band) { runs[static_cast<std::size_t>(round * 16 + band)].fetch_add(1); });
    for (int band = 0; band < 16; ++band)
      ASSERT_EQ(runs[static_cast<std::size_t>(round * 16 + band)].load(), band < bands ? 1 : 0) << round << " " << band;
  }
  const int many = 70000;
  std::vector<std::atomic<int>> wide(static_cast<std::size_t>(many));
  run_in_bands(many, [&](int band) { wide[static_cast<std::size_t>(band)].fetch_add(1); });
  EXPECT_TRUE(std::all_of(wide.begin(), wide.end(), [](const std::atomic<int>& n) { return n.load() == 1; }));
  // A failure in the first round of them comes back only after the last band has run.
  std::atomic<int> ran{0};
  EXPECT_THROW(run_in_bands(many,
                            [&](int band) {
                              ++ran;
                              if (band == 3) throw std::runtime_error("band 3");
                            }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), many);
  set_band_threads(0);
}

}  // namespace canvas_bands_test
