/*
 * Checks the board file format from both ends: the program's writer (write_board_file,
 * board_file_bytes) and its readers (decode_board_file, read_board_sections), along with the steps
 * run after a load. parts_of rebuilds the expected bytes part by part from a board_file_contents.
 * A test can then cut, damage or drop one part, join the rest and pass it to decode, which gathers
 * the outcome, the decoded board and the reports. The fixture points the globals at the test set
 * and map path, and test_board builds the board in those globals, copies it out and clears them
 * again. Tests that go through the disk script message boxes through seam and check what it
 * recorded.
 */
#include "files/board_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "data/board_data.h"
#include "data/symbol_data.h"
#include "files/binary_encoding.h"
#include "data/current_files.h"
#include "data/preferences.h"
#include "platform/wmessagebox.h"
#include "tests/support/board_fixture.h"
#include "tests/support/disk_full.h"
#include "tests/support/file_contents.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/ui_test.h"

namespace fs = std::filesystem;

// A board that differs shows where: its sizes and scalar values, list by list.
void PrintTo(const board_file_contents& b, std::ostream* out) {
  *out << "{version " << b.version << ", set " << b.symbol_set_name << ", " << b.columns << " x " << b.rows
       << ", lists " << b.hexes.size() << "/" << b.placenames.size() << "/" << b.hexsides.size() << "/"
       << b.hexline_types.size() << "/" << b.extra_terrains.size() << "/" << b.map_sections.size() << "/"
       << b.hexlines.size() << ", grid type " << int(b.grid_type) << ", origin " << b.view_origin_hex << ", zoom "
       << int(b.zoom_level) << ", background " << b.background_color << ", grid " << b.grid_symbol << ", trim "
       << int(b.compressed_cell_trim) << "}";
}

namespace {

// Passed to decode by default and set as terrain_symbol_count in SetUp. A grid symbol of terrains
// - 1 = 5 is accepted, while one equal to the count is not.
constexpr int terrains = 6;  // the test board's symbol set

// ---- a board file written part by part, straight from the file's layout -----------
// Tests cut, damage or leave out parts; the whole must equal what the program writes.

struct board_parts {
  // Each string holds one part's bytes exactly as the file lays them out. The list parts carry
  // their count and closing 254, and head closes with its own 254 after the columns and rows.
  std::string head, cells, placenames, hexsides, hexline_types, extra_terrains, map_sections, hexlines;
  std::string view;        // up to use_elevations and its 254
  std::string fast_draw;   // one byte
  std::string background;  // the colour and its 254
  std::string long_values; // 8 bytes per map section
  std::string long_end;    // the 254 after them
  std::string grid;        // the grid symbol and its 254
  std::string trim;        // compressed_cell_trim and its 254
  std::string layers;      // the eight entries, two zeros, 254

  // Joins the parts in file order. Tests compare this byte for byte against the writer's output,
  // so a reordered concatenation would fail the round trip.
  std::string joined() const {
    return head + cells + placenames + hexsides + hexline_types + extra_terrains + map_sections + hexlines + view +
           fast_draw + background + long_values + long_end + grid + trim + layers;
  }
};

// Writes a list section: its size as a number, or as one byte when byte_count is set (the hexline
// types), then each record through put, then the section's 254. The size counts every element, so
// a list that already holds its end record counts that too.
template <class Record, class Put>
std::string counted(const std::vector<Record>& list, Put put, bool byte_count = false) {
  std::string out;
  if (byte_count)
    put_byte(out, static_cast<int>(list.size()));
  else
    put_number(out, static_cast<int>(list.size()));
  for (const Record& r : list) put(out, r);
  put_section_end(out);
  return out;
}

// Appends exactly n bytes with no length or terminator, for fixed-size fields such as the
// three-byte font sizes or the ten-byte section name.
void put_raw(std::string& out, const void* bytes, std::size_t n) { out.append(static_cast<const char*>(bytes), n); }

// Lays out a board the way the file holds it, optionally under another version number. Nothing
// here branches on the version, so an older file is made by passing its number and then leaving
// out the tail parts it lacks.
board_parts parts_of(const board_file_contents& b, int version = board_file_version) {
  board_parts p;
  put_byte(p.head, file_mark);
  // The version goes low byte first: 54528 gives 0 then 213, the two bytes the round-trip test
  // checks.
  put_byte(p.head, version % 256);
  put_byte(p.head, version / 256);
  // The set name is written with no bound and closed by a zero. The head test writes a 300-byte
  // name here and expects the read to fail.
  p.head += b.symbol_set_name.str();
  p.head += '\0';
  put_byte(p.head, b.head_byte);
  put_number(p.head, b.columns);
  put_number(p.head, b.rows);
  put_section_end(p.head);

  // Cells carry no count, because the reader takes columns times rows from the head. For 12 x 10
  // that is 120 cells, each of three numbers and a flags byte, then one 254.
  for (const hex_struct& h : b.hexes) {
    put_number(p.cells, h.terrain);
    put_number(p.cells, h.second_terrain);
    put_number(p.cells, h.elevation);
    put_byte(p.cells, h.flags);
  }
  put_section_end(p.cells);

  p.placenames = counted(b.placenames, [](std::string& o, const placename_struct& r) {
    put_number(o, r.cell);
    put_number(o, r.symbol);
    // Names go through put_text bounded at 25 bytes, so a name filling the whole field with no
    // zero is still written whole.
    put_text(o, std::string_view(r.name, sizeof r.name), 25);
    put_byte(o, r.text_color);
    put_raw(o, r.font_size, 3);
    put_raw(o, r.text_position, 3);
    put_byte(o, r.font);
  });
  p.hexsides = counted(b.hexsides, [](std::string& o, const hexside_struct& r) {
    put_number(o, r.cell);
    put_byte(o, r.line_type);
    put_byte(o, r.sides);
  });
  // Hexline types are the one list whose count is a single byte, which is why their count is
  // capped at 251.
  p.hexline_types = counted(
      b.hexline_types,
      [](std::string& o, const hexline_type_struct& r) {
        put_byte(o, r.color);
        put_raw(o, r.width, 3);
        put_text(o, std::string_view(r.name, sizeof r.name), 25);
        put_byte(o, r.style);
      },
      true);
  p.extra_terrains = counted(b.extra_terrains, [](std::string& o, const extra_terrain_struct& r) {
    put_number(o, r.cell);
    put_number(o, r.terrain);
  });
  p.map_sections = counted(b.map_sections, [](std::string& o, const map_section_struct& r) {
    put_number(o, r.first_column);
    put_number(o, r.first_row);
    put_number(o, r.last_column);
    put_number(o, r.last_row);
    put_raw(o, r.name, 10);
    put_byte(o, r.flags);
    put_byte(o, r.column_base);
    put_byte(o, r.row_base);
    put_byte(o, r.column_width);
    put_byte(o, r.row_width);
  });
  p.hexlines = counted(b.hexlines, [](std::string& o, const hexline_struct& r) {
    put_number(o, r.cell);
    put_byte(o, r.line_type);
    put_raw(o, r.directions, 2);
  });

  // The view block holds options, two spare ten-byte runs, grid type, a flag, origin, zoom and
  // use_elevations, closed by 254. The damage tests rely on its last byte being that 254.
  put_byte(p.view, b.option_byte);
  put_raw(p.view, b.spare_a, 10);
  put_raw(p.view, b.spare_b, 10);
  put_byte(p.view, b.grid_type);
  put_byte(p.view, b.spare_flag);
  put_number(p.view, b.view_origin_hex);
  put_number(p.view, b.zoom_level);
  put_byte(p.view, b.use_elevations);
  put_section_end(p.view);
  put_byte(p.fast_draw, b.fast_draw);
  put_byte(p.background, b.background_color);
  put_section_end(p.background);
  // One pair of words goes out for each entry of map_sections, end record included. The section
  // record's single column_base byte keeps only the low part, so without these words a base of 300
  // reads as 300 % 256 = 44.
  for (const map_section_struct& s : b.map_sections) {
    put_word(p.long_values, s.column_base);
    put_word(p.long_values, s.row_base);
  }
  // The 254 after the long values is its own part, so a test can end the file between the values
  // and their mark.
  put_section_end(p.long_end);
  // Written as two base-250 digits: a grid symbol of 300 becomes 1 then 50, and 5 becomes 0 then
  // 5.
  put_byte(p.grid, b.grid_symbol / 250);
  put_byte(p.grid, b.grid_symbol % 250);
  put_section_end(p.grid);
  put_byte(p.trim, b.compressed_cell_trim);
  put_section_end(p.trim);
  // Each layer entry goes out as one byte, followed by two zero bytes and 254. Versions 211 and
  // later read the entries; version 210 does not.
  for (std::int32_t layer : b.layer_order) put_byte(p.layers, layer);
  put_byte(p.layers, 0);
  put_byte(p.layers, 0);
  put_section_end(p.layers);
  return p;
}

// A section of `count` records whose bytes are `records`.
std::string section_with_count(int count, const std::string& records, bool byte_count = false) {
  // Unlike counted, the count here is independent of the records. A test can therefore put a
  // refused count such as 0, 252 or 255 in front of real records.
  std::string out;
  if (byte_count)
    put_byte(out, count);
  else
    put_number(out, count);
  out += records;
  put_section_end(out);
  return out;
}

// What one decode gives: the outcome, the decoded board and the reports in the order the reader
// raised them.
struct decoded {
  board_read_outcome outcome;
  board_file_contents board;
  std::vector<board_read_report> reports;
};

// Runs the decoder on bytes held in memory, with no file involved. terrain_count decides which
// grid symbols are accepted.
decoded decode(const std::string& bytes, int terrain_count = terrains) {
  decoded d;
  d.outcome = decode_board_file(bytes, terrain_count, d.board, d.reports);
  return d;
}

// Only the texts, in order, so one EXPECT_EQ checks both which parts were reported and that
// nothing else was.
std::vector<WString> report_texts(const decoded& d) {
  std::vector<WString> texts;
  for (const board_read_report& r : d.reports) texts.push_back(r.text);
  return texts;
}

// Every list of a board read ends with its end record, and nothing lies behind it.
void expect_lists_ended(const board_file_contents& b) {
  // Each ASSERT comes before a back(), so an empty list stops the check here instead of calling
  // back() on it. Types end with style 0 and map sections with flags 0; the other lists end with
  // cell_list_end.
  ASSERT_FALSE(b.placenames.empty());
  EXPECT_EQ(b.placenames.back().cell, cell_list_end);
  ASSERT_FALSE(b.hexsides.empty());
  EXPECT_EQ(b.hexsides.back().cell, cell_list_end);
  ASSERT_FALSE(b.hexline_types.empty());
  EXPECT_EQ(b.hexline_types.back().style, 0);
  ASSERT_FALSE(b.extra_terrains.empty());
  EXPECT_EQ(b.extra_terrains.back().cell, cell_list_end);
  ASSERT_FALSE(b.map_sections.empty());
  EXPECT_EQ(b.map_sections.back().flags, 0);
  ASSERT_FALSE(b.hexlines.empty());
  EXPECT_EQ(b.hexlines.back().cell, cell_list_end);
}

class BoardFileTest : public UiTest {
 protected:
  // Sets the globals the writer and reader use: the terrain count, the symbol set path, and a map
  // path pointing at BOARD.MAP under home, so writes and reads meet at the same file.
  void SetUp() override {
    UiTest::SetUp();
    terrain_symbol_count = terrains;
    symbol_set_path = WFilePath("TESTSET.SET");
    map_file_path = WFilePath((home / "BOARD.MAP").string());
  }
  // Clears the board and the view values, so a later read or install must set each one itself. The
  // round-trip test relies on this to show that each value came from the file.
  static void clear_board() {
    reset_board_data();
    zoom_level = 0;
    view_origin_hex = 0;
    use_elevations = fast_draw = grid_display = 0;
  }

