// The pool order form through the seam: the rows it lists, a move a row at a time with the
// pieces following their pool, the held button repeating on the seam's clock, and what a
// move does beyond the pools (card windows closed, the game marked changed).
#include "play/reorder_pools_form.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "tests/play/form_rows.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_reading.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"

namespace {

// A window standing in for an open hand or deck window: only its closing matters here.
class card_window_stand_in : public WForm {};

struct pool_entry {
  const char* name;
  std::uint8_t kind;
  int pieces;  // pieces (or cards) it holds
};

// Eight pool records: force pools, a hand and a deck, each holding its own pieces, whose
// names say which pool they were put in ("Alpha 2" is Alpha's second). A board piece
// stands on cell 1, whose index is also a pool's.
const std::vector<pool_entry> pools = {
    {"Alpha", 0, 5}, {"Bravo", 1, 2}, {"Hand", pool_kind_hand, 1}, {"Deck", pool_kind_deck, 2},
    {"Echo", 0, 0},  {"Foxtrot", 0, 1}, {"Golf", 1, 3},            {"Hotel", 0, 0},
};

void make_game_from_pools() {
  reset_game_data();
  pool_array.clear();
  piece_array.clear();
  for (std::size_t r = 0; r < pools.size(); ++r) {
    pool_struct pool{};
    std::snprintf(pool.name, sizeof pool.name, "%s", pools[r].name);
    pool.kind = pools[r].kind;
    pool.deck_state = location_end;
    pool.piece_count = pools[r].pieces;
    pool.owner = static_cast<std::uint8_t>(r);
    pool_array.push_back(pool);
    for (int i = 1; i <= pools[r].pieces; ++i) {
      piece_struct piece{};
      std::snprintf(piece.name, sizeof piece.name, "%s %d", pools[r].name, i);
      piece.location = static_cast<std::int32_t>(r);
      piece.flags = flag_in_pool;
      if (pools[r].kind >= pool_kind_hand) piece.value_kinds[0] = card_value_kind;
      piece_array.push_back(piece);
    }
  }
  end_pool_array();
  piece_struct on_board{};
  std::snprintf(on_board.name, sizeof on_board.name, "On Board");
  on_board.location = 1;
  piece_array.push_back(on_board);
  end_piece_array();
  game_changed = 0;
}

// The pool names in array order.
std::vector<std::string> pool_order() {
  std::vector<std::string> names;
  for (const pool_struct& pool : pool_array)
    if (pool.piece_count != pool_end) names.push_back(record_text(pool.name).c_str());
  return names;
}

// The given names in the order of the fixture's pools, by index into it.
std::vector<std::string> order(std::initializer_list<int> indexes) {
  std::vector<std::string> names;
  for (int i : indexes) names.push_back(pools[static_cast<std::size_t>(i)].name);
  return names;
}

// Every pooled piece stands in the pool its name begins with, and each pool's count is
// the number of its pieces; the board piece stays on its cell.
void expect_pieces_follow_their_pools() {
  for (int p = 0; p < piece_count; ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    const std::string name = record_text(piece.name).c_str();
    if (!(piece.flags & flag_in_pool)) {
      EXPECT_EQ(piece.location, 1) << name;
      continue;
    }
    ASSERT_GE(piece.location, 0) << name;
    ASSERT_LT(piece.location, static_cast<int>(pool_array.size()) - 1) << name;
    const std::string pool = record_text(pool_array[static_cast<std::size_t>(piece.location)].name).c_str();
    EXPECT_EQ(name.substr(0, name.find(' ')), pool) << name << " is in " << pool;
  }
  for (std::size_t r = 0; r + 1 < pool_array.size(); ++r) {
    int held = 0;
    for (int p = 0; p < piece_count; ++p)
      if ((piece_array[static_cast<std::size_t>(p)].flags & flag_in_pool) &&
          piece_array[static_cast<std::size_t>(p)].location == static_cast<int>(r))
        ++held;
    EXPECT_EQ(pool_array[r].piece_count, held) << record_text(pool_array[r].name).c_str();
  }
}

class ReorderPoolsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    make_game_from_pools();
  }
  void TearDown() override {
    close_card_windows();
    UiTest::TearDown();
  }

  void run(std::function<void(FormDriver&)> script) {
    seam.on_form("reorder_pools_form", std::move(script));
    reorder_pools_form form;
    form.create_form(nullptr);
  }
  static std::vector<WString> rows(FormDriver& f) {
    std::vector<WString> out;
    for (int r = 0; r < f["symlist"].rows(); ++r) out.push_back(f["symlist"].row(r));
    return out;
  }
  static int row_acted_on(FormDriver& f) { return static_cast<reorder_pools_form&>(f.form()).reorder_row(); }
  static void tap(FormDriver& f, const char* button) {
    f[button].press();
    f[button].release();
  }
  // A hand window and a deck window as if open.
  static void open_card_windows() {
    hand_windows[0] = new card_window_stand_in;
    deck_windows[3] = new card_window_stand_in;
  }
  static bool card_windows_open() { return hand_windows[0] != nullptr || deck_windows[3] != nullptr; }
};

