// A version-1 game read from its bytes: every section into the current records, the
// defaults version 1 lacked, and the damage a file can carry.
#include "convert/v1_game_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/v1_fixture.h"

namespace {

// The game every test starts from: two classes, two pieces, two players, one pool with its piece
// table, and two stack definitions. Each test builds a fresh copy, so a change made in one test
// never reaches another.
v1_game_fixture small_game() {
  v1_game_fixture f;
  // The first field comes back as the class symbol (Armour's 2) and the first of the six values as
  // values[0] (Armour's 6).
  f.classes = {{1, "Infantry", {4, 3, 2, 0, 0, 0}, 0}, {2, "Armour", {6, 5, 4, 0, 0, 0}, 1}};
  // For the second piece, the main test reads 12 as the number that names it, 2 as hidden, and the
  // two 4s as location and flags. For the first piece it reads 5 as spare.
  f.pieces = {{1, 0, {7, 0, 0, 0, 0, 0}, 0, 5, 3, 0}, {12, 1, {8, 1, 0, 0, 0, 0}, 2, 0, 4, 4}};
  f.players = {"Blue", "Red"};
  f.history = v1_hnum(3) + v1_hnum(0) + v1_hnum(4) + v1_hnum(1);
  f.pools = {"Reserve"};
  // The pool's piece table is passed on unchanged as read.pool_pieces. The edge cases show a count
  // of 251 becoming 0, and a table of three entries being dropped.
  f.pool_pieces = {2, 1};
  // The first stack names class 200, which the game lacks, so its required class comes back as
  // 30000. The second stack names class 1, which exists.
  f.stacks = {{3, 200, 200}, {4, 1, 0}};
  return f;
}

// Rebuilds a four-byte value stored most significant byte first. For example, {0,0,0,6} gives
// 0x00000006, which is 6. The shifts are done in uint32 so that a top byte of 128 or more gives a
// negative int32, with no signed overflow.
std::int32_t value_of(const std::uint8_t (&v)[4]) {
  return static_cast<std::int32_t>((std::uint32_t{v[0]} << 24) | (std::uint32_t{v[1]} << 16) | (std::uint32_t{v[2]} << 8) | v[3]);
}

}  // namespace

