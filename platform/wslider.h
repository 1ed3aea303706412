#pragma once
// A slider: a thumb the user moves along a track over a range of positions, with tick
// marks, and a selection range that the program marks on the track.

#include "platform/wwindow.h"

// The user's moves (a drag of the thumb, a click on the track, the arrow keys, Page Up and
// Down, Home and End) raise ScrollEvent with the scroll code of platform/wscroll.h and the
// new position; PositionChangedEvent follows when the position changed. The slider takes
// and loses the focus with GotFocusEvent and LostFocusEvent. Code that sets the range,
// the position, the sizes, the ticks or the selection raises nothing.
class WSlider : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::Slider;

  ~WSlider() override;

  void set_range(int minimum, int maximum);  // the position and selection are brought into it
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  void set_position(int position);           // brought into the range
  int position() const { return position_; }
  // How far Page Up and Down, and a click on the track, move the thumb; and the arrow keys.
  void set_page_size(int page);
  int page_size() const { return page_; }
  void set_line_size(int line);
  int line_size() const { return line_; }
  // A tick mark every that many positions from the minimum; 0 none.
  void set_tick_frequency(int every);
  int tick_frequency() const { return ticks_; }
  // The part of the track marked as selected, start to end within the range.
  void set_selection(int start, int end);
  int selection_start() const { return selection_start_; }
  int selection_end() const { return selection_end_; }

 protected:
  void create_native(const wres::Control& res) override;

 private:
  friend class SliderWidget;
  // The user moved the thumb to the position by the scroll code.
  void moved(int code, int position);
  void update_native();

  int minimum_ = 0, maximum_ = 100, position_ = 0, page_ = 10, line_ = 1, ticks_ = 0;
  int selection_start_ = 0, selection_end_ = 0;
};
