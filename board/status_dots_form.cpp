/*
 * Runs the status-dots dialog, whose six rows of controls each edit the matching rule in
 * status_dots. A row has a type list, a value-slot list, a position list, three size up-downs, a
 * threshold up-down and a colour swatch. form_created fills the lists, loads every row from the
 * rules and keeps a copy in opened_with_. Type, value and colour changes go into status_dots as
 * they are made; sizes, thresholds and positions are read back only by store_status_dots when cb_1
 * is clicked, which then closes the form. Every write is followed by note_rule_changes, which
 * keeps game_changed in step with whether the rules differ from the copy.
 */
#include "board/status_dots_form.h"

#include <cstdlib>

#include "data/game_data.h"
#include "data/palette.h"
#include "data/status_dots.h"
#include "platform/wbitmap.h"

namespace {

// The type list's rows are the dot types.
const char* const dot_type_texts[] = {"Not Used",        "Moved",           "In Combat (Attack/Defend)",
                                      "Attacked (only)", "Defended (only)", "Class Value",
                                      "Piece Value"};
// The position list's rows are the positions.
const char* const dot_position_texts[] = {"Do Not Draw",     "Top - Left",      "Top - Center",   "Top - Right",
                                          "Center - Left",   "Center - Center", "Center - Right", "Bottom - Left",
                                          "Bottom - Center", "Bottom - Right"};
// These are the row counts of the two lists above; a stored type or position at or past them
// selects no row.
constexpr int type_count = 7, position_count = 10;
// The largest size per zoom level.
constexpr int size_limits[3] = {20, 30, 40};

// The index is masked to 0–255, so any int reads an entry of the 256-colour palette.
WColor dot_palette_color(int index) {
  const palette_entry& e = game_palette[index & 0xFF];
  return WColor(e.red, e.green, e.blue);
}

// Moved, in combat, attacked and defended test flags, so their threshold is only 0 or 1.
bool yes_no_type(int type) { return type >= dot_moved && type <= dot_defended; }

}  // namespace

// Returns the first palette entry within the tolerance on all three channels, widening the
// tolerance step by step. For (100, 100, 100), with no exact entry but one at (103, 99, 100), the
// search matches at tolerance 3. When no entry is within 50 on all three channels, it returns
// entry 0.
int nearest_palette_index(WColor color) {
  for (int tolerance : {0, 1, 3, 5, 10, 25, 50})
    for (int i = 0; i < 256; ++i) {
      const palette_entry& e = game_palette[i];
      if (std::abs(e.red - color.red) <= tolerance && std::abs(e.green - color.green) <= tolerance &&
          std::abs(e.blue - color.blue) <= tolerance)
        return i;
    }
  return 0;
}

// Groups each row's controls; row k edits status_dots[k].
std::array<StatusDotsForm::dot_row, 6> StatusDotsForm::rows() const {
  return {{
      {combo_1, combo_2, combo_3, {updown_1, updown_2, updown_3}, updown_19, pictb_1},
      {combo_4, combo_5, combo_6, {updown_4, updown_5, updown_6}, updown_20, pictb_2},
      {combo_7, combo_8, combo_9, {updown_7, updown_8, updown_9}, updown_21, pictb_3},
      {combo_10, combo_11, combo_12, {updown_10, updown_11, updown_12}, updown_22, pictb_4},
      {combo_13, combo_14, combo_15, {updown_13, updown_14, updown_15}, updown_23, pictb_5},
      {combo_16, combo_17, combo_18, {updown_16, updown_17, updown_18}, updown_24, pictb_6},
  }};
}

// Finds the row that a type list, value list or swatch belongs to, so the three shared handlers
// serve all six rows. Returns -1 for any other control.
int StatusDotsForm::row_of(const WObject& source) const {
  const auto all = rows();
  for (int k = 0; k < status_dot_count; ++k) {
    const dot_row& r = all[static_cast<std::size_t>(k)];
    if (&source == r.type || &source == r.value || &source == r.swatch) return k;
  }
  return -1;
}