  // The test board as the file holds it.
  static board_file_contents test_board(const test_board_options& options = {}) {
    // make_test_board fills the globals, current_board copies them out, and clear_board empties
    // them again, leaving an empty board in memory.
    make_test_board(options);
    board_file_contents board = current_board();
    clear_board();
    return board;
  }
};

// ---- round trip ----------------------------------------------------------------------

TEST_F(BoardFileTest, WrittenAndReadBackGivesTheSameBoardWithEveryTailPart) {
  // Builds the board in the globals and writes it through the real save path.
  make_test_board();
  const board_file_contents before = current_board();
  // write_board_file gives 1 on success and 0 on failure, and marks the version as written.
  ASSERT_EQ(write_board_file(), 1);
  EXPECT_EQ(map_version, map_version_written);
  const std::string bytes = read_bytes(home / "BOARD.MAP");
  // The program's writer and the layout agree byte for byte.
  EXPECT_EQ(bytes, parts_of(before).joined());
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0);
  EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 213);

  // Because the board is cleared first, every matching value below was put there by the read.
  clear_board();
  ASSERT_TRUE(read_board_sections());
  // A clean read shows no box.
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(map_version, map_version_read);
  const board_file_contents after = current_board();
  EXPECT_EQ(after, before);
  // The tail values differ from their defaults, so each of them was read.
  EXPECT_EQ(board_background_color, 22);
  EXPECT_EQ(grid_symbol, terrains - 1);
  EXPECT_EQ(grid_display, 1);
  EXPECT_EQ(compressed_cell_trim, 0);
  EXPECT_EQ(layer_order[0], 1);
  EXPECT_EQ(layer_order[4], 5);
  EXPECT_EQ(map_section_array[1].column_base, 300);
  // Reads back as 70000 % 65536 = 4464.
  EXPECT_EQ(map_section_array[1].row_base, 70000 % 65536);
  EXPECT_EQ(fast_draw, 1);
  // Derived on installing.
  EXPECT_EQ(hexside_count, 6);
  EXPECT_EQ(hexline_count, 5);
  EXPECT_EQ(board_has_sections, 1);
  // 12 columns by 10 rows give 120 cells, with one piece count per cell.
  EXPECT_EQ(hex_count, 120);
  EXPECT_EQ(hex_piece_counts.size(), 120u);
  // The 25 characters fill the field with no zero, so the name has to be read by length, not up to
  // a terminator.
  EXPECT_EQ(std::string(placename_array[2].name, 25), "Far Corner Of The Map 250");
  EXPECT_EQ(std::string(map_section_array[1].name, 10), "East Sheet");

  const decoded d = decode(bytes);
  // The version read back is 213 * 256 + 0 = 54528, from the two head bytes.
  EXPECT_EQ(d.board.version, 54528);
}

TEST_F(BoardFileTest, BoardsOfEveryGridAndSizeSurviveTheRoundTrip) {
  struct Case {
    int columns, rows;
    std::uint8_t grid;
  };
  // Covers every grid type at 12 x 10, an odd width, and large boards. 250 x 240 = 60000 cells
  // sits at the limit that the head test crosses with 245 x 245 = 60025.
  const Case cases[] = {{12, 10, 1}, {12, 10, 2}, {12, 10, 3}, {10, 7, 1}, {200, 200, 2}, {250, 240, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " grid " << int(c.grid));
    board_file_contents board = test_board({c.columns, c.rows, terrains, c.grid});
    // Many records in every list, in cell order.
    board.hexsides.pop_back();
    board.hexlines.pop_back();
    const int cells = c.columns * c.rows;
    // Adds a record at every third cell from the middle on, in rising cell order. Sides stay
    // within six bits, and hexline directions cycle through all byte values.
    for (int cell = cells / 2; cell < cells; cell += 3) {
      board.hexsides.push_back({cell, 1, static_cast<std::uint8_t>(cell % 64)});
      board.hexlines.push_back({cell, 0, {static_cast<std::uint8_t>(cell % 256), 0x40}});
    }
    board.hexsides.push_back({cell_list_end, 0, 0});
    board.hexlines.push_back({cell_list_end, 0, {0, 0}});
    // board_file_bytes is the program's own encoding of a board, separate from parts_of.
    const std::string bytes = board_file_bytes(board);
    const decoded d = decode(bytes);
    ASSERT_EQ(d.outcome, board_read_outcome::read);
    // Beyond reading, the decoder must raise no report for any of these boards.
    EXPECT_TRUE(d.reports.empty());
    EXPECT_EQ(d.board, board);
  }
}

