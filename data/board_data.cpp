/*
 * Holds the board's program-wide values and lists, and keeps them consistent: it derives cell
 * flags from the lists, sorts the hexside and hexline lists with their counts, sizes cells per
 * zoom level and converts old hexline angles. The globals start at the values reset_board_data
 * restores.
 */
#include "data/board_data.h"

#include <algorithm>
#include <cstring>

std::int32_t map_columns = 0;
std::int32_t map_rows = 0;
std::int32_t hex_count = 0;
std::uint8_t grid_type = grid_hex_columns;
std::int32_t hex_width_by_zoom[3] = {0, 0, 0};
std::int32_t hex_height_by_zoom[3] = {0, 0, 0};
std::vector<hex_struct> hex_array;
std::vector<std::int32_t> hex_piece_counts;
std::vector<placename_struct> placename_array;
std::vector<hexside_struct> hexside_array;
std::vector<hexline_struct> hexline_array;
std::int32_t hexside_count = 0;
std::int32_t hexline_count = 0;
std::vector<hexline_type_struct> hexline_type_array;
std::vector<extra_terrain_struct> extra_terrain_array;
std::vector<map_section_struct> map_section_array;
std::vector<base_maps_struct> base_map_array;
std::int32_t grid_symbol = no_grid_symbol;
std::int32_t board_background_color = default_board_background;
std::int32_t layer_order[layer_count] = {0, 1, 2, 3, 4, 5, 6, 7};
std::uint8_t compressed_cell_trim = 1;
std::uint8_t board_has_sections = 0;
std::int32_t map_version = 0;
std::uint8_t board_head_byte = 0;
std::uint8_t board_option_byte = 1;
char board_spare_a[10] = {};
char board_spare_b[10] = {};
std::uint8_t board_spare_flag = 0;
WFilePath loaded_symbol_set_path;

// Each list is walked to its full length, not only to its end record: an end or free record's
// cell, 63000 or above, is off any board, so mark skips it. Flags are only raised, never cleared.
// Each extra terrain adds one step of 8, so two on a cell add 16.
void mark_cells_from_lists() {
  auto mark = [](std::int32_t cell, auto change) {
    if (cell >= 0 && static_cast<std::size_t>(cell) < hex_array.size()) change(hex_array[static_cast<std::size_t>(cell)].flags);
  };
  for (const placename_struct& p : placename_array) mark(p.cell, [](auto& f) { f |= hex_has_placename; });
  for (const hexside_struct& s : hexside_array) mark(s.cell, [](auto& f) { f |= hex_has_hexsides; });
  for (const hexline_struct& l : hexline_array) mark(l.cell, [](auto& f) { f |= hex_has_hexlines; });
  for (const extra_terrain_struct& e : extra_terrain_array) mark(e.cell, [](auto& f) { f += hex_extra_terrain_step; });
}

void release_board_lists() {
  // Only the cells and lists go. The base maps, grid type, cell sizes and file bytes are left for
  // reset_board_data.
  map_columns = map_rows = hex_count = 0;
  hex_array.clear();
  hex_piece_counts.clear();
  placename_array.clear();
  hexside_array.clear();
  hexline_array.clear();
  hexside_count = hexline_count = 0;
  hexline_type_array.clear();
  extra_terrain_array.clear();
  map_section_array.clear();
}

void reset_board_data() {
  release_board_lists();
  base_map_array.clear();
  grid_type = grid_hex_columns;
  std::fill(std::begin(hex_width_by_zoom), std::end(hex_width_by_zoom), 0);
  std::fill(std::begin(hex_height_by_zoom), std::end(hex_height_by_zoom), 0);
  grid_symbol = no_grid_symbol;
  board_background_color = default_board_background;
  for (int i = 0; i < layer_count; ++i) layer_order[i] = i;
  compressed_cell_trim = 1;
  board_has_sections = 0;
  map_version = 0;
  board_head_byte = 0;
  board_option_byte = 1;
  std::memset(board_spare_a, 0, sizeof board_spare_a);
  std::memset(board_spare_b, 0, sizeof board_spare_b);
  board_spare_flag = 0;
  loaded_symbol_set_path = WFilePath();
}

void raise_hex_piece_count(int cell) {
  if (has_piece_count(cell)) ++hex_piece_counts[static_cast<std::size_t>(cell)];
}

