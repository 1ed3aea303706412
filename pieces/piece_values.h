#pragma once
// The eight value slots, the hidden state and the on-top flag of a piece as the piece
// editor shows, changes and stores them.
//
// A piece carries its own eight kinds beside its eight values, in the encoding of the
// class slots, and the editor runs the slot logic both editors share (pieces/value_slots.h);
// the eight value names are one table for all pieces. The "Numeric" reset of a slot, the
// yes/no toggle and the hidden-state cycle write into the piece at once; the names and the
// kinds change only at OK. OK runs three steps (names, kinds, values), each of which may
// warn; a cancelled warning stops OK there. The names are stored by their own step; the
// kinds and values are held back until every warning was answered, so that no slot ever
// shows a new kind over its old bytes.

#include <cstdint>

#include "pieces/value_slots.h"
#include "platform/wstring.h"

class WWindow;

// The value bytes of the edited piece when the editor opened, against which OK finds the
// changed slots.
extern std::uint8_t saved_slot_values[32];
// The hidden-state warning, and the question whether to show it again: each on until the
// user's answer turns it off, for the rest of the program's run.
extern std::uint8_t show_hidden_change_warning;
extern std::uint8_t ask_hidden_warning_again;
// The three values above back to their start values.
void reset_piece_values_state();

// What the editor holds of the piece it shows.
struct piece_edit_state {
  std::int32_t piece = -1;
  std::int32_t kinds_at_opening[value_slot_count] = {};  // the piece's kinds at the set-up
  std::int32_t chosen_kinds[value_slot_count] = {};      // read from the option buttons at OK
  std::int32_t hidden_at_opening = 0;                     // the hidden state after the set-up
  // The value bytes the value step of the OK under way decided, written once all went on.
  std::uint8_t pending_values[value_slot_count][4] = {};
};

// The slots of the edited piece.
slot_record edited_slots(const piece_edit_state& state);

// Shows the piece's slots (names, value texts, option buttons; every value box editable)
// and takes its kinds and its value bytes as those at opening.
void fill_piece_slots(const value_slots& slot_set, piece_edit_state& state);

// The three steps of OK, in this order; each is false when the user cancelled one of its
// warnings (boxes owned by `owner`). The kinds and values reach the piece only through
// commit_piece_slots.
bool check_piece_value_names(WWindow* owner, const value_slots& slot_set, const piece_edit_state& state);
bool apply_piece_value_kinds(WWindow* owner, const value_slots& slot_set, piece_edit_state& state);
bool store_piece_values(WWindow* owner, const value_slots& slot_set, piece_edit_state& state);
// Writes the kinds and values the steps decided into the piece.
void commit_piece_slots(const piece_edit_state& state);

// One value-change record per slot whose bytes or kind differ from those at opening, then
// confirm_hidden_change.
void record_piece_value_changes(const piece_edit_state& state);
// When the piece's hidden state differs from that at opening: the warning (while it is on),
// whose Cancel puts the state back unrecorded, else the hidden-change record; then, once a
// run, the question whether to warn again.
void confirm_hidden_change(const piece_edit_state& state);

// The name of a hidden state in the warning: "NOT Hidden", "INFO Hidden", "HIDDEN".
WString hidden_state_name(int state);
// The text the editor shows for a hidden state when it opens ("" for 0: the label keeps
// its own text).
WString opening_hidden_label(int state);
// The piece's next hidden state (0, 1, 2, then 0 again); the label's new text, empty when
// the state was none of these and is left alone.
WString cycle_hidden_state(const piece_edit_state& state);

// The piece is to be drawn on top: when another piece at its cell is too, asks once whether
// to clear that flag from every other piece there. A piece that is not on a cell is left out.
void check_on_top_conflict(int piece);
