/*
 * Builds the list of on-board pieces that a cycle steps through. cycle_candidates applies the
 * filters, and build_list reruns it whenever a checkbox or a selection changes, copying the result
 * into the drop-down and into cycle_list in the same order. OK turns the chosen row into
 * cycle_position; Cancel or closing the window sets -1 and marks cycle_list empty. The filters and
 * selected rows are saved to cycle_form_state in destroy_controls and restored by form_created.
 */
#include "play/cycle_units_form.h"

#include <algorithm>

#include "data/game_data.h"
#include "data/players.h"
#include "board/board_render.h"
#include "data/board_data.h"
#include "data/preferences.h"
#include "pieces/class_picker_lists.h"
#include "play/play_state.h"
#include "play/remove_unit_to_form.h"
#include "players/players_services.h"

// Read when the form opens and written when it is destroyed; reset_cycle_form_state restores the
// defaults.
cycle_form_memory cycle_form_state;

namespace {

const wres::Dialog ID_cycle_units_form{
    "ID_cycle_units_form",
    "Cycle Through On-Map Pieces",
    "8.MS Sans Serif",
    0,
    0,
    280,
    170,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {108, wres::GroupBox, " Pick Start Piece ", 5, 4, 270, 36, 0},
        {101, wres::ComboBox, "", 12, 18, 256, 120, wres::TabStop | wres::DropList},
        {109, wres::GroupBox, " Cycle Options ", 5, 44, 270, 96, 0},
        {102, wres::CheckBox, "Limit to pieces which have not moved.", 12, 58, 256, 12, wres::TabStop},
        {103, wres::CheckBox, "Limit to pieces that have not been in combat.", 12, 74, 256, 12, wres::TabStop},
        {104, wres::CheckBox, "Limit to player:", 12, 92, 80, 12, wres::TabStop},
        {105, wres::ComboBox, "", 96, 90, 172, 100, wres::TabStop | wres::DropList},
        {110, wres::CheckBox, "Limit to class:", 12, 114, 80, 12, wres::TabStop},
        {111, wres::ComboBox, "", 96, 112, 172, 120, wres::TabStop | wres::DropList},
        {106, wres::CommandButton, "OK", 5, 146, 130, 20, wres::TabStop | wres::Default},
        {107, wres::CommandButton, "Cancel", 145, 146, 130, 20, wres::TabStop},
    }};

}  // namespace

std::vector<std::int32_t> cycle_candidates(bool not_moved, bool not_combat, int player, int class_index) {
  std::vector<std::int32_t> pieces;
  for (int p = 0; p < counted_piece_records(); ++p) {
    // Checked before each piece, so the result never holds more than cycle_list_limit pieces even
    // when more would pass.
    if (static_cast<int>(pieces.size()) >= cycle_list_limit) break;
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (!on_a_cell(piece)) continue;
    if (not_moved && (piece.flags & flag_moved)) continue;
    // Either combat flag alone is enough to leave a piece out when not_combat is set.
    if (not_combat && (piece.flags & (flag_attacked | flag_defended))) continue;
    if (player >= 0) {
      // A class open to all players belongs to none of them.
      const class_struct* c = class_record(piece.class_index);
      // With a player limit, a piece whose class has no record is skipped too, since it needs a
      // record whose owner equals that player.
      if (!c || c->owner != player) continue;
    }
    if (class_index >= 0 && piece.class_index != class_index) continue;
    // Only fully visible pieces pass, and only after every other filter.
    if (piece_visibility(p) != visible_all) continue;
    pieces.push_back(p);
  }
  return pieces;
}

bool __cycle_units_form_Base::create_form(WWindow* owner) { return run_from(ID_cycle_units_form, owner); }

void __cycle_units_form_Base::set_properties() {
  ok->set_font("10.MS Sans Serif.Bold");
  cancel->set_font("10.MS Sans Serif.Bold");
  set_cancel_button(cancel);
}

void cycle_units_form::connect_control_events(bool c) {
  wire(c, *ok, ClickEvent, &cycle_units_form::ok_click);
  wire(c, *cancel, ClickEvent, &cycle_units_form::cancel_click);
  wire(c, *not_moved, ClickEvent, &cycle_units_form::filter_click);
  wire(c, *not_combat, ClickEvent, &cycle_units_form::filter_click);
  wire(c, *only_player, ClickEvent, &cycle_units_form::only_player_click);
  wire(c, *only_class, ClickEvent, &cycle_units_form::only_class_click);
  wire(c, *player_list, SelectEvent, &cycle_units_form::player_list_select);
  wire(c, *classbox, SelectEvent, &cycle_units_form::classbox_select);
}

