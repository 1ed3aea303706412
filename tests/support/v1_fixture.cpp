/*
 * Builds version-1 files byte by byte. Small writers append one byte, a fixed zero-padded text
 * field, or six 8-byte names with a closing 254. Each fixture's bytes() then lays out its sections
 * in file order. Most sections close with a 254 byte, and each record list gets one extra end
 * record after the given ones.
 */
#include "tests/support/v1_fixture.h"

namespace {

// Only the low eight bits are kept, so 256 writes 0 and -1 writes 255.
void put(std::string& out, int byte) { out += static_cast<char>(byte & 0xFF); }
// The text is cut to size bytes and padded with zero bytes, so a name of exactly size bytes gets
// no end zero.
void put_field(std::string& out, const std::string& text, std::size_t size) {
  std::string field = text.substr(0, size);
  field.resize(size, '\0');
  out += field;
}
// With ended false the closing 254 is left out, as class_value_names_ended asks.
void put_names(std::string& out, const std::array<std::string, 6>& names, bool ended = true) {
  for (const std::string& name : names) put_field(out, name, 8);
  if (ended) put(out, 254);
}

}  // namespace

// Example: 450 gives the bytes 2 and 50; v1_hnum gives 22 and 70 for the same value.
std::string v1_num(int value) { return std::string{static_cast<char>(value / 200), static_cast<char>(value % 200)}; }
std::string v1_hnum(int value) { return std::string{static_cast<char>(value / 200 + 20), static_cast<char>(value % 200 + 20)}; }

std::string v1_game_fixture::bytes() const {
  std::string out = name;
  put(out, 254);
  out += board;
  put(out, 254);
  out += v1_num(turn);
  std::vector<class_record> all = classes;
  all.push_back(class_record{9, "END", {}, 200});
  for (const class_record& c : all) {
    put(out, c.symbol);
    put_field(out, c.name, 12);
    for (int v : c.values) out += v1_num(v);
    put(out, c.owner);
  }
  put(out, 254);
  put_names(out, class_value_names, class_value_names_ended);
  std::vector<piece_record> all_pieces = pieces;
  // A default piece record ends the pieces.
  all_pieces.push_back(piece_record{});
  for (const piece_record& p : all_pieces) {
    out += v1_num(p.number);
    out += v1_num(p.class_index);
    for (int v : p.values) out += v1_num(v);
    put(out, p.hidden);
    out += v1_num(p.reserved);
    out += v1_num(p.location);
    put(out, p.flags);
  }
  put(out, 254);
  put_names(out, piece_value_names);
  std::vector<std::string> all_players = players;
  all_players.push_back("END");
  for (const std::string& player : all_players) put_field(out, player, 12);
  put(out, 254);
  out += history;
  put(out, 254);
  std::vector<std::string> all_pools = pools;
  all_pools.push_back("END");
  for (const std::string& pool : all_pools) {
    put_field(out, pool, 12);
    // Each pool record is its 12-byte name followed by the number 0.
    out += v1_num(0);
  }
  put(out, 254);
  // Pool counts get no end record; the 254 after them ends the list.
  for (int count : pool_pieces) out += v1_num(count);
  put(out, 254);
  std::vector<stack_record> all_stacks = stacks;
  all_stacks.push_back(stack_record{});
  for (const stack_record& s : all_stacks) {
    put(out, s.symbol);
    out += v1_num(s.required);
    // Every stack record holds three bytes of 2 between its required number and its owner.
    out += std::string(3, '\x02');
    out += v1_num(s.owner);
  }
  put(out, 254);
  // With symbols_per_cell at -1, the file ends with the stacks' 254.
  if (symbols_per_cell >= 0) put(out, symbols_per_cell);
  return out;
}

