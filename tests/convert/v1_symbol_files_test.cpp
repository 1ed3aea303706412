// A version-1 symbol set converted from its three files' bytes: the strips, the records,
// the .SET and the bitmaps, byte for byte.
#include "convert/v1_symbol_files.h"

#include <gtest/gtest.h>

#include "data/palette.h"
#include "files/symbol_set_file.h"
#include "tests/support/v1_fixture.h"

namespace {

// Converts the fixture's three files: the set file, the terrain file and the unit file.
v1_symbol_read convert(const v1_set_fixture& f) {
  return convert_v1_symbol_files(f.set_bytes(), f.terrain_bytes(), f.unit_bytes());
}

// Appends v as four bytes, most significant first, as the .SET expects.
void word(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}
// Appends the low bytes of v, least significant first, as bitmap headers need.
void le(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Seven terrain symbols of 20, 30 and 40 pixels and one unit.
v1_set_fixture seven_terrains() {
  v1_set_fixture f;
  // Half sizes 10, 15 and 20 give symbols of 20, 30 and 40 pixels square.
  f.half_sizes = {10, 15, 20};
  f.terrain_names = {"Clear", "Woods", "Hills", "Town", "Marsh", "Lake", "Rough"};
  return f;
}

}  // namespace

TEST(V1SymbolFilesTest, SevenTerrainsMakeStripsOf140And212AndTheSetFileByteForByte) {
  const v1_symbol_read read = convert(seven_terrains());
  ASSERT_TRUE(read.ok);
  // A strip holds its symbols side by side, so it is count × size wide, rounded up to a multiple
  // of 4. At 20 pixels that is 7 × 20 = 140, and at 30 pixels 7 × 30 = 210, which becomes 212.
  EXPECT_EQ(read.terrain[0].width, 140);
  EXPECT_EQ(read.terrain[0].height, 20);
  EXPECT_EQ(read.terrain[1].width, 212) << "210 rounded up to a multiple of 4";
  EXPECT_EQ(read.terrain[2].width, 280);
  EXPECT_EQ(read.masks[1].width, 212);
  // The unit strips are 4, 8 and 8 wide, while the units themselves are 4, 6 and 8 wide. That is 6
  // rounded up to 8.
  EXPECT_EQ(read.units[0].width, 4);
  EXPECT_EQ(read.units[1].width, 8);
  EXPECT_EQ(read.units[2].height, 7);
  // With seven terrains the mark is 253. The 300-symbol test shows 252, with two-byte numbers.
  EXPECT_EQ(read.mark, 253);

  std::string expected;
  for (int b : {253, 1, 0, 1}) expected += static_cast<char>(b);
  const int sizes[3] = {20, 30, 40}, terrain_widths[3] = {140, 212, 280};
  const int unit_widths[3] = {4, 8, 8}, unit_heights[3] = {3, 5, 7};
  // A group is a 0 byte, its count, then for each zoom a width word and a height word. The third
  // group repeats the terrain's figures.
  auto group = [&](int count, const int* widths, const int* heights) {
    expected += static_cast<char>(0);
    expected += static_cast<char>(count);
    for (int z = 0; z < 3; ++z) {
      word(expected, static_cast<std::uint32_t>(widths[z]));
      word(expected, static_cast<std::uint32_t>(heights[z]));
    }
  };
  group(7, terrain_widths, sizes);
  group(1, unit_widths, unit_heights);
  group(7, terrain_widths, sizes);
  // For each zoom: left, top 0, right and bottom. Left is n × width unless explicit lefts are
  // given. Woods (n = 1) at 20 pixels spans 20 to 39.
  auto rects = [&](int n, const int* widths, const int* heights, const int* lefts) {
    for (int z = 0; z < 3; ++z) {
      word(expected, static_cast<std::uint32_t>(lefts ? lefts[z] : n * widths[z]));
      word(expected, 0);
      word(expected, static_cast<std::uint32_t>((lefts ? lefts[z] : n * widths[z]) + widths[z] - 1));
      word(expected, static_cast<std::uint32_t>(heights[z] - 1));
    }
  };
  const char* names[] = {"Clear", "Woods", "Hills", "Town", "Marsh", "Lake", "Rough"};
  for (int n = 0; n < 7; ++n) {
    expected += names[n];
    expected += '\0';
    // The byte after a terrain's name is its index. The 300-symbol test reads it back as mask.
    expected += static_cast<char>(n);
    rects(n, sizes, sizes, nullptr);
  }
  // The fixture's default unit sits at left 0 in every zoom, with widths 4, 6 and 8 and heights 3,
  // 5 and 7.
  expected += "Infantry";
  expected += '\0';
  expected += '\0';
  const int zero[3] = {0, 0, 0}, unit_sizes[3] = {4, 6, 8};
  rects(0, unit_sizes, unit_heights, zero);
  // Seven nameless records follow, each with a 0 byte and the terrain rectangles.
  for (int n = 0; n < 7; ++n) {
    expected += '\0';
    expected += '\0';
    rects(n, sizes, sizes, nullptr);
  }
  const std::optional<std::string> file = encode_symbol_set_file(read.set, read.mark, 1);
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, expected);
}

