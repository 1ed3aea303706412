#pragma once
// The eight value slots of a piece class as the class editor shows and stores them, by the
// slot logic both editors share (pieces/value_slots.h). The eight slot names are one table
// for all classes.
//
// The editor's Save runs three steps in order: the names, the kinds, the values. Each may
// warn, and a cancelled warning ends the Save. The names are stored by their own step at
// once; the kinds and values are held back until all three steps went on, so a Save
// cancelled part-way leaves every slot's kind and bytes as they were.

#include <cstdint>

#include "pieces/value_slots.h"

class WWindow;

// What the editor holds of the class it shows, taken at its set-up and at each Save.
struct class_edit_state {
  std::int32_t edited_class_index = -1;
  std::int32_t class_form_kinds_before[value_slot_count] = {};  // the kind bytes at set-up
  std::int32_t class_form_kinds_chosen[value_slot_count] = {};  // the kinds chosen at the last Save
  std::uint8_t class_form_values_before[value_slot_count * 4] = {};  // the value bytes at set-up
  // What the value step of the Save under way decided, written once all went on.
  std::uint8_t pending_values[value_slot_count][4] = {};
};

// The slots of the edited class.
slot_record edited_slots(const class_edit_state& state);

// Shows the slots of the edited class and takes its kinds and value bytes "before".
void show_class_slots(const value_slots& slot_set, class_edit_state& state);

// The three steps of a Save; each is false when the user cancelled one of its warnings
// (boxes owned by `owner`). The kinds and values go into the class record only through
// commit_class_slots.
bool store_value_names(WWindow* owner, const value_slots& slot_set, const class_edit_state& state);
bool apply_value_kind_changes(WWindow* owner, const value_slots& slot_set, class_edit_state& state);
bool store_class_values(WWindow* owner, const value_slots& slot_set, class_edit_state& state);
// Writes the kinds and values the steps decided into the class record.
void commit_class_slots(const class_edit_state& state);
// One value-change record (scope 'C') per slot whose bytes or kind differ from those at set-up.
void record_class_value_changes(const class_edit_state& state);
