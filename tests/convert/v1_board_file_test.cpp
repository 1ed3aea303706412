// A version-1 board read from its bytes: cells, lists, sections and the optional tail.
#include "convert/v1_board_file.h"

#include <gtest/gtest.h>

#include "tests/support/v1_fixture.h"

namespace {

// Twelve cells make the four-by-three board the first test expects, and only cell 5 differs. The
// third place sits at cell 40, past the last cell, 11.
v1_board_fixture small_board() {
  v1_board_fixture f;
  f.cells.assign(12, {1, 0, 0});
  f.cells[5] = {2, 3, 0x83};
  f.places = {{5, 1, "BRIDGE"}, {6, 0, "Millbrook"}, {40, 1, "OFF BOARD"}};
  // The hexside value packs the line type above three low bits of sides, so (3 << 3) | 5 is read
  // back as line type 3 and sides 5.
  f.sides = {{5, (3 << 3) | 5}};
  f.line_types = {{40, {1, 2, 3}, "Road"}, {3, {1, 1, 2}, "River"}};
  // Cell 5 appears in both extras[0] and extras[3], so its flags carry a count of 2 in units of
  // hex_extra_terrain_step.
  f.extras[0] = {{5, 2}, {6, 3}};
  f.extras[3] = {{5, 4}};
  f.lines = {{6, 1, 0xFC}};
  f.tail = {5, 62, 1, 1};
  return f;
}

}  // namespace

TEST(V1BoardFileTest, CellsListsAndTheTailLandInTheBoard) {
  // Each decoded list ends with a closing record whose cell is 63000, so list sizes run one above
  // the entries kept. One hexside gives 2, two line types give 3, three extras give 4, one hexline
  // gives 2, and the two places on the board give 3.
  const v1_board_read read = decode_v1_board(small_board().bytes(), 4);
  ASSERT_TRUE(read.ok);
  EXPECT_TRUE(read.notices.empty());
  const board_file_contents& b = read.board;
  EXPECT_EQ(b.columns, 4);
  EXPECT_EQ(b.rows, 3);
  EXPECT_EQ(b.symbol_set_name, "OLDSET.SYM");
  ASSERT_EQ(b.hexes.size(), 12u);
  EXPECT_EQ(b.hexes[0].second_terrain, 63000) << "a second terrain 0 is none";
  EXPECT_EQ(b.hexes[5].terrain, 2);
  EXPECT_EQ(b.hexes[5].second_terrain, 3);
  EXPECT_EQ(b.hexes[5].elevation, 63000);
  EXPECT_EQ(b.hexes[5].flags, 1 | 2 | 4 | 2 * hex_extra_terrain_step);
  ASSERT_EQ(b.placenames.size(), 3u) << "the place off the board is dropped";
  EXPECT_STREQ(b.placenames[0].name, "BRIDGE");
  EXPECT_EQ(b.placenames[1].symbol, 63000) << "symbol 0 is none";
  EXPECT_EQ(b.placenames[2].cell, 63000);
  ASSERT_EQ(b.hexsides.size(), 2u);
  EXPECT_EQ(b.hexsides[0].line_type, 3);
  EXPECT_EQ(b.hexsides[0].sides, 5);
  ASSERT_EQ(b.hexline_types.size(), 3u);
  EXPECT_EQ(b.hexline_types[0].style, 3) << "a type byte of 40 is style 3";
  EXPECT_EQ(b.hexline_types[0].color, 15) << "colour number 0";
  EXPECT_EQ(b.hexline_types[1].style, 1);
  EXPECT_EQ(b.hexline_types[1].color, 19);
  EXPECT_EQ(b.hexline_types[2].style, 0);
  ASSERT_EQ(b.extra_terrains.size(), 4u);
  EXPECT_EQ(b.extra_terrains[0].cell, 5);
  EXPECT_EQ(b.extra_terrains[1].cell, 5);
  EXPECT_EQ(b.extra_terrains[1].terrain, 4);
  EXPECT_EQ(b.extra_terrains[3].cell, 63000);
  ASSERT_EQ(b.hexlines.size(), 2u);
  EXPECT_EQ(b.hexlines[0].directions[0], 1 | 8 | 32);
  EXPECT_EQ(b.hexlines[0].directions[1], 128 | 16 | 4);
  EXPECT_EQ(b.hexlines[1].cell, 63000);
  // The tail: colour number 5, the size flags, the view byte, label style 1.
  EXPECT_EQ(b.placenames[0].text_color, 17);
  EXPECT_EQ(b.placenames[0].font, 25) << "a name in capitals is bold Arial";
  EXPECT_EQ(b.placenames[0].font_size[2], 12);
  EXPECT_EQ(b.placenames[1].font, 9);
  EXPECT_EQ(b.placenames[1].font_size[0], 0);
  EXPECT_EQ(b.placenames[1].font_size[1], 8);
  EXPECT_EQ(b.placenames[1].text_position[2], 1);
  EXPECT_EQ(b.grid_type, 1);
  EXPECT_EQ(b.background_color, 13);
}

