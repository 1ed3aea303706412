// Placing pieces with the list of what to place already made (as the placing and pool
// forms leave it): new groups on a cell and into a pool, pool picks, the records they
// leave in the history byte for byte, hidden states by owner, the piece editor per new
// piece, failures on the way, the cell's list and count, and the main window's group- and
// pool-placing states.
#include "play/placing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/prompt.h"
#include "board/board_state.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/growth.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "data/history_walk.h"
#include "history/recorders.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "tests/play/fixture_game_places.h"
#include "tests/support/record_bytes.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/view_window.h"
#include "ui/dialog_values.h"

namespace {

using namespace record_bytes;

// Classes of the fixture game: Infantry (owner Blue, player 0), Cavalry (owner Red,
// player 1), Mechanized Infantry (all players), Supply (no player); and a card class
// added behind them. Pool 0 holds pieces 5 and 6; pool 1 is empty.
constexpr int infantry = 0, cavalry = 1, mechanized = 2, supply = 3;
constexpr int blue_pool = 0, red_pool = 1;
constexpr int reserve_infantry = 5, reserve_guns = 6;
// The stack cell holds the fixture's three pieces 0, 1 and 8.

class PlacingTest : public MainWindowTest {
 protected:
  main_form& open_with_game() {
    main_form& form = MainWindowTest::open_with_game();
    form.resize(620, 440);
    class_struct card{};
    card.symbol = 0;
    std::strcpy(card.name, "Ace");
    card.owner = owner_all_players;
    card.hidden_symbol = no_hidden_symbol;
    card.value_kinds[0] = card_value_kind;
    class_array.insert(class_array.end() - 1, card);
    card_class = static_cast<int>(class_array.size()) - 2;
    current_player = 0;
    auto_place_from_pool = 0;
    ask_place_from_pools = 0;
    start_history();
    game_changed = 0;
    listed_pieces[0] = -1;
    return form;
  }

  static std::vector<std::int32_t> listed() {
    std::vector<std::int32_t> list;
    for (std::int32_t p : listed_pieces) {
      if (p == -1) break;
      list.push_back(p);
    }
    return list;
  }

  // The pieces made since the array had `before` records before its end record.
  static std::vector<int> made_since(int before) {
    std::vector<int> made;
    for (int p = before; p < piece_count; ++p) made.push_back(p);
    return made;
  }

