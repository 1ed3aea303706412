/*
 * Implements the find form. It fills three combo boxes from the place-name table, from the pieces
 * on board cells that the player may see, and from the map sections. GO! turns the checked option
 * into a cell in found_location. form_created restores the choices from the program-wide
 * find_form_state. build_lists makes both place-name orders and the piece entries with their
 * sorted order, and fill_names and fill_pieces load the boxes through fill_combo. Every select or
 * change handler writes its choice back to find_form_state and checks its option button, so the
 * next opening starts where the user left off. Cancel and the close box leave no_hex.
 */
#include "play/find_map_loc_form.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "board/board_render.h"
#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "pieces/class_picker_lists.h"
#include "play/play_state.h"
#include "players/players_services.h"
#include "ui/message_boxes.h"

// The one shared memory instance; reset_find_form_state puts it back to its defaults.
find_form_memory find_form_state;

namespace {

bool starts_with_ignoring_case(const WString& text, const WString& start) {
  // A case-blind prefix test. For example, text "Rome Gate" with start "rOME" compares "Rome" with
  // "rOME" and matches; a start longer than the text fails at once.
  return text.length() >= start.length() && compare_ignore_case(WString(text.str().substr(0, start.length())), start) == 0;
}

WString section_name(const map_section_struct& s) {
  // The name is a fixed char array that may fill its whole size without a terminator, so the
  // length is measured up to the first NUL or to the end of the array.
  return WString(s.name, static_cast<std::size_t>(std::find(s.name, s.name + sizeof s.name, '\0') - s.name));
}

// A cell's label without its section's name and the blank behind it.
WString label_in_section(std::int32_t cell, const WString& name) {
  const WString label = location_label(cell);
  const WString prefix = name + " ";
  // Only a label that really begins with the name and a blank is cut: section "A1" with label "A1
  // 0305" gives "0305", and any other label comes back whole.
  if (label.length() >= prefix.length() && label.str().compare(0, prefix.length(), prefix.str()) == 0)
    return WString(label.str().substr(prefix.length()));
  return label;
}

}  // namespace

std::vector<ustruct> find_form_piece_entries(bool class_first) {
  std::vector<ustruct> entries;
  const int records = counted_piece_records();
  for (int p = 0; p < records; ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    // Pieces off the board and pieces below visible_class are skipped. The stored p is the index
    // into piece_array, so entries stay valid whatever order they are shown in.
    if (!on_a_cell(piece)) continue;
    // Only a piece whose class the player may see is listed by it.
    const int visibility = piece_visibility(p);
    if (visibility < visible_class) continue;
    const piece_row_texts row = piece_row_names(p, visibility);
    const WString name = row.name.empty() ? WString("No ID") : row.name;
    const WString label = location_label(piece.location);
    // With class_first, a line reads like "Infantry (No ID)  A1 0305"; otherwise the name leads
    // and the class sits in brackets.
    entries.push_back({class_first ? row.class_name + " (" + name + ")  " + label
                                   : name + " (" + row.class_name + ")  " + label,
                       p});
  }
  return entries;
}

std::vector<std::size_t> sorted_find_order(const std::vector<ustruct>& entries) {
  // Returns indexes rather than moving entries, so the form keeps entries_ in piece order and maps
  // the shown rows through entry_of_row.
  return order_ignoring_case(entries.size(), [&entries](std::size_t i) -> const WString& { return entries[i].line; });
}

std::vector<ustruct> sorted_find_entries(std::vector<ustruct> entries) {
  std::vector<ustruct> sorted;
  sorted.reserve(entries.size());
  // The entries argument is taken by value and its elements are moved out, so the caller's vector
  // is untouched.
  for (std::size_t i : sorted_find_order(entries)) sorted.push_back(std::move(entries[i]));
  return sorted;
}

WString section_range_text(int section) {
  // An out-of-range section gives empty text; mapsheet_cb_select passes -1 here when nothing is
  // selected.
  if (section < 0 || section >= map_section_count()) return WString();
  const map_section_struct& s = map_section_array[static_cast<std::size_t>(section)];
  const bool column_first = s.flags & section_column_first;
  const WString xs(std::string(s.column_width, 'x')), ys(std::string(s.row_width, 'y'));
  // Each position shows 'n' if that part is decimal, else 'a'. For example, column_width 2 decimal
  // and row_width 2 not decimal, column first, gives Style [xxyy] and Format [nnaa].
  const WString column_format(std::string(s.column_width, s.flags & section_column_decimal ? 'n' : 'a'));
  const WString row_format(std::string(s.row_width, s.flags & section_row_decimal ? 'n' : 'a'));
  const WString name = section_name(s);
  const std::int32_t first = s.first_row * map_columns + s.first_column;
  // last_row and last_column are one past the end: with map_columns 100, last_row 10 and
  // last_column 20, the last cell is 9*100+19 = 919.
  const std::int32_t last = (s.last_row - 1) * map_columns + (s.last_column - 1);
  return "Style: [" + (column_first ? xs + ys : ys + xs) + "]   Format: [" +
         (column_first ? column_format + row_format : row_format + column_format) + "]   Range: (" +
         label_in_section(first, name) + " - " + label_in_section(last, name) + ")";
}

