/*
 * Tests the piece totals list: piece_totals_row builds one class's line, piece_totals_rows builds
 * the whole list for a filter, and the form reached from main window menu item 1113 shows that
 * list. make_totals_game fills the global player, class, pool and piece arrays with a small game,
 * and each fixture's TearDown resets those globals so no test sees another's data. The filter is a
 * triple of player row, the second flag that drops the Marker row, and the board-only flag. Each
 * list begins with a header line and a "  " line, then one line per class that has countable
 * pieces, in class-array order.
 */
#include "pieces/piece_totals_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "data/game_data.h"
#include "data/players.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/test_records.h"

namespace {

using Rows = std::vector<std::string>;

// Zeroes the whole field, then copies at most N - 1 characters, so the last byte stays zero and a
// longer name is cut short.
template <std::size_t N>
void set_name(char (&field)[N], const char* name) {
  std::memset(field, 0, N);
  std::strncpy(field, name, N - 1);
}

// Turns the WString rows from piece_totals_rows into std::string so whole lists compare with
// EXPECT_EQ.
Rows strings(const std::vector<WString>& rows) {
  Rows out;
  for (const WString& row : rows) out.push_back(row.str());
  return out;
}

// Reads every row of a list control through its driver, in display order.
Rows rows_of(const ControlDriver& list) {
  Rows out;
  for (int r = 0; r < list.rows(); ++r) out.push_back(list.row(r).str());
  return out;
}

// ---- one class's row ------------------------------------------------------------------

TEST(PieceTotalsRow, CountsThenBlanksUpToSixteenThenTheName) {
  // Each case gives the inputs to piece_totals_row and its expected line. Counts are padded to 16
  // characters: " 12 / 105" is 9 characters, so 7 blanks follow before the name. A board-only line
  // shows three blanks and the board count alone.
  struct Case {
    int on_board, in_pools;
    bool board_only;
    const char* name;
    const char* row;
  } cases[] = {
      {12, 105, false, "Infantry", " 12 / 105       Infantry"},
      {12, 105, true, "Infantry", "   12           Infantry"},
      {0, 3, false, "Reserve", " 0 / 3          Reserve"},
      // Fifteen characters of counts keep one blank; sixteen and more keep none.
      {1234567, 1234, false, "Tank", " 1234567 / 1234 Tank"},
      {1234567, 12345, false, "Tank", " 1234567 / 12345Tank"},
      {1234567, 7654321, false, "Tank", " 1234567 / 7654321Tank"},
      {1234567890, 0, true, "Tank", "   1234567890   Tank"},
      // A name runs to 25 characters at most.
      {1, 0, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", " 1 / 0          ABCDEFGHIJKLMNOPQRSTUVWXY"},
      {1, 0, false, "", " 1 / 0          "},
  };
  // The failure message prints the counts, so a failing case can be told apart from the others.
  for (const Case& c : cases)
    EXPECT_EQ(piece_totals_row(c.on_board, c.in_pools, c.board_only, WString(c.name)).str(), c.row)
        << c.on_board << " / " << c.in_pools << (c.board_only ? " board only" : "");
}

// ---- the rows of a game ---------------------------------------------------------------

constexpr int red = 0, blue = 1;
// Values for the add lambda's where argument; only the board count, the pool count or neither is
// bumped by these.
constexpr int on_board = 0, in_pool = 1, in_free_slot = 2;

// Players Red and Blue, who plays with hidden pieces; Red is logged on. Classes by index:
// 0 Infantry (Red, a number), 1 Marker (all players, no value), 2 Supply (all players,
// a text), 3 Armor (Blue, a number), 4 Reserve (Blue, yes/no), 5 Unused (Red, a number,
// no piece). Pieces, in an order that mixes the classes:
//   Infantry: 11 on the board, 105 in a pool, one in a free slot, one hidden by Red himself;
//   Marker: 2 on the board;  Supply: 1 on the board, 2 in a pool;
//   Armor: 1 shown, 3 hidden and 1 with its information hidden, all on the board;
//   Reserve: 3 in a pool;  and one piece whose class is past the last class, one with class -1.
void make_totals_game() {
  // Both resets run first, so no records from an earlier test survive into this game.
  reset_game_data();
  reset_player_data();
  // Three player records, of which only the first two are named; Blue alone gets
  // player_uses_hidden.
  player_array.assign(3, player_struct{});
  set_name(player_array[red].name, "Red");
  set_name(player_array[blue].name, "Blue");
  for (player_struct& p : player_array) p.default_stack_symbol = no_default_stack_symbol;
  player_array[blue].flags = player_uses_hidden;
  current_player = red;

  // Slot 5 of value_kinds gets each class's kind. Marker's 0 is the "no value" of the class list
  // in the comment above.
  struct {
    const char* name;
    std::uint8_t owner;
    std::uint8_t kind;  // of value slot 5; 0 none
  } classes[] = {{"Infantry", red, 1},     {"Marker", owner_all_players, 0}, {"Supply", owner_all_players, 2},
                 {"Armor", blue, 1},       {"Reserve", blue, 3},             {"Unused", red, 1}};
  // One record more than there are classes; that last one is marked class_end.
  class_array.assign(std::size(classes) + 1, class_struct{});
  for (std::size_t k = 0; k < std::size(classes); ++k) {
    class_struct& c = class_array[k];
    set_name(c.name, classes[k].name);
    // Symbols cycle through 0 to 3, so several classes share a symbol.
    c.symbol = static_cast<std::int32_t>(k % 4);
    c.owner = classes[k].owner;
    c.hidden_symbol = no_hidden_symbol;
    c.value_kinds[5] = classes[k].kind;
  }
  class_array.back().symbol = class_end;

  // Pool 0 holds every pool piece, its count set once all pieces exist. Pool 1 carries pool_end in
  // its count.
  pool_array.assign(2, pool_struct{});
  set_name(pool_array[0].name, "Reserves");
  pool_array[0].deck_state = location_end;
  pool_array[1].piece_count = pool_end;

  piece_array.clear();
  // Appends n pieces of one class. Board pieces sit at locations 7, 8, and so on. Pool pieces sit
  // at location 0 with flag_in_pool. The free-slot piece gets location_free and counts neither on
  // the board nor in a pool.
  auto add = [](int n, int class_index, int where, std::uint8_t hidden = not_hidden) {
    for (int i = 0; i < n; ++i) {
      piece_struct p{};
      p.class_index = class_index;
      p.hidden = hidden;
      p.location = where == in_free_slot ? location_free : where == in_pool ? 0 : 7 + i;
      if (where == in_pool) p.flags = flag_in_pool;
      piece_array.push_back(p);
    }
  };
  // Three Armor pieces with hidden 2, which Red may not count: Red's Armor line reads 1, while the
  // gamemaster and Blue read 5.
  add(3, 3, on_board, 2);
  add(5, 0, on_board);
  add(1, 1, on_board);
  add(60, 0, in_pool);
  add(1, 0, in_free_slot);
  add(1, 3, on_board, 1);
  add(1, 2, on_board);
  // Class 6 is the class_end record and class -1 is before the array; neither adds a row to any
  // list.
  add(1, 6, on_board);
  add(1, -1, on_board);
  add(6, 0, on_board);
  add(45, 0, in_pool);
  add(3, 4, in_pool);
  add(1, 1, on_board);
  add(1, 3, on_board);
  add(2, 2, in_pool);
  // Infantry on the board totals 5 + 6 + this one = 12 for Red; the pool holds 60 + 45 = 105.
  add(1, 0, on_board, 2);
  piece_array.back().location = 40;  // Red's own hidden piece is whole to Red
  end_piece_array();
  // 60 + 45 Infantry, 3 Reserve and 2 Supply: 110 pool pieces in all.
  pool_array[0].piece_count = 60 + 45 + 3 + 2;
}

// Every test here starts from make_totals_game and leaves the globals reset.
class PieceTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override { make_totals_game(); }
  void TearDown() override {
    reset_game_data();
    reset_player_data();
  }
};

// Player row 0 takes every class, and row 1 + n takes player n's. Supply and Marker belong to all
// players, so neither shows for Red or Blue alone. Unused has no pieces and never gets a row.
// Board-only drops Reserve, whose 3 pieces are all in a pool. Row 3 names no player and matches
// nothing.
TEST_F(PieceTotalsTest, ListsTheClassesThatHavePiecesTheUserMaySeeWholeInClassOrder) {
  struct Case {
    const char* what;
    piece_totals_filter filter;
    Rows rows;
  } cases[] = {
      {"as the form opens",
       {0, true, false},
       {"Board/Pools     Class Name", "  ", " 12 / 105       Infantry", " 1 / 2          Supply",
        " 1 / 0          Armor", " 0 / 3          Reserve"}},
      {"markers too",
       {0, false, false},
       {"Board/Pools     Class Name", "  ", " 12 / 105       Infantry", " 2 / 0          Marker",
        " 1 / 2          Supply", " 1 / 0          Armor", " 0 / 3          Reserve"}},
      {"the board alone",
       {0, true, true},
       {"On Board        Class Name", "  ", "   12           Infantry", "   1            Supply",
        "   1            Armor"}},
      {"the board alone, markers too",
       {0, false, true},
       {"On Board        Class Name", "  ", "   12           Infantry", "   2            Marker",
        "   1            Supply", "   1            Armor"}},
      {"Red's classes", {1 + red, false, false}, {"Board/Pools     Class Name", "  ", " 12 / 105       Infantry"}},
      {"Blue's classes",
       {1 + blue, true, false},
       {"Board/Pools     Class Name", "  ", " 1 / 0          Armor", " 0 / 3          Reserve"}},
      {"Blue's classes on the board", {1 + blue, true, true}, {"On Board        Class Name", "  ", "   1            Armor"}},
      {"a row past the players", {3, false, false}, {"Board/Pools     Class Name", "  ", "No pieces found matching criteria"}},
  };
  for (const Case& c : cases) EXPECT_EQ(strings(piece_totals_rows(c.filter)), c.rows) << c.what;
}

// Only the flags and current_player change between calls; the same game is counted each time.
TEST_F(PieceTotalsTest, CountsWhatTheLoggedOnPlayerMaySeeWhole) {
  // The gamemaster sees Blue's hidden Armor whole.
  player_array[red].flags = player_gamemaster;
  EXPECT_EQ(strings(piece_totals_rows({1 + blue, true, false})),
            (Rows{"Board/Pools     Class Name", "  ", " 5 / 0          Armor", " 0 / 3          Reserve"}));
  // Blue sees his own pieces, and Red's hidden one only when Red plays with hidden pieces.
  player_array[red].flags = player_uses_hidden;
  // Blue logged on reads 11 Infantry, one fewer than Red reads.
  current_player = blue;
  EXPECT_EQ(strings(piece_totals_rows({1 + red, true, false})),
            (Rows{"Board/Pools     Class Name", "  ", " 11 / 105       Infantry"}));
  EXPECT_EQ(strings(piece_totals_rows({1 + blue, true, false})),
            (Rows{"Board/Pools     Class Name", "  ", " 5 / 0          Armor", " 0 / 3          Reserve"}));
}

// Reassigning the all-players classes to Blue leaves no class that every user owns. With every
// piece fully_hidden, nothing is left to count, whether board-only is set or not.
TEST_F(PieceTotalsTest, AGameHiddenWholeFromTheUserListsThatNothingMatches) {
  // The visitor, before players who keep their pieces hidden on the board and in pools.
  current_player = visitor_logged_on;
  for (player_struct& p : player_array) p.flags = player_uses_hidden | player_pieces_hidden;
  for (class_struct& c : class_array)
    if (c.owner == owner_all_players) c.owner = blue;
  for (piece_struct& p : piece_array) p.hidden = fully_hidden;
  for (bool board_only : {false, true})
    EXPECT_EQ(strings(piece_totals_rows({0, false, board_only})),
              (Rows{board_only ? "On Board        Class Name" : "Board/Pools     Class Name", "  ",
                    "No pieces found matching criteria"}));
}

// 300 classes named in reverse, "Class 300" down to "Class 1". The lines therefore must follow
// class order, not name order. Class k has k % 3 + 1 board pieces, so counts run 1, 2, 3, 1, …
TEST_F(PieceTotalsTest, EveryClassWithPiecesGetsItsRow) {
  constexpr int classes = 300;
  class_array.assign(classes + 1, class_struct{});
  piece_array.clear();
  for (int k = 0; k < classes; ++k) {
    class_struct& c = class_array[static_cast<std::size_t>(k)];
    set_name(c.name, ("Class " + std::to_string(classes - k)).c_str());
    c.owner = owner_all_players;
    c.hidden_symbol = no_hidden_symbol;
    c.value_kinds[0] = value_kind_number;
    for (int n = 0; n <= k % 3; ++n) {
      piece_struct p{};
      p.class_index = k;
      p.location = k;
      piece_array.push_back(p);
    }
  }
  class_array.back().symbol = class_end;
  // The piece list here is ended by hand with a location_end record.
  piece_struct end{};
  end.location = location_end;
  piece_array.push_back(end);

  const Rows rows = strings(piece_totals_rows({0, true, false}));
  // Two header lines plus one line per class.
  ASSERT_EQ(rows.size(), 2u + classes);
  for (int k = 0; k < classes; ++k)
    EXPECT_EQ(rows[static_cast<std::size_t>(k) + 2],
              piece_totals_row(k % 3 + 1, 0, false, WString(("Class " + std::to_string(classes - k)).c_str())).str());
}

// Indexes 0 to 8 are the three hidden Armor, five Infantry and one Marker; index 9 is the first
// pool piece. Only 5 Infantry and 1 Marker are left to count, and hidden Armor gives no row.
TEST_F(PieceTotalsTest, PiecesBehindTheEndRecordAreNotCounted) {
  // An end record early in the array: the records behind it are not part of the game.
  piece_array[9].location = location_end;
  const Rows rows = strings(piece_totals_rows({0, false, false}));
  EXPECT_EQ(rows, (Rows{"Board/Pools     Class Name", "  ", " 5 / 0          Infantry", " 1 / 0          Marker"}));
}

// ---- the form, opened from the main window ----------------------------------------------

class PieceTotalsFormTest : public MainWindowTest {
 protected:
  // The main window is torn down before the game globals are reset.
  void TearDown() override {
    MainWindowTest::TearDown();
    reset_game_data();
    reset_player_data();
  }
};

// The list as the form opens: all players, the second filter flag set, pools included.
const Rows opening_rows{"Board/Pools     Class Name", "  ", " 12 / 105       Infantry", " 1 / 2          Supply",
                        " 1 / 0          Armor", " 0 / 3          Reserve"};

// Byte copies of the class and piece arrays, taken before the form opens, show that using the form
// writes to neither array. game_changed staying 0 shows the same.
TEST_F(PieceTotalsFormTest, TotalPiecesOnBoardOpensTheTotalsAndTheChoicesNarrowThem) {
  main_form& window = open_with_game();
  make_totals_game();
  rebuild_hex_piece_counts();
  game_changed = 0;
  const std::string classes_before(reinterpret_cast<const char*>(class_array.data()),
                                   class_array.size() * sizeof(class_struct));
  const std::string pieces_before(reinterpret_cast<const char*>(piece_array.data()),
                                  piece_array.size() * sizeof(piece_struct));

  bool shown = false;
  // The handler runs while the form is open and must close it. shown proves it ran.
  seam.on_form("TotalOfUnitsOnMap", [&](FormDriver& f) {
    shown = true;
    EXPECT_EQ(f.caption(), "Total Quantity of Pieces On Map By Class");
    EXPECT_EQ(f["label_1"].text(), "Show Pieces for Player:");
    EXPECT_EQ(rows_of(f["PlayerList"]), (Rows{"All Players", "Red", "Blue"}));
    EXPECT_EQ(f["PlayerList"].selected(), 0);
    EXPECT_TRUE(f["checkbox_1"].checked());
    EXPECT_FALSE(f["checkbox_2"].checked());
    EXPECT_EQ(f["OK"].text(), "Close");
    EXPECT_EQ(rows_of(f["lb_1"]), opening_rows);
    save_form_picture(f.form(), "piece_totals");

    // Owner 200 counts for no single player.
    f["PlayerList"].pick_item(1);
    EXPECT_EQ(rows_of(f["lb_1"]), (Rows{"Board/Pools     Class Name", "  ", " 12 / 105       Infantry"}));
    f["PlayerList"].pick_item(2);
    EXPECT_EQ(rows_of(f["lb_1"]),
              (Rows{"Board/Pools     Class Name", "  ", " 1 / 0          Armor", " 0 / 3          Reserve"}));
    f["PlayerList"].pick_item(0);
    EXPECT_EQ(rows_of(f["lb_1"]), opening_rows);

    // Markers come in while the box is clear, and go again.
    f["checkbox_1"].toggle();
    EXPECT_EQ(rows_of(f["lb_1"]),
              (Rows{"Board/Pools     Class Name", "  ", " 12 / 105       Infantry", " 2 / 0          Marker",
                    " 1 / 2          Supply", " 1 / 0          Armor", " 0 / 3          Reserve"}));
    f["checkbox_1"].toggle();
    EXPECT_EQ(rows_of(f["lb_1"]), opening_rows);

    // The board alone, for the player chosen.
    f["checkbox_2"].toggle();
    EXPECT_EQ(rows_of(f["lb_1"]), (Rows{"On Board        Class Name", "  ", "   12           Infantry",
                                        "   1            Supply", "   1            Armor"}));
    f["PlayerList"].pick_item(2);
    EXPECT_EQ(rows_of(f["lb_1"]), (Rows{"On Board        Class Name", "  ", "   1            Armor"}));
    save_form_picture(f.form(), "piece_totals_board_only");
    f["OK"].click();
  });
  // Menu item 1113 opens the totals form; the handler registered above runs once it is shown.
  FormDriver(window).menu_item(1113).click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(game_changed, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(class_array.data()), class_array.size() * sizeof(class_struct)),
            classes_before);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(piece_array.data()), piece_array.size() * sizeof(piece_struct)),
            pieces_before);
}

