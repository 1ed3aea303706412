#include "files/board_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "app/app_state.h"
#include "board/board_state.h"
#include "data/symbol_data.h"
#include "files/binary_encoding.h"
#include "files/byte_cursor.h"
#include "files/current_files.h"
#include "files/file_bytes.h"
#include "files/preferences.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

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

void put_bytes(std::string& out, const std::uint8_t* bytes, std::size_t n) {
  out.append(reinterpret_cast<const char*>(bytes), n);
}

void put_field(std::string& out, const char* field, std::size_t n) { out.append(field, n); }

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
  put_bytes(out, place.font_size, 3);
  put_bytes(out, place.text_position, 3);
  put_byte(out, place.font);
}

void put_hexside(std::string& out, const hexside_struct& side) {
  put_number(out, side.cell);
  put_byte(out, side.line_type);
  put_byte(out, side.sides);
}

void put_hexline_type(std::string& out, const hexline_type_struct& type) {
  put_byte(out, type.color);
  put_bytes(out, type.width, 3);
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
  put_field(out, section.name, sizeof section.name);
  put_byte(out, section.flags);
  put_byte(out, section.column_base);  // the full values follow in the tail
  put_byte(out, section.row_base);
  put_byte(out, section.column_width);
  put_byte(out, section.row_width);
}

void put_hexline(std::string& out, const hexline_struct& line) {
  put_number(out, line.cell);
  put_byte(out, line.line_type);
  put_bytes(out, line.directions, 2);
}

bool cell_ends(const auto& record) { return record.cell == cell_list_end; }
void mark_cell_end(auto& record) { record.cell = cell_list_end; }

// A list counted by a base-250 number and ended by cell 63000, then its 254.
template <class Record, class Put>
void put_cell_list(std::string& out, const std::vector<Record>& list, Put put) {
  const std::size_t body = body_length(list, [](const Record& r) { return cell_ends(r); }, max_list_records);
  put_number(out, static_cast<int>(body + 1));
  for (std::size_t i = 0; i < body; ++i) put(out, list[i]);
  put(out, closing_record(list, body, [](Record& r) { mark_cell_end(r); }));
  put_section_end(out);
}

void advance(const board_progress& progress, int step) {
  if (progress) progress(step);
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
  advance(progress, 20);

  put_cell_list(out, board.placenames, put_placename);
  advance(progress, 5);
  put_cell_list(out, board.hexsides, put_hexside);
  advance(progress, 10);

  {  // line types: a one-byte count, ended by style 0
    const std::size_t body = body_length(
        board.hexline_types, [](const hexline_type_struct& t) { return t.style == 0; }, max_hexline_types + 1);
    put_byte(out, static_cast<int>(body + 1));
    for (std::size_t i = 0; i < body; ++i) put_hexline_type(out, board.hexline_types[i]);
    put_hexline_type(out, closing_record(board.hexline_types, body, [](hexline_type_struct& t) { t.style = 0; }));
    put_section_end(out);
  }
  advance(progress, 10);

  put_cell_list(out, board.extra_terrains, put_extra_terrain);
  advance(progress, 20);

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
  advance(progress, 5);

  put_cell_list(out, board.hexlines, put_hexline);
  advance(progress, 20);

  put_byte(out, board.option_byte);
  put_field(out, board.spare_a, sizeof board.spare_a);
  put_field(out, board.spare_b, sizeof board.spare_b);
  put_byte(out, board.grid_type);
  put_byte(out, board.spare_flag);
  put_number(out, board.view_origin_hex);
  put_number(out, board.zoom_level);
  put_byte(out, board.use_elevations);
  put_section_end(out);
  put_byte(out, board.fast_draw);
  put_byte(out, board.background_color);
  put_section_end(out);
  advance(progress, 5);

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
  advance(progress, 5);
  return out;
}

namespace {

// ---- reading ----------------------------------------------------------------------

const char* const head_label = "MAX VALS";
const char* const cells_label = "HEXES";

// How one counted section is read and repaired.
struct list_rules {
  const char* recovery;       // the report when the section is damaged
  const char* memory_label;   // the report when its records do not fit in memory
  bool count_is_byte;
  int max_count;              // records, end record included
  std::size_t least_record;   // the fewest bytes a record takes
};

struct board_reader {
  byte_cursor in;
  std::vector<board_read_report>& reports;
  const char* memory_label = "HEX ARRAY";
  // A counted section ran into the end of the file: it was reported, and every later
  // part keeps its empty list or start value without another report.
  bool file_ended = false;

