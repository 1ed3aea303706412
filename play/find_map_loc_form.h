#pragma once
// Finding a place on the board: by a place name, by a piece the logged-on player may see
// on the board, or by a location label typed for a map section. The form only works out
// the cell: it leaves it in found_location (no_hex: nothing found, or given up) and the
// main window brings it into view.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "play/find_map_loc_form_base.h"
#include "platform/wstring.h"

// What the form keeps from one opening to the next, for the run of the program; shared
// by every game opened in it.
struct find_form_memory {
  bool alphabetical = true;   // the lists sorted alphabetically
  int search_kind = 0;        // 0 place name, 1 piece, 2 location
  int section = 0;            // the row of the map section
  WString place_name;         // the place-name row selected last
  WString piece_line;         // the piece row selected last
  WString location_text;      // the location label typed last
};
extern find_form_memory find_form_state;
inline void reset_find_form_state() { find_form_state = find_form_memory{}; }

// One piece of the form's piece list: the line shown for it and the piece.
struct ustruct {
  WString line;
  std::int32_t piece = -1;
};

// The pieces the find form lists, each with its line: on a board cell, out of the pools,
// and known to the logged-on player at least by class; in piece-array order. A piece
// known only by its class is named as the information boxes name it. With class_first
// the class name leads the line, else the piece's name.
std::vector<ustruct> find_form_piece_entries(bool class_first);
// The same entries in alphabetical order of their lines, letter case ignored, equal lines
// in piece-array order; the order alone as indexes into entries.
std::vector<ustruct> sorted_find_entries(std::vector<ustruct> entries);
std::vector<std::size_t> sorted_find_order(const std::vector<ustruct>& entries);

// The labelling rule and range of a map section, as the form shows it under the label box.
WString section_range_text(int section);

class find_map_loc_form : public __find_map_loc_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  // Any way out other than a found place gives found_location no_hex.
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;

 private:
  bool go_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);
  bool name_cb_change(WWindow&, WObject&, WEventData&);
  bool name_cb_select(WWindow&, WObject&, WEventData&);
  bool unit_cb_select(WWindow&, WObject&, WEventData&);
  bool mapsheet_cb_select(WWindow&, WObject&, WEventData&);
  bool hex_text_change(WWindow&, WObject&, WEventData&);
  bool alphacheck_click(WWindow&, WObject&, WEventData&);
  bool class_first_click(WWindow&, WObject&, WEventData&);

  void build_lists();
  void fill_names();
  void fill_pieces();
  // The index in entries_ of a row of the piece list, as the list is ordered now.
  std::size_t entry_of_row(std::size_t row) const;
  // Fills a combo box with rows and selects the remembered text (equal first, else the
  // first row beginning with it, else row 0); the remembered text becomes the row's.
  void fill_combo(WComboBox& box, WOptionButton& option, const std::vector<WString>& rows, WString& remembered);
  void show_section(int section);

  std::vector<WString> names_in_order_, names_sorted_;
  std::vector<ustruct> entries_;
  std::vector<std::size_t> sorted_order_;  // entries_ alphabetically
  int sections_ = 0;
};
