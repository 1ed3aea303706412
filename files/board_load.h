#pragma once
// Bringing a board into memory with its symbol set and overlay bitmaps, and back to
// disk: the roads the opening of a game and a new game take.

#include <string>

#include "files/symbol_set.h"
#include "platform/wevents.h"
#include "platform/wfilepath.h"
#include "platform/wstring.h"

// The symbol set a board names in the head of its file: a current board (first byte
// 253) after its two version bytes, up to a zero byte or a '.'; a version-1 board after
// its first section's end, up to a ':' or a '.'.
WString board_set_name(const std::string& head);
// The board's size in cells (columns by rows) a current board's head gives after the set's
// name; {0, 0} for a version-1 board, a head cut short or a size no board may have.
WSize board_cells_named(const std::string& head);

// Loads the board file map_file_path names (with file_picked 0: the board of that name
// beside the program, else asked for), its symbol set first, then the board, its
// repairs and the overlays of its base-map list. True when the board and its set are
// loaded; on false map_file_path is as it was. A read ahead of the set is taken by the
// set's load (see load_symbol_set).
bool load_board_file(symbol_set_read_ahead* set_ahead = nullptr);
// The set file a current board names, where its load looks for it first; empty for a board
// that cannot be read or is not current.
WFilePath symbol_set_of_board(const WFilePath& board);
// The overlays of the base-map list beside map_file_path, with their bitmaps found beside
// their names, in the board's folder or asked for.
void load_base_map_list();
// The bitmaps of the overlays of base_map_array, as load_base_map_list loads them: each
// found beside its name, in the board's folder or asked for, bounded by the board, all
// within what the pictures in memory leave of the room, those refused reported in one box.
// The working folder they were looked for from is noted in overlays_looked_up_from.
void load_base_map_pictures();
// The working folder the board's overlays were last looked for from: an overlay named
// without a folder is found from it. The log-on makes the game's folder the working one
// afterwards; the overlays, when read again, are looked for from this one, as they were.
extern WFilePath overlays_looked_up_from;
// Asks whether the changed board should be saved. dialog_result: 0 cancelled, 2 no,
// 1 yes (whether or not the board was then written).
void query_save_board();
// Saves the board under a name the user chooses; true when it was written.
bool save_board_as();
// How a copy of the board and its set went.
enum class board_copy {
  copied,   // every file staged; map_file_path and symbol_set_path name the copies
  missing,  // a file to copy was not found: said in a message, nothing of the board copied
  failed,   // a copy could not be written (the batch names it); nothing of the board copied
};
class copy_batch;
// Copies the board and its symbol set (the set file, its nine strips and its whole-board
// bitmaps) into the folder of `destination`, as copies of the batch: they land when the
// batch is committed. The links name the copies only when all of them were written.
board_copy copy_board_files(const WFilePath& destination, copy_batch& copies);
