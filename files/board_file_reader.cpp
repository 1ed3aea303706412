// The board file's reader: decodes a file's bytes into a board_file_contents, repairing
// damaged lists as it goes, without touching the board in memory.
#include "files/board_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/binary_encoding.h"
#include "files/board_file_lists.h"
#include "files/byte_cursor.h"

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
  std::size_t longest_record; // the most bytes a record takes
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
    Record record = in.record(rules.longest_record, read_record);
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

template <std::size_t N, class In>
void copy_bytes(std::uint8_t (&field)[N], In& in) {
  const std::string_view bytes = in.bytes(N);
  if (bytes.size() == N) std::memcpy(field, bytes.data(), N);
}

template <class In>
placename_struct read_placename(In& in) {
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

template <class In>
hexside_struct read_hexside(In& in) {
  hexside_struct side{};
  side.cell = in.num2();
  side.line_type = static_cast<std::uint8_t>(in.byte());
  side.sides = static_cast<std::uint8_t>(in.byte());
  return side;
}

template <class In>
hexline_type_struct read_hexline_type(In& in) {
  hexline_type_struct type{};
  type.color = static_cast<std::uint8_t>(in.byte());
  copy_bytes(type.width, in);
  copy_text_field(type.name, in.text(sizeof type.name));
  type.style = static_cast<std::uint8_t>(in.byte());
  return type;
}

template <class In>
extra_terrain_struct read_extra_terrain(In& in) {
  extra_terrain_struct extra{};
  extra.cell = in.num2();
  extra.terrain = in.num2();
  return extra;
}

template <class In>
map_section_struct read_map_section(In& in) {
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

template <class In>
hexline_struct read_hexline(In& in) {
  hexline_struct line{};
  line.cell = in.num2();
  line.line_type = static_cast<std::uint8_t>(in.byte());
  copy_bytes(line.directions, in);
  return line;
}

// The cells' records, seven bytes each, as a range the board's cells are made from in one
// step (one allocation, each cell made once, no check of room per cell).
struct cell_iterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = hex_struct;
  using difference_type = std::ptrdiff_t;
  using pointer = const hex_struct*;
  using reference = hex_struct;

  const char* cells;
  int index;
  int count;

  hex_struct operator*() const {
    const char* at = cells + static_cast<std::ptrdiff_t>(index) * 7;
#if defined(__SSE2__)
    // Eight bytes are loaded, the next cell's first the eighth: every cell but the last.
    if (index + 1 < count) {
      const __m128i bytes =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), _mm_setzero_si128());
      // Three numbers as high * 250 + low, and the flags byte alone (the eighth byte times 0):
      // the record's four fields, with the padding after the flags zero.
      const __m128i fields = _mm_madd_epi16(bytes, _mm_setr_epi16(250, 1, 250, 1, 250, 1, 1, 0));
      hex_struct hex;
      static_assert(sizeof(hex_struct) == 16 && offsetof(hex_struct, flags) == 12);
      std::memcpy(&hex, &fields, sizeof hex);
      return hex;
    }
#endif
    byte_run in(at);
    hex_struct hex{};
    hex.terrain = in.num2();
    hex.second_terrain = in.num2();
    hex.elevation = in.num2();
    hex.flags = static_cast<std::uint8_t>(in.byte());
    return hex;
  }
  cell_iterator& operator++() {
    ++index;
    return *this;
  }
  cell_iterator operator++(int) {
    cell_iterator was = *this;
    ++index;
    return was;
  }
  friend difference_type operator-(const cell_iterator& a, const cell_iterator& b) { return a.index - b.index; }
  friend bool operator==(const cell_iterator& a, const cell_iterator& b) { return a.index == b.index; }
};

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
  advance_progress(progress, 5);

  // Cells.
  in.set_section(cells_label);
  r.memory_label = "HEX ARRAY";
  if (in.remaining() < static_cast<std::size_t>(cells) * 7) {
    r.report(cells_label);
    return board_read_outcome::failed;
  }
  // Every cell's bytes are there (checked just above): they are read as one run.
  const std::optional<byte_run> cell_bytes = in.run(static_cast<std::size_t>(cells) * 7);
  board.hexes.assign(cell_iterator{cell_bytes->here(), 0, cells}, cell_iterator{cell_bytes->here(), cells, cells});
  // Boards before elevations kept the grid symbol in every cell's third value.
  if (board.version < board_version_elevation_per_cell)
    for (hex_struct& hex : board.hexes) hex.elevation = board.hexes.front().elevation;
  board.grid_symbol = board.hexes.front().elevation;
  if (!in.expect_section_end()) {
    r.report(cells_label);
    return board_read_outcome::failed;
  }
  advance_progress(progress, 30);

  // Counted sections, each repaired on its own when damaged.
  const auto keep_all = [](auto&, int, int) { return true; };
  const auto mark_cell = [](auto& record) { mark_cell_end(record); };

  read_list(r, {"PLACENAMES: Will try to correct the error...", "PLACENAME ARRAY", false, max_list_count, 13, 12 + 25},
            board.placenames, [](auto& in) { return read_placename(in); },
            [cells](placename_struct& place, int i, int count) {
              // An off-board name is dropped, unless it is the last record: that one
              // becomes the end record whatever its cell.
              return i == count - 1 || place.cell < cells;
            },
            mark_cell);
  advance_progress(progress, 10);

  read_list(r, {"HEXSIDES: Will try to correct the error...", "HEXSIDES", false, max_list_count, 4, 4}, board.hexsides,
            [](auto& in) { return read_hexside(in); }, keep_all, mark_cell);
  advance_progress(progress, 10);

  read_list(r, {"HEXLINE TYPES: Will try to correct the error...", "HEXLINE TYPES", true, max_hexline_types + 1, 6, 5 + 25},
            board.hexline_types, [](auto& in) { return read_hexline_type(in); }, keep_all, [](hexline_type_struct& t) { t.style = 0; });
  advance_progress(progress, 15);

  read_list(r,
            {"ADDITIONAL HEX ATTRIBUTES: Will try to correct the error...", "ADDITIONAL HEX ATTRIBUTES", false,
             max_list_count, 4, 4},
            board.extra_terrains, [](auto& in) { return read_extra_terrain(in); },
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
  advance_progress(progress, 10);

  const int section_count =
      read_list(r, {"MAPSHEETS: Will try to correct the error...", "MAPSHEETS", false, max_list_count, 23, 23},
                board.map_sections, [](auto& in) { return read_map_section(in); }, keep_all, [](map_section_struct& s) { s.flags = 0; });
  read_list(r, {"HEXLINES: Will try to correct the error...", "HEXLINES", false, max_list_count, 5, 5}, board.hexlines,
            [](auto& in) { return read_hexline(in); }, keep_all, mark_cell);
  advance_progress(progress, 15);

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
  advance_progress(progress, 5);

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
