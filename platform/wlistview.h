#pragma once
// A list view in report form: rows of text cells under a row of column headers, each
// column with its width in pixels and its alignment. It only shows what code puts in it:
// the user can scroll it and select a row, which raises no event.

#include "platform/wwindow.h"

class WListView : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::ListView;
  enum Align { Left, Center, Right };

  // A column at the right of the others; its index.
  int add_column(const WString& header, int width, Align align = Left);
  int columns() const;
  WString header(int column) const;
  int column_width(int column) const;
  Align column_align(int column) const;

  // A row below the others with the first cell's text, the other cells empty; its index.
  int add_row(const WString& first);
  int rows() const;
  // Cells past the rows or columns are neither set nor read (an empty text).
  void set_cell(int row, int column, const WString& text);
  WString cell(int row, int column) const;
  // Drops every row; the columns stay.
  void clear();

 protected:
  void create_native(const wres::Control& res) override;
};
