// The board file's writer: the bytes of a whole board file built in memory.
#include "files/board_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "files/binary_encoding.h"
#include "files/board_file_lists.h"
#include "files/byte_cursor.h"

namespace {

// ---- writing ----------------------------------------------------------------------

// The most records a counted list can hold: its count is one base-250 number.
constexpr std::size_t max_list_records = max_base250_number;

// How many records of `list` come before its end record (at most max_records - 1, so
// that the end record still fits the count).
template <class Record, class IsEnd>
std::size_t body_length(const std::vector<Record>& list, IsEnd is_end, std::size_t max_records) {
  std::size_t n = 0;
  while (n < list.size() && n + 1 < max_records && !is_end(list[n])) ++n;
  return n;
}

// The record that closes a written list: the list's own end record when it has one
// there, else that record (or a blank one) with the end marker forced in, so the
// file never holds a list without its end.
template <class Record, class MarkEnd>
Record closing_record(const std::vector<Record>& list, std::size_t body, MarkEnd mark_end) {
  Record end = body < list.size() ? list[body] : Record{};
  mark_end(end);
  return end;
}

// The cells are most of a large board's bytes: they are written in place.
void put_number_at(char* at, int value) {
  const int v = std::clamp(value, 0, max_base250_number);  // as put_number
  at[0] = static_cast<char>(v / 250);
  at[1] = static_cast<char>(v % 250);
}

void put_hexes(std::string& out, const std::vector<hex_struct>& hexes) {
  const std::size_t start = out.size();
  out.resize(start + hexes.size() * 7);
  char* at = out.data() + start;
  for (const hex_struct& hex : hexes) {
    put_number_at(at, hex.terrain);
    put_number_at(at + 2, hex.second_terrain);
    put_number_at(at + 4, hex.elevation);
    at[6] = static_cast<char>(hex.flags);
    at += 7;
  }
}

void put_placename(std::string& out, const placename_struct& place) {
  put_number(out, place.cell);
  put_number(out, place.symbol);
  put_text(out, std::string_view(place.name, sizeof place.name), sizeof place.name);
  put_byte(out, place.text_color);
  put_raw_bytes(out, place.font_size, 3);
  put_raw_bytes(out, place.text_position, 3);
  put_byte(out, place.font);
}

void put_hexside(std::string& out, const hexside_struct& side) {
  put_number(out, side.cell);
  put_byte(out, side.line_type);
  put_byte(out, side.sides);
}

void put_hexline_type(std::string& out, const hexline_type_struct& type) {
  put_byte(out, type.color);
  put_raw_bytes(out, type.width, 3);
  put_text(out, std::string_view(type.name, sizeof type.name), sizeof type.name);
  put_byte(out, type.style);
}

void put_extra_terrain(std::string& out, const extra_terrain_struct& extra) {
  put_number(out, extra.cell);
  put_number(out, extra.terrain);
}

void put_map_section(std::string& out, const map_section_struct& section) {
  put_number(out, section.first_column);
  put_number(out, section.first_row);
  put_number(out, section.last_column);
  put_number(out, section.last_row);
  put_raw_bytes(out, section.name, sizeof section.name);
  put_byte(out, section.flags);
  put_byte(out, section.column_base);  // the full values follow in the tail
  put_byte(out, section.row_base);
  put_byte(out, section.column_width);
  put_byte(out, section.row_width);
}

void put_hexline(std::string& out, const hexline_struct& line) {
  put_number(out, line.cell);
  put_byte(out, line.line_type);
  put_raw_bytes(out, line.directions, 2);
}

bool cell_ends(const auto& record) { return record.cell == cell_list_end; }

// A list counted by a base-250 number and ended by cell 63000, then its 254.
template <class Record, class Put>
void put_cell_list(std::string& out, const std::vector<Record>& list, Put put) {
  const std::size_t body = body_length(list, [](const Record& r) { return cell_ends(r); }, max_list_records);
  put_number(out, static_cast<int>(body + 1));
  for (std::size_t i = 0; i < body; ++i) put(out, list[i]);
  put(out, closing_record(list, body, [](Record& r) { mark_cell_end(r); }));
  put_section_end(out);
}

}  // namespace

