/*
 * Tests the symbol set: the binary .SET encoder and parser, the loader that finds a set with its
 * bitmap strips and base pictures, the SDX unit order with the renumbering of old games, and the
 * bounds checks that drawing relies on. Sets are built in memory by make_fixture_symbol_set or
 * written to disk by write_symbol_fixture, then compared field by field through same_symbols and
 * same_contents. Every test shares global program state: symbol_set_path, loaded_symbol_set, the
 * symbol arrays and bitmaps, class_array and game_version. The seam records each message box and
 * file dialog, and the answers to them are queued on it before the call that shows them.
 */
#include "files/symbol_set.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "data/game_data.h"
#include "data/symbol_data.h"
#include "files/binary_encoding.h"
#include "data/current_files.h"
#include "files/file_pickers.h"
#include "platform/wbitmap.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "tests/files/giant_bmp.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"
#include "ui/prog_bar.h"

namespace {

namespace MB = WMessageBox;

// Bytes before the first record, as the layout test writes them: four single bytes (encoding, grid
// kind and the two flags), then for terrain, units and masks a two-byte count followed by three
// zooms of two four-byte words, so 4 + 3 × (2 + 24) = 82.
constexpr std::size_t head_size = 4 + 3 * (2 + 24);
// Every parser damage text starts with this; the tests compare either the prefix or the whole text
// built from it.
const char* const damaged_prefix = "The symbol SET file is damaged: ";

// Compares two symbol lists in order and stops at the first difference, naming the index and the
// field so that a failing case points at one record.
testing::AssertionResult same_symbols(const std::vector<symbol_struct>& got, const std::vector<symbol_struct>& want) {
  if (got.size() != want.size())
    return testing::AssertionFailure() << got.size() << " symbols, expected " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i) {
    const symbol_struct& a = got[i];
    const symbol_struct& b = want[i];
    // The whole name buffer is compared, bytes after a zero end included, so stale bytes left
    // after a name count as a difference.
    if (std::memcmp(a.name, b.name, sizeof a.name) != 0)
      return testing::AssertionFailure() << "symbol " << i << ": name " << std::string(a.name, sizeof a.name);
    if (a.mask != b.mask) return testing::AssertionFailure() << "symbol " << i << ": mask " << a.mask;
    // Rectangles are checked at each zoom; the report gives the zero-based zoom.
    for (int z = 0; z < symbol_zoom_levels; ++z)
      if (a.left[z] != b.left[z] || a.top[z] != b.top[z] || a.right[z] != b.right[z] || a.bottom[z] != b.bottom[z])
        return testing::AssertionFailure() << "symbol " << i << ": rectangle of zoom " << z;
  }
  return testing::AssertionSuccess();
}

// Compares everything the parser fills: the three lists, the info words, the largest unit sizes
// per zoom and the two flags. The kind of list is appended to a failure so terrain, unit and mask
// mismatches can be told apart.
testing::AssertionResult same_contents(const symbol_set_state& got, const symbol_set_state& want) {
  if (auto r = same_symbols(got.terrain, want.terrain); !r) return r << " (terrain)";
  if (auto r = same_symbols(got.units, want.units); !r) return r << " (units)";
  if (auto r = same_symbols(got.masks, want.masks); !r) return r << " (masks)";
  if (got.info != want.info) return testing::AssertionFailure() << "symbol_set_info differs";
  if (got.max_unit_width != want.max_unit_width || got.max_unit_height != want.max_unit_height)
    return testing::AssertionFailure() << "largest unit sizes differ";
  if (got.compressed_hexes != want.compressed_hexes || got.terrain_mask_mode != want.terrain_mask_mode)
    return testing::AssertionFailure() << "flags differ";
  return testing::AssertionSuccess();
}

// Encodes with grid kind 1. An encoding failure is recorded as a test failure and yields an empty
// string, so the calling test goes on and fails on its own checks.
std::string encoded(const symbol_set_state& set, int encoding = mask_numbers_in_bytes) {
  std::optional<std::string> bytes = encode_symbol_set_file(set, encoding, 1);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::string());
}

// A set of one terrain symbol, a 16-pixel square, for byte-level cases.
symbol_set_state one_terrain_symbol(std::int32_t mask) {
  symbol_set_state set;
  // Value-initialised, so the name bytes after "G" are zero and the record is written as "G" and
  // its zero end.
  symbol_struct symbol{};
  std::memcpy(symbol.name, "G", 1);
  symbol.mask = mask;
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    // Left and top stay 0, so 0 to 15 inclusive gives 16 pixels each way at every zoom.
    symbol.right[z] = 15;
    symbol.bottom[z] = 15;
  }
  set.terrain = {symbol};
  // Keeps info's terrain count equal to the list, the agreement every parsed set is checked for.
  set.info[info_terrain_count] = 1;
  // The square size at each zoom is 16, matching the 16-pixel rectangles.
  for (int z = 0; z < symbol_zoom_levels; ++z) set.info[info_symbol_size + z] = 16;
  return set;
}

// Converts a filesystem path to the program's string type through UTF-8.
WString path_text(const std::filesystem::path& path) { return WString::from_utf8(path.string()); }

// Fixture for every test here; global symbol state is shared, so each test sets what it relies on
// before calling the code under test.
class SymbolSetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // OldGameTest shows version 202 leaving symbol references alone in apply_symbol_index_file, so
    // only tests that lower game_version see renumbering.
    game_version = 202;
  }
  void TearDown() override {
    // Restores the bitmap size limit of 512 MiB (512 shifted left by 20) that two tests lower, so
    // a test that fails before restoring it cannot shrink the limit for the next one.
    WBitmap::set_size_limit(std::size_t(512) << 20);
    UiTest::TearDown();
  }

  // Writes the fixture beside the program and loads it as a board naming `name` would.
  symbol_fixture load_fixture(const symbol_fixture_options& options = {}) {
    // The fixture writes the .SET, its strips and, unless told not to, an SDX into home, using
    // options.name for every file name.
    symbol_fixture fixture = write_symbol_fixture(home, options);
    EXPECT_FALSE(fixture.set_path.empty());
    // Only the bare file name is stored, so load_symbol_set has to search for it, as it does for
    // the name a board carries.
    symbol_set_path = WFilePath(WString(options.name + ".SET"));
    EXPECT_TRUE(load_symbol_set());
    return fixture;
  }

  // The boxes shown since `from`, as caption and text.
  std::vector<std::pair<WString, WString>> boxes_since(std::size_t from) const {
    std::vector<std::pair<WString, WString>> shown;
    for (std::size_t i = from; i < seam.boxes().size(); ++i)
      shown.emplace_back(seam.boxes()[i].caption, seam.boxes()[i].text);
    return shown;
  }
  using box_list = std::vector<std::pair<WString, WString>>;
};

// ---- the .SET ------------------------------------------------------------------------

TEST_F(SymbolSetTest, BothMaskEncodingsWriteAndReadBackIdentically) {
  struct row {
    const char* name;
    symbol_fixture_options options;
  };
  symbol_fixture_options no_masks;
  no_masks.mask_count = 0;
  symbol_fixture_options many;
  many.terrain_count = 30;
  many.unit_count = 40;
  many.mask_count = 12;
  // Three shapes: the default fixture, one with no mask symbols, and one with many records in each
  // list.
  const row rows[] = {{"default set", {}}, {"no masks", no_masks}, {"many symbols", many}};
  for (const row& r : rows)
    for (int encoding : {mask_numbers_in_bytes, mask_numbers_in_numbers}) {
      SCOPED_TRACE(testing::Message() << r.name << ", encoding " << encoding);
      const symbol_set_state written = make_fixture_symbol_set(r.options);
      const std::string bytes = encoded(written, encoding);
      // The encoder writes the encoding as the first byte, which is how the parser tells the two
      // mask-number forms apart.
      ASSERT_EQ(static_cast<unsigned char>(bytes[0]), encoding);
      symbol_set_state read;
      const symbol_read_result result = parse_symbol_set_file(bytes, read);
      ASSERT_EQ(result.status, symbol_read_status::ok) << result.damage;
      // Reading back must give the same contents and re-encoding the read set must give the same
      // bytes, so nothing is lost or reordered in either direction.
      EXPECT_TRUE(same_contents(read, written));
      EXPECT_EQ(encoded(read, encoding), bytes);
    }
}

