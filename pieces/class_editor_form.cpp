/*
 * Edits one unit class record in class_array, or builds a new one, through a single form.
 * set_up_class_form reads the class to edit from dialog_result; when that value is -1 it appends a
 * pending record with add_class instead. It then fills the name, symbol, hidden-symbol, owner and
 * facing controls and draws a symbol preview. Save first stores the value slots through the pieces
 * services and then writes the record's own fields; in add mode it also makes the next pending
 * record, so the user can keep adding classes. Cancel, or a refused save before Edit Another,
 * hands the pending record to drop_pending_class, which uses size_before_pending and
 * pending_appended to undo the add. Card classes are turned away both at set-up and in the picker
 * loop.
 */
#include "pieces/class_editor_form.h"

#include <cstring>

#include "board/board_render.h"
#include "board/info_boxes.h"
#include "board/symbol_previews.h"
#include "data/facing_sets.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/wapp.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "pieces/editor_colors.h"
#include "pieces/pieces_services.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/game_sounds.h"

namespace {

// flash_saved turns text red, waits saved_flash_ms milliseconds, then sets it back to black.
constexpr WColor red(255, 0, 0);
constexpr WColor black(0, 0, 0);
constexpr int saved_flash_ms = 250;

// Shown whenever the selected owner row is not a single player with player_uses_hidden set,
// including the All Players row and no selection.
const char* const hidden_off_text = "The Hidden Symbol will NOT be used - Player Info Hidden option is \"OFF\".";

// A negative count is clamped to zero, so loops over symbols run no times and the set-up refuses
// the form.
int symbol_count() { return unit_symbol_count > 0 ? unit_symbol_count : 0; }

// strnlen bounds the read at symbol_name_bound, so a name with no terminator inside that length is
// cut off there.
WString symbol_name(int s) {
  const char* name = unit_symbol_array[static_cast<std::size_t>(s)].name;
  return WString(name, strnlen(name, symbol_name_bound));
}

// A card class is one whose first value kind is card_value_kind. An index outside the array is
// never a card class.
bool is_card_class(int c) { return in_class_array(c) && class_array[static_cast<std::size_t>(c)].value_kinds[0] == card_value_kind; }

// The first class, in array order, whose display symbol is a piece symbol of the loaded set.
int first_piece_class_with_symbol() {
  const auto classes = static_cast<std::size_t>(class_records());
  for (std::size_t c = 0; c < classes; ++c)
    if (class_array[c].symbol >= 0 && class_array[c].symbol < symbol_count() && !is_card_class(static_cast<int>(c)))
      return static_cast<int>(c);
  // Returns -1 when every class is a card class or points at a symbol index outside the loaded
  // set.
  return -1;
}

// Only shows the message. Each caller decides what follows, such as closing the form or reopening
// the picker.
void refuse_card_class(WWindow* owner, int c) {
  WMessageBox::show(owner,
                    "The class  " + record_text(class_array[static_cast<std::size_t>(c)].name) +
                        "  is a card class.\n\rCard classes belong to their card set and are not changed "
                        "in the class editor.",
                    "Card Class", WMessageBox::OK | WMessageBox::Information);
}

}  // namespace

// The same list runs with connect true to attach the handlers and false to detach them, so the two
// stay paired.
void new_class_form::connect_control_events(bool connect) {
  wire(connect, *namebox, KeyDownEvent, &new_class_form::namebox_key_down);
  for (const value_slot_controls& slot : slot_controls_of(*this)) {
    wire(connect, *slot.value, LeftButtonDownEvent, &new_class_form::value_box_click);
    for (WOptionButton* b : slot.kind) wire(connect, *b, ClickEvent, &new_class_form::kind_click);
  }
  wire(connect, *ok_button, ClickEvent, &new_class_form::ok_button_click);
  wire(connect, *cancel_button, ClickEvent, &new_class_form::cancel_button_click);
  wire(connect, *done_edit_another, ClickEvent, &new_class_form::done_edit_another_click);
  wire(connect, *delete_button, ClickEvent, &new_class_form::delete_button_click);
  wire(connect, *symbox, SelectEvent, &new_class_form::symbox_select);
  wire(connect, *player_list, SelectEvent, &new_class_form::player_list_select);
  wire(connect, *hidden_sym_list, SelectEvent, &new_class_form::hidden_sym_list_select);
  wire(connect, *frame_3, PaintEvent, &new_class_form::frame_3_paint);
}

