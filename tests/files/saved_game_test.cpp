/*
 * Tests the saved-game writer and reader by building game files byte by byte and checking what a
 * read installs, what a write lays down and which boxes each shows. test_game_file keeps each
 * block of a file as its own string, blocks() lays them out for a chosen version and join() closes
 * each with a 254, so a case can change one block or one byte and rebuild the file. Reads go
 * through SavedGameTest::read_game_bytes, which writes the bytes to game_file_path, answers boxes
 * through a local HeadlessDriver and can decode ahead as an opening does. The game lives in shared
 * globals (class_array, piece_array, game_file_path, terrain_symbol_count and others), so
 * spoil_game_state often runs first: a field a read failed to set then shows up as a difference.
 */
#include "files/saved_game.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <utility>

#include "board/board_state.h"
#include "board/status_dots.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/symbol_data.h"
#include "data/turns.h"
#include "extras/extras_services.h"
#include "data/current_files.h"
#include "data/preferences.h"
#include "files/binary_encoding.h"
#include "files/saved_game_bridge.h"
#include "files/saved_game_commands.h"
#include "history/history_services.h"
#include "data/history_walk.h"
#include "history/recorders.h"
#include "platform/driver.h"
#include "platform/wmessagebox.h"
#include "play/play_services.h"
#include "players/players_services.h"
#include "tests/support/disk_full.h"
#include "tests/support/folder_names.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/ui_test.h"

namespace {

// ---- a small game file, written byte by byte as the file format lays it out --------

std::string num2(int n) {
  // Uses the writer's own put_number, so counts and indices come out in exactly the form the
  // reader expects. Other tests splice these into blocks with replace(offset, 2, ...), so they
  // rely on each being two bytes long.
  std::string out;
  put_number(out, n);
  return out;
}

// Each int is cut to one char, so 254 gives the byte 0xFE and 253 gives 0xFD. A value above 255
// would wrap, so callers pass byte values only.
std::string bytes_of(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// A text and its zero byte (no zero when it fills the bound).
std::string text(std::string_view s, std::size_t bound) {
  // The field is cut to `bound` bytes, and a zero is added only when the text is shorter.
  // text("Attack", 15) gives seven bytes, "Attack" and its zero, while a 25-character name under
  // bound 25 gives exactly 25 bytes and no zero. The field is not padded to the bound: its length
  // in the file depends on the text.
  std::string out(s.substr(0, bound));
  if (out.size() < bound) out += '\0';
  return out;
}

// One record of the classes block, in file order: symbol, name, 32 value bytes, 8 kind bytes,
// owner byte, hidden symbol, facing-set byte. The defaults give a plain class with zeroed values
// and kinds.
struct file_class {
  int symbol;
  std::string name;
  int owner = 0;
  int hidden_symbol = 30000;
  int facing_set = 0;
  std::string values = std::string(32, '\0');
  std::string kinds = std::string(8, '\0');
};
// One record of the pieces block. The fixture's unnamed piece at location 63000 is its last
// record, the one EveryArrayEndsWithOneValidEndRecord moves elsewhere to test an array that lacks
// its end record.
struct file_piece {
  std::string name;
  int class_index;
  int location;
  int hidden = 0;
  int flags = 0;
};
// One record of the players block. Only the name and flags byte vary; blocks() writes the same
// password, face file and trailing bytes for every player.
struct file_player {
  std::string name;
  int flags = 0;
};

// The 20 password bytes the program writes for the password "SECRET" of a player whose
// name has that many characters.
std::string scrambled_secret(std::size_t name_length) {
  // The fixture's players are kept aside, because scrambling works in place on player_array[0].
  const std::vector<player_struct> kept = player_array;
  player_array.assign(1, player_struct{});
  std::memcpy(player_array[0].password, "SECRET", 6);
  scramble_player_password(0, static_cast<int>(name_length));
  std::string out(reinterpret_cast<const char*>(player_array[0].password), 20);
  player_array = kept;
  return out;
}
// One record of the pools block. In the fixture, the last pool's piece count of 30000 marks the
// end record; a pool-end test changes it to 3.
struct file_pool {
  std::string name;
  int piece_count;
};
// Five numbers and three colour bytes per record. In CountsOfZeroOrAboveTheLimits the replace
// reckons 13 bytes per record, which holds only while num2 gives two bytes.
struct file_los_terrain {
  int numbers[5];
  std::string colour;
};

// The first byte is the first dot's type, followed by that dot's number and five bytes. Each
// remaining dot, up to status_dot_count, is eight zero bytes. Both status-dot blocks are built
// from this, differing only in the first type, so a reader that takes the wrong block reads the
// wrong type.
std::string dots_block(int first_type) {
  std::string out = bytes_of({first_type}) + num2(2) + bytes_of({12, 3, 2, 3, 4});
  for (int i = 1; i < status_dot_count; ++i) out += std::string(8, '\0');
  return out;
}

// A version-`version` saved game: every block the version has, each as its own bytes so
// that a test can change one and put the file together again.
struct test_game_file {
  // The version blocks() lays out for: the replay length, line-of-sight cell size, drawing options
  // and second status-dots block all depend on it.
  int version = game_version_current;
  // At -1 the head bytes come from `version`: 209 gives hi 2 and lo 9. Setting them lets a file
  // claim a version whose layout blocks() does not know, as ALaterVersionIsReadAfterANotice does
  // with 3 and 0 over the current layout.
  int version_hi = -1, version_lo = -1;  // other version bytes than version's own
  std::string board_path = "/games/test/TEST.MAP";
  // Two real classes and the end record. The first has value byte 5 at index 3 and kind 1. The
  // second has owner 200, hidden symbol 3 and values beginning "CAV". The symbol 30000 with an
  // empty name closes the array.
  std::vector<file_class> classes = {
      {1, "Foot", 0, 30000, 1, std::string(3, '\0') + '\5' + std::string(28, '\0'), std::string("\1") + std::string(7, '\0')},
      {2, "Horse", 200, 3, 0, std::string("CAV") + std::string(29, '\0'), std::string("\2") + std::string(7, '\0')},
      {30000, "", 0, 30000, 0},
  };
  // The second piece is hidden with flags 4. The unnamed last record is the end record.
  std::vector<file_piece> pieces = {{"P1", 0, 10}, {"P2", 1, 11, 1, 4}, {"", 0, 63000}};
  // The player list ends with an empty name. EveryArrayEndsWithOneValidEndRecord shows the reader
  // stops the players at the first empty name.
  std::vector<file_player> players = {{"GameMaster"}, {"Red", 1}, {""}};
  // Ends with 254, the history's end mark. ADamagedHistoryIsRefusedWithTheReplayLabel drops that
  // last byte and uses the rest as a header, then appends damaged records that begin with 253.
  std::string history = bytes_of({0, 3, 0, 0, 0, 10, 0, 0, 1, 0, 11, 1, 0, 0, 252, 0, 0, 0, 3, 254});
  std::vector<file_pool> pools = {{"Pool A", 0}, {"", 30000}};
  // A count of 2, then two nine-byte records: a number, a number, three bytes, a number. The
  // stack-definition end cases replace the first number of a record, at offset 2 for the first and
  // 2 + 9 for the second; 30000 there ends the array.
  std::string stack_defs = num2(2) + num2(5) + num2(30000) + bytes_of({2, 3, 4}) + num2(200) + num2(30000) +
                           num2(30000) + bytes_of({2, 2, 2}) + num2(200);
  // A count byte of 2, then the set "Sides" with seven bytes, then eight zero bytes as the second
  // set: an empty name and seven zeros. A case setting the byte at 1 + 6 + 7 + 1 puts the last set
  // in use.
  std::string facing_sets = bytes_of({2}) + text("Sides", 25) + bytes_of({1, 2, 3, 4, 5, 6, 7}) + std::string(1 + 7, '\0');
  // A byte, then a count of 2 at offset 1, then two-number records. The second record's first
  // number, at offset 1 + 2 + 4, is 30000, read as the end record's from_class.
  std::string flip_defs = bytes_of({1}) + num2(2) + num2(0) + num2(1) + num2(30000) + num2(0);
  // Slots of up to 50 bytes each. The empty last slot is the end slot the reader requires.
  std::vector<std::string> turn_names = {"Set-up", "Turn 1", ""};
  std::vector<file_los_terrain> terrains = {{{5, 1, 2, 30, 60}, bytes_of({1, 2, 3})}, {{7, 0, 4, 20, 50}, bytes_of({4, 5, 6})}};
  // Stored as a bare name and its zero. NamesHoldingTheByte254ReadWhole puts a 254 in it to show
  // the zero, not a 254 inside a name, ends the field.
  std::string card_set = "CARDS";
  // One owner byte per pool. Extra bytes beyond the pools are read and ignored.
  std::string pool_owners = bytes_of({1});
  // Without folder or extension, as the writer stores it. The reader puts the set beside the game
  // file and adds ".IPX".
  std::string info_page = "RULES";  // the set's name without folder and extension
  std::string alliances = num2(2) + num2(1) + num2(0) + num2(1) + num2(1) + num2(1) + num2(0);
  // The first type byte of the second status-dots block. EveryOlderVersionReadsWithItsOwnLayout
  // sets it to 5 so that a 1 or a 5 in status_dots[0] shows which block the reader kept.
  int second_dots_type = 1;

  // Indexed by the block constants, so b[block_pieces] is the pieces block and b[0] stays empty.
  // For versions before game_version_second_status_dots the last slot is popped, so join writes
  // one block fewer. The replay length, the cell size and units in the line-of-sight block, and
  // the last drawing byte also depend on the version.
  std::vector<std::string> blocks() const {
    std::vector<std::string> b(game_block_count + 1);  // b[0] unused
    const int hi = version_hi >= 0 ? version_hi : version / 100;
    const int lo = version_lo >= 0 ? version_lo : version % 100;
    // Every file opens with 253, the two version bytes and the board path with its zero. For 209
    // this is 253, 2, 9, which AnEmptyGameWritesOnlyTheEndRecords also expects of the writer.
    b[block_head] = bytes_of({253, hi, lo}) + board_path + '\0';
    b[block_turn] = num2(3);
    b[block_classes] = num2(static_cast<int>(classes.size()));
    for (const file_class& c : classes)
      b[block_classes] += num2(c.symbol) + text(c.name, 25) + c.values + c.kinds + bytes_of({c.owner}) +
                          num2(c.hidden_symbol) + bytes_of({c.facing_set});
    b[block_class_values] = text("Attack", 15) + std::string(7, '\0');
    b[block_pieces] = num2(static_cast<int>(pieces.size()));
    for (const file_piece& p : pieces)
      b[block_pieces] += text(p.name, 25) + num2(p.class_index) + std::string(32, '\7') + std::string(8, '\1') +
                         bytes_of({p.hidden}) + num2(9) + num2(p.location) + bytes_of({p.flags, 3});
    b[block_piece_values] = text("Strength", 15) + text("Movement Points", 15) + std::string(6, '\0');
    b[block_players] = num2(static_cast<int>(players.size()));
    for (const file_player& p : players)
      b[block_players] += text(p.name, 25) + scrambled_secret(std::min<std::size_t>(p.name.size(), 25)) + bytes_of({1}) + num2(12) +
                          num2(30001) + text("face.bmp", 50) + bytes_of({2, p.flags, 7});
    std::string length;
    // From game_version_long_replay_length the history length is written by put_long; before it,
    // as a num2. The rest of the replay block is the history as it stands.
    if (version >= game_version_long_replay_length) put_long(length, static_cast<std::int64_t>(history.size()));
    else length = num2(static_cast<int>(history.size()));
    b[block_replay] = length + history;
    b[block_pools] = num2(static_cast<int>(pools.size()));
    for (const file_pool& p : pools) b[block_pools] += text(p.name, 25) + bytes_of({0}) + num2(63000) + num2(p.piece_count);
    b[block_stack_defs] = stack_defs;
    b[block_piece_drawing] = bytes_of({3, 1, 2, 0});
    b[block_facing_sets] = facing_sets;
    b[block_view] = bytes_of({9, 5, 2, 2}) + num2(33) + bytes_of({1});
    b[block_flip_defs] = flip_defs;
    b[block_status_dots] = dots_block(1);
    b[block_dice] = bytes_of({1, 0, 3, 10});
    b[block_turn_names] = num2(static_cast<int>(turn_names.size()));
    for (const std::string& t : turn_names) b[block_turn_names] += text(t, 50);
    // Sign, mode, direction; spotter 7; target, radius and range 63001 (-1 written for none).
    b[block_line_of_sight] = bytes_of({1, 2}) + num2(4) + bytes_of({0, 0, 0, 7}) + bytes_of({0, 0, 246, 25}) +
                             bytes_of({0, 0, 246, 25}) + bytes_of({0, 0, 246, 25}) + bytes_of({1}) + num2(90) +
                             text("3 meters", 20) + bytes_of({0}) + num2(5);
    // The cell size (100) and ten bytes of units ("yards" and five zeros) exist only from
    // game_version_los_cell_size. Older versions read with no cell size, as
    // EveryOlderVersionReadsWithItsOwnLayout expects.
    if (version >= game_version_los_cell_size) b[block_line_of_sight] += num2(100) + std::string("yards") + std::string(5, '\0');
    // The terrain count comes after all the fixed fields, so it sits 2 + 13 × n bytes before the
    // block's end.
    b[block_line_of_sight] += num2(static_cast<int>(terrains.size()));
    for (const file_los_terrain& t : terrains) {
      for (int n : t.numbers) b[block_line_of_sight] += num2(n);
      b[block_line_of_sight] += t.colour;
    }
    b[block_elevation] = bytes_of({1, 2});
    b[block_card_set] = card_set + '\0';
    b[block_pool_owners] = pool_owners;
    b[block_los_when_moving] = bytes_of({1});
    b[block_combat_reveal] = bytes_of({1});
    b[block_info_page_set] = info_page + '\0';
    b[block_info_box_sizes] = num2(100) + num2(200);
    b[block_alliances] = alliances;
    b[block_drawing_options] = bytes_of({1, 0, 1, 0, 3, 103, 203});
    // The drawing options gain a byte at the cell-size version. Older files read with the grid
    // display the board had, 2 in EveryOlderVersionReadsWithItsOwnLayout.
    if (version >= game_version_los_cell_size) b[block_drawing_options] += bytes_of({1});
    if (version >= game_version_second_status_dots) b[block_status_dots_again] = dots_block(second_dots_type);
    else b.pop_back();
    return b;
  }

  // Blocks from index 1 on, each followed by 254, including the last. A file built here therefore
  // always ends in 254.
  static std::string join(const std::vector<std::string>& blocks) {
    std::string out;
    for (std::size_t k = 1; k < blocks.size(); ++k) out += blocks[k] + '\xFE';
    return out;
  }
  std::string bytes() const { return join(blocks()); }

  // Where the 254 after a block stands.
  std::size_t end_of(int block) const {
    const std::vector<std::string> b = blocks();
    std::size_t at = 0;
    for (int k = 1; k <= block; ++k) at += b[static_cast<std::size_t>(k)].size() + 1;
    return at - 1;
  }
};

// The blocks a decode of the bytes reads.
int head_blocks(const std::string& bytes) {
  saved_game_contents contents;
  std::vector<game_read_report> reports;
  decode_game_file(bytes, 6, contents, reports);
  return contents.blocks_read;
}

// A 25-character name fills its field with no zero, so strnlen stops at n instead of running into
// the next field.
std::string name_of(const char* field, std::size_t n) { return std::string(field, strnlen(field, n)); }

// Gives the game in memory other values everywhere a read must put its own.
void spoil_game_state() {
  reset_game_data();
  game_turn = 77;
  status_dots = {};
  status_dots[3].type = 9;
  los_mode = -9;
  los_spotter_hex = 999;
  los_elevation_text = "old";
  los_hex_size = 1;
  los_terrain_array.assign(1, los_terrain_struct{9, 9, 9, 9, 9, {9, 9, 9}});
  info_box_sizes[0] = info_box_sizes[1] = 1;
  grid_display = 2;
  card_set_path = WFilePath("/old/CARDS");
  use_elevations = 0;
  player_logged_in = 0;
}

// The SetUp board is 100 × 100, so hex_count is 10000 and a line-of-sight cell number of 10000 or
// more reads as none. NoneIsWrittenAs63001 probes exactly that edge. terrain_symbol_count starts
// at 2, which sets how many default line-of-sight terrain records an older file gets.
class SavedGameTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    game_file_path = WFilePath((home / "TEST.OPS").string().c_str());
    map_file_path = WFilePath("/games/test/TEST.MAP");
    map_version = 2;
    terrain_symbol_count = 2;
    reset_game_data();
    // The board the games are read onto: line-of-sight cells beyond it read as none.
    map_columns = 100;
    map_rows = 100;
    hex_count = 10000;
  }
  std::filesystem::path game_path() const { return game_file_path.native(); }

