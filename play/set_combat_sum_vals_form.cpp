/*
 * Fills the combat summary dialog from the game's two value masks and the slot names, and writes
 * the masks back on OK. form_created labels each of the eight class and eight piece check boxes,
 * ticks it from its mask bit, and enables it only when some live record holds that slot as a
 * number. ok_button_click rebuilds both masks from the ticks.
 */
#include "play/set_combat_sum_vals_form.h"

#include "board/board_render.h"
#include "data/game_data.h"
#include "data/preferences.h"

namespace {


// A slot whose name reads as empty shows as "(Not Named)", so no box is left without text.
WString slot_label(const char (&name)[15]) {
  const WString text = record_text(name);
  return text.empty() ? WString("(Not Named)") : text;
}

// Bit j stands for box j. For example, ticks on boxes 0 and 2 give 1 + 4 = 5.
std::int32_t mask_of(const std::array<WCheckBox*, 8>& boxes) {
  std::int32_t mask = 0;
  for (int j = 0; j < 8; ++j)
    if (boxes[static_cast<std::size_t>(j)]->checked()) mask |= 1 << j;
  return mask;
}

}  // namespace

bool class_slot_is_numeric(int slot) {
  // The scan stops at the first end record and passes over any free record before it.
  for (const class_struct& c : class_array) {
    if (is_end_record(c)) break;
    if (!is_free_record(c) && c.value_kinds[slot] == value_kind_number) return true;
  }
  return false;
}

bool piece_slot_is_numeric(int slot) {
  for (const piece_struct& p : piece_array) {
    if (is_end_record(p)) break;
    if (!is_free_record(p) && p.value_kinds[slot] == value_kind_number) return true;
  }
  return false;
}

void set_combat_sum_vals_form::connect_control_events(bool c) {
  wire(c, *ok_button, ClickEvent, &set_combat_sum_vals_form::ok_button_click);
  wire(c, *cancel_button, ClickEvent, &set_combat_sum_vals_form::cancel_button_click);
}

void set_combat_sum_vals_form::form_created() {
  set_back_color(form_face_color());
  const std::array<WCheckBox*, 8> classes = class_boxes();
  const std::array<WCheckBox*, 8> pieces = piece_boxes();
  for (int j = 0; j < 8; ++j) {
    WCheckBox* c = classes[static_cast<std::size_t>(j)];
    WCheckBox* u = pieces[static_cast<std::size_t>(j)];
    c->set_text(slot_label(class_value_names[j]));
    u->set_text(slot_label(piece_value_names[j]));
    // A disabled box still shows the tick from its mask and keeps it, and mask_of counts that tick
    // on OK.
    c->set_checked(combat_class_value_mask >> j & 1);
    u->set_checked(combat_piece_value_mask >> j & 1);
    c->enable(class_slot_is_numeric(j));
    u->enable(piece_slot_is_numeric(j));
  }
}

bool set_combat_sum_vals_form::ok_button_click(WWindow&, WObject&, WEventData&) {
  const std::int32_t class_mask = mask_of(class_boxes());
  const std::int32_t piece_mask = mask_of(piece_boxes());
  // The masks are saved with the game: a change is one to save.
  if (class_mask != combat_class_value_mask || piece_mask != combat_piece_value_mask) game_changed = 1;
  combat_class_value_mask = class_mask;
  combat_piece_value_mask = piece_mask;
  close_window();
  return true;
}

// Cancel writes nothing, so both masks keep their values.
bool set_combat_sum_vals_form::cancel_button_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
