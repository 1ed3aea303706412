/*
 * Checks the overlay list file that sits beside the map file. A list is built byte by byte with
 * the binary encoding's put_ helpers and then decoded, or the list is written and read back.
 * decode_base_map_list turns bytes into records and reports each outcome as read, empty or
 * damaged. read_base_map_list adds missing, shows message boxes and keeps the old base_map_array
 * when it fails. A successful decode ends with one extra record whose name is empty, and the sizes
 * checked here count it. The tests also cover clamping of placements in base_map_list_bytes and
 * the per-zoom bitmap names from base_map_bitmap_path.
 */
#include "files/base_map_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/board_data.h"
#include "files/binary_encoding.h"
#include "data/current_files.h"
#include "platform/wmessagebox.h"
#include "tests/support/board_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/ui_test.h"

namespace {

// An overlay's name and placement, what the list holds of it.
struct overlay_entry {
  std::string name;
  // Placements for the three zoom levels, in the order the file stores them: x then y for each
  // level.
  float x[3], y[3];
  friend bool operator==(const overlay_entry&, const overlay_entry&) = default;
};

std::vector<overlay_entry> entries_of(const std::vector<base_maps_struct>& list) {
  std::vector<overlay_entry> out;
  for (const base_maps_struct& b : list) {
    // strnlen is bounded by the array, so a name that fills it with no zero stops at the array's
    // end.
    overlay_entry e{std::string(b.name, strnlen(b.name, sizeof b.name)), {}, {}};
    std::copy(std::begin(b.x), std::end(b.x), e.x);
    std::copy(std::begin(b.y), std::end(b.y), e.y);
    out.push_back(e);
  }
  return out;
}

// A list file from its layout: the count bytes, then names and placements.
std::string list_bytes(int first, int second, const std::vector<std::pair<std::string, int>>& overlays) {
  std::string out;
  put_byte(out, first);
  put_byte(out, second);
  for (const auto& [name, place] : overlays) {
    put_text(out, name, max_base_map_name);
    for (int i = 0; i < 6; ++i) put_long(out, place + i);
  }
  return out;
}

class BaseMapListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The list file is looked up beside this map path: BOARD.MAP leads to BOARD.SML.
    map_file_path = WFilePath((home / "BOARD.MAP").string());
  }
};

TEST_F(BaseMapListTest, WrittenAndReadBackGivesTheSameOverlays) {
  make_test_board();
  const std::vector<overlay_entry> before = entries_of(base_map_array);
  ASSERT_TRUE(write_base_map_list());
  ASSERT_TRUE(std::filesystem::exists(home / "BOARD.SML"));
  // Clearing the array first shows that the read refills it from the file.
  base_map_array.clear();
  EXPECT_EQ(read_base_map_list(), base_map_list_read::read);
  EXPECT_EQ(entries_of(base_map_array), before);
  EXPECT_TRUE(seam.boxes().empty());
  // The layout: count 0, 2; each name with its zero; x then y per zoom level.
  const std::string bytes = base_map_list_bytes(base_map_array);
  std::string expected = list_bytes(0, 2, {});
  put_text(expected, "SHEETA.BMP", max_base_map_name);
  for (int i = 0; i < 6; ++i) put_long(expected, 0);
  put_text(expected, "overlays/SHEETB.BMP", max_base_map_name);
  for (int v : {120, 40, 240, 80, 480, 160}) put_long(expected, v);
  EXPECT_EQ(bytes, expected);
}

