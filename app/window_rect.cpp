#include "app/window_rect.h"

#include <cstdint>

#include "files/preferences.h"
#include "platform/wapp.h"

namespace {

constexpr int min_width = 560;
constexpr int min_height = 300;
constexpr int bottom_margin = 30;  // room below the window for the task bar

}  // namespace

void clamp_window_rect() {
  const WSize screen = screen_size();
  // The order matters: the minimums are applied after the screen's limits and the
  // left and top edges are fixed last, so a too-small screen gives the minimum size
  // at the top left corner.
  if (window_width > screen.width) window_width = screen.width;
  if (window_width < min_width) window_width = min_width;
  if (std::int64_t{window_left} + window_width > screen.width) window_left = screen.width - window_width;
  if (window_left < 0) window_left = 0;
  if (window_height > screen.height - bottom_margin) window_height = screen.height - bottom_margin;
  if (window_height < min_height) window_height = min_height;
  if (std::int64_t{window_top} + window_height + bottom_margin > screen.height)
    window_top = screen.height - bottom_margin - window_height;
  if (window_top < 0) window_top = 0;
}