  // Reads the bytes as the game file, answering every box; the boxes shown.
  // With read_ahead, the file is read and decoded ahead, as an opening does, before the
  // set is known (terrain_symbol_count 0 meanwhile).
  int read_game_bytes(const std::string& bytes, std::vector<BoxRecord>* boxes = nullptr, int answers = 4,
                      bool read_ahead = false) {
    write_bytes(game_path(), bytes);
    HeadlessDriver local;
    for (int i = 0; i < answers; ++i) local.answer(WMessageBox::IdOK);
    set_ui_driver(&local);
    std::optional<game_read_ahead> ahead;
    if (read_ahead) {
      // std::exchange gives back the set's count, so the restore on the next lines uses the value
      // the case chose.
      const int set_terrains = std::exchange(terrain_symbol_count, 0);
      ahead.emplace(game_file_path, decode_game_file_ahead);
      terrain_symbol_count = set_terrains;
    }
    const int result = read_game_file(ahead ? &*ahead : nullptr);
    set_ui_driver(&seam);
    if (boxes) *boxes = local.boxes();
    return result;
  }

  // Reads a file that must read without any box.
  void read_cleanly(const std::string& bytes) {
    std::vector<BoxRecord> boxes;
    ASSERT_EQ(read_game_bytes(bytes, &boxes), 1);
    for (const BoxRecord& box : boxes) ADD_FAILURE() << "box " << box.caption << ": " << box.text;
  }
};

// ---- whole games ---------------------------------------------------------------------

TEST_F(SavedGameTest, FixtureGameWrittenAndReadBackGivesIdenticalRecords) {
  // Six terrain symbols, so the fixture's line-of-sight records are kept as made rather than
  // padded.
  terrain_symbol_count = 6;
  make_test_game();
  card_set_path = WFilePath("/games/cards/DECKS");
  info_page_set_path = game_file_path;
  info_page_set_path.set_file_name("RULES.IPX");
  // game_record_dump covers the game's records in memory. It is taken before the write, compared
  // after it to show writing changes nothing, and compared again after a spoiled state is read
  // back.
  const std::string before = game_record_dump();
  ASSERT_EQ(game_changed, 1);

  ASSERT_EQ(write_game_file(), 1);
  EXPECT_EQ(game_changed, 0);
  EXPECT_EQ(game_record_dump(), before) << "writing changed the game in memory";

  spoil_game_state();
  read_cleanly(read_bytes(game_path()));
  EXPECT_EQ(game_record_dump(), before);
  // The writer stamps the current version, 209 here, whatever the game was read from.
  EXPECT_EQ(game_version, 209);
  EXPECT_EQ(player_record_count, 3);

  // What the fixture promises is there.
  EXPECT_EQ(piece_count, 9);
  // The fixture's fifth class is a free slot. The round trip must keep it in its place rather than
  // drop it, or every later class index would shift.
  EXPECT_EQ(class_array[4].symbol, class_free);
  EXPECT_EQ(std::count_if(piece_array.begin(), piece_array.end(), [](const piece_struct& p) { return p.hidden != 0; }), 2);
  EXPECT_EQ(std::count_if(piece_array.begin(), piece_array.end(), [](const piece_struct& p) { return p.flags & flag_in_pool; }), 2);
}

TEST_F(SavedGameTest, ReadingAFileAndWritingItAgainGivesTheSameBytes) {
  // The file read is the one test_game_file builds for the current version, so its passwords and
  // every other byte are already what the writer produces.
  const test_game_file file;
  read_cleanly(file.bytes());
  ASSERT_EQ(write_game_file(), 1);
  const std::string written = read_bytes(game_path());
  ASSERT_EQ(written.size(), file.bytes().size());
  const std::vector<std::string> blocks = file.blocks();
  std::size_t at = 0;
  // Compared block by block, each with its closing 254, so a difference names its block instead of
  // only an offset.
  for (int k = 1; k <= game_block_count; ++k) {
    const std::size_t n = blocks[static_cast<std::size_t>(k)].size() + 1;
    EXPECT_EQ(written.substr(at, n), blocks[static_cast<std::size_t>(k)] + '\xFE') << "block " << k;
    at += n;
  }
}

TEST_F(SavedGameTest, TheLargestGameRoundTrips) {
  terrain_symbol_count = 6;
  // The largest options fill the class array to max_classes plus the end record and the pieces to
  // max_pieces, so the counts at the limits must round-trip.
  make_test_game(largest_test_game_options());
  ASSERT_EQ(class_array.size(), std::size_t{max_classes + 1});
  ASSERT_EQ(piece_count, max_pieces);
  const std::string before = game_record_dump();
  ASSERT_EQ(write_game_file(), 1);
  spoil_game_state();
  read_cleanly(read_bytes(game_path()));
  EXPECT_TRUE(game_record_dump() == before);
}

TEST_F(SavedGameTest, ClassAndPieceRecordsReadBackByteForByteWithNamesOfEveryLength) {
  // Enough records for several of the batches the reader makes them in, each name with its
  // end at another place (none at all for 25 characters), of bytes with the high bit set or
  // just above zero, which a word-wide search for the end must not take for it. The records
  // read are compared whole, padding included: they must be what value-initialised records
  // given the same fields are, as the game's own arrays are made.
  terrain_symbol_count = 6;
  test_game_options options;
  options.extra_classes = 700;
  options.extra_pieces = 900;
  make_test_game(options);
  // Lengths run 0 to 25 across records. The pattern cycles 0x80, 0xFF, 0x01 by (i + seed) % 3, so
  // no name byte is zero and the field's zero, when present, is the first zero in it.
  auto name_of_length = [](char (&field)[26], std::size_t length, std::size_t seed) {
    std::memset(field, 0, sizeof field);
    for (std::size_t i = 0; i < length; ++i) field[i] = static_cast<char>((i + seed) % 3 == 0 ? 0x80 : (i + seed) % 3 == 1 ? 0xFF : 0x01);
  };
  // What follows a name in the file is no zero either: a value byte, a class index's
  // high digit.
  for (std::size_t i = 0; i + 1 < class_array.size(); ++i) {
    name_of_length(class_array[i].name, i % 26, i);
    // A nonzero first value byte follows each class name, so the end of a 25-character name is
    // never followed by a zero.
    class_array[i].values[0][0] = 0xAB;
  }
  for (std::size_t i = 0; i + 1 < piece_array.size(); ++i) {
    name_of_length(piece_array[i].name, (i * 7) % 26, i);
    // Indices from 250 to 649 have a nonzero byte where a search past the name would look.
    piece_array[i].class_index = 250 + static_cast<std::int32_t>(i % 400);
  }
  const std::vector<class_struct> classes = class_array;
  const std::vector<piece_struct> pieces = piece_array;

  saved_game_contents read;
  std::vector<game_read_report> reports;
  // Decoding straight from game_file_bytes of the current game checks the decoder's records
  // without the install step.
  ASSERT_EQ(decode_game_file(game_file_bytes(current_game()), 6, read, reports), game_read_outcome::read);
  EXPECT_TRUE(reports.empty());
  ASSERT_EQ(read.classes.size(), classes.size());
  ASSERT_EQ(read.pieces.size(), pieces.size());
  for (std::size_t i = 0; i < classes.size(); ++i)
    EXPECT_EQ(std::memcmp(&read.classes[i], &classes[i], sizeof(class_struct)), 0) << "class " << i;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    EXPECT_EQ(std::memcmp(&read.pieces[i], &pieces[i], sizeof(piece_struct)), 0) << "piece " << i;
}