TEST_F(BaseMapListTest, CountsNamesAndDamageAsTheFileHoldsThem) {
  const std::string name199(199, 'n');
  struct Case {
    const char* name;
    std::string bytes;
    base_map_list_read outcome;
    std::size_t records;  // the end record included
  };
  std::vector<std::pair<std::string, int>> two_hundred;
  for (int i = 0; i < 200; ++i) two_hundred.push_back({"S" + std::to_string(i) + ".BMP", i});
  const Case cases[] = {
      {"one overlay", list_bytes(0, 1, {{"A.BMP", 7}}), base_map_list_read::read, 2},
      {"count bytes 1, 0: two hundred", list_bytes(1, 0, two_hundred), base_map_list_read::read, 201},
      {"a name of 199 characters has no zero", list_bytes(0, 1, {{name199, 1}}), base_map_list_read::read, 2},
      {"an empty name", list_bytes(0, 1, {{"", 1}}), base_map_list_read::read, 2},
      {"count 0", list_bytes(0, 0, {}), base_map_list_read::empty, 0},
      {"fewer overlays than counted", list_bytes(0, 3, {{"A.BMP", 1}, {"B.BMP", 2}}), base_map_list_read::damaged, 0},
      {"cut inside a placement", list_bytes(0, 1, {{"A.BMP", 1}}).substr(0, 12), base_map_list_read::damaged, 0},
      {"the largest count on a short file", list_bytes(255, 255, {{"A.BMP", 1}}), base_map_list_read::damaged, 0},
      {"one count byte", std::string(1, '\0'), base_map_list_read::damaged, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<base_maps_struct> list;
    EXPECT_EQ(decode_base_map_list(c.bytes, list), c.outcome);
    EXPECT_EQ(list.size(), c.records);
    if (c.records > 0) {
      EXPECT_EQ(list.back().name[0], 0);
    }
  }
  // Placements 9 to 14 map to x0 = 9, y0 = 10, x1 = 11, y1 = 12, x2 = 13, y2 = 14.
  std::vector<base_maps_struct> list;
  decode_base_map_list(list_bytes(0, 1, {{name199, 9}}), list);
  EXPECT_EQ(std::string(list[0].name), name199);
  EXPECT_EQ(list[0].x[0], 9.0f);
  EXPECT_EQ(list[0].y[0], 10.0f);
  EXPECT_EQ(list[0].x[2], 13.0f);
  EXPECT_EQ(list[0].y[2], 14.0f);
  // The same vector is decoded into again, and the earlier record is gone. Record 199 has place
  // 199, so its y1 is 199 + 3 = 202.
  decode_base_map_list(list_bytes(1, 0, two_hundred), list);
  EXPECT_STREQ(list[199].name, "S199.BMP");
  EXPECT_EQ(list[199].y[1], 202.0f);
}

TEST_F(BaseMapListTest, ReadingReportsAnEmptyOrDamagedListAndKeepsTheOld) {
  make_test_board();
  const std::vector<overlay_entry> kept = entries_of(base_map_array);

  // With no list file nothing is shown, and the array keeps its overlays.
  EXPECT_EQ(read_base_map_list(), base_map_list_read::missing);  // no list: nothing said
  EXPECT_EQ(entries_of(base_map_array), kept);

  write_bytes(home / "BOARD.SML", list_bytes(0, 0, {}));
  // The queued OK answers the information box titled Base Map Warning.
  seam.answer(WMessageBox::IdOK, WString("Base Map Warning"));
  EXPECT_EQ(read_base_map_list(), base_map_list_read::empty);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Number of bitmaps equals zero.  Loading aborted.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Information);
  EXPECT_EQ(entries_of(base_map_array), kept);

  write_bytes(home / "BOARD.SML", list_bytes(0, 2, {{"A.BMP", 1}}));
  seam.answer(WMessageBox::IdOK, WString("Map File Error"));
  EXPECT_EQ(read_base_map_list(), base_map_list_read::damaged);
  EXPECT_EQ(entries_of(base_map_array), kept);

  // A list named in another case is found all the same.
  std::filesystem::remove(home / "BOARD.SML");
  write_bytes(home / "board.sml", list_bytes(0, 1, {{"C.BMP", 3}}));
  // The successful read replaces the kept overlays: one overlay plus the end record makes 2.
  EXPECT_EQ(read_base_map_list(), base_map_list_read::read);
  ASSERT_EQ(base_map_array.size(), 2u);
  EXPECT_STREQ(base_map_array[0].name, "C.BMP");
}

