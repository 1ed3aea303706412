/*
 * Keeps two vectors: old_ holds the entries not picked yet, and new_ holds one place per entry
 * given to start, each open (-1) until filled. The three picks each find an open place before take
 * removes the row from old_, and put_back hands an entry back while adding an open place at the
 * end. The size of new_ therefore stays the count given to start. finished merges the two orders,
 * while fill and the scroll helpers only show them in list boxes.
 */
#include "ui/pick_order.h"

#include <algorithm>
#include <iterator>

void pick_order::start(std::vector<int> entries) {
  old_ = std::move(entries);
  new_.assign(old_.size(), open);
}

int pick_order::take(int old_row) {
  const int entry = old_[static_cast<std::size_t>(old_row)];
  old_.erase(old_.begin() + old_row);
  return entry;
}

int pick_order::pick(int old_row) {
  const auto place = std::find(new_.begin(), new_.end(), open);
  // The row and the place are checked before take, so a failed pick leaves both orders as they
  // were.
  if (!has_old_row(old_row) || place == new_.end()) return -1;  // no open place cannot be: each entry has one
  *place = take(old_row);
  return static_cast<int>(place - new_.begin());
}

int pick_order::pick_to_top(int old_row) {
  const auto place = std::find(new_.begin(), new_.end(), open);
  if (!has_old_row(old_row) || place == new_.end()) return -1;
  // Dropping the open place and inserting at the front keeps the size: new_ [5, open, open] with 7
  // picked becomes [7, 5, open].
  new_.erase(place);
  new_.insert(new_.begin(), take(old_row));
  return 0;
}

int pick_order::pick_to_bottom(int old_row) {
  const auto place = std::find(new_.rbegin(), new_.rend(), open);
  if (!has_old_row(old_row) || place == new_.rend()) return -1;
  // std::next(place).base() is the forward iterator to the open place found: [open, open, 5] with
  // 7 picked becomes [open, 5, 7], returning 2.
  new_.erase(std::next(place).base());
  new_.push_back(take(old_row));
  return static_cast<int>(new_.size()) - 1;
}

bool pick_order::put_back(int new_row) {
  if (new_row < 0 || new_row >= static_cast<int>(new_.size())) return false;
  const int entry = new_[static_cast<std::size_t>(new_row)];
  if (entry == open) return false;
  new_.erase(new_.begin() + new_row);
  // The added open place keeps one place per entry.
  new_.push_back(open);
  old_.push_back(entry);
  return true;
}

std::vector<int> pick_order::finished() const {
  std::vector<int> order = new_;
  auto left = old_.begin();
  for (int& entry : order)
    if (entry == open && left != old_.end()) entry = *left++;
  return order;
}

void pick_order::fill(WListBox& old_list, WListBox& new_list, const std::function<WString(int)>& text,
                      const WString& first_open) const {
  old_list.clear();
  for (int entry : old_) old_list.add(text(entry));
  new_list.clear();
  bool first = true;
  for (int entry : new_) {
    if (entry != open) {
      new_list.add(text(entry));
    } else {
      new_list.add(first ? first_open : WString("Open"));
      first = false;
    }
  }
}

void pick_order::show_pick(WListBox& old_list, int old_top, WListBox& new_list, int place) {
  // A place among the first eight rows leaves the new list at its top; one further down
  // is shown as the seventh row.
  keep_old_list_scroll(old_list, old_top);
  new_list.set_top_row(place < 8 ? 0 : place - 6);
}

void pick_order::keep_old_list_scroll(WListBox& old_list, int old_top) {
  // The max keeps an empty list at row 0; old_top 5 with three rows left gives row 2.
  old_list.set_top_row(std::min(old_top, std::max(old_list.count() - 1, 0)));
}
