/*
 * Keeps turn names in turn_name_array as fixed-size character slots, indexed by turn, with slots
 * marked unnamed in between and an end-marked slot after the last. ensure_turn_names grows the
 * array; turn_name and set_turn_name read and write one slot. advance_turn_form proposes a turn,
 * restores the remembered option ticks, and on OK applies the turn, the flag clearing, the history
 * restart and a typed name in one pass, setting game_changed only if something changed.
 * edit_turn_names_form shows the names of turns 0 to 4,999 in a grid and rebuilds the whole array
 * from it.
 */
#include "play/turn_forms.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "data/game_data.h"
#include "board/board_render.h"
#include "data/board_data.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"

// form_created reads it and destroy_controls writes it, so the ticks carry over from one opening
// to the next.
turn_form_options turn_options;

namespace {

// Markers kept in a slot's first byte: 0 ends the array, 1 marks a turn with no name; any other
// first byte begins a name.
constexpr char end_slot = 0;
constexpr char unnamed_slot = 1;

// The slots before the end slot, counting no further than the most a game keeps.
int named_slot_count() {
  int n = 0;
  // Stops at the first end slot, the array's end or last_turn, whichever comes first.
  while (n < last_turn && n < static_cast<int>(turn_name_array.size()) &&
         turn_name_array[static_cast<std::size_t>(n)][0] != end_slot)
    ++n;
  return n;
}

turn_name_slot marked_slot(char mark) {
  // The mark in the first byte, every other byte zero.
  turn_name_slot slot{};
  slot[0] = mark;
  return slot;
}

}  // namespace

// Appends unnamed slots up to the turn, then a new end slot. The counted slots and their names are
// kept; anything past the old end slot is dropped.
int ensure_turn_names(int turn) {
  if (turn < 0) return 0;
  if (turn_name_array.empty()) {
    // Example: turn 3 on an empty array gives four unnamed slots and an end slot, five in all.
    turn_name_array.assign(static_cast<std::size_t>(turn) + 1, marked_slot(unnamed_slot));
    turn_name_array.push_back(marked_slot(end_slot));
    return 1;
  }
  const int count = named_slot_count();
  if (count >= last_turn) return 0;
  // Example: a named, end array (count 2) asked for turn 4 is cut to 2, padded with unnamed slots
  // to 5 and ended, six slots. Turn 2 on the same array also returns 3, since count must exceed
  // the turn.
  if (count > turn) return 2;
  turn_name_array.resize(static_cast<std::size_t>(count));
  turn_name_array.resize(static_cast<std::size_t>(turn) + 1, marked_slot(unnamed_slot));
  turn_name_array.push_back(marked_slot(end_slot));
  return 3;
}

WString turn_name(int turn) {
  if (turn < 0) return WString();
  // Walks from the start instead of indexing, so a turn at or past the end slot, or past the
  // array, yields an empty name.
  for (std::size_t i = 0; i < turn_name_array.size(); ++i) {
    const turn_name_slot& slot = turn_name_array[i];
    if (slot[0] == end_slot) break;
    if (static_cast<int>(i) != turn) continue;
    if (slot[0] == unnamed_slot) return WString();
    std::size_t length = 0;
    while (length < slot.size() && slot[length] != 0) ++length;
    // The slot need not hold a terminating zero: the length stops at the slot's size.
    return WString(slot.data(), length);
  }
  return WString();
}

void set_turn_name(int turn, const WString& name) {
  // Empty names are ignored, so this cannot clear a name; callers get the slot from
  // ensure_turn_names first.
  if (turn < 0 || turn >= static_cast<int>(turn_name_array.size()) || name.empty()) return;
  turn_name_slot& slot = turn_name_array[static_cast<std::size_t>(turn)];
  // Zero-filling replaces the unnamed mark and leaves a terminator after a shorter name; a longer
  // name is cut to the slot's size with no terminator.
  slot.fill(0);
  std::memcpy(slot.data(), name.c_str(), std::min(name.length(), slot.size()));
}

