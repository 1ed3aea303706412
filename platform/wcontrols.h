#pragma once
// The controls of the forms. Setters called by code raise no event; only a text
// box's text raises ChangeEvent when code sets it, as the forms rely on.
//
// Keys go to the control with the focus (to the form when no control has it): each key
// raises KeyDownEvent with its virtual key (platform/wkeys.h) and the flags of the keys
// and mouse buttons held (WEventFlags), then CharacterPressEvent with the character it
// types (Windows-1252), and its release KeyUpEvent. A handler that reports one of them
// handled keeps the key from the control's own use (typing, stepping). A control's keys
// do not reach the form's handlers. Tab, Enter and Escape belong to a dialog form (its
// default and cancel buttons) and raise none of these.

#include <vector>

#include "platform/wrows.h"
#include "platform/wwindow.h"

class WBitmap;

// A push button: ClickEvent.
class WCommandButton : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::CommandButton;

 protected:
  void create_native(const wres::Control& res) override;
};

// Static text; "\n\r" pairs show as line breaks.
class WLabel : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::Label;

 protected:
  void create_native(const wres::Control& res) override;
};

// A one-line text box: ChangeEvent after every change (typed or set by code),
// UpdateEvent before a typed change shows, GotFocusEvent and LostFocusEvent, and
// LeftButtonDownEvent (the point in the box) when the user presses the left button on it,
// read-only or not.
//
// A box made with wres::MultiLine holds several lines and wraps them at its width (at a word
// when it can, else anywhere); Enter starts a line there, it never clicks the form's default
// button. Its text separates lines by CR LF where the user (or the text set) broke them. The
// places where the box only wraps a long line are no part of the text, except in a box made
// with wres::SoftBreaks as well: its text reads with "\r\r\n" (a soft line break) at each of
// them, as the box shows it now, and a text set by code drops its soft breaks, so a text read
// from the box shows again as it was. The length counts the text as it reads, each CR LF as
// two characters, also against the typing limit; the caret counts a line break as two
// characters and a soft break as none. A typed change raises UpdateEvent, then ChangeEvent.
// It raises LeftButtonUpEvent as well when the button comes up over it.
class WTextBox : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::TextBox;

  WString text() const override;
  void set_text(const WString& text) override;
  // The most characters the user can type; text set by code is not cut (0 = no limit).
  void set_max_length(int characters);
  int max_length() const { return max_length_; }
  void set_read_only(bool on);
  bool read_only() const;
  // Shows a "*" for every character, as password boxes do; text() still gives the text.
  void set_masked(bool on);
  bool masked() const;
  void select_all();
  void set_caret(int position);  // -1 = after the last character
  int caret() const;
  // The line the caret is on, counted from 1 as the box shows its lines (wrapped lines
  // count): 1 for a one-line box.
  int caret_line() const;
  bool multi_line() const { return multi_line_; }

 protected:
  void create_native(const wres::Control& res) override;

 private:
  int max_length_ = 0;
  bool multi_line_ = false;
};

// A list of rows: SelectEvent when the user picks a row, DoubleClickEvent.
// A sorted list keeps its rows in case-insensitive order.
// A list made with wres::MultiSelect keeps several rows selected: a click (or the space
// bar on the row with the focus) turns a row's selection on or off and raises SelectEvent,
// as does a move of the focus by key; the handler reads the selected rows.
class WListBox : public WRowsControl {
 public:
  static constexpr wres::Kind table_kind = wres::ListBox;

  int insert(int position, const WString& row) override;
  void add_rows(const WArray<WString>& rows) override;
  bool remove(int row) override;
  void clear() override;
  int count() const override;
  WString row_text(int row) const override;
  int selected() const;                     // -1 when none; in a multi-select list the first
  void select(int row);                     // only this row; -1 clears the selection
  bool multi_select() const { return multi_select_; }
  // Several rows: whether one is selected, turning one on or off without touching the
  // others, and the selected rows in row order.
  bool row_selected(int row) const;
  void set_row_selected(int row, bool on);
  std::vector<int> selected_rows() const;
  int top_row() const;
  void set_top_row(int row);
  // The row the user last clicked or moved to, also in a list that shows no selection
  // (the row a double click hit); -1 when none.
  int current_row() const;
  // The first row after `after` that begins with the prefix, ignoring case; -1 when none.
  int find_prefix(const WString& prefix, int after = -1) const;

 protected:
  void create_native(const wres::Control& res) override;

 private:
  bool multi_select_ = false;
};

// A progress bar with 16-bit positions; the position stays within the range.
class WProgressBar : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::ProgressBar;

  void set_range(int minimum, int maximum);
  void set_minimum(int minimum) { set_range(minimum, maximum_); }
  void set_maximum(int maximum) { set_range(minimum_, maximum); }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  void set_position(int position);
  int position() const { return position_; }
  void set_step(int step) { step_ = step; }
  int step() const { return step_; }
  // Advances by the delta (by the step when the delta is 0), never past the maximum.
  void advance(int delta = 0);
  void set_bar_color(WColor color);
  // Shows the position as a percentage of the range over the bar ("%3d%%").
  void set_show_percent(bool on);
  WString percent_text() const;

 protected:
  void create_native(const wres::Control& res) override;

 private:
  void update_native();
  int minimum_ = 0, maximum_ = 100, position_ = 0, step_ = 10;
  bool show_percent_ = false;
};

// A picture area. It shows a picture, and canvases draw on it (WCanvas): its mouse
// buttons and moves raise LeftButtonDownEvent, LeftButtonUpEvent, LeftButtonDoubleEvent,
// RightButtonDownEvent, GetCursorEvent and MouseMoveEvent, and a paint raises PaintEvent.
// The points are in its client area (inside its border); a GetCursorEvent handler chooses
// the cursor shown with set_cursor.
//
// Like a frame, it takes the mouse only while it has a handler of those mouse or cursor
// events (or of keys); without one, clicks go through it to what lies beneath.
class WPictureBox : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::PictureBox;

  // Shows a copy of the picture at its own size in the middle of the box, or stretched
  // over the whole box; drawing on the box then goes over it.
  void set_picture(const WBitmap& picture, bool stretch = false);
  void clear_picture();

 protected:
  void create_native(const wres::Control& res) override;
  void handlers_changed() override;
};

// A frame: an etched line, a grey rectangle or a plain area. Canvases draw on it, and
// it raises the mouse and paint events of a picture box, GetCursorEvent also when the
// pointer comes over it. A frame with key handlers (the map view) takes the focus when
// clicked, so that the keys come to it.
//
// A frame takes the mouse only while it has a handler of those mouse, cursor or key
// events. Without one it only decorates, and clicks go through it to the controls it
// surrounds, whichever of them was made first, as through a static frame on a dialog.
class WFrame : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::Frame;

 protected:
  void create_native(const wres::Control& res) override;
  void handlers_changed() override;
};