// slot_set is cached before set-up because show_class_slots and the slot handlers read it.
void new_class_form::form_created() {
  set_back_color(form_back_color);
  slot_set = slot_controls_of(*this);
  adding_new_class = 0;
  first_save_pending = 0;
  pending_appended = false;
  set_up_class_form();
}

// ---- set-up --------------------------------------------------------------------------------

bool new_class_form::set_up_class_form() {
  // Cleared on every set-up, so a freshly shown class can again be renamed by its symbol choice.
  name_typed = 0;
  save_refused = 0;

  // A chosen class whose symbol is out of range is swapped for the first usable piece class. For
  // example, class 4 with symbol 9 when only 6 symbols exist is replaced. If no class qualifies,
  // the form falls through to adding a new class.
  int chosen = dialog_result;
  if (chosen != -1) {
    const bool shows_symbol = in_class_array(chosen) && class_array[static_cast<std::size_t>(chosen)].symbol >= 0 &&
                              class_array[static_cast<std::size_t>(chosen)].symbol < symbol_count();
    if (!shows_symbol) chosen = first_piece_class_with_symbol();
    if (chosen < 0) dialog_result = -1;
  }
  // Returns before any record is made or changed.
  if (chosen >= 0 && is_card_class(chosen)) {
    // Its card marker and card set share the kind bytes the editor stores.
    refuse_card_class(this, chosen);
    close_window();
    return false;
  }
  if (chosen >= 0) {
    edit.edited_class_index = chosen;
    set_text("Edit Existing Class Values and Information");
    const char* steps[] = {"Class Name:", "Display Symbol:", "Facing Style:", "Owning Player:", "Hidden Symbol:"};
    WLabel* labels[] = {label_7, label_8, label_13, label_9, label_10};
    for (int i = 0; i < 5; ++i) {
      labels[i]->set_text(steps[i]);
      labels[i]->set_fore_color(editor_ink);
    }
    adding_new_class = 0;
  } else {
    // Kept for drop_pending_class. If class_records() is 5 and add_class returns 5, the record was
    // appended. If it returns 2, a free record was reused, so pending_appended is false.
    size_before_pending = class_array.size();
    const int end_before = class_records();
    edit.edited_class_index = add_class();
    // A negative index means add_class made no record.
    if (edit.edited_class_index < 0) {
      close_window();
      return false;
    }
    pending_appended = size_before_pending == 0 || edit.edited_class_index == end_before;
    ok_button->set_text("Save");
    delete_button->disable();
    done_edit_another->disable();
    set_text("Enter Information and Values For the New Class");
    adding_new_class = 1;
    first_save_pending = 1;
  }
  const class_struct& c = class_array[static_cast<std::size_t>(edit.edited_class_index)];

  namebox->set_text(record_text(c.name));
  namebox->set_focus();

  // Both lists get the same rows in the same order, so a row number is a symbol index in either
  // list. The hidden list gains one extra row at its end.
  symbox->clear();
  hidden_sym_list->clear();
  for (int s = 0; s < symbol_count(); ++s) {
    symbox->add(symbol_name(s));
    hidden_sym_list->add(symbol_name(s));
  }
  // In add mode the pending record is undone before closing, so no unnamed class is left behind.
  if (symbol_count() == 0) {
    WMessageBox::show(nullptr,
                      "No piece symbols have been drawn for this game. \n\rYou you will need to return to the symbol "
                      "editor and  \n\rdraw at least one piece symbol before you can define a class",
                      "Symbol Error", WMessageBox::OK | WMessageBox::Stop);
    if (adding_new_class) drop_pending_class();
    close_window();
    return false;
  }

  // A record whose symbol is out of range shows row 0.
  symbox->select(c.symbol >= 0 && c.symbol < symbol_count() ? c.symbol : 0);
  // A new class starts out named after its symbol.
  if (adding_new_class && first_save_pending) namebox->set_text(symbol_name(symbox->selected()));
  class_form_symbol = symbox->selected();
  draw_class_form_preview();

  // The last row is Player Default. Choosing it, or nothing at all, saves no_hidden_symbol.
  hidden_sym_list->add("Player Default");
  const int default_row = hidden_sym_list->count() - 1;
  if (adding_new_class || c.hidden_symbol == no_hidden_symbol || c.hidden_symbol < 0 || c.hidden_symbol >= symbol_count())
    hidden_sym_list->select(default_row);
  else
    hidden_sym_list->select(c.hidden_symbol);

  // Rows 0 to n-1 are player numbers, and the final All Players row stands for owner_all_players.
  player_list->clear();
  for (int p = 0; p < count_players(); ++p) player_list->add(player_name(p));
  player_list->add("All Players");
  // An owner byte that names no row (no player of that number) leaves the list unselected.
  player_list->select(c.owner == owner_all_players ? owner_row() : (c.owner < player_list->count() ? c.owner : -1));
  // Runs after the owner is selected, because the default row's text depends on that owner.
  refresh_player_default_entry();

  show_class_slots(slot_set, edit);

  // Row 0 means no facing, and row k+1 is facing set k. The row number is stored as facing_set
  // as-is. The list stops at the first set whose direction is 0.
  facing_style->clear();
  facing_style->add("No Facing/Not Used");
  for (const facing_set_struct& set : facing_set_array) {
    if (set.direction == 0) break;
    WString row(set.name, strnlen(set.name, sizeof set.name));
    if (set.direction == 1) row += "(Side)";
    else if (set.direction == 2) row += "(Vertex)";
    else if (set.direction == 3) row += "(Both)";
    facing_style->add(row);
  }
  facing_style->select(c.facing_set < facing_style->count() ? c.facing_set : 0);

  show_hidden_label();
  return true;
}