TEST_F(SymbolSetTest, MaskNumbersTakeOneByteOrANumberByTheFirstByte) {
  struct row {
    int encoding;
    std::int32_t mask;
    std::vector<int> bytes;  // empty: cannot be written in this encoding
  };
  // In the number form a mask number is two bytes in base 250, high byte first: 253 = 1 × 250 + 3
  // gives {1, 3}, and 63999 = 255 × 250 + 249 gives {255, 249}, the largest; 64000 and negatives
  // cannot be written. The byte form takes 0 to 255 only.
  const row rows[] = {
      {mask_numbers_in_bytes, 0, {0}},         {mask_numbers_in_bytes, 253, {253}},
      {mask_numbers_in_bytes, 255, {255}},     {mask_numbers_in_bytes, 256, {}},
      {mask_numbers_in_bytes, -1, {}},         {mask_numbers_in_numbers, 253, {1, 3}},
      {mask_numbers_in_numbers, 0, {0, 0}},    {mask_numbers_in_numbers, 250, {1, 0}},
      {mask_numbers_in_numbers, 63999, {255, 249}}, {mask_numbers_in_numbers, 64000, {}},
      {mask_numbers_in_numbers, -1, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "encoding " << r.encoding << ", mask " << r.mask);
    const std::optional<std::string> bytes = encode_symbol_set_file(one_terrain_symbol(r.mask), r.encoding, 1);
    // A value the encoding cannot hold refuses the whole file, so no bytes are returned at all.
    if (r.bytes.empty()) {
      EXPECT_FALSE(bytes.has_value());
      continue;
    }
    ASSERT_TRUE(bytes.has_value());
    // After the head and the name "G" and its zero.
    const std::size_t at = head_size + 2;
    // The mask bytes are followed by 48 more: three zooms of left, top, right and bottom, four
    // bytes each.
    ASSERT_EQ(bytes->size(), at + r.bytes.size() + 48);
    for (std::size_t i = 0; i < r.bytes.size(); ++i)
      EXPECT_EQ(static_cast<unsigned char>((*bytes)[at + i]), r.bytes[i]) << "byte " << i;
    symbol_set_state read;
    ASSERT_EQ(parse_symbol_set_file(*bytes, read).status, symbol_read_status::ok);
    // Every accepted value must read back as the same mask number.
    EXPECT_EQ(read.terrain.at(0).mask, r.mask);
  }
  // 254 is neither mask encoding, so nothing is written; the parser reads a file starting with 254
  // as version 1.
  EXPECT_FALSE(encode_symbol_set_file(one_terrain_symbol(0), 254, 1).has_value());
}

// Builds the expected bytes by hand for a one-symbol set with both flags set and unusual info
// words, then checks the encoder's output and that the parser restores the flags and info.
TEST_F(SymbolSetTest, TheFileLayoutIsHeadCountsSizesThenRecords) {
  symbol_set_state set = one_terrain_symbol(1);
  set.compressed_hexes = 1;
  set.terrain_mask_mode = 1;
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    set.info[info_terrain_width + z] = 16 * (z + 1);
    set.info[info_terrain_height + z] = -z;  // words keep any value
    set.info[info_unit_width + z] = 100 + z;
    // 70000 does not fit in two bytes, which shows that the sizes in the head are full words.
    set.info[info_mask_height + z] = 70000 + z;
  }
  std::string want;
  // The first byte is the encoding 253, the one-byte mask form; the two bytes after the grid kind
  // are compressed_hexes and terrain_mask_mode, both 1 here.
  put_byte(want, 253);
  put_byte(want, 3);  // grid kind
  put_byte(want, 1);
  put_byte(want, 1);
  // The terrain count, then its width and height words at each zoom.
  put_number(want, 1);
  for (int z = 0; z < 3; ++z) {
    put_word(want, 16 * (z + 1));
    put_word(want, -z);
  }
  // The unit count is 0, yet the unit width words are still written from info; unit heights were
  // never set and stay 0.
  put_number(want, 0);
  for (int z = 0; z < 3; ++z) {
    put_word(want, 100 + z);
    put_word(want, 0);
  }
  // Mask group: widths unset and 0, heights 70000 + z.
  put_number(want, 0);
  for (int z = 0; z < 3; ++z) {
    put_word(want, 0);
    put_word(want, 70000 + z);
  }
  // The single record: the name and its zero end, the one-byte mask 1, then rectangles 0 to 15 at
  // each zoom.
  want += std::string("G\0", 2);
  put_byte(want, 1);
  for (int z = 0; z < 3; ++z) {
    put_word(want, 0);   // left
    put_word(want, 0);   // top
    put_word(want, 15);  // right
    put_word(want, 15);  // bottom
  }
  ASSERT_EQ(encode_symbol_set_file(set, 253, 3), want);

  symbol_set_state read;
  ASSERT_EQ(parse_symbol_set_file(want, read).status, symbol_read_status::ok);
  EXPECT_EQ(read.compressed_hexes, 1);
  EXPECT_EQ(read.terrain_mask_mode, 1);
  EXPECT_EQ(read.info, set.info);
}

// A name filling all symbol_name_bound bytes is written without a zero end and read back whole.
TEST_F(SymbolSetTest, NamesAreBoundedAtTwentyFiveBytes) {
  symbol_set_state set = one_terrain_symbol(7);
  std::memset(set.terrain[0].name, 'x', symbol_name_bound);  // no zero end
  const std::string bytes = encoded(set);
  // 25 name bytes and no zero: the next byte is already the mask number.
  EXPECT_EQ(bytes.size(), head_size + 25 + 1 + 48);
  EXPECT_EQ(bytes[head_size + 25], 7);
  symbol_set_state read;
  ASSERT_EQ(parse_symbol_set_file(bytes, read).status, symbol_read_status::ok);
  EXPECT_EQ(std::string(read.terrain[0].name, symbol_name_bound), std::string(25, 'x'));
  EXPECT_EQ(read.terrain[0].mask, 7);
}

// Every proper prefix of a valid file, in both encodings, must be refused as damaged and must
// leave a differently shaped target untouched, so a failed read never half-loads.
TEST_F(SymbolSetTest, ATruncatedFileIsRefusedAtEveryLengthAndLeavesTheSetAlone) {
  for (int encoding : {mask_numbers_in_bytes, mask_numbers_in_numbers}) {
    symbol_fixture_options options;
    options.mask_encoding = encoding;
    const std::string bytes = encoded(make_fixture_symbol_set(options), encoding);
    symbol_fixture_options other;
    other.terrain_count = 2;
    other.unit_count = 1;
    other.mask_count = 0;
    // A second, smaller set fills the target, so any partial write by the parser shows as a
    // difference from `before`.
    const symbol_set_state before = make_fixture_symbol_set(other);
    // Lengths 0 to size - 1 cover the empty file, every cut in the head and every cut inside each
    // record.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      SCOPED_TRACE(testing::Message() << "encoding " << encoding << ", " << length << " bytes");
      symbol_set_state target = make_fixture_symbol_set(other);
      const symbol_read_result result = parse_symbol_set_file(std::string_view(bytes).substr(0, length), target);
      ASSERT_EQ(result.status, symbol_read_status::damaged);
      EXPECT_TRUE(result.damage.starts_with(damaged_prefix)) << result.damage;
      ASSERT_TRUE(same_contents(target, before));
    }
  }
}