  board_reader(std::string_view bytes, std::vector<board_read_report>& out) : in(bytes), reports(out) {}

  void report(const char* text) { reports.push_back({false, text}); }
  bool at_end() const { return file_ended || !in.ok() || in.remaining() == 0; }
  // The next byte, or nothing at the end of the file.
  std::optional<int> next() {
    if (at_end()) return std::nullopt;
    return in.byte();
  }
  void run_out() {
    file_ended = true;
    in.skip(in.remaining());
  }
};

// Reads one counted section into `list` and ends it with its end record. keep(record,
// index, count) may change a record and says whether it stays. Gives the count the
// file stated (0 when it was refused or missing).
template <class Record, class ReadRecord, class Keep, class MarkEnd>
int read_list(board_reader& r, const list_rules& rules, std::vector<Record>& list, ReadRecord read_record, Keep keep,
              MarkEnd mark_end) {
  r.memory_label = rules.memory_label;
  list.clear();
  Record end{};
  mark_end(end);
  if (r.file_ended) {
    list.push_back(end);
    return 0;
  }
  byte_cursor& in = r.in;
  if (in.remaining() < (rules.count_is_byte ? 1u : 2u)) {
    r.report(rules.recovery);
    r.run_out();
    list.push_back(end);
    return 0;
  }
  const int count = rules.count_is_byte ? in.byte() : in.num2();
  // Every count includes the end record, so 0 is damage like a count past the limit:
  // the section is skipped and its list is only the end record.
  if (count == 0 || count > rules.max_count) {
    r.report(rules.recovery);
    if (!in.skip_to_section_end()) r.run_out();
    list.push_back(end);
    return 0;
  }

  // The bytes left bound what can be there, whatever the count claims.
  list.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), in.remaining() / rules.least_record) + 1);
  for (int i = 0; i < count; ++i) {
    Record record = read_record(in);
    if (!in.ok()) break;
    if (keep(record, i, count)) list.push_back(record);
  }
  if (!in.ok()) {  // the file ends inside the section: keep the whole records read
    r.report(rules.recovery);
    r.run_out();
    list.push_back(end);
    return count;
  }
  if (!in.expect_section_end()) {
    r.report(rules.recovery);
    if (!in.ok() || !in.skip_to_section_end()) r.run_out();
  }
  if (list.empty())
    list.push_back(end);
  else
    mark_end(list.back());
  return count;
}

template <std::size_t N>
void copy_bytes(std::uint8_t (&field)[N], byte_cursor& in) {
  const std::string_view bytes = in.bytes(N);
  if (bytes.size() == N) std::memcpy(field, bytes.data(), N);
}

placename_struct read_placename(byte_cursor& in) {
  placename_struct place{};
  place.cell = in.num2();
  place.symbol = in.num2();
  copy_text_field(place.name, in.text(sizeof place.name));
  place.text_color = static_cast<std::uint8_t>(in.byte());
  copy_bytes(place.font_size, in);
  copy_bytes(place.text_position, in);
  place.font = static_cast<std::uint8_t>(in.byte());
  return place;
}

hexside_struct read_hexside(byte_cursor& in) {
  hexside_struct side{};
  side.cell = in.num2();
  side.line_type = static_cast<std::uint8_t>(in.byte());
  side.sides = static_cast<std::uint8_t>(in.byte());
  return side;
}

hexline_type_struct read_hexline_type(byte_cursor& in) {
  hexline_type_struct type{};
  type.color = static_cast<std::uint8_t>(in.byte());
  copy_bytes(type.width, in);
  copy_text_field(type.name, in.text(sizeof type.name));
  type.style = static_cast<std::uint8_t>(in.byte());
  return type;
}

extra_terrain_struct read_extra_terrain(byte_cursor& in) {
  extra_terrain_struct extra{};
  extra.cell = in.num2();
  extra.terrain = in.num2();
  return extra;
}