int new_class_form::owner_row() const { return player_list->count() - 1; }

// Uses the selected row if there is one. Otherwise it matches the typed text against each row
// ignoring case, so "knight" finds "Knight", and returns -1 when nothing matches.
int new_class_form::chosen_row(const WComboBox& list) {
  if (list.selected() >= 0) return list.selected();
  const WString typed = list.text();
  for (int row = 0; row < list.count(); ++row)
    if (list.row_text(row).lower() == typed.lower()) return row;
  return -1;
}

// The last row is removed and re-added with new text, then the old selection is restored. If the
// default row was selected, the same index again names the rebuilt last row.
void new_class_form::refresh_player_default_entry() {
  const int row = hidden_sym_list->count() - 1;
  if (row < 0) return;
  const int kept = hidden_sym_list->selected();
  const int owner = player_list->selected();
  WString entry = "Player Default  (No Symbol)";
  // No selection, All Players, or an owner outside player_array all give "(No Symbol)".
  if (owner >= 0 && owner < owner_row() && static_cast<std::size_t>(owner) < player_array.size()) {
    const std::int32_t s = player_array[static_cast<std::size_t>(owner)].default_stack_symbol;
    if (s >= 0 && s < symbol_count()) entry = "Player Default  (" + symbol_name(s) + ")";
  }
  hidden_sym_list->remove(row);
  hidden_sym_list->add(entry);
  hidden_sym_list->select(kept);
}

void new_class_form::show_hidden_label() {
  const int owner = player_list->selected();
  const bool uses_hidden = owner >= 0 && owner < owner_row() && static_cast<std::size_t>(owner) < player_array.size() &&
                           (player_array[static_cast<std::size_t>(owner)].flags & player_uses_hidden);
  hidden_label->set_text(uses_hidden ? "Player Info set so on-board hidden pieces of this class use hidden symbol."
                                     : hidden_off_text);
}

// Draws nothing if the frame is absent or cannot be bound. If draw_symbol_preview fails, the frame
// is filled with the background colour instead.
void new_class_form::draw_class_form_preview() {
  WCanvas canvas;
  if (!frame_3 || !canvas.bind(*frame_3)) return;
  const WColor back = form_face_color();
  const WSize size = canvas.size();
  WBitmap preview;
  if (draw_symbol_preview(preview, class_form_symbol, size, back))
    canvas.copy({0, 0, preview.width(), preview.height()}, preview, {0, 0});
  else
    canvas.fill_rect({0, 0, size.width, size.height}, back);
}

// ---- the controls --------------------------------------------------------------------------

bool new_class_form::namebox_key_down(WWindow&, WObject&, WEventData&) {
  // Once the user has typed, choosing a symbol no longer overwrites the name until the next
  // set-up.
  name_typed = 1;
  return false;
}

// Value boxes and kind buttons hand the click to the pieces services, together with the slots of
// the class being edited.
bool new_class_form::value_box_click(WWindow&, WObject& source, WEventData&) {
  value_box_clicked(slot_set, edited_slots(edit), source);
  return false;
}

bool new_class_form::kind_click(WWindow&, WObject& source, WEventData&) {
  kind_button_clicked(slot_set, edited_slots(edit), source);
  return true;
}

bool new_class_form::symbox_select(WWindow&, WObject&, WEventData&) {
  symbox->close_drop_down();
  if (symbox->selected() < 0) return true;
  class_form_symbol = symbox->selected();
  draw_class_form_preview();
  // Renames only a new class whose name the user has not typed.
  if (adding_new_class && !name_typed) namebox->set_text(symbol_name(class_form_symbol));
  return true;
}

