#pragma once
// The action history as the rest of the program uses it: the recorded stream, the
// append of a record, and the recorders, undo, replay and comments.
//
// The stream (its header, the append of a record, and the walk through it in
// data/history_walk.h), replay (history/replay.h), undo and the comment forms.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/game_data.h"
#include "data/history_buffer.h"
#include "data/history_walk.h"
#include "history/recorders.h"
#include "platform/wstring.h"
#include "platform/wwindow.h"

// The cells a replayed action marks at once, the end mark of their list included.
inline constexpr std::size_t replay_marked_cells_room = 500;
// Ends the cells of replay_marked_cells.
inline constexpr std::int32_t marked_cells_end = location_end;

// An undo note's pool when it notes none.
inline constexpr std::int32_t no_noted_pool = -1;

// What undo needs of a record beyond its bytes, noted by the recorder while the game is
// open: for a piece placed from a pool (code 3), the hidden state it had in the pool (the
// record keeps the state it was placed with) and, when the record's one byte cannot name
// that pool (it holds the deleted pool's byte then), the pool itself; for a class deleted
// (code 10), the number of pieces deleted with it. A game opened since has no notes, and
// undo and replay go by the record alone.
struct undo_note {
  std::size_t mark = 0;      // the record's mark
  std::uint8_t code = 0;     // the record's code
  std::int32_t subject = 0;  // the piece placed, the class deleted
  std::int32_t value = 0;    // -1 when a placing noted only its pool
  // The pool of a placing, following the pool array's renumberings (history_deleted_pool
  // once deleted); no_noted_pool where the record's byte names it.
  std::int32_t pool = no_noted_pool;
};

// The history's program-wide values; the member initialisers are their start values.
struct history_state_values {
  std::uint8_t replay_running = 0;
  std::uint8_t replay_delay = 0;  // 0 to 20: the replay's speed, kept per player
  std::int32_t main_window_edges[4] = {0, 0, 0, 0};
  std::uint8_t replay_blink = 1;
  std::int32_t replay_start_mark = 0;
  std::int32_t replay_first_record = 0;
  std::int32_t replay_position = 0;
  std::int32_t replay_action_count = 0;
  std::int32_t replay_shown_action = 0;
  std::uint8_t replay_display_on = 0;
  std::uint8_t replay_fast_run = 0;
  std::uint8_t replay_stop_requested = 0;
  std::int32_t replay_move_marked = 0;
  std::array<std::int32_t, replay_marked_cells_room> replay_marked_cells = {marked_cells_end};
  WString comment_in_view;
  std::vector<undo_note> undo_notes;
};
extern history_state_values history_state;

// The recorded action stream, history_buffer, is kept with the game's records, which the
// game files read and write (data/history_buffer.h).
// 1 while a replay is being shown.
constinit inline std::uint8_t& replay_running = history_state.replay_running;
// The replay's speed, 0 to 20, kept in the logged-on player's record.
constinit inline std::uint8_t& replay_delay = history_state.replay_delay;
// Left, right, top, bottom of the main window, recorded before Replay > Show All.
constinit inline std::int32_t (&main_window_edges)[4] = history_state.main_window_edges;

// Whether pieces added, removed or changed blink while their action is shown.
constinit inline std::uint8_t& replay_blink = history_state.replay_blink;
// Where shown playback begins: the records before it are applied unseen (a record's mark,
// or the end mark when nothing is to be shown).
constinit inline std::int32_t& replay_start_mark = history_state.replay_start_mark;
// The first record after the header, and the next record to play.
constinit inline std::int32_t& replay_first_record = history_state.replay_first_record;
constinit inline std::int32_t& replay_position = history_state.replay_position;
// The records passed so far, and the number of the action being shown.
constinit inline std::int32_t& replay_action_count = history_state.replay_action_count;
constinit inline std::int32_t& replay_shown_action = history_state.replay_shown_action;
// Records are drawn and described (not in the fast run); the fast run is under way.
constinit inline std::uint8_t& replay_display_on = history_state.replay_display_on;
constinit inline std::uint8_t& replay_fast_run = history_state.replay_fast_run;
// The user asked the playback to stop.
constinit inline std::uint8_t& replay_stop_requested = history_state.replay_stop_requested;
// The last action shown left marks on the map, on these cells (ended by marked_cells_end); the next
// tick takes them away first.
constinit inline std::int32_t& replay_move_marked = history_state.replay_move_marked;
constinit inline std::array<std::int32_t, replay_marked_cells_room>& replay_marked_cells = history_state.replay_marked_cells;
// Empty: the dice roller and the text comment form take a new roll or comment; any
// text: a recorded roll or comment for them to show.
constinit inline WString& comment_in_view = history_state.comment_in_view;
// The notes undo keeps beside the records, by their marks in order (undo_note).
constinit inline std::vector<undo_note>& undo_notes = history_state.undo_notes;

