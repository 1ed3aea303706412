#pragma once
// Putting a list in a new order by picking (a hand's cards, a cell's pieces, a deck's
// cards): the entries not picked yet stand in the old order; a pick moves one into the
// first open place of the new order (or stacks it on the top or the bottom of the new
// order), and a put-back returns one from the new order to the bottom of the old one, the
// later places moving up. What is left at the end fills the open places in its order.

#include <functional>
#include <vector>

#include "platform/wcontrols.h"
#include "platform/wstring.h"

class pick_order {
 public:
  // A place of the new order that no entry fills yet.
  static constexpr int open = -1;

  // Every entry in the old order, every place of the new one open.
  void start(std::vector<int> entries);
  const std::vector<int>& old_order() const { return old_; }
  const std::vector<int>& new_order() const { return new_; }

  // The old order's row into the first open place: that place; -1 for no such row.
  int pick(int old_row);
  // The old order's row onto the top of the new order, above those put there before: the
  // first open place goes, the places above it move down one. 0; -1 for no such row.
  int pick_to_top(int old_row);
  // The old order's row to the bottom of the new order, below those put there before: the
  // last open place goes, the places below it move up one. That place; -1 for no such row.
  int pick_to_bottom(int old_row);
  // The new order's row back to the bottom of the old order; false for no such row or an
  // open place.
  bool put_back(int new_row);
  // The new order with the entries left filling its open places, in their order.
  std::vector<int> finished() const;

  // The lists' rows, each entry as `text` gives it; in the new list the first open place
  // reads `first_open`, the others "Open".
  void fill(WListBox& old_list, WListBox& new_list, const std::function<WString(int)>& text,
            const WString& first_open) const;
  // After a pick: the old list as it was scrolled (or at its last row), the new list
  // scrolled so that the place shows.
  static void show_pick(WListBox& old_list, int old_top, WListBox& new_list, int place);
  // After a pick: the old list as it was scrolled, or at its last row when the list got
  // shorter than that.
  static void keep_old_list_scroll(WListBox& old_list, int old_top);

 private:
  bool has_old_row(int old_row) const { return old_row >= 0 && old_row < static_cast<int>(old_.size()); }
  // Takes the old order's row out of it.
  int take(int old_row);

  std::vector<int> old_, new_;
};
