#pragma once
// A saved game of version 1 (no file mark), read whole from its bytes into the contents a
// current saved game holds, with the settings version 1 did not have at fixed defaults.
//
// Sections, each but the turn closed by 254: the game's name; the board's file name;
// the turn (a version-1 number); classes (26-byte records); six class value names of
// 8 bytes; pieces (22-byte records); six piece value names; players (12-byte names);
// the version-1 history, up to and including its first 254; pools (14-byte records);
// the pieces in pools (a version-1 number per pool and class); stack definitions
// (8-byte records); then one optional byte, the symbols per cell (1 or 4). In every
// record section the last record read becomes the end record of its array.

#include <cstdint>
#include <string_view>
#include <vector>

#include "convert/v1_files.h"
#include "files/saved_game.h"
#include "platform/wstring.h"

struct v1_game_read {
  bool ok = false;             // false: stopped at the error that ends `notices`
  saved_game_contents game;    // the arrays read and every default set
  std::vector<std::uint8_t> v1_history;  // the version-1 history as read, its 254 included
  // The pieces of the pools, a count per pool and class (pool-major), each 0 to 250;
  // empty when the section did not fit the pools and classes read.
  std::vector<int> pool_pieces;
  bool facing_values = false;  // the first piece value was a facing: convert_v1_facing
  std::vector<v1_notice> notices;
};

// The name a conversion proposes: the printable characters of the game's name section,
// at most 47.
WString v1_game_proposed_name(std::string_view bytes);

// Reads a version-1 game. Counts, records and sections are checked against the bytes:
// a damaged file stops with the error of its section, a record section whose length is
// not a multiple of its record goes on with its whole records after a notice.
v1_game_read decode_v1_game(std::string_view bytes);

// The name a version-1 piece number gives its piece: the number, a blank and " st",
// " nd", " rd" or " th" (11, 12 and 13 take " th"); the number 0 gives no name. A piece
// made for a pool is named by its index without the exception (`v1_piece_name(i, false)`).
WString v1_piece_name(int number, bool teens_take_th = true);

// The facing of version 1 held in the first piece value: every piece in use (up to the
// end record, not removed) takes its facing from that value, its values 2-8 move down to
// 1-7 and its class loses its facing set; the piece value names move down likewise.
void convert_v1_facing(std::vector<piece_struct>& pieces, std::vector<class_struct>& classes,
                       char (&value_names)[8][15]);