map_section_struct read_map_section(byte_cursor& in) {
  map_section_struct section{};
  section.first_column = in.num2();
  section.first_row = in.num2();
  section.last_column = in.num2();
  section.last_row = in.num2();
  copy_text_field(section.name, in.bytes(sizeof section.name));
  section.flags = static_cast<std::uint8_t>(in.byte());
  section.column_base = in.byte();
  section.row_base = static_cast<std::uint16_t>(in.byte());
  section.column_width = static_cast<std::uint8_t>(in.byte());
  section.row_width = static_cast<std::uint8_t>(in.byte());
  return section;
}

hexline_struct read_hexline(byte_cursor& in) {
  hexline_struct line{};
  line.cell = in.num2();
  line.line_type = static_cast<std::uint8_t>(in.byte());
  copy_bytes(line.directions, in);
  return line;
}

constexpr int max_list_count = max_base250_number;

bool is_layer_order(const std::int32_t (&order)[layer_count]) {
  bool seen[layer_count] = {};
  for (std::int32_t layer : order) {
    if (layer < 0 || layer >= layer_count || seen[layer]) return false;
    seen[layer] = true;
  }
  return true;
}

board_read_outcome decode(board_reader& r, int terrain_count, board_file_contents& board,
                          const board_progress& progress) {
  byte_cursor& in = r.in;
  if (in.remaining() == 0 || in.byte() != file_mark) return board_read_outcome::not_current;

  // Head.
  in.set_section(head_label);
  board.version = in.byte();
  board.version += 256 * in.byte();
  const std::string_view set_name = in.text(max_board_set_name + 1);
  board.symbol_set_name = WString(set_name.substr(0, set_name.find('.')));
  board.head_byte = static_cast<std::uint8_t>(in.byte());
  board.columns = in.num2();
  board.rows = in.num2();
  const bool head_whole = in.ok() && set_name.size() <= static_cast<std::size_t>(max_board_set_name);
  if (!head_whole || !in.expect_section_end() || board.columns <= 0 || board.rows <= 0 ||
      std::int64_t{board.columns} * board.rows > max_hex_count) {
    r.report(head_label);
    return board_read_outcome::failed;
  }
  const int cells = board.columns * board.rows;
  advance(progress, 5);

  // Cells.
  in.set_section(cells_label);
  r.memory_label = "HEX ARRAY";
  if (in.remaining() < static_cast<std::size_t>(cells) * 7) {
    r.report(cells_label);
    return board_read_outcome::failed;
  }
  board.hexes.resize(static_cast<std::size_t>(cells));
  for (hex_struct& hex : board.hexes) {
    hex.terrain = in.num2();
    hex.second_terrain = in.num2();
    hex.elevation = in.num2();
    hex.flags = static_cast<std::uint8_t>(in.byte());
  }
  // Boards before elevations kept the grid symbol in every cell's third value.
  if (board.version < board_version_elevation_per_cell)
    for (hex_struct& hex : board.hexes) hex.elevation = board.hexes.front().elevation;
  board.grid_symbol = board.hexes.front().elevation;
  if (!in.expect_section_end()) {
    r.report(cells_label);
    return board_read_outcome::failed;
  }
  advance(progress, 30);

  // Counted sections, each repaired on its own when damaged.
  const auto keep_all = [](auto&, int, int) { return true; };
  const auto mark_cell = [](auto& record) { mark_cell_end(record); };

  read_list(r, {"PLACENAMES: Will try to correct the error...", "PLACENAME ARRAY", false, max_list_count, 13},
            board.placenames, read_placename,
            [cells](placename_struct& place, int i, int count) {
              // An off-board name is dropped, unless it is the last record: that one
              // becomes the end record whatever its cell.
              return i == count - 1 || place.cell < cells;
            },
            mark_cell);
  advance(progress, 10);

  read_list(r, {"HEXSIDES: Will try to correct the error...", "HEXSIDES", false, max_list_count, 4}, board.hexsides,
            read_hexside, keep_all, mark_cell);
  advance(progress, 10);

  read_list(r, {"HEXLINE TYPES: Will try to correct the error...", "HEXLINE TYPES", true, max_hexline_types + 1, 6},
            board.hexline_types, read_hexline_type, keep_all, [](hexline_type_struct& t) { t.style = 0; });
  advance(progress, 15);

  read_list(r,
            {"ADDITIONAL HEX ATTRIBUTES: Will try to correct the error...", "ADDITIONAL HEX ATTRIBUTES", false,
             max_list_count, 4},
            board.extra_terrains, read_extra_terrain,
            [cells, terrain_count](extra_terrain_struct& extra, int i, int count) {
              // An end marker inside the list would cut it short: it becomes a record
              // that is never drawn. The last record becomes the end record anyway.
              if (extra.cell == cell_list_end && i < count - 1) {
                extra.cell = cells + 1;
                extra.terrain = terrain_count + 1;
              }
              return true;
            },
            mark_cell);
  advance(progress, 10);

  const int section_count =
      read_list(r, {"MAPSHEETS: Will try to correct the error...", "MAPSHEETS", false, max_list_count, 23},
                board.map_sections, read_map_section, keep_all, [](map_section_struct& s) { s.flags = 0; });
  read_list(r, {"HEXLINES: Will try to correct the error...", "HEXLINES", false, max_list_count, 5}, board.hexlines,
            read_hexline, keep_all, mark_cell);
  advance(progress, 15);

  // View block: the fields up to use_elevations, then a 254.
  constexpr std::size_t view_fields = 1 + 10 + 10 + 1 + 1 + 2 + 2 + 1;
  const bool ended_before_view = r.file_ended;  // reported already
  if (!ended_before_view && in.remaining() >= view_fields) {
    board.option_byte = static_cast<std::uint8_t>(in.byte());
    copy_text_field(board.spare_a, in.bytes(10));
    copy_text_field(board.spare_b, in.bytes(10));
    board.grid_type = static_cast<std::uint8_t>(in.byte());
    board.spare_flag = static_cast<std::uint8_t>(in.byte());
    board.view_origin_hex = in.num2();
    board.zoom_level = static_cast<std::uint8_t>(in.num2());
    board.use_elevations = static_cast<std::uint8_t>(in.byte());
  } else {
    r.run_out();
  }
  if (const auto mark = r.next(); mark == section_end) {
    if (const auto fast = r.next()) board.fast_draw = static_cast<std::uint8_t>(*fast);
  } else if (!ended_before_view) {
    r.report("Elevations: Will try to correct the error...");
  }
  // Values the drawing code indexes by must be ones it knows.
  if (board.grid_type < grid_hex_columns || board.grid_type > grid_squares) board.grid_type = grid_hex_columns;
  if (board.zoom_level > 2) board.zoom_level = 0;
  if (board.view_origin_hex >= cells) board.view_origin_hex = 0;
  advance(progress, 5);

  // Background colour and the map sections' full bases; a file may end before either.
  bool tail_readable = true;
  if (const auto background = r.next(); !background) {
    board.background_color = default_board_background;
  } else {
    board.background_color = *background;
    if (r.next() != section_end) {
      r.report("Mapsheet long vals...");
      tail_readable = false;
    } else {
      const std::size_t records = static_cast<std::size_t>(section_count);
      if (in.remaining() < records * 8) {
        // A file may stop before the bases like before any other tail part; bases
        // that stop half-way are damage.
        if (in.remaining() != 0) r.report("Mapsheet long vals...");
        r.run_out();
      } else {
        for (std::size_t i = 0; i < records; ++i) {
          const std::int32_t column_base = in.word();
          const std::int32_t row_base = in.word();
          if (i < board.map_sections.size()) {
            board.map_sections[i].column_base = column_base;
            board.map_sections[i].row_base = static_cast<std::uint16_t>(row_base & 0xFFFF);
          }
        }
      }
    }
  }

  if (tail_readable) {
    // Grid symbol: in the first cell's third value before elevations, else in the tail.
    if (board.version < board_version_tail_grid_symbol) {
      board.grid_symbol = board.hexes.front().elevation;
      for (hex_struct& hex : board.hexes) hex.elevation = 0;
    } else {
      board.grid_symbol = no_grid_symbol;
      if (r.next() && in.remaining() >= 2) board.grid_symbol = in.num2();
    }
    board.compressed_cell_trim = 1;
    if (board.version >= board_version_tail_grid_symbol && r.next())
      if (const auto trim = r.next()) board.compressed_cell_trim = static_cast<std::uint8_t>(*trim);
    for (int i = 0; i < layer_count; ++i) board.layer_order[i] = i;
    if (board.version >= board_version_layer_order && r.next() && in.remaining() >= layer_count) {
      std::int32_t order[layer_count];
      for (std::int32_t& layer : order) layer = in.byte();
      if (is_layer_order(order)) std::copy(std::begin(order), std::end(order), board.layer_order);
    }
  }
  if (board.grid_symbol < 0 || board.grid_symbol >= terrain_count) board.grid_symbol = no_grid_symbol;
  return board_read_outcome::read;
}

}  // namespace

