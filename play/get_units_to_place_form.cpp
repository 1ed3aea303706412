#include "play/get_units_to_place_form.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

#include "board/info_boxes.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "pieces/class_picker_lists.h"
#include "pieces/pieces_services.h"
#include "platform/wmessagebox.h"
#include "play/placing.h"
#include "play/play_state.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"

namespace {

// Kept for the rest of the run: the class-list row selected last (-1 none yet), the first
// choice of the next opening; and where the user left the form (-1 until it first closes).
std::int32_t last_class_row = -1;
WRect remembered_rect{-1, -1, -1, -1};

constexpr int max_group_pieces = 100;
constexpr placement_entry end_entry{-1, -1, 0};

// A quantity as typed: leading blanks, an optional sign, then the digits up to the first
// other character; no digits read as 0. Far too many digits stop growing the number, as
// anything above the limit is cut to it anyway.
std::int64_t read_quantity(const WString& text) {
  const std::string& s = text.str();
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t value = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
    value = std::min<std::int64_t>(value * 10 + (s[i] - '0'), 1'000'000'000);
  return negative ? -value : value;
}

// The list holds nothing to place, though it exists.
void make_list_empty() { placement_list.assign(1, end_entry); }

}  // namespace

void reset_placing_form_memory() {
  last_class_row = -1;
  remembered_rect = WRect{-1, -1, -1, -1};
}

bool get_units_to_place_form::create_form(WWindow* owner) {
  // The form always starts with no list, so that no group chosen before is placed again.
  placement_list.clear();
  if (class_records() == 0) {
    WMessageBox::show(nullptr, "Before you can make/place pieces, you need to define some piece classes.",
                      "No Classes Defined", WMessageBox::OK | WMessageBox::Exclamation);
    return false;
  }
  return __get_units_to_place_form_Base::create_form(owner);
}

void get_units_to_place_form::connect_control_events(bool connect) {
  wire(connect, *textb_1, ChangeEvent, &get_units_to_place_form::textb_1_change);
  wire(connect, *lb_1, SelectEvent, &get_units_to_place_form::lb_1_select);
  wire(connect, *lb_1, DoubleClickEvent, &get_units_to_place_form::lb_1_double_click);
  wire(connect, *ok_button, ClickEvent, &get_units_to_place_form::ok_button_click);
  wire(connect, *cancel_button, ClickEvent, &get_units_to_place_form::cancel_button_click);
  wire(connect, *remove_last_button, ClickEvent, &get_units_to_place_form::remove_last_button_click);
  wire(connect, *clear_all_button, ClickEvent, &get_units_to_place_form::clear_all_button_click);
  wire(connect, *add_to_list_button, ClickEvent, &get_units_to_place_form::add_to_list_button_click);
  wire(connect, *auto_edit_checkbox, ClickEvent, &get_units_to_place_form::auto_edit_checkbox_click);
  wire(connect, *units_selected_box, SelectEvent, &get_units_to_place_form::units_selected_box_select);
  wire(connect, *updown, DeltaPositionEvent, &get_units_to_place_form::updown_delta_position);
}

void get_units_to_place_form::form_created() {
  set_back_color(form_back_color);
  player_count_ = count_players();
  qty_to_place_box->set_text("1");
  set_usable(remove_last_button, false);
  set_usable(clear_all_button, false);
  set_usable(ok_button, false);
  auto_edit_checkbox->set_checked(auto_edit_new_pieces != 0);
  label_3->set_text(placement_location >= 60000 ? "(double-click to add piece to the placement list)"
                                                 : "(double-click to place piece directly on the board)");
  place_one_only->set_checked(place_group_once != 0);
  if (remembered_rect.left != -1) move(remembered_rect);
  fill_class_list();
  textb_1->set_focus();
}

void get_units_to_place_form::fill_class_list() {
  const int classes = class_records();
  place_class_row_map.assign(static_cast<std::size_t>(classes) + 1, -1);
  std::vector<int> listed;
  std::vector<WString> texts;
  for (int k = 0; k < classes; ++k) {
    const class_struct& c = class_array[static_cast<std::size_t>(k)];
    // Free slots, and symbols the loaded set does not have, are not offered.
    if (c.symbol < 0 || c.symbol >= class_end || c.symbol >= unit_symbol_count) continue;
    WString row = record_text(c.name) + "   (" + class_values_text(k) + ")  ";
    if (c.owner < player_count_) row += player_name(c.owner);
    listed.push_back(k);
    texts.push_back(std::move(row));
  }
  if (sort_classes_alphabetically) sort_class_rows(listed, texts);
  row_class_.assign(listed.begin(), listed.end());
  for (std::size_t r = 0; r < listed.size(); ++r)
    place_class_row_map[static_cast<std::size_t>(listed[r])] = static_cast<std::int32_t>(r);
  lb_1->clear();
  lb_1->add_rows(texts);

  // The row chosen last in this run, else the class asked for, else the first row.
  int row = -1;
  if (last_class_row >= 0 && last_class_row < lb_1->count()) {
    row = last_class_row;
  } else {
    const std::int32_t wanted = dialog_result == -1 ? last_picked_class : dialog_result;
    if (wanted >= 0 && wanted < classes && place_class_row_map[static_cast<std::size_t>(wanted)] >= 0)
      row = place_class_row_map[static_cast<std::size_t>(wanted)];
    else if (lb_1->count() > 0)
      row = 0;
  }
  show_class_row(row);
}

void get_units_to_place_form::show_class_row(int row) {
  if (row >= 0) lb_1->set_top_row(row == lb_1->count() - 1 ? std::max(0, row - 3) : row);
  lb_1->select(row);
}

std::int32_t get_units_to_place_form::class_of_row(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= row_class_.size()) return -1;
  return row_class_[static_cast<std::size_t>(row)];
}