// A game read tells whether any of its classes or pieces is a card, so that an opening
// need not look through tens of thousands of records for one: a card class or a card
// piece alone, the first or the last, says it may hold cards.
TEST_F(SavedGameTest, AGameReadTellsWhetherAnyClassOrPieceIsACard) {
  terrain_symbol_count = 6;
  struct Case {
    const char* what;
    bool card_class, first, expected;
  };
  for (const Case& c : {Case{"no card", false, false, false}, Case{"the first class", true, true, true},
                        Case{"the last class", true, false, true}, Case{"the first piece", false, true, true},
                        Case{"the last piece", false, false, true}}) {
    make_test_game({});
    if (c.expected) {
      // The last class before the end record and the last piece before it: the end records
      // themselves are not what is marked.
      const std::size_t classes = class_array.size() - 1, pieces = static_cast<std::size_t>(piece_count);
      // Only the first value kind of one record is set to card_value_kind, so a read that stops
      // looking early, or starts late, misses it.
      if (c.card_class) class_array[c.first ? 0 : classes - 1].value_kinds[0] = card_value_kind;
      else piece_array[c.first ? 0 : pieces - 1].value_kinds[0] = card_value_kind;
    }
    saved_game_contents read;
    std::vector<game_read_report> reports;
    ASSERT_EQ(decode_game_file(game_file_bytes(current_game()), 6, read, reports), game_read_outcome::read) << c.what;
    EXPECT_EQ(read.may_hold_cards, c.expected) << c.what;
  }
}

// A history begun when the piece array held only its first `pieces` records (and the end
// record): it covers those and nothing after them.
void start_history_over_first(int pieces) {
  std::vector<piece_struct> whole = piece_array;
  const std::int32_t count = piece_count;
  piece_array.assign(whole.begin(), whole.begin() + pieces);
  piece_array.push_back(whole[static_cast<std::size_t>(count)]);
  piece_count = pieces;
  start_history();
  piece_array = std::move(whole);
  piece_count = count;
}

// A free piece record is written in its place, as a free record with what it held, so
// that the reopened game holds every piece where the session held it; only the free
// records at the array's end past all that the history covers are left out (nothing can
// bring a piece back into them), the end record moving down.
TEST_F(SavedGameTest, FreePieceRecordsAreLeftOutOnlyAtTheEndPastAllTheHistoryCovers) {
  struct free_case {
    const char* what;
    int freed;    // of the records 0, 1 and 2
    int covered;  // the records the history began over
    bool kept;
  };
  const free_case cases[] = {
      {"between pieces, named by the history", 1, 3, true},
      {"between pieces, past all the history covers", 1, 1, true},
      {"at the end, named by the history", 2, 3, true},
      {"at the end, past all the history covers", 2, 1, false},
  };
  for (const free_case& c : cases) {
    SCOPED_TRACE(c.what);
    make_test_game();
    // Three pieces, then a value-initialised record made the end record: piece_count 3 and four
    // records.
    piece_array.resize(3);
    piece_array.push_back(piece_struct{});
    piece_array.back().location = location_end;
    piece_count = 3;
    start_history_over_first(c.covered);
    // The record is freed after the history began. Whether the history covers it decides, in the
    // last case only, whether the writer drops it.
    piece_array[static_cast<std::size_t>(c.freed)].location = location_free;
    std::vector<std::string> names;
    for (int p = 0; p < 3; ++p) names.push_back(name_of(piece_array[static_cast<std::size_t>(p)].name, 25));
    const std::string before = game_record_dump();

    ASSERT_EQ(write_game_file(), 1);
    EXPECT_EQ(game_record_dump(), before) << "the free record stays in memory";

    saved_game_contents contents;
    std::vector<game_read_report> reports;
    ASSERT_EQ(decode_game_file(read_bytes(game_path()), terrain_symbol_count, contents, reports), game_read_outcome::read);
    // Four records means every piece record was kept with the end record. Three means the free
    // last record, past all the history covers, was left out and the end record moved down.
    EXPECT_EQ(contents.pieces.size(), c.kept ? 4u : 3u);

    read_cleanly(read_bytes(game_path()));
    // After reading, piece_count is the records kept before the end record: 3, or 2 when the free
    // last record was dropped.
    ASSERT_EQ(piece_count, c.kept ? 3 : 2);
    for (int p = 0; p < piece_count; ++p) {
      EXPECT_EQ(name_of(piece_array[static_cast<std::size_t>(p)].name, 25), names[static_cast<std::size_t>(p)])
          << "in its place, with what it held: " << p;
      EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location == location_free, p == c.freed) << p;
    }
    EXPECT_EQ(piece_array[static_cast<std::size_t>(piece_count)].location, location_end);
  }
}

// The freed record of a pooled piece (its class deleted) keeps its in-pool flag, and the
// game file holds its flags byte as it is: games written before and since hold the same
// bytes.
TEST_F(SavedGameTest, AFreedPooledRecordIsWrittenWithTheFlagsItHad) {
  make_test_game();
  // start_history covers every record, so the writer must keep the freed record in the file rather
  // than drop it.
  start_history();  // the history names every record: the freed one stays in the file
  // A real location and the pool flags are set first, so free_piece_record acts on a pooled piece,
  // and the flags it leaves are what the file must hold.
  piece_array[1].location = 0;
  piece_array[1].flags = flag_in_pool | flag_moved;
  free_piece_record(1);
  ASSERT_EQ(write_game_file(), 1);

  saved_game_contents contents;
  std::vector<game_read_report> reports;
  ASSERT_EQ(decode_game_file(read_bytes(game_path()), terrain_symbol_count, contents, reports), game_read_outcome::read);
  ASSERT_GT(contents.pieces.size(), 1u);
  EXPECT_EQ(contents.pieces[1].location, location_free);
  EXPECT_EQ(contents.pieces[1].flags, flag_in_pool | flag_moved);
}

// A piece past the header's slots, behind a free record: every record before it stays in
// place, the free one included, whether or not the history names the piece.
TEST_F(SavedGameTest, AFreeRecordBeforeALaterPieceKeepsItsPlace) {
  make_test_game();
  piece_array.resize(2);
  piece_array.push_back(piece_struct{});
  piece_array.back().location = location_end;
  piece_count = 2;
  // The history's header has slots for pieces 0 and 1 only, so the records added next lie past it.
  start_history();  // slots for pieces 0 and 1
  // add_piece_from(spare + 1) places the last piece after the spare record, leaving the spare free
  // between the pieces.
  const int spare = add_piece(), last = add_piece_from(spare + 1);  // the spare record stays free
  ASSERT_EQ(spare, 2);
  ASSERT_EQ(last, 3);
  piece_array[static_cast<std::size_t>(last)].location = 5;
  set_record_text(piece_array[static_cast<std::size_t>(last)].name, "Last One", 25);
  const saved_game_contents game = current_game();
  ASSERT_EQ(game.pieces.size(), 5u) << "pieces 0, 1, the free record, the last one and the end record";
  EXPECT_EQ(game.pieces[2].location, location_free);
  EXPECT_EQ(name_of(game.pieces[3].name, 25), "Last One");

  // The history now names the last piece. The free record before it must still be kept, or the
  // last piece would move to index 2.
  record_hidden_change(0, last, 0, 0);  // now the history names the last piece
  const saved_game_contents named = current_game();
  ASSERT_EQ(named.pieces.size(), 5u) << "the free record before it is kept";
  EXPECT_EQ(named.pieces[2].location, location_free);
  EXPECT_EQ(name_of(named.pieces[3].name, 25), "Last One");
}

TEST_F(SavedGameTest, TakingTheGameGivesWhatCopyingGives) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "the free record named by the history" : "named by nothing");
    make_test_game();
    piece_array.resize(4);
    piece_array[1].location = location_free;
    piece_array[3].location = location_end;
    piece_count = 3;
    start_history_over_first(named ? 3 : 1);
    // A copy of piece 0 lies past the end record. Neither copying nor taking must count it as part
    // of the game.
    piece_array.push_back(piece_array[0]);  // past the end record: never part of the game
    const saved_game_contents copied = current_game();
    const std::string copied_bytes = game_file_bytes(copied);
    EXPECT_EQ(piece_array.size(), 5u) << "copying leaves memory as it was";

    // take_current_game may move the game out of memory. The bytes it gives and its history must
    // equal those of the copy made first.
    const saved_game_contents taken = take_current_game();
    EXPECT_EQ(game_file_bytes(taken), copied_bytes);
    EXPECT_EQ(taken.pieces.size(), 4u) << "the record past the end left out, the free one kept in its place";
    EXPECT_EQ(taken.history, copied.history);
    EXPECT_FALSE(copied.history.empty());
  }
}

// ---- the writer's layout -----------------------------------------------------------

TEST_F(SavedGameTest, AnEmptyGameWritesOnlyTheEndRecords) {
  ASSERT_EQ(write_game_file(), 1);
  const std::string bytes = read_bytes(game_path());
  // The offset of the classes block: three head bytes, the board path with its zero, the head's
  // 254, the two-byte turn number and its 254. With the 20-character SetUp path this is 28.
  const std::size_t classes = 3 + map_file_path.text().length() + 1 + 1 + 2 + 1;
  EXPECT_EQ(bytes.substr(0, 3), bytes_of({253, 2, 9}));
  EXPECT_EQ(bytes.substr(3, map_file_path.text().length() + 1), std::string("/games/test/TEST.MAP") + '\0');
  // The count is 1 in the two-byte form, so an empty game writes only the classes' end record,
  // followed by the start of that record.
  EXPECT_EQ(bytes.substr(classes, 4), bytes_of({0, 1, 120, 0})) << "one class record, the end record";

  saved_game_contents contents;
  std::vector<game_read_report> reports;
  // Decoded with no terrain symbols: an empty game needs none.
  ASSERT_EQ(decode_game_file(bytes, 0, contents, reports), game_read_outcome::read);
  EXPECT_EQ(contents.classes.size(), 1u);
  EXPECT_EQ(contents.pieces.size(), 1u);
  EXPECT_EQ(contents.pieces[0].location, location_end);
}