void cycle_units_form::form_created() {
  set_back_color(form_face_color());
  WArray<WString> classes;
  class_name_list(classes);
  classbox->add_rows(classes);
  players_ = 0;
  // Counts players up to the first empty name or the array's end, so player rows 0 to players_ - 1
  // equal player numbers.
  while (players_ < static_cast<int>(player_array.size()) && player_array[static_cast<std::size_t>(players_)].name[0])
    player_list->add(player_name(players_++));

  const cycle_form_memory& memory = cycle_form_state;
  not_moved->set_checked(memory.not_moved);
  not_combat->set_checked(memory.not_combat);
  if (players_ > 0) {
    // The stored row is clamped to the current count; with three players, a stored row of 5
    // selects row 2.
    player_list->select(std::clamp(memory.player_row, 0, players_ - 1));
    only_player->set_checked(memory.only_player);
  } else {
    // With no players the limit cannot be used, so it is cleared and both of its controls are
    // disabled.
    only_player->set_checked(false);
    only_player->disable();
    player_list->disable();
  }
  only_class->set_checked(memory.only_class);
  if (classbox->count() > 0) classbox->select(std::clamp(memory.class_row, 0, classbox->count() - 1));
  // Built only after every filter control has been restored, so the first list already follows the
  // remembered filters.
  build_list();
}

int cycle_units_form::selected_class_owner() const {
  // class_row_of maps the drop-down row to a class index before the record is looked up.
  const std::int32_t c = class_row_of(classbox->selected());
  const class_struct* k = class_record(c);
  return k ? k->owner : -1;
}

void cycle_units_form::build_list() {
  unit_list->clear();
  // Every slot is reset, so entries past the new count read -1; ok_click tests slot 0 for -1 to
  // see an empty list.
  cycle_list.fill(-1);
  // The selected row is used as the player number, which holds because form_created adds the
  // players in order from 0.
  const int player = only_player->checked() ? player_list->selected() : -1;
  const int klass = only_class->checked() ? class_row_of(classbox->selected()) : -1;
  // A limit ticked with nothing selected lets no piece through.
  const bool nothing = (only_player->checked() && player < 0) || (only_class->checked() && klass < 0);
  const std::vector<std::int32_t> pieces =
      nothing ? std::vector<std::int32_t>{} : cycle_candidates(not_moved->checked(), not_combat->checked(), player, klass);
  WArray<WString> lines;
  lines.reserve(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    lines.push_back(piece_line_text(pieces[i]));
    // At most cycle_list_limit pieces come back, so i stays within cycle_list, and list row i and
    // slot i always name the same piece.
    cycle_list[i] = pieces[i];
  }
  unit_list->add_rows(lines);
  if (!pieces.empty()) unit_list->select(0);
}

bool cycle_units_form::filter_click(WWindow&, WObject&, WEventData&) {
  build_list();
  return true;
}

bool cycle_units_form::only_player_click(WWindow&, WObject&, WEventData&) {
  // A player limit together with a class owned by someone else would let no piece through, so the
  // class limit gives way. For example, player row 2 with a class owned by player 0 clears
  // only_class.
  if (only_player->checked() && only_class->checked() && selected_class_owner() != player_list->selected())
    only_class->set_checked(false);
  build_list();
  return true;
}

bool cycle_units_form::only_class_click(WWindow&, WObject&, WEventData&) {
  // The mirror of only_player_click: here the newly ticked class limit wins and the player limit
  // is cleared.
  if (only_class->checked() && only_player->checked() && selected_class_owner() != player_list->selected())
    only_player->set_checked(false);
  build_list();
  return true;
}

bool cycle_units_form::player_list_select(WWindow& w, WObject& s, WEventData& e) {
  // Picking a player turns its limit on, then runs the same conflict check and rebuild as ticking
  // the box.
  only_player->set_checked(true);
  return only_player_click(w, s, e);
}

bool cycle_units_form::classbox_select(WWindow& w, WObject& s, WEventData& e) {
  only_class->set_checked(true);
  return only_class_click(w, s, e);
}

bool cycle_units_form::ok_click(WWindow&, WObject&, WEventData&) {
  // An empty list gives -1; otherwise the selected row, or row 0 when none is selected, becomes
  // the index into cycle_list.
  cycle_position = cycle_list[0] < 0 ? -1 : std::max(unit_list->selected(), 0);
  close_window();
  return true;
}

void cycle_units_form::cancel_cycle() {
  cycle_position = -1;
  // Setting slot 0 to -1 marks cycle_list empty without touching the other slots.
  cycle_list[0] = -1;
  close_window();
}

bool cycle_units_form::cancel_click(WWindow&, WObject&, WEventData&) {
  cancel_cycle();
  return true;
}

// Closing the window from its frame is handled the same as Cancel.
bool cycle_units_form::close_form(WWindow&, WObject&, WEventData&) {
  cancel_cycle();
  return true;
}

bool cycle_units_form::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  cycle_form_memory& memory = cycle_form_state;
  memory.not_moved = not_moved->checked();
  memory.not_combat = not_combat->checked();
  memory.only_player = only_player->checked();
  memory.only_class = only_class->checked();
  // A row is stored only when one is selected, so the previous remembered row survives an empty
  // selection.
  if (player_list->selected() >= 0) memory.player_row = player_list->selected();
  if (classbox->selected() >= 0) memory.class_row = classbox->selected();
  return __cycle_units_form_Base::destroy_controls(form, source, event);
}