board_read_outcome decode_board_file(std::string_view bytes, int terrain_count, board_file_contents& board,
                                     std::vector<board_read_report>& reports, const board_progress& progress) {
  board = board_file_contents{};
  board_reader r(bytes, reports);
  try {
    return decode(r, terrain_count, board, progress);
  } catch (const std::bad_alloc&) {
    board = board_file_contents{};
    reports.push_back({true, r.memory_label});
    return board_read_outcome::failed;
  }
}

namespace {

// The board in memory but its lists.
board_file_contents board_values() {
  board_file_contents board;
  board.version = board_file_version;
  board.symbol_set_name = symbol_set_path.name();
  board.head_byte = board_head_byte;
  board.columns = map_columns;
  board.rows = map_rows;
  board.option_byte = board_option_byte;
  std::memcpy(board.spare_a, board_spare_a, sizeof board.spare_a);
  std::memcpy(board.spare_b, board_spare_b, sizeof board.spare_b);
  board.grid_type = grid_type;
  board.spare_flag = board_spare_flag;
  board.view_origin_hex = view_origin_hex;
  board.zoom_level = zoom_level;
  board.use_elevations = use_elevations;
  board.fast_draw = fast_draw;
  board.background_color = board_background_color;
  board.grid_symbol = grid_symbol;
  board.compressed_cell_trim = compressed_cell_trim;
  std::copy(std::begin(layer_order), std::end(layer_order), board.layer_order);
  return board;
}

void swap_lists(board_file_contents& board) noexcept {
  std::swap(board.hexes, hex_array);
  std::swap(board.placenames, placename_array);
  std::swap(board.hexsides, hexside_array);
  std::swap(board.hexline_types, hexline_type_array);
  std::swap(board.extra_terrains, extra_terrain_array);
  std::swap(board.map_sections, map_section_array);
  std::swap(board.hexlines, hexline_array);
}

// The board in memory lent to the writer: its lists move over and back, so saving a
// large board copies none of them.
struct lent_board {
  board_file_contents board = board_values();
  lent_board() { swap_lists(board); }
  ~lent_board() { swap_lists(board); }
  lent_board(const lent_board&) = delete;
  lent_board& operator=(const lent_board&) = delete;
};

}  // namespace

