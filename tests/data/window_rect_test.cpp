/*
 * Checks clamp_window_rect, which fits the window rectangle held in the window_left, window_top,
 * window_width and window_height preferences to a given screen. It grows the window to at least
 * 560 x 300, shrinks it to the screen's width and to the screen's height less 30, and moves it so
 * it lies inside those bounds. When the screen is smaller than the minimum, the minimum wins and
 * the edge is set to 0.
 */
#include "data/preferences.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

struct Rect {
  int left, top, width, height;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Lets gtest print a Rect in failure messages as its corner and size.
void PrintTo(const Rect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
}

struct ClampCase {
  const char* name;
  WSize screen;
  Rect before;
  Rect after;
};

TEST(WindowRect, FitsTheRectangleToTheScreen) {
  // Worked case: on a 1024 x 768 screen, a 620-wide window at left 2000 moves to 1024 - 620 = 404.
  // A 440-high window at top 320 ends at 760, past 768 - 30 = 738, so it moves up to 298.
  const ClampCase cases[] = {
      {"fits already", {1024, 768}, {202, 164, 620, 440}, {202, 164, 620, 440}},
      {"too small grows to the minimum", {1024, 768}, {0, 0, 300, 100}, {0, 0, 560, 300}},
      {"past the right edge moves left", {1024, 768}, {2000, 10, 620, 440}, {404, 10, 620, 440}},
      {"taller than the screen less 30, then moved up", {1024, 768}, {0, 50, 620, 760}, {0, 0, 620, 738}},
      {"wider than the screen", {1024, 768}, {100, 0, 1300, 440}, {0, 0, 1024, 440}},
      {"negative edges", {1024, 768}, {-8, -8, 620, 440}, {0, 0, 620, 440}},
      {"bottom within 30 of the screen's foot", {1024, 768}, {0, 320, 620, 440}, {0, 298, 620, 440}},
      {"exactly on the limits", {1024, 768}, {404, 298, 620, 440}, {404, 298, 620, 440}},
      {"screen narrower than the minimum width", {500, 768}, {100, 0, 800, 440}, {0, 0, 560, 440}},
      {"screen lower than the minimum height", {1024, 300}, {0, 100, 620, 440}, {0, 0, 620, 300}},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.name);
    window_left = c.before.left;
    window_top = c.before.top;
    window_width = c.before.width;
    window_height = c.before.height;
    clamp_window_rect(c.screen);
    EXPECT_EQ((Rect{window_left, window_top, window_width, window_height}), c.after);
  }
}

}  // namespace