// The same call attaches or detaches every handler depending on connect, so wiring and unwiring
// stay in step.
void StatusDotsForm::connect_control_events(bool connect) {
  for (const dot_row& r : rows()) {
    wire(connect, *r.type, SelectEvent, &StatusDotsForm::type_select);
    wire(connect, *r.value, SelectEvent, &StatusDotsForm::value_select);
    wire(connect, *r.swatch, LeftButtonDownEvent, &StatusDotsForm::swatch_press);
  }
  wire(connect, *cb_1, ClickEvent, &StatusDotsForm::cb_1_click);
}

void StatusDotsForm::form_created() {
  const auto all = rows();
  for (const dot_row& r : all) {
    for (const char* text : dot_type_texts) r.type->add(text);
    for (const char* text : dot_position_texts) r.position->add(text);
    // These start positions are replaced by the rules' own sizes further down.
    const int start_sizes[3] = {1, 2, 4};
    for (int zoom = 0; zoom < 3; ++zoom) {
      r.sizes[static_cast<std::size_t>(zoom)]->set_range(0, size_limits[zoom]);
      r.sizes[static_cast<std::size_t>(zoom)]->set_position(start_sizes[zoom]);
    }
    // This range is replaced for each rule by set_dot_threshold_range further down.
    r.threshold->set_range(0, 10000);
    r.threshold->set_position(0);
  }
  colour_chooser_.set_title("Pick Dot Color (Approximate)");
  colour_chooser_.set_full_open(true);
  colour_chooser_.set_solid_only(true);
  colour_chooser_.set_color(WColor(0, 0, 0));
  // This is the copy that note_rule_changes compares against, and the form starts without a mark
  // of its own.
  opened_with_ = status_dots;
  marked_changed_ = false;

  for (int k = 0; k < status_dot_count; ++k) {
    const status_dot_struct& rule = status_dots[static_cast<std::size_t>(k)];
    const dot_row& r = all[static_cast<std::size_t>(k)];
    // A type or position no row stands for (a damaged file) leaves its list unselected.
    r.type->select(dot_type(rule) < type_count ? dot_type(rule) : -1);
    // fill_dot_value_list reads the rule's type from status_dots, not from the list just selected.
    fill_dot_value_list(k, dot_value_slot(rule));
    show_dot_colour(k);
  }
  for (int k = 0; k < status_dot_count; ++k)
    for (int zoom = 0; zoom < 3; ++zoom)
      all[static_cast<std::size_t>(k)].sizes[static_cast<std::size_t>(zoom)]->set_position(
          status_dots[static_cast<std::size_t>(k)].size_by_zoom[zoom]);
  for (int k = 0; k < status_dot_count; ++k) set_dot_threshold_range(k);
  for (int k = 0; k < status_dot_count; ++k) {
    const int position = status_dots[static_cast<std::size_t>(k)].position;
    all[static_cast<std::size_t>(k)].position->select(position < position_count ? position : -1);
  }
}

// Value types list the eight class or piece value names, showing unnamed ones as "Value Not
// Named", and select the rule's slot. Other types get a single "N/A" row.
void StatusDotsForm::fill_dot_value_list(int row, int slot) {
  WComboBox* list = rows()[static_cast<std::size_t>(row)].value;
  list->clear();
  const int type = dot_type(status_dots[static_cast<std::size_t>(row)]);
  if (type == dot_class_value || type == dot_piece_value) {
    char(&names)[8][15] = type == dot_class_value ? class_value_names : piece_value_names;
    for (const auto& name : names) {
      const WString text = record_text(name);
      list->add(text.empty() ? WString("Value Not Named") : text);
    }
    // A slot past the eight names leaves the list unselected.
    list->select(slot < list->count() ? slot : -1);
  } else {
    list->add("N/A");
    list->select(0);
  }
}

void StatusDotsForm::set_dot_threshold_range(int row) {
  const status_dot_struct& rule = status_dots[static_cast<std::size_t>(row)];
  WUpDown* threshold = rows()[static_cast<std::size_t>(row)].threshold;
  // Flag types take a yes/no threshold, with any non-zero stored value shown as 1; value types
  // take 0..32000.
  if (yes_no_type(dot_type(rule))) {
    threshold->set_range(0, 1);
    threshold->set_position(rule.threshold != 0 ? 1 : 0);
  } else {
    threshold->set_range(0, 32000);
    threshold->set_position(rule.threshold);
  }
}