// ---- the form -----------------------------------------------------------------------------

void find_map_loc_form::connect_control_events(bool c) {
  wire(c, *go, ClickEvent, &find_map_loc_form::go_click);
  wire(c, *cancel, ClickEvent, &find_map_loc_form::cancel_click);
  wire(c, *name_cb, ChangeEvent, &find_map_loc_form::name_cb_change);
  wire(c, *name_cb, SelectEvent, &find_map_loc_form::name_cb_select);
  wire(c, *unit_cb, SelectEvent, &find_map_loc_form::unit_cb_select);
  wire(c, *mapsheet_cb, SelectEvent, &find_map_loc_form::mapsheet_cb_select);
  wire(c, *hex_text, ChangeEvent, &find_map_loc_form::hex_text_change);
  wire(c, *alphacheck, ClickEvent, &find_map_loc_form::alphacheck_click);
  wire(c, *class_first, ClickEvent, &find_map_loc_form::class_first_click);
}

void find_map_loc_form::form_created() {
  set_back_color(form_face_color());
  find_form_memory& memory = find_form_state;
  alphacheck->set_checked(memory.alphabetical);
  // Class-first is always checked on opening; it is not kept in find_form_state.
  class_first->set_checked(true);
  // The lists must be built before either combo is filled, since both fill from them.
  build_lists();
  fill_pieces();
  fill_names();

  // The sections of this board; the remembered one may be past them on another board.
  sections_ = board_has_sections ? map_section_count() : 0;
  for (int i = 0; i < sections_; ++i)
    mapsheet_cb->add(section_name(map_section_array[static_cast<std::size_t>(i)]));
  // A remembered section outside this board's range falls back to 0.
  if (memory.section < 0 || memory.section >= sections_) memory.section = 0;
  if (sections_ > 0) {
    mapsheet_cb->select(memory.section);
    show_section(memory.section);
  } else {
    // Without sections no label can name a cell.
    for (WControl* control : std::initializer_list<WControl*>{loc_b, mapsheet_cb, hex_text}) control->disable();
  }
  hex_text->set_text(memory.location_text);

  // search_kind 1 means a piece, 2 a location, anything else a place name. An option disabled by
  // an empty list or by no sections falls back to the place option, then the piece option, else
  // none is checked.
  WOptionButton* picked = memory.search_kind == 1 ? unit_b : memory.search_kind == 2 ? loc_b : city_b;
  if (!picked->enabled()) picked = city_b->enabled() ? city_b : unit_b->enabled() ? unit_b : nullptr;
  if (picked) picked->set_checked(true);
}

void find_map_loc_form::build_lists() {
  names_in_order_.clear();
  for (const placename_struct& place : placename_array) {
    // The place table ends at the first cell_list_end entry.
    if (place.cell == cell_list_end) break;
    names_in_order_.push_back(record_text(place.name));
  }
  names_sorted_ = names_in_order_;
  // A stable sort, so equal names keep their table order.
  std::stable_sort(names_sorted_.begin(), names_sorted_.end(),
                   [](const WString& a, const WString& b) { return compare_ignore_case(a, b) < 0; });
  entries_ = find_form_piece_entries(class_first->checked());
  sorted_order_ = sorted_find_order(entries_);
}

void find_map_loc_form::fill_combo(WComboBox& box, WOptionButton& option, const std::vector<WString>& rows,
                                   WString& remembered) {
  box.clear();
  // An empty list shows one disabled "None defined" row, and its option is unchecked and disabled;
  // form_created's fallback relies on this. The remembered text is left as it was.
  if (rows.empty()) {
    box.add("None defined");
    box.select(0);
    box.disable();
    option.set_checked(false);
    option.disable();
    return;
  }
  box.add_rows(rows);
  box.enable();
  option.enable();
  int found = -1;
  // An exact match wins over a prefix. For example, remembered "ber" with rows "Bergen" and
  // "Berlin" selects "Bergen", and the remembered text becomes "Bergen".
  if (!remembered.empty()) {
    for (std::size_t r = 0; r < rows.size() && found < 0; ++r)
      if (compare_ignore_case(rows[r], remembered) == 0) found = static_cast<int>(r);
    for (std::size_t r = 0; r < rows.size() && found < 0; ++r)
      if (starts_with_ignoring_case(rows[r], remembered)) found = static_cast<int>(r);
  }
  if (found < 0) found = 0;
  box.select(found);
  remembered = rows[static_cast<std::size_t>(found)];
}

void find_map_loc_form::fill_names() {
  fill_combo(*name_cb, *city_b, alphacheck->checked() ? names_sorted_ : names_in_order_, find_form_state.place_name);
}

