#pragma once
// The board file (.MAP): the board's cells, lists, view settings and drawing options in
// sections closed by a 254 byte, behind a head naming the board's symbol set.
//
// The file is read into a board_file_contents and replaces the board in memory only
// when the read succeeded; a damaged counted section is repaired in place (skipped to
// its section end, its list ended) and reported, as the file's readers always have.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/board_data.h"
#include "platform/wstring.h"

// Versions as the reader forms them: first byte + 256 * second byte. The writer stores
// 0, 213, which reads as 54,528 and takes every branch for current files.
inline constexpr int board_version_elevation_per_cell = 205;  // before: every cell's third value is the grid symbol
inline constexpr int board_version_tail_grid_symbol = 207;    // from: elevations in the cells, grid symbol and cell trim in the tail
inline constexpr int board_version_layer_order = 211;         // from: the layer order in the tail
inline constexpr int board_file_version = 213 * 256;          // what this program's files read as
inline constexpr int map_version_written = 213;
inline constexpr int map_version_read = 2;

// The longest symbol-set name in the head (a file name without folder).
inline constexpr int max_board_set_name = 260;
// A larger file is read only this far: no board of 60,000 cells comes near it.
inline constexpr std::size_t largest_board_file = std::size_t{64} << 20;

// Everything a board file holds. The values derived on installing (hexside_count,
// hexline_count, board_has_sections, grid_display) are not part of it.
struct board_file_contents {
  std::int32_t version = board_file_version;
  WString symbol_set_name;  // file name of the set without folder and extension
  std::uint8_t head_byte = 0;
  std::int32_t columns = 0, rows = 0;
  std::vector<hex_struct> hexes;
  std::vector<placename_struct> placenames;
  std::vector<hexside_struct> hexsides;
  std::vector<hexline_type_struct> hexline_types;
  std::vector<extra_terrain_struct> extra_terrains;
  std::vector<map_section_struct> map_sections;
  std::vector<hexline_struct> hexlines;
  std::uint8_t option_byte = 1;
  char spare_a[10] = {};
  char spare_b[10] = {};
  std::uint8_t grid_type = grid_hex_columns;
  std::uint8_t spare_flag = 0;
  std::int32_t view_origin_hex = 0;
  std::uint8_t zoom_level = 0;
  std::uint8_t use_elevations = 0;
  std::uint8_t fast_draw = 0;
  std::int32_t background_color = default_board_background;
  std::int32_t grid_symbol = no_grid_symbol;
  std::uint8_t compressed_cell_trim = 1;
  std::int32_t layer_order[layer_count] = {0, 1, 2, 3, 4, 5, 6, 7};

  friend bool operator==(const board_file_contents&, const board_file_contents&) = default;
};

// A message the reader has for the user, in the order met.
struct board_read_report {
  bool memory = false;  // report_memory_error, else report_map_file_error
  WString text;
  friend bool operator==(const board_read_report&, const board_read_report&) = default;
};

enum class board_read_outcome {
  read,        // the board was read (perhaps with repairs that were reported)
  not_current, // the first byte is not 253: a version-1 board, refused without a message
  failed,      // the head or the cells are damaged, or memory ran out; reported
};

// Progress steps as the sections pass (percent of the whole); may be empty.
using board_progress = std::function<void(int)>;

// The bytes of a board file for `board`, with the end record of each list in place.
std::string board_file_bytes(const board_file_contents& board, const board_progress& progress = {});

// Reads a board file's bytes into `board`. terrain_count is the terrain symbol count
// of the board's symbol set: a grid symbol at or above it means no grid.
board_read_outcome decode_board_file(std::string_view bytes, int terrain_count, board_file_contents& board,
                                     std::vector<board_read_report>& reports, const board_progress& progress = {});

// The board in memory as the writer sees it, with the name of symbol_set_path.
board_file_contents current_board();
// Replaces the board in memory with `board`, and derives hexside_count, hexline_count,
// board_has_sections and grid_display from it. The base-map list is emptied: it
// belongs to the board that was there.
void install_board(board_file_contents&& board);

// The operations below take what they need of the board's symbol set from the loaded
// set (data/symbol_data.h): its terrain symbol count, compressed_hexes, square symbol
// sizes and symbol_set_kind.

// Reads map_file_path into the board, showing the reports and a progress window.
// True when read; the board in memory is replaced only then. map_version is 2
// whatever the outcome.
bool read_board_sections();

// Writes the board to map_file_path, replacing the file only when the whole file was
// written: 1 when written, 0 (after "Could not open selected file!") when not. For a
// set converted from version-1 files when it loaded, symbol_set_path first goes back
// to loaded_symbol_set_path, whose name the head carries.
int write_board_file();

// The cell step per zoom level, the first of the steps after a load.
void set_board_cell_sizes();

// After a load: checks the order of the hexsides, then the hexlines, sorts a list out
// of order, and then asks whether the sorted board is to be saved ("Save File"). True
// when the user answered Yes: the caller then saves the board under a name it asks
// for (save_board_as).
bool check_board_list_order();

// After a load with compressed hexes: offers to move hexlines at version-1 angles to
// the standard ones ("Special Conditions Found"); Yes straightens them and writes the
// board to map_file_path.
void adjust_hexline_angles();