  int card_class = -1;
};

// ---- groups of new pieces on a cell -----------------------------------------------------

TEST_F(PlacingTest, OnePieceWritesItsRecordAloneAndAGroupWritesItsGroupRecordFirst) {
  open_with_game();
  struct Case {
    const char* name;
    std::vector<placement_entry> list;
    int group_total;  // 0: no group record
  };
  const Case cases[] = {
      {"one piece", {{1, infantry, 0}, {-1, -1, 0}}, 0},
      {"three pieces of two classes", {{2, mechanized, 0}, {1, supply, 0}, {-1, -1, 0}}, 3},
      {"a quantity that is no count adds nothing", {{-5, infantry, 0}, {1, supply, 0}, {-1, -1, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t mark = history_mark();
    const int before = piece_count;
    const int on_cell = hex_piece_counts[cell_a];
    listed_pieces[0] = 4;  // the cell's own listing, which the new pieces join
    listed_pieces[1] = -1;
    game_changed = 0;
    placement_list = c.list;
    ASSERT_TRUE(place_group_at(cell_a, false, true));

    const std::vector<int> made = made_since(before);
    ASSERT_EQ(made.size(), static_cast<std::size_t>(c.group_total ? c.group_total : 1));
    bytes expected;
    if (c.group_total) {
      expected = record(253, 24, num(c.group_total), num(cell_a), 0, num(2), num(c.list[0].item), num(c.list[0].count),
                        num(c.list[1].item), num(c.list[1].count), num(made.front()));
    }
    for (int p : made) {
      const bytes one = new_piece_record(p, cell_a);
      expected.insert(expected.end(), one.begin(), one.end());
      EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, cell_a);
      EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].flags, 0);
    }
    EXPECT_EQ(history_since(mark), expected);
    EXPECT_EQ(hex_piece_counts[cell_a], on_cell + static_cast<int>(made.size()));
    std::vector<std::int32_t> expected_listing{4};
    expected_listing.insert(expected_listing.end(), made.begin(), made.end());
    EXPECT_EQ(listed(), expected_listing);
    EXPECT_EQ(game_changed, 1);
    EXPECT_EQ(placement_list.size(), c.list.size()) << "the group stays for the next cell";
  }
  // The classes as the list gave them, in list order.
  EXPECT_EQ(piece_array[static_cast<std::size_t>(piece_count - 1)].class_index, supply);

  // Nothing to place: nothing happens.
  for (const std::vector<placement_entry>& nothing : {std::vector<placement_entry>{}, {{-1, -1, 0}}}) {
    const std::size_t mark = history_mark();
    placement_list = nothing;
    EXPECT_FALSE(place_group_at(cell_a, false, true));
    EXPECT_TRUE(history_since(mark).empty());
  }
}

TEST_F(PlacingTest, AHundredPiecesAreOneGroupRecordThenAHundredPieceRecordsByteForByte) {
  open_with_game();
  const std::size_t mark = history_mark();
  const int before = piece_count;
  placement_list = {{60, infantry, 0}, {40, cavalry, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(cell_b, false, true));
  const std::vector<int> made = made_since(before);
  ASSERT_EQ(made.size(), 100u);
  bytes expected = record(253, 24, num(100), num(cell_b), 0, num(2), num(infantry), num(60), num(cavalry), num(40),
                          num(before));
  for (int p : made) {
    const bytes one = new_piece_record(p, cell_b);
    expected.insert(expected.end(), one.begin(), one.end());
  }
  EXPECT_EQ(history_since(mark), expected);
  EXPECT_EQ(codes_since(mark).size(), 101u);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(before + 59)].class_index, infantry);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(before + 60)].class_index, cavalry);
  EXPECT_EQ(hex_piece_counts[cell_b], 100);
  EXPECT_EQ(listed(), std::vector<std::int32_t>(made.begin(), made.end()));
}

TEST_F(PlacingTest, NewPiecesTakeTheFreeRecordsInOrderBeforeNewOnes) {
  open_with_game();
  for (int p : {2, 4}) piece_array[static_cast<std::size_t>(p)].location = location_free;
  rebuild_hex_piece_counts();
  start_history();  // the history names neither record: they are free to take
  const int before = piece_count;
  placement_list = {{2, supply, 0}, {2, cavalry, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(cell_a, false, true));
  EXPECT_EQ(listed(), (std::vector<std::int32_t>{2, 4, before, before + 1}));
  EXPECT_EQ(piece_count, before + 2);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(before + 2)].location, location_end);
  for (int p : {2, 4, before, before + 1}) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, cell_a) << p;
  EXPECT_EQ(piece_array[4].class_index, supply);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(before)].class_index, cavalry);
}

// A freed record that the history still names (its piece was there when the history
// began, or a record names it) stays that piece's: new pieces pass over it, so that undo
// and replay go on finding the piece there. A free record the history does not name is
// taken as before.
TEST_F(PlacingTest, NewPiecesPassOverFreeRecordsTheHistoryNames) {
  open_with_game();
  start_history();
  piece_array[2].location = location_free;  // there when the history began
  record_piece_removed(4, piece_array[4].location, 0, 0);
  piece_array[4].location = location_free;  // named by its removal
  const int spare = add_piece();            // free and named by nothing
  ASSERT_EQ(spare, piece_count - 1);
  rebuild_hex_piece_counts();
  const int before = piece_count;
  const std::vector<std::uint8_t> guns(std::begin(piece_array[4].name), std::end(piece_array[4].name));
  placement_list = {{3, supply, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(cell_a, false, true));
  EXPECT_EQ(listed(), (std::vector<std::int32_t>{spare, before, before + 1}));
  for (int p : {2, 4}) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, location_free) << p;
  EXPECT_EQ(std::vector<std::uint8_t>(std::begin(piece_array[4].name), std::end(piece_array[4].name)), guns)
      << "the removed piece's record holds it still";
}

