#pragma once
// A grid of text cells under a row of column headers. The rows it shows selected are
// set by code only: a click raises the grid's events and leaves the selection alone, so
// the form decides what a click marks.
//
// Events, each with the mouse point in the grid's client area (the header row starts at
// its top) and, for the clicks, the cell in `position` (the row, -1 for the header) and
// `code` (the column, from 0):
// - ClickEvent: the left button went down and up again on one cell or header section;
//   the second click of a double click raises none;
// - LeftButtonDoubleEvent: the second press of a double click on a cell;
// - RightButtonDownEvent: the right button went down anywhere in the grid, also below the
//   last row (position -1 there); the form finds the row from the point with
//   header_height, row_height and first_visible_row;
// - ChangeEvent: the user finished editing a cell (`position` its row, `code` its column).
//
// A grid made editable lets the user edit its cells: a click on a cell, F2, or typing on
// the current cell opens the cell's editor; Enter, Tab or leaving the cell stores the
// text, Escape keeps the old one. Cells set by code raise no ChangeEvent.

#include "platform/wwindow.h"

class WGrid : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::Grid;

  // The rows and columns; new cells are empty. Clearing drops every row and selection.
  void set_rows(int rows);
  int rows() const;
  void set_columns(int columns);
  int columns() const;
  void clear();

  void set_header(int column, const WString& text);
  WString header(int column) const;
  // Whether the header row shows (it does unless hidden): a form with labels of its own
  // above the columns has no need of it. A hidden header row takes no height.
  void show_header_row(bool on);
  // Column widths in pixels.
  void set_column_width(int column, int width);
  int column_width(int column) const;

  void set_editable(bool on);
  bool editable() const { return editable_; }

  void set_cell(int row, int column, const WString& text);
  WString cell(int row, int column) const;

  // Shows the row selected or not; the other rows keep theirs.
  void select_row(int row, bool on = true);
  bool row_selected(int row) const;
  void clear_selection();
  std::vector<int> selected_rows() const;

  // The geometry a mouse point is read with: every row has the same height.
  int row_height() const;
  int header_height() const;
  int first_visible_row() const;

 protected:
  void create_native(const wres::Control& res) override;

 private:
  bool editable_ = false;
};