TEST_F(SymbolSetTest, TheDamageTextNamesWhatWasDamaged) {
  const symbol_set_state fixture = make_fixture_symbol_set();  // 4 terrain, 5 unit, 2 mask symbols
  const std::string good = encoded(fixture);
  // Copies the fixture, changes its first terrain symbol and encodes the result, for the rectangle
  // checks.
  auto with_first_terrain = [&](std::function<void(symbol_struct&)> change) {
    symbol_set_state set = fixture;
    change(set.terrain[0]);
    return encoded(set);
  };
  // Bytes 4 and 5 hold the terrain count right after the four single head bytes; 255 and 249 give
  // 255 × 250 + 249 = 63999, far beyond what the file holds.
  std::string huge_count = good;
  huge_count[4] = static_cast<char>(255);  // terrain count 255 * 250 + ...
  huge_count[5] = static_cast<char>(249);

  struct row {
    const char* name;
    std::string bytes;
    symbol_read_status status;
    const char* damage;
  };
  // Width is right - left + 1 at the reported zoom, counted from 1. With left 0, right = left - 1
  // gives 0 at zoom 2, right = -40 gives -39, and right = 5000 gives 5001.
  const row rows[] = {
      {"empty", "", symbol_read_status::damaged, "the file is empty."},
      {"version 1", std::string("\x01") + good.substr(1), symbol_read_status::version_1, ""},
      {"first byte 254", std::string("\xFE") + good.substr(1), symbol_read_status::version_1, ""},
      {"head cut", good.substr(0, 40), symbol_read_status::damaged, "its head is cut short."},
      {"count past the file", huge_count, symbol_read_status::damaged,
       "its head counts 63999 terrain, 5 unit and 2 mask symbols, more than the file holds."},
      {"last record cut", good.substr(0, good.size() - 1), symbol_read_status::damaged,
       "mask symbol 2 of 2 is cut short."},
      {"no width", with_first_terrain([](symbol_struct& s) { s.right[1] = s.left[1] - 1; }),
       symbol_read_status::damaged, "the first terrain symbol is 0 pixels wide at zoom 2."},
      {"inverted", with_first_terrain([](symbol_struct& s) { s.right[2] = -40; }), symbol_read_status::damaged,
       "the first terrain symbol is -39 pixels wide at zoom 3."},
      {"too wide", with_first_terrain([](symbol_struct& s) { s.right[0] = 5000; }), symbol_read_status::damaged,
       "the first terrain symbol is 5001 pixels wide at zoom 1."},
      {"extreme words", with_first_terrain([](symbol_struct& s) {
         // INT_MAX - INT_MIN + 1 = 4294967296 is computed without wrapping, so the text gives the
         // true width.
         s.left[0] = INT_MIN;
         s.right[0] = INT_MAX;
       }),
       symbol_read_status::damaged, "the first terrain symbol is 4294967296 pixels wide at zoom 1."},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    symbol_set_state target;
    const symbol_read_result result = parse_symbol_set_file(r.bytes, target);
    EXPECT_EQ(result.status, r.status);
    // Version 1 files carry no damage text, so only damaged rows compare it.
    if (r.status == symbol_read_status::damaged) {
      EXPECT_EQ(result.damage, WString(damaged_prefix) + r.damage);
    }
    // Every row fails, and the target, which starts empty, must still hold no terrain.
    EXPECT_TRUE(target.terrain.empty());
  }
}

// Overwrites each byte of a valid file in turn with each value below and parses the result. An
// accepted file must be self-consistent, and a refused one must leave the target as it was.
TEST_F(SymbolSetTest, DamagedBytesAnywhereNeverCrashAndNeverHalfLoad) {
  symbol_fixture_options options;
  options.terrain_count = 3;
  options.unit_count = 3;
  options.mask_count = 2;
  for (int encoding : {mask_numbers_in_bytes, mask_numbers_in_numbers}) {
    const std::string good = encoded(make_fixture_symbol_set(options), encoding);
    const symbol_set_state before = one_terrain_symbol(0);
    int refused = 0;
    for (std::size_t at = 0; at < good.size(); ++at)
      for (int value : {0x00, 0x01, 0x7F, 0xF9, 0xFA, 0xFF}) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(value);
        symbol_set_state target = one_terrain_symbol(0);
        const symbol_read_result result = parse_symbol_set_file(bytes, target);
        SCOPED_TRACE(testing::Message() << "byte " << at << " = " << value);
        // An accepted file's lists must match the counts in info, and with terrain present each
        // square size must lie in 1 to max_square_symbol_size.
        if (result.status == symbol_read_status::ok) {
          ASSERT_EQ(target.terrain.size(), std::size_t(target.info[info_terrain_count]));
          ASSERT_EQ(target.units.size(), std::size_t(target.info[info_unit_count]));
          ASSERT_EQ(target.masks.size(), std::size_t(target.info[info_mask_count]));
          for (int z = 0; z < symbol_zoom_levels && !target.terrain.empty(); ++z) {
            ASSERT_GE(target.info[info_symbol_size + z], 1);
            ASSERT_LE(target.info[info_symbol_size + z], max_square_symbol_size);
          }
        } else {
          ++refused;
          ASSERT_TRUE(same_contents(target, before));
        }
      }
    // At least one change must be refused, so the loop does reach the refusing path.
    EXPECT_GT(refused, 0);
  }
}

// The parser derives the largest unit width and height at each zoom from the unit rectangles, yet
// keeps the rectangles themselves exactly as read.
TEST_F(SymbolSetTest, LargestUnitSizesAreTakenOverTheUnitsWithoutOverflow) {
  const symbol_set_state fixture = make_fixture_symbol_set();
  symbol_set_state read;
  ASSERT_EQ(parse_symbol_set_file(encoded(fixture), read).status, symbol_read_status::ok);
  // The fixture's units are at most three quarters of a cell: 12, 24 and 36 pixels.
  EXPECT_EQ(read.max_unit_width, (std::array<std::int32_t, 3>{11, 23, 35}));
  EXPECT_EQ(read.max_unit_height, (std::array<std::int32_t, 3>{11, 23, 35}));
  // Square sizes 16, 32 and 48 come from the fixture's cell sizes at the three zooms.
  EXPECT_EQ(read.info[info_symbol_size + 0], 16);
  EXPECT_EQ(read.info[info_symbol_size + 1], 32);
  EXPECT_EQ(read.info[info_symbol_size + 2], 48);

  symbol_set_state extreme = fixture;
  // A span from INT_MIN to INT_MAX at zoom 1 must not wrap around to a small width.
  extreme.units[2].left[1] = INT_MIN;
  extreme.units[2].right[1] = INT_MAX;
  extreme.units[3].top[2] = 10;
  extreme.units[3].bottom[2] = -1000;  // an inverted rectangle raises nothing
  ASSERT_EQ(parse_symbol_set_file(encoded(extreme), read).status, symbol_read_status::ok);
  // The zoom 1 width is held at INT_MAX; the heights keep 11, 23 and 35 because the inverted
  // rectangle does not raise the maximum.
  EXPECT_EQ(read.max_unit_width, (std::array<std::int32_t, 3>{11, INT_MAX, 35}));
  EXPECT_EQ(read.max_unit_height, (std::array<std::int32_t, 3>{11, 23, 35}));
  // Rectangles are kept as the file gave them.
  EXPECT_EQ(read.units[2].left[1], INT_MIN);
  EXPECT_EQ(read.units[3].bottom[2], -1000);
}

// A good set is read first. Each failure after it must show exactly one box with its caption, text
// and stop icon, and must leave loaded_symbol_set as the good set.
TEST_F(SymbolSetTest, ReadingReportsEachFailureWithItsBoxAndKeepsTheLoadedSet) {
  const symbol_fixture good = write_symbol_fixture(home / "good");
  ASSERT_FALSE(good.set_path.empty());
  symbol_set_path = good.set_path;
  // With no arguments the reader reads symbol_set_path into loaded_symbol_set.
  ASSERT_TRUE(read_symbol_set_file());
  ASSERT_TRUE(same_contents(loaded_symbol_set, good.set));

  const std::string bytes = encoded(good.set);
  // Writes a file into home and returns its path in the program's path type.
  auto write = [&](const char* name, const std::string& content) {
    std::ofstream(home / name, std::ios::binary) << content;
    return WFilePath(path_text(home / name));
  };
  struct row {
    const char* name;
    WFilePath path;
    const char* caption;
    const char* text;
  };
  // A missing file, a first byte marking version 1, a file cut inside its 82-byte head and an
  // empty file each give their own caption and text.
  const row rows[] = {
      {"missing", WFilePath(path_text(home / "NONE.SET")), "Fatal File Error",
       "Can not open the symbol SET file.\n\rOperation Cancelled."},
      {"version 1", write("V1.SET", "\x07" + bytes.substr(1)), "File Error",
       "The symbol SET file is from VXO Version 1.\n\rOperation Cancelled."},
      {"cut", write("CUT.SET", bytes.substr(0, 30)), "Symbol File Error",
       "Error Code: The symbol SET file is damaged: its head is cut short."},
      {"empty", write("EMPTY.SET", ""), "Symbol File Error",
       "Error Code: The symbol SET file is damaged: the file is empty."},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::size_t before = seam.boxes().size();
    // The answer is queued for a box of this caption before the call that shows it.
    seam.answer(MB::IdOK, WString(r.caption));
    symbol_set_path = r.path;
    EXPECT_FALSE(read_symbol_set_file());
    EXPECT_EQ(boxes_since(before), (box_list{{r.caption, r.text}}));
    EXPECT_EQ(seam.boxes().back().icon, MB::Stop);
    EXPECT_TRUE(same_contents(loaded_symbol_set, good.set));
  }
}