TEST_F(ReorderPoolsTest, ListsEveryPoolRecordWithItsCountOrCardTagAndNoRowSelected) {
  run([](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Adjust Force Pool Display Order");
    EXPECT_EQ(rows(f), (std::vector<WString>{"Alpha (5  Pieces)", "Bravo (2  Pieces)",
                                             "Hand     [Card Hand]", "Deck     [Card Deck]", "Echo (0  Pieces)",
                                             "Foxtrot (1  Pieces)", "Golf (3  Pieces)", "Hotel (0  Pieces)"}));
    EXPECT_EQ(f["symlist"].selected(), -1);
    EXPECT_EQ(row_acted_on(f), 0);
    EXPECT_EQ(f["label_1"].text(), "Select pool to move:");
    EXPECT_EQ(f["label_2"].text(), "Hold Buttons Down For Faster Scroll");
    EXPECT_EQ(f["done_button"].text(), "Done");
    EXPECT_EQ(static_cast<WPictureButton*>(f["move_up_button"].control())->bitmap_id(), 164);
    EXPECT_EQ(static_cast<WPictureButton*>(f["move_down_button"].control())->bitmap_id(), 163);
    save_form_picture(f.form(), "reorder_pools_form");
    f["done_button"].click();
  });
  EXPECT_EQ(pool_order(), order({0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(game_changed, 0);
}

// A pool row tells each player what the pool editor's list tells him: Blue keeps his pools
// hidden, so Red learns neither what Blue's reserve holds nor how many of Blue's pieces
// share a pool with his own. Picked pieces are left out, as in the editor.
TEST_F(ReorderPoolsTest, APoolRowSaysWhatThePoolEditorSaysToTheLoggedOnPlayer) {
  reset_player_data();
  player_array.assign(3, player_struct{});
  name_record(player_array[0].name, "Red");
  name_record(player_array[1].name, "Blue");
  player_array[1].flags = player_pieces_hidden;
  class_array.assign(3, class_struct{});
  name_record(class_array[0].name, "Red Infantry");
  name_record(class_array[1].name, "Blue Armour");
  class_array[1].owner = 1;
  class_array[2].symbol = class_end;
  // Alpha: Blue's five; Bravo: one of Red's and one of Blue's; Golf: Red's three.
  for (int p = 0; p < piece_count; ++p) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    const std::string name = record_text(piece.name).c_str();
    piece.class_index = name.starts_with("Alpha") || name == "Bravo 2" ? 1 : 0;
  }
  struct viewer_case {
    const char* who;
    std::int32_t player;
    std::uint8_t flags;
    std::vector<std::string> picks;  // the pieces picked in the pool editor, by name
    std::vector<WString> force_pool_rows;
  };
  const viewer_case cases[] = {
      {"Red", 0, 0, {}, {"Alpha (Unknown)", "Bravo (1  Pieces)", "Echo (0  Pieces)", "Foxtrot (1  Pieces)", "Golf (3  Pieces)", "Hotel (0  Pieces)"}},
      {"Blue", 1, 0, {}, {"Alpha (5  Pieces)", "Bravo (2  Pieces)", "Echo (0  Pieces)", "Foxtrot (1  Pieces)", "Golf (3  Pieces)", "Hotel (0  Pieces)"}},
      {"Red as GAMEMASTER", 0, player_gamemaster, {}, {"Alpha (5  Pieces)", "Bravo (2  Pieces)", "Echo (0  Pieces)", "Foxtrot (1  Pieces)", "Golf (3  Pieces)", "Hotel (0  Pieces)"}},
      {"Red with Golf's pieces picked", 0, 0, {"Golf 1", "Golf 2", "Golf 3"},
       {"Alpha (Unknown)", "Bravo (1  Pieces)", "Echo (0  Pieces)", "Foxtrot (1  Pieces)", "Golf (0  Pieces)", "Hotel (0  Pieces)"}},
  };
  for (const viewer_case& c : cases) {
    SCOPED_TRACE(c.who);
    current_player = c.player;
    player_array[0].flags = c.flags;
    placement_list.clear();
    for (int p = 0; p < piece_count; ++p)
      for (const std::string& name : c.picks)
        if (record_text(piece_array[static_cast<std::size_t>(p)].name) == name.c_str()) placement_list.push_back({1, p, 0});
    placement_list.push_back({-1, -1, 0});
    run([&](FormDriver& f) {
      std::vector<WString> force_pools;
      for (const WString& row : rows(f))
        if (!row.str().ends_with("]")) force_pools.push_back(row);
      EXPECT_EQ(force_pools, c.force_pool_rows);
      f["done_button"].click();
    });
  }
  placement_list.clear();
  reset_player_data();
}

TEST_F(ReorderPoolsTest, DownRightAfterOpeningMovesTheFirstPoolToRowOne) {
  open_card_windows();
  run([](FormDriver& f) {
    const WString first = f["symlist"].row(0), second = f["symlist"].row(1);
    tap(f, "move_down_button");
    EXPECT_EQ(f["symlist"].selected(), 1);
    EXPECT_EQ(row_acted_on(f), 1);
    // The rows trade places and keep their counts.
    EXPECT_EQ(f["symlist"].row(0), second);
    EXPECT_EQ(f["symlist"].row(1), first);
    save_form_picture(f.form(), "reorder_pools_form-moved");
    f["done_button"].click();
  });
  EXPECT_EQ(pool_order(), order({1, 0, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(pool_array[1].owner, 0) << "the whole record moves";
  EXPECT_EQ(pool_array[0].kind, 1);
  expect_pieces_follow_their_pools();
  EXPECT_EQ(game_changed, 1);
  EXPECT_FALSE(card_windows_open()) << "hand and deck windows stay open over renumbered pools";
}

// Moves past either end change nothing at all, not even the card windows.
TEST_F(ReorderPoolsTest, MovesPastTheEndsChangeNothing) {
  struct end_case {
    const char* what;
    int row;
    const char* button;
  };
  const end_case cases[] = {{"up on the first row", 0, "move_up_button"},
                            {"down on the last row", 7, "move_down_button"}};
  for (const end_case& c : cases) {
    SCOPED_TRACE(c.what);
    make_game_from_pools();
    open_card_windows();
    run([&](FormDriver& f) {
      f["symlist"].select_row(c.row);
      tap(f, c.button);
      seam.advance_ms(1000);
      EXPECT_EQ(row_acted_on(f), c.row);
      f["done_button"].click();
    });
    EXPECT_EQ(pool_order(), order({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(game_changed, 0);
    EXPECT_TRUE(card_windows_open());
    close_card_windows();
  }
}

TEST_F(ReorderPoolsTest, AHeldButtonMovesSeveralRowsAndStopsWhenLetGo) {
  run([&](FormDriver& f) {
    f["move_down_button"].press();
    EXPECT_EQ(row_acted_on(f), 1) << "once at the press";
    seam.advance_ms(299);
    EXPECT_EQ(row_acted_on(f), 1) << "the repeat begins 200 ms after the press, its first step 100 ms later";
    seam.advance_ms(701);
    const int held_to = row_acted_on(f);
    EXPECT_EQ(held_to, 5) << "a second held: a step every 200 ms after the first";
    f["move_down_button"].release();
    seam.advance_ms(2000);
    EXPECT_EQ(row_acted_on(f), held_to) << "a move after the button was let go";
    EXPECT_EQ(f["symlist"].selected(), held_to);
    EXPECT_EQ(f["symlist"].row(held_to), WString("Alpha (5  Pieces)"));

    // Up, held until it meets the top, stops there.
    f["move_up_button"].press();
    seam.advance_ms(3000);
    f["move_up_button"].release();
    EXPECT_EQ(row_acted_on(f), 0);
    f["done_button"].click();
  });
  EXPECT_EQ(pool_order(), order({0, 1, 2, 3, 4, 5, 6, 7}));
  expect_pieces_follow_their_pools();
  EXPECT_EQ(game_changed, 1);
}

// The second press of a double click is no press of the button: one row, not two.
TEST_F(ReorderPoolsTest, ADoubleClickOnAMoveButtonMovesOneRow) {
  struct Case {
    const char* button;
    int from, to;
    std::vector<std::string> order_after;
  };
  const Case cases[] = {{"move_down_button", 2, 3, order({0, 1, 3, 2, 4, 5, 6, 7})},
                        {"move_up_button", 5, 4, order({0, 1, 2, 3, 5, 4, 6, 7})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    make_game_from_pools();
    run([&](FormDriver& f) {
      f["symlist"].select_row(c.from);
      f[c.button].double_click_at({5, 5});
      EXPECT_EQ(row_acted_on(f), c.to);
      seam.advance_ms(1000);
      EXPECT_EQ(row_acted_on(f), c.to) << "no timer left running";
      f["done_button"].click();
    });
    EXPECT_EQ(pool_order(), c.order_after);
    expect_pieces_follow_their_pools();
  }
}

TEST_F(ReorderPoolsTest, HandsAndDecksMoveLikeForcePoolsWithTheirCards) {
  run([](FormDriver& f) {
    f["symlist"].select_row(3);  // the deck
    tap(f, "move_up_button");
    tap(f, "move_up_button");
    tap(f, "move_up_button");
    EXPECT_EQ(f["symlist"].row(0), "Deck     [Card Deck]");
    f["symlist"].select_row(3);  // the hand, pushed down by the deck
    tap(f, "move_down_button");
    EXPECT_EQ(f["symlist"].row(4), "Hand     [Card Hand]");
    f["done_button"].click();
  });
  EXPECT_EQ(pool_order(), order({3, 0, 1, 4, 2, 5, 6, 7}));
  expect_pieces_follow_their_pools();
}

TEST_F(ReorderPoolsTest, TheListFollowsTheMovingRowAwayFromItsEdges) {
  const pool_struct end = pool_array.back();
  pool_array.pop_back();
  for (int i = 0; i < 32; ++i) {
    pool_struct more{};
    std::snprintf(more.name, sizeof more.name, "More %d", i);
    more.deck_state = location_end;
    pool_array.push_back(more);
  }
  pool_array.push_back(end);
  run([](FormDriver& f) {
    WListBox& list = *static_cast<WListBox*>(f["symlist"].control());
    EXPECT_EQ(list.top_row(), 0);
    list.set_top_row(10);
    f["symlist"].select_row(22);  // 12 rows below the top: the list stays
    EXPECT_EQ(list.top_row(), 10);
    tap(f, "move_down_button");   // 13 below: still inside
    EXPECT_EQ(list.top_row(), 10);
    tap(f, "move_down_button");   // 14 below: the row comes back to 13 below the top
    EXPECT_EQ(list.top_row(), 11);
    f["symlist"].select_row(14);  // 3 below the top: the list goes back to 4 above it
    EXPECT_EQ(list.top_row(), 10);
    f["done_button"].click();
  });
}

TEST_F(ReorderPoolsTest, WithoutPoolsTheFormClosesAtOnce) {
  pool_array = {pool_array.back()};
  reorder_pools_form form;
  form.create_form(nullptr);  // no script: it must not wait for the user
  EXPECT_FALSE(form.is_open());
  pool_array.clear();
  reorder_pools_form none;
  none.create_form(nullptr);
  EXPECT_FALSE(none.is_open());
  // A free slot is no pool to order.
  pool_array = {test_pool("Old Deck", pool_kind_deck, owner_all_players, pool_free)};
  end_pool_array();
  reorder_pools_form only_a_free_slot;
  only_a_free_slot.create_form(nullptr);
  EXPECT_FALSE(only_a_free_slot.is_open());
}

// A saved game may keep a deleted pool's record as a free slot (here Echo's, of a deck's
// kind): it has no row, keeps its place, and a pool moved past it trades places with the
// pool listed next, its pieces and the recorded actions following.
TEST_F(ReorderPoolsTest, AFreeSlotHasNoRowAndAMovePassesItByKeepingItsPlace) {
  constexpr int deck = 3, echo = 4, foxtrot = 5;
  pool_array[echo].kind = pool_kind_deck;
  pool_array[echo].piece_count = pool_free;
  start_history();
  record_piece_added(piece_count - 1, 0, 1, foxtrot, 1);  // the board piece, placed from Foxtrot
  run([](FormDriver& f) {
    EXPECT_EQ(rows(f), (std::vector<WString>{"Alpha (5  Pieces)", "Bravo (2  Pieces)", "Hand     [Card Hand]",
                                             "Deck     [Card Deck]", "Foxtrot (1  Pieces)", "Golf (3  Pieces)",
                                             "Hotel (0  Pieces)"}));
    f["symlist"].select_row(deck);
    tap(f, "move_down_button");
    EXPECT_EQ(f["symlist"].selected(), 4);
    EXPECT_EQ(f["symlist"].row(3), "Foxtrot (1  Pieces)");
    EXPECT_EQ(f["symlist"].row(4), "Deck     [Card Deck]");
    tap(f, "move_up_button");
    tap(f, "move_down_button");
    f["done_button"].click();
  });
  EXPECT_EQ(pool_order(), order({0, 1, 2, 5, 4, 3, 6, 7}));
  EXPECT_EQ(pool_array[echo].piece_count, pool_free) << "the slot stays free in its place";
  EXPECT_EQ(pool_array[deck].piece_count, 1);
  EXPECT_EQ(pool_array[foxtrot].piece_count, 2);
  for (int p = 0; p < piece_count; ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    const std::string name = record_text(piece.name).c_str();
    if (name.starts_with("Foxtrot")) {
      EXPECT_EQ(piece.location, deck) << name;
    } else if (name.starts_with("Deck")) {
      EXPECT_EQ(piece.location, foxtrot) << name;
    }
  }
  const std::vector<record_reading::read_record> records = record_reading::read_history();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields.pool(records::piece_added::pool), deck) << "the placing follows Foxtrot";
}

TEST_F(ReorderPoolsTest, SwappingPoolRecordsOutsideThePoolsChangesNothing) {
  for (auto [a, b] : {std::pair{0, 8}, std::pair{-1, 0}, std::pair{2, 2}, std::pair{0, 30000}}) {
    SCOPED_TRACE(std::to_string(a) + " with " + std::to_string(b));
    swap_pool_records(a, b);
    EXPECT_EQ(pool_order(), order({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(pool_array.back().piece_count, pool_end);
    expect_pieces_follow_their_pools();
  }
}

}  // namespace
