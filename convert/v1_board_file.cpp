/*
 * Decodes a version-1 board in one forward pass. v1_board_decoder reads the head and then each
 * section in file order through v1_reader, filling read_.board and the notices, and it stops at
 * the first section it cannot get past. The extra-terrain reader and the optional tail leave
 * per-cell counts, the place-name colour, the size flags and the label style in members, and
 * finish turns these into the fields of a current board.
 */
#include "convert/v1_board_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "convert/v1_files.h"
#include "data/board_data.h"
#include "files/binary_encoding.h"

namespace {

// Bytes per record. A section's record count is its byte count divided by these, and any leftover
// bytes stay before the section's 254, where the closing check meets them.
constexpr std::size_t placename_record = 15;
constexpr std::size_t hexside_record = 3;
constexpr std::size_t line_type_record = 16;
constexpr std::size_t extra_record = 3;
constexpr std::size_t section_record = 8;
constexpr std::size_t hexline_record = 4;
constexpr int extra_lists = 5;
constexpr int most_extra_terrains = 31;  // the count's five bits in a cell's flags

class v1_board_decoder : v1_decoder_base<v1_board_read> {
 public:
  v1_board_decoder(std::string_view bytes, int terrain_count) : in_(bytes), terrain_count_(terrain_count) {}

  // Each section reader starts where the last one left in_, so the order cannot change. A reader
  // that returns false has already put its error in the notices, and read_ goes back with ok still
  // false.
  v1_board_read run() {
    board_file_contents& board = read_.board;
    if (!in_.skip_past('{')) return stop_file("Version 1: the board has no title.");
    const int columns = in_.byte(), rows = in_.byte();
    // The size is checked before cells_ sizes every per-cell vector; a zero on either axis is
    // refused.
    if (!in_.ok() || columns < 1 || rows < 1 || columns * rows > max_hex_count) return stop_file("Version 1: the board's size is damaged.");
    if (in_.byte() != section_end) notice("File Error #12! ");
    board.columns = columns;
    board.rows = rows;
    cells_ = columns * rows;

    std::string_view set_name;
    if (!in_.take_to(':', set_name)) return stop_file("Version 1: the board names no symbol set.");
    board.symbol_set_name = WString(set_name.substr(0, 13));

    if (!read_cells() || !read_placenames() || !read_hexsides() || !read_line_types() || !read_extra_terrains() ||
        !read_sections())
      return std::move(read_);
    read_hexlines_and_tail();
    finish();
    read_.ok = true;
    return std::move(read_);
  }