// Runs the four readers directly with one shared progress bar of range 0 to 100, and checks where
// the bar ends for sets with and without unit and mask strips.
TEST_F(SymbolSetTest, TheReadersFillTheProgressBarToItsEnd) {
  struct row {
    const char* name;
    int units;
    int masks;
    int position;  // the reader 10, each kind of strips 5 + 10 + 15
  };
  // At 30 per kind of strip: 10 + 3 × 30 = 100 with all kinds, 10 + 2 × 30 = 70 without units, and
  // 10 + 30 = 40 with terrain only.
  const row rows[] = {{"all kinds", 5, 2, 100}, {"no units", 0, 2, 70}, {"no units or masks", 0, 0, 40}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    symbol_fixture_options options;
    // A distinct name for each row, so each row reads its own files.
    options.name = std::string("P") + std::to_string(r.units) + std::to_string(r.masks);
    options.unit_count = r.units;
    options.mask_count = r.masks;
    const symbol_fixture fixture = write_symbol_fixture(home, options);
    prog_bar progress;
    ASSERT_TRUE(progress.create_form(nullptr));
    progress.bar->set_range(0, 100);
    progress.bar->set_position(0);
    // symbol_progress is the global the readers advance; it points at this row's bar only while
    // the readers run.
    symbol_progress = &progress;
    symbol_set_state staged;
    EXPECT_TRUE(read_symbol_set_file(fixture.set_path, staged));
    EXPECT_TRUE(load_unit_symbol_strips(fixture.set_path, staged));
    EXPECT_TRUE(load_terrain_symbol_strips(fixture.set_path, staged));
    EXPECT_TRUE(load_mask_symbol_strips(fixture.set_path, staged));
    // Cleared before `progress` goes out of scope at the end of the iteration.
    symbol_progress = nullptr;
    EXPECT_EQ(progress.bar->position(), r.position);
  }
}

// ---- loading -------------------------------------------------------------------------

TEST_F(SymbolSetTest, LoadingFindsTheSetBesideTheProgramAndLoadsEveryPart) {
  // A non-empty class_array and a changed game, both of which a successful load must clear.
  class_array.assign(3, class_struct{});
  game_changed = 1;
  const symbol_fixture fixture = write_symbol_fixture(home);
  ASSERT_FALSE(fixture.set_path.empty());
  symbol_set_path = WFilePath("testsym.set");  // as a board written where case does not matter names it

  ASSERT_TRUE(load_symbol_set());
  EXPECT_TRUE(seam.boxes().empty());
  // The lower-case name matched the fixture's file, and symbol_set_path now holds the path the
  // fixture wrote.
  EXPECT_EQ(symbol_set_path, fixture.set_path);
  EXPECT_EQ(symbol_set_kind, symbol_set_current);
  // The set was found without the picker: file_picked is set, yet no file dialog was shown.
  EXPECT_EQ(file_picked, 1);
  EXPECT_TRUE(seam.file_dialogs().empty());
  EXPECT_TRUE(same_contents(loaded_symbol_set, fixture.set));
  EXPECT_EQ(terrain_symbol_count, 4);
  EXPECT_EQ(unit_symbol_count, 5);
  EXPECT_EQ(mask_symbol_count, 2);
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    SCOPED_TRACE(testing::Message() << "zoom " << z);
    // fixture_cell_sizes gives the cell size s at each zoom; each strip is one s-wide cell per
    // symbol and s high.
    const int s = fixture_cell_sizes[z];
    EXPECT_EQ(square_symbol_size(z), s);
    EXPECT_EQ(terrain_symbol_bitmaps[z].size(), (WSize{4 * s, s}));
    EXPECT_EQ(unit_symbol_bitmaps[z].size(), (WSize{5 * s, s}));
    EXPECT_EQ(mask_symbol_bitmaps[z].size(), (WSize{2 * s, s}));
    for (int k = 0; k < 4; ++k) {
      const symbol_struct& t = terrain_symbol_array[k];
      // The terrain colour sits at each symbol's bottom-right pixel, so the rectangle maps into
      // the strip exactly.
      EXPECT_EQ(terrain_symbol_bitmaps[z].pixel(t.right[z], t.bottom[z]), fixture_terrain_color(k));
    }
    for (int k = 0; k < 5; ++k) {
      const symbol_struct& u = unit_symbol_array[k];
      EXPECT_EQ(unit_symbol_bitmaps[z].pixel(u.left[z], u.top[z]), fixture_unit_color(k));
      // The strip is white just right of a unit's rectangle, so units are narrower than their
      // cell.
      EXPECT_EQ(unit_symbol_bitmaps[z].pixel(u.right[z] + 1, u.bottom[z]), WColor(255, 255, 255));
    }
    // Masks are loaded monochrome: black inside, white at the cell's corner.
    EXPECT_EQ(mask_symbol_bitmaps[z].pixel(s + s / 2, s / 2), WColor(0, 0, 0));
    EXPECT_EQ(mask_symbol_bitmaps[z].pixel(s, 0), WColor(255, 255, 255));
    // No -Z picture exists beside the fixture, so every base bitmap stays empty.
    EXPECT_TRUE(base_bitmaps[z].empty());
  }
  // The same maxima the parser computes, now held in the global that the drawing code reads.
  EXPECT_EQ(max_unit_symbol_width, (std::array<std::int32_t, 3>{11, 23, 35}));
  // The board and the game are freed so that the board can be read next.
  EXPECT_TRUE(class_array.empty());
  EXPECT_EQ(game_changed, 0);
}

// A set with no unit symbols skips its unit strips entirely, even when a file carrying a unit
// strip's name is present.
TEST_F(SymbolSetTest, ASetWithoutUnitSymbolsLoadsWithoutUnitStrips) {
  symbol_fixture_options options;
  options.unit_count = 0;
  options.name = "NOUNITS";
  const symbol_fixture fixture = write_symbol_fixture(home, options);
  // A stray unit strip beside the set is not loaded.
  std::filesystem::copy_file(home / "NOUNITS-T1.BMP", home / "NOUNITS-U1.BMP");
  symbol_set_path = WFilePath("NOUNITS.SET");
  ASSERT_TRUE(load_symbol_set());
  EXPECT_EQ(unit_symbol_count, 0);
  EXPECT_TRUE(unit_symbol_array.empty());
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    EXPECT_TRUE(unit_symbol_bitmaps[z].empty());
    EXPECT_FALSE(terrain_symbol_bitmaps[z].empty());
    // With no units, the largest unit sizes are 0 at every zoom.
    EXPECT_EQ(max_unit_symbol_width[z], 0);
    EXPECT_EQ(max_unit_symbol_height[z], 0);
  }
  EXPECT_TRUE(seam.boxes().empty());
}

// A set that parses but has no terrain symbols is refused after a good set was loaded; the good
// set, its bitmaps and the board all stay.
TEST_F(SymbolSetTest, ASetWithoutTerrainSymbolsFailsAndKeepsTheLoadedSet) {
  const symbol_fixture good = load_fixture();
  symbol_fixture_options options;
  options.terrain_count = 0;
  options.name = "NOTERRAIN";
  write_symbol_fixture(home, options);
  // Two classes stand in for a board, to show that the failed load does not free them.
  class_array.assign(2, class_struct{});

  // The terrain box comes first, then the general load failure box.
  seam.answer(MB::IdOK, WString("Terrain/Board Symbols Not Found"));
  seam.answer(MB::IdOK, WString("Execution message:"));
  symbol_set_path = WFilePath("NOTERRAIN.SET");
  EXPECT_FALSE(load_symbol_set());
  EXPECT_EQ(boxes_since(0), (box_list{{"Terrain/Board Symbols Not Found",
                                       "There are no terrain/board symbols defined.\n\rOperation cancelled."},
                                      {"Execution message:", "Symbol loading failed"}}));
  // The requested name is kept, not replaced by a found path.
  EXPECT_EQ(symbol_set_path, WFilePath("NOTERRAIN.SET"));
  EXPECT_TRUE(same_contents(loaded_symbol_set, good.set));
  EXPECT_FALSE(terrain_symbol_bitmaps[0].empty());
  EXPECT_EQ(class_array.size(), 2u);  // a failed load frees nothing
}