TEST_F(SavedGameTest, TwoPlayersWriteThreeRecordsAndTwoRowsOfTwoFlags) {
  make_test_game();
  ASSERT_EQ(write_game_file(), 1);
  const std::string bytes = read_bytes(game_path());
  const std::string expected_alliances = num2(2) + num2(1) + num2(0) + num2(1) + num2(1) + num2(1) + num2(0) + '\xFE';
  // The drawing bytes of the fixture, with the byte added at the cell-size version and the block's
  // 254. Finding them right after the alliances shows both blocks are where the layout puts them.
  const std::string drawing = bytes_of({1, 1, 0, 1, 4, 104, 200, 1, 254});
  EXPECT_NE(bytes.find(expected_alliances + drawing), std::string::npos);

  saved_game_contents contents;
  std::vector<game_read_report> reports;
  ASSERT_EQ(decode_game_file(bytes, terrain_symbol_count, contents, reports), game_read_outcome::read);
  EXPECT_EQ(contents.players.size(), 3u);
}

TEST_F(SavedGameTest, AHistoryHoldingTheMarksSurvivesAppendSaveAndReloadWhole) {
  // Behind the fixture's move and game-saved records: a comment whose text ends with 253
  // and 254, a value change from -2 (FF FF FF FE) to raw marks, a piece added under a name
  // holding 254, and a hidden-state change by the visitor (player byte 255).
  terrain_symbol_count = 6;
  make_test_game();
  struct Record {
    int code;
    std::string payload;
  };
  // Each payload holds 253 or 254 bytes that must stay data: text ending in 254 and 253, a value
  // written as FF FF FF FE, a name with a 254 in it and a player byte of 255.
  const Record records[] = {
      {7, bytes_of({255, 1}) + num2(4) + bytes_of({'a', 254, 253, 254})},
      {5, bytes_of({0, 'U', 1, 255, 255, 255, 254, 1, 253, 254, 253, 254, 1}) + num2(0)},
      {3, bytes_of({0}) + num2(0) + num2(0) + num2(1) + num2(10) + bytes_of({0, 0}) + "Th\xFErn" + '\0' + "Foot" + '\0'},
      {13, bytes_of({255}) + num2(1) + bytes_of({2, 0})},
  };
  for (const Record& r : records) {
    // append_history_record returns where the record's payload begins, or less than zero when it
    // cannot add one. The payload is then copied in over the space it made.
    const int at = append_history_record(static_cast<int>(r.payload.size()), r.code);
    ASSERT_GE(at, 0);
    std::memcpy(history_buffer.data() + at, r.payload.data(), r.payload.size());
  }
  const std::vector<std::uint8_t> history = history_buffer;

  // Saved whole, its length first.
  ASSERT_EQ(write_game_file(), 1);
  const std::string bytes = read_bytes(game_path());
  std::string length;
  put_long(length, static_cast<std::int64_t>(history.size()));
  // The whole history is saved with its length written by put_long, whatever the bytes inside it.
  EXPECT_NE(bytes.find(length + std::string(history.begin(), history.end()) + '\xFE'), std::string::npos);

  spoil_game_state();
  read_cleanly(bytes);
  EXPECT_EQ(history_buffer, history);

  // Walked record by record, each where it was appended.
  std::vector<int> codes;
  history_walker walk(history_buffer);
  history_record r;
  while (walk.next(r)) codes.push_back(r.code);
  EXPECT_TRUE(walk.at_end());
  // The fixture's two records come first, then the four appended ones in order. The walker splits
  // records by their structure, not at every 254.
  EXPECT_EQ(codes, (std::vector<int>{0, 22, 7, 5, 3, 13}));

  // The next record goes behind the last one, never at a 254 inside a payload.
  EXPECT_EQ(append_history_record(0, 22), static_cast<int>(history.size()) + 1);
  EXPECT_TRUE(std::equal(history.begin(), history.end() - 1, history_buffer.begin()));
  EXPECT_EQ(check_history(history_buffer).records, 7u);
  EXPECT_EQ(check_history(history_buffer).fault, history_fault::none);
}

TEST_F(SavedGameTest, ADamagedHistoryIsRefusedWithTheReplayLabel) {
  const test_game_file whole;
  // The fixture's history without its closing 254. Each case adds records after it and its own end
  // mark.
  const std::string header = whole.history.substr(0, whole.history.size() - 1);
  struct Case {
    const char* what;
    std::string history;
  };
  const Case cases[] = {
      {"a record cut short", header + bytes_of({253, 13, 1, 0, 254})},
      {"a code above 25", header + bytes_of({253, 30, 254})},
      {"a card record of an unknown sub-kind", header + bytes_of({253, 16, 0, 0, 1, 9, 254})},
      {"a text longer than the stream", header + bytes_of({253, 7, 0, 1}) + num2(500) + "abc" + '\xFE'},
      {"a name running past the end", header + bytes_of({253, 3, 0, 0, 1, 0, 0, 0, 1, 0, 10, 0, 0}) + "abc" + '\xFE'},
      {"a record before the header", bytes_of({253, 22, 254})},
      {"the end mark before the last byte", header + bytes_of({254, 253, 22, 254})},
      {"a byte where a record must begin", header + bytes_of({253, 22, 7, 254})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_game_file file;
    file.history = c.history;
    spoil_game_state();
    std::vector<BoxRecord> boxes;
    // A bad history makes the whole read fail with one error box labelled REPLAY.
    EXPECT_EQ(read_game_bytes(file.bytes(), &boxes), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Game File Error");
    EXPECT_EQ(boxes[0].text, "Error Code: REPLAY");
    // The blocks before it stand; the history is a new game's, whole.
    EXPECT_EQ(player_array.size(), 3u);
    EXPECT_EQ(pool_array.size(), 1u);
    EXPECT_EQ(check_history(history_buffer).fault, history_fault::none);
  }
}

TEST_F(SavedGameTest, TheBoardIsNamedByTheConvertedPathWhileTheBoardWasConverted) {
  struct Case {
    int map_version;
    const char* expected;
  };
  // Map version 1 stores converted_board_path. Versions 2 and 213 store map_file_path.
  for (const Case& c : {Case{1, "/games/old/OLD.MAP"}, Case{2, "/games/test/TEST.MAP"}, Case{213, "/games/test/TEST.MAP"}}) {
    map_version = c.map_version;
    converted_board_path = WFilePath("/games/old/OLD.MAP");
    ASSERT_EQ(write_game_file(), 1);
    saved_game_contents contents;
    std::vector<game_read_report> reports;
    ASSERT_EQ(decode_game_file(read_bytes(game_path()), 0, contents, reports), game_read_outcome::read);
    EXPECT_EQ(contents.board_path, c.expected) << "map version " << c.map_version;
  }
}

TEST_F(SavedGameTest, NoneIsWrittenAs63001AndCellsNotOnTheBoardReadAsNone) {
  los_spotter_hex = -1;
  los_target_hex = 17;
  los_area_radius = 63001;
  los_max_range = -1;
  los_elevation_text = "MARK";
  ASSERT_EQ(write_game_file(), 1);
  const std::string bytes = read_bytes(game_path());
  // Four-byte values in a row: spotter none as 63001, target 17, radius and range as 63001. This
  // shows -1 is written as 63001.
  EXPECT_NE(bytes.find(bytes_of({0, 0, 246, 25, 0, 0, 0, 17, 0, 0, 246, 25, 0, 0, 246, 25})), std::string::npos);

  read_cleanly(bytes);
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, 17);
  // The radius was set to 63001 itself and reads back unchanged, while -1 in spotter or range
  // reads back as -1.
  EXPECT_EQ(los_area_radius, 63001) << "the radius is kept as it is";
  EXPECT_EQ(los_max_range, -1);

  // The spotter and target are rewritten in place, so the read sees only that change.
  const std::size_t spotter = bytes.find(bytes_of({0, 0, 246, 25, 0, 0, 0, 17}));
  for (int value : {60000, 59999, 10000, 9999, 0}) {
    for (std::size_t at : {spotter, spotter + 4}) {
      std::string changed = bytes;
      changed.replace(at, 4, bytes_of({0, 0, value >> 8 & 255, value & 255}));
      read_cleanly(changed);
      // hex_count is 10000, so 60000 and 10000 read as -1 while 9999 and 0 read as themselves.
      EXPECT_EQ(at == spotter ? los_spotter_hex : los_target_hex, value >= hex_count ? -1 : value) << value;
    }
  }
}

// ---- writing to disk ---------------------------------------------------------------

TEST_F(SavedGameTest, TheWriterGivesTheGameFileTheExtensionOps) {
  for (const char* name : {"MYGAME.SAV", "MYGAME", "MYGAME.OPS"}) {
    game_file_path = WFilePath((home / name).string().c_str());
    ASSERT_EQ(write_game_file(), 1) << name;
    EXPECT_EQ(game_file_path.extension(), ".OPS");
    EXPECT_EQ(game_file_path.name(), "MYGAME");
    // An extension other than .OPS is replaced, and a missing one is added. No file under the
    // given name is made.
    EXPECT_TRUE(std::filesystem::is_regular_file(home / "MYGAME.OPS"));
    EXPECT_FALSE(std::filesystem::exists(home / "MYGAME.SAV"));
  }
}

TEST_F(SavedGameTest, AFailedSaveIsReportedAndLeavesWhatWasThere) {
  make_test_game();
  // A folder stands where the game file would go, so the save cannot open it.
  std::filesystem::create_directory(home / "FOLDER.OPS");
  write_bytes(home / "FOLDER.OPS" / "inside.txt", "keep");
  game_file_path = WFilePath((home / "FOLDER.OPS").string().c_str());

  seam.answer(WMessageBox::IdOK, WString("Game File Error"));
  EXPECT_EQ(write_game_file(), 0);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            WString("Error Code: Could not open selected file!\n\r" + (home / "FOLDER.OPS").string() + "\n\rIs a directory"));
  EXPECT_EQ(game_changed, 1) << "the game is still not saved";
  EXPECT_TRUE(std::filesystem::is_directory(home / "FOLDER.OPS"));
  EXPECT_EQ(read_bytes(home / "FOLDER.OPS" / "inside.txt"), "keep");
  // Only the folder is left in home: no temporary file from the failed save remains.
  for (const auto& entry : std::filesystem::directory_iterator(home))
    EXPECT_EQ(entry.path().filename(), "FOLDER.OPS") << "left behind: " << entry.path();
}