TEST(V1SymbolFilesTest, TheBitmapsAreTheirHeadThePaletteAndTheRowsFromTheBottom) {
  const v1_symbol_read read = convert(seven_terrains());
  ASSERT_TRUE(read.ok);
  // The palette must be set first, because every bitmap embeds game_palette.
  set_standard_palette();
  for (const auto* strips : {&read.terrain, &read.masks, &read.units})
    for (const v1_strip& strip : *strips) {
      std::string expected = "BM";
      const auto row = static_cast<std::uint32_t>((strip.width + 3) / 4 * 4);
      // The file size is the padded row size × height + 1078. The 1078 is the 14-byte file head,
      // the 40-byte info head and 256 four-byte palette entries.
      le(expected, row * static_cast<std::uint32_t>(strip.height) + 1078, 4);
      le(expected, 0, 4);
      le(expected, 1078, 4);
      for (std::uint32_t v : {40u, static_cast<std::uint32_t>(strip.width), static_cast<std::uint32_t>(strip.height)}) le(expected, v, 4);
      le(expected, 1, 2);
      le(expected, 8, 2);
      for (std::uint32_t v : {0u, 0u, 640u, 480u, 0u, 0u}) le(expected, v, 4);
      // Palette entries are written blue, green, red, then a zero byte.
      for (const palette_entry& e : game_palette) expected += std::string{static_cast<char>(e.blue), static_cast<char>(e.green), static_cast<char>(e.red), '\0'};
      // Rows are written from the bottom up. No padding is appended, because every strip width
      // here is already a multiple of 4.
      for (int y = strip.height - 1; y >= 0; --y)
        expected.append(reinterpret_cast<const char*>(strip.pixels.data()) + y * strip.width, static_cast<std::size_t>(strip.width));
      EXPECT_EQ(v1_bitmap_bytes(strip), expected);
    }
  // Terrain symbol 1 is colour number 3 (palette index 19) but its first pixel, colour
  // number 0 (index 15), which its mask shows (14); elsewhere the mask is 0.
  const v1_strip& terrain = read.terrain[0];
  // Index 20 is the first pixel of symbol 1 in row 0, since symbol 0 fills pixels 0 to 19.
  EXPECT_EQ(terrain.pixels[20], 15);
  EXPECT_EQ(terrain.pixels[21], 19);
  EXPECT_EQ(read.masks[0].pixels[20], 14);
  EXPECT_EQ(read.masks[0].pixels[21], 0);
  EXPECT_EQ(read.units[0].pixels[0], 19) << "unit colour number 3";
}

TEST(V1SymbolFilesTest, AMissingBracketIsSaidAndTheReadingGoesOn) {
  v1_set_fixture f;
  f.units.push_back(v1_set_fixture::unit{"Cavalry", {{{2, 2}, {3, 3}, {4, 4}}}});
  std::string units = f.unit_bytes();
  const std::size_t bracket = units.find('[');
  units[bracket] = '*';
  const v1_symbol_read read = convert_v1_symbol_files(f.set_bytes(), f.terrain_bytes(), units);
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.notices.size(), 1u);
  // A missing "[" is reported in an error box, but the unit is still read.
  EXPECT_EQ(read.notices[0].kind, v1_notice::error_box);
  EXPECT_EQ(read.notices[0].caption, "Error loading file");
  EXPECT_EQ(read.notices[0].text, "[ not found");
  ASSERT_EQ(read.set.units.size(), 2u);
  EXPECT_STREQ(read.set.units[1].name, "Cavalry");
  // Cavalry's left at zoom 0 is 4, the width of the unit before it.
  EXPECT_EQ(read.set.units[1].left[0], 4);
}

