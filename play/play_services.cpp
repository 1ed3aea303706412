/*
 * Creates the single play_state object, whose member initialisers give every play value its start.
 * Also offers a yes/no question whether a class change becomes a permanent flip definition, a
 * one-time class change of a piece through the class picker, and one reset of every play form's
 * memories.
 */
#include "play/play_services.h"

#include "data/game_data.h"
#include "history/recorders.h"
#include "pieces/class_picker.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "ui/game_sounds.h"

play_state_values play_state;

namespace {

WString class_name_of(int class_index) {
  const class_struct* c = class_record(class_index);
  return c ? record_text(c->name) : WString();
}

}  // namespace

bool ask_add_permanent_flip(int class_index) {
  const WString name = class_name_of(class_index);
  return WMessageBox::show(nullptr,
                           "Would you like to add a permanent flip definition for:\n\r" + name +
                               "\n\r(Selecting 'No' changes the class as a one-time event)",
                           name, WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdYes;
}

void change_piece_class_once(int piece) {
  if (!before_piece_end(piece)) return;
  const std::int32_t old_class = piece_array[static_cast<std::size_t>(piece)].class_index;
  // The picker takes the class to preselect in dialog_result and its mode in dialog_arg, and
  // leaves its answer in dialog_result once create_form returns; -1 or the old class leaves the
  // piece, the history and the sound untouched.
  dialog_result = old_class;
  dialog_arg = 2;  // the picker's mode for giving a piece a new class
  get_unit_class picker;
  picker.create_form(nullptr);
  const std::int32_t chosen = dialog_result;
  if (chosen == -1 || chosen == old_class) return;
  piece_array[static_cast<std::size_t>(piece)].class_index = chosen;
  record_class_change(piece, old_class, chosen);
  play_flip_sound();
}

void reset_play_form_memories() {
  reset_turn_options();
  reset_find_form_state();
  reset_cycle_form_state();
  reset_removal_form_state();
  reset_piece_form_state();
  reset_dice_form_state();
  reset_combat_summary_state();
}
