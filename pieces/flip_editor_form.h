#pragma once
// The flip-definition editor: the user picks a parent class and the class its pieces flip
// to, and stores the pair, optionally with the reverse pair. Both lists show every class
// (sorted when the user sorts class lists), a class that is the parent of a pair marked
// " (Flip Defined)", each side with its symbol and values.
//
// It opens on flip_parent_preset as the parent and flip_default_preset as the flip class;
// -1 (as the Edit menu leaves them) or a class beyond the listed count start both on the
// class picked last. A parent that has a pair shows its flip class instead. The Save
// buttons are enabled only while both lists have a class selected.

#include <cstdint>
#include <vector>

#include "pieces/flip_editor_form_base.h"

// The parent and flip class the next opening preselects; -1 for the class picked last.
extern std::int32_t flip_parent_preset;
extern std::int32_t flip_default_preset;
// Both presets -1, and the editor's rectangle forgotten.
void reset_flip_editor_state();

class edit_flip_def : public __edit_flip_def_Base {
 public:
  bool cancel_button_click(WWindow& form, WObject& source, WEventData& event);
  bool save_button_click(WWindow& form, WObject& source, WEventData& event);
  bool save_click(WWindow& form, WObject& source, WEventData& event);
  bool flip_box_select(WWindow& form, WObject& source, WEventData& event);
  bool parent_box_select(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;

 private:
  // The class shown at a row of the lists; -1 when none stands there.
  std::int32_t class_of_row(int row) const;
  // The row of a class in the lists; -1 when they do not show it.
  int row_of_class(std::int32_t class_index) const;
  // The row a preset opens on: that of the class picked last (of class 0 when none was)
  // for -1 or a class beyond the listed count, else the preset's; a class the lists do
  // not show opens on the first row.
  int preset_row(std::int32_t preset) const;
  // Side 'P' or 'F': the values and the symbol of the class selected on that side.
  void draw_flip_preview(char side);
  void save_flip_definition();
  // The row's text becomes the class's name marked " (Flip Defined)".
  void mark_flip_defined(WComboBox& box, int row, std::int32_t class_index, bool keep_selection);
  // A pair can be stored only when both lists name a class.
  void enable_save();
  void close_editor();

  std::vector<std::int32_t> flip_row_map_;  // per class record, its row in both lists (-1 none)
  std::vector<std::int32_t> row_classes_;   // per row, its class
};