// Cutting off the last 10 bytes leaves the last mask record short; the parser's damage text
// appears inside the Symbol File Error box, followed by the load failure box.
TEST_F(SymbolSetTest, ADamagedSetFailsTheLoadWithBothBoxes) {
  const symbol_fixture fixture = write_symbol_fixture(home / "kept");
  const std::string bytes = encoded(fixture.set);
  std::ofstream(home / "CUT.SET", std::ios::binary) << bytes.substr(0, bytes.size() - 10);
  seam.answer(MB::IdOK, WString("Symbol File Error"));
  seam.answer(MB::IdOK, WString("Execution message:"));
  symbol_set_path = WFilePath("CUT.SET");
  EXPECT_FALSE(load_symbol_set());
  EXPECT_EQ(boxes_since(0),
            (box_list{{"Symbol File Error", "Error Code: The symbol SET file is damaged: mask symbol 2 of 2 is cut short."},
                      {"Execution message:", "Symbol loading failed"}}));
  EXPECT_EQ(symbol_set_path, WFilePath("CUT.SET"));
  // Nothing had been loaded before, and the damaged set was not taken.
  EXPECT_TRUE(terrain_symbol_array.empty());
}

// A name found in no searched folder opens the picker; cancelling it fails the load without a box
// and keeps the name.
TEST_F(SymbolSetTest, ASetNotBesideTheProgramIsAskedForAndCancellingKeepsThePath) {
  symbol_set_path = WFilePath("NOWHERE.SET");
  // Queues a cancel for the next file dialog.
  seam.cancel_file();
  EXPECT_FALSE(load_symbol_set());
  EXPECT_EQ(symbol_set_path, WFilePath("NOWHERE.SET"));
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Select an VXO Symbol Set to Load");
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_TRUE(terrain_symbol_array.empty());
}

// A set that travels with its board or its game is found there without asking; one beside
// the program is still found first, and a game not yet saved names no folder.
TEST_F(SymbolSetTest, ASetIsLookedForBesideTheProgramThenTheBoardThenTheGame) {
  // home is the program's folder, maps holds the board and games the game; WAR.OPS is written so
  // that a saved game exists there, unlike NEW.OPS.
  const std::filesystem::path maps = home / "maps", games = home / "games";
  std::filesystem::create_directories(games);
  std::ofstream(games / "WAR.OPS", std::ios::binary) << "a game";
  struct Case {
    const char* name;
    std::vector<std::filesystem::path> sets;  // folders holding a TRAVEL set
    const char* game;                         // the game's file in games/
    std::filesystem::path found;              // "" when the picker is asked
  };
  const Case cases[] = {
      {"beside the board", {maps}, "WAR.OPS", maps},
      {"beside the game", {games}, "WAR.OPS", games},
      {"the board's before the game's", {games, maps}, "WAR.OPS", maps},
      {"the program's before all", {maps, games, home}, "WAR.OPS", home},
      {"beside a game never saved", {games}, "NEW.OPS", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the TRAVEL set and its nine strips from all three folders, so each case sees only
    // the sets it writes.
    for (const auto& folder : {home, maps, games})
      for (const char* suffix : {".SET", "-T1.BMP", "-T2.BMP", "-T3.BMP", "-U1.BMP", "-U2.BMP", "-U3.BMP", "-M1.BMP",
                                 "-M2.BMP", "-M3.BMP"})
        std::filesystem::remove(folder / (std::string("TRAVEL") + suffix));
    symbol_fixture_options options;
    options.name = "TRAVEL";
    // One complete fixture in each listed folder.
    for (const auto& folder : c.sets) write_symbol_fixture(folder, options);
    // The board and game paths name the folders to search; BOARD.MAP itself is never written.
    map_file_path = path_of(maps / "BOARD.MAP");
    game_file_path = path_of(games / c.game);
    symbol_set_path = WFilePath("TRAVEL.SET");
    const std::size_t dialogs = seam.file_dialogs().size();
    // Only the case that expects the picker queues a cancel; a found set must show no dialog at
    // all.
    if (c.found.empty()) seam.cancel_file();
    EXPECT_EQ(load_symbol_set(), !c.found.empty());
    if (c.found.empty()) {
      EXPECT_EQ(seam.file_dialogs().size(), dialogs + 1);
      EXPECT_EQ(symbol_set_path, WFilePath("TRAVEL.SET"));
    } else {
      EXPECT_EQ(seam.file_dialogs().size(), dialogs);
      EXPECT_EQ(symbol_set_path, path_of(c.found / "TRAVEL.SET"));
      EXPECT_EQ(terrain_symbol_count, 4);
    }
  }
}

// A set chosen in the picker from another folder is loaded together with its strips from that
// folder.
TEST_F(SymbolSetTest, ASetChosenInThePickerLoadsFromItsOwnFolder) {
  symbol_fixture_options options;
  options.name = "ELSEWHERE";
  const symbol_fixture fixture = write_symbol_fixture(home / "sets", options);
  symbol_set_path = WFilePath("ELSEWHERE.SET");
  // Queues the fixture's full path as the picker's answer.
  seam.answer_file(fixture.set_path.text());
  ASSERT_TRUE(load_symbol_set());
  EXPECT_EQ(symbol_set_path, fixture.set_path);
  EXPECT_TRUE(same_contents(loaded_symbol_set, fixture.set));
  EXPECT_FALSE(unit_symbol_bitmaps[2].empty());
}

// A set that cannot be read shows two boxes and then the picker; cancelling fails the load and
// keeps the name, while choosing another loads that one.
TEST_F(SymbolSetTest, AFileThatCannotBeReadAsksForAnother) {
  // A zero-byte file: it is found, but reading it fails.
  std::ofstream(home / "EMPTY.SET", std::ios::binary).flush();
  const symbol_fixture other = write_symbol_fixture(home / "sets");
  const box_list refused = {{"Symbol File Error", "Error Code: Could not open selected file!"},
                            {"LINKED SYM FILE ERROR",
                             "Could not open the .SET file specified\n\rfor this game.  Please select another."}};
  struct row {
    const char* name;
    bool choose_other;
  };
  for (const row r : {row{"cancelled", false}, row{"another chosen", true}}) {
    SCOPED_TRACE(r.name);
    // Clears the globals, so the terrain count checked below comes only from this row's load.
    free_symbol_data();
    const std::size_t before = seam.boxes().size();
    seam.answer(MB::IdOK, WString("Symbol File Error"));
    seam.answer(MB::IdOK, WString("LINKED SYM FILE ERROR"));
    if (r.choose_other) seam.answer_file(other.set_path.text());
    else seam.cancel_file();
    symbol_set_path = WFilePath("EMPTY.SET");
    EXPECT_EQ(load_symbol_set(), r.choose_other);
    EXPECT_EQ(boxes_since(before), refused);
    EXPECT_EQ(symbol_set_path, r.choose_other ? other.set_path : WFilePath("EMPTY.SET"));
    EXPECT_EQ(terrain_symbol_array.size(), r.choose_other ? 4u : 0u);
  }
}

// A version 1 set starts a conversion that asks for a new name through a form; here the conversion
// fails.
TEST_F(SymbolSetTest, AVersionOneSetThatCannotBeConvertedFailsTheLoad) {
  // Named, but without its terrain file: the conversion fails and the set keeps its name.
  std::ofstream(home / "OLD.SET", std::ios::binary) << std::string("\x02\x00\x10", 3);
  // The form handler types a new name and confirms it, as a user would.
  seam.on_form("RenameVersion1FileForm", [](FormDriver& f) {
    f["name_to_edit"].type("NEW");
    f["ok_button"].click();
  });
  seam.answer(MB::IdOK, WString("Symbol File Error"));
  seam.answer(MB::IdOK, WString("Execution message:"));
  symbol_set_path = WFilePath("OLD.SET");
  EXPECT_FALSE(load_symbol_set());
  EXPECT_EQ(boxes_since(0), (box_list{{"Symbol File Error", "Error Code: Could not open V1 terrain symbol file!"},
                                      {"Execution message:", "Ver 1 Symbol Conversion FAILED."}}));
  // The failed conversion leaves the old file in place, the path unchanged and symbol_set_kind at
  // 0.
  EXPECT_TRUE(std::filesystem::exists(home / "OLD.SET"));
  EXPECT_EQ(symbol_set_path, WFilePath("OLD.SET"));
  EXPECT_EQ(symbol_set_kind, 0);
}

// Base pictures carry the set's name with -Z and a one-based zoom; only the zooms that have such a
// file get a bitmap.
TEST_F(SymbolSetTest, BaseBitmapsAreLoadedForTheZoomLevelsThatHaveOne) {
  load_fixture();
  WBitmap picture;
  ASSERT_TRUE(picture.create(64, 40));
  picture.fill(WColor(10, 120, 30));
  // Saved as -Z2, so it must land in base_bitmaps[1].
  ASSERT_TRUE(picture.save(WFilePath(path_text(home / "TESTSYM-Z2.BMP")), 24));

  symbol_set_path = WFilePath("TESTSYM.SET");
  ASSERT_TRUE(load_symbol_set());
  EXPECT_TRUE(base_bitmaps[0].empty());
  EXPECT_EQ(base_bitmaps[1].size(), (WSize{64, 40}));
  EXPECT_EQ(base_bitmaps[1].pixel(5, 5), WColor(10, 120, 30));
  EXPECT_TRUE(base_bitmaps[2].empty());

  // A picture past the size limit stays empty, and unlike an unreadable one it is reported.
  WBitmap big;
  ASSERT_TRUE(big.create(200, 100));
  ASSERT_TRUE(big.save(WFilePath(path_text(home / "TESTSYM-Z3.BMP")), 24));
  // The limit, 5 × 48 × 48 × 4 = 46080 bytes, matches the largest strip of five 48-pixel cells;
  // the 200 × 100 picture is measured against it and refused.
  WBitmap::set_size_limit(5 * 48 * 48 * 4);  // the largest strip still fits, the picture not
  symbol_set_path = WFilePath("TESTSYM.SET");
  // The refusal shows a Memory Allocation Error box, whose answer is queued here.
  seam.answer(1, "Memory Allocation Error");
  // The load still succeeds: a refused base picture only leaves its bitmap empty.
  ASSERT_TRUE(load_symbol_set());
  EXPECT_FALSE(unit_symbol_bitmaps[2].empty());
  EXPECT_FALSE(base_bitmaps[1].empty());
  EXPECT_TRUE(base_bitmaps[2].empty());
  WBitmap::set_size_limit(std::size_t(512) << 20);
  ASSERT_FALSE(seam.boxes().empty());
  EXPECT_EQ(seam.boxes().back().text,
            "Error Code: Bitmap not loaded: TESTSYM-Z3.BMP (200 x 100 pixels) is larger than one bitmap may be "
            "(46080 bytes).");

  // A set without them empties them.
  std::filesystem::remove(home / "TESTSYM-Z2.BMP");
  std::filesystem::remove(home / "TESTSYM-Z3.BMP");
  ASSERT_TRUE(load_symbol_set());
  for (const WBitmap& bitmap : base_bitmaps) EXPECT_TRUE(bitmap.empty());
}

// free_symbol_data must clear the lists, every info word, all strips and the square sizes.
TEST_F(SymbolSetTest, FreeingReleasesTheWholeSet) {
  load_fixture();
  ASSERT_FALSE(unit_symbol_bitmaps[0].empty());
  free_symbol_data();
  EXPECT_TRUE(terrain_symbol_array.empty());
  EXPECT_TRUE(unit_symbol_array.empty());
  EXPECT_TRUE(mask_symbol_array.empty());
  for (std::int32_t entry : symbol_set_info) EXPECT_EQ(entry, 0);
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    EXPECT_TRUE(terrain_symbol_bitmaps[z].empty());
    EXPECT_TRUE(unit_symbol_bitmaps[z].empty());
    EXPECT_TRUE(mask_symbol_bitmaps[z].empty());
    EXPECT_EQ(square_symbol_size(z), 0);
  }
}