int get_units_to_place_form::entries_in_use() const { return placement_entries(); }

WString get_units_to_place_form::entry_row_text(std::int32_t count, std::int32_t class_index) const {
  const class_struct& c = class_array[static_cast<std::size_t>(class_index)];
  WString row = "[ " + WString::format("%d", count) + " ]    " + record_text(c.name) + "  (" +
                class_values_text(class_index) + ") ";
  // The first player's name is left out of these rows.
  if (c.owner != 0 && c.owner < player_count_) row += player_name(c.owner);
  return row;
}

void get_units_to_place_form::set_usable(WCommandButton* button, bool on) {
  // A button that cannot be used shows greyed, where the user can see it.
  button->enable(on);
}

bool get_units_to_place_form::textb_1_change(WWindow&, WObject&, WEventData&) {
  const int row = lb_1->find_prefix(textb_1->text());
  show_class_row(row);
  last_class_row = row;
  return true;
}

bool get_units_to_place_form::lb_1_select(WWindow&, WObject&, WEventData&) {
  qty_to_place_box->set_focus();
  const int row = lb_1->selected();
  if (row < 0) return true;
  last_placed_class = class_of_row(row);
  last_class_row = row;
  return true;
}

bool get_units_to_place_form::lb_1_double_click(WWindow& form, WObject& source, WEventData& event) {
  // Without a location (a group being chosen) the class goes into the list.
  if (placement_location >= no_hex) return add_to_list_button_click(form, source, event);
  const std::int32_t class_index = class_of_row(lb_1->selected());
  if (class_index < 0) return true;
  // One piece of the class is placed at once; what was composed before is dropped, so the
  // caller finds nothing more to place.
  placement_list = {{1, class_index, 0}, end_entry};
  place_group_at(placement_location, placing_into_pool != 0, true);
  make_list_empty();
  close_placing_form();
  return true;
}

bool get_units_to_place_form::add_to_list_button_click(WWindow&, WObject&, WEventData&) {
  const int row = lb_1->selected();
  if (row < 0) return true;
  last_class_row = row;
  const std::int32_t class_index = class_of_row(row);
  if (class_index < 0) return true;
  // A negative number would end the list early or defeat the limit: it counts as 0.
  std::int64_t q = std::max<std::int64_t>(read_quantity(qty_to_place_box->text()), 0);
  const int entries = entries_in_use();
  int selected = units_selected_box->selected();
  if (selected >= entries) selected = -1;
  if (q == 0) {
    if (selected >= 0) remove_entry(selected);
    return true;
  }
  // The other entries: an edited entry's new quantity takes the place of its old one.
  std::int64_t total = 0;
  for (int i = 0; i < entries; ++i)
    if (i != selected) total += placement_list[static_cast<std::size_t>(i)].count;
  if (total + q > max_group_pieces) {
    show_info_box("Placement Piece Limit Exceeded",
                  "You have selected to place more than 100 pieces in this single action.  \n\r"
                  "The piece quantities have been adjusted to meet this limit.  \n\r"
                  "If you need to place more than 100 pieces, please use multiple placement actions.  ");
    q = std::max<std::int64_t>(max_group_pieces - total, 0);
  }
  const std::int32_t count = static_cast<std::int32_t>(q);
  // A list already full takes nothing more: no entry of no pieces.
  if (count == 0) {
    if (selected >= 0) remove_entry(selected);
    return true;
  }
  const WString text = entry_row_text(count, class_index);
  if (selected < 0) {
    if (entries >= max_placement_entries) return true;
    const int k = add_selection_entry();
    if (k < 0) return true;
    placement_list[static_cast<std::size_t>(k)] = {count, class_index, 0};
    placement_list[static_cast<std::size_t>(k) + 1] = end_entry;
    set_usable(remove_last_button, true);
    set_usable(ok_button, true);
    if (entries >= 1) set_usable(clear_all_button, true);
    units_selected_box->insert(-1, text);
  } else {
    placement_list[static_cast<std::size_t>(selected)].count = count;
    placement_list[static_cast<std::size_t>(selected)].item = class_index;
    units_selected_box->remove(selected);
    units_selected_box->insert(selected, text);
  }
  units_selected_box->select(-1);
  ok_button->set_focus();
  return true;
}