// ---- the turn form ------------------------------------------------------------------------

namespace {

const wres::Dialog ID_advance_turn_form{
    "ID_advance_turn_form",
    "Advance Turn / Clear Replay Options",
    "8.MS Sans Serif",
    0,
    0,
    260,
    200,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {112, wres::Frame, "", 5, 4, 250, 24, wres::Etched},
        {106, wres::Label, "Current Turn:", 10, 10, 56, 12, 0},
        {111, wres::Label, "", 68, 10, 182, 12, 0},
        {113, wres::Frame, "", 5, 32, 250, 60, wres::Etched},
        {107, wres::Label, "New Turn:", 10, 40, 56, 12, 0},
        {109, wres::TextBox, "", 68, 38, 40, 14, wres::TabStop | wres::Border},
        {108, wres::UpDown, "", 108, 38, 10, 14, 0},
        {110, wres::TextBox, "", 10, 58, 240, 14, wres::TabStop | wres::Border},
        {114, wres::Label, "(Click above to enter/edit turn name)", 10, 76, 240, 12, wres::Center},
        {117, wres::Frame, "", 5, 96, 250, 70, wres::Etched},
        {116, wres::Label, "Options", 10, 100, 80, 12, 0},
        {115, wres::Label, "", 10, 112, 240, 1, wres::GreyRect},
        {103, wres::CheckBox, "Clear REPLAY (all actions and UNDO) ", 12, 116, 236, 12, wres::TabStop},
        {104, wres::CheckBox, "Clear MOVE Flags (all pieces)", 12, 132, 236, 12, wres::TabStop},
        {105, wres::CheckBox, "Clear COMBAT Flags (attack/defend)", 12, 148, 236, 12, wres::TabStop},
        {101, wres::CommandButton, "OK", 5, 172, 120, 22, wres::TabStop | wres::Default},
        {102, wres::CommandButton, "Cancel", 135, 172, 120, 22, wres::TabStop},
    }};

}  // namespace

bool __advance_turn_form_Base::create_form(WWindow* owner) { return run_from(ID_advance_turn_form, owner); }

void __advance_turn_form_Base::set_properties() {
  ok->set_font("10.MS Sans Serif.Bold");
  cancel->set_font("10.MS Sans Serif.Bold");
  cur_turn->set_font("8.MS Sans Serif.Bold");
  textb_2->set_max_length(50);
  // The arrows span 0 to 5,000, below last_turn, and drive textb_1 as its buddy.
  updown_1->set_range(0, 5000);
  updown_1->set_buddy(textb_1);
  set_cancel_button(cancel);
}

void advance_turn_form::connect_control_events(bool c) {
  wire(c, *ok, ClickEvent, &advance_turn_form::ok_click);
  wire(c, *cancel, ClickEvent, &advance_turn_form::cancel_click);
  // The arrows' change is the only event that sets new_turn_ after opening; apply_turn_advance
  // reads new_turn_, not textb_1.
  wire(c, *updown_1, DeltaPositionEvent, &advance_turn_form::updown_delta);
}

void advance_turn_form::form_created() {
  set_back_color(form_face_color());
  const WString name = turn_name(game_turn);
  cur_turn->set_text(WString::format("%d  ", game_turn) + (name.empty() ? WString() : "(" + name + ")"));
  // Any dialog_result but 1 proposes the next turn, held at last_turn: at turn 32,000 the proposal
  // stays 32,000.
  if (dialog_result == 1)
    new_turn_ = game_turn;
  else
    new_turn_ = game_turn >= last_turn ? last_turn : game_turn + 1;
  updown_1->set_position(new_turn_);
  // The arrows stop at 5,000; the proposed turn may lie above.
  textb_1->set_text(WString::format("%d", new_turn_));
  textb_2->set_text(turn_name(new_turn_));
  // The ticks come back as the form was last left, from turn_options.
  clear_replay->set_checked(turn_options.clear_replay);
  clear_move_flags->set_checked(turn_options.clear_move_flags);
  clear_combat_flags->set_checked(turn_options.clear_combat_flags);
}