// A save that fails says which file it could not write and why, in the box of the game
// file's error after its own text; the game file that was there stays as it was.
TEST_F(SavedGameTest, AFailedSaveNamesTheFileAndTheSystemsReason) {
  make_test_game();
  const std::filesystem::path games = home / "games", file = games / "WAR.OPS";
  struct Case {
    const char* name;
    // Runs the given save under the cause. DiskFull and FileSizeLimit hold their condition only
    // for their own scope.
    std::function<void(const std::function<void()>& save)> around;  // runs the save under the cause
    const char* reason;
    bool old_file_stays = true;
  };
  const Case cases[] = {
      {"a full disk", [](const auto& save) { DiskFull full; save(); }, "No space left on device"},
      {"a file larger than the system allows", [](const auto& save) { FileSizeLimit limit(16); save(); },
       "File too large"},
      {"a folder gone", [&](const auto& save) { std::filesystem::remove_all(games); save(); },
       "No such file or directory", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(games);
    write_bytes(file, "the good old file");
    game_file_path = WFilePath(file.string().c_str());
    game_changed = 1;
    seam.answer(WMessageBox::IdOK, WString("Game File Error"));
    const std::size_t boxes = seam.boxes().size();
    // The save's result is checked inside the scope, while the cause still holds.
    c.around([] { EXPECT_EQ(write_game_file(), 0); });
    ASSERT_EQ(seam.boxes().size(), boxes + 1);
    EXPECT_EQ(seam.boxes().back().caption, WString("Game File Error"));
    EXPECT_EQ(seam.boxes().back().text,
              WString("Error Code: Could not open selected file!\n\r" + file.string() + "\n\r" + c.reason));
    EXPECT_EQ(game_changed, 1);
    // When the folder itself is gone there is nothing to keep: the case checks the folder was not
    // recreated.
    if (c.old_file_stays) EXPECT_EQ(read_bytes(file), "the good old file");
    else EXPECT_FALSE(std::filesystem::exists(games));
  }

  // A folder made read-only: the system refuses an ordinary user, and the reason is its own.
  std::filesystem::create_directories(games);
  write_bytes(file, "the good old file");
  game_file_path = WFilePath(file.string().c_str());
  // Run as an ordinary user, because root is not refused by a read-only folder.
  run_as_ordinary_user_and_here([&] {
    seam.answer(WMessageBox::IdOK, WString("Game File Error"));
    const std::size_t boxes = seam.boxes().size();
    {
      ReadOnlyFolder read_only(games);
      EXPECT_EQ(write_game_file(), 0);
    }
    ASSERT_EQ(seam.boxes().size(), boxes + 1);
    EXPECT_EQ(seam.boxes().back().text,
              WString("Error Code: Could not open selected file!\n\r" + file.string() + "\n\rPermission denied"));
    EXPECT_EQ(read_bytes(file), "the good old file");
  }, {home});
}

TEST_F(SavedGameTest, ReadAndWriteEachShowTheProgressWindow) {
  std::vector<WWindow*> owners;
  // The handler is set again before the read, so each run of the progress form records its owner.
  seam.on_modeless("prog_bar", [&owners](FormDriver& form) { owners.push_back(form.form().owner()); });
  ASSERT_EQ(write_game_file(), 1);
  seam.on_modeless("prog_bar", [&owners](FormDriver& form) { owners.push_back(form.form().owner()); });
  ASSERT_EQ(read_game_file(), 1);
  ASSERT_EQ(owners.size(), 2u);
  // Only the writer's owner is checked. The reader's window is only counted.
  EXPECT_EQ(owners[0], nullptr) << "the writer's window has no owner";
}

// ---- reading: opening, versions, notices ---------------------------------------------

TEST_F(SavedGameTest, AFileThatCannotBeOpenedIsReported) {
  // A file that is missing gives one box naming the failure to open, without the system's reason.
  game_file_path = WFilePath((home / "MISSING.OPS").string().c_str());
  seam.answer(WMessageBox::IdOK, WString("Game File Error"));
  EXPECT_EQ(read_game_file(), 0);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: Could not open selected file!");
}

TEST_F(SavedGameTest, AFileNotBeginningWith253IsRefusedWithoutAMessage) {
  // An empty file, a first byte of 1 and a first byte of 252 are all refused without any box.
  for (const std::string& bytes : {std::string(), bytes_of({1, 2, 9, 0, 254}), bytes_of({252, 2, 9, 0, 254})}) {
    std::vector<BoxRecord> boxes;
    EXPECT_EQ(read_game_bytes(bytes, &boxes), 0);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(SavedGameTest, EveryOlderVersionReadsWithItsOwnLayout) {
  struct Case {
    int version;
    bool gamemaster_notice;  // a first player GAMEMASTER gets flag 8
    int hex_size;            // the cell size, kept from 208
    std::uint8_t grid_display;
    int status_dot_type;     // the second status dots win from 209
  };
  // Versions 200 and 202 get the game-master notice. From 208 the cell size and grid display are
  // read. Only 209 has the second status-dots block, whose type of 5 replaces the first block's 1.
  const Case cases[] = {
      {200, true, 0, 2, 1}, {202, true, 0, 2, 1}, {203, false, 0, 2, 1}, {204, false, 0, 2, 1},
      {207, false, 0, 2, 1}, {208, false, 100, 1, 1}, {209, false, 100, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    test_game_file file;
    file.version = c.version;
    file.second_dots_type = 5;
    // Versions before 208 keep the board's grid display, so the 2 set here must stay.
    grid_display = 2;  // the board's, where the game does not keep it
    std::vector<BoxRecord> boxes;
    ASSERT_EQ(read_game_bytes(file.bytes(), &boxes), 1);
    EXPECT_EQ(game_version, c.version);
    ASSERT_EQ(boxes.size(), c.gamemaster_notice ? 1u : 0u);
    if (c.gamemaster_notice) {
      EXPECT_EQ(boxes[0].caption, "Current Version Update Notice");
      EXPECT_EQ(boxes[0].text, "Updating Gamemaster Authorization Code.");
    }
    EXPECT_EQ(player_array[0].flags, c.gamemaster_notice ? player_gamemaster : 0);
    EXPECT_EQ(history_buffer, std::vector<std::uint8_t>(file.history.begin(), file.history.end()));
    EXPECT_EQ(los_hex_size, c.hex_size);
    EXPECT_EQ(los_hex_size_units, c.hex_size > 0 ? "yards" : "");
    EXPECT_EQ(grid_display, c.grid_display);
    EXPECT_EQ(dot_type(status_dots[0]), c.status_dot_type);
    // Blocks after the changed ones are still in step.
    EXPECT_EQ(info_box_sizes[1], 200);
    EXPECT_EQ(symbols_per_hex[2], 203);
  }
}

TEST_F(SavedGameTest, AGamemasterWhoHasTheFlagGetsNoNotice) {
  test_game_file file;
  file.version = 202;
  // A first player who already has the flag gets no notice, so the read is clean.
  file.players[0].flags = player_gamemaster;
  read_cleanly(file.bytes());
  // A first player not named as the game master gets neither notice nor flag, and the player list
  // and alliances are cut to one player to match.
  file.players = {{"Umpire"}, {""}};
  file.alliances = num2(1) + num2(0) + num2(0);
  read_cleanly(file.bytes());
  EXPECT_EQ(player_array[0].flags, 0);
}

TEST_F(SavedGameTest, ALaterVersionIsReadAfterANotice) {
  struct Case {
    int hi, lo, version;
  };
  // Head bytes beyond the current version, 2.10 and 3.0, are read with the current layout after an
  // information box.
  for (const Case& c : {Case{2, 10, 210}, Case{3, 0, 300}}) {
    test_game_file file;
    file.version_hi = c.hi;
    file.version_lo = c.lo;
    std::vector<BoxRecord> boxes;
    EXPECT_EQ(read_game_bytes(file.bytes(), &boxes), 1);
    EXPECT_EQ(game_version, c.version);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "File is A Later Version!");
    EXPECT_EQ(boxes[0].icon, WMessageBox::Information);
    EXPECT_NE(boxes[0].text.str().find("later version"), std::string::npos);
    // The classes were read, so the notice does not stop the read.
    EXPECT_EQ(class_array.size(), 3u) << "reading went on";
    EXPECT_EQ(dot_type(status_dots[0]), 1);
  }
}

// ---- damaged files -------------------------------------------------------------------

TEST_F(SavedGameTest, ADamagedClosingByteNamesItsBlockAndInstallsOnlyTheBlocksBefore) {
  struct Case {
    int block;
    const char* label;
  };
  const Case cases[] = {
      {block_head, "MAP NAME"},          {block_turn, "GAME TURN"},
      {block_classes, "CLASSES"},        {block_class_values, "CLASS VALS"},
      {block_pieces, "PIECES"},          {block_piece_values, "PIECE VALS"},
      {block_players, "PLAYER DEFS"},    {block_replay, "REPLAY"},
      {block_pools, "POOLS"},            {block_stack_defs, "STACKS"},
      {block_piece_drawing, "FAST ZOOM"}, {block_facing_sets, "FACING DATA"},
      {block_view, "SOUND SETTING"},     {block_flip_defs, "FLIP DEFS"},
      {block_status_dots, "STATUS DOTS"}, {block_dice, "DIE SIDES"},
      {block_turn_names, "TURN NAMES"},  {block_line_of_sight, "LOS VALS"},
      {block_elevation, "CARD VALS"},    {block_los_when_moving, "Combat reveal option flag"},
      {block_combat_reveal, "Infopage name"}, {block_info_page_set, "Info Box Sizes"},
      {block_info_box_sizes, "Alliance Array"}, {block_alliances, "Draw Options"},
  };
  const test_game_file file;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string bytes = file.bytes();
    // The closing byte of one block is set to 7, so the reader finds the block whole but not
    // closed.
    bytes[file.end_of(c.block)] = '\x07';
    spoil_game_state();
    std::vector<BoxRecord> boxes;
    EXPECT_EQ(read_game_bytes(bytes, &boxes), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().caption, "Game File Error");
    // The label is the one the reader reports for that block, not always the block's own name.
    EXPECT_EQ(boxes.back().text, WString("Error Code: ") + c.label);
    // The class values block alone shows a box with the byte found, "7", before the error box.
    if (c.block == block_class_values) {
      ASSERT_EQ(boxes.size(), 2u);
      EXPECT_EQ(boxes[0].caption, "Next char/error=");
      EXPECT_EQ(boxes[0].text, "7");
    } else {
      EXPECT_EQ(boxes.size(), 1u);
    }
    // The blocks read whole before the damage are in memory; the rest is as a new game.
    EXPECT_EQ(game_turn, c.block > block_turn ? 3 : 0);
    EXPECT_EQ(class_array.size(), c.block > block_classes ? 3u : 1u);
    EXPECT_EQ(piece_count, c.block > block_pieces ? 2 : 0);
    EXPECT_EQ(player_array.size(), c.block > block_players ? 3u : 1u);
    EXPECT_EQ(pool_array.size(), c.block > block_pools ? 2u : 1u);
    EXPECT_EQ(los_spotter_hex, c.block > block_line_of_sight ? 7 : -1);
    EXPECT_EQ(info_box_sizes[0], c.block > block_info_box_sizes ? 100 : 1);
    EXPECT_EQ(card_set_path.text(), c.block > block_card_set ? "CARDS" : "") << "never the card set of the game before";
  }
}

TEST_F(SavedGameTest, CountsOfZeroOrAboveTheLimitsAreRefusedWithTheBlocksLabel) {
  struct Case {
    const char* what;
    int block;
    std::size_t offset;  // of the count in the block
    std::string count;
    const char* label;
  };
  std::string huge_length;
  // A history length of five million, far beyond the file's bytes.
  put_long(huge_length, 5'000'000);
  const Case cases[] = {
      {"no class record", block_classes, 0, num2(0), "CLASSES"},
      {"30,001 classes", block_classes, 0, num2(max_classes + 2), "CLASSES"},
      {"more classes than bytes", block_classes, 0, num2(1000), "CLASSES"},
      {"no piece record", block_pieces, 0, num2(0), "PIECES"},
      {"32,001 pieces", block_pieces, 0, num2(max_pieces + 2), "PIECES"},
      {"no player record", block_players, 0, num2(0), "PLAYER DEFS"},
      {"201 players", block_players, 0, num2(max_players + 2), "PLAYER DEFS"},
      {"an empty history", block_replay, 0, std::string(4, '\0'), "REPLAY"},
      {"a history longer than the file", block_replay, 0, huge_length, "REPLAY"},
      {"no pool record", block_pools, 0, num2(0), "POOLS"},
      {"more pools than bytes", block_pools, 0, num2(60000), "POOLS"},
      {"no stack definition", block_stack_defs, 0, num2(0), "STACKS"},
      {"no facing set", block_facing_sets, 0, bytes_of({0}), "FACING DATA"},
      {"more facing sets than bytes", block_facing_sets, 0, bytes_of({255}), "FACING DATA"},
      {"no flip definition", block_flip_defs, 1, num2(0), "FLIP DEFS"},
      {"more flip definitions than bytes", block_flip_defs, 1, num2(50000), "FLIP DEFS"},
      {"no turn name slot", block_turn_names, 0, num2(0), "TURN NAMES"},
      {"more turn names than bytes", block_turn_names, 0, num2(63000), "TURN NAMES"},
      {"more terrain records than bytes", block_line_of_sight, 0, {}, "LOS VALS"},
      {"an alliance matrix larger than the file", block_alliances, 0, num2(60000), "Draw Options"},
  };
  const test_game_file file;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> blocks = file.blocks();
    std::string& block = blocks[static_cast<std::size_t>(c.block)];
    // The terrain count sits before two 13-byte records. It is set to 40000 while the block stays
    // as long as before.
    if (c.block == block_line_of_sight) block.replace(block.size() - 2 * 13 - 2, 2, num2(40000));
    else block.replace(c.offset, c.count.size(), c.count);
    std::vector<BoxRecord> boxes;
    // join is static, so the changed block list is joined without a test_game_file.
    EXPECT_EQ(read_game_bytes(test_game_file::join(blocks), &boxes), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, WString("Error Code: ") + c.label);
  }
}

TEST_F(SavedGameTest, EveryArrayEndsWithOneValidEndRecord) {
  struct Case {
    const char* what;
    std::function<void(test_game_file&)> damage;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"the last class is not an end record", [](test_game_file& f) { f.classes.back().symbol = 7; },
       [] {
         ASSERT_EQ(class_array.size(), 3u);
         // Reading repairs the array: the last class becomes an end record rather than the read
         // being refused.
         EXPECT_EQ(class_array[2].symbol, class_end);
       }},
      {"an end mark among the classes", [](test_game_file& f) { f.classes[0].symbol = class_end; },
       [] {
         ASSERT_EQ(class_array.size(), 3u);
         // An end mark among the classes is read as a free slot, so class 1 keeps its index.
         EXPECT_EQ(class_array[0].symbol, class_free) << "a free slot: class 1 keeps its index";
         EXPECT_EQ(class_array[1].symbol, 2);
         EXPECT_EQ(class_array[2].symbol, class_end);
       }},
      {"a class symbol above 30001", [](test_game_file& f) { f.classes[1].symbol = 40000; },
       [] { EXPECT_EQ(class_array[1].symbol, class_free); }},
      {"the last piece is not an end record", [](test_game_file& f) { f.pieces.back().location = 5; },
       [] {
         ASSERT_EQ(piece_array.size(), 3u);
         EXPECT_EQ(piece_array[2].location, location_end);
         // piece_count counts the records before the end record, so it stays 2 when the last piece
         // is turned into the end.
         EXPECT_EQ(piece_count, 2);
       }},
      {"an end mark among the pieces", [](test_game_file& f) { f.pieces[0].location = location_end; },
       [] {
         // Like the classes, an end mark among the pieces becomes a free record in its place.
         EXPECT_EQ(piece_array[0].location, location_free);
         EXPECT_EQ(piece_array[1].location, 11);
         EXPECT_EQ(piece_count, 2);
       }},
      {"the last pool is not an end record", [](test_game_file& f) { f.pools.back().piece_count = 3; },
       [] {
         ASSERT_EQ(pool_array.size(), 2u);
         EXPECT_EQ(pool_array[1].piece_count, pool_end);
       }},
      {"the last player has a name", [](test_game_file& f) {
         f.players.back().name = "Third";
         // The alliances are given for two players in the file's own layout, so only the player
         // list is at fault.
         f.alliances = num2(2) + num2(0) + num2(0) + num2(0) + num2(0) + num2(0) + num2(0);
       },
       [] {
         ASSERT_EQ(player_array.size(), 3u);
         EXPECT_EQ(player_array[2].name[0], 0);
         EXPECT_EQ(player_record_count, 3);
         EXPECT_EQ(alliance_matrix.size(), 3u);
       }},
      {"an empty player name before the last record", [](test_game_file& f) {
         f.players = {{"Blue"}, {""}, {"Ghost"}, {""}};
         f.alliances = num2(1) + num2(1) + num2(1);
       },
       [] {
         // The players end at the first empty name. The alliances are then cut to that count plus
         // the end record.
         ASSERT_EQ(player_array.size(), 2u) << "the players end at the first empty name";
         EXPECT_EQ(player_record_count, 2);
         EXPECT_EQ(alliance_matrix.size(), 2u);
         EXPECT_EQ(alliance_matrix[0].allied[0], 1);
       }},
      {"the last stack definition is not an end record",
       [](test_game_file& f) { f.stack_defs.replace(2 + 9, 2, num2(8)); },
       [] {
         ASSERT_EQ(stack_def_array.size(), 2u);
         // A last record that is not an end is read as one, with the end symbol 30000.
         EXPECT_EQ(stack_def_array[1].stack_symbol, 30000);
       }},
      {"an end mark among the stack definitions", [](test_game_file& f) { f.stack_defs.replace(2, 2, num2(30000)); },
       [] { EXPECT_EQ(stack_def_array.size(), 1u); }},
      {"the last facing set is in use", [](test_game_file& f) { f.facing_sets[1 + 6 + 7 + 1] = '\1'; },
       [] {
         ASSERT_EQ(facing_set_array.size(), 2u);
         // The last facing set is read with direction 0, as an end record.
         EXPECT_EQ(facing_set_array[1].direction, 0);
       }},
      {"the last flip definition is not an end record",
       [](test_game_file& f) { f.flip_defs.replace(1 + 2 + 4, 2, num2(1)); },
       [] {
         ASSERT_EQ(flip_def_array.size(), 2u);
         EXPECT_EQ(flip_def_array[1].from_class, 30000);
       }},
      {"the last turn name slot has a name", [](test_game_file& f) { f.turn_names.back() = "Turn 2"; },
       [] {
         ASSERT_EQ(turn_name_array.size(), 3u);
         EXPECT_EQ(turn_name_array[2][0], 0);
         // The slot before the last keeps its name. Only the last is cleared.
         EXPECT_EQ(turn_name(1), "Turn 1");
       }},
      {"an empty turn name before the last slot", [](test_game_file& f) { f.turn_names = {"Set-up", "", "Turn 2", ""}; },
       [] { EXPECT_EQ(turn_name_array.size(), 2u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_game_file file;
    c.damage(file);
    read_cleanly(file.bytes());
    c.check();
  }
}

TEST_F(SavedGameTest, TruncatedFilesNeverCrashAndAlwaysGiveAnErrorBox) {
  const test_game_file small;
  // A small built file and the written fixture game, which has more records in every block.
  std::vector<std::string> files = {small.bytes()};
  terrain_symbol_count = 6;
  make_test_game();
  ASSERT_EQ(write_game_file(), 1);
  files.push_back(read_bytes(game_path()));

  for (const std::string& whole : files) {
    // Where the optional tail begins: a file cut from there on may read.
    // The first length that reads: the end of the turn names, where the optional tail
    // of older files begins.
    std::size_t tail = 0;
    // The first prefix that decodes marks the tail. It must end on a 254 and reach exactly through
    // the turn names block.
    for (std::size_t n = 1; n <= whole.size() && tail == 0; ++n) {
      saved_game_contents head;
      std::vector<game_read_report> head_reports;
      if (decode_game_file(whole.substr(0, n), 6, head, head_reports) == game_read_outcome::read) tail = n;
    }
    ASSERT_GT(tail, 0u);
    EXPECT_EQ(static_cast<unsigned char>(whole[tail - 1]), 254);
    EXPECT_EQ(head_blocks(whole.substr(0, tail)), block_turn_names);

    // Every length through the decoder; through the whole read with its boxes, every
    // length around a block's end and a spread of the others.
    for (std::size_t n = 1; n < whole.size(); ++n) {
      SCOPED_TRACE(n);
      saved_game_contents cut;
      std::vector<game_read_report> reports;
      // A failed decode gives one report, labelled for the block after the last one read whole.
      if (decode_game_file(whole.substr(0, n), 6, cut, reports) == game_read_outcome::failed) {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, game_read_report::game_file_error);
        EXPECT_EQ(reports[0].text, game_block_label(cut.blocks_read + 1)) << "the label of the block cut short";
      } else {
        EXPECT_GE(n, tail) << "only the optional tail may be missing";
        EXPECT_TRUE(reports.empty());
      }
      // whole[n] is always inside the file, as n stops one short of its size. Every cut beside a
      // closing byte is read whole, and otherwise every 23rd.
      const bool near_block_end = static_cast<unsigned char>(whole[n - 1]) == 254 || static_cast<unsigned char>(whole[n]) == 254;
      if (!near_block_end && n % 23 != 0) continue;
      std::vector<BoxRecord> boxes;
      if (read_game_bytes(whole.substr(0, n), &boxes) == 0) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Game File Error");
      } else {
        EXPECT_GE(n, tail);
        EXPECT_TRUE(boxes.empty());
      }
    }
  }
}

TEST_F(SavedGameTest, DamagedBytesNeverCrashAndAFailureAlwaysEndsWithAnErrorBox) {
  const std::string whole = test_game_file().bytes();
  // A fixed seed makes the same 400 damaged files on each run.
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    std::string bytes = whole;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // The first byte is never changed, so each file still starts with 253 and reaches the
      // reader.
      const std::size_t at = 1 + random() % (bytes.size() - 1);
      bytes[at] = static_cast<char>(random() % 256);
    }
    SCOPED_TRACE(round);
    std::vector<BoxRecord> boxes;
    // Eight answers, as a damaged file may show several boxes before its error.
    const int result = read_game_bytes(bytes, &boxes, 8);
    const bool error_box = !boxes.empty() && boxes.back().icon == WMessageBox::Stop;
    // A read returns 0 exactly when its last box carries the Stop icon.
    EXPECT_EQ(result == 0, error_box);
    // Whatever was read, every array ends with its end record.
    ASSERT_FALSE(class_array.empty());
    EXPECT_EQ(class_array.back().symbol, class_end);
    ASSERT_FALSE(piece_array.empty());
    EXPECT_EQ(piece_array.back().location, location_end);
    EXPECT_EQ(piece_count, static_cast<int>(piece_array.size()) - 1);
    ASSERT_FALSE(pool_array.empty());
    EXPECT_EQ(pool_array.back().piece_count, pool_end);
    ASSERT_FALSE(player_array.empty());
    EXPECT_EQ(player_array.back().name[0], 0);
    EXPECT_LE(zoom_level, 2);
    EXPECT_EQ(history_buffer.empty() ? 254 : history_buffer.back(), 254);
  }
}

