#pragma once
// The action history as the rest of the program uses it: the recorded stream, the
// append of a record, and the recorders, undo, replay and comments.
//
// Not built yet: undo, replay and the comment form do nothing. The stream (its header,
// the append of a record, and the walk through it in history/history_walk.h) is complete.

#include <cstdint>
#include <vector>

#include "history/recorders.h"
#include "platform/wstring.h"
#include "platform/wwindow.h"

// The history's program-wide values; the member initialisers are their start values.
struct history_state_values {
  std::vector<std::uint8_t> buffer;
  std::uint8_t replay_running = 0;
  std::uint8_t replay_delay = 0;  // 0 to 20: the replay's speed, kept per player
  std::int32_t main_window_edges[4] = {0, 0, 0, 0};
  WString comment_in_view;
};
extern history_state_values history_state;

// The recorded action stream: a header, then records (253, code, payload), ended by 254.
// Its size is the stream's length and its last byte is the end mark; payloads may hold
// 253 and 254, so readers walk it record by record (history/history_walk.h).
constinit inline std::vector<std::uint8_t>& history_buffer = history_state.buffer;
// 1 while a replay is being shown.
constinit inline std::uint8_t& replay_running = history_state.replay_running;
// The replay's speed, 0 to 20, kept in the logged-on player's record.
constinit inline std::uint8_t& replay_delay = history_state.replay_delay;
// Left, right, top, bottom of the main window, recorded before Replay > Show All.
constinit inline std::int32_t (&main_window_edges)[4] = history_state.main_window_edges;

// Empty: the dice roller and the text comment form take a new roll or comment; any
// text: a recorded roll or comment for them to show.
constinit inline WString& comment_in_view = history_state.comment_in_view;

// Every value above back to its start value: no history at all.
inline void reset_history_state() { history_state = history_state_values{}; }

// Discards the recorded actions and writes a fresh header: the piece slots (end slot
// included) with class, location (63002 in a pool) and hidden state, and game_turn.
void start_history();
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


void undo_last_action();
void start_replay();

// The comment form (text, picture, sound or video comment).
class add_comment_form {
 public:
  bool create_form(WWindow* owner);
};