bool advance_turn_form::updown_delta(WWindow&, WObject&, WEventData& event) {
  // Example: position 7 and delta 1 give turn 8, and the name box shows turn 8's name or nothing.
  new_turn_ = std::max(event.position + event.delta, 0);
  textb_2->set_text(turn_name(new_turn_));
  return false;
}

void advance_turn_form::apply_turn_advance() {
  // Anything that changes marks the game changed, so that leaving asks to save it.
  bool changed = game_turn != new_turn_;
  game_turn = new_turn_;
  // Example: only Clear MOVE ticked gives a mask of flag_moved, so a piece that moved and attacked
  // keeps its attack flag.
  std::uint8_t cleared = 0;
  if (clear_move_flags->checked()) cleared |= flag_moved;
  if (clear_combat_flags->checked()) cleared |= flag_attacked | flag_defended;
  // Every record before the end record: removed pieces and pieces in pools too.
  for (int p = 0; p < counted_piece_records(); ++p) {
    std::uint8_t& flags = piece_array[static_cast<std::size_t>(p)].flags;
    // Becomes true once any record held a flag the mask removes.
    changed = changed || (flags & cleared);
    flags &= static_cast<std::uint8_t>(~cleared);
  }
  if (clear_replay->checked()) {
    start_history();
    changed = true;
  }
  const WString name = textb_2->text();
  // Stored only when typed, different from the turn's present name and given a slot; an empty box
  // leaves an existing name alone, and when ensure_turn_names returns 0 the name is dropped.
  if (!name.empty() && name != turn_name(game_turn) && ensure_turn_names(game_turn) != 0) {
    set_turn_name(game_turn, name);
    changed = true;
  }
  if (changed) game_changed = 1;
}

bool advance_turn_form::ok_click(WWindow&, WObject&, WEventData&) {
  apply_turn_advance();
  close_window();
  return true;
}

bool advance_turn_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool advance_turn_form::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  // Written before the base destroys the controls, while the check boxes still exist.
  turn_options.clear_replay = clear_replay->checked() ? 1 : 0;
  turn_options.clear_move_flags = clear_move_flags->checked() ? 1 : 0;
  turn_options.clear_combat_flags = clear_combat_flags->checked() ? 1 : 0;
  return __advance_turn_form_Base::destroy_controls(form, source, event);
}

// ---- the turn-name grid -------------------------------------------------------------------

namespace {

// Grid column indices; grid_change compares event.code with number_column.
constexpr int number_column = 0, name_column = 1;

const wres::Dialog ID_edit_turn_names_form{
    "ID_edit_turn_names_form",
    "Add or Edit Turn Names",
    "8.MS Sans Serif",
    0,
    0,
    260,
    230,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {106, wres::Frame, "", 5, 4, 250, 194, wres::Etched},
        {102, wres::Label, "Turn #", 10, 8, 36, 10, 0},
        {103, wres::Label, "Turn Name", 50, 8, 200, 10, 0},
        {101, wres::Grid, "", 10, 20, 240, 174, wres::TabStop | wres::Border},
        {104, wres::CommandButton, "Save Changes", 5, 204, 120, 22, wres::TabStop | wres::Default},
        {105, wres::CommandButton, "Cancel", 135, 204, 120, 22, wres::TabStop},
    }};

}  // namespace

bool __edit_turn_names_form_Base::create_form(WWindow* owner) { return run_from(ID_edit_turn_names_form, owner); }

void __edit_turn_names_form_Base::set_properties() {
  ok->set_font("10.MS Sans Serif.Bold");
  cancel->set_font("10.MS Sans Serif.Bold");
  set_cancel_button(cancel);
}

