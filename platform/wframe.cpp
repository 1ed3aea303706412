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

namespace {
// A side's start: the far edge inside first, then the near one, which wins when the window
// is larger than the area.
int start_within(int start, int size, int area_start, int area_size) {
  return std::max(area_start, std::min(start, area_start + area_size - size));
}
}  // namespace

WRect kept_within(WRect outer, WRect area) {
  return WRect{start_within(outer.left, outer.width, area.left, area.width),
               start_within(outer.top, outer.height, area.top, area.height), std::min(outer.width, area.width),
               std::min(outer.height, area.height)};
}

WRect centred_over(WSize outer, WRect over, WRect screen) {
  const WRect centred{over.left + (over.width - outer.width) / 2, over.top + (over.height - outer.height) / 2,
                      outer.width, outer.height};
  const WRect kept = kept_within(centred, screen);
  // The window keeps the size it asks for; only its place comes from here.
  return WRect{kept.left, kept.top, outer.width, outer.height};
}
