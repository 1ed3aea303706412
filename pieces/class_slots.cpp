/*
 * Binds the shared slot routines to the class editor. Each step passes the single
 * class_editor_slots table and the slots of the class record at state.edited_class_index.
 */
#include "pieces/class_slots.h"

#include "data/game_data.h"

namespace {

// The class editor counts two empty names in used slots as a duplicate.
const slot_editor class_editor_slots{class_value_names, "Existing Value will be Lost!", 'C', true};

}  // namespace

// The index is used without a check, so the default of -1 must be replaced before any step runs.
slot_record edited_slots(const class_edit_state& state) {
  return slots_of(class_array[static_cast<std::size_t>(state.edited_class_index)]);
}

void show_class_slots(const value_slots& slot_set, class_edit_state& state) {
  show_slots(slot_set, class_editor_slots, edited_slots(state), state.class_form_kinds_before,
             state.class_form_values_before);
}

bool store_value_names(WWindow* owner, const value_slots& slot_set, const class_edit_state& state) {
  return store_slot_names(owner, slot_set, class_editor_slots, edited_slots(state));
}

bool apply_value_kind_changes(WWindow* owner, const value_slots& slot_set, class_edit_state& state) {
  return decide_slot_kinds(owner, slot_set, state.class_form_kinds_before, state.class_form_kinds_chosen,
                           class_editor_slots.lost_caption);
}

// Reads the kinds that apply_value_kind_changes chose, so that step must run first. The result
// goes to pending_values, not to the record.
bool store_class_values(WWindow* owner, const value_slots& slot_set, class_edit_state& state) {
  return decide_slot_values(owner, slot_set, state.class_form_kinds_chosen, edited_slots(state).values,
                            state.pending_values, class_editor_slots.lost_caption);
}

void commit_class_slots(const class_edit_state& state) {
  commit_slots(edited_slots(state), state.class_form_kinds_chosen, state.pending_values);
}

// Compares against the copies taken by show_class_slots, so that must have run for this same
// class.
void record_class_value_changes(const class_edit_state& state) {
  record_slot_changes(class_editor_slots, edited_slots(state), state.edited_class_index,
                      state.class_form_kinds_before, state.class_form_values_before);
}
