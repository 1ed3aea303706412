#pragma once
// A form's place on the screen is its outer rectangle: the frame the window system draws
// round the window (the caption bar and the borders) included. The program reads and gives
// outer rectangles (the place a form keeps for its next opening, the main window's place
// in the preferences); the window system places the client area, and tells of the frame
// only once the window shows. These say, in plain numbers, which client area a given outer
// rectangle means and back, so that the frame is counted once whichever way a place goes.

#include <optional>

#include "platform/wevents.h"

// The widths of a window's frame on each side, in pixels.
struct WFrameMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const WFrameMargins&, const WFrameMargins&) = default;
};

// The outer rectangle of a window whose client area lies at `client`, in this frame.
WRect outer_around(WRect client, WFrameMargins frame);
// The client area that puts a window in this frame at the outer rectangle.
WRect client_within(WRect outer, WFrameMargins frame);

// Whether margins a window system reports can be a window's frame. None is negative (a
// window system that reads them while the window changes size can report a frame narrower
// than nothing), and none is wider than any caption bar or border.
bool plausible_frame(WFrameMargins frame);

// The outer width a window needs for its caption bar to show a caption `text_width` pixels
// wide whole: beside the text the bar holds the window's icon and its buttons (a window
// manager may put the minimize, maximize and close buttons on any window), each about as
// wide as the bar is high (a bar not known yet counts as a high one), and the frame's borders.
int caption_bar_width(int text_width, WFrameMargins frame);

// Where a form was asked to be, and the frame counted then to place its client area (the
// frame of a window seen before, while the window system had not yet framed this one). A
// form that sized its client area asked for that size, not for the outer one.
struct WPlacement {
  WRect outer;
  WFrameMargins counted;
  bool client_size_asked = false;
};
// Once the window system has framed the window: the client area that puts it where it was
// asked to be (its frame's corner there, and the size asked for), when the frame counted was
// not the one it got; nothing when it was.
std::optional<WRect> placement_settled(const WPlacement& asked, WFrameMargins framed);

// Where a window at `outer` (frame included) stands whole in the screen's area: moved the
// least that puts it inside; larger than the area, it takes the area's size there (its
// caption bar and its left edge on the screen).
WRect kept_within(WRect outer, WRect area);

// Where a window of `outer` size goes over the window at `over` (both outer rectangles,
// frames included): centred on it, then moved the least that puts it whole on the screen
// (`screen`), its caption bar first when it is larger than the screen.
WRect centred_over(WSize outer, WRect over, WRect screen);