TEST_F(PlacingTest, AGroupIntoAPoolIsUnrecordedFlaggedAndCountedInThePool) {
  open_with_game();
  const std::size_t mark = history_mark();
  const std::vector<std::int32_t> counts = hex_piece_counts;
  const int before = piece_count;
  placement_list = {{2, infantry, 0}, {1, cavalry, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(red_pool, true, true));
  EXPECT_TRUE(history_since(mark).empty());
  for (int p : made_since(before)) {
    EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, red_pool);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].flags, flag_in_pool);
  }
  EXPECT_EQ(piece_count - before, 3);
  EXPECT_EQ(pool_array[red_pool].piece_count, 3);
  EXPECT_EQ(pool_array[blue_pool].piece_count, 2);
  EXPECT_EQ(hex_piece_counts, counts) << "no cell's count changes";
  EXPECT_TRUE(listed().empty());
}

// A pool holds at most 29,999 pieces: a count of 30,000 would make it the pool list's end,
// and the pools after it would vanish and not be saved. A group into a full pool makes the
// pieces that fit, then stops with one notice.
TEST_F(PlacingTest, AGroupIntoAPoolStopsAtTheMostPiecesAPoolHoldsWithOneNotice) {
  open_with_game();
  constexpr std::int32_t most = pool_end - 1;
  // The blue pool holds two pieces; a group fills it to one short of the most.
  placement_list = {{most - 3, supply, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(blue_pool, true, true));
  ASSERT_EQ(pool_array[blue_pool].piece_count, most - 1);
  ASSERT_TRUE(seam.boxes().empty());
  const int before = piece_count;
  seam.answer(WMessageBox::IdOK, WString("Pool Full"));
  placement_list = {{2, supply, 0}, {1, infantry, 0}, {-1, -1, 0}};
  place_group_at(blue_pool, true, true);
  EXPECT_EQ(piece_count, before + 1) << "one piece fits";
  EXPECT_EQ(pool_array[blue_pool].piece_count, most);
  ASSERT_EQ(seam.boxes().size(), 1u) << "one notice for the whole group";
  EXPECT_EQ(seam.boxes()[0].caption, "Pool Full");
  EXPECT_EQ(pool_records(), 2) << "the pool after the full one is kept";
  EXPECT_EQ(pool_array[red_pool].piece_count, 0);
  int in_blue_pool = 0;
  for (int p = 0; p < piece_count; ++p)
    if ((piece_array[static_cast<std::size_t>(p)].flags & flag_in_pool) && piece_array[static_cast<std::size_t>(p)].location == blue_pool)
      ++in_blue_pool;
  EXPECT_EQ(in_blue_pool, most) << "the count and the pieces agree";
}

// ---- hidden states by owner ---------------------------------------------------------------

TEST_F(PlacingTest, AnOwnerWhoPlacesHiddenGivesHiddenTwoAndEveryOtherOwnerNotHidden) {
  open_with_game();
  player_array[0].flags |= player_place_hidden;  // Blue places hidden; Red does not
  struct Case {
    const char* name;
    int class_index;
    std::uint8_t owner;
    std::uint8_t hidden;
  };
  const Case cases[] = {
      {"Blue, who places hidden", infantry, 0, 2},
      {"Red, who does not", cavalry, 1, 0},
      {"all players", mechanized, owner_all_players, 0},
      {"no player", supply, owner_no_players, 0},
      {"a player who does not exist", mechanized, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    class_array[static_cast<std::size_t>(c.class_index)].owner = c.owner;
    // A new piece on a cell, one into a pool...
    for (const bool into_pool : {false, true}) {
      const int before = piece_count;
      placement_list = {{1, c.class_index, 0}, {-1, -1, 0}};
      ASSERT_TRUE(place_group_at(into_pool ? red_pool : cell_a, into_pool, true));
      ASSERT_EQ(piece_count, before + 1);
      EXPECT_EQ(piece_array[static_cast<std::size_t>(before)].hidden, c.hidden) << "into a pool: " << into_pool;
    }
    // ...and a pooled piece picked out of its pool, whatever it was before.
    const int pooled = piece_count - 1;
    piece_array[static_cast<std::size_t>(pooled)].hidden = information_hidden;
    interaction_state = pool_placing;
    placement_list = {{1, pooled, 0}, {-1, 0, 0}};
    ASSERT_TRUE(place_from_pools_at(cell_b));
    interaction_state = normal;
    EXPECT_EQ(piece_array[static_cast<std::size_t>(pooled)].hidden, c.hidden) << "picked from a pool";
  }
}

// ---- the piece editor per new piece -------------------------------------------------------

TEST_F(PlacingTest, AutomaticEditingOpensTheEditorForEachNewPieceButNeverForACard) {
  open_with_game();
  auto_edit_new_pieces = 1;
  const int before = piece_count;
  std::vector<int> classes_edited;
  // The first new piece is named and kept, the second is cancelled: it is not made.
  seam.on_form("edit_unit_data_form", [&](FormDriver& f) {
    classes_edited.push_back(dialog_arg);
    EXPECT_EQ(dialog_result, -1) << "a new piece";
    f["namebox"].type("Edited");
    f["ok_button"].click();
  });
  seam.on_form("edit_unit_data_form", [&](FormDriver& f) {
    classes_edited.push_back(dialog_arg);
    f["cancel_button"].click();
  });
  const std::size_t mark = history_mark();
  placement_list = {{2, cavalry, 0}, {1, card_class, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(cell_a, false, true));
  EXPECT_EQ(classes_edited, (std::vector<int>{cavalry, cavalry}));

  // The edited piece and the card, each placed and recorded; the group names the first.
  std::vector<int> placed;
  for (int p = before; p < piece_count; ++p)
    if (piece_array[static_cast<std::size_t>(p)].location == cell_a) placed.push_back(p);
  ASSERT_EQ(placed.size(), 2u);
  const piece_struct& edited = piece_array[static_cast<std::size_t>(placed[0])];
  const piece_struct& card = piece_array[static_cast<std::size_t>(placed[1])];
  EXPECT_EQ(record_text(edited.name), "Edited");
  EXPECT_EQ(card.class_index, card_class);
  EXPECT_EQ(card.value_kinds[0], card_value_kind);
  bytes expected = record(253, 24, num(3), num(cell_a), 0, num(2), num(cavalry), num(2), num(card_class), num(1),
                          num(placed[0]));
  for (int p : placed) {
    const bytes one = new_piece_record(p, cell_a);
    expected.insert(expected.end(), one.begin(), one.end());
  }
  EXPECT_EQ(history_since(mark), expected);
  EXPECT_EQ(hex_piece_counts[cell_a], 2);

  // Picks from a pool open the editor on each placed piece.
  interaction_state = pool_placing;
  std::vector<int> pieces_edited;
  for (int i = 0; i < 2; ++i)
    seam.on_form("edit_unit_data_form", [&](FormDriver& f) {
      pieces_edited.push_back(dialog_result);
      f["cancel_button"].click();
    });
  placement_list = {{1, reserve_guns, 0}, {1, reserve_infantry, 0}, {-1, 0, 0}};
  ASSERT_TRUE(place_from_pools_at(cell_b));
  EXPECT_EQ(pieces_edited, (std::vector<int>{reserve_guns, reserve_infantry}));
}

// ---- failures and limits --------------------------------------------------------------------

TEST_F(PlacingTest, APieceThatCannotBeMadeEndsItsEntryAndTheNextEntryIsStillTried) {
  open_with_game();
  // The first growth of the piece array is refused, the later ones granted.
  static int refusals;
  refusals = 1;
  refuse_allocation = [](std::size_t) { return refusals-- > 0; };
  seam.answer(WMessageBox::IdOK, WString("Unit Creation Error"));
  const std::size_t mark = history_mark();
  const int before = piece_count;
  placement_list = {{3, infantry, 0}, {2, cavalry, 0}, {-1, -1, 0}};
  const bool placed = place_group_at(cell_a, false, true);
  refuse_allocation = nullptr;
  EXPECT_TRUE(placed);
  EXPECT_EQ(seam.boxes().size(), 1u) << "the first entry gave up after its first failure";
  EXPECT_EQ(seam.boxes().back().text, "Error Code: Can't Add Unit");
  ASSERT_EQ(piece_count, before + 2);
  for (int p : made_since(before)) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].class_index, cavalry);
  // The group record counts the list, and names the first piece actually made.
  EXPECT_EQ(codes_since(mark), (std::vector<int>{24, 3, 3}));
  const bytes group = record(253, 24, num(5), num(cell_a), 0, num(2), num(infantry), num(3), num(cavalry), num(2),
                             num(before));
  const bytes written = history_since(mark);
  ASSERT_GT(written.size(), group.size());
  EXPECT_EQ(bytes(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(group.size())), group);
  EXPECT_EQ(hex_piece_counts[cell_a], 2);
}

TEST_F(PlacingTest, AFullCellListLeavesFurtherPiecesPlacedButUnlisted) {
  open_with_game();
  // Room for one more entry and the end mark.
  for (int i = 0; i < listed_pieces_limit - 2; ++i) listed_pieces[static_cast<std::size_t>(i)] = 0;
  listed_pieces[listed_pieces_limit - 2] = -1;
  const int before = piece_count;
  placement_list = {{3, infantry, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(cell_a, false, true));
  EXPECT_EQ(listed_pieces[listed_pieces_limit - 2], before);
  EXPECT_EQ(listed_pieces[listed_pieces_limit - 1], -1);
  EXPECT_EQ(hex_piece_counts[cell_a], 3);
  for (int p : made_since(before)) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, cell_a);
}

// ---- picks from pools -----------------------------------------------------------------------

TEST_F(PlacingTest, PoolPicksLeaveTheirPoolsAndARandomPickIsRecordedAsSuchWithItsPool) {
  main_form& form = open_with_game();
  (void)form;
  // A third pooled piece, in the second pool.
  piece_array[4].flags = flag_in_pool;
  piece_array[4].location = red_pool;
  pool_array[red_pool].piece_count = 1;
  rebuild_hex_piece_counts();
  interaction_state = pool_placing;
  const std::size_t mark = history_mark();
  placement_list = {{1, reserve_guns, 1}, {1, 4, 0}, {1, reserve_infantry, 0}, {-1, 0, 0}};
  ASSERT_TRUE(place_from_pools_at(cell_b));
  const auto pick = [](int piece, int mode, int pool) {
    const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
    const class_struct& c = class_array[static_cast<std::size_t>(p.class_index)];
    return record(253, 3, p.hidden, num(piece), num(p.class_index), num(c.symbol), num(cell_b), mode, pool,
                  name_field(record_text(p.name).str()), name_field(record_text(c.name).str()));
  };
  bytes expected = pick(reserve_guns, 2, blue_pool);
  for (const bytes& more : {pick(4, 1, red_pool), pick(reserve_infantry, 1, blue_pool)})
    expected.insert(expected.end(), more.begin(), more.end());
  EXPECT_EQ(history_since(mark), expected) << "no group record for pool picks";
  for (int p : {reserve_guns, 4, reserve_infantry}) {
    EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, cell_b);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].flags & flag_in_pool, 0);
  }
  EXPECT_EQ(pool_array[blue_pool].piece_count, 0);
  EXPECT_EQ(pool_array[red_pool].piece_count, 0);
  EXPECT_EQ(hex_piece_counts[cell_b], 3);
  EXPECT_EQ(listed(), (std::vector<std::int32_t>{reserve_guns, 4, reserve_infantry}));
  EXPECT_TRUE(placement_list.empty()) << "the picks are used up";

  // A list that stops at an entry naming no piece places what stands before it.
  placement_list = {{1, 4, 0}, {1, -1, 0}, {1, 1, 0}};
  piece_array[4].flags = flag_in_pool;
  piece_array[4].location = red_pool;
  ASSERT_TRUE(place_from_pools_at(cell_a));
  EXPECT_EQ(piece_array[4].location, cell_a);
  EXPECT_EQ(piece_array[1].location, stack_cell);
  // No list at all: nothing to place.
  EXPECT_FALSE(place_from_pools_at(cell_a));
}