// Each record section comes back with one entry more than the fixture wrote, that entry being its
// end record: 2 classes give 3, 2 pieces 3, 2 players 3, 1 pool 2 and 2 stacks 3. The file
// produces no notice, so none of the defaults below is reported as damage.
TEST(V1GameFileTest, EverySectionLandsInItsRecordsWithTheEndRecordsAndDefaults) {
  const v1_game_read read = decode_v1_game(small_game().bytes());
  ASSERT_TRUE(read.ok);
  EXPECT_TRUE(read.notices.empty());
  const saved_game_contents& g = read.game;
  EXPECT_EQ(g.turn, 3);
  ASSERT_EQ(g.classes.size(), 3u);
  EXPECT_STREQ(g.classes[1].name, "Armour");
  EXPECT_EQ(g.classes[1].symbol, 2);
  EXPECT_EQ(value_of(g.classes[1].values[0]), 6);
  EXPECT_EQ(g.classes[1].value_kinds[0], 1);
  EXPECT_EQ(g.classes[1].value_kinds[6], 0);
  EXPECT_EQ(g.classes[1].owner, 1);
  // Version 1 had no hidden symbol, so every class takes 30000, the same value as the end record's
  // symbol.
  EXPECT_EQ(g.classes[1].hidden_symbol, 30000);
  EXPECT_EQ(g.classes[2].symbol, 30000);
  // Only the first value name is checked against a stored text. The seventh and eighth are
  // numbered defaults, counted from 1.
  EXPECT_STREQ(g.class_value_names[0], "ATTACK");
  EXPECT_STREQ(g.class_value_names[6], "VALUE #7");
  EXPECT_STREQ(g.class_value_names[7], "VALUE #8");
  ASSERT_EQ(g.pieces.size(), 3u);
  // Piece names are built from the piece's number with v1_piece_name, so piece number 12 becomes
  // "12 th".
  EXPECT_STREQ(g.pieces[0].name, "1 st");
  EXPECT_STREQ(g.pieces[1].name, "12 th");
  EXPECT_EQ(g.pieces[1].hidden, 2);
  EXPECT_EQ(g.pieces[0].spare, 5);
  EXPECT_EQ(g.pieces[1].location, 4);
  EXPECT_EQ(g.pieces[1].flags, 4);
  EXPECT_EQ(g.pieces[2].location, location_end);
  ASSERT_EQ(g.players.size(), 3u);
  EXPECT_STREQ(g.players[1].name, "Red");
  EXPECT_EQ(g.players[2].name[0], 0);
  EXPECT_EQ(g.players[0].default_stack_symbol, 30001);
  EXPECT_EQ(read.v1_history.size(), 9u);
  ASSERT_EQ(g.pools.size(), 2u);
  EXPECT_STREQ(g.pools[0].name, "Reserve");
  // The fixture's pools list supplies only the name. The kind, deck state and owner are filled in
  // by the decoder.
  EXPECT_EQ(g.pools[0].kind, 1);
  EXPECT_EQ(g.pools[0].deck_state, 63000);
  EXPECT_EQ(g.pools[0].owner, 200);
  EXPECT_EQ(g.pools[1].piece_count, 30000);
  EXPECT_EQ(read.pool_pieces, (std::vector<int>{2, 1}));
  ASSERT_EQ(g.stack_defs.size(), 3u);
  EXPECT_EQ(g.stack_defs[0].required_class, 30000) << "class 200 is no class";
  EXPECT_EQ(g.stack_defs[1].required_class, 1);
  EXPECT_EQ(g.stack_defs[1].minimum_by_zoom[2], 1);
  EXPECT_EQ(g.stack_defs[2].stack_symbol, 30000);
  // The edge cases show that a missing final byte, or a byte of 2, gives 4, and a byte of 1 gives
  // 1.
  EXPECT_EQ(g.max_symbols_in_hex, 4);
  // What version 1 did not have.
  ASSERT_EQ(g.facing_sets.size(), 2u);
  EXPECT_STREQ(g.facing_sets[0].name, "Main: Yellow w/Red Edge");
  EXPECT_EQ(g.facing_sets[0].fill_color, 17);
  EXPECT_EQ(g.facing_sets[0].mark_size[2], 8);
  EXPECT_EQ(g.facing_sets[1].direction, 0);
  EXPECT_EQ(g.zoom_level, 1);
  EXPECT_EQ(g.scroll_jumps[1], 6);
  // One flip definition, two turn names with the second empty, four symbols per hex and six-sided
  // dice are the values a version-1 game is given.
  EXPECT_EQ(g.flip_defs.size(), 1u);
  EXPECT_EQ(std::string(g.turn_names[0].data()), "Set-Up");
  EXPECT_EQ(g.turn_names[1][0], 0);
  EXPECT_EQ(g.symbols_per_hex[0], 4);
  EXPECT_EQ(g.dice_sides, 6);
}

// The teens flag decides whether 11, 12 and 13 (and 111 to 113) take "th". Without it the suffix
// follows the last digit alone, so 11 gives "11 st" and 112 gives "112 nd". Number 0 gives an
// empty name with the flag and "0 th" without it.
TEST(V1GameFileTest, PieceNamesTakeTheirOrdinalEndings) {
  const struct { int number; bool teens; const char* name; } cases[] = {
      {0, true, ""},        {1, true, "1 st"},     {2, true, "2 nd"},  {3, true, "3 rd"},   {4, true, "4 th"},
      {11, true, "11 th"},  {12, true, "12 th"},   {13, true, "13 th"}, {21, true, "21 st"}, {111, true, "111 th"},
      {121, true, "121 st"}, {11, false, "11 st"}, {0, false, "0 th"}, {112, false, "112 nd"},
  };
  for (const auto& c : cases) EXPECT_EQ(v1_piece_name(c.number, c.teens), c.name) << c.number;
}