// ---- the optional tail ---------------------------------------------------------------

TEST_F(SavedGameTest, AnOlderFileEndingAtAPointOfTheTailReadsWithWhatItHas) {
  const test_game_file file;
  const std::string whole = file.bytes();
  struct Case {
    const char* what;
    std::size_t length;
    bool los;             // the line-of-sight values of the file
    WString card_set;
    std::uint8_t pool_owner;
    std::uint8_t reveal_when_moving_los, reveal_during_combat;
    bool info_pages;
    int info_box_height;
  };
  // Each point where an older file may end, and the same file one byte longer: a byte
  // the file has counts, even the last.
  const Case cases[] = {
      {"after the turn names", file.end_of(block_turn_names) + 1, false, "", 200, 0, 0, false, 1},
      {"after the line-of-sight sign", file.end_of(block_turn_names) + 2, false, "", 200, 0, 0, false, 1},
      {"one byte into the line of sight", file.end_of(block_turn_names) + 3, false, "", 200, 0, 0, false, 1},
      {"after the elevation switch", file.end_of(block_elevation) + 1, true, "", 200, 0, 0, false, 1},
      {"one byte into the card set", file.end_of(block_elevation) + 2, true, "C", 200, 0, 0, false, 1},
      {"after the card set", file.end_of(block_card_set) + 1, true, "CARDS", 200, 0, 0, false, 1},
      {"after a lone pool-owner byte", file.end_of(block_card_set) + 2, true, "CARDS", 1, 0, 0, false, 1},
      {"after the pool owners", file.end_of(block_pool_owners) + 1, true, "CARDS", 1, 0, 0, false, 1},
      {"after a lone LOS-when-moving byte", file.end_of(block_los_when_moving), true, "CARDS", 1, 1, 0, false, 1},
      {"after the LOS-when-moving byte", file.end_of(block_los_when_moving) + 1, true, "CARDS", 1, 1, 0, false, 1},
      {"after the combat reveal byte", file.end_of(block_combat_reveal), true, "CARDS", 1, 1, 1, false, 1},
      {"after the combat reveal's closing byte", file.end_of(block_combat_reveal) + 1, true, "CARDS", 1, 1, 1, false, 1},
      {"after the info-page name", file.end_of(block_info_page_set), true, "CARDS", 1, 1, 1, true, 1},
      {"after the info-page name's closing byte", file.end_of(block_info_page_set) + 1, true, "CARDS", 1, 1, 1, true, 1},
      {"after the info box sizes", file.end_of(block_info_box_sizes) + 1, true, "CARDS", 1, 1, 1, true, 100},
      {"one byte into the alliances", file.end_of(block_info_box_sizes) + 2, true, "CARDS", 1, 1, 1, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spoil_game_state();
    read_cleanly(whole.substr(0, c.length));
    if (c.los) {
      EXPECT_EQ(los_mode, 2);
      EXPECT_EQ(los_spotter_hex, 7);
      EXPECT_EQ(use_elevations, 1);
      EXPECT_EQ(right_button_mode, 2);
    } else {
      // The defaults, one terrain record per terrain symbol.
      EXPECT_EQ(los_mode, 1);
      EXPECT_EQ(los_area_direction, 5);
      EXPECT_EQ(los_spotter_hex, -1);
      EXPECT_EQ(los_area_radius, 10);
      EXPECT_EQ(los_points_to_block, 100);
      EXPECT_EQ(los_elevation_text, "5 meters");
      EXPECT_EQ(los_cliff_elevation, 2);
      ASSERT_EQ(los_terrain_array.size(), 2u);
      EXPECT_EQ(los_terrain_array[1].spotting_percent, 30);
      EXPECT_EQ(los_terrain_array[1].target_percent, 60);
      EXPECT_EQ(use_elevations, 0);
      EXPECT_EQ(right_button_mode, 0);
    }
    EXPECT_EQ(card_set_path.text(), c.card_set);
    EXPECT_EQ(pool_array[0].owner, c.pool_owner);
    EXPECT_EQ(reveal_when_moving_los, c.reveal_when_moving_los);
    EXPECT_EQ(reveal_during_combat, c.reveal_during_combat);
    EXPECT_EQ(info_page_set_path.empty(), !c.info_pages);
    EXPECT_EQ(info_box_sizes[0], c.info_box_height);
    EXPECT_EQ(alliance_matrix[0].allied[1], 0) << "no alliances read";
    // The piece-drawing block lies before the tail, so every cut here sets symbols_per_hex[1] to
    // 3.
    EXPECT_EQ(symbols_per_hex[1], 3) << "from the piece-drawing byte";
  }
}

// Wherever a file of the tail ends, a read that goes through has every field the file
// holds whole as the whole file has it.
TEST_F(SavedGameTest, AFileCutAnywhereInTheTailKeepsEveryFieldItHoldsWhole) {
  test_game_file file;
  // With one pool its owner is a single byte, so the pool-owner cut points fall on exact byte
  // counts.
  file.pools = {{"A", 0}, {"", 30000}};  // one pool: its owner is a single byte
  const std::string whole = file.bytes();
  saved_game_contents full;
  std::vector<game_read_report> full_reports;
  ASSERT_EQ(decode_game_file(whole, 2, full, full_reports), game_read_outcome::read);

  using contents = saved_game_contents;
  struct Field {
    const char* what;
    // The shortest cut of the file after which the field is whole. Shorter cuts must not be held
    // to the whole file's value.
    std::size_t held_from;  // the shortest cut that holds the field whole
    std::function<bool(const contents&, const contents&)> same;
  };
  const Field fields[] = {
      {"line of sight", file.end_of(block_line_of_sight),
       [](const contents& a, const contents& b) {
         return a.los.mode == b.los.mode && a.los.spotter_hex == b.los.spotter_hex &&
                a.los.cliff_elevation == b.los.cliff_elevation && a.los.terrains.size() == b.los.terrains.size();
       }},
      {"elevation switch and right button", file.end_of(block_elevation),
       [](const contents& a, const contents& b) {
         return a.use_elevations == b.use_elevations && a.right_button_mode == b.right_button_mode;
       }},
      {"card set", file.end_of(block_card_set) - 1,
       [](const contents& a, const contents& b) { return a.card_set_path == b.card_set_path; }},
      {"pool owner", file.end_of(block_pool_owners),
       [](const contents& a, const contents& b) { return a.pools[0].owner == b.pools[0].owner; }},
      {"reveal when moving by line of sight", file.end_of(block_los_when_moving),
       [](const contents& a, const contents& b) { return a.reveal_when_moving_los == b.reveal_when_moving_los; }},
      {"reveal during combat", file.end_of(block_combat_reveal),
       [](const contents& a, const contents& b) { return a.reveal_during_combat == b.reveal_during_combat; }},
      {"info-page name", file.end_of(block_info_page_set) - 1,
       [](const contents& a, const contents& b) { return a.info_page_name == b.info_page_name; }},
      {"info box sizes", file.end_of(block_info_box_sizes),
       [](const contents& a, const contents& b) {
         return a.info_box_sizes[0] == b.info_box_sizes[0] && a.info_box_sizes[1] == b.info_box_sizes[1];
       }},
      {"alliances", file.end_of(block_alliances),
       [](const contents& a, const contents& b) { return a.alliances.size() == b.alliances.size(); }},
  };
  // The whole file's values are not the ones a field left unread keeps: those of a file
  // ending where the tail begins.
  contents unread;
  // The comparison against the whole file only proves something if an unread field would differ,
  // so each field's whole value is first checked against one from the head alone.
  ASSERT_EQ(decode_game_file(whole.substr(0, file.end_of(block_turn_names) + 1), 2, unread, full_reports),
            game_read_outcome::read);
  for (const Field& f : fields) EXPECT_FALSE(f.same(full, unread)) << f.what;

  int reads = 0;
  for (std::size_t n = file.end_of(block_turn_names) + 1; n <= whole.size(); ++n) {
    SCOPED_TRACE(n);
    saved_game_contents cut;
    std::vector<game_read_report> reports;
    // Cuts the decoder refuses are skipped. Those that read must keep each field they hold whole.
    if (decode_game_file(whole.substr(0, n), 2, cut, reports) != game_read_outcome::read) continue;
    ++reads;
    for (const Field& f : fields) {
      if (n >= f.held_from) {
        EXPECT_TRUE(f.same(cut, full)) << f.what;
      }
    }
  }
  // More than ten cuts must read, so the tail checks are not passed by cuts that all fail.
  EXPECT_GT(reads, 10);
}

TEST_F(SavedGameTest, PoolOwnersAboveAllPlayersOrNoneReadAsAllPlayers) {
  struct Case {
    int byte;
    std::uint8_t owner;
  };
  // An owner byte of 202 or more reads as 200. 201, 200, 0 and 7 read as they stand.
  for (const Case& c : {Case{250, 200}, Case{202, 200}, Case{201, 201}, Case{200, 200}, Case{0, 0}, Case{7, 7}}) {
    test_game_file file;
    file.pools = {{"A", 0}, {"B", 0}, {"", 30000}};
    // Two more bytes than pools: the reader uses one per pool and ignores the rest.
    file.pool_owners = bytes_of({c.byte, 1, 5, 6});  // two bytes more than pools: ignored
    read_cleanly(file.bytes());
    EXPECT_EQ(pool_array[0].owner, c.owner) << c.byte;
    EXPECT_EQ(pool_array[1].owner, 1);
    EXPECT_EQ(pool_array[2].piece_count, pool_end);
  }
}

TEST_F(SavedGameTest, LineOfSightRecordsAreAtLeastOnePerTerrainSymbol) {
  struct Case {
    int file_records;
    int terrain_symbols;
    std::size_t expected;
  };
  // The reader keeps the larger of the file's record count and the terrain symbol count. Four
  // terrain symbols with two records gives four, while three records with one symbol keeps three.
  for (const Case& c : {Case{2, 4, 4}, Case{2, 2, 2}, Case{3, 1, 3}, Case{0, 2, 2}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.file_records * 10 + c.terrain_symbols);
    test_game_file file;
    file.terrains.clear();
    for (int i = 0; i < c.file_records; ++i) file.terrains.push_back({{i, i + 1, i + 2, i + 3, i + 4}, bytes_of({i, i, i})});
    terrain_symbol_count = c.terrain_symbols;
    read_cleanly(file.bytes());
    ASSERT_EQ(los_terrain_array.size(), c.expected);
    for (std::size_t i = 0; i < c.expected; ++i) {
      const los_terrain_struct& t = los_terrain_array[i];
      // Records from the file keep their values. Those added have block points 0, spotting 30 and
      // target 60.
      if (static_cast<int>(i) < c.file_records) {
        EXPECT_EQ(t.ground_level, static_cast<int>(i) + 1);
        EXPECT_EQ(t.color[2], i);
      } else {
        EXPECT_EQ(t.block_points, 0);
        EXPECT_EQ(t.spotting_percent, 30);
        EXPECT_EQ(t.target_percent, 60);
      }
    }
  }
}

// An opening reads and decodes the game while its set loads, before the set's terrain
// count is known: what it installs and says must be what a read in its turn gives.
TEST_F(SavedGameTest, AGameReadAheadInstallsAndReportsAsAGameReadInItsTurn) {
  auto with_los_records = [](int n) {
    test_game_file file;
    file.terrains.clear();
    for (int i = 0; i < n; ++i) file.terrains.push_back({{i, i + 1, i + 2, i + 3, i + 4}, bytes_of({i, i, i})});
    return file;
  };
  // A later version holding one line-of-sight record, so both the notice and the padding are read
  // ahead.
  test_game_file later = with_los_records(1);
  later.version_hi = 3;
  later.version_lo = 0;
  const test_game_file whole;
  std::string los_end_damaged = whole.bytes();
  // Damage on either side of the line-of-sight block, which the ahead decodes before it knows the
  // terrain count.
  los_end_damaged[whole.end_of(block_line_of_sight)] = 7;
  std::string elevation_end_damaged = whole.bytes();
  elevation_end_damaged[whole.end_of(block_elevation)] = 7;
  struct Case {
    const char* what;
    std::string bytes;
    int terrain_symbols;
  };
  const Case cases[] = {
      {"fewer line-of-sight records than terrain symbols", with_los_records(2).bytes(), 5},
      {"as many", with_los_records(3).bytes(), 3},
      {"more", with_los_records(4).bytes(), 1},
      {"none in the file", with_los_records(0).bytes(), 4},
      {"no line-of-sight block (an older file)", whole.bytes().substr(0, whole.end_of(block_turn_names) + 1), 3},
      {"a later version's notice", later.bytes(), 6},
      {"the line-of-sight block's end damaged", los_end_damaged, 3},
      {"the block after it damaged", elevation_end_damaged, 3},
      {"cut short in the classes", whole.bytes().substr(0, whole.end_of(block_classes) - 5), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct reading {
      int result;
      std::vector<BoxRecord> boxes;
      std::vector<los_terrain_struct> los_terrains;
      std::string game;
    };
    auto read = [&](bool ahead) {
      spoil_game_state();
      terrain_symbol_count = c.terrain_symbols;
      reading r;
      r.result = read_game_bytes(c.bytes, &r.boxes, 4, ahead);
      r.los_terrains = los_terrain_array;
      // The installed game is compared through its record dump and through the bytes it would
      // write.
      r.game = game_record_dump() + game_file_bytes(current_game());
      return r;
    };
    const reading in_turn = read(false);
    // The in-turn read runs first. Each read starts from a spoiled state with the case's terrain
    // count.
    const reading ahead = read(true);
    EXPECT_EQ(ahead.result, in_turn.result);
    ASSERT_EQ(ahead.boxes.size(), in_turn.boxes.size());
    for (std::size_t i = 0; i < in_turn.boxes.size(); ++i) {
      EXPECT_EQ(ahead.boxes[i].caption, in_turn.boxes[i].caption);
      EXPECT_EQ(ahead.boxes[i].text, in_turn.boxes[i].text);
    }
    ASSERT_EQ(ahead.los_terrains.size(), in_turn.los_terrains.size());
    auto fields = [](const los_terrain_struct& t) {
      return std::vector<int>{t.block_points, t.ground_level,  t.height_above_ground, t.spotting_percent,
                              t.target_percent, t.color[0], t.color[1], t.color[2]};
    };
    for (std::size_t i = 0; i < in_turn.los_terrains.size(); ++i)
      EXPECT_EQ(fields(ahead.los_terrains[i]), fields(in_turn.los_terrains[i])) << i;
    EXPECT_EQ(ahead.game, in_turn.game);
  }
}

TEST_F(SavedGameTest, AReadAheadOfAnotherFileIsNotTakenAndOneThatCannotBeReadIsReported) {
  const test_game_file file;
  write_bytes(game_path(), file.bytes());
  const WFilePath other = WFilePath((home / "OTHER.OPS").string().c_str());
  test_game_file other_file;
  other_file.turn_names = {"Other", ""};
  write_bytes(other.native(), other_file.bytes());
  {
    game_read_ahead ahead(other, decode_game_file_ahead);
    ASSERT_EQ(read_game_file(&ahead), 1);
    // read_game_file reads game_file_path. The ahead made for OTHER.OPS does not supply it, so
    // turn 0 is "Set-up".
    EXPECT_EQ(std::string(turn_name_array[0].data()), "Set-up") << "the game named by game_file_path is read";
    // The ahead still holds its own file's result, as read_game_file did not take it.
    EXPECT_TRUE(ahead.take(other).has_value()) << "the read ahead is still there for its own file";
  }

  game_file_path = WFilePath((home / "MISSING.OPS").string().c_str());
  game_read_ahead missing(game_file_path, decode_game_file_ahead);
  seam.answer(WMessageBox::IdOK, WString("Game File Error"));
  // The ahead's failure to open is reported as a read in turn would report it.
  EXPECT_EQ(read_game_file(&missing), 0);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: Could not open selected file!");
  // The read already took the ahead's result, so it gives nothing more.
  EXPECT_FALSE(missing.take(game_file_path).has_value()) << "taken once";
}

TEST_F(SavedGameTest, SwitchesAreOnOnlyAsOneAndElevationsGateTheLosReveal) {
  struct Case {
    int elevations, los_reveal, range_reveal, combat;
    std::uint8_t want_elevations, want_los_reveal, want_range_reveal, want_combat;
  };
  // Only a byte of 1 turns a switch on. Elevations off leave the line-of-sight reveal off even
  // when its byte is 1, while the other reveals do not depend on elevations.
  const Case cases[] = {
      {1, 1, 1, 1, 1, 1, 1, 1},
      {1, 2, 7, 255, 1, 0, 0, 0},
      {3, 1, 1, 1, 0, 0, 1, 1},
      {0, 1, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    test_game_file file;
    std::vector<std::string> blocks = file.blocks();
    blocks[block_elevation][0] = static_cast<char>(c.elevations);
    blocks[block_los_when_moving][0] = static_cast<char>(c.los_reveal);
    // The reveal-by-range switch is read from the first byte of the dice block.
    blocks[block_dice][0] = static_cast<char>(c.range_reveal);
    blocks[block_combat_reveal][0] = static_cast<char>(c.combat);
    read_cleanly(test_game_file::join(blocks));
    EXPECT_EQ(use_elevations, c.want_elevations);
    EXPECT_EQ(reveal_when_moving_los, c.want_los_reveal);
    EXPECT_EQ(reveal_when_moving_range, c.want_range_reveal);
    EXPECT_EQ(reveal_during_combat, c.want_combat);
  }
}

TEST_F(SavedGameTest, TheInfoPageSetLiesBesideTheGameFile) {
  struct Case {
    std::string name;
    std::string expected;  // the file name, "" for none
  };
  // Games name the set bare; older ones wrote ".IPX" after it, which is not added twice.
  for (const Case& c : {Case{"RULES", "RULES.IPX"}, Case{"RULES.IPX", "RULES.IPX"}, Case{"rules.ipx", "rules.ipx"},
                        Case{"my.rules", "my.rules.IPX"}, Case{"my.rules.IPX", "my.rules.IPX"},
                        Case{"../elsewhere/EVIL.IPX", "EVIL.IPX"}, Case{"", ""}}) {
    test_game_file file;
    file.info_page = c.name;
    read_cleanly(file.bytes());
    if (c.expected.empty()) {
      EXPECT_TRUE(info_page_set_path.empty());
    } else {
      EXPECT_EQ(info_page_set_path.directory(), game_file_path.directory()) << c.name;
      EXPECT_EQ(info_page_set_path.file_name(), c.expected);
    }
  }
}

// The saved game names the set without folder and extension, so that a reader adding
// ".IPX" finds it; the name reads back to the same file.
TEST_F(SavedGameTest, TheInfoPageSetIsNamedWithoutFolderAndExtension) {
  struct Case {
    const char* file_name;
    std::string stored;
  };
  for (const Case& c : {Case{"BATTLE.IPX", "BATTLE"}, Case{"my.rules.IPX", "my.rules"}, Case{"", ""}}) {
    SCOPED_TRACE(c.file_name);
    terrain_symbol_count = 6;
    make_test_game();
    info_page_set_path = WFilePath();
    // joined puts the set in the game's folder, so the path read back can equal the path written.
    if (*c.file_name) info_page_set_path = WFilePath(game_file_path.directory()).joined(c.file_name);
    const WFilePath written_path = info_page_set_path;
    ASSERT_EQ(write_game_file(), 1);
    saved_game_contents contents;
    std::vector<game_read_report> reports;
    ASSERT_EQ(decode_game_file(read_bytes(game_path()), 0, contents, reports), game_read_outcome::read);
    // The stored name has no folder and no ".IPX", including a name with another dot in it.
    EXPECT_EQ(contents.info_page_name, c.stored);
    info_page_set_path = WFilePath();
    read_cleanly(read_bytes(game_path()));
    EXPECT_EQ(info_page_set_path, written_path);
  }
}

// A game in a folder named in any script names its board, its card sets and its
// info-page set so that they are found again: in 1252 where it spells them, byte for
// byte as always, else in UTF-8.
TEST_F(SavedGameTest, PathsInFoldersOfEveryScriptAreStoredAndReadBack) {
  const std::string root = home.string() + "/";
  // named_places_and_deep gives folders and file names in many scripts, and a deeply nested one.
  for (const named_place& place : named_places_and_deep()) {
    SCOPED_TRACE(place.label);
    std::filesystem::create_directories(home / place.folder);
    terrain_symbol_count = 6;
    make_test_game();
    game_file_path = WFilePath::from_native((home / place.folder / (place.file + ".OPS")).string());
    map_file_path = WFilePath::from_native((home / place.folder / (place.file + ".MAP")).string());
    card_set_path = WFilePath::from_native((home / place.folder / place.file).string());
    info_page_set_path = WFilePath::from_native((home / place.folder / (place.file + ".IPX")).string());
    const WFilePath board = map_file_path, cards = card_set_path, pages = info_page_set_path;
    ASSERT_EQ(write_game_file(), 1);

    saved_game_contents contents;
    std::vector<game_read_report> reports;
    ASSERT_EQ(decode_game_file(read_bytes(game_path()), 0, contents, reports), game_read_outcome::read);
    // stored() gives the bytes expected for a full path, and in_1252 tells whether the name is
    // kept in 1252 or in UTF-8.
    EXPECT_EQ(contents.board_path.str(), place.stored(root, ".MAP"));
    EXPECT_EQ(contents.card_set_path.str(), place.stored(root, ""));
    EXPECT_EQ(contents.info_page_name.str(), place.in_1252() ? place.file_1252 : place.file);

    card_set_path = info_page_set_path = WFilePath();
    read_cleanly(read_bytes(game_path()));
    EXPECT_EQ(card_set_path, cards);
    EXPECT_EQ(info_page_set_path, pages);
    // from_stored turns the board path bytes back into the same path map_file_path held.
    EXPECT_EQ(WFilePath::from_stored(contents.board_path), board);
  }
}

TEST_F(SavedGameTest, NamesHoldingTheByte254ReadWhole) {
  // A card-set folder and an info-page name with a thorn (Windows-1252 254) in them.
  test_game_file file;
  // A 254 within the card-set folder and the info-page name must stay part of the name, not end
  // the block.
  file.card_set = "/games/\xFEing/CARDS";
  file.info_page = "\xFEORN.IPX";
  read_cleanly(file.bytes());
  EXPECT_EQ(card_set_path.text(), "/games/\xFEing/CARDS");
  EXPECT_EQ(info_page_set_path.file_name(), "\xFEORN.IPX");
  // Info box sizes come after both names, so reading them as 100 shows the reader stayed in step.
  EXPECT_EQ(info_box_sizes[0], 100);

  // Written again from memory, so the writer must also store the 254 as part of the name.
  card_set_path = WFilePath("/games/\xFEing/CARDS");
  ASSERT_EQ(write_game_file(), 1);
  read_cleanly(read_bytes(game_path()));
  EXPECT_EQ(card_set_path.text(), "/games/\xFEing/CARDS");
  EXPECT_EQ(info_page_set_path.file_name(), "\xFEORN.IPX");
}

TEST_F(SavedGameTest, AllianceRowsBeyondThePlayersAreReadAndDropped) {
  test_game_file file;
  // Alliances written for three players, but the file has two. The rows beyond the players are
  // still read, so the next block is found.
  file.alliances = num2(3) + num2(2) + num2(1) + num2(1) + num2(1) + num2(1) + num2(0) + num2(1) + num2(0) + num2(9) +
                   num2(9) + num2(9) + num2(9);
  read_cleanly(file.bytes());
  // Rows for two players and the end record. The extra row's values are dropped.
  ASSERT_EQ(alliance_matrix.size(), 3u) << "two players and the end record";
  EXPECT_EQ(alliance_matrix[0].ally_count, 2);
  EXPECT_EQ(alliance_matrix[0].allied, (std::vector<std::int32_t>{1, 1, 0}));
  EXPECT_EQ(alliance_matrix[1].allied, (std::vector<std::int32_t>{0, 1, 0}));
  EXPECT_EQ(alliance_matrix[2].allied, (std::vector<std::int32_t>{0, 0, 0}));
  // 203 comes from the drawing-options block after the alliances, so the reader read all the
  // alliance bytes before going on.
  EXPECT_EQ(symbols_per_hex[2], 203) << "the next block is read in step";
}

}  // namespace
