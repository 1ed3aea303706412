/*
 * Implements three modal forms over stack_def_array and a set of globals they share. The editor
 * lists the loaded unit symbols, marking those that have definitions, and edits one definition's
 * symbol, required class, owner and three zoom minimums. A save either adds an entry or overwrites
 * one, after the duplicate questions. For a symbol with several definitions, the editor hides
 * itself and opens the picker with stack_pick_symbol set; afterwards it acts on the
 * stack_pick_state and stack_pick_index the picker left. The reorder form swaps table entries and
 * keeps stack_pick_index following a picked definition.
 */
#include "board/stack_def_forms.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "board/board_render.h"
#include "board/stack_def_form_rules.h"
#include "board/stack_defs.h"
#include "board/symbol_previews.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "platform/wbitmap.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"

std::int32_t stack_pick_state = stack_pick_none;
std::int32_t stack_pick_symbol = 0;
std::int32_t stack_pick_index = -1;
std::int32_t reorder_row = 0;

namespace {

// The class box and the no-type box are drawn in black normally; when no type is required, the
// class box greys out and the no-type box turns blue.
constexpr WColor black(0, 0, 0);
constexpr WColor blue(0, 0, 255);
constexpr WColor light_grey(192, 192, 192);

// Guards the reads through stack_pick_index, which is -1 when nothing was picked.
bool valid_definition(int index) { return index >= 0 && index < stack_definition_count(); }

const stack_def_struct& definition(int index) { return stack_def_array[static_cast<std::size_t>(index)]; }

// Players listed by the owner list: those before the first record with an empty name.
int listed_player_count() {
  int n = 0;
  // Stops at the first empty name or at the end of player_array, so players after a gap are not
  // listed: with names "A", "B", "", "C" the count is 2.
  while (static_cast<std::size_t>(n) < player_array.size() && player_array[static_cast<std::size_t>(n)].name[0] != 0)
    ++n;
  return n;
}

// The warning boxes the editor asks its questions in.
int ask(WWindow* form, const WString& caption, const WString& text, unsigned buttons) {
  // Every question carries the exclamation icon on top of the caller's buttons, and the result is
  // the pressed button's id.
  return WMessageBox::show(form, text, caption, buttons | WMessageBox::Exclamation);
}

// Whether the save may go on past the duplicate test.
bool duplicate_accepted(WWindow* form, const stack_def_struct& candidate, int replaced) {
  // Only the first clash in table order is asked about. OK in either box lets the save go on; any
  // other answer stops it.
  switch (find_stack_duplicate(candidate, replaced)) {
    case stack_duplicate::none:
      return true;
    case stack_duplicate::required_class:
      return ask(form, "Duplicate Reqiured Piece",
                 "At least one other stack definition uses this required piece. \n\rIf multiple stack definitions "
                 "share a common required piece \n\ronly the first stack is valid; the others will be ignored. "
                 "\n\rSelect Yes to continue saving this stack (as a new definition), or Cancel to abort.",
                 WMessageBox::OKCancel) == WMessageBox::IdOK;
    case stack_duplicate::player_default:
      return ask(form, "Duplicate Player Default Stack",
                 "This player already has a default stack defined.  Only\n\r one default stack can used per player, "
                 "any others will be ignored. \n\rSelect OK to continue saving this stack, or Cancel to abort.",
                 WMessageBox::OKCancel) == WMessageBox::IdOK;
  }
  // Reached only for a value outside the three named results, which is then treated as a refusal.
  return false;
}

// A unit symbol's preview in a picture box, on the forms' background; a number outside the
// loaded set shows the background only.
void show_symbol_picture(WPictureBox& box, std::int32_t symbol) {
  WBitmap preview;
  // When drawing fails, the box is not given a new picture.
  if (draw_symbol_preview(preview, symbol, box.client_size(), form_face_color()))
    box.set_picture(preview);
}

// A save that would store no valid symbol, class or owner is refused.
void refuse_save(const WString& text) { show_error_box("Cannot Save Stack", text); }

}  // namespace

// ---- the editor ------------------------------------------------------------------------

