#pragma once
// The classes and pieces of another saved game, read for an import: the head and the
// first five blocks of the file, no further. It touches nothing of the game in memory.

#include <cstddef>
#include <string_view>
#include <vector>

#include "data/game_data.h"
#include "files/saved_game_layout.h"
#include "platform/wstring.h"

// The most bytes of another game an import reads: its head, with a board path longer than
// any a system gives, and the first five blocks as large as a game holds them (the most
// classes and pieces, each with a name of 25 characters, where the record sizes count one;
// each block closed by its mark). An import uses nothing after them, and a saved game may
// run to a gigabyte.
inline constexpr std::size_t other_game_read_limit =
    3 + (std::size_t{64} << 10) + 2 + 3 + (2 + std::size_t{max_classes + 1} * (saved_game_layout::class_record_bytes + 24) + 1) +
    (8 * 15 + 1) + (2 + std::size_t{max_pieces + 1} * (saved_game_layout::piece_record_bytes + 24) + 1) + (8 * 15 + 1);

struct other_game_read {
  bool version_1 = false;           // the file does not begin with the file mark: refused
  bool classes_loaded = false;      // the class block was read whole
  bool pieces_loaded = false;       // the piece block was read whole
  std::vector<class_struct> classes;  // free slots included, end record (symbol 30000) last
  std::vector<piece_struct> pieces;   // free slots included, end record (location 63000) last
  // The section the reading stopped at, as the error box names it ("MAP NAME", "GAME TURN",
  // "TEMP CLASSES", "TEMP CLASS VALS", "PIECES", "PIECE VALS"); empty when all was read.
  WString damaged_section;
  bool out_of_memory = false;       // damaged_section names the buffer that could not be made
};

other_game_read read_other_game(std::string_view bytes);
