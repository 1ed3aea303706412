// Auto-reveal by range and by line of sight: which cells a reveal range covers on each
// grid, who reveals whom (enemies only; never allies, cards, pooled pieces or pieces of
// all players), the records each pass writes, byte for byte, and the run-now commands.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/board_data.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "players/auto_reveal.h"
#include "players/players_services.h"
#include "tests/players/los_fixture.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"

using namespace record_bytes;

namespace {

// Players 0 and 1 are allies; 2 and 3 are enemies of both and of each other.
constexpr int blue = 0, green = 1, red = 2, yellow = 3;
// Class indices 0 to 3 belong to the player of the same number, so a player constant also serves
// as his class. SetUp gives class 4 the owner_all_players owner and marks class 5 with
// card_value_kind, which is what these two names select.
constexpr int all_players_class = 4, card_class = 5;

// Each test starts on a 10 by 10 square grid. Four players each have reveal range 1 and hidden
// pieces, Blue and Green are allied, seven classes end with class_end, and the piece array is
// empty. Both reveal-on-move switches are off, so a test turns on only the pass it checks.
class AutoRevealTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    make_los_board({.columns = 10, .rows = 10, .grid = grid_squares});
    // Four players plus a fifth, empty record; the alliance matrix below is sized to match.
    player_array.assign(5, player_struct{});
    const char* names[] = {"Blue", "Green", "Red", "Yellow"};
    for (int p = 0; p < 4; ++p) {
      std::strncpy(player_array[static_cast<std::size_t>(p)].name, names[p], 25);
      player_array[static_cast<std::size_t>(p)].reveal_range = 1;
      player_array[static_cast<std::size_t>(p)].flags = player_uses_hidden;
    }
    alloc_alliance_matrix(5);
    set_alliance(blue, green, true);
    // Class 6 ends the table, and its only field set is class_end in symbol.
    class_array.assign(7, class_struct{});
    for (int c = 0; c < 6; ++c) {
      class_array[static_cast<std::size_t>(c)].symbol = 1;
      class_array[static_cast<std::size_t>(c)].owner = static_cast<std::uint8_t>(c < 4 ? c : owner_all_players);
    }
    class_array[card_class].value_kinds[0] = card_value_kind;
    class_array[6].symbol = class_end;
    // Pool 0 holds no pieces and pool 1 carries the pool_end marker.
    pool_array.assign(2, pool_struct{});
    pool_array[0].piece_count = 0;
    pool_array[1].piece_count = pool_end;
    piece_array.clear();
    end_piece_array();
    current_player = blue;
    reveal_when_moving_range = 0;
    reveal_when_moving_los = 0;
    // Zero spotter and target heights leave the column-5 wall in the sight tests as the only thing
    // blocking a line.
    los_spotter_height = los_target_height = 0;
  }
  void TearDown() override {
    reveal_when_moving_range = reveal_when_moving_los = 0;
    UiTest::TearDown();
  }

  // A piece of the class at (column, row), hidden unless said; its index.
  static int add_piece(int class_index, int column, int row, std::uint8_t hidden = fully_hidden) {
    // The end record is taken off, the piece is appended, and the end record is put back, so the
    // new piece sits just before it. The returned index is piece_count - 1.
    piece_array.pop_back();
    piece_struct p{};
    p.class_index = class_index;
    p.location = cell_at(column, row);
    p.hidden = hidden;
    // A card needs the card kind on the piece as well as on its class.
    if (class_index == card_class) p.value_kinds[0] = card_value_kind;
    piece_array.push_back(p);
    end_piece_array();
    return piece_count - 1;
  }
  static std::uint8_t hidden_of(int piece) { return piece_array[static_cast<std::size_t>(piece)].hidden; }
};