// Every digit of the three numbers and every flags byte, in neighbouring cells whose bytes
// run into each other, the last cell too.
TEST_F(BoardFileTest, CellsOfEveryValueReadBackWhole) {
  // Widths 1 and 2 give boards where a row is one or two cells; 200 x 7 gives 1400 cells.
  for (const int columns : {1, 2, 12, 200}) {
    SCOPED_TRACE(columns);
    board_file_contents board = test_board({columns, 7, terrains, 1});
    for (std::size_t i = 0; i < board.hexes.size(); ++i) {
      hex_struct& hex = board.hexes[i];
      // Each number stays within 0 to 62499, and cell 0 gets the largest, 62499, with flags 255.
      // The multipliers spread the other values so that neighbouring cells differ.
      hex.terrain = static_cast<std::int32_t>((i * 7919 + 62499) % 62500);
      hex.second_terrain = static_cast<std::int32_t>((i * 104729 + 250) % 62500);
      hex.elevation = static_cast<std::int32_t>(62499 - (i * 31) % 62500);
      hex.flags = static_cast<std::uint8_t>(255 - i % 256);
    }
    const decoded d = decode(board_file_bytes(board));
    ASSERT_EQ(d.outcome, board_read_outcome::read);
    ASSERT_EQ(d.board.hexes.size(), board.hexes.size());
    // The ASSERT stops at the first wrong cell and names it, instead of failing once for every
    // later cell.
    for (std::size_t i = 0; i < board.hexes.size(); ++i) ASSERT_EQ(d.board.hexes[i], board.hexes[i]) << "cell " << i;
  }
}

TEST_F(BoardFileTest, TheWriterEndsEveryListEvenWhenMemoryLacksTheEndRecord) {
  board_file_contents board = test_board();
  // Four lists lose their end record; extra terrains and hexlines keep theirs.
  board.placenames.pop_back();
  board.hexsides.pop_back();
  board.hexline_types.pop_back();
  board.map_sections.pop_back();
  const decoded d = decode(board_file_bytes(board));
  ASSERT_EQ(d.outcome, board_read_outcome::read);
  EXPECT_TRUE(d.reports.empty());
  expect_lists_ended(d.board);
  // Each is one longer than in memory because the writer appended the end record that was popped.
  EXPECT_EQ(d.board.placenames.size(), board.placenames.size() + 1);
  EXPECT_EQ(d.board.hexline_types.size(), board.hexline_types.size() + 1);
  EXPECT_EQ(d.board.map_sections.size(), board.map_sections.size() + 1);
}

TEST_F(BoardFileTest, HexlineTypeCountIsOneByteUpTo251) {
  struct Case {
    int types_in_use;
    int count_byte;
  };
  // Each case pairs the types in use with the count byte expected. No types writes 1 (the end
  // record alone), 3 writes 4, 250 writes 251, and 260 are cut to 250 plus the end, still 251.
  for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{250, 251}, Case{260, 251}}) {
    SCOPED_TRACE(c.types_in_use);
    board_file_contents board = test_board();
    board.hexline_types.clear();
    for (int i = 0; i < c.types_in_use; ++i) {
      hexline_type_struct t{};
      t.color = static_cast<std::uint8_t>(i);
      // Styles run from 1 to 5 and are never 0, so only the end record can end the list.
      t.style = static_cast<std::uint8_t>(1 + i % 5);
      std::snprintf(t.name, sizeof t.name, "Type %d", i);
      board.hexline_types.push_back(t);
    }
    // The end record is all zeros, style 0.
    board.hexline_types.push_back(hexline_type_struct{});
    const std::string bytes = board_file_bytes(board);
    const board_parts p = parts_of(board);
    // The count byte sits just after the head, cells, placenames and hexsides. None of those parts
    // depend on the hexline types, so parts_of's sizes locate it in the writer's bytes.
    const std::size_t at = p.head.size() + p.cells.size() + p.placenames.size() + p.hexsides.size();
    EXPECT_EQ(static_cast<unsigned char>(bytes[at]), c.count_byte);
    const decoded d = decode(bytes);
    ASSERT_EQ(d.outcome, board_read_outcome::read);
    EXPECT_TRUE(d.reports.empty());
    ASSERT_EQ(d.board.hexline_types.size(), static_cast<std::size_t>(c.count_byte));
    EXPECT_EQ(d.board.hexline_types.back().style, 0);
    // With 260 types in use, entry 249 is still the 250th type, showing the writer kept the first
    // types and cut the rest.
    if (c.types_in_use >= 250) {
      EXPECT_STREQ(d.board.hexline_types[249].name, "Type 249");
    }
    EXPECT_EQ(d.board.hexlines, board.hexlines);  // the sections behind stay in step
  }
}

