#pragma once
// A board of version 1 (no file mark), read whole from its bytes into the contents a
// current board file holds.
//
// Sections: the title up to '{'; the columns and rows (a byte each) and 254; the symbol
// set's name up to ':'; the cells (3 bytes each) and 254; place names (15-byte records),
// hexsides (3), line types (16), five lists of extra terrains (3), map sections (8), each
// closed by 254; the numbering offsets and 254; hexlines (4-byte records, perhaps
// missing); then up to four optional bytes: the place names' colour number, their size
// flags, the view byte and the sections' label style.

#include <string_view>
#include <vector>

#include "convert/v1_game_file.h"
#include "files/board_file.h"

struct v1_board_read {
  bool ok = false;            // false: stopped at the error that ends `notices`
  board_file_contents board;  // the set's name as the file gives it (at most 13 characters)
  bool has_sections = false;  // more than one map section: labels name the section
  std::vector<v1_notice> notices;  // `message` notices and map file errors (file_error)
};

// The name a conversion proposes: the title's digits, letters and ( ) + - = [ ] ^ _ ` | }
// and '@', at most 47.
WString v1_board_proposed_name(std::string_view bytes);

// Reads a version-1 board. terrain_count is that of the board's symbol set: a place
// name's symbol at or above it is none. Records whose cell is not on the board are
// dropped; a cell keeps at most 31 extra terrains, its 5-bit count's limit.
v1_board_read decode_v1_board(std::string_view bytes, int terrain_count);
