#include "ui/pick_order.h"

#include <algorithm>

void pick_order::start(std::vector<int> entries) {
  old_ = std::move(entries);
  new_.assign(old_.size(), open);
}

int pick_order::pick(int old_row) {
  if (old_row < 0 || old_row >= static_cast<int>(old_.size())) return -1;
  const auto place = std::find(new_.begin(), new_.end(), open);
  if (place == new_.end()) return -1;  // cannot be: every entry has a place
  *place = old_[static_cast<std::size_t>(old_row)];
  old_.erase(old_.begin() + old_row);
  return static_cast<int>(place - new_.begin());
}

bool pick_order::put_back(int new_row) {
  if (new_row < 0 || new_row >= static_cast<int>(new_.size())) return false;
  const int entry = new_[static_cast<std::size_t>(new_row)];
  if (entry == open) return false;
  new_.erase(new_.begin() + new_row);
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
  old_list.set_top_row(std::min(old_top, std::max(old_list.count() - 1, 0)));
  new_list.set_top_row(place < 8 ? 0 : place - 6);
}
