/*
 * Keeps the class picker's last choice and the reset of the pieces module's state. It also runs
 * the class editor, the piece editor and the class picker, each on a local form object, passing
 * the index in and the choice out through dialog_result.
 */
#include "pieces/pieces_services.h"

#include "platform/wapp.h"
#include "ui/dialog_values.h"
#include "ui/main_window_owner.h"

namespace {

constexpr std::int32_t first_picked_class = 0;

}  // namespace

std::int32_t last_picked_class = first_picked_class;

void reset_pieces_state() {
  last_picked_class = first_picked_class;
  reset_flip_editor_state();
  reset_piece_values_state();
}

void run_class_editor(int c) {
  // The editor reads its class from dialog_result when it is created, so this value has to be set
  // first.
  dialog_result = c;
  new_class_form editor;
  editor.create_form(foreground_window());
}

void run_piece_editor(int p) {
  dialog_result = p;
  edit_unit_data_form editor;
  editor.create_form(foreground_window());
}

int run_class_picker() {
  get_unit_class picker;
  picker.create_form(main_window_owner());
  return dialog_result;
}
