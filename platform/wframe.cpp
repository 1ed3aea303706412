#include "platform/wframe.h"

#include <algorithm>

namespace {
// Wider than any window system's caption bar or border.
constexpr int widest_frame_side = 100;
}  // namespace

WRect outer_around(WRect client, WFrameMargins frame) {
  return WRect{client.left - frame.left, client.top - frame.top, client.width + frame.left + frame.right,
               client.height + frame.top + frame.bottom};
}

WRect client_within(WRect outer, WFrameMargins frame) {
  return WRect{outer.left + frame.left, outer.top + frame.top,
               std::max(0, outer.width - frame.left - frame.right),
               std::max(0, outer.height - frame.top - frame.bottom)};
}

bool plausible_frame(WFrameMargins frame) {
  for (int side : {frame.left, frame.top, frame.right, frame.bottom})
    if (side < 0 || side > widest_frame_side) return false;
  return true;
}

int caption_bar_width(int text_width, WFrameMargins frame) {
  constexpr int buttons = 4;       // the icon, minimize, maximize and close
  constexpr int least_button = 24;  // a caption bar not yet known is taken this high
  constexpr int padding = 12;      // round the text
  const int button = std::max(frame.top, least_button);
  return frame.left + frame.right + std::max(0, text_width) + buttons * (button + 2) + padding;
}

std::optional<WRect> placement_settled(const WPlacement& asked, WFrameMargins framed) {
  if (framed == asked.counted) return std::nullopt;
  WRect client = client_within(asked.outer, framed);
  if (asked.client_size_asked) {
    const WRect counted_client = client_within(asked.outer, asked.counted);
    client.width = counted_client.width;
    client.height = counted_client.height;
  }
  return client;
}

WRect centred_over(WSize outer, WRect over, WRect screen) {
  const auto place = [](int size, int over_start, int over_size, int screen_start, int screen_size) {
    const int centred = over_start + (over_size - size) / 2;
    // The far edge inside first, then the near one, which wins when the window is larger.
    return std::max(screen_start, std::min(centred, screen_start + screen_size - size));
  };
  return WRect{place(outer.width, over.left, over.width, screen.left, screen.width),
               place(outer.height, over.top, over.height, screen.top, screen.height), outer.width, outer.height};
}