// Picks wait in the list while the main window is pool placing; what happens to their
// pieces meanwhile decides what is placed. A pick whose piece left the game with its
// class, or is no longer in a pool, stays where it is and is not recorded.
TEST_F(PlacingTest, OnlyPicksStillInTheirPoolsArePlaced) {
  main_form& form = open_with_game();
  (void)form;
  interaction_state = pool_placing;
  placement_list = {{1, reserve_guns, 0}, {1, reserve_infantry, 0}, {-1, 0, 0}};
  // The guns' class is deleted while the picks wait: its pieces leave the game.
  seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
  const int guns_class = piece_array[reserve_guns].class_index;
  ASSERT_NE(guns_class, piece_array[reserve_infantry].class_index);
  ASSERT_EQ(delete_class(guns_class), 1);
  ASSERT_EQ(piece_array[reserve_guns].location, location_free);
  const std::size_t mark = history_mark();
  ASSERT_TRUE(place_from_pools_at(cell_b));
  EXPECT_EQ(piece_array[reserve_guns].location, location_free) << "a deleted piece came back onto the board";
  EXPECT_EQ(piece_array[reserve_infantry].location, cell_b);
  EXPECT_EQ(hex_piece_counts[cell_b], 1);
  EXPECT_EQ(listed(), (std::vector<std::int32_t>{reserve_infantry}));
  EXPECT_EQ(codes_since(mark), (std::vector<int>{3}));
  EXPECT_EQ(pool_array[blue_pool].piece_count, 0);

  // A pick whose piece has since been placed another way is not moved off its cell.
  placement_list = {{1, 0, 0}, {-1, 0, 0}};
  const std::int32_t home = piece_array[0].location;
  const std::size_t second = history_mark();
  ASSERT_TRUE(place_from_pools_at(cell_a));
  EXPECT_EQ(piece_array[0].location, home);
  EXPECT_EQ(hex_piece_counts[cell_a], 0);
  EXPECT_TRUE(history_since(second).empty());
  interaction_state = normal;
}

