#include "pieces/piece_values.h"

#include <cstring>

#include "data/game_data.h"
#include "data/players.h"
#include "history/recorders.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wmessagebox.h"

std::uint8_t saved_slot_values[32] = {};
std::uint8_t show_hidden_change_warning = 1;
std::uint8_t ask_hidden_warning_again = 1;

void reset_piece_values_state() {
  std::memset(saved_slot_values, 0, sizeof saved_slot_values);
  show_hidden_change_warning = 1;
  ask_hidden_warning_again = 1;
}

namespace {

piece_struct& edited(const piece_edit_state& state) { return piece_array[static_cast<std::size_t>(state.piece)]; }

WTextBox& value_box(const piece_slots& slots, int i) { return *slots[static_cast<std::size_t>(i)].value; }

// The piece editor's own caption of the warning, as it has always read.
constexpr const char* piece_lost_caption = "Exisitng Value will be Lost!";

}  // namespace

// ---- the slots while the form is open -----------------------------------------------------

void fill_piece_slots(const piece_slots& slots, piece_edit_state& state) {
  const piece_struct& p = edited(state);
  for (int i = 0; i < class_slot_count; ++i) {
    const class_slot_controls& slot = slots[static_cast<std::size_t>(i)];
    slot.name->set_text(record_text(piece_value_names[i]));
    state.kinds_at_opening[i] = p.value_kinds[i];
    slot.value->set_text(p.value_kinds[i] != value_kind_none ? value_text(p.values, p.value_kinds, i) : WString());
    // Every box starts editable, a yes/no slot's too: only the click on "Yes/No" locks it.
    slot.value->set_read_only(false);
    const slot_kind shown = shown_kind(p.value_kinds[i]);
    slot.kind[shown == kind_not_used ? 3 : shown - 1]->set_checked(true);
  }
  std::memcpy(saved_slot_values, p.values, sizeof saved_slot_values);
}

void choose_numeric_kind(const piece_slots& slots, const piece_edit_state& state, int i) {
  WTextBox& box = value_box(slots, i);
  box.set_read_only(false);
  if (is_all_digits(box.text())) return;
  box.set_text("0");
  std::memset(edited(state).values[i], 0, 4);
}

void choose_text_kind(const piece_slots& slots, int i) { value_box(slots, i).set_read_only(false); }

void choose_yes_no_kind(const piece_slots& slots, const piece_edit_state& state, int i) {
  WTextBox& box = value_box(slots, i);
  box.set_read_only(true);
  box.set_text(edited(state).values[i][0] != 0 ? "Yes" : "No");
}

void choose_not_used_kind(const piece_slots& slots, int i) {
  WTextBox& box = value_box(slots, i);
  box.set_text(WString());
  box.set_read_only(false);
}

void toggle_yes_no_value(const piece_slots& slots, const piece_edit_state& state, int i) {
  WTextBox& box = value_box(slots, i);
  if (!box.read_only()) return;
  std::uint8_t& answer = edited(state).values[i][0];
  answer = answer != 0 ? 0 : 1;
  box.set_text(answer != 0 ? "Yes" : "No");
}

// ---- OK ------------------------------------------------------------------------------------

bool check_piece_value_names(WWindow* owner, const piece_slots& slots, const piece_edit_state& state) {
  WString names[class_slot_count];
  for (int i = 0; i < class_slot_count; ++i) names[i] = slots[static_cast<std::size_t>(i)].name->text();
  // Equal names matter only where both slots are in use in the piece as it stands.
  const piece_struct& p = edited(state);
  bool duplicate = false;
  for (int a = 0; a < class_slot_count && !duplicate; ++a)
    for (int b = a + 1; b < class_slot_count && !duplicate; ++b)
      duplicate = !names[a].empty() && names[a] == names[b] && p.value_kinds[a] != value_kind_none && p.value_kinds[b] != value_kind_none;
  if (duplicate &&
      WMessageBox::show(owner, "Two or more of the new value names are the same.\n\rSelect Cancel to return to editing, Ok to keep.",
                        "Duplicate Value Name Found!", WMessageBox::OKCancel | WMessageBox::Exclamation) != WMessageBox::IdOK)
    return false;
  for (int i = 0; i < class_slot_count; ++i) set_record_text(piece_value_names[i], names[i], slot_name_length);
  return true;
}

bool apply_piece_value_kinds(WWindow* owner, const piece_slots& slots, piece_edit_state& state) {
  return decide_slot_kinds(owner, slots, state.kinds_at_opening, state.chosen_kinds, piece_lost_caption);
}

bool store_piece_values(WWindow* owner, const piece_slots& slots, piece_edit_state& state) {
  return decide_slot_values(owner, slots, state.chosen_kinds, edited(state).values, state.pending_values,
                            piece_lost_caption);
}

