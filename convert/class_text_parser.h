#pragma once
// Piece classes written by a database or spreadsheet program: one class per line, its
// fields split by one delimiting character or in fixed-width columns. The parser turns a
// file's bytes into the classes of its whole lines and says where and why it stopped; it
// touches nothing of the game, so the import can keep the game apart from the file until
// every line is known, and so the parser can be fuzzed.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/game_data.h"

enum class class_text_layout { delimited, fixed_width };

// A fixed-width line: name 25, symbol 5, eight of type 1 and value 5, owner 5, hidden
// symbol 5, facing set 3.
inline constexpr std::size_t fixed_width_line = 91;
// A larger text file holds no classes a game could keep (30,000 lines of 91 characters
// are under 3 MB): it is read no further.
inline constexpr std::size_t largest_class_text_file = std::size_t{64} << 20;

enum class class_text_stop {
  completed,         // every line whole; the file ends at a line's start
  eof_characters,    // the file ends inside the name of a delimited line (a Ctrl-Z line)
  missing_delimiter, // a type field of a delimited line is not one character
  cut_short,         // the file ends inside a field after the name, or inside a fixed-width line
  game_full,         // as many classes were read as the game has room for; the rest was not read
};

// What the game can hold: a class field outside it is set to its neutral value and counted.
struct class_text_limits {
  int unit_symbols = 0;  // display symbols 0 to unit_symbols - 1
  int players = 0;       // owners 0 to players - 1, and 200 for all players
  int facing_sets = 0;   // facing bytes 0 to facing_sets
  int room = max_classes;  // the most classes read: the game holds no more
};

struct class_text_read {
  std::vector<class_struct> classes;  // one per whole line, in file order
  class_text_stop stop = class_text_stop::completed;
  int corrected = 0;                  // fields changed to a value the game can hold
  std::size_t unread_from = 0;        // game_full: the byte offset where the reading stopped
};

// The number a field gives, read as the C library's atoi reads it: white space, a sign,
// digits up to the first other character; 0 without digits.
int text_field_number(std::string_view field);

class_text_read parse_class_text(std::string_view bytes, class_text_layout layout, char delimiter,
                                 const class_text_limits& limits);

// Brings a class read from outside the game into what the game can hold: a display symbol
// of 30000, 30001 or past the unit symbols becomes 0, a hidden symbol past them (but
// 30000 and 30001) becomes 30000, an owner naming no player (but 200) becomes 200 and a
// facing set past the sets becomes 0. The number of fields changed.
int hold_class_in_game(class_struct& c, const class_text_limits& limits);

// The sentence telling how many fields hold_class_in_game changed; empty for none.
WString held_in_game_text(int corrected);