TEST_F(BaseMapListTest, PlacementsAreStoredAsWholePixelsFromZero) {
  std::vector<base_maps_struct> list(2);
  std::strcpy(list[0].name, "P.BMP");
  // Negatives become 0, fractions go to the nearest whole pixel (12.4 to 12, 12.6 to 13) and 5e9
  // is clamped to the largest long.
  const float given[6] = {-5.0f, 12.4f, 12.6f, 5e9f, 0.0f, 3999999999.0f};
  const float stored[6] = {0.0f, 12.0f, 13.0f, 3999999999.0f, 0.0f, 3999999999.0f};
  for (int z = 0; z < 3; ++z) {
    list[0].x[z] = given[2 * z];
    list[0].y[z] = given[2 * z + 1];
  }
  std::vector<base_maps_struct> read;
  ASSERT_EQ(decode_base_map_list(base_map_list_bytes(list), read), base_map_list_read::read);
  for (int z = 0; z < 3; ++z) {
    EXPECT_EQ(read[0].x[z], stored[2 * z]) << z;
    EXPECT_EQ(read[0].y[z], stored[2 * z + 1]) << z;
  }
}

TEST_F(BaseMapListTest, AnOverlaysBitmapsAreNamedByZoomLevel) {
  struct Case {
    const char* name;
    int zoom;
    const char* path;
  };
  // The extension after the last dot is replaced by -L and the zoom level plus one, always ending
  // in upper-case .BMP.
  const Case cases[] = {
      {"SHEET.BMP", 0, "SHEET-L1.BMP"},
      {"SHEET.BMP", 2, "SHEET-L3.BMP"},
      {"maps/NORTH.bmp", 1, "maps/NORTH-L2.BMP"},
      {"AB", 0, "AB-L1.BMP"},          // no extension: nothing is cut
      {"OLD.MAP.BMP", 1, "OLD.MAP-L2.BMP"},
  };
  for (const Case& c : cases) {
    // A zeroed 200-character buffer, like the records' name field.
    char name[200] = {};
    std::strcpy(name, c.name);
    EXPECT_EQ(base_map_bitmap_path(name, c.zoom), WFilePath(c.path)) << c.name;
  }
}

}  // namespace

TEST(BaseMapListHostile, ANameRunningToTheEndOfTheFileIsDamagedNotCopied) {
  // A count of 1 and 25 letters: the name has no end and the placements are missing.
  std::string bytes("\0\1", 2);
  bytes += std::string(25, 'A');
  ASSERT_EQ(bytes.size(), 27u);
  std::vector<base_maps_struct> list;
  EXPECT_EQ(decode_base_map_list(bytes, list), base_map_list_read::damaged);
  EXPECT_TRUE(list.empty());
  // Every shorter prefix must fail too, down to cuts 0 and 1, which hold fewer than two count
  // bytes.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_NE(decode_base_map_list(std::string_view(bytes).substr(0, cut), list), base_map_list_read::read) << cut;
}

TEST(BaseMapListHostile, TheLargestCountReadsWholeAndNoMoreIsWritten) {
  // 255 * 200 + 199 overlays: what the two count bytes can hold.
  std::vector<std::pair<std::string, int>> most;
  for (int i = 0; i < max_base_maps; ++i) most.push_back({"O" + std::to_string(i), i});
  std::vector<base_maps_struct> list;
  ASSERT_EQ(decode_base_map_list(list_bytes(255, 199, most), list), base_map_list_read::read);
  ASSERT_EQ(list.size(), static_cast<std::size_t>(max_base_maps) + 1);
  EXPECT_STREQ(list[max_base_maps - 1].name, "O51198");
  EXPECT_EQ(list.back().name[0], 0);

  // One overlay more than the count can hold is left out of the file.
  base_maps_struct extra{};
  std::strcpy(extra.name, "EXTRA");
  // The extra record goes in before the end record. The written count stays at the largest value
  // and the extra overlay is dropped from the file.
  list.insert(list.end() - 1, extra);
  const std::string written = base_map_list_bytes(list);
  EXPECT_EQ(static_cast<unsigned char>(written[0]), 255);
  EXPECT_EQ(static_cast<unsigned char>(written[1]), 199);
  std::vector<base_maps_struct> again;
  ASSERT_EQ(decode_base_map_list(written, again), base_map_list_read::read);
  EXPECT_EQ(again.size(), static_cast<std::size_t>(max_base_maps) + 1);
}