// Every value above back to its start value: no history at all.
inline void reset_history_state() {
  history_state = history_state_values{};
  history_buffer = std::vector<std::uint8_t>();
  history_records_changed();
}

// Discards the recorded actions and writes a fresh header: the piece slots (end slot
// included) with class, location (location_in_pool_history in a pool) and hidden state, and game_turn.
void start_history();
// A game released: no history at all.
inline void clear_game_history() {
  history_buffer.clear();
  undo_notes.clear();
  history_records_changed();
}
// A new game: the header of its empty records and turn, nothing recorded.
inline void reset_history_for_new_game() {
  history_buffer = {0, 1, 0, 0, 252, 0, 0, 0, 0};
  start_history();
}
// Writes 253, the code and payload_length zero bytes where the closing 254 stood, then
// 254 behind them, and sets game_changed; the index of the first payload byte (that of
// the end mark for an empty payload), valid until the next append, or -1 when the block
// cannot grow or the code is not one of 0 to 25. A stream without its header (none yet,
// or the lone 254 of an old game) gets one first. The caller fills exactly payload_length
// bytes: the walk sizes every record by the counts inside it.
int append_history_record(int payload_length, int action_code);
// The byte a record keeps for the player who acted: the logged-on player, 255 for the
// visitor or when nobody is logged on.
std::uint8_t history_player_byte();

// The pool numbers the records hold follow a renumbering of the pool array: old pool n
// becomes new_number[n], -1 for a pool deleted (its records then name the deleted pool).
// The pools noted beside placings follow too. False, with nothing changed, when the
// records cannot follow exactly: a piece placed from a pool keeps its pool in one byte,
// which in an older game may be the low byte of a later pool's number; in a game of more
// pools than a byte tells apart, that byte follows only where every pool it may name
// becomes the same byte, one that reads back as the pool it is taken for.
bool renumber_history_pools(const std::vector<int>& new_number);
// Whether the records can follow the deletion of pool `deleted` from the pools_before
// pool records, or two pool records trading places, exactly: where they cannot, following
// the change starts the history again, as a deleted hand has it do, so the player is asked
// first.
bool history_follows_pool_deletion(int deleted, int pools_before);
bool history_follows_pool_swap(int a, int b, int pools);
// The records follow the deletion, or the two records trading places; where they cannot
// follow exactly the history starts again.
void follow_pool_deletion(int deleted, int pools_before);
void follow_pool_swap(int a, int b, int pools);
// The records naming a free slot (a pool deleted before the game was saved) are made to
// name the deleted pool, so that a new pool given the slot is not taken for the pool they
// named. False, with nothing changed, when they cannot follow exactly (as above).
bool history_forgets_pool_slot(int slot);
// A new pool, deck or hand's record: the first free slot once the history forgets it,
// else a new record after the others (-1 when none could be made). A deleted pool's slot
// taken as it is would have the records of the deleted pool name the new one.
int add_new_pool();

// Keeps a note beside the record whose first payload byte is at `payload` (as a recorder's
// append returned it), the history's last; the notes of records at or past it go.
void keep_undo_note(int payload, int subject, int value, int pool = no_noted_pool);
// The pool a piece placed from a pool (a code-3 record) was taken from: the pool noted
// beside the record while the game stays open, else the record's byte
// (history_deleted_pool for a pool deleted since, or one the byte could not name).
int placing_pool(const history_record& record);

// Takes back the last recorded action, after asking (history/undo.cpp).
void undo_last_action();
// Takes back the last record at once, as the answer "No" (undo now) does; false when the
// history is damaged or empty, or its last record cannot be undone. A removal whose piece
// cannot be found goes with its box, and nothing else changes.
bool undo_last_record_now();
// Replays the history (history/replay.h): 1 when done, 0 when the pieces could not be kept.
int start_replay();

// The comment forms (history/comment_forms.h).
#include "history/comment_forms.h"
