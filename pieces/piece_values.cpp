/*
 * Binds the shared value-slot logic to the piece editor, and handles a piece's hidden state and
 * on-top flag. Each slot function passes piece_editor_slots, the edited piece's slot record and
 * the arrays of a piece_edit_state to the matching routine in value_slots. The order is fixed.
 * fill_piece_slots runs when the editor opens and takes the baseline kinds and bytes. OK then runs
 * the name, kind and value steps, then commit_piece_slots, then record_piece_value_changes, which
 * ends with the hidden-state confirmation. saved_slot_values and the two warning flags live at
 * file scope, so they outlast a single editor form.
 */
#include "pieces/piece_values.h"

#include <cstring>

#include "data/game_data.h"
#include "data/players.h"
#include "history/recorders.h"
#include "platform/wmessagebox.h"

// Holds 32 bytes, four per slot. show_slots fills it and record_slot_changes compares against it.
std::uint8_t saved_slot_values[32] = {};
// Only the answers in confirm_hidden_change set these flags to 0, and only
// reset_piece_values_state sets them back to 1.
std::uint8_t show_hidden_change_warning = 1;
std::uint8_t ask_hidden_warning_again = 1;

void reset_piece_values_state() {
  std::memset(saved_slot_values, 0, sizeof saved_slot_values);
  show_hidden_change_warning = 1;
  ask_hidden_warning_again = 1;
}

namespace {

// No range check is made here: state.piece must already hold a valid piece index in place of its
// default of -1.
piece_struct& edited(const piece_edit_state& state) { return piece_array[static_cast<std::size_t>(state.piece)]; }

// The piece editor passes over empty names when it looks for duplicates, and its warnings
// keep their own caption, as they have always read.
const slot_editor piece_editor_slots{piece_value_names, "Exisitng Value will be Lost!", 'U', false};

}  // namespace

// The record views the piece's own kinds and values, so anything written through it lands directly
// in piece_array.
slot_record edited_slots(const piece_edit_state& state) { return slots_of(edited(state)); }

void fill_piece_slots(const value_slots& slot_set, piece_edit_state& state) {
  // This must run before any edit, because record_piece_value_changes later measures every change
  // against kinds_at_opening and saved_slot_values.
  show_slots(slot_set, piece_editor_slots, edited_slots(state), state.kinds_at_opening, saved_slot_values);
}

bool check_piece_value_names(WWindow* owner, const value_slots& slot_set, const piece_edit_state& state) {
  // The names go straight into the shared name table, before the kinds and values are decided.
  return store_slot_names(owner, slot_set, piece_editor_slots, edited_slots(state));
}

bool apply_piece_value_kinds(WWindow* owner, const value_slots& slot_set, piece_edit_state& state) {
  // Fills state.chosen_kinds from the option buttons. Warnings come only for slots whose kind
  // differs from kinds_at_opening.
  return decide_slot_kinds(owner, slot_set, state.kinds_at_opening, state.chosen_kinds, piece_editor_slots.lost_caption);
}

bool store_piece_values(WWindow* owner, const value_slots& slot_set, piece_edit_state& state) {
  // The piece's current bytes are passed in so that a yes/no slot keeps its last three bytes. The
  // decided bytes go into pending_values, not into the piece.
  return decide_slot_values(owner, slot_set, state.chosen_kinds, edited(state).values, state.pending_values,
                            piece_editor_slots.lost_caption);
}

void commit_piece_slots(const piece_edit_state& state) {
  // Overwrites all eight kinds and all 32 value bytes of the piece, so it belongs after all three
  // OK steps have returned true.
  commit_slots(edited_slots(state), state.chosen_kinds, state.pending_values);
}

void record_piece_value_changes(const piece_edit_state& state) {
  // This must follow commit_piece_slots so that the records compare against the new bytes. The
  // hidden confirmation runs last and may roll the piece's hidden state back.
  record_slot_changes(piece_editor_slots, edited_slots(state), state.piece, state.kinds_at_opening, saved_slot_values);
  confirm_hidden_change(state);
}

// ---- the hidden state ----------------------------------------------------------------------

WString hidden_state_name(int state) {
  // Any other value gives an empty name, which leaves a blank in the warning text.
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
  // Writes straight into the piece, so the new state is live before OK. An unknown byte is left as
  // it is.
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
  // No warning and no record when the state ends where it began, as after three clicks that cycle
  // 0, 1, 2 and back to 0.
  if (p.hidden == state.hidden_at_opening) return;
  const WString text = "This piece's hidden value was changed from:  \n\r" + hidden_state_name(state.hidden_at_opening) +
                       " to " + hidden_state_name(p.hidden) +
                       "  \n\r\n\rIf this change is accepted, you will not be able to Undo  \n\r"
                       "any actions prior to this change.  Click OK to keep the  \n\r"
                       "change, or Cancel to return the piece's hidden status to \n\r"
                       "its original value.";
  // While the warning is turned off, the change is kept without asking.
  bool keep = true;
  if (show_hidden_change_warning)
    keep = WMessageBox::show(nullptr, text, "Special Condition Warning",
                             WMessageBox::OKCancel | WMessageBox::Exclamation) == WMessageBox::IdOK;
  // On Cancel, the opening state is written back into the piece and nothing is recorded.
  if (keep)
    record_hidden_change(current_player, state.piece, state.hidden_at_opening, p.hidden);
  else
    p.hidden = static_cast<std::uint8_t>(state.hidden_at_opening);
  // The follow-up question comes once per run at most, whether or not the warning was shown. A No
  // answer turns the warning off for every later change.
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
  // Collects every other piece on the same cell, whether or not it is on top. Clearing the bit on
  // a piece that lacks it changes nothing.
  for_each_piece_in_game([&](int q) {
    const piece_struct& other = piece_array[static_cast<std::size_t>(q)];
    if (q == piece || !lies_on_cell(other, location)) return;
    others.push_back(q);
    other_on_top = other_on_top || (other.flags & flag_on_top);
  });
  // When no other piece on the cell is marked on top, nothing is asked.
  if (!other_on_top) return;
  // On Yes, the on-top bit is cleared from every other piece on the cell. The edited piece's own
  // flags are left alone.
  if (WMessageBox::show(nullptr,
                        "The is at least one other piece at this location designated to be 'On-Top'.\n\r"
                        "In this case, the drawing rotuine will give priority to the piece(s) last created,  \n\r"
                        "depending on the 'Number Of Symbols To Show' setting.  \n\r\n\r"
                        "Would you like to clear the 'On-Top' settings from the other pieces \n\rat this location?",
                        "Multiple 'On-Top' Pieces At Location",
                        WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdYes)
    for (int q : others) piece_array[static_cast<std::size_t>(q)].flags &= static_cast<std::uint8_t>(~flag_on_top);
}