TEST(V1BoardFileTest, EdgeCasesOfTheSectionsAndTheTail) {
  struct edge {
    const char* what;
    void (*change)(v1_board_fixture&);
    void (*check)(const v1_board_read&);
  };
  // Each case changes a fresh copy of small_board before decoding, so no case sees another's
  // change. SCOPED_TRACE labels any failure with the case's text.
  const edge cases[] = {
      {"one section of 0 columns covers the board", [](v1_board_fixture&) {},
       [](const v1_board_read& r) {
         EXPECT_FALSE(r.has_sections);
         ASSERT_EQ(r.board.map_sections.size(), 2u);
         // With no sections in the fixture, the single default section spans the whole board: last
         // column 4 and last row 3.
         EXPECT_EQ(r.board.map_sections[0].last_column, 4);
         EXPECT_EQ(r.board.map_sections[0].last_row, 3);
         EXPECT_EQ(r.board.map_sections[0].flags, 126);
         EXPECT_EQ(r.board.map_sections[1].flags, 0) << "the end record follows the sections read";
       }},
      {"two sections turn the sections on and style 3 lowers their bytes",
       [](v1_board_fixture& f) {
         f.sections = {{{'A', 'B'}, 0, 2, 0, 3}, {{'C', '\x01'}, 2, 2, 0, 150}};
         f.tail = {5, 62, 1, 3};
       },
       [](const v1_board_read& r) {
         EXPECT_TRUE(r.has_sections);
         ASSERT_EQ(r.board.map_sections.size(), 3u);
         EXPECT_EQ(std::string(r.board.map_sections[1].name, 2), "C ");
         EXPECT_EQ(r.board.map_sections[1].row_width, 3);
         // Label style 3 takes 32 off the flags of every section, lowering 126 to 94.
         EXPECT_EQ(r.board.map_sections[0].flags, 126 - 32);
         EXPECT_EQ(r.board.map_sections[1].flags, 126 - 32);
       }},
      {"a board ending after the offsets has no hexlines and the defaults",
       [](v1_board_fixture& f) { f.with_hexlines = false; },
       [](const v1_board_read& r) {
         ASSERT_EQ(r.notices.size(), 1u);
         EXPECT_EQ(r.notices[0].text, "Warning/Notice: No hexlines detected \n\rin version 1 map");
         ASSERT_EQ(r.board.hexlines.size(), 1u);
         EXPECT_EQ(r.board.placenames[0].text_color, 29);
         EXPECT_EQ(r.board.placenames[1].font_size[2], 10) << "size flags 62";
         EXPECT_EQ(r.board.map_sections[0].flags, 126) << "label style 1";
       }},
      {"a cell of more than 31 extra terrains keeps 31",
       [](v1_board_fixture& f) {
         // Twenty entries for cell 7 in each of two lists make 40, above the 31 the count can
         // hold. A single notice reports the limit.
         f.extras[1].assign(20, {7, 1});
         f.extras[2].assign(20, {7, 2});
       },
       [](const v1_board_read& r) {
         EXPECT_EQ(r.board.hexes[7].flags / hex_extra_terrain_step, 31);
         ASSERT_EQ(r.notices.size(), 1u);
         EXPECT_NE(r.notices[0].text.str().find("31"), std::string::npos);
       }},
  };
  for (const edge& e : cases) {
    SCOPED_TRACE(e.what);
    v1_board_fixture f = small_board();
    e.change(f);
    const v1_board_read read = decode_v1_board(f.bytes(), 4);
    ASSERT_TRUE(read.ok);
    e.check(read);
  }
}

TEST(V1BoardFileTest, ADamagedListIsReportedAndSkippedAndACutFileNeverReadsPastItsEnd) {
  std::string bytes = small_board().bytes();
  // Two stray bytes at the end of the hexsides: reported, and the lists after them read.
  const std::size_t sides = bytes.find(std::string("\x00\x05\x1d\x00\x00\x00\xFE", 7));
  ASSERT_NE(sides, std::string::npos);
  bytes.insert(sides + 6, "\x01\x02");
  const v1_board_read read = decode_v1_board(bytes, 4);
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.notices.size(), 1u);
  EXPECT_EQ(read.notices[0].kind, v1_notice::file_error);
  EXPECT_EQ(read.notices[0].text, "HEXSIDES (Convert): Will try to correct the error...");
  EXPECT_EQ(read.board.hexsides.size(), 2u);
  EXPECT_EQ(read.board.hexline_types.size(), 3u) << "the lists after it are read";
  // The map sections' closing 254, the hexlines and the bytes after them may be missing:
  // a cut among them is read, every cut before them refused with its reason.
  const std::string whole = small_board().bytes();
  v1_board_fixture without_tail = small_board();
  without_tail.with_hexlines = false;
  without_tail.tail.clear();
  // The fixture without hexlines and tail, less its last byte, gives the length up to the map
  // sections' closing 254. Any prefix at least that long decodes, and every shorter one fails with
  // at least one notice.
  const std::size_t tail_at = without_tail.bytes().size() - 1;
  ASSERT_LT(tail_at, whole.size());
  // Every prefix is tried, from empty to one byte short of the whole file, so no length can make
  // the decoder read past its end.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    const v1_board_read part = decode_v1_board(std::string_view(whole).substr(0, cut), 4);
    EXPECT_EQ(part.ok, cut >= tail_at) << cut;
    if (!part.ok) {
      EXPECT_FALSE(part.notices.empty()) << cut;
    }
  }
  // These two inputs are refused outright rather than read with notices.
  EXPECT_FALSE(decode_v1_board(std::string("Title{\x00\x03\xFE" "SET:", 11), 4).ok) << "a board of no columns";
  EXPECT_FALSE(decode_v1_board(std::string("Title{\xFF\xFF\xFE" "SET:", 11), 4).ok) << "more cells than a board holds";
}

TEST(V1BoardFileTest, TheProposedNameKeepsTheTitlesFileNameCharacters) {
  // Spaces, the comma and the period are dropped rather than dashed, and everything from '{' on is
  // cut, so "Battle of X, 1.5 [ok]{rest" gives "BattleofX15[ok]".
  EXPECT_EQ(v1_board_proposed_name("Battle of X, 1.5 [ok]{rest"), "BattleofX15[ok]");
}
