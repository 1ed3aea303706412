#pragma once
// The stack-definition forms: the editor of the game's stack definitions
// (edit_stack_symbols_form, opened by Edit > Stack Symbols), the picker of one of a
// symbol's several definitions, and the form that changes their priority order. They
// change stack_def_array in place; they record no history action and leave game_changed
// as it is, so the table reaches the file at the next save.

#include <cstdint>
#include <vector>

#include "board/stack_def_forms_base.h"
#include "platform/wapp.h"

// What the picker decided, and whether the editor has a definition picked for editing.
inline constexpr std::int32_t stack_pick_undecided = -2;  // the picker is open, or was cancelled
inline constexpr std::int32_t stack_pick_none = -1;       // nothing picked; from the picker: delete all
inline constexpr std::int32_t stack_pick_delete = 0;      // delete the picked definition
inline constexpr std::int32_t stack_pick_edit = 1;        // the picked definition is being edited

extern std::int32_t stack_pick_state;   // one of the four above
extern std::int32_t stack_pick_symbol;  // the stack symbol whose definitions the picker lists
extern std::int32_t stack_pick_index;   // the definition chosen in the picker; -1 none
extern std::int32_t reorder_row;        // the reorder form's current row, kept between openings

// The editor. Opened modally; returns when it closes. It closes at once, after an error
// box, when the game has no classes or the symbol set no unit symbols.
class edit_stack_symbols_form : public __edit_stack_symbols_form_Base {
 public:
  bool stackbox_select(WWindow& form, WObject& source, WEventData& event);
  bool classbox_select(WWindow& form, WObject& source, WEventData& event);
  bool classbox_drop_down(WWindow& form, WObject& source, WEventData& event);
  bool playerbox_select(WWindow& form, WObject& source, WEventData& event);
  bool no_type_box_click(WWindow& form, WObject& source, WEventData& event);
  bool save_click(WWindow& form, WObject& source, WEventData& event);
  bool save_and_exit_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool pick_stack_click(WWindow& form, WObject& source, WEventData& event);
  bool sort_button_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  void fill_class_list();
  void fill_owner_list();
  void rebuild_symbol_list();
  // After a symbol was chosen, saved or had definitions deleted: the Clear / Pick One
  // button, the fields (for a symbol with one definition) and the symbol's picture. A
  // pick for editing is dropped unless `keep_pick`.
  void select_symbol(bool keep_pick);
  void show_definition(int index);
  void refresh_class_controls();
  void show_stack_picture();
  void show_piece_picture();
  // Saves the fields as a definition; false when nothing was stored.
  bool save_stack_definition();
  // Asks, then removes the definitions; false when the user cancelled.
  bool delete_definitions(const std::vector<int>& indexes, std::int32_t symbol);
  // The class whose row the class box has selected; -1 when none.
  int selected_class() const;
  // The owner list's row for an owner byte; -1 when the list has no such row.
  int owner_row(int owner) const;

  // For each class its row in the class box; -1 for a class the box does not list.
  std::vector<std::int32_t> class_list_rows;
};

// The picker: one entry per definition of stack_pick_symbol. Its buttons leave their
// decision in stack_pick_state and the chosen definition's table index in stack_pick_index.
class get_stack_def_to_edit_form : public __get_stack_def_to_edit_form_Base {
 public:
  bool edit_click(WWindow& form, WObject& source, WEventData& event);
  bool delete_this_click(WWindow& form, WObject& source, WEventData& event);
  bool delete_all_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  void decide(std::int32_t state);
  std::vector<int> definitions_;  // the table indexes of the entries
};

// The reorder form: the definitions in table order; the move buttons swap the current
// definition with its neighbour, once at the press and again while the button is held.
// The current row is reorder_row, kept for the next opening.
class reorder_stack_defs_form : public __reorder_stack_defs_form_Base {
 public:
  reorder_stack_defs_form() : __reorder_stack_defs_form_Base(&::reorder_row) {}

 protected:
  int entry_count() const override;
  WString row_text(int row) const override;
  void swap_entries(int row, int other) override;
};