std::string v1_board_fixture::bytes() const {
  std::string out = title;
  put(out, '{');
  // Columns and rows take one byte each.
  put(out, columns);
  put(out, rows);
  put(out, 254);
  out += set;
  put(out, ':');
  for (int i = 0; i < columns * rows; ++i) {
    // With no cells given, every cell is {1, 0, 0}. Otherwise cells is indexed unchecked, so it
    // must hold columns * rows entries.
    const std::array<int, 3> cell = cells.empty() ? std::array<int, 3>{1, 0, 0} : cells[static_cast<std::size_t>(i)];
    for (int b : cell) put(out, b);
  }
  put(out, 254);
  std::vector<place> all_places = places;
  all_places.push_back(place{});
  for (const place& p : all_places) {
    out += v1_num(p.cell);
    put(out, p.symbol);
    put_field(out, p.name, 12);
  }
  put(out, 254);
  std::vector<side> all_sides = sides;
  all_sides.push_back(side{});
  for (const side& s : all_sides) {
    out += v1_num(s.cell);
    put(out, s.kind_and_sides);
  }
  put(out, 254);
  std::vector<line_type> all_types = line_types;
  all_types.push_back(line_type{});
  for (const line_type& t : all_types) {
    put(out, t.type);
    for (int w : t.widths) put(out, w);
    put_field(out, t.name, 12);
  }
  put(out, 254);
  // Each of the five extra lists is written as its pairs, a {0, 0} end pair and a 254.
  for (const auto& list : extras) {
    std::vector<std::pair<int, int>> all = list;
    all.push_back({0, 0});
    for (const auto& [cell, terrain] : all) {
      out += v1_num(cell);
      put(out, terrain);
    }
    put(out, 254);
  }
  // Sections get no end record; only the 254 after them closes the list.
  for (const section& s : sections) {
    put(out, s.letters[0]);
    put(out, s.letters[1]);
    out += v1_num(s.first_column);
    put(out, s.columns);
    out += v1_num(s.first_row);
    put(out, s.rows);
  }
  put(out, 254);
  put(out, column_offset);
  put(out, row_offset);
  put(out, 254);
  // Without hexlines the file ends after the offsets' 254, with no hexline section and no tail.
  if (!with_hexlines) return out;
  std::vector<line> all_lines = lines;
  all_lines.push_back(line{30000, 0, 0});
  for (const line& l : all_lines) {
    out += v1_num(l.cell);
    put(out, l.type);
    put(out, l.directions);
  }
  put(out, 254);
  for (int b : tail) put(out, b);
  return out;
}

// The .SET bytes are the three half sizes, then the name and a zero byte.
std::string v1_set_fixture::set_bytes() const {
  std::string out;
  for (int half : half_sizes) put(out, half);
  out += name;
  put(out, 0);
  return out;
}

std::string v1_set_fixture::terrain_bytes() const {
  // The terrain file begins with this fixed text, ahead of the first symbol's brace.
  std::string out = "header bytes ";
  for (std::size_t n = 0; n < terrain_names.size(); ++n) {
    out += "{" + terrain_names[n] + ":";
    for (int z = 0; z < 3; ++z) {
      const int size = 2 * half_sizes[static_cast<std::size_t>(z)];
      // A level's picture is (2 * half)^2 pixel bytes, the first 0 and the rest (terrain_color +
      // n) % 16. With the defaults, that is 100 bytes per level and the colour 3 for Woods.
      for (int i = 0; i < size * size; ++i) put(out, i == 0 ? 0 : (terrain_color + static_cast<int>(n)) % 16);
      // A zero byte separates the zoom levels, with none after the last.
      if (z < 2) put(out, 0);
    }
  }
  return out;
}

std::string v1_set_fixture::unit_bytes() const {
  std::string out;
  for (const unit& u : units) {
    out += "{" + u.name + ":";
    for (int z = 0; z < 3; ++z) {
      // Level 1 begins with '[' and level 2 with '('; level 0 has no mark.
      if (z == 1) put(out, '[');
      if (z == 2) put(out, '(');
      const auto [width, height] = u.sizes[static_cast<std::size_t>(z)];
      put(out, width);
      put(out, height);
      // The bytes are width * height copies of unit_color; the default Infantry at level 0 (4 by
      // 3) gets 12.
      out += std::string(static_cast<std::size_t>(width * height), static_cast<char>(unit_color));
    }
  }
  return out;
}
