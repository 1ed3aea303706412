#pragma once
// What the game's records ask of the rooms above them while the program runs: a message
// box, an editor or picker run over the records, the history's record of a change, the
// board view drawn again, and what the release or the reset of a game means for each of
// those rooms. The records include nothing of those rooms: each hook is filled at
// start-up in app/room_hooks.cpp, and an empty hook does nothing (a box or form not
// shown answers no, or cancel).

#include "platform/wstring.h"

// The program's message boxes (ui/message_boxes.h), and the warning box that asks OK or
// Cancel (true for OK).
struct record_boxes {
  void (*info)(const WString& caption, const WString& text) = nullptr;
  void (*error)(const WString& caption, const WString& text) = nullptr;
  void (*unit_creation_error)(const WString& text) = nullptr;
  void (*memory_error)(const WString& text) = nullptr;
  bool (*confirm)(const WString& caption, const WString& text) = nullptr;
};
extern record_boxes record_message_boxes;

// Where a piece taken off the board goes, as the user or the preferences chose: out of the
// game, or into the force pool `pool`; any other choice (removal_cancelled) leaves it where
// it is. The history records the choice as it stands.
inline constexpr int removal_out_of_game = 0;
inline constexpr int removal_to_pool = 1;
inline constexpr int removal_cancelled = 3;
struct piece_removal {
  int choice = removal_cancelled;
  int pool = 0;
};

// The editors and pickers, each run modally.
struct record_forms {
  void (*edit_class)(int class_index) = nullptr;  // the class editor on the class (-1 a new one)
  void (*edit_piece)(int piece) = nullptr;        // the piece editor on the piece
  int (*pick_class)() = nullptr;                  // the class picker: the class chosen, -1 none
  piece_removal (*ask_removal)(int piece) = nullptr;  // where a piece taken off the board goes
};
extern record_forms record_editor_forms;

// The history's records of the changes the records make themselves.
struct record_history {
  void (*class_deleted)(int class_index, int former_symbol, int pieces_removed) = nullptr;
  void (*piece_removed)(int piece, int former_cell, int how, int pool) = nullptr;
  void (*piece_order_changed)(int from, int to) = nullptr;
};
extern record_history record_history_entries;

// The board view: drawn again whole; a piece gone from the board leaves the pieces listed.
struct record_board {
  void (*redraw)() = nullptr;
  void (*piece_left)(int piece) = nullptr;
};
extern record_board record_board_view;

// What the release or the reset of a game means for the rooms above the records, each
// called once the records have done their own part: after free_symbol_data, after
// free_game_data, and after reset_game_data made the empty game.
extern void (*symbol_data_freed)();
extern void (*game_data_freed)();
extern void (*game_data_reset)();
