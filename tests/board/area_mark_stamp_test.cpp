// The area check's marks laid from a stamp against the same marks stroked with the pen:
// every side the zoom levels can give, at every sub-position of a few pixels, inside the
// canvas, across each of its edges and across a clip, pixel for pixel, and the canvas
// left with the same pen.
#include <gtest/gtest.h>

#include <string>

#include "board/interaction_marks.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "tests/support/image_checks.h"

namespace {

constexpr int stamp_canvas_side = 96;
const WColor under_mark(30, 140, 60);

struct mark_picture {
  WBitmap bitmap;
  WCanvas canvas;
  mark_picture() {
    bitmap.create(stamp_canvas_side, stamp_canvas_side);
    bitmap.fill(under_mark);
    canvas.bind(bitmap);
  }
};

TEST(AreaMarkStamp, LaysThePixelsThePenDraws) {
  int drawn_somewhere = 0;
  for (int kind : {los_mark_blocked, los_mark_visible}) {
    for (int side = 1; side <= 48; ++side) {
      // Whole, and across the left, top, right and bottom edges.
      const int far = stamp_canvas_side - side / 2;
      const WPoint places[] = {{20, 17}, {21, 18}, {-side / 2, 9}, {9, -side / 2 - 1}, {far, 30}, {30, far + 1}};
      for (const WPoint at : places) {
        for (bool clipped : {false, true}) {
          SCOPED_TRACE("kind " + std::to_string(kind) + ", side " + std::to_string(side) + " at " +
                       std::to_string(at.x) + "," + std::to_string(at.y) + (clipped ? ", clipped" : ""));
          const WRect box{at.x, at.y, side, side};
          mark_picture stroked, stamped;
          if (clipped) {
            stroked.canvas.clip({at.x + side / 3, at.y + 1, side, side / 2 + 1});
            stamped.canvas.clip({at.x + side / 3, at.y + 1, side, side / 2 + 1});
          }
          stroke_area_mark(kind, box, stroked.canvas);
          stamp_area_mark(kind, box, stamped.canvas);
          EXPECT_TRUE(region_equals(stamped.bitmap, {0, 0, stamp_canvas_side, stamp_canvas_side}, stroked.bitmap, {0, 0}));
          EXPECT_EQ(stamped.canvas.pen(), stroked.canvas.pen());
          if (!region_equals(stroked.bitmap, {0, 0, stamp_canvas_side, stamp_canvas_side}, under_mark)) ++drawn_somewhere;
        }
      }
    }
  }
  EXPECT_GT(drawn_somewhere, 500) << "the marks were drawn, not cut away";
}

TEST(AreaMarkStamp, MarksAcrossEveryEdgeOfTheCanvasAndOfAClip) {
  // Each width of pen the two kinds take: 1 to 4 pixels for a blocked mark (a side below 8,
  // 16, 24, 32), 1 or 2 for a visible one (below 20, 40).
  const int sides[] = {4, 9, 19, 20, 30};
  for (int kind : {los_mark_blocked, los_mark_visible}) {
    for (int side : sides) {
      for (int shift = -side - 6; shift <= 6; ++shift) {
        for (bool clipped : {false, true}) {
          // The clip, when there is one, sits 20 pixels in from each edge.
          const int in = clipped ? 20 : 0, far = stamp_canvas_side - in;
          const WPoint places[] = {{in + shift, 40}, {40, in + shift}, {far - side - shift, 40}, {40, far - side - shift}};
          for (const WPoint at : places) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", side " + std::to_string(side) + " at " +
                         std::to_string(at.x) + "," + std::to_string(at.y) + (clipped ? ", clipped" : ""));
            const WRect box{at.x, at.y, side, side};
            mark_picture stroked, stamped;
            if (clipped) {
              stroked.canvas.clip({in, in, stamp_canvas_side - 2 * in, stamp_canvas_side - 2 * in});
              stamped.canvas.clip({in, in, stamp_canvas_side - 2 * in, stamp_canvas_side - 2 * in});
            }
            stroke_area_mark(kind, box, stroked.canvas);
            stamp_area_mark(kind, box, stamped.canvas);
            ASSERT_TRUE(region_equals(stamped.bitmap, {0, 0, stamp_canvas_side, stamp_canvas_side}, stroked.bitmap, {0, 0}));
          }
        }
      }
    }
  }
}

TEST(AreaMarkStamp, DrawsOverWhatLiesBelowAndLeavesTheRest) {
  // A blocked mark on a patterned under_mark: the under_mark shows wherever the mark is not.
  mark_picture stroked, stamped;
  for (int y = 0; y < stamp_canvas_side; ++y)
    for (int x = 0; x < stamp_canvas_side; ++x) {
      const WColor c(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), static_cast<std::uint8_t>(x ^ y));
      stroked.bitmap.set_pixel(x, y, c);
      stamped.bitmap.set_pixel(x, y, c);
    }
  const WRect box{10, 12, 30, 30};
  stroke_area_mark(los_mark_blocked, box, stroked.canvas);
  stamp_area_mark(los_mark_blocked, box, stamped.canvas);
  EXPECT_TRUE(region_equals(stamped.bitmap, {0, 0, stamp_canvas_side, stamp_canvas_side}, stroked.bitmap, {0, 0}));
  EXPECT_EQ(stamped.bitmap.pixel(box.left + 1, box.top + 1), WColor(0, 0, 0)) << "the cross";
  EXPECT_EQ(stamped.bitmap.pixel(box.left + 15, box.top + 5), WColor(25 * 4, 17 * 4, 25 ^ 17))
      << "the under_mark inside the frame";
}

}  // namespace