board_file_contents current_board() {
  board_file_contents board = board_values();
  board.hexes = hex_array;
  board.placenames = placename_array;
  board.hexsides = hexside_array;
  board.hexline_types = hexline_type_array;
  board.extra_terrains = extra_terrain_array;
  board.map_sections = map_section_array;
  board.hexlines = hexline_array;
  return board;
}

void install_board(board_file_contents&& board) {
  board_head_byte = board.head_byte;
  map_columns = board.columns;
  map_rows = board.rows;
  hex_count = board.columns * board.rows;
  hex_array = std::move(board.hexes);
  hex_piece_counts.assign(static_cast<std::size_t>(hex_count), 0);
  placename_array = std::move(board.placenames);
  hexside_array = std::move(board.hexsides);
  hexline_type_array = std::move(board.hexline_types);
  extra_terrain_array = std::move(board.extra_terrains);
  map_section_array = std::move(board.map_sections);
  hexline_array = std::move(board.hexlines);
  hexside_count = static_cast<std::int32_t>(hexside_array.size());
  hexline_count = static_cast<std::int32_t>(hexline_array.size());
  board_has_sections = !map_section_array.empty() && map_section_array.front().flags != 0;
  base_map_array.clear();
  board_option_byte = board.option_byte;
  std::memcpy(board_spare_a, board.spare_a, sizeof board_spare_a);
  std::memcpy(board_spare_b, board.spare_b, sizeof board_spare_b);
  grid_type = board.grid_type;
  board_spare_flag = board.spare_flag;
  view_origin_hex = board.view_origin_hex;
  zoom_level = board.zoom_level;
  use_elevations = board.use_elevations;
  fast_draw = board.fast_draw;
  board_background_color = board.background_color;
  grid_symbol = board.grid_symbol;
  grid_display = grid_symbol != no_grid_symbol ? 1 : 0;
  compressed_cell_trim = board.compressed_cell_trim;
  std::copy(std::begin(board.layer_order), std::end(board.layer_order), layer_order);
}

