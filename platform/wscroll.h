#pragma once
// Scroll bars and split bars.
//
// A scroll bar tells what the user did and leaves the moving to the program: the
// position changes only when code sets it, usually from the ScrollEvent handler. Split
// bars are dragged by the user to share space between the controls beside them; the bar
// moves itself, and the program lays out its neighbours when the drag ends.

#include <memory>

#include "platform/wwindow.h"

class WTimer;

// The scroll codes a ScrollEvent carries in WEventData::code, numbered as on the system
// the game's windows were designed for. Vertical and horizontal bars share them.
inline constexpr int SB_LINEUP = 0;         // the arrow at the top (left) end
inline constexpr int SB_LINELEFT = 0;
inline constexpr int SB_LINEDOWN = 1;       // the arrow at the bottom (right) end
inline constexpr int SB_LINERIGHT = 1;
inline constexpr int SB_PAGEUP = 2;         // the track above (left of) the thumb
inline constexpr int SB_PAGELEFT = 2;
inline constexpr int SB_PAGEDOWN = 3;       // the track below (right of) the thumb
inline constexpr int SB_PAGERIGHT = 3;
inline constexpr int SB_THUMBPOSITION = 4;  // the thumb was let go at the position
inline constexpr int SB_THUMBTRACK = 5;     // the thumb is being dragged over the position
inline constexpr int SB_TOP = 6;            // Home key
inline constexpr int SB_LEFT = 6;
inline constexpr int SB_BOTTOM = 7;         // End key
inline constexpr int SB_RIGHT = 7;
inline constexpr int SB_ENDSCROLL = 8;      // the mouse button or key is let go

// A scroll bar control. The user's actions raise ScrollEvent with the scroll code and a
// position: the thumb's for SB_THUMBTRACK and SB_THUMBPOSITION, the bar's own for the
// others. An arrow or the track held down repeats its code after 400 ms and then every
// 100 ms (the track's only while the thumb has not reached the pointer), on the layer's
// timers; letting go raises SB_ENDSCROLL. Dragging the thumb raises SB_THUMBTRACK at each
// new position and, when it is let go, SB_THUMBPOSITION and SB_ENDSCROLL; the thumb then
// shows the bar's position again, wherever the handlers left it. The keys of a bar with
// the focus raise the same codes when no KeyDownEvent handler took them: the up and left
// arrows SB_LINEUP, down and right SB_LINEDOWN, Page Up and Page Down, Home SB_TOP and End
// SB_BOTTOM, and SB_ENDSCROLL when the key is let go; a turn of the wheel is a line per
// notch. The pointer over the bar raises GetCursorEvent. Setting the range, position or
// page size raises nothing.
class WScrollBar : public WControl {
 public:
  ~WScrollBar() override;

  void set_range(int minimum, int maximum);  // the position is brought into the range
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  void set_position(int position);           // brought into the range
  int position() const { return position_; }
  // The part of the range one view shows: the thumb is as long against the track as the
  // page against the range, and the highest position becomes maximum - page + 1.
  // 0 (the start) gives a thumb of a fixed size and the whole range.
  void set_page_size(int page);
  int page_size() const { return page_; }
  // The highest position the bar takes with its page size.
  int top_position() const;

  bool vertical() const { return vertical_; }

  static constexpr int repeat_delay_ms = 400;
  static constexpr int repeat_interval_ms = 100;

 protected:
  explicit WScrollBar(bool vertical);
  void create_native(const wres::Control& res) override;

 private:
  friend class ScrollBarWidget;
  // Raises ScrollEvent; false when the handlers destroyed the bar.
  bool scroll(int code, int position);
  void start_repeat();
  void stop_repeat();
  void update_native();

  bool vertical_;
  int minimum_ = 0, maximum_ = 100, position_ = 0, page_ = 0;
  std::unique_ptr<WTimer> repeat_timer_;
};

// A vertical scroll bar: up is towards the minimum.
class WVScrollBar : public WScrollBar {
 public:
  static constexpr wres::Kind table_kind = wres::VScrollBar;
  WVScrollBar() : WScrollBar(true) {}
};

// A horizontal scroll bar: left is towards the minimum.
class WHScrollBar : public WScrollBar {
 public:
  static constexpr wres::Kind table_kind = wres::HScrollBar;
  WHScrollBar() : WScrollBar(false) {}
};

// A split bar: a thin bar the user drags with the left mouse button along the axis across
// it (a vertical bar left and right, a horizontal one up and down). While it is dragged a
// line shows where it would go; the bar keeps the drag limits from the edges of its
// form's client area. When the button is let go, DragDropEvent gives where it lands
// (`position`: its new left or top edge); then the bar moves there, raising MoveEvent
// (the old and new rectangles) when it moved; then DragEndEvent gives the distance
// dragged in `delta` (positive right or down, 0 for a click). The controls beside the bar
// stay as they are: laying them out is the program's, from DragEndEvent. Moving the bar by
// code raises nothing.
class WSplitBar : public WControl {
 public:
  ~WSplitBar() override;

  // How close the bar may come to the near (left or top) and far (right or bottom) edge
  // of the client area while it is dragged, in pixels. 0 and 0 at the start.
  void set_drag_limits(int near_edge, int far_edge);
  int near_limit() const { return near_; }
  int far_limit() const { return far_; }

  bool vertical() const { return vertical_; }
  // Between the press and the release of a drag.
  bool dragging() const;

 protected:
  explicit WSplitBar(bool vertical) : vertical_(vertical) {}
  void create_native(const wres::Control& res) override;

 private:
  friend class SplitBarWidget;
  // The user let the bar go `distance` pixels from where it was.
  void dropped(int distance);

  bool vertical_;
  int near_ = 0, far_ = 0;
};

// A vertical split bar, between controls on its left and its right.
class WVSplitBar : public WSplitBar {
 public:
  static constexpr wres::Kind table_kind = wres::VSplitBar;
  WVSplitBar() : WSplitBar(true) {}
};

// A horizontal split bar, between controls above and below it.
class WHSplitBar : public WSplitBar {
 public:
  static constexpr wres::Kind table_kind = wres::HSplitBar;
  WHSplitBar() : WSplitBar(false) {}
};