// Writes the loaded set through write_symbol_set_file and reads it back; a mask number too large
// for the chosen encoding must write nothing, which leaves the earlier file as it was.
TEST_F(SymbolSetTest, WritingTheLoadedSetRoundTripsAndRefusesWhatDoesNotFit) {
  const symbol_fixture fixture = load_fixture();
  const WFilePath copy(path_text(home / "COPY.SET"));
  ASSERT_TRUE(write_symbol_set_file(copy, mask_numbers_in_numbers));
  symbol_set_state read;
  ASSERT_TRUE(read_symbol_set_file(copy, read));
  EXPECT_TRUE(same_contents(read, fixture.set));

  // A mask number past one byte cannot go into a 253 set: nothing is written.
  unit_symbol_array[0].mask = 300;
  // 300 exceeds 255, so the byte form refuses and the file keeps the original mask.
  EXPECT_FALSE(write_symbol_set_file(copy, mask_numbers_in_bytes));
  ASSERT_TRUE(read_symbol_set_file(copy, read));
  EXPECT_EQ(read.units[0].mask, fixture.set.units[0].mask);
  // The number form holds 300 as {1, 50}, since 1 × 250 + 50 = 300.
  EXPECT_TRUE(write_symbol_set_file(copy, mask_numbers_in_numbers));
  ASSERT_TRUE(read_symbol_set_file(copy, read));
  EXPECT_EQ(read.units[0].mask, 300);
}

// ---- the .SDX ------------------------------------------------------------------------