// The first opening picks Blue and flips both boxes before closing with the window's close box.
// The second opening must still show the defaults, so the choices are not carried from one opening
// to the next.
TEST_F(PieceTotalsFormTest, OpensOnAllPlayersWithMarkersLeftOutWhateverWasChosenBefore) {
  main_form& window = open_with_game();
  make_totals_game();
  rebuild_hex_piece_counts();
  int openings = 0;
  auto narrow_then_close = [&](FormDriver& f) {
    ++openings;
    EXPECT_EQ(f["PlayerList"].selected(), 0);
    EXPECT_TRUE(f["checkbox_1"].checked());
    EXPECT_FALSE(f["checkbox_2"].checked());
    EXPECT_EQ(rows_of(f["lb_1"]), opening_rows);
    f["PlayerList"].pick_item(2);
    f["checkbox_1"].toggle();
    f["checkbox_2"].toggle();
    f.close_box();
  };
  seam.on_form("TotalOfUnitsOnMap", narrow_then_close);
  FormDriver(window).menu_item(1113).click();
  seam.on_form("TotalOfUnitsOnMap", narrow_then_close);
  FormDriver(window).menu_item(1113).click();
  // Two openings prove the handler ran for both menu clicks.
  EXPECT_EQ(openings, 2);
}

}  // namespace