void commit_piece_slots(const piece_edit_state& state) {
  piece_struct& p = edited(state);
  for (int i = 0; i < class_slot_count; ++i) p.value_kinds[i] = static_cast<std::uint8_t>(state.chosen_kinds[i]);
  std::memcpy(p.values, state.pending_values, sizeof p.values);
}

void record_piece_value_changes(const piece_edit_state& state) {
  const piece_struct& p = edited(state);
  for (int i = 0; i < class_slot_count; ++i) {
    std::uint8_t before[4];
    std::memcpy(before, saved_slot_values + 4 * i, 4);
    const auto kind_before = static_cast<std::uint8_t>(state.kinds_at_opening[i]);
    if (std::memcmp(before, p.values[i], 4) == 0 && kind_before == p.value_kinds[i]) continue;
    record_value_change('U', i, before, kind_before, p.values[i], static_cast<std::uint8_t>(state.chosen_kinds[i]),
                        state.piece);
  }
  confirm_hidden_change(state);
}

// ---- the hidden state ----------------------------------------------------------------------

WString hidden_state_name(int state) {
  switch (state) {
    case not_hidden: return "NOT Hidden";
    case information_hidden: return "INFO Hidden";
    case fully_hidden: return "HIDDEN";
    default: return WString();
  }
}

WString opening_hidden_label(int state) {
  if (state == information_hidden) return "This Piece's INFO Hidden";
  if (state == fully_hidden) return "This Piece IS Hidden";
  return WString();
}

WString cycle_hidden_state(const piece_edit_state& state) {
  std::uint8_t& hidden = edited(state).hidden;
  switch (hidden) {
    case not_hidden:
      hidden = information_hidden;
      return "This piece's INFO hidden.";
    case information_hidden:
      hidden = fully_hidden;
      return "This piece IS hidden.";
    case fully_hidden:
      hidden = not_hidden;
      return "This piece is NOT hidden.";
    default:
      return WString();
  }
}

void confirm_hidden_change(const piece_edit_state& state) {
  piece_struct& p = edited(state);
  if (p.hidden == state.hidden_at_opening) return;
  const WString text = "This piece's hidden value was changed from:  \n\r" + hidden_state_name(state.hidden_at_opening) +
                       " to " + hidden_state_name(p.hidden) +
                       "  \n\r\n\rIf this change is accepted, you will not be able to Undo  \n\r"
                       "any actions prior to this change.  Click OK to keep the  \n\r"
                       "change, or Cancel to return the piece's hidden status to \n\r"
                       "its original value.";
  bool keep = true;
  if (show_hidden_change_warning)
    keep = WMessageBox::show(nullptr, text, "Special Condition Warning",
                             WMessageBox::OKCancel | WMessageBox::Exclamation) == WMessageBox::IdOK;
  if (keep)
    record_hidden_change(current_player, state.piece, state.hidden_at_opening, p.hidden);
  else
    p.hidden = static_cast<std::uint8_t>(state.hidden_at_opening);
  if (ask_hidden_warning_again) {
    if (WMessageBox::show(nullptr,
                          "Do you want to see the previous warning again in this session?  \n\r"
                          "If you select No, hidden status changes will be made automatically.  \n\r\n\r"
                          "This option box will not appear again.",
                          "Shoe Previous Message Again?", WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdNo)
      show_hidden_change_warning = 0;
    ask_hidden_warning_again = 0;
  }
}

// ---- the on-top flag -----------------------------------------------------------------------

void check_on_top_conflict(int piece) {
  const piece_struct& edited_piece = piece_array[static_cast<std::size_t>(piece)];
  // Pieces in a pool, and a piece not yet placed, share no cell with anything.
  if (in_a_pool(edited_piece) || edited_piece.location >= location_end) return;
  const std::int32_t location = edited_piece.location;
  std::vector<int> others;  // the other pieces on the cell
  bool other_on_top = false;
  for_each_piece_in_game([&](int q) {
    const piece_struct& other = piece_array[static_cast<std::size_t>(q)];
    if (q == piece || !lies_on_cell(other, location)) return;
    others.push_back(q);
    other_on_top = other_on_top || (other.flags & flag_on_top);
  });
  if (!other_on_top) return;
  if (WMessageBox::show(nullptr,
                        "The is at least one other piece at this location designated to be 'On-Top'.\n\r"
                        "In this case, the drawing rotuine will give priority to the piece(s) last created,  \n\r"
                        "depending on the 'Number Of Symbols To Show' setting.  \n\r\n\r"
                        "Would you like to clear the 'On-Top' settings from the other pieces \n\rat this location?",
                        "Multiple 'On-Top' Pieces At Location",
                        WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdYes)
    for (int q : others) piece_array[static_cast<std::size_t>(q)].flags &= static_cast<std::uint8_t>(~flag_on_top);
}