void edit_turn_names_form::connect_control_events(bool c) {
  wire(c, *ok, ClickEvent, &edit_turn_names_form::ok_click);
  wire(c, *cancel, ClickEvent, &edit_turn_names_form::cancel_click);
  wire(c, *grid_1, ChangeEvent, &edit_turn_names_form::grid_change);
}

void edit_turn_names_form::form_created() {
  set_back_color(form_face_color());
  grid_1->set_columns(2);
  // The form's own labels stand above the two columns.
  grid_1->show_header_row(false);
  // One row per turn from 0 to turn_grid_rows - 1, each numbered in the first column.
  grid_1->set_rows(turn_grid_rows);
  const int width = grid_1->width();
  grid_1->set_column_width(number_column, 50);
  // The name column takes the rest less 70, at least 100: a grid 480 wide gives 410.
  grid_1->set_column_width(name_column, std::max(width - 50 - 20, 100));
  for (int row = 0; row < turn_grid_rows; ++row) grid_1->set_cell(row, number_column, WString::format("%d", row));
  // Names are read only up to the end slot and the grid's last row; unnamed turns leave their cell
  // empty.
  for (int t = 0; t < turn_grid_rows && t < static_cast<int>(turn_name_array.size()); ++t) {
    if (turn_name_array[static_cast<std::size_t>(t)][0] == end_slot) break;
    const WString name = turn_name(t);
    if (!name.empty()) grid_1->set_cell(t, name_column, name);
  }
  grid_1->set_editable(true);
}

bool edit_turn_names_form::grid_change(WWindow&, WObject&, WEventData& event) {
  // The turn numbers are not the user's to change.
  if (event.code == number_column && event.position >= 0)
    grid_1->set_cell(event.position, number_column, WString::format("%d", event.position));
  return true;
}

bool edit_turn_names_form::ok_click(WWindow&, WObject&, WEventData&) {
  // The highest grid row holding a name, or -1 when every name cell is empty.
  int last = -1;
  for (int row = turn_grid_rows - 1; row >= 0 && last < 0; --row)
    if (!grid_1->cell(row, name_column).empty()) last = row;
  // Turns past the grid keep their names: the array reaches to the last of them.
  const int old_count = named_slot_count();
  // Searches only slots past the grid, from the top down, stopping at the first that is not
  // unnamed; slots below old_count are never end slots.
  for (int t = old_count - 1; t >= turn_grid_rows && t > last; --t)
    if (turn_name_array[static_cast<std::size_t>(t)][0] != unnamed_slot) last = t;
  try {
    // Example: names on rows 2 and 7 and none past the grid give last 7 and nine slots: 0 to 7
    // unnamed except 2 and 7, slot 8 the end. No names at all give a lone end slot.
    std::vector<turn_name_slot> names(static_cast<std::size_t>(last) + 2, marked_slot(unnamed_slot));
    for (int t = 0; t <= last; ++t) {
      turn_name_slot& slot = names[static_cast<std::size_t>(t)];
      if (t >= turn_grid_rows) {
        // Slots past the grid are copied unchanged; one at or past old_count stays unnamed.
        if (t < old_count) slot = turn_name_array[static_cast<std::size_t>(t)];
        continue;
      }
      const WString name = grid_1->cell(t, name_column);
      if (name.empty()) continue;
      // Grid names are cut to the slot's size in the same way set_turn_name does.
      slot.fill(0);
      std::memcpy(slot.data(), name.c_str(), std::min(name.length(), slot.size()));
    }
    names.back() = marked_slot(end_slot);
    // Compared slot by slot, so saving an unchanged grid leaves game_changed alone.
    if (names != turn_name_array) {
      turn_name_array = std::move(names);
      game_changed = 1;
    }
  } catch (const std::bad_alloc&) {
    // On allocation failure the array stays as it was, and the form still closes.
    show_info_box("Turn Name Allocation Error",
                  "Can not allocate Turn Name array.  You should save your game now, and re-boot your computer.");
  }
  close_window();
  return true;
}

bool edit_turn_names_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