namespace {

std::unique_ptr<prog_bar> open_progress(WWindow* owner, const char* caption, const char* label) {
  auto progress = std::make_unique<prog_bar>();
  progress->create_form(owner);
  if (caption) progress->set_text(caption);
  progress->label_1->set_text(label);
  progress->bar->set_range(0, 100);
  progress->bar->set_position(0);
  return progress;
}

}  // namespace

bool read_board_sections() {
  map_version = map_version_read;
  const std::optional<std::string> data = read_file_head(map_file_path, largest_board_file);
  if (!data) {
    report_map_file_error("Could not open selected file!");
    return false;
  }
  if (data->empty() || static_cast<unsigned char>(data->front()) != file_mark) return false;

  auto progress = open_progress(main_window_owner(), nullptr, "Loading VXO board/map file, please wait...");
  board_file_contents board;
  std::vector<board_read_report> reports;
  const board_read_outcome outcome = decode_board_file(*data, terrain_symbol_count, board, reports,
                                                       [&](int step) { progress->bar->advance(step); });
  progress.reset();
  for (const board_read_report& report : reports) {
    if (report.memory)
      report_memory_error(report.text);
    else
      report_map_file_error(report.text);
  }
  if (outcome != board_read_outcome::read) return false;
  install_board(std::move(board));
  return true;
}

int write_board_file() {
  if (symbol_set_kind == symbol_set_converted) symbol_set_path = loaded_symbol_set_path;
  auto progress = open_progress(nullptr, "Saving File to Disk", "Saving map/board file.  Please wait...");
  bool saved = false;
  try {
    std::string bytes;
    {
      const lent_board lent;
      bytes = board_file_bytes(lent.board, [&](int step) { progress->bar->advance(step); });
    }
    saved = save_file_safely(map_file_path, bytes);
  } catch (const std::bad_alloc&) {
    saved = false;  // no room to build the file: nothing was written
  }
  progress.reset();
  if (!saved) {
    report_map_file_error("Could not open selected file!");
    return 0;
  }
  map_version = map_version_written;
  return 1;
}

void set_board_cell_sizes() {
  const std::int32_t sizes[3] = {square_symbol_size(0), square_symbol_size(1), square_symbol_size(2)};
  set_cell_sizes(sizes, compressed_hexes != 0);
}

bool check_board_list_order() {
  bool sorted = false;
  if (!hexside_array.empty() && !hexsides_in_order()) {
    sort_hexsides();
    sorted = true;
  }
  if (!hexline_array.empty() && !hexlines_in_order()) {
    sort_hexlines();
    sorted = true;
  }
  if (!sorted) return false;
  return WMessageBox::show(nullptr,
                           "Elements of the MAP file have been sorted.  To speed up \n\rloading this file in the "
                           "future, you should save the sorted \n\rversion now.  When saving, select OK on the file "
                           "selection \n\rbox, and YES to overwrite. \n\r\n\rWould you like to save the sorted map "
                           "file?",
                           "Save File", WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdYes;
}

void adjust_hexline_angles() {
  if (!compressed_hexes || !hexlines_off_angle()) return;
  const int answer = WMessageBox::show(
      nullptr,
      "A check of this map's hexlines has determined that at least \n\rsome of them are not at the standard "
      "'connecting' angle.  This  \n\rmay be intended.  However, this is also caused by linking a \n\rconverted "
      "VXO-1 map/board with a new VXO-2 symbol set.  If you have \n\rdone this, or if you are not sure, you should "
      "probably select Yes, below, \n\rto adjust the hexline angles. \n\r\n\rWould you like to adjust the hexline "
      "angles to 'normal' and save the map?",
      "Special Conditions Found", WMessageBox::YesNo | WMessageBox::Question);
  if (answer != WMessageBox::IdYes) return;
  straighten_hexline_angles();
  write_board_file();
}