void edit_stack_symbols_form::connect_control_events(bool connect) {
  wire(connect, *stackbox, SelectEvent, &edit_stack_symbols_form::stackbox_select);
  wire(connect, *classbox, SelectEvent, &edit_stack_symbols_form::classbox_select);
  wire(connect, *classbox, DropDownEvent, &edit_stack_symbols_form::classbox_drop_down);
  wire(connect, *playerbox, SelectEvent, &edit_stack_symbols_form::playerbox_select);
  wire(connect, *no_type_box, ClickEvent, &edit_stack_symbols_form::no_type_box_click);
  wire(connect, *save, ClickEvent, &edit_stack_symbols_form::save_click);
  wire(connect, *save_and_exit, ClickEvent, &edit_stack_symbols_form::save_and_exit_click);
  wire(connect, *cancel, ClickEvent, &edit_stack_symbols_form::cancel_click);
  wire(connect, *pick_stack, ClickEvent, &edit_stack_symbols_form::pick_stack_click);
  wire(connect, *sort_button, ClickEvent, &edit_stack_symbols_form::sort_button_click);
  // The class row map is emptied when events are disconnected, and form_created sizes it again on
  // the next opening.
  if (!connect) class_list_rows.clear();
}

void edit_stack_symbols_form::form_created() {
  set_back_color(form_back_color);
  sorted_box->clear();
  unsorted_box->clear();
  // Returning right after close_window keeps the rest of setup from running on an empty class or
  // symbol set.
  if (class_records() == 0) {
    show_error_box("No Classes Defined",
                   "There are no piece classes defined.  You will need \n\rto create some before defining a stack.");
    close_window();
    return;
  }
  if (listed_unit_symbol_count() == 0) {
    show_error_box("No Piece Symbols Defined",
                   "There are no piece symbols defined for this game.  You will need \n\rto create some before "
                   "defining classes or stacks.");
    close_window();
    return;
  }
  // Every class starts unlisted (-1). The map must be sized before fill_class_list, which writes
  // into it by class index.
  class_list_rows.assign(class_array.size(), -1);
  classbox->set_text("None ");
  stack_pick_state = stack_pick_none;
  fill_class_list();
  fill_owner_list();
  rebuild_symbol_list();
  // Row 0 is symbol 0; select_symbol then fills the fields if that symbol has exactly one
  // definition.
  stackbox->select(0);
  select_symbol(false);
  refresh_class_controls();
}

