#pragma once
// What a list box and a combo box share: a column of text rows, which a sorted control
// keeps in case-insensitive order.

#include "platform/wwindow.h"

class WRowsControl : public WControl {
 public:
  int add(const WString& row);  // the row where it landed
  virtual int insert(int position, const WString& row) = 0;  // -1 = at the end
  // Adds every row as add() would; an unsorted control takes them in one step, which a
  // list of thousands of classes or pieces needs.
  virtual void add_rows(const WArray<WString>& rows) = 0;
  virtual bool remove(int row) = 0;
  virtual void clear() = 0;
  virtual int count() const = 0;
  virtual WString row_text(int row) const = 0;
  bool sorted() const { return sorted_; }

 protected:
  // Where add() puts the row in a sorted control: after the rows that do not sort after
  // it. Qt sorts by case; the rows sort as the files' names compare, without it.
  int landing_row(const WString& row) const;
  bool sorted_ = false;
};