// Every unit of a file without its marks: one box, for the first, and every unit read.
TEST(V1SymbolFilesTest, MarksMissingInEveryUnitAreSaidOnce) {
  v1_set_fixture f;
  // 10,000 identical units show that the notice is not repeated per unit.
  f.units.assign(10000, v1_set_fixture::unit{"Foot", {{{1, 1}, {1, 1}, {1, 1}}}});
  std::string units = f.unit_bytes();
  for (char& c : units)
    if (c == '[' || c == '(') c = '*';
  const v1_symbol_read read = convert_v1_symbol_files(f.set_bytes(), f.terrain_bytes(), units);
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.notices.size(), 1u);
  EXPECT_EQ(read.notices[0].text, "[ not found");
  EXPECT_EQ(read.set.units.size(), 10000u);

  // Only the second mark missing, from the third unit on: its own text, once.
  units = f.unit_bytes();
  std::size_t at = 0;
  // Each "(" counts as one unit. From the third onward it is replaced, so the notice comes late
  // and appears once.
  for (int unit = 0; (at = units.find('(', at)) != std::string::npos; ++unit, ++at)
    if (unit >= 2) units[at] = '*';
  const v1_symbol_read second = convert_v1_symbol_files(f.set_bytes(), f.terrain_bytes(), units);
  ASSERT_TRUE(second.ok);
  ASSERT_EQ(second.notices.size(), 1u);
  EXPECT_EQ(second.notices[0].text, "( not found");
}

TEST(V1SymbolFilesTest, ThreeHundredTerrainSymbolsAreWrittenWithTwoByteNumbersAndReadBack) {
  v1_set_fixture f;
  f.half_sizes = {1, 1, 1};
  f.terrain_names.clear();
  for (int n = 0; n < 300; ++n) f.terrain_names.push_back("T" + std::to_string(n));
  const v1_symbol_read read = convert(f);
  ASSERT_TRUE(read.ok);
  // 300 terrains need the 252 mark. Parsing the encoded file must give back identical terrain
  // records.
  EXPECT_EQ(read.mark, 252);
  const std::optional<std::string> file = encode_symbol_set_file(read.set, read.mark, 1);
  ASSERT_TRUE(file);
  symbol_set_state back;
  ASSERT_EQ(parse_symbol_set_file(*file, back).status, symbol_read_status::ok);
  ASSERT_EQ(back.terrain.size(), 300u);
  EXPECT_EQ(back.terrain[299].mask, 299);
  EXPECT_EQ(back.terrain, read.set.terrain);
}

TEST(V1SymbolFilesTest, DamagedFilesAreRefusedWithTheirReason) {
  const v1_set_fixture f;
  const std::string terrain = f.terrain_bytes(), units = f.unit_bytes();
  // A cut before a symbol's pictures begin (in its name, or before a unit's first width
  // and height) or at the end of a symbol holds the symbols before it; a cut in the
  // pictures is refused with its reason.
  const auto cut_in_pictures = [](const std::string& whole, std::size_t cut, std::size_t size_bytes) {
    if (cut == 0) return false;
    // No "{" before the cut means no symbol has begun.
    const std::size_t open = whole.rfind('{', cut - 1);
    if (open == std::string::npos) return false;
    const std::size_t pictures = whole.find(':', open) + 1 + size_bytes;
    return pictures <= cut && cut < std::min(whole.find('{', pictures), whole.size());
  };
  for (std::size_t cut = 0; cut < terrain.size(); ++cut) {
    const v1_symbol_read read = convert_v1_symbol_files(f.set_bytes(), std::string_view(terrain).substr(0, cut), units);
    EXPECT_EQ(read.ok, !cut_in_pictures(terrain, cut, 0)) << "terrain cut at " << cut;
    if (!read.ok) {
      EXPECT_FALSE(read.notices.empty()) << cut;
    }
  }
  for (std::size_t cut = 0; cut < units.size(); ++cut) {
    const v1_symbol_read read = convert_v1_symbol_files(f.set_bytes(), terrain, std::string_view(units).substr(0, cut));
    EXPECT_EQ(read.ok, !cut_in_pictures(units, cut, 2)) << "units cut at " << cut;
    if (!read.ok) {
      EXPECT_FALSE(read.notices.empty()) << cut;
    }
  }
  // A one-byte set file is refused, and so are half sizes that include a 0.
  EXPECT_FALSE(convert_v1_symbol_files("\x05", terrain, units).ok);
  EXPECT_FALSE(convert_v1_symbol_files(std::string("\x05\x00\x05", 3), terrain, units).ok) << "a size of 0";
  // Strips far larger than any set: refused, not allocated.
  const v1_symbol_read huge = convert_v1_symbol_files("\xFF\xFF\xFF", std::string(60000, ':'), units);
  EXPECT_FALSE(huge.ok);
  // The three size bytes are skipped, spaces, commas and dots are dropped, and reading stops at
  // the NUL.
  EXPECT_EQ(v1_set_proposed_name(std::string("\x05\x05\x05" "My Set, v.2{x}\x00rest", 21)), "MySetv2{x}");
}