// The cells of a 5 by 5 board that a spotter reaches with range 1, as rows of 0 and 1.
std::vector<std::string> reach_map(int spotter_column, int spotter_row, int range = 1) {
  // Maps the whole current board, not only a 5 by 5 one: one string per row, top row first, with
  // '1' where in_reveal_range holds and '.' elsewhere. A spotter at (2,2) with range 0 gives
  // "..1.." as the third row and dots everywhere else.
  std::vector<std::string> rows;
  for (int r = 0; r < map_rows; ++r) {
    std::string row;
    for (int c = 0; c < map_columns; ++c)
      row += in_reveal_range(cell_at(spotter_column, spotter_row), cell_at(c, r), range) ? '1' : '.';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST_F(AutoRevealTest, TheRangeCutsTheCornersOffTheSquareByGridAndParity) {
  struct Case {
    const char* name;
    std::uint8_t grid;
    int column, row, range;
    std::vector<std::string> reach;
  };
  // On the hex grids the range-1 square loses two cells, and which two depends on the grid type
  // and on the parity of the spotter's column or row. On squares nothing is cut.
  const Case cases[] = {
      {"odd columns offset, even column: not the two cells diagonally below", grid_hex_columns, 2, 2, 1,
       {".....", ".111.", ".111.", "..1..", "....."}},
      {"odd columns offset, odd column: not the two cells diagonally above", grid_hex_columns, 1, 2, 1,
       {".....", ".1...", "111..", "111..", "....."}},
      {"odd rows offset, odd row: not up-left and down-left", grid_hex_rows, 2, 1, 1,
       {"..11.", ".111.", "..11.", ".....", "....."}},
      {"odd rows offset, even row: not up-right and down-right", grid_hex_rows, 2, 2, 1,
       {".....", ".11..", ".111.", ".11..", "....."}},
      {"squares: all eight around", grid_squares, 2, 2, 1, {".....", ".111.", ".111.", ".111.", "....."}},
      {"range 0: the spotter's own cell", grid_hex_columns, 2, 2, 0,
       {".....", ".....", "..1..", ".....", "....."}},
      {"range 2, odd columns offset: the corners of the whole square only", grid_hex_columns, 2, 2, 2,
       {"11111", "11111", "11111", "11111", ".111."}},
      // At the edge the square is clamped, but the cells it keeps are true neighbours: the
      // cell straight below a spotter in the top-left corner stays in range.
      {"top-left corner, odd columns offset", grid_hex_columns, 0, 0, 1,
       {"11...", "1....", ".....", ".....", "....."}},
      {"top-right corner of an odd column", grid_hex_columns, 3, 0, 1,
       {"..111", "..111", ".....", ".....", "....."}},
      {"left edge, odd row of rows offset", grid_hex_rows, 0, 1, 1,
       {"11...", "11...", "11...", ".....", "....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a fresh board, so grid_type and the board size that reach_map loops over
    // match that case.
    make_los_board({.columns = 5, .rows = 5, .grid = c.grid});
    EXPECT_EQ(reach_map(c.column, c.row, c.range), c.reach);
  }
}

// Calls in_reveal_square on the 3 by 3 box around the spotter and expects 1 for a kept cell and 0
// for a cut one.
TEST_F(AutoRevealTest, TheSquareFunctionCutsTheCornersItIsGiven) {
  struct Case {
    std::uint8_t grid;
    int spotter_column, spotter_row;
    std::set<std::pair<int, int>> cut;
  };
  // For example, odd columns offset with the spotter in column 3, row 4: cells (2,3) and (4,3)
  // above it are cut. This matches the odd-column case of the range test.
  const Case cases[] = {
      {grid_hex_columns, 3, 4, {{2, 3}, {4, 3}}},
      {grid_hex_columns, 4, 4, {{3, 5}, {5, 5}}},
      {grid_hex_rows, 4, 3, {{3, 2}, {3, 4}}},
      {grid_hex_rows, 4, 4, {{5, 3}, {5, 5}}},
      {grid_squares, 4, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grid " << int(c.grid) << " at " << c.spotter_column << "," << c.spotter_row);
    // Only grid_type is set and no board is built, because the box bounds are passed in directly.
    grid_type = c.grid;
    const int min_c = c.spotter_column - 1, max_c = c.spotter_column + 1;
    const int min_r = c.spotter_row - 1, max_r = c.spotter_row + 1;
    for (int col = min_c; col <= max_c; ++col)
      for (int row = min_r; row <= max_r; ++row)
        EXPECT_EQ(in_reveal_square(min_c, max_c, min_r, max_r, col, row, c.spotter_column, c.spotter_row),
                  c.cut.count({col, row}) ? 0 : 1)
            << col << "," << row;
  }
}

TEST_F(AutoRevealTest, AMoveRevealsEnemiesInRangeAndIsSeenByThemRecordingCode11) {
  reveal_when_moving_range = 1;
  player_array[blue].reveal_range = 1;
  player_array[red].reveal_range = 2;
  // The mover stays at (0,0). The destination (4,4) is passed to the pass separately, and range is
  // measured from there.
  const int mover = add_piece(blue, 0, 0);
  const int enemy_near = add_piece(red, 5, 4);
  const int enemy_far = add_piece(red, 8, 8);
  // Already shown, so this piece is not counted among the two reveals and does not appear in the
  // record.
  const int enemy_shown = add_piece(yellow, 4, 5, 0);
  const int ally_near = add_piece(green, 4, 4);
  const int all_near = add_piece(all_players_class, 4, 3);
  const int card_near = add_piece(card_class, 3, 4);
  // A pooled piece has location 0 and flag_in_pool. It shares its owner and starting cell with the
  // mover, but must never be revealed.
  const int pooled = add_piece(red, 0, 0);
  piece_array[static_cast<std::size_t>(pooled)].location = 0;
  piece_array[static_cast<std::size_t>(pooled)].flags = flag_in_pool;
  const int yellow_near = add_piece(yellow, 3, 3);
  start_history();
  const std::size_t mark = history_mark();

  // revealed counts the pieces newly shown in this pass: the red piece at (5,4) and the yellow one
  // at (3,3). Both are one cell from (4,4) and enemies of Blue.
  const move_reveal_result found = auto_reveal_after_move(mover, cell_at(4, 4), true);
  EXPECT_EQ(found.revealed, 2);
  EXPECT_EQ(found.records, 1);
  EXPECT_EQ(hidden_of(enemy_near), 0);
  EXPECT_EQ(hidden_of(yellow_near), 0);
  EXPECT_EQ(hidden_of(enemy_far), 2);
  EXPECT_EQ(hidden_of(ally_near), 2) << "an ally is not revealed";
  EXPECT_EQ(hidden_of(all_near), 2) << "a piece of all players is never revealed";
  EXPECT_EQ(hidden_of(card_near), 2) << "a card is not revealed";
  EXPECT_EQ(hidden_of(pooled), 2) << "a pooled piece is not revealed";
  EXPECT_EQ(hidden_of(mover), 0) << "the red piece two cells off has it in its range 2";
  EXPECT_EQ(hidden_of(enemy_shown), 0);
  // The mover's owner is the record's player; each revealed piece with its owner.
  EXPECT_EQ(history_since(mark), record(253, 11, blue, 2, red, num(enemy_near), yellow, num(yellow_near)));
}

// All four pieces share one cell, so only a pass that should not run could reveal the red piece.
// The empty history shows that a skipped pass writes no record.
TEST_F(AutoRevealTest, AMoveOfACardOrOfAPieceOfAllPlayersOrWithTheSwitchesOffRevealsNothing) {
  const int enemy = add_piece(red, 4, 4);
  const int own = add_piece(blue, 4, 4);
  const int card = add_piece(card_class, 4, 4);
  const int everyone = add_piece(all_players_class, 4, 4);
  start_history();
  const std::size_t mark = history_mark();
  // Both switches are still off from SetUp.
  EXPECT_EQ(auto_reveal_after_move(own, cell_at(4, 4), false).revealed, 0) << "both switches off";
  reveal_when_moving_range = reveal_when_moving_los = 1;
  EXPECT_EQ(auto_reveal_after_move(card, cell_at(4, 4), false).revealed, 0);
  EXPECT_EQ(auto_reveal_after_move(everyone, cell_at(4, 4), false).revealed, 0);
  EXPECT_EQ(hidden_of(enemy), 2);
  EXPECT_EQ(history_since(mark), bytes{});
}

TEST_F(AutoRevealTest, AMoveByLineOfSightRevealsWhatItSeesAndIsSeen) {
  reveal_when_moving_los = 1;
  // A wall of two levels in column 5 hides the right half from the left.
  for (int r = 0; r < 10; ++r) set_elevation(5, r, 2);
  const int mover = add_piece(blue, 0, 0);
  const int seen = add_piece(red, 3, 2);
  const int behind_wall = add_piece(red, 8, 2);
  start_history();
  const std::size_t mark = history_mark();
  // The user's picked cells are set before the pass, and the assertions after it expect them
  // unchanged.
  los_spotter_hex = -1;
  los_target_hex = cell_at(9, 9);
  const move_reveal_result found = auto_reveal_after_move(mover, cell_at(1, 2), true);
  EXPECT_EQ(los_spotter_hex, -1) << "the cells the user picked are kept";
  EXPECT_EQ(los_target_hex, cell_at(9, 9));
  EXPECT_EQ(found.revealed, 1);
  EXPECT_EQ(hidden_of(seen), 0);
  EXPECT_EQ(hidden_of(behind_wall), 2);
  EXPECT_EQ(hidden_of(mover), 0) << "the red piece it sees sees it";
  EXPECT_EQ(history_since(mark), record(253, 11, blue, 1, red, num(seen)));
}

// Range 50 covers the whole board. The 300 red pieces cycle over the 100 cells, three to a cell,
// and all are revealed in one pass, yet they are written as two code-11 records.
TEST_F(AutoRevealTest, ThreeHundredRevealsOfOnePassGiveTwoRecords) {
  reveal_when_moving_range = 1;
  player_array[blue].reveal_range = 50;
  // The mover starts shown, so no enemy reveal of it is in play.
  const int mover = add_piece(blue, 0, 0, 0);
  std::vector<int> enemies;
  for (int i = 0; i < 300; ++i) enemies.push_back(add_piece(red, i % 10, (i / 10) % 10));
  start_history();
  const std::size_t mark = history_mark();
  const move_reveal_result found = auto_reveal_after_move(mover, cell_at(0, 0), true);
  EXPECT_EQ(found.revealed, 300);
  EXPECT_EQ(found.records, 2);
  EXPECT_EQ(codes_since(mark), (std::vector<int>{11, 11}));
  for (int e : enemies) EXPECT_EQ(hidden_of(e), 0);
}

// Blue has range 0, while red has range 2 on a square grid. Red at (4,2) reaches Blue at (2,2) and
// Green at (2,3). Red is reached only from two cells off, so Blue's 0 and Green's 1 fall short.
TEST_F(AutoRevealTest, RunNowByRangeHidesAllThenRevealsWhatEnemiesHaveInRange) {
  player_array[blue].reveal_range = 0;
  player_array[red].reveal_range = 2;
  const int blue_piece = add_piece(blue, 2, 2, 0);
  const int red_piece = add_piece(red, 4, 2, 0);
  const int green_piece = add_piece(green, 2, 3, 0);
  const int red_far = add_piece(red, 9, 9, 0);
  const int everyone = add_piece(all_players_class, 2, 2, 0);
  const int card = add_piece(card_class, 4, 2, 0);
  start_history();
  const std::size_t mark = history_mark();
  bool progress_shown = false;
  // The progress form must open during the pass; the flag records that it did.
  seam.on_modeless("prog_bar", [&](FormDriver&) { progress_shown = true; });
  run_range_auto_reveal();
  EXPECT_TRUE(progress_shown);
  EXPECT_EQ(hidden_of(blue_piece), 0) << "in the red piece's range 2";
  EXPECT_EQ(hidden_of(green_piece), 0) << "in the red piece's range 2 as well";
  EXPECT_EQ(hidden_of(red_piece), 2) << "blue's range 0 and green's 1 do not reach it";
  EXPECT_EQ(hidden_of(red_far), 2) << "hidden again, found by nobody";
  EXPECT_EQ(hidden_of(everyone), 0);
  EXPECT_EQ(hidden_of(card), 0) << "a card keeps its face";
  // Code 25 with the current player, then the piece count, then each piece's hidden byte in array
  // order. Blue 0, red 2, green 0, far red 2, all-players 0, card 0 give 0, 2, 0, 2, 0, 0.
  EXPECT_EQ(history_since(mark), record(253, 25, blue, num(6), 0, 2, 0, 2, 0, 0));
}

TEST_F(AutoRevealTest, RunNowBringsPieceCountUpToDateBeforeItRecords) {
  // Both passes record every piece record before the end record, and piece_count says so
  // afterwards even when it lagged behind the array.
  struct Case {
    const char* name;
    void (*run)();
  };
  const Case cases[] = {{"by range", run_range_auto_reveal}, {"by line of sight", los_reveal_all}};
  for (const Case& c : cases) {
    piece_array.clear();
    end_piece_array();
    add_piece(blue, 1, 1);
    add_piece(red, 3, 3);
    add_piece(green, 2, 1);
    // Three pieces were added, but piece_count is set to 2 afterwards so that it lags behind the
    // array. Each run must raise it to 3.
    piece_count = 2;
    start_history();
    c.run();
    EXPECT_EQ(piece_count, 3) << c.name;
  }
}

// Only a pooled piece and a card: neither is a board piece the pass considers. So nothing is
// recorded, no message box appears and the pooled piece keeps its hidden value.
TEST_F(AutoRevealTest, RunNowWithoutBoardPiecesShowsAndRecordsNothing) {
  const int pooled = add_piece(red, 0, 0);
  piece_array[static_cast<std::size_t>(pooled)].flags = flag_in_pool;
  add_piece(card_class, 1, 1);
  start_history();
  const std::size_t mark = history_mark();
  run_range_auto_reveal();
  EXPECT_EQ(history_since(mark), bytes{});
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(hidden_of(pooled), 2);
}

TEST_F(AutoRevealTest, RunNowByLineOfSightRevealsEnemiesInSightRecordingEvenNoChange) {
  // The same wall as in the move test: nothing on the left sees column 8.
  for (int r = 0; r < 10; ++r) set_elevation(5, r, 2);
  const int blue_piece = add_piece(blue, 1, 1, 0);
  const int green_piece = add_piece(green, 3, 1);
  const int red_seen = add_piece(red, 3, 3, 0);
  const int red_hidden = add_piece(red, 8, 1, 0);
  const int everyone = add_piece(all_players_class, 2, 2, 0);
  const int card = add_piece(card_class, 2, 1);
  // With visitor_logged_on as the current player, the record's player byte is 255 rather than a
  // player number.
  current_player = visitor_logged_on;
  start_history();
  std::size_t mark = history_mark();
  los_reveal_all();
  EXPECT_EQ(hidden_of(blue_piece), 0);
  EXPECT_EQ(hidden_of(green_piece), 0) << "the red piece sees the green one";
  EXPECT_EQ(hidden_of(red_seen), 0);
  EXPECT_EQ(hidden_of(red_hidden), 2) << "behind the wall from every enemy";
  EXPECT_EQ(hidden_of(everyone), 0);
  EXPECT_EQ(hidden_of(card), 2) << "a card is neither turned down nor revealed";
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
  // Code 19 lists each piece's hidden byte in order: blue 0, green 0, red seen 0, red behind the
  // wall 2, all-players 0, card 2. The card keeps the hidden value it started with.
  EXPECT_EQ(history_since(mark), record(253, 19, 255, num(6), 0, 0, 0, 2, 0, 2));

  // Two allied pieces alone: both stay hidden, and the pass is recorded all the same.
  piece_array.clear();
  // Rebuilding the piece array leaves the earlier history in place, so the mark is taken afresh
  // below.
  end_piece_array();
  const int a = add_piece(blue, 1, 1);
  const int b = add_piece(green, 2, 1);
  mark = history_mark();
  los_reveal_all();
  EXPECT_EQ(hidden_of(a), 2);
  EXPECT_EQ(hidden_of(b), 2);
  // Allies never reveal each other, so both stay hidden. The pass still writes its code-19 record
  // with two bytes.
  EXPECT_EQ(history_since(mark), record(253, 19, 255, num(2), 2, 2));
}