void lower_hex_piece_count(int cell) {
  // A count already at 0 stays at 0, so a lower with no matching raise cannot go below zero.
  if (has_piece_count(cell) && hex_piece_counts[static_cast<std::size_t>(cell)] > 0)
    --hex_piece_counts[static_cast<std::size_t>(cell)];
}

namespace {

// Cells compare unsigned: a negative cell counts as far off the board.
std::uint32_t cell_key(std::int32_t cell) { return static_cast<std::uint32_t>(cell); }

// The end record itself is not compared: a free record (63001) may come last.
template <class Record>
bool list_in_order(const std::vector<Record>& list) {
  if (list.empty() || list.front().cell == cell_list_end) return true;
  // For cells 7, 3, 63000, the second record is below the first, so the list is out of order. For
  // cells 3, 7, 63001, 63000, the free record is compared too and passes, being above 7.
  for (std::size_t i = 1; i < list.size() && list[i].cell != cell_list_end; ++i)
    if (cell_key(list[i].cell) < cell_key(list[i - 1].cell)) return false;
  return true;
}

// Keeps the on-board records up to the end record, stably ordered by cell: the same
// result as taking the cells one by one and copying each cell's records in turn, at
// the cost of one sort.
template <class Record>
void sort_list(std::vector<Record>& list) {
  std::vector<Record> kept;
  kept.reserve(list.size() + 1);
  for (const Record& record : list) {
    // Free records and records past the end record are dropped. For cells 5, 2, 63001, 5, 63000,
    // the result is 2, 5, 5, 63000, with the two cell-5 records in their old order.
    if (record.cell == cell_list_end) break;
    if (on_board(record.cell)) kept.push_back(record);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Record& a, const Record& b) { return a.cell < b.cell; });
  Record end{};
  end.cell = cell_list_end;
  kept.push_back(end);
  list = std::move(kept);
}

}  // namespace

bool hexsides_in_order() { return list_in_order(hexside_array); }
bool hexlines_in_order() { return list_in_order(hexline_array); }

void sort_hexsides() {
  sort_list(hexside_array);
  hexside_count = static_cast<std::int32_t>(hexside_array.size());
}

void sort_hexlines() {
  sort_list(hexline_array);
  hexline_count = static_cast<std::int32_t>(hexline_array.size());
}

void set_cell_sizes(const std::int32_t (&square_size)[3], bool compressed_hexes) {
  for (int z = 0; z < 3; ++z) {
    std::int32_t width = square_size[z];
    std::int32_t height = square_size[z];
    if (compressed_hexes) {
      // Compressed hexes overlap their neighbours along the offset axis by a fifth.
      if (grid_type == grid_hex_columns) {
        if (compressed_cell_trim != 0) {
          // A square size of 40 gives a width of 4 * 40 / 5 - 1 = 31 and a height of 38; without
          // the trim, 32 and 39. Integer division rounds down, so a size of 41 also gives a width
          // of 31.
          width = 4 * width / 5 - 1;
          height = height - 2;
        } else {
          width = 4 * width / 5;
          height = height - 1;
        }
      } else if (grid_type == grid_hex_rows) {
        // Row hexes trim the height the same way, so 40 gives 31. The width loses 2 only when the
        // trim is set. Squares keep the symbol size in both directions.
        height = 4 * height / 5 - 1;
        if (compressed_cell_trim != 0) width = width - 2;
      }
    }
    hex_width_by_zoom[z] = width;
    hex_height_by_zoom[z] = height;
  }
}

bool hexlines_off_angle() {
  for (const hexline_struct& line : hexline_array) {
    if (line.cell == cell_list_end) break;
    // Only records before the end record count, and one such bit in either byte is enough.
    if ((line.directions[0] & (0x08 | 0x20)) || (line.directions[1] & (0x04 | 0x10))) return true;
  }
  return false;
}

namespace {

void move_bit(std::uint8_t& bits, std::uint8_t from, std::uint8_t to) {
  if (bits & from) bits = static_cast<std::uint8_t>((bits & ~from) | to);
}

}  // namespace

void straighten_hexline_angles() {
  for (hexline_struct& line : hexline_array) {
    if (line.cell == cell_list_end) break;
    // No target bit is a source bit in the same byte, so each bit moves at most once and the order
    // of these calls does not matter. Afterwards hexlines_off_angle finds none of its bits.
    move_bit(line.directions[0], 0x08, 0x04);
    move_bit(line.directions[0], 0x20, 0x40);
    move_bit(line.directions[1], 0x04, 0x02);
    move_bit(line.directions[1], 0x10, 0x20);
  }
}