void StatusDotsForm::show_dot_colour(int row) {
  WBitmap swatch;
  // The swatch is a 1×1 bitmap filled with the rule's palette colour; if the bitmap cannot be
  // created, the swatch stays as it was.
  if (!swatch.create(1, 1)) return;
  swatch.fill(dot_palette_color(status_dots[static_cast<std::size_t>(row)].color));
  rows()[static_cast<std::size_t>(row)].swatch->set_picture(swatch, true);
}

void StatusDotsForm::pick_dot_colour(int row) {
  status_dot_struct& rule = status_dots[static_cast<std::size_t>(row)];
  // The chooser opens on the current colour, and cancelling leaves the rule unchanged.
  colour_chooser_.set_color(dot_palette_color(rule.color));
  if (!colour_chooser_.show(this)) return;
  // The dots can only have palette colours: the swatch shows the entry used, which may
  // differ a little from the colour chosen.
  rule.color = static_cast<std::uint8_t>(nearest_palette_index(colour_chooser_.color()));
  show_dot_colour(row);
  note_rule_changes();
}

void StatusDotsForm::note_rule_changes() {
  // The rules are saved with the game: a change left unmarked would be lost at exit
  // without the save question. Rules changed back to those the form opened with change
  // nothing, and the form takes back its own mark; a game changed before it opened stays
  // changed.
  if (status_dots != opened_with_) {
    // The mark is taken only when this form is what made the game changed, so taking it back never
    // clears an earlier change.
    if (!game_changed) marked_changed_ = true;
    game_changed = 1;
  } else if (marked_changed_) {
    game_changed = 0;
    marked_changed_ = false;
  }
}

bool StatusDotsForm::type_select(WWindow&, WObject& source, WEventData&) {
  const int k = row_of(source);
  if (k < 0) return false;
  status_dot_struct& rule = status_dots[static_cast<std::size_t>(k)];
  const int type = rows()[static_cast<std::size_t>(k)].type->selected();
  // Re-selecting the rule's own type, or having no row selected, changes nothing.
  if (type < 0 || type == dot_type(rule)) return true;
  rule.type = static_cast<std::uint8_t>(type);  // value slot 0
  fill_dot_value_list(k, 0);
  // The new type may switch the threshold between the yes/no and numeric ranges.
  set_dot_threshold_range(k);
  note_rule_changes();
  return true;
}

bool StatusDotsForm::value_select(WWindow&, WObject& source, WEventData&) {
  const int k = row_of(source);
  if (k < 0) return false;
  status_dot_struct& rule = status_dots[static_cast<std::size_t>(k)];
  const int slot = rows()[static_cast<std::size_t>(k)].value->selected();
  if (slot < 0) return true;
  // The slot goes in the bits above the lowest four, with the current type ORed in: slot 3 on a
  // type 6 rule gives 3 × 16 + 6 = 54.
  rule.type = static_cast<std::uint8_t>((slot << 4) | dot_type(rule));
  set_dot_threshold_range(k);
  note_rule_changes();
  return true;
}

bool StatusDotsForm::swatch_press(WWindow&, WObject& source, WEventData&) {
  const int k = row_of(source);
  if (k < 0) return false;
  pick_dot_colour(k);
  return true;
}

void StatusDotsForm::store_status_dots() {
  const auto all = rows();
  for (int k = 0; k < status_dot_count; ++k) {
    status_dot_struct& rule = status_dots[static_cast<std::size_t>(k)];
    const dot_row& r = all[static_cast<std::size_t>(k)];
    for (int zoom = 0; zoom < 3; ++zoom)
      rule.size_by_zoom[zoom] = static_cast<std::uint8_t>(r.sizes[static_cast<std::size_t>(zoom)]->position());
    rule.threshold = r.threshold->position();
    // A position no row stands for stays as it was.
    if (const int position = r.position->selected(); position >= 0) rule.position = static_cast<std::uint8_t>(position);
  }
  note_rule_changes();
}

// This is the one place where sizes, thresholds and positions reach the rules, just before the
// form closes.
bool StatusDotsForm::cb_1_click(WWindow&, WObject&, WEventData&) {
  store_status_dots();
  close_window();
  return true;
}