bool new_class_form::hidden_sym_list_select(WWindow&, WObject&, WEventData&) {
  const int row = chosen_row(*symbox);
  if (row >= 0) {
    class_form_symbol = row;
    symbox->select(row);
  }
  draw_class_form_preview();
  return true;
}

// Changing the owner alters both the default entry's text and whether hidden symbols apply.
bool new_class_form::player_list_select(WWindow&, WObject&, WEventData&) {
  refresh_player_default_entry();
  show_hidden_label();
  return true;
}

bool new_class_form::frame_3_paint(WWindow&, WObject&, WEventData&) {
  draw_class_form_preview();
  return true;
}

// ---- Save, Edit Another, Delete, Cancel ----------------------------------------------------

bool new_class_form::store_slots() {
  // The steps run in order, and the first failure returns before commit_class_slots, so a partly
  // stored slot set is never committed.
  if (!store_value_names(this, slot_set, edit)) return false;
  if (!apply_value_kind_changes(this, slot_set, edit)) return false;
  if (!store_class_values(this, slot_set, edit)) return false;
  commit_class_slots(edit);
  return true;
}

// save_refused is set only when the user cancels the duplicate-name warning. That check happens
// only in add mode, skips the record itself and free records, and asks only once.
void new_class_form::save_class_record() {
  save_refused = 0;
  const int index = edit.edited_class_index;
  const WString name = namebox->text();
  if (adding_new_class) {
    const auto classes = static_cast<std::size_t>(class_records());
    for (std::size_t c = 0; c < classes; ++c) {
      if (static_cast<int>(c) == index || is_free_record(class_array[c])) continue;
      if (record_text(class_array[c].name) != name) continue;
      if (WMessageBox::show(nullptr,
                            "A class with this name already exists.  While you are not prevented \n\rfrom using the same "
                            "name for different classes, this will likely cause \n\ra great deal of confusion and is not "
                            "recommended.\n\r\n\rClick OK to save the class definition 'as-is', or Cancel to abort.",
                            "Class Name Already In Use",
                            WMessageBox::OKCancel | WMessageBox::Exclamation | WMessageBox::DefaultButton2) !=
          WMessageBox::IdOK) {
        save_refused = 1;
        return;
      }
      break;
    }
  }
  class_struct& c = class_array[static_cast<std::size_t>(index)];
  set_record_text(c.name, name, record_name_length);
  // Falls back to the last symbol chosen when the symbol box resolves to no row.
  if (const int symbol = chosen_row(*symbox); symbol >= 0) class_form_symbol = symbol;
  c.symbol = class_form_symbol;
  const int hidden = chosen_row(*hidden_sym_list);
  // With 6 symbols, rows 0 to 5 are symbols and row 6 or no match stores no_hidden_symbol.
  c.hidden_symbol = hidden < 0 || hidden == hidden_sym_list->count() - 1 ? no_hidden_symbol : hidden;
  // With no owner selected, the stored owner is left unchanged.
  if (const int owner = player_list->selected(); owner >= 0)
    c.owner = owner == owner_row() ? owner_all_players : static_cast<std::uint8_t>(owner);
  if (const int facing = facing_style->selected(); facing >= 0) c.facing_set = static_cast<std::uint8_t>(facing);
  record_class_value_changes(edit);
  game_changed = 1;
}

void new_class_form::flash_saved() {
  WWindow* flashed[] = {this, ok_button, cancel_button, delete_button};
  for (WWindow* w : flashed) w->set_fore_color(red);
  repaint_window();
  pause_ms(saved_flash_ms);
  for (WWindow* w : flashed) w->set_fore_color(black);
  repaint_window();
}

// Edit mode closes after one save. Add mode makes the next pending record, so each further Save
// adds another class.
bool new_class_form::ok_button_click(WWindow&, WObject&, WEventData&) {
  if (!store_slots()) return true;
  save_class_record();
  if (save_refused) return true;
  flash_saved();
  if (!adding_new_class) {
    close_window();
    return true;
  }
  // Same bookkeeping as in set-up. If add_class fails, pending_appended becomes false and the form
  // closes below.
  size_before_pending = class_array.size();
  const int end_before = class_records();
  edit.edited_class_index = add_class();
  pending_appended = edit.edited_class_index >= 0 && edit.edited_class_index == end_before;
  cancel_button->set_text("Quit");
  // Only after the first save is Edit Another enabled and the guidance shown.
  if (first_save_pending) {
    done_edit_another->enable();
    WMessageBox::show(this,
                      "The new class information was saved successfully. \n\rYou can continue to add classes by clicking "
                      "the Save \n\rbutton, or click Quit when finished. \n\r\n\rYou can also click 'Edit Another' to "
                      "edit an existing \n\rclass definition.  However, afterwards you will not \n\rbe able to continue "
                      "adding new classes automatically, \n\rand Quit will return you to the map screen.",
                      "Class Saved OK", WMessageBox::OK | WMessageBox::Information);
    first_save_pending = 0;
  }
  if (edit.edited_class_index < 0) close_window();
  return true;
}