void get_units_to_place_form::remove_entry(int k) {
  placement_list.erase(placement_list.begin() + k);
  units_selected_box->remove(k);
  units_selected_box->select(-1);
  updown->set_position(1);
  add_to_list_button->set_text("ADD To List");
  const int left = entries_in_use();
  if (left <= 1) set_usable(clear_all_button, false);
  if (left == 0) {
    set_usable(remove_last_button, false);
    set_usable(ok_button, false);
  }
}

bool get_units_to_place_form::units_selected_box_select(WWindow&, WObject&, WEventData&) {
  const int k = units_selected_box->selected();
  if (k < 0 || k >= entries_in_use()) return true;
  const placement_entry& entry = placement_list[static_cast<std::size_t>(k)];
  qty_to_place_box->set_text(WString::format("%d", entry.count));
  const bool listed = entry.item >= 0 && static_cast<std::size_t>(entry.item) < place_class_row_map.size();
  show_class_row(listed ? place_class_row_map[static_cast<std::size_t>(entry.item)] : -1);
  return true;
}

bool get_units_to_place_form::updown_delta_position(WWindow&, WObject&, WEventData& event) {
  const bool removes = event.delta < 0 && event.position <= 1 && units_selected_box->selected() >= 0;
  add_to_list_button->set_text(removes ? "REMOVE From List" : "ADD To List");
  return true;
}

bool get_units_to_place_form::remove_last_button_click(WWindow&, WObject&, WEventData&) {
  const int entries = entries_in_use();
  if (entries == 0) return true;
  const bool last_selected = units_selected_box->selected() == entries - 1;
  placement_list.resize(static_cast<std::size_t>(entries));
  placement_list.back() = end_entry;
  units_selected_box->remove(entries - 1);
  if (last_selected) units_selected_box->select(-1);
  if (entries - 1 == 0) {
    set_usable(ok_button, false);
    set_usable(clear_all_button, false);
    set_usable(remove_last_button, false);
  } else if (entries - 1 == 1) {
    set_usable(clear_all_button, false);
  }
  return true;
}

bool get_units_to_place_form::clear_all_button_click(WWindow&, WObject&, WEventData&) {
  if (!placement_list.empty()) make_list_empty();
  units_selected_box->clear();
  set_usable(ok_button, false);
  set_usable(clear_all_button, false);
  set_usable(remove_last_button, false);
  return true;
}

bool get_units_to_place_form::auto_edit_checkbox_click(WWindow&, WObject&, WEventData&) {
  auto_edit_new_pieces = auto_edit_checkbox->checked() ? 1 : 0;
  return true;
}

bool get_units_to_place_form::ok_button_click(WWindow&, WObject&, WEventData&) {
  place_group_once = place_one_only->checked() ? 1 : 0;
  close_placing_form();
  game_changed = 1;
  return true;
}

bool get_units_to_place_form::cancel_button_click(WWindow&, WObject&, WEventData&) {
  make_list_empty();
  close_placing_form();
  return true;
}

// The close box keeps the list as composed: the caller places it.
bool get_units_to_place_form::close_form(WWindow&, WObject&, WEventData&) {
  close_placing_form();
  return true;
}

void get_units_to_place_form::close_placing_form() {
  remembered_rect = rect();
  place_class_row_map.clear();
  row_class_.clear();
  close_window();
}