std::size_t find_map_loc_form::entry_of_row(std::size_t row) const {
  // When the list is sorted, row r shows entries_[sorted_order_[r]]. go_click uses the same
  // mapping, which holds because every toggle of alphacheck refills the list.
  return alphacheck->checked() ? sorted_order_[row] : row;
}

void find_map_loc_form::fill_pieces() {
  std::vector<WString> rows;
  rows.reserve(entries_.size());
  // Rows are laid out in shown order through entry_of_row.
  for (std::size_t i = 0; i < entries_.size(); ++i) rows.push_back(entries_[entry_of_row(i)].line);
  fill_combo(*unit_cb, *unit_b, rows, find_form_state.piece_line);
}

void find_map_loc_form::show_section(int section) { range_text->set_text(section_range_text(section)); }

bool find_map_loc_form::name_cb_change(WWindow&, WObject&, WEventData&) {
  // Typing into the name box checks the place option, so GO! searches by name.
  city_b->set_checked(true);
  return true;
}

bool find_map_loc_form::name_cb_select(WWindow&, WObject&, WEventData&) {
  if (name_cb->selected() >= 0) find_form_state.place_name = name_cb->row_text(name_cb->selected());
  city_b->set_checked(true);
  return true;
}

bool find_map_loc_form::unit_cb_select(WWindow&, WObject&, WEventData&) {
  if (unit_cb->selected() >= 0) find_form_state.piece_line = unit_cb->row_text(unit_cb->selected());
  unit_b->set_checked(true);
  return true;
}

bool find_map_loc_form::mapsheet_cb_select(WWindow&, WObject&, WEventData&) {
  const int row = mapsheet_cb->selected();
  // find_form_state keeps only a valid row, but show_section still gets -1 and clears the range
  // text.
  if (row >= 0) find_form_state.section = row;
  loc_b->set_checked(true);
  show_section(row);
  return true;
}

bool find_map_loc_form::hex_text_change(WWindow&, WObject&, WEventData&) {
  find_form_state.location_text = hex_text->text();
  // The location option is checked only when enabled, since boards without sections disable it.
  if (loc_b->enabled()) loc_b->set_checked(true);
  return true;
}

bool find_map_loc_form::alphacheck_click(WWindow&, WObject&, WEventData&) {
  find_form_state.alphabetical = alphacheck->checked();
  // Both lists are rebuilt and refilled, and each refill reselects the remembered row in the new
  // order.
  build_lists();
  fill_names();
  fill_pieces();
  return true;
}

bool find_map_loc_form::class_first_click(WWindow&, WObject&, WEventData&) {
  // The class-first setting changes the line texts, so the entries and their sorted order are
  // rebuilt; place names stay as they are.
  build_lists();
  fill_pieces();
  return true;
}

bool find_map_loc_form::go_click(WWindow&, WObject&, WEventData&) {
  find_form_memory& memory = find_form_state;
  // no_hex stays the result for any case that finds nothing.
  std::int32_t result = no_hex;
  if (unit_b->checked()) {
    memory.search_kind = 1;
    const int row = unit_cb->selected();
    if (row >= 0 && row < static_cast<int>(entries_.size())) {
      const std::int32_t piece = entries_[entry_of_row(static_cast<std::size_t>(row))].piece;
      // The row is mapped to its piece through the current order, and the piece index is checked
      // before its location is read.
      if (before_piece_end(piece)) result = piece_array[static_cast<std::size_t>(piece)].location;
    }
  } else if (loc_b->checked()) {
    memory.search_kind = 2;
    const int section = mapsheet_cb->selected();
    if (section >= 0) result = hex_of_section_label(section, hex_text->text());
  } else {
    memory.search_kind = 0;
    const int row = name_cb->selected();
    const std::vector<WString>& names = alphacheck->checked() ? names_sorted_ : names_in_order_;
    if (row >= 0 && row < static_cast<int>(names.size())) {
      const WString& wanted = names[static_cast<std::size_t>(row)];
      for (const placename_struct& place : placename_array) {
        if (place.cell == cell_list_end) break;
        // The first table entry with the chosen text wins, so duplicate names lead to the earliest
        // cell.
        if (record_text(place.name) == wanted) {
          result = place.cell;
          break;
        }
      }
    }
  }
  // A result outside 0 to no_hex shows an error and keeps the form open for another try.
  if (result < 0 || result >= no_hex) {
    show_error_box("Location Not Found!", "The location you entered could not be found!\n\rPlease try again.");
    return true;
  }
  found_location = result;
  close_window();
  return true;
}

bool find_map_loc_form::cancel_click(WWindow&, WObject&, WEventData&) {
  // Cancel, like the close box, leaves no_hex so the caller moves nothing.
  found_location = no_hex;
  close_window();
  return true;
}

bool find_map_loc_form::close_form(WWindow&, WObject&, WEventData&) {
  found_location = no_hex;
  close_window();
  return true;
}