// ---- a crowded cell -------------------------------------------------------------------------

TEST_F(PlacingTest, TheTwoHundredFiftySixthPieceOnACellIsCountedAndEveryPieceListed) {
  open_with_game();
  const int before = piece_count;
  for (int count : {100, 100, 55}) {
    placement_list = {{count, supply, 0}, {-1, -1, 0}};
    ASSERT_TRUE(place_group_at(cell_a, false, true));
  }
  ASSERT_EQ(hex_piece_counts[cell_a], 255);
  placement_list = {{1, supply, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(cell_a, false, true));
  EXPECT_EQ(hex_piece_counts[cell_a], 256);
  // A pool pick onto the crowded cell.
  interaction_state = pool_placing;
  placement_list = {{1, reserve_guns, 0}, {-1, 0, 0}};
  ASSERT_TRUE(place_from_pools_at(cell_a));
  interaction_state = normal;
  EXPECT_EQ(hex_piece_counts[cell_a], 257);

  // The cell's list and its count line see them all.
  const hex_stack_listing listing = list_hex_stack(cell_a);
  EXPECT_EQ(listing.pieces, 257);
  EXPECT_EQ(piece_count_line(listing.pieces, listing.cards), "(257 Pieces)");
  show_hex_stack(cell_a);
  const std::vector<std::int32_t> shown = listed();
  ASSERT_EQ(shown.size(), 257u);
  EXPECT_EQ(shown.front(), reserve_guns) << "in stacking order";
  EXPECT_EQ(shown[1], before);
  EXPECT_EQ(shown.back(), piece_count - 1);
  // A load counts them the same.
  rebuild_hex_piece_counts();
  EXPECT_EQ(hex_piece_counts[cell_a], 257);
}

// ---- the main window's states ---------------------------------------------------------------

class PlacingStatesTest : public PlacingTest {
 protected:
  void left_click(main_form& form, std::int32_t cell) {
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
  }
  // The piece box shows a placing prompt: yellow text on the background.
  static void expect_prompt_on(WColor background) {
    const WBitmap& box = unit_info_image();
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(pixel(box, box.width() / 2, box.height() - 4), background);
    EXPECT_GT(count(box, {2, 2, box.width() - 4, box.height() - 4}, WColor(255, 255, 0)), 0);
  }
};

TEST_F(PlacingStatesTest, EachClickInGroupPlacingPlacesTheSameGroupAndShowsTheSecondPrompt) {
  main_form& form = open_with_game_at_corner();
  interaction_state = placing_group;
  placement_list = {{2, infantry, 0}, {1, cavalry, 0}, {-1, -1, 0}};
  const std::size_t mark = history_mark();
  const int before = piece_count;
  form.ok_button->disable();
  for (std::int32_t cell : {cell_a, cell_b}) {
    SCOPED_TRACE(cell);
    const std::size_t pauses = seam.pauses().size();
    game_changed = 0;
    left_click(form, cell);
    EXPECT_EQ(hex_piece_counts[cell], 3);
    EXPECT_EQ(interaction_state, placing_group);
    EXPECT_TRUE(form.ok_button->enabled());
    EXPECT_EQ(game_changed, 1);
    ASSERT_GT(seam.pauses().size(), pauses);
    EXPECT_EQ(seam.pauses().back(), 1000) << "the second prompt stays in sight";
    expect_prompt_on(WColor(128, 0, 0));  // dark red
  }
  EXPECT_EQ(piece_count, before + 6);
  EXPECT_EQ(codes_since(mark), (std::vector<int>{24, 3, 3, 3, 24, 3, 3, 3}));
  EXPECT_EQ(placing_prompt_text(2),
            "Select another location to place the same group of pieces,\n\ror click OK to pick a new group or when "
            "Done.");
  save_form_picture(form, "PlacingPrompt-another-location");

  // A click off the board places nothing.
  const int placed = piece_count;
  FormDriver(form)["mapscreen_frame"].click_at({hex_width_by_zoom[0] + hex_width_by_zoom[0] / 2, 1});
  EXPECT_EQ(piece_count, placed);
}

TEST_F(PlacingStatesTest, OkInGroupPlacingEndsItWhenEveryClassIsGone) {
  main_form& form = open_with_game();
  interaction_state = placing_group;
  placement_list = {{1, infantry, 0}, {-1, -1, 0}};
  form.ok_button->enable();
  // Every class gone meanwhile: the array holds its end record alone.
  class_array.assign(1, class_struct{});
  class_array[0].symbol = class_end;
  seam.answer(WMessageBox::IdOK, "No Classes Defined");
  FormDriver(form)["ok_button"].click();
  EXPECT_EQ(interaction_state, normal);
  EXPECT_TRUE(placement_list.empty() || placement_list[0].count == -1);
  EXPECT_FALSE(form.ok_button->enabled());
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
  seam.check_all_used();
}

TEST_F(PlacingStatesTest, TheFirstPromptAsksForAGroupOnDarkBlue) {
  main_form& form = open_with_game();
  const std::size_t pauses = seam.pauses().size();
  show_placing_prompt(1);
  EXPECT_EQ(seam.pauses().size(), pauses) << "only the second prompt holds the window";
  expect_prompt_on(WColor(0, 0, 128));  // dark blue
  EXPECT_EQ(placing_prompt_text(1), "\n\rSelect a group of pieces to place, \n\ror CANCEL if done.");
  paint_unit_info_box();  // as the main window's next paint shows it
  save_form_picture(form, "PlacingPrompt-choose-group");
}

TEST_F(PlacingStatesTest, AClickInPoolPlacingPlacesThePicksAndLeavesTheStateWhileTheStopButtonPlacesNothing) {
  main_form& form = open_with_game_at_corner();
  // As the pool editor's Place Now leaves it.
  interaction_state = pool_placing;
  update_toolbar_for_state(form);
  ASSERT_TRUE(form.gen_3->visible());
  placement_list = {{1, reserve_infantry, 1}, {-1, 0, 0}};
  const std::size_t mark = history_mark();
  const std::size_t pauses = seam.pauses().size();
  // The pool editor opens again once the pieces are down; the user closes it.
  seam.on_form("edit_pool_form", [](FormDriver& f) {
    EXPECT_EQ(hex_piece_counts[cell_a], 1) << "placed before the editor returns";
    EXPECT_EQ(interaction_state, normal);
    f["cancel"].click();
  });
  const std::size_t forms = seam.forms_run().size();
  left_click(form, cell_a);
  EXPECT_EQ(seam.forms_run().size(), forms + 1);
  EXPECT_EQ(seam.forms_run().back(), "edit_pool_form");
  EXPECT_EQ(piece_array[reserve_infantry].location, cell_a);
  EXPECT_EQ(pool_array[blue_pool].piece_count, 1);
  EXPECT_EQ(hex_piece_counts[cell_a], 1);
  EXPECT_EQ(codes_since(mark), (std::vector<int>{3}));
  EXPECT_EQ(interaction_state, normal);
  EXPECT_TRUE(placement_list.empty() || placement_list[0].count == -1) << "the picks are used up";
  EXPECT_EQ(std::vector<int>(seam.pauses().begin() + static_cast<std::ptrdiff_t>(pauses), seam.pauses().end()),
            (std::vector<int>{300}));
  EXPECT_FALSE(form.gen_3->visible());
  // The toolbar and the prompt are those of the normal mode again.
  const auto normal_mode_shown = [&form] {
    EXPECT_EQ(form.current_prompt_code, prompt_normal);
    for (WPictureButton* button : {form.undo_button, form.cycle_button, form.new_button})
      EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(form.ok_button->enabled());
  };
  normal_mode_shown();

  // The stop button gives the picks up: nothing is placed or recorded.
  interaction_state = pool_placing;
  update_toolbar_for_state(form);
  ASSERT_FALSE(form.undo_button->enabled());
  ASSERT_EQ(form.current_prompt_code, prompt_pool_placing);
  placement_list = {{1, reserve_guns, 0}, {-1, 0, 0}};
  const std::size_t stopped = history_mark();
  seam.on_form("edit_pool_form", [](FormDriver& f) {
    EXPECT_TRUE(placement_list.empty()) << "the picks are dropped before the editor opens";
    f["cancel"].click();
  });
  FormDriver(form)["gen_3"].click();
  EXPECT_EQ(seam.forms_run().back(), "edit_pool_form");
  EXPECT_EQ(interaction_state, normal);
  EXPECT_FALSE(form.gen_3->visible());
  normal_mode_shown();
  EXPECT_EQ(piece_array[reserve_guns].location, blue_pool);
  EXPECT_EQ(piece_array[reserve_guns].flags & flag_in_pool, flag_in_pool);
  EXPECT_EQ(history_mark(), stopped);
}

TEST_F(PlacingStatesTest, EveryWayIntoThePoolEditorSetsUpPoolPlacingWhenItsPlaceNowWasUsed) {
  main_form& form = open_with_game();
  struct Case {
    const char* name;
    std::function<void()> open_editor;
  };
  const Case cases[] = {
      {"Edit > Pools", [&] { FormDriver(form).menu_item(1018).click(); }},
      {"New > Force Pool", [&] { FormDriver(form).menu_item(1025).click(); }},
      {"the hammer's Edit Force Pool",
       [&] {
         seam.choose(10001);
         form.hammer_menu->show(form);
       }},
      {"the hammer's Add Force Pool",
       [&] {
         seam.choose(10005);
         form.hammer_menu->show(form);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_game_view(form);
    interaction_state = normal;
    form.current_prompt_code = -1;
    // The user picks a pooled piece and chooses Place Now.
    seam.on_form("edit_pool_form", [](FormDriver& f) {
      f["piece_list"].select_row(0);
      f["ok_button"].click();
    });
    c.open_editor();
    EXPECT_EQ(interaction_state, pool_placing);
    EXPECT_TRUE(form.gen_3->visible());
    EXPECT_EQ(form.current_prompt_code, prompt_pool_placing);
    ASSERT_FALSE(placement_list.empty());
    EXPECT_NE(placement_list[0].count, -1);
    placement_list.clear();
  }
}

}  // namespace