// The edge cases of a game's sections, each a change to the small game and what it gives.
TEST(V1GameFileTest, EdgeCasesOfTheSections) {
  // Plain function pointers are used, so each case's captureless lambdas convert to them. The
  // table can then be a const array.
  struct edge {
    const char* what;
    void (*change)(v1_game_fixture&);
    void (*check)(const v1_game_read&);
  };
  const edge cases[] = {
      {"a class symbol 251 is a free class slot", [](v1_game_fixture& f) { f.classes[0].symbol = 251; },
       [](const v1_game_read& r) { EXPECT_EQ(r.game.classes[0].symbol, 30001); }},
      {"pieces numbered 10000 or 30001 are removed",
       [](v1_game_fixture& f) { f.pieces[0].number = 10000; f.pieces[1].number = 30001; },
       [](const v1_game_read& r) {
         // Both numbers count as removed pieces, and both are given location 63001.
         EXPECT_EQ(r.game.pieces[0].location, 63001);
         EXPECT_EQ(r.game.pieces[1].location, 63001);
       }},
      {"25 players keep 19",
       [](v1_game_fixture& f) {
         f.players.clear();
         // Only 24 players are written. 19 are kept, plus the end record, which makes 20.
         for (int i = 0; i < 24; ++i) f.players.push_back("P" + std::to_string(i));
       },
       [](const v1_game_read& r) {
         ASSERT_EQ(r.game.players.size(), 20u);
         EXPECT_STREQ(r.game.players[18].name, "P18");
         EXPECT_EQ(r.game.players[19].name[0], 0);
         // The reader must step over the dropped players' bytes. Otherwise the turn names and pool
         // table would be read from the wrong place.
         EXPECT_EQ(r.game.turn_names.size(), 2u) << "the sections after the players are read from their place";
         EXPECT_EQ(r.pool_pieces.size(), 2u);
       }},
      {"no players gives none", [](v1_game_fixture& f) { f.players.clear(); },
       [](const v1_game_read& r) {
         // With no players written, only the end record, with its empty name, remains.
         ASSERT_EQ(r.game.players.size(), 1u);
         EXPECT_EQ(r.game.players[0].name[0], 0);
       }},
      {"a pool count of 251 creates nothing", [](v1_game_fixture& f) { f.pool_pieces = {251, 250}; },
       [](const v1_game_read& r) { EXPECT_EQ(r.pool_pieces, (std::vector<int>{0, 250})); }},
      {"a table that fits neither layout is all zeros", [](v1_game_fixture& f) { f.pool_pieces = {1, 2, 3}; },
       [](const v1_game_read& r) { EXPECT_TRUE(r.pool_pieces.empty()); }},
      {"a file ending after the stacks has 4 symbols per cell", [](v1_game_fixture& f) { f.symbols_per_cell = -1; },
       [](const v1_game_read& r) { EXPECT_EQ(r.game.max_symbols_in_hex, 4); }},
      {"a final byte 2 gives 4", [](v1_game_fixture& f) { f.symbols_per_cell = 2; },
       [](const v1_game_read& r) { EXPECT_EQ(r.game.max_symbols_in_hex, 4); }},
      {"a final byte 1 gives 1", [](v1_game_fixture& f) { f.symbols_per_cell = 1; },
       [](const v1_game_read& r) { EXPECT_EQ(r.game.max_symbols_in_hex, 1); }},
      {"a first value name FACING... marks the facing values", [](v1_game_fixture& f) { f.piece_value_names[0] = "FACINGXY"; },
       [](const v1_game_read& r) {
         EXPECT_TRUE(r.facing_values);
         EXPECT_STREQ(r.game.piece_value_names[0], "FACING");
       }},
      {"a record section without records holds its end record alone",
       [](v1_game_fixture& f) { f.stacks.clear(); f.pools.clear(); f.pool_pieces.clear(); },
       [](const v1_game_read& r) {
         EXPECT_EQ(r.game.stack_defs.size(), 1u);
         EXPECT_EQ(r.game.pools.size(), 1u);
         EXPECT_EQ(r.game.pools[0].piece_count, 30000);
       }},
  };
  // SCOPED_TRACE labels every failure with the case's text. Each case mutates its own fresh
  // fixture.
  for (const edge& e : cases) {
    SCOPED_TRACE(e.what);
    v1_game_fixture f = small_game();
    e.change(f);
    const v1_game_read read = decode_v1_game(f.bytes());
    ASSERT_TRUE(read.ok);
    e.check(read);
  }
}