std::string board_file_bytes(const board_file_contents& board, const board_progress& progress) {
  std::string out;
  std::size_t estimate = 300 + board.hexes.size() * 7 + board.placenames.size() * 40 + board.hexsides.size() * 4 +
                         board.hexline_types.size() * 31 + board.extra_terrains.size() * 4 +
                         board.map_sections.size() * 31 + board.hexlines.size() * 5;
  out.reserve(estimate);

  put_byte(out, file_mark);
  put_byte(out, board_file_version % 256);
  put_byte(out, board_file_version / 256);
  const std::string_view set_name(board.symbol_set_name.str());
  put_text(out, set_name.substr(0, max_board_set_name), max_board_set_name + 1);  // always zero-ended
  put_byte(out, board.head_byte);
  put_number(out, board.columns);
  put_number(out, board.rows);
  put_section_end(out);

  put_hexes(out, board.hexes);
  put_section_end(out);
  advance_progress(progress, 20);

  put_cell_list(out, board.placenames, put_placename);
  advance_progress(progress, 5);
  put_cell_list(out, board.hexsides, put_hexside);
  advance_progress(progress, 10);

  {  // line types: a one-byte count, ended by style 0
    const std::size_t body = body_length(
        board.hexline_types, [](const hexline_type_struct& t) { return t.style == 0; }, max_hexline_types + 1);
    put_byte(out, static_cast<int>(body + 1));
    for (std::size_t i = 0; i < body; ++i) put_hexline_type(out, board.hexline_types[i]);
    put_hexline_type(out, closing_record(board.hexline_types, body, [](hexline_type_struct& t) { t.style = 0; }));
    put_section_end(out);
  }
  advance_progress(progress, 10);

  put_cell_list(out, board.extra_terrains, put_extra_terrain);
  advance_progress(progress, 20);

  // Map sections, ended by flags 0; their full bases follow in the tail.
  std::vector<map_section_struct> sections;
  {
    const std::size_t body =
        body_length(board.map_sections, [](const map_section_struct& s) { return s.flags == 0; }, max_list_records);
    sections.assign(board.map_sections.begin(), board.map_sections.begin() + static_cast<std::ptrdiff_t>(body));
    sections.push_back(closing_record(board.map_sections, body, [](map_section_struct& s) { s.flags = 0; }));
    put_number(out, static_cast<int>(sections.size()));
    for (const map_section_struct& section : sections) put_map_section(out, section);
    put_section_end(out);
  }
  advance_progress(progress, 5);

  put_cell_list(out, board.hexlines, put_hexline);
  advance_progress(progress, 20);

  put_byte(out, board.option_byte);
  put_raw_bytes(out, board.spare_a, sizeof board.spare_a);
  put_raw_bytes(out, board.spare_b, sizeof board.spare_b);
  put_byte(out, board.grid_type);
  put_byte(out, board.spare_flag);
  put_number(out, board.view_origin_hex);
  put_number(out, board.zoom_level);
  put_byte(out, board.use_elevations);
  put_section_end(out);
  put_byte(out, board.fast_draw);
  put_byte(out, board.background_color);
  put_section_end(out);
  advance_progress(progress, 5);

  for (const map_section_struct& section : sections) {
    put_word(out, section.column_base);
    put_word(out, section.row_base);
  }
  put_section_end(out);
  // Signed arithmetic, as the reader's base-250 pair expects for every value it wrote.
  put_byte(out, board.grid_symbol / 250);
  put_byte(out, board.grid_symbol % 250);
  put_section_end(out);
  put_byte(out, board.compressed_cell_trim);
  put_section_end(out);
  for (std::int32_t layer : board.layer_order) put_byte(out, layer);
  put_byte(out, 0);
  put_byte(out, 0);
  put_section_end(out);
  advance_progress(progress, 5);
  return out;
}
