/*
 * Paints into a new 100×79 bitmap through a canvas bound to it. Each shape covers the ones before
 * it: the ground first, then the hexes, the staff, the banner, its inner band and the knob. The
 * canvas is unbound before the bitmap is returned, and a bitmap that fails to create comes back
 * undrawn.
 */
#include "extras/program_picture.h"

#include <vector>

#include "platform/wcanvas.h"

// A swallow-tailed banner on its staff over a row of hexes, the program's flag.
WBitmap program_picture() {
  WBitmap picture;
  if (!picture.create(100, 79)) return picture;
  WCanvas c;
  c.bind(picture);
  c.fill_rect({0, 0, 100, 79}, WColor(34, 52, 40));
  const WColor fields[] = {{96, 142, 70}, {118, 160, 82}, {150, 150, 96}};
  c.set_pen(WPen(WColor(20, 30, 24)));
  for (int column = 0; column < 6; ++column) {
    // Odd columns sit 8 pixels higher, and the colours repeat every three columns.
    const int cx = 4 + column * 18, cy = 66 - (column % 2) * 8;
    c.set_brush(WBrush(fields[column % 3]));
    c.polygon(std::vector<WPoint>{
        {cx - 12, cy}, {cx - 6, cy - 10}, {cx + 6, cy - 10}, {cx + 12, cy}, {cx + 6, cy + 10}, {cx - 6, cy + 10}});
  }
  c.set_pen(WPen(WColor(90, 60, 30), 3));
  c.polyline(std::vector<WPoint>{{30, 70}, {30, 8}});
  c.set_pen(WPen(WColor(60, 20, 20)));
  c.set_brush(WBrush(WColor(200, 30, 40)));
  c.polygon(std::vector<WPoint>{{31, 9}, {84, 12}, {70, 24}, {84, 36}, {31, 36}});
  c.set_brush(WBrush(WColor(240, 200, 60)));
  c.polygon(std::vector<WPoint>{{31, 19}, {76, 21}, {72, 24}, {76, 27}, {31, 27}});
  c.set_pen(WPen(WColor(120, 90, 0)));
  c.ellipse({26, 3, 9, 9});
  c.unbind();
  return picture;
}