TEST(V1GameFileTest, TheFacingValuesBecomeFacingsAndTheValuesMoveDown) {
  v1_game_fixture f = small_game();
  f.piece_value_names[0] = "FACING";
  f.pieces = {{1, 0, {1, 10, 11, 12, 13, 14}, 0, 0, 3, 0}, {2, 1, {7, 20, 0, 0, 0, 0}, 0, 0, 3, 0},
              {3, 0, {5, 30, 0, 0, 0, 0}, 0, 0, 3, 0},  {10000, 0, {9, 0, 0, 0, 0, 0}, 0, 0, 3, 0}};
  v1_game_read read = decode_v1_game(f.bytes());
  ASSERT_TRUE(read.ok && read.facing_values);
  // The facing sets are raised to 1 beforehand so the test can show that convert_v1_facing sets
  // them back to 0.
  read.game.classes[0].facing_set = 1;
  read.game.classes[1].facing_set = 1;
  // This is only called after facing_values was confirmed, which is the order a caller must keep.
  convert_v1_facing(read.game.pieces, read.game.classes, read.game.piece_value_names);
  const auto& p = read.game.pieces;
  // The old first value becomes the facing: 1 gives 14 and 7 gives 15. Value 5 has no facing and
  // gives 0.
  EXPECT_EQ(p[0].facing, 14);
  EXPECT_EQ(p[1].facing, 15);
  EXPECT_EQ(p[2].facing, 0) << "a value without a facing leaves none";
  EXPECT_EQ(p[3].facing, 0) << "a removed piece is left";
  // The values shift down by one: the old second value (10) becomes values[0], and the old sixth
  // value (14) becomes values[4].
  EXPECT_EQ(value_of(p[0].values[0]), 10);
  EXPECT_EQ(value_of(p[0].values[4]), 14);
  EXPECT_EQ(p[0].value_kinds[5], 0) << "the old sixth value's place takes the unused seventh";
  EXPECT_EQ(read.game.classes[0].facing_set, 0);
  EXPECT_EQ(read.game.classes[1].facing_set, 0);
  EXPECT_STREQ(read.game.piece_value_names[0], "STEPS") << "the second name replaces FACING";
  EXPECT_STREQ(read.game.piece_value_names[6], "VALUE #8");
}

TEST(V1GameFileTest, DamageStopsAtItsSectionOrGoesOnWithTheWholeRecords) {
  // A class section one byte long: a notice, no class, and the game reads on.
  v1_game_fixture f = small_game();
  std::string bytes = f.bytes();
  // Finds the third 0xFE byte in the file, which the test takes as the class section's 254.
  // Inserting 0x05 before it leaves one stray byte in that section.
  const std::size_t classes = bytes.find('\xFE', bytes.find('\xFE', bytes.find('\xFE') + 1) + 1);  // the classes' 254
  bytes.insert(classes, 1, '\x05');
  v1_game_read read = decode_v1_game(bytes);
  ASSERT_TRUE(read.ok);
  ASSERT_FALSE(read.notices.empty());
  EXPECT_EQ(read.notices[0].text, "Corruption in class array.");
  EXPECT_EQ(read.game.classes.size(), 3u);

  // Every cut of the file: a clear error, never a read past its end. A cut before the
  // stack definitions is refused; one among them is read, as a damaged stack list is
  // replaced with a notice.
  const v1_game_fixture game = small_game();
  const std::string whole = game.bytes();
  // Each stack record takes 8 bytes, and one more is needed for the end record, plus the closing
  // 254. Here that is 8 × 3 + 1 = 25.
  const std::size_t stack_bytes = 8 * (game.stacks.size() + 1) + 1;  // the records, the end record, 254
  const std::size_t stacks_at = whole.size() - 1 - stack_bytes;    // the file ends with symbols_per_cell
  // Cuts run up to the file minus its last two bytes. Cutting only the last byte,
  // symbols_per_cell, is a valid file, as the edge cases show.
  for (std::size_t cut = 0; cut + 1 < whole.size(); ++cut) {
    const v1_game_read part = decode_v1_game(std::string_view(whole).substr(0, cut));
    // A cut at or before the start of the stack section must fail. A cut inside it may be read.
    if (cut <= stacks_at) {
      EXPECT_FALSE(part.ok) << cut;
    }
    if (!part.ok) {
      ASSERT_FALSE(part.notices.empty()) << cut;
      // A failure must end with a notice of a kind other than a plain message.
      EXPECT_NE(part.notices.back().kind, v1_notice::message) << cut;
    }
  }
  // Twenty bytes past "ATTACK" still falls inside the class value names. The last notice names
  // that section.
  const v1_game_read value_names = decode_v1_game(std::string_view(whole).substr(0, whole.find("ATTACK") + 20));
  EXPECT_FALSE(value_names.ok);
  EXPECT_EQ(value_names.notices.back().text, "CLASS VALS");
}

TEST(V1GameFileTest, TheProposedNameIsThePrintableCharactersOfTheName) {
  // Non-printable bytes such as 0x01 are dropped, and reading stops at 0xFE, so "BOARD" is left
  // out.
  EXPECT_EQ(v1_game_proposed_name(std::string("Old\x01 War, 1944\xFE" "BOARD", 19)), "Old War, 1944");
  // Sixty printable characters are cut to 47.
  EXPECT_EQ(v1_game_proposed_name(std::string(60, 'x') + "\xFE").length(), 47u);
}