void new_class_form::drop_pending_class() {
  const int index = edit.edited_class_index;
  if (!in_class_array(index)) return;
  class_struct& pending = class_array[static_cast<std::size_t>(index)];
  // Three undo paths. If the array had been empty, it is cleared. If this record was appended in
  // the end record's place, that end record, now one slot later, is copied back and the array
  // shrinks to its old size. Otherwise the record is marked with class_end. A reused free record
  // is left as it is.
  if (pending_appended && size_before_pending == 0) {
    class_array.clear();  // the game had no class array: the first record was made for this one
  } else if (is_free_record(pending)) {
    // a reused free slot stays free
  } else if (pending_appended && size_before_pending == static_cast<std::size_t>(index) + 1 &&
             before_last_class_record(index)) {
    // The array as it was: the end record back in the pending record's place.
    pending = class_array[static_cast<std::size_t>(index) + 1];
    class_array.resize(size_before_pending);
  } else {
    pending.symbol = class_end;
  }
  // Clearing the flag keeps a later Cancel from undoing the same record twice.
  adding_new_class = 0;
}

bool new_class_form::cancel_button_click(WWindow&, WObject&, WEventData&) {
  if (adding_new_class) drop_pending_class();
  close_window();
  return true;
}

// Closing the window takes the same path as Cancel.
bool new_class_form::close_form(WWindow& form, WObject& source, WEventData& event) {
  return cancel_button_click(form, source, event);
}

// dialog_result carries the preselected class into the picker and the choice back out. The loop
// repeats until the picker returns a non-card class or a negative value.
int new_class_form::pick_class(int preselect) {
  for (;;) {
    dialog_result = preselect;
    get_unit_class picker;
    picker.create_form(this);
    const int chosen = dialog_result;
    if (chosen < 0 || !is_card_class(chosen)) return chosen;
    refuse_card_class(this, chosen);
  }
}

// A negative choice closes the form. Otherwise set-up runs again in edit mode for the chosen
// class.
void new_class_form::show_picked_class(int chosen) {
  if (chosen < 0) {
    close_window();
    return;
  }
  dialog_result = chosen;
  set_up_class_form();
}

// If the slots fail to store, the form stays where it is. A new class that was saved stays saved,
// because set-up then switches to edit mode.
bool new_class_form::done_edit_another_click(WWindow&, WObject&, WEventData&) {
  if (!store_slots()) return true;
  save_class_record();
  const bool pending_left = adding_new_class && save_refused;
  const int chosen = pick_class(edit.edited_class_index);
  // A new class the user declined to save under its name goes, whichever way the picker went.
  if (pending_left) drop_pending_class();
  show_picked_class(chosen);
  return true;
}

// The sound and box refresh happen only when delete_class reports success. game_changed is set
// either way.
bool new_class_form::delete_button_click(WWindow&, WObject&, WEventData&) {
  const int index = edit.edited_class_index;
  if (delete_class(index)) {
    play_delete_sound();
    // The class's pieces have left the board: the boxes no longer list them.
    refill_info_boxes();
  }
  game_changed = 1;
  int next = -1;
  // The same index is kept if a class still sits there. Otherwise the search looks downward from
  // index-1, then upward from 0. Deleting class 3 when it now holds an end record tries 2, 1 and
  // 0.
  if (in_class_array(index) && class_array[static_cast<std::size_t>(index)].symbol < class_end) {
    next = index;
  } else {
    for (int c = index - 1; c >= 0 && next < 0; --c)
      if (in_class_array(c) && class_array[static_cast<std::size_t>(c)].symbol < class_end) next = c;
    const int classes = class_records();
    for (int c = 0; c < classes && next < 0; ++c)
      if (class_array[static_cast<std::size_t>(c)].symbol < class_end) next = c;
  }
  if (next < 0) return true;  // no class left: the form stays on the deleted one
  const int chosen = pick_class(next);
  show_picked_class(chosen);
  return true;
}
