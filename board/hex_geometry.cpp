/*
 * Converts between board cell indices, their column and row, view pixel positions and the labels
 * that board sections give to cells, and finds a cell's neighbours, the hexside line kinds between
 * two cells and the twelve-point cell outline for each zoom level. Every conversion reads shared
 * board and view globals (map_columns, map_rows, view_origin_hex, grid_type and the zoom tables),
 * so results change whenever those do. hex_draw_pos is an output buffer shared by
 * hex_screen_position and hexside_kinds_toward, and a caller must read it before the next call to
 * either. compute_hex_outline must run, and run again after the grid, compression or symbol sizes
 * change, before hex_outline_current reports true.
 */
#include "board/hex_geometry.h"

#include <algorithm>
#include <limits>

#include "board/board_state.h"
#include "data/board_data.h"
#include "data/symbol_data.h"

// hex_screen_position writes x into slot 2 and y into slot 3; hexside_kinds_toward writes line
// types from slot 2 on, ending them with -1. The size leaves room for two leading slots,
// max_hexside_kinds kinds and that terminator.
std::array<std::int32_t, 2 + max_hexside_kinds + 1> hex_draw_pos = {};

namespace {

// 64-bit so that offsets from the origin and products with cell sizes cannot overflow before
// to_int clamps them.
struct column_row {
  std::int64_t column = 0, row = 0;
};

// Column and row of a cell index, in unsigned arithmetic as the board numbers its cells:
// a negative index lands far past the last row.
column_row column_row_of(std::int32_t hex) {
  // With no columns every cell maps to column 0, row 0, which also avoids dividing by zero.
  if (map_columns <= 0) return {};
  // Example: with 10 columns, hex 23 gives column 3, row 2, while hex -1 becomes 4294967295 and
  // gives column 5, row 429496729.
  const std::uint32_t index = static_cast<std::uint32_t>(hex);
  const std::uint32_t columns = static_cast<std::uint32_t>(map_columns);
  return {index % columns, index / columns};
}

// Clamps rather than wraps, so a pixel offset of three billion becomes INT_MAX.
int to_int(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The part of a label for one number: decimal or letters, padded on the left to the width
// or cut to its last width characters.
WString label_part(std::int64_t number, bool decimal, int width) {
  // Letter parts go through column_letters, so 0 is "A" and 26 is "AA". Examples: 7 as decimal
  // with width 3 is "007", and 1234 with width 2 is "34".
  std::string text = decimal ? std::to_string(number) : column_letters(to_int(number)).str();
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  if (text.size() < w) text.insert(0, w - text.size(), decimal ? '0' : ' ');
  else if (text.size() > w) text.erase(0, text.size() - w);
  return WString(text);
}

// The sections before the end record.
std::size_t section_count() {
  // The first record with zero flags ends the list, so records after it are never counted.
  std::size_t n = 0;
  while (n < map_section_array.size() && map_section_array[n].flags != 0) ++n;
  return n;
}

// A decimal label part: an optional minus and digits, nothing else.
bool decimal_value(const std::string& part, std::int64_t& value) {
  std::size_t i = 0;
  const bool negative = !part.empty() && part[0] == '-';
  if (negative) ++i;
  // An empty part or a lone "-" is no number.
  if (i == part.size()) return false;
  value = 0;
  for (; i < part.size(); ++i) {
    if (part[i] < '0' || part[i] > '9') return false;
    // Once the value reaches 1e9, later digits are still checked but no longer added, so it cannot
    // overflow. Example: "12345678901" gives 1234567890, and "-012" gives -12.
    if (value < 1'000'000'000) value = value * 10 + (part[i] - '0');
  }
  if (negative) value = -value;
  return true;
}

// A letter label part counted like an odometer from "A" (one more "A" for every full 50
// of the base) until it equals the part: the number of steps.
bool letters_value(const std::string& part, std::int64_t base, std::int64_t& value) {
  // The counter keeps its length, so a part of another length is never met.
  const std::int64_t length = 1 + std::max<std::int64_t>(base / 50, 0);
  // Example: a base of 0 needs one letter, so "C" gives 2; a base of 60 needs two letters, so "AB"
  // gives 1 and "BA" gives 26.
  if (static_cast<std::int64_t>(part.size()) != length) return false;
  std::string counter(part.size(), 'A');
  // Caps the search: a part that needs 10,000 or more steps, such as "ZZZ" at 17575, fails.
  constexpr int most_steps = 10'000;
  for (int steps = 0; steps < most_steps; ++steps) {
    if (counter == part) {
      value = steps;
      return true;
    }
    std::size_t i = counter.size();
    for (;;) {
      if (i == 0) return false;  // carry out of the first letter
      --i;
      if (counter[i] != 'Z') {
        ++counter[i];
        break;
      }
      counter[i] = 'A';
    }
  }
  return false;
}

}  // namespace

namespace {

// The view's origin cell, the cell size and the shift rule, found once for many cells.
struct view_placing {
  // Example for place with w=40 and h=36, origin column 2, row 0, in a column grid: cell column 5,
  // row 1 gets x=120 and y=36+18=54. The half-cell shift follows the absolute column or row
  // parity, not the parity relative to the origin.
  std::int64_t origin_column = 0, origin_row = 0, w = 0, h = 0;
  int grid = 0;

  view_placing() {
    const column_row origin = column_row_of(view_origin_hex);
    origin_column = origin.column;
    origin_row = origin.row;
    w = hex_width_by_zoom[zoom_index()];
    h = hex_height_by_zoom[zoom_index()];
    grid = grid_type;
  }

  void place(const column_row& cell, int& x, int& y) const {
    std::int64_t px = (cell.column - origin_column) * w;
    std::int64_t py = (cell.row - origin_row) * h;
    if (grid == grid_hex_columns && cell.column % 2 == 1) py += h / 2;
    if (grid == grid_hex_rows && cell.row % 2 == 1) px += w / 2;
    x = to_int(px);
    y = to_int(py);
  }
};

}  // namespace

// Always returns 1; the position comes back through x and y.
int hex_to_view_point(std::int32_t hex, int& x, int& y) {
  view_placing().place(column_row_of(hex), x, y);
  return 1;
}

// Appends to out without clearing it: one placed_cell for each index in [0, cell_limit) of a
// rectangle whose rows start map_columns apart from start. Indices outside that range are skipped.
void place_cells(std::int32_t start, int rows, int columns, std::int64_t cell_limit, std::vector<placed_cell>& out) {
  const view_placing placing;
  for (int r = 0; r < rows; ++r) {
    const std::int64_t row_start = std::int64_t{start} + std::int64_t{r} * std::max(map_columns, 0);
    // A row of the rectangle that stays on one line of the board takes its cells' columns
    // and rows from its first cell's; past the line's end each is found on its own.
    const bool first_found = map_columns > 0 && row_start >= 0 && row_start < cell_limit;
    const column_row first = first_found ? column_row_of(static_cast<std::int32_t>(row_start)) : column_row{};
    for (int c = 0; c < columns; ++c) {
      const std::int64_t hex = row_start + c;
      if (hex < 0 || hex >= cell_limit) continue;
      // Example: with 10 columns, start 8 and 4 columns, c=0 and 1 take columns 8 and 9 from the
      // first cell, while c=2 and 3 are hex 10 and 11, found on their own as columns 0 and 1 of
      // the next row.
      const column_row cell =
          first_found && first.column + c < map_columns ? column_row{first.column + c, first.row} : column_row_of(static_cast<std::int32_t>(hex));
      placed_cell& placed = out.emplace_back(placed_cell{static_cast<std::int32_t>(hex), 0, 0});
      placing.place(cell, placed.x, placed.y);
    }
  }
}

int hex_screen_position(std::int32_t hex) {
  int x = 0, y = 0;
  hex_to_view_point(hex, x, y);
  hex_draw_pos[2] = x;
  hex_draw_pos[3] = y;
  return 1;
}

// Inverts view_placing::place: gives no_board when there is no board, and no_hex for zero cell
// sizes or a point off the board.
std::int32_t hex_at_view_point(int x, int y) {
  if (hex_array.empty() || map_columns <= 0 || map_rows <= 0) return no_board;
  const column_row origin = column_row_of(view_origin_hex);
  std::int64_t column = 0, row = 0;
  if (grid_type == grid_hex_columns || grid_type == grid_hex_rows) {
    const std::int64_t w = hex_width_by_zoom[zoom_index()];
    const std::int64_t h = hex_height_by_zoom[zoom_index()];
    if (w <= 0 || h <= 0) return no_hex;
    if (grid_type == grid_hex_columns) {
      // Integer division truncates toward zero, so an x between -w and 0 still falls in the origin
      // column.
      column = origin.column + x / w;
      // Odd columns lie half a cell lower. Example with h=36: y=10 gives the row above the origin,
      // and y=60 gives origin.row + (60-18)/36, one row down.
      if (column % 2 != 0) row = y > h / 2 ? origin.row + (y - h / 2) / h : origin.row - 1;
      else row = origin.row + y / h;
    } else {
      row = origin.row + y / h;
      if (row % 2 != 0) column = x > w / 2 ? origin.column + (x - w / 2) / w : origin.column - 1;
      else column = origin.column + x / w;
    }
  } else {
    // Square grids take their cell size from square_symbol_size rather than from the hex width and
    // height tables.
    const std::int64_t s = square_symbol_size(zoom_index());
    if (s <= 0) return no_hex;
    column = origin.column + x / s;
    row = origin.row + y / s;
  }
  if (column < 0 || column >= map_columns || row < 0 || row >= map_rows) return no_hex;
  return static_cast<std::int32_t>(row * map_columns + column);
}

int point_outside_view(int x, int y) {
  const std::int64_t w = hex_width_by_zoom[zoom_index()];
  const std::int64_t h = hex_height_by_zoom[zoom_index()];
  // Only the right and bottom edges are tested, with a margin of two cells plus 4 pixels, so a
  // negative x or y never counts as outside. Example: view_width 800 and w=40 put x > 884 outside.
  return (x > view_width + 2 * w + 4 || y > view_height + 2 * h + 4) ? 1 : 0;
}

// Builds, for each of the three zoom levels, a twelve-point outline in the cell's own pixels, and
// records the inputs it was built from for hex_outline_current.
void compute_hex_outline() {
  for (int z = 0; z < 3; ++z) {
    cell_outline_struct& outline = cell_outline[static_cast<std::size_t>(z)];
    const int s = square_symbol_size(z);
    const double d = s;
    // Products in floating point, truncated toward zero once combined.
    const auto t = [](double v) { return static_cast<int>(v); };
    // Integer quarters and tenths: s=40 gives q1=10, q3=30, d1=4 and d9=36.
    const int q1 = s / 4, q3 = 3 * s / 4, d1 = s / 10, d9 = 9 * s / 10;
    if (grid_type == grid_squares || compressed_hexes == 0) {
      outline.points = {{{q3, 0}, {s, 0}, {s, q1}, {s, q3}, {s, s}, {q3, s},
                         {q1, s}, {0, s}, {0, q3}, {0, q1}, {0, 0}, {q1, 0}}};
    } else if (grid_type == grid_hex_columns) {
      // Example with s=40: x85 = 34, y125 = 5, x95 = 38, y375 = 15.
      const int x85 = t(d - 0.15 * d), y125 = t(0.125 * d), y875 = t(d - 0.125 * d), x95 = t(d - 0.05 * d);
      const int y375 = t(0.5 * d - 0.125 * d), y625 = t(0.5 * d + 0.125 * d), x15 = t(0.15 * d), x05 = t(0.05 * d);
      outline.points = {{{x85, y125}, {d9, q1}, {x95, y375}, {x95, y625}, {d9, q3}, {x85, y875},
                         {x15, y875}, {d1, q3}, {x05, y625}, {x05, y375}, {d1, q1}, {x15, y125}}};
    } else {
      const int x65 = t(0.5 * d + 0.15 * d), x35 = t(0.5 * d - 0.15 * d), y05 = t(0.05 * d), y95 = t(d - 0.05 * d);
      const int x85 = t(d - 0.15 * d), x15 = t(0.15 * d);
      outline.points = {{{x65, y05}, {q3, d1}, {x85, x15}, {x85, x85}, {q3, d9}, {x65, y95},
                         {x35, y95}, {q1, d9}, {x15, x85}, {x15, x15}, {q1, d1}, {x35, y05}}};
    }
    outline.symbol_size = s;
    outline.grid = grid_type;
    outline.compressed = compressed_hexes;
    outline.built = 1;
  }
}

// False until compute_hex_outline has run, and false again once any zoom level's symbol size, the
// grid type or the compression setting differs from what it was built with.
bool hex_outline_current() {
  for (int z = 0; z < 3; ++z) {
    const cell_outline_struct& outline = cell_outline[static_cast<std::size_t>(z)];
    if (!outline.built || outline.symbol_size != square_symbol_size(z) || outline.grid != grid_type ||
        outline.compressed != compressed_hexes)
      return false;
  }
  return true;
}

// Directions are laid out as on a numeric keypad: 7, 8 and 9 go up a row, 1, 2 and 3 go down, and
// 4 and 6 go sideways. A direction outside 0 to 9 returns hex unchanged, and 0 and 5 give the cell
// itself.
std::int32_t hex_neighbour(std::int32_t hex, int direction) {
  if (direction < 0 || direction > 9) return hex;
  // Without columns every valid direction leads off the side.
  if (map_columns <= 0) return off_board_side;
  const column_row cell = column_row_of(hex);
  std::int64_t dc = 0, dr = 0;
  const bool odd_column = cell.column % 2 == 1, odd_row = cell.row % 2 == 1;
  if (grid_type == grid_hex_columns) {
    switch (direction) {
      // Example with 10 columns: hex 13 (odd column 3, row 1) toward 3 gives column 4, row 2,
      // which is 24, and toward 9 gives 14.
      case 1: dc = -1; dr = odd_column ? 1 : 0; break;
      case 2: dr = 1; break;
      case 3: dc = 1; dr = odd_column ? 1 : 0; break;
      case 7: dc = -1; dr = odd_column ? 0 : -1; break;
      case 8: dr = -1; break;
      case 9: dc = 1; dr = odd_column ? 0 : -1; break;
      default: break;  // 4 and 6 have no neighbour across a flat side: the cell itself
    }
  } else if (grid_type == grid_hex_rows) {
    switch (direction) {
      case 1: dc = odd_row ? 0 : -1; dr = 1; break;
      case 3: dc = odd_row ? 1 : 0; dr = 1; break;
      case 4: dc = -1; break;
      case 6: dc = 1; break;
      case 7: dc = odd_row ? 0 : -1; dr = -1; break;
      case 9: dc = odd_row ? 1 : 0; dr = -1; break;
      default: break;  // 2 and 8: the cell itself
    }
  } else {
    static constexpr int column_step[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static constexpr int row_step[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
    dc = column_step[direction];
    dr = row_step[direction];
  }
  const std::int64_t column = cell.column + dc, row = cell.row + dr;
  // Columns are checked first, so a step off a corner reports the side rather than the top or
  // bottom.
  if (column < 0 || column >= map_columns) return off_board_side;
  if (row < 0) return off_board_top;
  if (row >= map_rows) return off_board_bottom;
  return static_cast<std::int32_t>(row * map_columns + column);
}

// Each side is stored once, on one of its two cells: the cell's own top and left-hand sides. Sides
// facing the other way are read from the neighbour's record with the matching bit. Matching list
// entries are scanned in order up to cell_list_end or max_hexside_kinds, and duplicates are each
// counted.
int hexside_kinds_toward(std::int32_t hex, std::int32_t neighbour, int direction) {
  // Cleared first, so a result of zero still leaves -1 in slot 2.
  hex_draw_pos[2] = -1;
  if (hexside_array.empty() || hexline_type_array.empty()) return 0;
  std::int32_t owner = -1;
  std::uint8_t bit = 0;
  if (grid_type == grid_hex_columns) {
    switch (direction) {
      case 2: owner = neighbour; bit = side_top; break;
      case 3: owner = neighbour; bit = side_upper_left; break;
      case 9: owner = neighbour; bit = side_lower_left; break;
      case 1: owner = hex; bit = side_lower_left; break;
      case 7: owner = hex; bit = side_upper_left; break;
      case 8: owner = hex; bit = side_top; break;
      default: return 0;
    }
  } else if (grid_type == grid_hex_rows) {
    switch (direction) {
      case 3: owner = neighbour; bit = side_row_upper_left; break;
      case 6: owner = neighbour; bit = side_row_left; break;
      case 9: owner = neighbour; bit = side_row_lower_left; break;
      case 1: owner = hex; bit = side_row_lower_left; break;
      case 4: owner = hex; bit = side_row_left; break;
      case 7: owner = hex; bit = side_row_upper_left; break;
      default: return 0;
    }
  } else {
    switch (direction) {
      case 2: owner = neighbour; bit = side_square_top; break;
      case 6: owner = neighbour; bit = side_square_left; break;
      case 4: owner = hex; bit = side_square_left; break;
      case 8: owner = hex; bit = side_square_top; break;
      default: return 0;
    }
  }
  // An off-board code is no owner.
  if (!on_board(owner)) return 0;
  int count = 0;
  for (const hexside_struct& side : hexside_array) {
    if (side.cell == cell_list_end || count == max_hexside_kinds) break;
    if (side.cell != owner || !(side.sides & bit)) continue;
    hex_draw_pos[static_cast<std::size_t>(2 + count)] = side.line_type;
    ++count;
    hex_draw_pos[static_cast<std::size_t>(2 + count)] = -1;
  }
  return count;
}

// Bijective base 26: 0 is "A", 25 is "Z", 26 is "AA" and 701 is "ZZ"; a negative number gives an
// empty string.
WString column_letters(std::int32_t number) {
  if (number < 0) return WString();
  std::string letters;
  // 64-bit so that INT_MAX + 1 cannot overflow.
  std::int64_t n = std::int64_t{number} + 1;
  while (n > 0) {
    --n;
    letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
    n /= 26;
  }
  return WString(letters);
}

WString location_label(std::int32_t hex) {
  // Without sections the label is just the decimal cell index.
  if (board_has_sections == 0) return WString::format("%i", hex);
  const column_row cell = column_row_of(hex);
  const std::int64_t c = cell.column, r = cell.row;
  // The first section, in list order, that takes the cell names it; no match gives "Off-Board".
  for (std::size_t i = 0; i < section_count(); ++i) {
    const map_section_struct& s = map_section_array[i];
    const std::int64_t x1 = s.first_column, y1 = s.first_row, x2 = s.last_column, y2 = s.last_row;
    const std::int64_t dc = c - x1, dr = r - y1;
    const bool variant = s.flags & section_parity_variant;
    std::int64_t section_column = dc, section_row = dr;
    bool takes = false;
    if (grid_type == grid_hex_columns) {
      if (c < x1 || c > x2) continue;
      std::int64_t shift = 0;  // rows the section's shifted columns lie lower by
      // In a column grid, columns whose parity differs from the section's first column move its
      // row range by one. Example: non-variant, x1=2 and c=3 give shift -1, so rows y1-1 to y2-1
      // belong and section_row is dr+1.
      if (variant && x1 % 2 != 0 && c % 2 == 0) shift = 1;
      else if (!variant && x1 % 2 == 0 && c % 2 != 0) shift = -1;
      takes = r >= y1 + shift && r <= y2 + shift;
      section_row = dr - shift;
    } else if (grid_type == grid_hex_rows) {
      if (r < y1 || r > y2) continue;
      std::int64_t shift = 0;
      if (variant && y1 % 2 == 0 && r % 2 != 0) shift = -1;
      else if (!variant && y1 % 2 != 0 && r % 2 == 0) shift = 1;
      takes = c >= x1 + shift && c <= x2 + shift;
      section_column = dc - shift;
    } else {
      takes = c >= x1 && c <= x2 && r >= y1 && r <= y2;
    }
    if (!takes) continue;
    // Without the up flag, numbers count down from the base.
    const std::int64_t column_number =
        s.flags & section_columns_up ? s.column_base + section_column : s.column_base - section_column;
    const std::int64_t row_number = s.flags & section_rows_up ? s.row_base + section_row : s.row_base - section_row;
    const WString column_text = label_part(column_number, s.flags & section_column_decimal, s.column_width);
    const WString row_text = label_part(row_number, s.flags & section_row_decimal, s.row_width);
    // The name is read up to its first NUL or to the end of its buffer, so a full buffer needs no
    // terminator.
    const WString name(s.name, std::find(s.name, s.name + sizeof s.name, '\0') - s.name);
    return s.flags & section_column_first ? name + " " + column_text + row_text : name + " " + row_text + column_text;
  }
  return "Off-Board";
}

int map_section_count() { return static_cast<int>(section_count()); }

// Reads back one section's label without its name: the text must be exactly column_width +
// row_width characters, split by those widths in the section's order.
std::int32_t hex_of_section_label(int section, const WString& text) {
  if (section < 0 || static_cast<std::size_t>(section) >= section_count()) return no_hex;
  const map_section_struct& s = map_section_array[static_cast<std::size_t>(section)];
  const std::size_t cw = s.column_width, rw = s.row_width;
  if (text.length() != cw + rw) return no_hex;
  const bool column_first = s.flags & section_column_first;
  const std::string column_part = column_first ? text.str().substr(0, cw) : text.str().substr(rw);
  const std::string row_part = column_first ? text.str().substr(cw) : text.str().substr(0, rw);

  std::int64_t column_value = 0, row_value = 0;
  if (s.flags & section_column_decimal) {
    if (!decimal_value(column_part, column_value)) return no_hex;
    column_value -= s.column_base;
  } else if (!letters_value(column_part, s.column_base, column_value)) {
    return no_hex;
  }
  if (s.flags & section_row_decimal) {
    if (!decimal_value(row_part, row_value)) return no_hex;
    row_value -= s.row_base;
  } else if (!letters_value(row_part, s.row_base, row_value)) {
    return no_hex;
  }
  // Negating undoes a section that counts down from its base.
  if (!(s.flags & section_columns_up)) column_value = -column_value;
  if (!(s.flags & section_rows_up)) row_value = -row_value;

  const std::int64_t column = s.first_column + column_value, row = s.first_row + row_value;
  // Unsigned against the section's last column and row: a negative result fails too.
  const auto within = [](std::int64_t v, std::int32_t last) {
    return v >= 0 && v <= std::numeric_limits<std::uint32_t>::max() &&
           static_cast<std::uint32_t>(v) <= static_cast<std::uint32_t>(last);
  };
  if (!within(column, s.last_column) || !within(row, s.last_row)) return no_hex;
  // A damaged section may reach past the board: its labels name no cell there.
  if (column >= map_columns || row >= map_rows) return no_hex;
  return static_cast<std::int32_t>(row * map_columns + column);
}

// Directions 8, 9 and 3 give first member 0; direction 2, direction 1 and every other value give
// 1. Each direction has its own single-bit mask.
hexline_spoke hexline_spoke_toward(int direction) {
  switch (direction) {
    case 8: return {0, 0x01};
    case 9: return {0, 0x04};
    case 3: return {0, 0x40};
    case 2: return {1, 0x80};
    case 1: return {1, 0x20};
    default: return {1, 0x02};  // 7
  }
}