TEST_F(BoardFileTest, GridSymbolIsWrittenAsTwoBase250DigitsAndCheckedAgainstTheTerrains) {
  struct Case {
    std::int32_t grid;
    int terrain_count;
    int hi, lo;
    std::int32_t read_as;
    std::uint8_t display;
  };
  // Each case gives the symbol, the terrain count passed to decode, the two digits written, the
  // value read, and the grid_display that install sets: 1 when a symbol is read, 0 when the read
  // gives no_grid_symbol.
  const Case cases[] = {
      {300, 400, 1, 50, 300, 1},
      {300, 300, 1, 50, no_grid_symbol, 0},  // equal to the count: no such symbol
      {5, 6, 0, 5, 5, 1},
      {0, 6, 0, 0, 0, 1},
      {no_grid_symbol, 6, 252, 0, no_grid_symbol, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    board_file_contents board = test_board();
    board.grid_symbol = c.grid;
    const board_parts p = parts_of(board);
    // The digits are taken from parts_of here and checked against the writer on the next line.
    EXPECT_EQ(static_cast<unsigned char>(p.grid[0]), c.hi);
    EXPECT_EQ(static_cast<unsigned char>(p.grid[1]), c.lo);
    EXPECT_EQ(board_file_bytes(board), p.joined());
    const decoded d = decode(p.joined(), c.terrain_count);
    EXPECT_EQ(d.board.grid_symbol, c.read_as);
    // install_board is given a copy of the decoded board and derives grid_display from its grid
    // symbol.
    install_board(board_file_contents(d.board));
    EXPECT_EQ(grid_display, c.display);
  }
}

// ---- tails and versions -----------------------------------------------------------

TEST_F(BoardFileTest, AFileMayEndAfterAnyTailPart) {
  const board_file_contents board = test_board();
  const board_parts p = parts_of(board);
  // Everything through the view block; the cases add the tail parts one at a time.
  const std::string to_view = p.head + p.cells + p.placenames + p.hexsides + p.hexline_types + p.extra_terrains +
                              p.map_sections + p.hexlines + p.view;
  // Some expected values mean a part went unread: fast_draw 0, background 13, no grid symbol, trim
  // 1 and the default layer order. Others are the test board's own: 1, 22, terrains - 1, 0, and
  // layers starting at 1.
  struct Case {
    const char* ends_after;
    std::string bytes;
    std::uint8_t fast_draw;
    std::int32_t background, grid;
    std::uint8_t trim;
    bool layers_read, bases_read;
  };
  // The test board's grid symbol as it reads back.
  const std::int32_t grid = terrains - 1;
  const Case cases[] = {
      {"use_elevations and its 254", to_view, 0, 13, no_grid_symbol, 1, false, false},
      {"fast_draw", to_view + p.fast_draw, 1, 13, no_grid_symbol, 1, false, false},
      {"background", to_view + p.fast_draw + p.background, 1, 22, no_grid_symbol, 1, false, false},
      {"long values", to_view + p.fast_draw + p.background + p.long_values, 1, 22, no_grid_symbol, 1, false, true},
      {"long values and 254", to_view + p.fast_draw + p.background + p.long_values + p.long_end, 1, 22,
       no_grid_symbol, 1, false, true},
      {"grid symbol", to_view + p.fast_draw + p.background + p.long_values + p.long_end + p.grid, 1, 22, grid, 1,
       false, true},
      {"trim", to_view + p.fast_draw + p.background + p.long_values + p.long_end + p.grid + p.trim, 1, 22, grid, 0,
       false, true},
      {"half the layers",
       to_view + p.fast_draw + p.background + p.long_values + p.long_end + p.grid + p.trim + p.layers.substr(0, 5), 1,
       22, grid, 0, false, true},
      {"the whole tail", p.joined(), 1, 22, grid, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ends_after);
    // Each of these endings counts as a normal end of file: the board is read with no report.
    const decoded d = decode(c.bytes);
    ASSERT_EQ(d.outcome, board_read_outcome::read);
    EXPECT_TRUE(d.reports.empty()) << (d.reports.empty() ? WString() : d.reports[0].text);
    EXPECT_EQ(d.board.fast_draw, c.fast_draw);
    EXPECT_EQ(d.board.background_color, c.background);
    EXPECT_EQ(d.board.grid_symbol, c.grid);
    EXPECT_EQ(d.board.compressed_cell_trim, c.trim);
    // Unread layers stay in their default order, with 0 at index 0 and 4 at index 4; read ones are
    // the test board's, 1 and 5.
    EXPECT_EQ(d.board.layer_order[0], c.layers_read ? 1 : 0);
    EXPECT_EQ(d.board.layer_order[4], c.layers_read ? 5 : 4);
    // Without the long values, the base comes from the section record's single byte, 300 % 256 =
    // 44.
    EXPECT_EQ(d.board.map_sections[1].column_base, c.bases_read ? 300 : 300 % 256);
    // Everything before the tail is whole.
    EXPECT_EQ(d.board.hexlines, board.hexlines);
    EXPECT_EQ(d.board.use_elevations, 1);
    EXPECT_EQ(d.board.zoom_level, 1);
  }
}

TEST_F(BoardFileTest, DamagedTailPartsAreReportedAndTheRestKeepsItsDefaults) {
  const board_file_contents board = test_board();
  const board_parts p = parts_of(board);
  const std::string to_view = p.head + p.cells + p.placenames + p.hexsides + p.hexline_types + p.extra_terrains +
                              p.map_sections + p.hexlines;
  // The view block's last byte, its 254, becomes 7, and the background's becomes 9.
  std::string view_without_mark = p.view;
  view_without_mark.back() = 7;
  std::string background_without_mark = p.background;
  background_without_mark.back() = 9;
  struct Case {
    const char* damage;
    std::string bytes;
    std::vector<WString> reports;
    std::uint8_t fast_draw;
    std::int32_t grid;
  };
  // Each case gives the damage, the bytes, the reports in order, and the fast_draw and grid symbol
  // read. In all five the damage comes before the grid, trim and layer parts, so trim keeps 1 and
  // the layers keep their default.
  const Case cases[] = {
      // The byte in place of the 254 is taken as read, so fast_draw is read as the
      // background and the background's 254 is missing in turn.
      {"no 254 after use_elevations", to_view + view_without_mark + p.fast_draw + p.background + p.long_values +
                                          p.long_end + p.grid + p.trim + p.layers,
       {"Elevations: Will try to correct the error...", "Mapsheet long vals..."}, 0, board.hexes[0].elevation},
      // The grid symbol stays the first cell's third value, checked against the terrains.
      {"no 254 after the background", to_view + p.view + p.fast_draw + background_without_mark + p.long_values,
       {"Mapsheet long vals..."}, 1, board.hexes[0].elevation},
      {"long values cut half-way", to_view + p.view + p.fast_draw + p.background + p.long_values.substr(0, 12),
       {"Mapsheet long vals..."}, 1, no_grid_symbol},
      {"view block cut short", to_view + p.view.substr(0, 9), {"Elevations: Will try to correct the error..."}, 0,
       no_grid_symbol},
      {"no view block at all", to_view, {"Elevations: Will try to correct the error..."}, 0, no_grid_symbol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    const decoded d = decode(c.bytes);
    ASSERT_EQ(d.outcome, board_read_outcome::read);
    EXPECT_EQ(report_texts(d), c.reports);
    EXPECT_EQ(d.board.fast_draw, c.fast_draw);
    EXPECT_EQ(d.board.grid_symbol, c.grid);
    EXPECT_EQ(d.board.compressed_cell_trim, 1);
    EXPECT_EQ(d.board.layer_order[0], 0);
    // Even after damage, every list still ends with its end record.
    expect_lists_ended(d.board);
  }
}

TEST_F(BoardFileTest, OlderVersionsTakeTheirBranches) {
  board_file_contents board = test_board();
  // Elevations of i % 5 make cell 7 hold 2 and cell 0 hold 4, values that a branch zeroing them
  // would visibly lose.
  for (std::size_t i = 0; i < board.hexes.size(); ++i) board.hexes[i].elevation = static_cast<std::int32_t>(i % 5);
  board.hexes[0].elevation = 4;  // also the grid symbol of the oldest files
  const board_parts p = parts_of(board);
  // Everything up to the bases' 254, which every version here holds; each case adds what follows.
  const std::string through_bases = p.head + p.cells + p.placenames + p.hexsides + p.hexline_types +
                                    p.extra_terrains + p.map_sections + p.hexlines + p.view + p.fast_draw +
                                    p.background + p.long_values + p.long_end;
  struct Case {
    int version;
    std::string tail;  // what the file holds after the map sections' bases
    std::int32_t grid;
    bool elevations_kept;
    std::uint8_t trim;
    bool layers_read;
  };
  // Versions 204 and 206 end at the bases, so the grid symbol is the first cell's third value, 4,
  // and the third values are zeroed. From 207 on, the grid and trim parts are read and the third
  // values kept; layers are read only from 211.
  const Case cases[] = {
      {204, "", 4, false, 1, false},
      {206, "", 4, false, 1, false},
      {207, p.grid + p.trim, terrains - 1, true, 0, false},
      {210, p.grid + p.trim + p.layers, terrains - 1, true, 0, false},  // layers there but not read
      {211, p.grid + p.trim + p.layers, terrains - 1, true, 0, true},
      {board_file_version, p.grid + p.trim + p.layers, terrains - 1, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string bytes = through_bases + c.tail;
    // Patches the two version bytes, low then high, so the same body is read under each version.
    bytes[1] = static_cast<char>(c.version % 256);
    bytes[2] = static_cast<char>(c.version / 256);
    const decoded d = decode(bytes);
    ASSERT_EQ(d.outcome, board_read_outcome::read);
    EXPECT_TRUE(d.reports.empty());
    EXPECT_EQ(d.board.version, c.version);
    EXPECT_EQ(d.board.grid_symbol, c.grid);
    EXPECT_EQ(d.board.hexes[7].elevation, c.elevations_kept ? 2 : 0);
    EXPECT_EQ(d.board.hexes[0].elevation, c.elevations_kept ? 4 : 0);
    EXPECT_EQ(d.board.compressed_cell_trim, c.trim);
    EXPECT_EQ(d.board.layer_order[0], c.layers_read ? 1 : 0);
    EXPECT_EQ(d.board.hexlines, board.hexlines);
  }
}

TEST_F(BoardFileTest, BeforeVersion205EveryCellTakesTheFirstCellsThirdValue) {
  board_file_contents board = test_board();
  for (std::size_t i = 0; i < board.hexes.size(); ++i) board.hexes[i].elevation = static_cast<std::int32_t>(i % 5);
  board.hexes[0].elevation = 3;
  // Written under version 204, to take the branch for files before 205.
  const board_parts p = parts_of(board, 204);
  // A damaged mark after the background skips the tail step that sets the third
  // values to 0, so the copies made while reading the cells show.
  std::string background_without_mark = p.background;
  background_without_mark.back() = 9;
  const std::string bytes = p.head + p.cells + p.placenames + p.hexsides + p.hexline_types + p.extra_terrains +
                            p.map_sections + p.hexlines + p.view + p.fast_draw + background_without_mark;
  const decoded d = decode(bytes);
  ASSERT_EQ(d.outcome, board_read_outcome::read);
  EXPECT_EQ(report_texts(d), std::vector<WString>{"Mapsheet long vals..."});
  // Cell 0 holds 3, so every cell reads 3 and so does the grid symbol.
  for (const hex_struct& hex : d.board.hexes) EXPECT_EQ(hex.elevation, 3);
  EXPECT_EQ(d.board.grid_symbol, 3);
}

// ---- damaged sections -------------------------------------------------------------

TEST_F(BoardFileTest, ADamagedSectionEndIsSkippedToTheNextMarkAndReported) {
  const board_file_contents board = test_board();
  struct Case {
    // The part is named by a member pointer so one loop can damage each list section in turn.
    std::string board_parts::*part;
    const char* report;
  };
  const Case cases[] = {
      {&board_parts::placenames, "PLACENAMES: Will try to correct the error..."},
      {&board_parts::hexsides, "HEXSIDES: Will try to correct the error..."},
      {&board_parts::hexline_types, "HEXLINE TYPES: Will try to correct the error..."},
      {&board_parts::extra_terrains, "ADDITIONAL HEX ATTRIBUTES: Will try to correct the error..."},
      {&board_parts::map_sections, "MAPSHEETS: Will try to correct the error..."},
      {&board_parts::hexlines, "HEXLINES: Will try to correct the error..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    board_parts p = parts_of(board);
    // A reference into p, so the insert below changes the bytes that joined() produces.
    std::string& part = p.*c.part;
    part.insert(part.size() - 1, "\x07\x08", 2);  // stray bytes before the section's 254
    const decoded d = decode(p.joined());
    ASSERT_EQ(d.outcome, board_read_outcome::read);
    EXPECT_EQ(report_texts(d), std::vector<WString>{c.report});
    // Every section, the damaged one included, still holds its records.
    EXPECT_EQ(d.board, board);
  }
}

TEST_F(BoardFileTest, ARecoveryShowsTheSectionsTextInTheMapFileErrorBox) {
  const board_file_contents board = test_board();
  board_parts p = parts_of(board);
  // One stray byte goes in before the hexlines' 254.
  p.hexlines.insert(p.hexlines.size() - 1, "\x07");
  write_bytes(home / "BOARD.MAP", p.joined());
  // Scripts OK for the one error box expected.
  seam.answer(WMessageBox::IdOK, WString("Map File Error"));
  ASSERT_TRUE(read_board_sections());
  ASSERT_EQ(seam.boxes().size(), 1u);
  // The box shows the report text after "Error Code: " with a Stop icon, and the read still
  // succeeds.
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: HEXLINES: Will try to correct the error...");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Stop);
  EXPECT_EQ(current_board(), board);
  EXPECT_EQ(map_version, map_version_read);
}

TEST_F(BoardFileTest, AMissingSectionEndLosesWhatTheSkipPassesOverButEndsEveryList) {
  const board_file_contents board = test_board();
  board_parts p = parts_of(board);
  p.placenames.back() = 9;  // no 254: the skip runs on through the hexsides to theirs
  const decoded d = decode(p.joined());
  ASSERT_EQ(d.outcome, board_read_outcome::read);
  ASSERT_FALSE(d.reports.empty());
  EXPECT_EQ(d.reports[0].text, "PLACENAMES: Will try to correct the error...");
  // The placenames were read before the damaged mark, so they survive whole. What the skip passes
  // over is lost, yet every list still ends.
  EXPECT_EQ(d.board.placenames, board.placenames);
  expect_lists_ended(d.board);
}

TEST_F(BoardFileTest, CountsOfZeroOrPastTheLimitAreRefusedAndTheListIsOnlyItsEnd) {
  const board_file_contents board = test_board();
  struct Case {
    std::string board_parts::*part;
    int count;
    bool byte_count;
    const char* report;
  };
  const Case cases[] = {
      {&board_parts::placenames, 0, false, "PLACENAMES: Will try to correct the error..."},
      {&board_parts::hexsides, 0, false, "HEXSIDES: Will try to correct the error..."},
      {&board_parts::hexline_types, 0, true, "HEXLINE TYPES: Will try to correct the error..."},
      {&board_parts::hexline_types, 252, true, "HEXLINE TYPES: Will try to correct the error..."},
      {&board_parts::hexline_types, 255, true, "HEXLINE TYPES: Will try to correct the error..."},
      {&board_parts::extra_terrains, 0, false, "ADDITIONAL HEX ATTRIBUTES: Will try to correct the error..."},
      {&board_parts::map_sections, 0, false, "MAPSHEETS: Will try to correct the error..."},
      {&board_parts::hexlines, 0, false, "HEXLINES: Will try to correct the error..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.report << " count " << c.count);
    board_parts p = parts_of(board);
    std::string& part = p.*c.part;
    // Map sections also own the per-section bases in the tail, so they need the extra step below.
    const bool is_sections = c.part == &board_parts::map_sections;
    // A refused count: the section's records (none for 0) and its 254 follow.
    part = section_with_count(c.count, c.count == 0 ? std::string() : part.substr(1, part.size() - 2), c.byte_count);
    if (is_sections) p.long_values.clear();  // no sections, no bases
    const decoded d = decode(p.joined());
    ASSERT_EQ(d.outcome, board_read_outcome::read);
    EXPECT_EQ(report_texts(d), std::vector<WString>{c.report});
    expect_lists_ended(d.board);
    // A refused list keeps only the end record the reader puts in, whatever that record holds;
    // every other section must equal the original.
    board_file_contents expected = board;
    if (c.part == &board_parts::placenames) expected.placenames = {d.board.placenames.back()};
    if (c.part == &board_parts::hexsides) expected.hexsides = {d.board.hexsides.back()};
    if (c.part == &board_parts::hexline_types) expected.hexline_types = {d.board.hexline_types.back()};
    if (c.part == &board_parts::extra_terrains) expected.extra_terrains = {d.board.extra_terrains.back()};
    if (c.part == &board_parts::map_sections) expected.map_sections = {d.board.map_sections.back()};
    if (c.part == &board_parts::hexlines) expected.hexlines = {d.board.hexlines.back()};
    EXPECT_EQ(d.board, expected);
  }
}

TEST_F(BoardFileTest, HeadAndCellDamageFailsTheReadWithItsLabelAndKeepsTheBoard) {
  const board_file_contents board = test_board();
  const board_parts p = parts_of(board);
  const std::string rest = p.cells + p.placenames + p.hexsides + p.hexline_types + p.extra_terrains + p.map_sections +
                           p.hexlines + p.view + p.fast_draw + p.background + p.long_values + p.long_end + p.grid +
                           p.trim + p.layers;
  // Builds a current-version head (0 then 213) with head byte 7 and the given sizes and name; mark
  // decides whether the 254 follows.
  const auto head = [&](int columns, int rows, const std::string& name, bool mark) {
    std::string h;
    put_byte(h, file_mark);
    put_byte(h, 0);
    put_byte(h, 213);
    h += name;
    h += '\0';
    put_byte(h, 7);
    put_number(h, columns);
    put_number(h, rows);
    if (mark) put_section_end(h);
    return h;
  };
  // The cells' closing 254 becomes 0.
  std::string cells_without_mark = p.cells;
  cells_without_mark.back() = 0;
  struct Case {
    const char* damage;
    std::string bytes;
    const char* report;
  };
  // Head faults report "MAX VALS" and cell faults "HEXES". 245 x 245 = 60025 cells is over the
  // limit and 63999 is far past it. 240 x 250 = 60000 passes the head but asks for more cells than
  // the 120 the rest holds.
  const Case cases[] = {
      {"no 254 after the head", head(12, 10, "TESTSET", false) + rest, "MAX VALS"},
      {"no columns", head(0, 10, "TESTSET", true) + rest, "MAX VALS"},
      {"no rows", head(12, 0, "TESTSET", true) + rest, "MAX VALS"},
      {"more than 60,000 cells", head(245, 245, "TESTSET", true) + rest, "MAX VALS"},
      {"the largest numbers", head(63999, 63999, "TESTSET", true) + rest, "MAX VALS"},
      {"a set name without its zero", head(12, 10, std::string(300, 'N'), true) + rest, "MAX VALS"},
      {"cut inside the head", head(12, 10, "TESTSET", true).substr(0, 11), "MAX VALS"},
      {"no 254 after the cells", p.head + cells_without_mark + p.placenames, "HEXES"},
      {"cut inside the cells", p.head + p.cells.substr(0, 100), "HEXES"},
      {"more cells than the file holds", head(240, 250, "TESTSET", true) + rest, "HEXES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    const decoded d = decode(c.bytes);
    // A failed read gives exactly one report, its label.
    EXPECT_EQ(d.outcome, board_read_outcome::failed);
    EXPECT_EQ(report_texts(d), std::vector<WString>{c.report});
  }

  // Through the file: the box, and the board in memory stays as it was.
  make_test_board();
  const board_file_contents loaded = current_board();
  write_bytes(home / "BOARD.MAP", p.head + cells_without_mark);
  seam.answer(WMessageBox::IdOK, WString("Map File Error"));
  // map_version is set before the read; after the failed read it equals map_version_read.
  map_version = 213;
  EXPECT_FALSE(read_board_sections());
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: HEXES");
  EXPECT_EQ(current_board(), loaded);
  EXPECT_EQ(map_version, map_version_read);
}

TEST_F(BoardFileTest, AMissingOrForeignFileIsNotRead) {
  make_test_board();
  const board_file_contents loaded = current_board();
  // No file: reported.
  seam.answer(WMessageBox::IdOK, WString("Map File Error"));
  EXPECT_FALSE(read_board_sections());
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: Could not open selected file!");
  // A version-1 board (first byte not 253) and an empty file: refused without a word.
  for (const std::string& bytes : {std::string("\x01\x02\xFE" "ABC:", 6), std::string()}) {
    write_bytes(home / "BOARD.MAP", bytes);
    EXPECT_FALSE(read_board_sections());
    // Still one box, because the two refusals add none.
    EXPECT_EQ(seam.boxes().size(), 1u);
  }
  EXPECT_EQ(current_board(), loaded);
}

TEST_F(BoardFileTest, APlaceNameOffTheBoardIsDroppedUnlessItIsTheLast) {
  const board_file_contents board = test_board();
  const int cells = board.columns * board.rows;
  struct Case {
    const char* where;
    std::vector<std::int32_t> cells_stored;
    std::vector<std::int32_t> cells_read;
  };
  // cells is one past the last cell of the board. Off-board and end-marker records in the middle
  // are dropped, and the last record becomes the end record whatever its cell. cells - 1 is on the
  // board and is kept.
  const Case cases[] = {
      {"in the middle", {13, cells, 40, cell_list_end}, {13, 40, cell_list_end}},
      {"far off in the middle", {13, 63999, 40, cell_list_end}, {13, 40, cell_list_end}},
      {"an end marker in the middle", {13, cell_list_end, 40, cell_list_end}, {13, 40, cell_list_end}},
      {"two in a row", {cells, cells + 1, 40, cell_list_end}, {40, cell_list_end}},
      {"the last one", {13, 40, cells}, {13, 40, cell_list_end}},
      {"the last cell of the board", {13, cells - 1, cell_list_end}, {13, cells - 1, cell_list_end}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    board_file_contents stored = board;
    stored.placenames.clear();
    // Records are named Name 0, Name 1 and so on, but the check goes by cell, so a dropped record
    // shows as a missing cell.
    for (std::size_t i = 0; i < c.cells_stored.size(); ++i) {
      placename_struct place{};
      place.cell = c.cells_stored[i];
      std::snprintf(place.name, sizeof place.name, "Name %d", static_cast<int>(i));
      stored.placenames.push_back(place);
    }
    board_parts p = parts_of(stored);
    const decoded d = decode(p.joined());
    ASSERT_EQ(d.outcome, board_read_outcome::read);
    EXPECT_TRUE(d.reports.empty());
    std::vector<std::int32_t> read;
    for (const placename_struct& place : d.board.placenames) read.push_back(place.cell);
    EXPECT_EQ(read, c.cells_read);
    EXPECT_EQ(d.board.hexsides, board.hexsides);  // the next section is unaffected
  }
  // The last record keeps its name when it becomes the end record.
  board_file_contents stored = board;
  // cells + 5 is off the board.
  stored.placenames.back().cell = cells + 5;
  std::snprintf(stored.placenames.back().name, 25, "Beyond");
  const decoded d = decode(parts_of(stored).joined());
  EXPECT_EQ(d.board.placenames.back().cell, cell_list_end);
  EXPECT_STREQ(d.board.placenames.back().name, "Beyond");
}

TEST_F(BoardFileTest, TheLastRecordOfEveryListBecomesItsEndRecord) {
  board_file_contents stored = test_board();
  // Files whose last records carry no end marker: each is forced in, the rest kept.
  stored.hexsides.back() = {12, 2, 0x21};
  stored.hexline_types.back() = stored.hexline_types.front();
  stored.extra_terrains.back() = {50, 1};
  stored.map_sections.back().flags = 0x3F;
  stored.hexlines.back() = {60, 1, {1, 2}};
  const decoded d = decode(parts_of(stored).joined());
  ASSERT_EQ(d.outcome, board_read_outcome::read);
  EXPECT_TRUE(d.reports.empty());
  expect_lists_ended(d.board);
  // The expected board is the stored lists with only the end field forced to cell_list_end, style
  // 0 or flags 0; the other fields of each last record stay as stored.
  board_file_contents expected = stored;
  expected.hexsides.back().cell = cell_list_end;
  expected.hexline_types.back().style = 0;
  expected.extra_terrains.back().cell = cell_list_end;
  expected.map_sections.back().flags = 0;
  expected.hexlines.back().cell = cell_list_end;
  EXPECT_EQ(d.board, expected);
}

TEST_F(BoardFileTest, AnEndMarkerInsideTheExtraTerrainsBecomesARecordNeverDrawn) {
  board_file_contents board = test_board();
  // An end marker placed as the second record, with real records after it.
  board.extra_terrains.insert(board.extra_terrains.begin() + 1, {cell_list_end, 2});
  const decoded d = decode(parts_of(board).joined());
  ASSERT_EQ(d.board.extra_terrains.size(), board.extra_terrains.size());
  // It is kept as a record, but moved to cell columns * rows + 1 with terrain terrains + 1, both
  // outside the board and the set, so the list is not cut there.
  EXPECT_EQ(d.board.extra_terrains[1].cell, board.columns * board.rows + 1);
  EXPECT_EQ(d.board.extra_terrains[1].terrain, terrains + 1);
  EXPECT_EQ(d.board.extra_terrains[2], board.extra_terrains[2]);
  EXPECT_EQ(d.board.extra_terrains.back().cell, cell_list_end);
}

TEST_F(BoardFileTest, TextsAreBoundedByTheirFields) {
  board_file_contents board = test_board();
  // A 25-character place name and line-type name carry no zero; a map-section name is
  // exactly ten bytes, whatever they hold.
  std::memcpy(board.placenames[0].name, "ABCDEFGHIJKLMNOPQRSTUVWXY", 25);
  std::memcpy(board.hexline_types[0].name, "abcdefghijklmnopqrstuvwxy", 25);
  // The section name holds a zero and a 254 inside its ten bytes; both are data, not a terminator
  // or a section mark.
  const char section_name[10] = {'A', 0, 'B', static_cast<char>(254), 'C', 'D', 'E', 'F', 'G', 'H'};
  std::memcpy(board.map_sections[0].name, section_name, 10);
  const std::string bytes = board_file_bytes(board);
  const decoded d = decode(bytes);
  EXPECT_TRUE(d.reports.empty());
  EXPECT_EQ(d.board, board);
  // The writer agrees with the layout for these fields too.
  EXPECT_EQ(bytes, parts_of(board).joined());

  // A name that runs into the end of the file ends the read of its section there.
  board_parts p = parts_of(board);
  // Keeps 2 + 4 + 10 bytes of the placenames: the count, the first record's cell and symbol, and
  // ten bytes of its name, so the file ends inside the name.
  const std::string cut = p.head + p.cells + p.placenames.substr(0, 2 + 4 + 10);
  const decoded cut_short = decode(cut);
  ASSERT_EQ(cut_short.outcome, board_read_outcome::read);
  EXPECT_EQ(report_texts(cut_short), std::vector<WString>{"PLACENAMES: Will try to correct the error..."});
  expect_lists_ended(cut_short.board);
  // Only the end record remains.
  EXPECT_EQ(cut_short.board.placenames.size(), 1u);
}

TEST_F(BoardFileTest, AFileCutAnywhereOrScrambledNeverOverrunsAndEndsEveryList) {
  const board_file_contents board = test_board();
  const std::string bytes = board_file_bytes(board);
  // Tries every prefix, from empty to whole. A prefix the decoder refuses is skipped; one it reads
  // must still hold all the cells and end every list.
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    const decoded d = decode(bytes.substr(0, length));
    if (d.outcome != board_read_outcome::read) continue;
    SCOPED_TRACE(length);
    expect_lists_ended(d.board);
    EXPECT_LE(d.reports.size(), 1u);  // the part the file ends in, nothing after it
    EXPECT_EQ(d.board.hexes.size(), board.hexes.size());
  }
  // A fixed seed, so a failing round repeats on every run.
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::string damaged = bytes;
    // Each round sets one to eight bytes to random values.
    const int flips = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < flips; ++i) damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
    const decoded d = decode(damaged);
    if (d.outcome != board_read_outcome::read) continue;
    expect_lists_ended(d.board);
    // A board that is read must keep the view values in the ranges the drawing indexes by, and the
    // type count within its one-byte cap.
    EXPECT_GE(d.board.grid_type, 1);
    EXPECT_LE(d.board.grid_type, 3);
    EXPECT_LE(d.board.zoom_level, 2);
    EXPECT_LT(d.board.view_origin_hex, d.board.columns * d.board.rows);
    EXPECT_LE(d.board.hexline_types.size(), 251u);
  }
}

TEST_F(BoardFileTest, ViewValuesTheDrawingIndexesByAreKeptInRange) {
  struct Case {
    std::uint8_t grid_type, zoom;
    std::int32_t origin;
    std::int32_t layers[8];
    std::uint8_t grid_read, zoom_read;
    std::int32_t origin_read;
    bool layers_kept;
  };
  // Grid type 0 or 9 reads as 1, zoom past 2 as 0, and an origin at or past the 120 cells as 0.
  // The kept layer orders hold each of 0 to 7 once; one with an 8 or a repeated 0 is replaced by
  // the default, 0 first and 7 last.
  const Case cases[] = {
      {0, 2, 119, {7, 6, 5, 4, 3, 2, 1, 0}, 1, 2, 119, true},
      {2, 3, 120, {0, 1, 2, 3, 4, 5, 6, 8}, 2, 0, 0, false},
      {3, 0, 0, {0, 0, 1, 2, 3, 4, 5, 6}, 3, 0, 0, false},
      {9, 255, 5000, {1, 2, 3, 4, 5, 6, 7, 0}, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.grid_type));
    board_file_contents board = test_board();
    board.grid_type = c.grid_type;
    board.zoom_level = c.zoom;
    board.view_origin_hex = c.origin;
    std::copy(std::begin(c.layers), std::end(c.layers), board.layer_order);
    const decoded d = decode(parts_of(board).joined());
    EXPECT_EQ(d.board.grid_type, c.grid_read);
    EXPECT_EQ(d.board.zoom_level, c.zoom_read);
    EXPECT_EQ(d.board.view_origin_hex, c.origin_read);
    EXPECT_EQ(d.board.layer_order[0], c.layers_kept ? c.layers[0] : 0);
    EXPECT_EQ(d.board.layer_order[7], c.layers_kept ? c.layers[7] : 7);
  }
}

// ---- writing ------------------------------------------------------------------------

TEST_F(BoardFileTest, AFailedSaveReportsAndLeavesTheOldFile) {
  make_test_board();
  const board_file_contents board = current_board();
  // The target is a folder.
  fs::create_directory(home / "FOLDER.MAP");
  map_file_path = WFilePath((home / "FOLDER.MAP").string());
  seam.answer(WMessageBox::IdOK, WString("Map File Error"));
  // Opening a folder as the file fails: the write reports, returns 0, and does not mark
  // map_version as written.
  EXPECT_EQ(write_board_file(), 0);
  EXPECT_TRUE(fs::is_directory(home / "FOLDER.MAP"));
  EXPECT_NE(map_version, map_version_written);

  // A good old file whose replacement cannot be written beside it (its folder is read-only).
  fs::create_directories(home / "boards");
  write_bytes(home / "boards" / "BOARD.MAP", "the old board");
  map_file_path = WFilePath((home / "boards" / "BOARD.MAP").string());
  // The read-only folder and the write are run inside run_as_ordinary_user_and_here, with home
  // passed along; the old bytes must survive the refused write.
  run_as_ordinary_user_and_here([&] {
    seam.answer(WMessageBox::IdOK, WString("Map File Error"));
    {
      // Limited to this block.
      ReadOnlyFolder read_only(home / "boards");
      EXPECT_EQ(write_board_file(), 0);
    }
    EXPECT_EQ(read_bytes(home / "boards" / "BOARD.MAP"), "the old board");
  }, {home});
  // Each box gives the path and the system's reason, separated by "\n\r".
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[0].text, WString("Error Code: Could not open selected file!\n\r" +
                                          (home / "FOLDER.MAP").string() + "\n\rIs a directory"));
  EXPECT_EQ(seam.boxes()[1].text, WString("Error Code: Could not open selected file!\n\r" +
                                          (home / "boards" / "BOARD.MAP").string() + "\n\rPermission denied"));
  EXPECT_EQ(current_board(), board);  // the board in memory is whole after either

  // A full disk and a folder gone: the file and the system's reason.
  {
    seam.answer(WMessageBox::IdOK, WString("Map File Error"));
    // DiskFull lasts for this block only.
    DiskFull full;
    EXPECT_EQ(write_board_file(), 0);
  }
  EXPECT_EQ(seam.boxes().back().text, WString("Error Code: Could not open selected file!\n\r" +
                                              (home / "boards" / "BOARD.MAP").string() +
                                              "\n\rNo space left on device"));
  // The full disk left the old file's bytes unchanged.
  EXPECT_EQ(read_bytes(home / "boards" / "BOARD.MAP"), "the old board");
  map_file_path = WFilePath((home / "gone" / "BOARD.MAP").string());
  seam.answer(WMessageBox::IdOK, WString("Map File Error"));
  EXPECT_EQ(write_board_file(), 0);
  EXPECT_EQ(seam.boxes().back().text, WString("Error Code: Could not open selected file!\n\r" +
                                              (home / "gone" / "BOARD.MAP").string() +
                                              "\n\rNo such file or directory"));
  // Four failures, four boxes.
  EXPECT_EQ(seam.boxes().size(), 4u);
  map_file_path = WFilePath((home / "boards" / "BOARD.MAP").string());

  // Once it can be written, it is.
  EXPECT_EQ(write_board_file(), 1);
  EXPECT_EQ(read_bytes(home / "boards" / "BOARD.MAP"), board_file_bytes(current_board()));
}

TEST_F(BoardFileTest, AConvertedSetIsNamedByThePathItLoadedFrom) {
  make_test_board();
  loaded_symbol_set_path = WFilePath("sets/ORIGINAL.SET");
  symbol_set_path = WFilePath("sets/CONVERTED.SET");
  // For a current set, the head names symbol_set_path without its folder or extension.
  symbol_set_kind = symbol_set_current;
  ASSERT_EQ(write_board_file(), 1);
  EXPECT_EQ(decode(read_bytes(home / "BOARD.MAP")).board.symbol_set_name, "CONVERTED");
  // For a converted set, the write switches symbol_set_path back to the path the set was loaded
  // from, and names that.
  symbol_set_kind = symbol_set_converted;
  ASSERT_EQ(write_board_file(), 1);
  EXPECT_EQ(symbol_set_path, loaded_symbol_set_path);
  EXPECT_EQ(decode(read_bytes(home / "BOARD.MAP")).board.symbol_set_name, "ORIGINAL");
}

// ---- after a load -------------------------------------------------------------------

TEST_F(BoardFileTest, CellSizesComeFromTheLoadedSymbolSet) {
  make_test_board();
  // Symbol sizes of 40, 60 and 80 for zooms 0 to 2.
  symbol_set_info[info_symbol_size + 0] = 40;
  symbol_set_info[info_symbol_size + 1] = 60;
  symbol_set_info[info_symbol_size + 2] = 80;
  struct Case {
    std::uint8_t compressed, trim;
    std::int32_t width0, height0, width2, height2;
  };
  // For these sizes, a compressed cell is four fifths of the symbol wide and one less high, 32 and
  // 39 from 40. Trim takes one more off each, giving 31 and 38. An uncompressed cell is the symbol
  // size both ways.
  for (const Case& c : {Case{1, 1, 31, 38, 63, 78}, Case{1, 0, 32, 39, 64, 79}, Case{0, 1, 40, 40, 80, 80}}) {
    compressed_hexes = c.compressed;
    compressed_cell_trim = c.trim;
    set_board_cell_sizes();
    EXPECT_EQ(hex_width_by_zoom[0], c.width0);
    EXPECT_EQ(hex_height_by_zoom[0], c.height0);
    EXPECT_EQ(hex_width_by_zoom[2], c.width2);
    EXPECT_EQ(hex_height_by_zoom[2], c.height2);
  }
}

// The exact text of the question asked after a sort, compared whole.
const char* const sorted_question =
    "Elements of the MAP file have been sorted.  To speed up \n\rloading this file in the future, you should save "
    "the sorted \n\rversion now.  When saving, select OK on the file selection \n\rbox, and YES to overwrite. "
    "\n\r\n\rWould you like to save the sorted map file?";

TEST_F(BoardFileTest, HexsidesOutOfOrderAreSortedAndTheSaveIsOffered) {
  struct Case {
    int answer;
    bool wants_save;
  };
  for (const Case& c : {Case{WMessageBox::IdYes, true}, Case{WMessageBox::IdNo, false}}) {
    SCOPED_TRACE(c.answer);
    board_file_contents board = test_board();
    // Cells 7, 3, 3, 10 are out of order, and the two records at cell 3 differ in line type and
    // sides.
    board.hexsides = {{7, 0, 1}, {3, 1, 2}, {3, 2, 4}, {10, 0, 8}, {cell_list_end, 0, 0}};
    write_bytes(home / "BOARD.MAP", board_file_bytes(board));
    ASSERT_TRUE(read_board_sections());
    const std::size_t boxes = seam.boxes().size();
    // Scripted after the read, so the answer goes to the sort question.
    seam.answer(c.answer, WString("Save File"));
    // check_board_list_order returns true for Yes and false for No.
    EXPECT_EQ(check_board_list_order(), c.wants_save);
    ASSERT_EQ(seam.boxes().size(), boxes + 1);
    const BoxRecord& box = seam.boxes().back();
    EXPECT_EQ(box.text, sorted_question);
    EXPECT_EQ(box.icon, WMessageBox::Question);
    EXPECT_EQ(box.buttons, WMessageBox::YesNo);
    // The question has no owner window.
    EXPECT_TRUE(box.owner.empty());
    // Sorted by cell, with the two cell-3 records in their stored order and the end record last;
    // the count includes it.
    const std::vector<hexside_struct> expected = {{3, 1, 2}, {3, 2, 4}, {7, 0, 1}, {10, 0, 8}, {cell_list_end, 0, 0}};
    EXPECT_EQ(hexside_array, expected);
    EXPECT_EQ(hexside_count, 5);
  }
}

TEST_F(BoardFileTest, OrderedListsAskNothingAndUnorderedHexlinesAskOnce) {
  make_test_board();
  EXPECT_FALSE(check_board_list_order());  // an unscripted box would fail the test
  EXPECT_TRUE(seam.boxes().empty());

  // Both lists are out of order, yet a single question covers both, and both are sorted even when
  // the answer is No.
  hexside_array = {{9, 0, 1}, {2, 0, 1}, {cell_list_end, 0, 0}};
  hexline_array = {{5, 0, {1, 0}}, {4, 0, {2, 0}}, {cell_list_end, 0, {0, 0}}};
  seam.answer(WMessageBox::IdNo, WString("Save File"));
  EXPECT_FALSE(check_board_list_order());
  EXPECT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(hexside_array[0].cell, 2);
  EXPECT_EQ(hexline_array[0].cell, 4);
  EXPECT_TRUE(hexsides_in_order());
  EXPECT_TRUE(hexlines_in_order());
}

// The exact question asked before straightening hexline angles.
const char* const angle_question =
    "A check of this map's hexlines has determined that at least \n\rsome of them are not at the standard "
    "'connecting' angle.  This  \n\rmay be intended.  However, this is also caused by linking a \n\rconverted VXO-1 "
    "map/board with a new VXO-2 symbol set.  If you have \n\rdone this, or if you are not sure, you should probably "
    "select Yes, below, \n\rto adjust the hexline angles. \n\r\n\rWould you like to adjust the hexline angles to "
    "'normal' and save the map?";

TEST_F(BoardFileTest, HexlineAnglesAreOfferedForCompressedHexesOnly) {
  make_test_board();
  // Direction bits off the standard angle in two records.
  hexline_array = {{4, 0, {0x08 | 0x01, 0x10}}, {5, 0, {0x20, 0x04}}, {cell_list_end, 0, {0, 0}}};
  const std::vector<hexline_struct> off_angle = hexline_array;

  compressed_hexes = 0;
  adjust_hexline_angles();  // not compressed: nothing asked
  EXPECT_TRUE(seam.boxes().empty());

  compressed_hexes = 1;
  // Answering No leaves the records as they were and writes no file.
  seam.answer(WMessageBox::IdNo, WString("Special Conditions Found"));
  adjust_hexline_angles();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, angle_question);
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Question);
  EXPECT_EQ(hexline_array, off_angle);
  EXPECT_FALSE(fs::exists(home / "BOARD.MAP"));

  // Yes shifts these records' bits (0x08 to 0x04, 0x10 to 0x20, 0x20 to 0x40, 0x04 to 0x02, with
  // 0x01 kept) and saves to BOARD.MAP, whose hexlines read back the same.
  seam.answer(WMessageBox::IdYes, WString("Special Conditions Found"));
  adjust_hexline_angles();
  const std::vector<hexline_struct> straight = {
      {4, 0, {0x04 | 0x01, 0x20}}, {5, 0, {0x40, 0x02}}, {cell_list_end, 0, {0, 0}}};
  EXPECT_EQ(hexline_array, straight);
  ASSERT_TRUE(fs::exists(home / "BOARD.MAP"));
  EXPECT_EQ(decode(read_bytes(home / "BOARD.MAP")).board.hexlines, straight);

  adjust_hexline_angles();  // nothing left to straighten: no question
  EXPECT_EQ(seam.boxes().size(), 2u);
}

}  // namespace