TEST_F(SymbolSetTest, TheSdxGivesTheUnitOrderOrTheFirstBadNumber) {
  // read_sdx_unit_order skips `terrain` lines, then reads one number per unit, and order[k] is the
  // number on unit line k minus one. On a bad number it reports that number and its zero-based
  // unit position.
  struct row {
    const char* name;
    std::string text;
    int terrain, units;
    std::vector<int> order;  // empty: refused
    int bad_number, bad_position;
  };
  // A piece holds at most 19 characters, so the line end after these 19 is read as an empty line
  // worth 0 at unit position 1. With 19 spaces and a 2, the spaces fill the terrain line and the 2
  // begins the units.
  const std::string nineteen = std::string(18, '0') + "2";  // 19 characters
  const row rows[] = {
      {"2 1 3 swaps the first two", "1\n2\n2\n1\n3\n", 2, 3, {1, 0, 2}, 0, 0},
      {"identity", "1\n2\n1\n2\n3\n", 2, 3, {0, 1, 2}, 0, 0},
      {"CR LF line ends", "1\r\n2\r\n3\r\n1\r\n2\r\n", 2, 3, {2, 0, 1}, 0, 0},
      {"white space, signs, trailing text", "9\n  +2\n\t1 x\n3abc", 1, 3, {1, 0, 2}, 0, 0},
      {"no final line end", "1\n2", 0, 2, {0, 1}, 0, 0},
      {"lines past the units are not read", "2\n1\n0\n99\n", 0, 2, {1, 0}, 0, 0},
      {"a zero", "1\n2\n0\n1\n3\n", 2, 3, {}, 0, 0},
      {"above the count", "1\n2\n2\n4\n3\n", 2, 3, {}, 4, 1},
      {"negative", "1\n2\n-2\n1\n3\n", 2, 3, {}, -2, 0},
      {"not a number", "1\n2\n2\nx\n3\n", 2, 3, {}, 0, 1},
      {"a line short", "1\n2\n2\n1\n", 2, 3, {}, 0, 2},
      {"huge number", "1\n99999999999999\n", 0, 2, {}, INT_MAX, 1},
      // A line of more than 19 characters is read as two lines.
      {"long line", std::string(19, ' ') + "2\n1\n", 1, 2, {1, 0}, 0, 0},
      {"nineteen characters and a line end", nineteen + "\n1\n", 0, 2, {}, 0, 1},
      {"no units", "", 3, 0, {}, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const sdx_unit_order sdx = read_sdx_unit_order(r.text, r.terrain, r.units);
    // With no units an empty order is accepted; otherwise an empty expected order means the file
    // is refused.
    const bool refused = r.order.empty() && r.units > 0;
    EXPECT_EQ(sdx.ok, !refused);
    EXPECT_EQ(sdx.order, r.order);
    if (refused) {
      EXPECT_EQ(sdx.bad_number, r.bad_number);
      EXPECT_EQ(sdx.bad_position, r.bad_position);
    }
  }
}

// sdx_read_limit bounds how many bytes of an SDX are read; with every line at its longest, reading
// only that many bytes must give the same order as reading a mebibyte more.
TEST_F(SymbolSetTest, TheSdxIsReadNoFurtherThanItsLinesCanGo) {
  EXPECT_EQ(sdx_read_limit(0, 0), 0u);
  // Every line as long as one piece can be: 18 characters and CR LF.
  std::string text;
  const int terrain = 7, units = 9;
  // Right-aligns a number in 18 characters and ends the line with CR LF.
  auto line = [](int number) {
    std::string digits = std::to_string(number);
    return std::string(18 - digits.size(), ' ') + digits + "\r\n";
  };
  for (int k = 0; k < terrain; ++k) text += line(k + 1);
  // The unit lines count down from 9 to 1, so the expected order runs from 8 down to 0.
  for (int k = 0; k < units; ++k) text += line(units - k);
  // Extra text after the lines: the whole read ignores it, and the bounded read never reaches it.
  const std::string tail(1 << 20, '7');
  const std::string head = (text + tail).substr(0, sdx_read_limit(terrain, units));
  const sdx_unit_order whole = read_sdx_unit_order(text + tail, terrain, units);
  const sdx_unit_order bounded = read_sdx_unit_order(head, terrain, units);
  ASSERT_TRUE(whole.ok);
  EXPECT_EQ(bounded.order, whole.order);
  EXPECT_EQ(whole.order, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(SymbolSetTest, LoadingReordersTheUnitsByTheSdx) {
  symbol_fixture_options options;
  options.sdx_unit_lines = {2, 1, 3, 5, 4};
  const symbol_fixture fixture = load_fixture(options);
  const auto& old = fixture.set.units;
  // Only the unit records move; terrain keeps its order, and no box is shown.
  EXPECT_TRUE(same_symbols(unit_symbol_array, {old[1], old[0], old[2], old[4], old[3]}));
  // The strips stay as they are: each record keeps its rectangle.
  EXPECT_EQ(unit_symbol_bitmaps[1].pixel(unit_symbol_array[0].left[1], 0), fixture_unit_color(1));
  EXPECT_TRUE(same_symbols(terrain_symbol_array, fixture.set.terrain));
  EXPECT_TRUE(seam.boxes().empty());
}

// For a bad SDX the loader shows three boxes of numbers and then an error box, and it keeps the
// units in file order with the set still current.
TEST_F(SymbolSetTest, ABadSdxShowsTheNumbersAndTheSetKeepsItsOrder) {
  struct row {
    const char* name;
    std::vector<int> lines;
    const char* index;
    const char* position;
  };
  // The index shown is the line's number minus one: a 0 shows -1 at position 0, a 6 shows 5 at
  // position 2, and a missing third line reads as 0 and shows -1 at position 2.
  const row rows[] = {
      {"zero", {0, 2, 3, 4, 5}, "-1", "0"},
      {"above the count", {1, 2, 6, 4, 5}, "5", "2"},
      {"too few lines", {2, 1}, "-1", "2"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    symbol_fixture_options options;
    options.sdx_unit_lines = r.lines;
    const std::size_t before = seam.boxes().size();
    // One answer for each box the bad SDX shows, keyed by caption.
    for (const char* caption : {"SDX Index=", "num_symbols=", "i=", "Symbol File Error"})
      seam.answer(MB::IdOK, WString(caption));
    const symbol_fixture fixture = load_fixture(options);
    EXPECT_EQ(boxes_since(before),
              (box_list{{"SDX Index=", r.index},
                        {"num_symbols=", "5"},
                        {"i=", r.position},
                        {"Symbol File Error",
                         "Error Code: Piece SDX index out or bounds.  The SDX file is probably corrupted.  "
                         "Aborting operation!"}}));
    EXPECT_TRUE(same_symbols(unit_symbol_array, fixture.set.units));
    EXPECT_EQ(symbol_set_kind, symbol_set_current);
  }
}

// Adds a small game of classes, players and stack definitions whose symbol numbers
// apply_symbol_index_file may renumber.
class OldGameTest : public SymbolSetTest {
 protected:
  // A class with a display symbol and a hidden symbol; a card class gets card_value_kind as its
  // first value kind.
  static class_struct a_class(std::int32_t symbol, std::int32_t hidden, bool card = false) {
    class_struct c{};
    c.symbol = symbol;
    c.hidden_symbol = hidden;
    if (card) c.value_kinds[0] = card_value_kind;
    return c;
  }
  // The name is copied with strcpy, so callers pass short literals.
  static player_struct a_player(const char* name, std::int32_t stack_symbol) {
    player_struct p{};
    std::strcpy(p.name, name);
    p.default_stack_symbol = stack_symbol;
    return p;
  }
  // Five classes ending with class_end, three players of which the last has no name, and three
  // stack definitions, mixing real symbol numbers with the 30000 and 30001 marks.
  void make_game() {
    class_array = {a_class(4, no_hidden_symbol), a_class(2, 0), a_class(4, 1, true), a_class(1, 5),
                   a_class(class_end, 0)};
    player_array = {a_player("Red", 4), a_player("Blue", 30001), a_player("", 4)};
    stack_def_array = {{4, 30000, {2, 2, 2}, 200}, {0, 3, {2, 2, 2}, 0}, {30000, 30000, {2, 2, 2}, 200}};
  }
  // Flattens every symbol reference in a fixed order: each class's display and hidden symbol, each
  // player's default stack symbol, then each stack definition's stack symbol, which gives 16
  // values for make_game.
  std::vector<std::int32_t> references() const {
    std::vector<std::int32_t> all;
    for (const class_struct& c : class_array) {
      all.push_back(c.symbol);
      all.push_back(c.hidden_symbol);
    }
    for (const player_struct& p : player_array) all.push_back(p.default_stack_symbol);
    for (const stack_def_struct& d : stack_def_array) all.push_back(d.stack_symbol);
    return all;
  }
  // Four terrain lines, 1 to 4, for the fixture's four terrain symbols, then the given unit lines,
  // all into TESTSYM.SDX.
  void write_sdx(const std::vector<int>& unit_lines) {
    std::ofstream sdx(home / "TESTSYM.SDX", std::ios::binary);
    for (int k = 0; k < 4; ++k) sdx << k + 1 << "\n";
    for (int number : unit_lines) sdx << number << "\n";
  }
};

TEST_F(OldGameTest, AnOldGameIsRenumberedByTheSdx) {
  symbol_fixture_options options;
  options.unit_count = 6;
  // Six units, so that all six SDX unit lines are in range.
  load_fixture(options);
  struct row {
    const char* name;
    std::int32_t version;
    std::vector<int> unit_lines;
    // classes (display, hidden) x 5, players x 3, stack definitions x 3
    std::vector<std::int32_t> expected;
  };
  const row rows[] = {
      // Old numbers 4, 2, 0, 1, 5, 3 move to positions 0 to 5.
      {"version 201",
       201,
       {5, 3, 1, 2, 6, 4},
       {0, 30000, 1, 2, 4, 1, 3, 4, 30000, 0, /**/ 0, 30001, 4, /**/ 0, 2, 30000}},
      {"version 202 keeps everything",
       202,
       {5, 3, 1, 2, 6, 4},
       {4, 30000, 2, 0, 4, 1, 1, 5, 30000, 0, /**/ 4, 30001, 4, /**/ 4, 0, 30000}},
      // Only old number 4 stands on a line: everything else keeps its value.
      {"numbers on no line stay",
       201,
       {0, 5, 99, -3},
       {1, 30000, 2, 0, 4, 1, 1, 5, 30000, 0, /**/ 1, 30001, 4, /**/ 1, 0, 30000}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    make_game();
    write_sdx(r.unit_lines);
    // Version 201 is renumbered; version 202 leaves every reference as make_game set it.
    game_version = r.version;
    apply_symbol_index_file();
    EXPECT_EQ(references(), r.expected);
  }
  EXPECT_TRUE(seam.boxes().empty());
}

// Numbers equal to the marks stay as they are, even when an SDX line names them as old symbols.
TEST_F(OldGameTest, TheMarksOfNoSymbolAreNeverRenumbered) {
  load_fixture();
  // A set of more than 30,000 units, where the old numbers 30000 and 30001 are symbols too.
  unit_symbol_count = 30002;
  make_game();
  class_array[1].hidden_symbol = 30001;
  // The lines would move old 30000 to 0, old 30001 to 1 and old 4 to 2; only the references to 4
  // move, and the marks stay.
  write_sdx({30001, 30002, 5});
  game_version = 201;
  apply_symbol_index_file();
  EXPECT_EQ(references(),
            (std::vector<std::int32_t>{2, 30000, 2, 30001, 4, 1, 1, 5, 30000, 0, /**/ 2, 30001, 4, /**/ 2, 0, 30000}));
}

TEST_F(OldGameTest, WithoutAnSdxNothingChanges) {
  symbol_fixture_options options;
  options.write_sdx = false;
  load_fixture(options);
  make_game();
  const std::vector<std::int32_t> before = references();
  // Even an old version keeps every reference when no SDX exists.
  game_version = 150;
  apply_symbol_index_file();
  EXPECT_EQ(references(), before);
  EXPECT_TRUE(seam.boxes().empty());
}

// ---- what drawing may trust ----------------------------------------------------------

TEST_F(SymbolSetTest, MaskNumbersAndRectanglesAreCheckedBeforeUse) {
  // mask_symbol_of maps the mask numbers 1 to mask_symbol_count to the mask records and returns
  // null for 0 and for any number outside that range; strip_rect clips a rectangle to its strip.
  load_fixture();
  ASSERT_EQ(mask_symbol_count, 2);
  struct mask_row {
    std::int32_t mask;
    int expected;  // index into the masks, -1 none
  };
  // With 2 masks: 1 → masks[0], 2 → masks[1], while 0, 3, -1 and both int extremes → none.
  for (const mask_row r : {mask_row{0, -1}, mask_row{1, 0}, mask_row{2, 1}, mask_row{3, -1}, mask_row{-1, -1},
                           mask_row{INT_MAX, -1}, mask_row{INT_MIN, -1}}) {
    symbol_struct symbol{};
    symbol.mask = r.mask;
    const symbol_struct* mask = mask_symbol_of(symbol);
    EXPECT_EQ(mask, r.expected < 0 ? nullptr : &mask_symbol_array[r.expected]) << "mask " << r.mask;
  }

  WBitmap strip;
  ASSERT_TRUE(strip.create(64, 16));
  struct rect_row {
    const char* name;
    std::int32_t left, top, right, bottom;
    int zoom;
    std::optional<WRect> expected;
  };
  // Results are x, y, width and height after clipping to the 64 × 16 strip. 56 to 80 keeps 56 to
  // 63, a width of 8; -5 to 3 becomes 0 to 3, width 4, and -3 to 2 becomes height 3. A rectangle
  // starting at 64, an inverted one, or a zoom outside 0 to 2 gives none.
  const rect_row rows[] = {
      {"inside", 16, 0, 31, 15, 0, WRect{16, 0, 16, 16}},
      {"over the right edge", 56, 4, 80, 10, 0, WRect{56, 4, 8, 7}},
      {"over the top-left corner", -5, -3, 3, 2, 0, WRect{0, 0, 4, 3}},
      {"past the strip", 64, 0, 70, 15, 0, std::nullopt},
      {"inverted", 20, 0, 10, 15, 0, std::nullopt},
      {"extreme words", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, WRect{0, 0, 64, 16}},
      {"zoom past the levels", 0, 0, 15, 15, 3, std::nullopt},
      {"negative zoom", 0, 0, 15, 15, -1, std::nullopt},
  };
  for (const rect_row& r : rows) {
    SCOPED_TRACE(r.name);
    symbol_struct symbol{};
    // An out-of-range zoom still places a valid rectangle at zoom 0, so only the zoom check can
    // refuse it.
    const int z = r.zoom >= 0 && r.zoom < 3 ? r.zoom : 0;
    symbol.left[z] = r.left;
    symbol.top[z] = r.top;
    symbol.right[z] = r.right;
    symbol.bottom[z] = r.bottom;
    EXPECT_EQ(strip_rect(symbol, r.zoom, strip), r.expected);
  }
  // An empty strip refuses any rectangle.
  EXPECT_EQ(strip_rect(terrain_symbol_array[0], 0, WBitmap()), std::nullopt);
}

}  // namespace

// An opening reads the set ahead; the load takes what was read only when it is of the
// file the load found and of the budget in force, and read whole.
TEST_F(SymbolSetTest, ALoadTakesASetReadAheadOfItsFileAndBudgetWhenReadWhole) {
  // load_symbol_set takes a read done ahead only when its path, its budget and its wholeness all
  // match; otherwise the loader reads the file itself.
  load_fixture();
  // The full path that the loader's search finds for the bare name.
  const WFilePath found = find_named_symbol_set("TESTSYM.SET");
  // A byte-identical copy, so only the path differs.
  const WFilePath other = WFilePath((home / "OTHER.SET").string().c_str());
  std::filesystem::copy_file(found.native(), other.native());
  // What was read ahead is marked, to be told from a load in turn.
  auto marked = [](std::uint64_t budget, bool whole) {
    // Reads the file ahead with the given budget, renames the first unit so this read can be told
    // from the loader's own, and reports `whole` as the case says.
    return [budget, whole](const WFilePath& path) {
      symbol_set_reading reading = read_symbol_set_ahead(path, budget);
      EXPECT_TRUE(reading.whole);
      std::strcpy(reading.set.units[0].name, "Read ahead");
      reading.whole = whole;
      return reading;
    };
  };
  struct Case {
    const char* what;
    WFilePath path;
    std::uint64_t budget;
    bool whole;
    bool taken;
  };
  // Only the first case matches on every count: the same file, the budget in force, a whole read.
  // Another file, half the budget or a read marked not whole makes the loader read again.
  const Case cases[] = {
      {"its file and budget", found, picture_budget_in_force(), true, true},
      {"another file", other, picture_budget_in_force(), true, false},
      {"another budget", found, picture_budget_in_force() / 2, true, false},
      {"not read whole", found, picture_budget_in_force(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    symbol_set_read_ahead ahead(c.path, marked(c.budget, c.whole));
    symbol_set_path = WFilePath("TESTSYM.SET");
    ASSERT_TRUE(load_symbol_set({}, &ahead));
    // "Unit 1" is the fixture's name for the first unit, so the name shows which read the loader
    // used.
    EXPECT_EQ(std::string(loaded_symbol_set.units[0].name), c.taken ? "Read ahead" : "Unit 1");
    // The strips load in every case, whichever read supplied the records.
    EXPECT_FALSE(unit_symbol_bitmaps[0].empty());
    EXPECT_FALSE(mask_symbol_bitmaps[2].empty());
  }
}

// A strip far larger than its symbols need is refused with one box, while the strips of the other
// zooms still load.
TEST_F(SymbolSetTest, AStripFarLargerThanItsSymbolsIsRefused) {
  load_fixture();
  // The unit strip of zoom level 0 replaced by a 64-byte file of 134 MB; its symbols
  // reach a few dozen pixels.
  ASSERT_TRUE(write_giant_bmp(home / "TESTSYM-U1.BMP", 5792, 5792));
  symbol_set_path = WFilePath("TESTSYM.SET");
  // Queues the answer to the one box the refusal shows.
  seam.answer(1, "Memory Allocation Error");
  ASSERT_TRUE(load_symbol_set());
  // Only zoom 0's unit strip is left empty, and the load still succeeds.
  EXPECT_TRUE(unit_symbol_bitmaps[0].empty());
  EXPECT_FALSE(unit_symbol_bitmaps[1].empty());
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: Bitmap not loaded: TESTSYM-U1.BMP (5792 x 5792 pixels) is far larger "
                                   "than what it is drawn for.");
}