 private:
  // The section's 254 read, or (with the error's box) skipped to; false when none follows.
  bool close_section(const char* error) {
    if (in_.section_end_follows()) return true;
    read_.notices.push_back({v1_notice::file_error, error, {}});
    return in_.skip_past_section_end();
  }
  // A name field of n bytes in which 254 counts as 0.
  void name_field(char* field, std::size_t n) {
    // Copying stops at the first 0 or 254. Bytes after that point keep the caller's
    // value-initialised zeros, so "ROME" followed by 0 yields just those four characters.
    const std::string_view bytes = in_.take(n);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == 0 || static_cast<unsigned char>(bytes[i]) == section_end) break;
      field[i] = bytes[i];
    }
  }

  bool read_cells() {
    std::vector<hex_struct>& hexes = read_.board.hexes;
    hexes.assign(static_cast<std::size_t>(cells_), hex_struct{});
    for (hex_struct& hex : hexes) {
      hex.terrain = in_.byte();
      const int second = in_.byte();
      hex.second_terrain = second == 0 ? no_grid_symbol : second;
      hex.elevation = 63000;
      const int flags = in_.byte();
      // Only three version-1 flag bits carry over: 1 means hexlines, 2 a place name and 0x80
      // hexsides. Flags 0x83 set all three, and every other bit is dropped.
      hex.flags = static_cast<std::uint8_t>((flags & 1 ? hex_has_hexlines : 0) | (flags & 2 ? hex_has_placename : 0) |
                                            (flags & 0x80 ? hex_has_hexsides : 0));
    }
    // in_ is checked once, after the loop, so a file that ends among the cells fails here.
    if (!in_.ok()) return fail(v1_notice::file_error, "HEXES (Convert)");
    return close_section("HEXES (Convert): Will try to correct the error...");
  }

  bool read_placenames() {
    const std::size_t records = in_.to_section_end() / placename_record;
    std::vector<placename_struct> places;
    for (std::size_t i = 0; i < records; ++i) {
      placename_struct place{};
      place.cell = in_.number();
      const int symbol = in_.byte();
      place.symbol = (symbol == 0 || symbol >= terrain_count_) && place.cell != 30000 ? 63000 : symbol;
      name_field(place.name, 12);
      // The last record read is the end record; a place off the board is dropped.
      if (i + 1 < records && on_board(place.cell, cells_)) places.push_back(place);
    }
    // A new cell_list_end record closes the list in place of the file's last record, which the
    // loop read but did not keep; an empty section still gets it.
    places.push_back(placename_struct{cell_list_end, 0, {}, 0, {}, {}, 0});
    read_.board.placenames = std::move(places);
    return in_.ok() && close_section("CITIES (Convert): Will try to correct the error...");
  }

  bool read_hexsides() {
    const std::size_t records = in_.to_section_end() / hexside_record;
    std::vector<hexside_struct> sides;
    for (std::size_t i = 0; i < records; ++i) {
      hexside_struct side{};
      side.cell = in_.number();
      int b = in_.byte();
      if (b == section_end) b = 0;
      // The line type sits above the three side bits, so 43 gives line type 5 and sides 3.
      side.line_type = static_cast<std::uint8_t>(b >> 3);
      side.sides = static_cast<std::uint8_t>(b & 7);
      if (i + 1 < records && on_board(side.cell, cells_)) sides.push_back(side);
    }
    sides.push_back(hexside_struct{cell_list_end, 0, 0});
    read_.board.hexsides = std::move(sides);
    return in_.ok() && close_section("HEXSIDES (Convert): Will try to correct the error...");
  }

  bool read_line_types() {
    const std::size_t records = in_.to_section_end() / line_type_record;
    // Too many records stop the decode as a memory error, before anything is allocated.
    if (records > static_cast<std::size_t>(max_hexline_types) + 1)
      return fail(v1_notice::memory_error, "HEXSIDE TYPES (Convert): more line types than a board can hold");
    std::vector<hexline_type_struct> types(std::max<std::size_t>(records, 1), hexline_type_struct{});
    for (std::size_t i = 0; i < records; ++i) {
      hexline_type_struct& type = types[i];
      const int c = in_.byte();
      // The first byte packs style and colour number in ranges. Up to 15 gives style 1 with the
      // byte itself, up to 35 style 2 less 20, up to 55 style 3 less 40, and above that style 4
      // less 60. For example, 42 gives style 3 with number 2.
      int style = 4, number = c - 60;
      if (c <= 15) style = 1, number = c;
      else if (c <= 35) style = 2, number = c - 20;
      else if (c <= 55) style = 3, number = c - 40;
      type.style = static_cast<std::uint8_t>(style);
      // Bytes 16 to 19 give a negative number, which is wrapped before the lookup: 17 gives -3,
      // then 253.
      type.color = v1_color_index((number + 256) % 256);
      for (std::uint8_t& width : type.width) width = static_cast<std::uint8_t>(in_.byte());
      name_field(type.name, 12);
    }
    // The last entry, either the file's final record or the blank one made for an empty section,
    // gets style 0.
    types.back().style = 0;
    read_.board.hexline_types = std::move(types);
    return in_.ok() && close_section("HEXSIDE TYPES (Convert): Will try to correct the error...");
  }

  bool read_extra_terrains() {
    std::vector<extra_terrain_struct> extras;
    // per_cell counts only the kept entries, so it enforces the 31 limit and later goes into each
    // cell's flags.
    std::vector<int> per_cell(static_cast<std::size_t>(cells_), 0);
    bool crowded = false;
    for (int list = 0; list < extra_lists; ++list) {
      const std::size_t records = in_.to_section_end() / extra_record;
      for (std::size_t i = 0; i < records; ++i) {
        extra_terrain_struct extra{};
        extra.cell = in_.number();
        extra.terrain = in_.byte();
        // Each of the five lists ends in its own end record, which is read but never counted or
        // kept.
        if (i + 1 == records || !on_board(extra.cell, cells_)) continue;  // the list's end record, or off the board
        int& count = per_cell[static_cast<std::size_t>(extra.cell)];
        // A cell already at 31 drops further entries, so its first 31 in list order are kept. One
        // notice covers every such cell.
        if (count == most_extra_terrains) {
          crowded = true;
          continue;
        }
        ++count;
        extras.push_back(extra);
      }
      if (!in_.ok()) return fail(v1_notice::file_error, "HEX CHARS (Convert)");
      // The first four lists must be followed at once by 254 or the decode stops; only the fifth
      // may be skipped to through close_section.
      if (list + 1 < extra_lists) {
        if (!in_.section_end_follows()) return fail(v1_notice::file_error, "HEX CHARS (Convert)");
      } else if (!close_section("HEX CHARS:  Will attempt to correct.. ")) {
        return false;
      }
    }
    if (crowded) notice("A cell of this board holds more than 31 extra terrains: only its first 31 are kept.");
    // The extra terrains of each cell stand together, in the order the lists give them.
    std::stable_sort(extras.begin(), extras.end(),
                     [](const extra_terrain_struct& a, const extra_terrain_struct& b) { return a.cell < b.cell; });
    extras.push_back(extra_terrain_struct{cell_list_end, 0});
    read_.board.extra_terrains = std::move(extras);
    extra_counts_ = std::move(per_cell);
    return true;
  }

  bool read_sections() {
    const std::size_t records = in_.to_section_end() / section_record;
    std::vector<map_section_struct> sections;
    for (std::size_t i = 0; i < records; ++i) {
      map_section_struct section{};
      for (int letter = 0; letter < 2; ++letter) {
        const int c = in_.byte();
        section.name[letter] = c >= 32 && c <= 126 ? static_cast<char>(c) : ' ';
      }
      section.first_column = in_.number();
      int section_columns = in_.byte();
      section.first_row = in_.number();
      int section_rows = in_.byte();
      // A first section of 0 columns stands for the whole board and takes both of the board's
      // dimensions.
      if (i == 0 && section_columns == 0) {
        section_columns = read_.board.columns;
        section_rows = read_.board.rows;
      }
      // Last equals first plus count: a section from column 10 with 120 columns ends at 130, and
      // because 120 is above 99 it gets column width 3.
      section.last_column = section.first_column + section_columns;
      section.last_row = section.first_row + section_rows;
      // A section with a zero extent keeps flags 0, which finish treats as the end of the list.
      section.flags = section_columns != 0 && section_rows != 0 ? 126 : 0;
      section.column_width = section_columns > 99 ? 3 : 2;
      section.row_width = section_rows > 99 ? 3 : 2;
      sections.push_back(section);
    }
    // The end record follows the sections read.
    sections.push_back(map_section_struct{});
    read_.has_sections = records > 1;
    if (!in_.ok() || !in_.section_end_follows()) return fail(v1_notice::file_error, "MAP SECTIONS (Convert)");
    const int column_offset = in_.byte(), row_offset = in_.byte();
    for (map_section_struct& section : sections) {
      section.column_base = column_offset;
      section.row_base = static_cast<std::uint16_t>(row_offset);
    }
    read_.board.map_sections = std::move(sections);
    if (!in_.ok()) return fail(v1_notice::file_error, "MAP SECTIONS (Convert)");
    if (!in_.section_end_follows()) notice("Error: Offsets");
    return true;
  }

  void read_hexlines_and_tail() {
    std::vector<hexline_struct> lines;
    bool tail = false;
    // Hexlines are optional. At the file's end, or with fewer than four bytes before the next 254,
    // the board gets none and the tail keeps its defaults.
    if (!in_.at_end()) {
      const std::size_t bytes = in_.to_section_end();
      if (bytes >= hexline_record) {
        const std::size_t records = bytes / hexline_record;
        for (std::size_t i = 0; i < records; ++i) {
          hexline_struct line{};
          const int cell = in_.number();
          line.cell = cell == 30000 ? cell_list_end : cell;
          int type = in_.byte(), direction = in_.byte();
          if (type == section_end) type = 0;
          if (direction == section_end) direction = 0;
          line.line_type = static_cast<std::uint8_t>(type);
          // Six bits of the direction byte split over two masks. 0x80, 0x40 and 0x20 give 1, 8 and
          // 32 in the first; 0x10, 0x08 and 0x04 give 128, 16 and 4 in the second. For example,
          // 0xC4 gives 9 and 4.
          line.directions[0] = static_cast<std::uint8_t>((direction & 0x80 ? 1 : 0) | (direction & 0x40 ? 8 : 0) |
                                                         (direction & 0x20 ? 32 : 0));
          line.directions[1] = static_cast<std::uint8_t>((direction & 0x10 ? 128 : 0) | (direction & 0x08 ? 16 : 0) |
                                                         (direction & 0x04 ? 4 : 0));
          if (i + 1 < records && on_board(line.cell, cells_)) lines.push_back(line);
        }
        in_.take(bytes % hexline_record);  // the bytes of a record cut short
        tail = true;
      }
    }
    if (!tail) notice("Warning/Notice: No hexlines detected \n\rin version 1 map");
    lines.push_back(hexline_struct{cell_list_end, 0, {0, 0}});
    read_.board.hexlines = std::move(lines);

    int color = 15, size_flags = 62, view = 1, label_style = 1;
    if (tail) {
      in_.section_end_follows();
      // Each of the four tail bytes is read only while the file lasts, so a file that ends early
      // keeps the defaults for the bytes it lacks.
      if (!in_.at_end()) color = std::min(in_.byte(), 15);
      if (!in_.at_end()) size_flags = in_.byte();
      if (!in_.at_end()) view = in_.byte();
      if (!in_.at_end()) label_style = in_.byte();
      // A zero size-flags or view byte, and a label style outside 1 to 4, fall back to the same
      // defaults as a missing byte.
      if (size_flags == 0) size_flags = 62;
      if (view == 0) view = 1;
      if (label_style < 1 || label_style > 4) label_style = 1;
    }
    color_ = color;
    size_flags_ = size_flags;
    read_.board.option_byte = static_cast<std::uint8_t>(view);
    label_style_ = label_style;
  }

  void finish() {
    board_file_contents& board = read_.board;
    for (placename_struct& place : board.placenames) {
      if (place.cell == cell_list_end) break;
      place.font = 0;
      std::memset(place.font_size, 0, sizeof place.font_size);
      // A name with any lower-case letter uses bits 1, 2 and 4 for sizes 6, 8 and 10; other names
      // use bits 8, 16 and 32 for sizes 8, 10 and 12, in bold. With the default 62, a lower-case
      // name gets sizes 0, 8 and 10.
      const bool lower = std::any_of(place.name, place.name + 12, [](char c) { return c >= 'a' && c <= 'z'; });
      if (lower) {
        place.font_size[0] = size_flags_ & 1 ? 6 : 0;
        place.font_size[1] = size_flags_ & 2 ? 8 : 0;
        place.font_size[2] = size_flags_ & 4 ? 10 : 0;
      } else {
        place.font_size[0] = size_flags_ & 8 ? 8 : 0;
        place.font_size[1] = size_flags_ & 16 ? 10 : 0;
        place.font_size[2] = size_flags_ & 32 ? 12 : 0;
        place.font = placename_bold;
      }
      place.text_color = v1_color_index(color_);
      place.text_position[0] = place.text_position[1] = place.text_position[2] = 1;
      place.font = static_cast<std::uint8_t>(place.font + 9);
    }
    // Each label-style step above 1 lowers every live section's flags by 16, so style 4 turns 126
    // into 78.
    if (label_style_ > 1)
      for (map_section_struct& section : board.map_sections) {
        // The loop stops at the first section with flags 0, which is the appended end record or an
        // earlier section with a zero extent.
        if (section.flags == 0) break;
        section.flags = static_cast<std::uint8_t>(section.flags - 16 * (label_style_ - 1));
      }
    // Each cell counts its extra terrains in the upper five bits of its flags.
    for (std::size_t cell = 0; cell < extra_counts_.size(); ++cell)
      board.hexes[cell].flags =
          static_cast<std::uint8_t>((board.hexes[cell].flags & 7) | (extra_counts_[cell] * hex_extra_terrain_step));
    board.grid_type = grid_hex_columns;
    board.background_color = default_board_background;
    board.version = 1;
  }

  v1_reader in_;
  int terrain_count_;
  int cells_ = 0;
  std::vector<int> extra_counts_;
  int color_ = 15, size_flags_ = 62, label_style_ = 1;
};

}  // namespace

// Bytes before the first '{' that v1_name_char accepts are kept in order until the limit is
// reached; the other bytes are skipped, not replaced.
WString v1_board_proposed_name(std::string_view bytes) {
  std::string name;
  for (std::size_t at = 0; at < bytes.size() && bytes[at] != '{' && name.size() < v1_proposed_name_limit; ++at)
    if (v1_name_char(bytes[at], true)) name += bytes[at];
  return WString(std::move(name));
}

v1_board_read decode_v1_board(std::string_view bytes, int terrain_count) {
  return v1_board_decoder(bytes, terrain_count).run();
}