void edit_stack_symbols_form::fill_class_list() {
  // The listed classes in index order, then in the order the list keeps them: by name,
  // ignoring case, a name equal to an earlier one after it (as a sorted list inserts), or
  // in index order. The rows are found by sorting once rather than by inserting one name
  // at a time, which takes too long for a game with thousands of classes.
  std::vector<int> listed;
  const auto classes = static_cast<std::size_t>(class_records());
  // Free records, and classes whose first value kind is the card kind, get no row and keep -1 in
  // class_list_rows.
  for (std::size_t c = 0; c < classes; ++c)
    if (!is_free_record(class_array[c]) && class_array[c].value_kinds[0] != card_value_kind)
      listed.push_back(static_cast<int>(c));
  // Only one of the two lists is filled, chosen by the preference. The class box gets the names in
  // the same order, so its row numbers match that list.
  WListBox* list = sort_classes_alphabetically ? sorted_box : unsorted_box;
  if (sort_classes_alphabetically)
    std::stable_sort(listed.begin(), listed.end(), [](int a, int b) {
      return compare_ignore_case(record_text(class_array[static_cast<std::size_t>(a)].name),
                                 record_text(class_array[static_cast<std::size_t>(b)].name)) < 0;
    });
  for (std::size_t row = 0; row < listed.size(); ++row) {
    const int c = listed[row];
    // Records the class's row: class 7 sorted to row 0 gets class_list_rows[7] = 0. selected_class
    // reverses this map.
    class_list_rows[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(row);
    const WString name = record_text(class_array[static_cast<std::size_t>(c)].name);
    list->insert(-1, name);
    classbox->add(name);
  }
  if (classbox->selected() < 0 && classbox->count() > 0) classbox->select(0);
}

void edit_stack_symbols_form::fill_owner_list() {
  playerbox->clear();
  // Row 0 is "All Players" and player p sits at row p + 1; owner_row and the save rely on this
  // offset.
  playerbox->add("All Players");
  const int players = listed_player_count();
  for (int p = 0; p < players; ++p) playerbox->add(player_name(p));
  playerbox->select(0);
}

void edit_stack_symbols_form::rebuild_symbol_list() {
  const int symbols = listed_unit_symbol_count();
  // Marks each symbol that some definition uses. A definition whose symbol lies outside the loaded
  // set marks nothing.
  std::vector<bool> used(static_cast<std::size_t>(symbols), false);
  const int defs = stack_definition_count();
  for (int d = 0; d < defs; ++d) {
    const std::int32_t s = definition(d).stack_symbol;
    if (s >= 0 && s < symbols) used[static_cast<std::size_t>(s)] = true;
  }
  stackbox->clear();
  // Row s holds symbol s, which is why stackbox->selected() is used directly as a symbol number
  // elsewhere.
  for (int s = 0; s < symbols; ++s)
    stackbox->add(stack_symbol_name(s) + (used[static_cast<std::size_t>(s)] ? "  [USED: Click/Edit]" : ""));
}

void edit_stack_symbols_form::select_symbol(bool keep_pick) {
  if (!keep_pick) stack_pick_state = stack_pick_none;
  const int symbol = stackbox->selected();
  // No selection is treated like a symbol with no definitions, which hides the pick button.
  const std::vector<int> defs = symbol >= 0 ? stack_definitions_of(symbol) : std::vector<int>{};
  // One definition is loaded into the fields, and the button then deletes it. With several
  // definitions, the fields keep what they showed until one is picked.
  if (defs.empty()) {
    pick_stack->hide();
  } else if (defs.size() == 1) {
    show_definition(defs.front());
    pick_stack->set_text("Clear");
    pick_stack->set_tool_tip("Delete the stack definition for this symbol");
    pick_stack->show();
  } else {
    pick_stack->set_text("Pick One");
    pick_stack->set_tool_tip("Pick one of this symbol's stack defintions to edit/delete");
    pick_stack->show();
  }
  stackbox->close_drop_down();
  show_stack_picture();
}

void edit_stack_symbols_form::show_definition(int index) {
  if (!valid_definition(index)) return;
  const stack_def_struct& def = definition(index);
  // A class-free definition ticks the no-type box and clears the class box's selection.
  if (def.required_class == no_required_class) {
    no_type_box->set_checked(true);
    classbox->select(-1);
  } else {
    // A class past the end of the row map gets no selection; so does a listed class whose row is
    // -1.
    const bool listed =
        def.required_class >= 0 && static_cast<std::size_t>(def.required_class) < class_list_rows.size();
    classbox->select(listed ? class_list_rows[static_cast<std::size_t>(def.required_class)] : -1);
    no_type_box->set_checked(false);
  }
  refresh_class_controls();
  // An owner with no row in the list leaves the owner box with no selection.
  playerbox->select(owner_row(def.owner));
  WUpDown* updowns[] = {updown_1, updown_2, updown_3};
  WTextBox* fields[] = {textb_1, textb_2, textb_3};
  for (int zoom = 0; zoom < 3; ++zoom) {
    updowns[zoom]->set_position(def.minimum_by_zoom[zoom]);
    fields[zoom]->set_text(WString::format("%d", def.minimum_by_zoom[zoom]));
  }
}

void edit_stack_symbols_form::refresh_class_controls() {
  // Without a required class, the class box is greyed and its preview hidden. Otherwise the
  // preview is redrawn for the class now selected.
  if (no_type_box->checked()) {
    classbox->set_fore_color(light_grey);
    piece_picture->hide();
    no_type_box->set_fore_color(blue);
    return;
  }
  no_type_box->set_fore_color(black);
  piece_picture->show();
  classbox->close_drop_down();
  classbox->set_fore_color(black);
  show_piece_picture();
}

void edit_stack_symbols_form::show_stack_picture() { show_symbol_picture(*stack_picture, stackbox->selected()); }

void edit_stack_symbols_form::show_piece_picture() {
  WBitmap preview;
  if (draw_class_preview(preview, selected_class(), piece_picture->client_size())) piece_picture->set_picture(preview);
}

int edit_stack_symbols_form::selected_class() const {
  const int row = classbox->selected();
  // Returning early for no selection matters: unlisted classes hold -1 in the map, so a lookup of
  // row -1 would match the first of them.
  if (row < 0) return -1;
  for (std::size_t c = 0; c < class_list_rows.size(); ++c)
    if (class_list_rows[c] == row) return static_cast<int>(c);
  return -1;
}

int edit_stack_symbols_form::owner_row(int owner) const {
  if (owner == stack_owner_all) return 0;
  // Owner p maps to row p + 1 only if the list has that row. With three players listed (count 4),
  // owner 2 gives row 3 and owner 3 gives -1.
  if (owner >= 0 && owner + 1 < playerbox->count()) return owner + 1;
  return -1;
}

bool edit_stack_symbols_form::stackbox_select(WWindow&, WObject&, WEventData&) {
  select_symbol(false);
  return true;
}

bool edit_stack_symbols_form::classbox_select(WWindow&, WObject&, WEventData&) {
  // Picking a class drops the no-type tick and moves the owner box to that class's owner.
  no_type_box->set_checked(false);
  if (const int c = selected_class(); c >= 0)
    playerbox->select(owner_row(class_array[static_cast<std::size_t>(c)].owner));
  refresh_class_controls();
  return true;
}

bool edit_stack_symbols_form::classbox_drop_down(WWindow&, WObject&, WEventData&) {
  classbox->set_fore_color(black);
  return false;
}

bool edit_stack_symbols_form::playerbox_select(WWindow&, WObject&, WEventData&) {
  const int row = playerbox->selected();
  const int c = no_type_box->checked() ? -1 : selected_class();
  // "All Players" is always accepted; without a required class there is nothing to compare.
  if (row <= 0 || c < 0) return true;
  const int class_owner = class_array[static_cast<std::size_t>(c)].owner;
  // Row minus one is the player index, so row 2 agrees with a class owned by player 1.
  if (class_owner == row - 1) return true;
  const int answer =
      ask(this, "Owning Player Conflict",
          "The selected owning player is different than the one that owns the stack's \n\rrequired piece type.\n\rIf "
          "you select OK, the stack's required piece type will be automatically cleared.",
          WMessageBox::OKCancel);
  // OK keeps the newly chosen owner and drops the required class. Cancel puts the owner box back
  // on the class owner's row.
  if (answer == WMessageBox::IdOK) {
    classbox->select(-1);
    classbox->set_text("");
    no_type_box->set_checked(true);
    refresh_class_controls();
  } else {
    playerbox->select(owner_row(class_owner));
  }
  return true;
}

bool edit_stack_symbols_form::no_type_box_click(WWindow&, WObject&, WEventData&) {
  refresh_class_controls();
  return true;
}

bool edit_stack_symbols_form::save_stack_definition() {
  const int symbol = stackbox->selected();
  // The checks run in the order symbol, class, owner; the first failure shows its reason and
  // stores nothing.
  if (symbol < 0 || symbol >= listed_unit_symbol_count()) {
    refuse_save("Select the stack symbol from the list before saving.");
    return false;
  }
  // With the no-type box ticked, the class box is ignored and the definition is class-free.
  const int required = no_type_box->checked() ? no_required_class : selected_class();
  if (required < 0) {
    refuse_save(
        "Select the required piece type from the list, or check 'No type required' to make this stack "
        "the player's default.");
    return false;
  }
  const int owner = playerbox->selected();
  if (owner < 0) {
    refuse_save("Select the owning player from the list before saving.");
    return false;
  }
  // Each up-down position is narrowed to a byte. Owner row 0 stores stack_owner_all and row r
  // stores player r - 1.
  const stack_def_struct def{
      symbol,
      required,
      {static_cast<std::uint8_t>(updown_1->position()), static_cast<std::uint8_t>(updown_2->position()),
       static_cast<std::uint8_t>(updown_3->position())},
      owner == 0 ? stack_owner_all : owner - 1};

  const std::vector<int> defs = stack_definitions_of(symbol);
  int target = -1;
  bool add = true;
  // With exactly one existing definition, Yes adds a new entry, No overwrites that one and goes
  // straight to the store, and Cancel stores nothing.
  if (defs.size() == 1) {
    const int answer = ask(this, "Save As A New Stack?",
                           "A stack with this symbol is already defined. Do you want to \n\rsave this as a new stack? "
                           "\n\r\n\r(Select 'No' to replace the existing stack definition for this symbol)  ",
                           WMessageBox::YesNoCancel);
    if (answer == WMessageBox::IdCancel) return false;
    if (answer == WMessageBox::IdNo) {
      target = defs.front();
      add = false;
    }
  } else if (defs.size() > 1 && stack_pick_state == stack_pick_edit && valid_definition(stack_pick_index) &&
             definition(stack_pick_index).stack_symbol == symbol) {
    // Reached with several definitions only when the picker's Edit chose one of this symbol's
    // entries. The duplicate test then leaves that entry out, and it is overwritten.
    if (!duplicate_accepted(this, def, stack_pick_index)) return false;
    target = stack_pick_index;
    add = false;
  }
  // Every other case adds a new entry, tested against all existing ones. A failed grow stores
  // nothing.
  if (add) {
    if (!duplicate_accepted(this, def, -1)) return false;
    target = grow_stack_definitions(this);
    if (target < 0) return false;
  }
  stack_def_array[static_cast<std::size_t>(target)] = def;

  // Rebuilding refreshes the [USED] marks. Keeping the pick lets a further save overwrite the same
  // definition again.
  rebuild_symbol_list();
  stackbox->select(symbol);
  select_symbol(true);
  return true;
}

bool edit_stack_symbols_form::save_click(WWindow&, WObject&, WEventData&) {
  save_stack_definition();
  return true;
}

bool edit_stack_symbols_form::save_and_exit_click(WWindow&, WObject&, WEventData&) {
  // The form closes whether or not the save stored anything.
  save_stack_definition();
  close_window();
  return true;
}

bool edit_stack_symbols_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool edit_stack_symbols_form::delete_definitions(const std::vector<int>& indexes, std::int32_t symbol) {
  // The question is asked only for a symbol in the loaded set; for any other symbol, the entries
  // are removed without asking.
  if (symbol >= 0 && symbol < listed_unit_symbol_count() &&
      ask(this, "Confirm Deletion",
          "Are you sure you want to delete the stack definition(s) \n\rdisplayed as: " + stack_symbol_name(symbol),
          WMessageBox::OKCancel) != WMessageBox::IdOK)
    return false;
  remove_stack_definitions(indexes);
  // The row is read before rebuild_symbol_list clears the box, then selected again.
  const int row = stackbox->selected();
  rebuild_symbol_list();
  stackbox->select(row);
  // The pick is dropped because the removal shifts the indexes of entries after the removed ones.
  select_symbol(false);
  return true;
}

bool edit_stack_symbols_form::pick_stack_click(WWindow&, WObject&, WEventData&) {
  // Any earlier pick is cleared before the globals are handed to the picker.
  stack_pick_state = stack_pick_none;
  stack_pick_index = -1;
  const int symbol = stackbox->selected();
  if (symbol < 0) {
    show_error_box("No Stack Selected", "You must first select a stack definition before you can delete it.");
    return true;
  }
  const std::vector<int> defs = stack_definitions_of(symbol);
  if (defs.empty()) {
    show_error_box("Not a Stack Symbol", "This symbol is not used as a stack symbol.");
    return true;
  }
  if (defs.size() == 1) {
    delete_definitions(defs, symbol);
    return true;
  }

  stack_pick_symbol = symbol;
  // The editor is hidden while the picker runs. The picker lives only inside the block, and its
  // results are read from the globals after it.
  hide();
  {
    get_stack_def_to_edit_form picker;
    picker.create_form(this);
  }
  show();
  const bool picked = valid_definition(stack_pick_index);
  // Edit loads the picked entry and leaves the state at edit for the next save. Delete removes
  // just that entry. Delete All removes every definition of the picked entry's symbol. A picker
  // left without a deciding button keeps stack_pick_undecided and falls to the default, which
  // clears the state.
  switch (stack_pick_state) {
    case stack_pick_edit:
      if (picked)
        show_definition(stack_pick_index);
      else
        stack_pick_state = stack_pick_none;
      break;
    case stack_pick_delete:
      if (picked) delete_definitions({stack_pick_index}, definition(stack_pick_index).stack_symbol);
      break;
    case stack_pick_none:
      if (picked) {
        const std::int32_t s = definition(stack_pick_index).stack_symbol;
        delete_definitions(stack_definitions_of(s), s);
      }
      break;
    default:
      stack_pick_state = stack_pick_none;
      break;
  }
  return true;
}

bool edit_stack_symbols_form::sort_button_click(WWindow&, WObject&, WEventData&) {
  // The reorder form needs at least two definitions to swap.
  if (stack_definition_count() < 2) {
    show_info_box("Less Than 2 Stacks Defined", "There are not enough stacks defined to sort them.");
    return true;
  }
  reorder_stack_defs_form reorder;
  reorder.create_form(this);
  return true;
}

// ---- the picker ------------------------------------------------------------------------

void get_stack_def_to_edit_form::connect_control_events(bool connect) {
  wire(connect, *edit, ClickEvent, &get_stack_def_to_edit_form::edit_click);
  wire(connect, *delete_this, ClickEvent, &get_stack_def_to_edit_form::delete_this_click);
  wire(connect, *delete_all, ClickEvent, &get_stack_def_to_edit_form::delete_all_click);
  wire(connect, *cancel, ClickEvent, &get_stack_def_to_edit_form::cancel_click);
}

void get_stack_def_to_edit_form::form_created() {
  set_back_color(form_back_color);
  // definitions_ maps each picker entry to its table index, in table order.
  definitions_ = stack_definitions_of(stack_pick_symbol);
  for (int d : definitions_) stkbox->add(stack_pick_entry_text(definition(d)));
  if (!definitions_.empty()) stkbox->select(0);
  number_text->set_text(
      WString::format("(%d Stack Definitions use this symbol)", static_cast<int>(definitions_.size())));
  // The state stays undecided unless a button decides, so closing the picker any other way reads
  // as a cancel.
  stack_pick_state = stack_pick_undecided;
  show_symbol_picture(*picbox, stack_pick_symbol);
}

void get_stack_def_to_edit_form::decide(std::int32_t state) {
  stack_pick_state = state;
  // The selected entry is mapped to its table index. No selection, or an entry past definitions_,
  // gives -1, which the editor treats as nothing picked.
  const int entry = stkbox->selected();
  stack_pick_index = entry >= 0 && static_cast<std::size_t>(entry) < definitions_.size()
                         ? definitions_[static_cast<std::size_t>(entry)]
                         : -1;
  close_window();
}

bool get_stack_def_to_edit_form::edit_click(WWindow&, WObject&, WEventData&) {
  decide(stack_pick_edit);
  return true;
}

bool get_stack_def_to_edit_form::delete_this_click(WWindow&, WObject&, WEventData&) {
  decide(stack_pick_delete);
  return true;
}

bool get_stack_def_to_edit_form::delete_all_click(WWindow&, WObject&, WEventData&) {
  decide(stack_pick_none);
  return true;
}

bool get_stack_def_to_edit_form::cancel_click(WWindow&, WObject&, WEventData&) {
  stack_pick_state = stack_pick_undecided;
  close_window();
  return true;
}

// ---- the reorder form --------------------------------------------------------------------

int reorder_stack_defs_form::entry_count() const { return stack_definition_count(); }

// The form lists the definitions in table order, so a row number is a table index.
WString reorder_stack_defs_form::row_text(int row) const { return stack_reorder_row_text(definition(row)); }

void reorder_stack_defs_form::swap_entries(int row, int other) {
  swap_stack_definitions(row, other);
  // A definition picked for editing in the editor stays picked where it went.
  if (stack_pick_index == row)
    stack_pick_index = other;
  else if (stack_pick_index == other)
    stack_pick_index = row;
}
