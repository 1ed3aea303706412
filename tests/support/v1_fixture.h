#pragma once
// Version-1 files written by the tests' own byte writers: a game, a board and the three
// files of a symbol set, each from a few fields. Every record section gets one more
// record than given, the one a version-1 reader takes as its end record.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A version-1 number: first byte times 200 plus second.
std::string v1_num(int value);
// A number of the version-1 history: (first - 20) * 200 + (second - 20).
std::string v1_hnum(int value);

struct v1_game_fixture {
  struct class_record {
    int symbol = 1;
    std::string name;
    std::array<int, 6> values{};
    int owner = 200;
  };
  struct piece_record {
    int number = 1;
    int class_index = 0;
    std::array<int, 6> values{};
    int hidden = 0, reserved = 0, location = 0, flags = 0;
  };
  struct stack_record {
    int symbol = 1, required = 200, owner = 200;
  };

  std::string name = "Old War Game";
  std::string board = "OLDMAP.MAP";
  int turn = 3;
  std::vector<class_record> classes;
  std::array<std::string, 6> class_value_names{"ATTACK", "DEFEND", "MOVE", "RANGE", "MORALE", "SIZE"};
  std::vector<piece_record> pieces;
  std::array<std::string, 6> piece_value_names{"STRENGTH", "STEPS", "FUEL", "AMMO", "SUPPLY", "EXP"};
  std::vector<std::string> players;
  std::string history;  // the version-1 history before its 254 (header and records)
  std::vector<std::string> pools;
  std::vector<int> pool_pieces;  // a count per pool and class, pool by pool
  std::vector<stack_record> stacks;
  int symbols_per_cell = 4;  // -1: the file ends after the stacks
  bool class_value_names_ended = true;  // false: their section lacks its 254, and the file does not read

  std::string bytes() const;
};

struct v1_board_fixture {
  struct place { int cell = 0, symbol = 0; std::string name; };
  struct side { int cell = 0, kind_and_sides = 0; };
  struct line_type { int type = 0, widths[3] = {1, 2, 3}; std::string name; };
  struct section { char letters[2] = {'A', 'A'}; int first_column = 0, columns = 0, first_row = 0, rows = 0; };
  struct line { int cell = 0, type = 0, directions = 0; };

  std::string title = "Old Map";
  int columns = 4, rows = 3;
  std::string set = "OLDSET.SYM";
  std::vector<std::array<int, 3>> cells;  // terrain, second terrain, flags; empty: all {1, 0, 0}
  std::vector<place> places;
  std::vector<side> sides;
  std::vector<line_type> line_types;
  std::array<std::vector<std::pair<int, int>>, 5> extras;  // cell, terrain
  std::vector<section> sections{section{}};
  int column_offset = 0, row_offset = 0;
  bool with_hexlines = true;
  std::vector<line> lines;
  std::vector<int> tail;  // the optional bytes after the hexlines

  std::string bytes() const;
};

struct v1_set_fixture {
  std::array<int, 3> half_sizes{5, 5, 5};  // symbol sizes 10, 10, 10
  std::string name = "OLDSET";
  struct unit { std::string name; std::array<std::array<int, 2>, 3> sizes{}; };  // width, height per zoom level
  std::vector<std::string> terrain_names{"Clear", "Woods"};
  std::vector<unit> units{unit{"Infantry", {{{4, 3}, {6, 5}, {8, 7}}}}};
  int terrain_color = 2;  // every pixel of terrain symbol n is (terrain_color + n) % 16, its first 0
  int unit_color = 3;

  std::string set_bytes() const;
  std::string terrain_bytes() const;
  std::string unit_bytes() const;
};
