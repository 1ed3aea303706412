#include "data/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/growth.h"
#include "data/history_records.h"
#include "data/history_walk.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "pieces/pieces_services.h"
#include "platform/wmessagebox.h"
#include "play/play_services.h"
#include "players/players_services.h"
#include "tests/support/game_fixture.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

class GameDataTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    game_changed = 0;
  }
  void TearDown() override {
    refuse_allocation = nullptr;
    UiTest::TearDown();
  }

  // A board of n cells.
  static void make_board(int cells) {
    map_columns = cells;
    map_rows = 1;
    hex_count = cells;
    hex_piece_counts.assign(static_cast<std::size_t>(cells), 0);
  }

  // A class with a name, a number value and a first kind (10 makes a card class).
  static int make_class(const char* name, int value, std::uint8_t first_kind = 1, int symbol = 5) {
    int c = add_class();
    class_struct& k = class_array[c];
    set_record_text(k.name, name);
    k.symbol = symbol;
    k.value_kinds[0] = first_kind;
    k.values[0][3] = static_cast<std::uint8_t>(value);
    return c;
  }

  // A piece of a class on a cell (or in a pool with in_pool).
  static int make_piece(const char* name, int class_index, int location, bool in_pool = false) {
    int p = add_piece();
    piece_struct& piece = piece_array[p];
    set_record_text(piece.name, name);
    piece.class_index = class_index;
    piece.location = location;
    if (in_pool) {
      piece.flags |= flag_in_pool;
      ++pool_array[location].piece_count;
    } else if (location < hex_count) {
      ++hex_piece_counts[location];
    }
    return p;
  }

  static void set_number(piece_struct& piece, int slot, std::int32_t value) {
    piece.value_kinds[slot] = value_kind_number;
    for (int b = 0; b < 4; ++b) piece.values[slot][b] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (24 - 8 * b));
  }
};

}  // namespace

TEST_F(GameDataTest, FirstPieceAndFreeSlotReuse) {
  EXPECT_EQ(add_piece(), 0);
  EXPECT_EQ(piece_count, 1);
  ASSERT_EQ(piece_array.size(), 2u);
  EXPECT_EQ(piece_array[1].location, location_end);
  EXPECT_EQ(piece_array[0].location, location_free);  // not placed yet
  EXPECT_EQ(game_changed, 1);

  piece_array[0].location = 0;  // placed, as every caller does
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(add_piece(), i);
    piece_array[i].location = 0;
  }
  piece_array[2].location = location_free;
  EXPECT_EQ(add_piece(), 2);
  EXPECT_EQ(piece_count, 5);
  piece_array[2].location = 0;
  EXPECT_EQ(add_piece(), 5);
  EXPECT_EQ(piece_count, 6);
  EXPECT_EQ(piece_array[6].location, location_end);
}

TEST_F(GameDataTest, NewPieceCopiesValuesOfTheLastPieceInUseThatIsNoCard) {
  make_board(4);
  int unit = make_class("Infantry", 3);
  int card = make_class("Ace", 1, card_value_kind);
  int a = make_piece("A", unit, 0);
  set_number(piece_array[a], 0, 7);
  int b = make_piece("B", unit, 1);
  set_number(piece_array[b], 2, -12);
  int c = make_piece("Card", card, 2);
  piece_array[c].value_kinds[0] = card_value_kind;
  int gone = make_piece("Gone", unit, 3);
  set_number(piece_array[gone], 4, 99);
  piece_array[gone].location = location_free;  // removed: not copied from, and reused next

  int fresh = add_piece();
  EXPECT_EQ(fresh, gone);
  const piece_struct& p = piece_array[fresh];
  EXPECT_EQ(value_text(p.values, p.value_kinds, 2), "-12");  // from B, the last ordinary piece
  EXPECT_EQ(p.value_kinds[4], 0);
  EXPECT_EQ(p.location, location_free);
  EXPECT_EQ(p.name[0], 0);

  // With only cards there is nothing to copy.
  reset_game_data();
  make_board(1);
  int only_card = make_piece("Card", 0, 0);
  piece_array[only_card].value_kinds[0] = card_value_kind;
  piece_array[only_card].values[0][0] = 9;
  int next = add_piece();
  EXPECT_EQ(piece_array[next].value_kinds[0], 0);
  EXPECT_EQ(piece_array[next].values[0][0], 0);
}

TEST_F(GameDataTest, NewClassCopiesTheLastOrdinaryClass) {
  EXPECT_EQ(add_class(), 0);
  EXPECT_EQ(class_array[0].symbol, class_free);  // nothing to copy
  class_struct& first = class_array[0];
  set_record_text(first.name, "Tank");
  first.symbol = 12;
  first.owner = 1;
  first.facing_set = 2;
  first.hidden_symbol = 40;
  first.value_kinds[1] = value_kind_text;
  std::memcpy(first.values[1], "ABCD", 4);
  int card = add_class();
  class_array[card].symbol = 3;
  class_array[card].value_kinds[0] = card_value_kind;

  int copy = add_class();
  EXPECT_EQ(copy, 2);
  const class_struct& k = class_array[copy];
  EXPECT_EQ(record_text(k.name), "Tank");
  EXPECT_EQ(k.symbol, 12);
  EXPECT_EQ(k.owner, 1);
  EXPECT_EQ(k.facing_set, 2);
  EXPECT_EQ(k.hidden_symbol, no_hidden_symbol);
  EXPECT_EQ(value_text(k.values, k.value_kinds, 1), "ABCD");
  EXPECT_EQ(class_array[3].symbol, class_end);

  // A deleted class's slot is reused as it is.
  class_array[1].symbol = class_free;
  EXPECT_EQ(add_class(), 1);
  EXPECT_EQ(class_array[1].value_kinds[0], card_value_kind);
}

TEST_F(GameDataTest, LimitsShowTheirBoxes) {
  class_array.assign(max_classes + 1, class_struct{});
  for (int i = 0; i < max_classes; ++i) class_array[i].symbol = 1;
  class_array[max_classes].symbol = class_end;
  seam.answer(WMessageBox::IdOK, WString("Limit Error"));
  EXPECT_EQ(add_class(), -1);
  class_array[17].symbol = class_free;
  EXPECT_EQ(add_class(), 17);  // a free slot anywhere is taken instead

  piece_array.assign(max_pieces + 1, piece_struct{});
  for (int i = 0; i < max_pieces; ++i) piece_array[i].location = 0;
  piece_array[max_pieces].location = location_end;
  piece_count = max_pieces;
  seam.answer(WMessageBox::IdOK, WString("Unit Creation Error"));
  EXPECT_EQ(add_piece(), -1);
  EXPECT_EQ(piece_count, max_pieces);

  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[0].text, "The maximum 30000 classes have already been defined.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Information);
  EXPECT_EQ(seam.boxes()[1].text, "Error Code: Max 32000 Units Already Defined");
  EXPECT_EQ(seam.boxes()[1].icon, WMessageBox::Stop);
}

TEST_F(GameDataTest, MemoryRefusedLeavesTheArraysAsTheyWere) {
  piece_array[add_piece()].location = 0;
  class_array[add_class()].symbol = 1;
  refuse_allocation = [](std::size_t) { return true; };
  seam.answer(WMessageBox::IdOK, WString("Unit Creation Error"));
  seam.answer(WMessageBox::IdOK, WString("Memory allocation error"));
  seam.answer(WMessageBox::IdOK, WString("Memory Allocation Error"));
  EXPECT_EQ(add_piece(), -1);
  EXPECT_EQ(add_class(), -1);
  EXPECT_EQ(add_pool(), -1);
  EXPECT_EQ(piece_count, 1);
  EXPECT_EQ(piece_array.size(), 2u);
  EXPECT_EQ(class_array.size(), 2u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: Can't Add Unit");
  EXPECT_EQ(seam.boxes()[1].text, "Can not allocate temp array for new class.");
  EXPECT_EQ(seam.boxes()[2].text, "A new pool could not be allocated.  \n\rOperation aborted.");
}

TEST_F(GameDataTest, WithoutAnyPieceArrayTheProgramEndsWithAFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        seam.answer(WMessageBox::IdOK, WString("Unit Creation Error"));
        free_game_data();
        refuse_allocation = [](std::size_t) { return true; };
        add_piece();
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

TEST_F(GameDataTest, DeletingAClassAsksWithTheCountAndRemovesItsPiecesAndDefinitions) {
  make_board(3);
  int pool = add_pool();
  make_class("First", 1);  // class 0 stays out of the way
  int doomed = make_class("Cavalry", 2, 1, 33);
  int other = make_class("Guns", 4);
  make_piece("C1", doomed, 0);
  make_piece("C2", doomed, 0);
  make_piece("G1", other, 0);
  make_piece("C3", doomed, pool, true);
  stack_def_array = {{7, doomed, {2, 2, 2}, 200}, {8, other, {2, 2, 2}, 200}, {9, doomed, {3, 3, 3}, 1},
                     {30000, 30000, {0, 0, 0}, 0}};
  flip_def_array = {{doomed, other}, {other, 0}, {other, doomed}, {30000, 0}};
  game_changed = 0;

  seam.answer(WMessageBox::IdCancel, WString("Confirm Class Deletion"));
  EXPECT_EQ(delete_class(doomed), 0);
  EXPECT_EQ(class_array[doomed].symbol, 33);
  EXPECT_EQ(hex_piece_counts[0], 3);

  seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
  EXPECT_EQ(delete_class(doomed), 1);
  const WString& text = seam.boxes()[0].text;
  EXPECT_TRUE(text.starts_with("Please confirm that the class:  Cavalry  should be deleted.\n\r\n\r"));
  EXPECT_NE(text.str().find("removed from the game.  (3 pieces affected)"), std::string::npos);
  EXPECT_TRUE(text.ends_with("Click OK to remove the class, or Cancel to abort the operation "));
  EXPECT_EQ(seam.boxes()[0].buttons, WMessageBox::OKCancel);
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Exclamation);

  EXPECT_EQ(class_array[doomed].symbol, class_free);
  EXPECT_EQ(record_text(class_array[doomed].name), "Cavalry");  // kept for Undo
  EXPECT_EQ(hex_piece_counts[0], 1);
  EXPECT_EQ(pool_array[pool].piece_count, 0);
  EXPECT_EQ(piece_array[0].location, location_free);
  EXPECT_EQ(piece_array[3].location, location_free);
  EXPECT_EQ(piece_array[2].location, 0);
  ASSERT_EQ(stack_def_array.size(), 2u);
  EXPECT_EQ(stack_def_array[0].stack_symbol, 8);
  ASSERT_EQ(flip_def_array.size(), 2u);
  EXPECT_EQ(flip_def_array[0].from_class, other);
  EXPECT_EQ(flip_def_array[0].to_class, 0);
  EXPECT_EQ(game_changed, 1);

  // The history ends with action 10: the class index and its symbol.
  const auto& h = history_buffer;
  ASSERT_GE(h.size(), 7u);
  EXPECT_EQ(std::vector<std::uint8_t>(h.end() - 7, h.end()),
            (std::vector<std::uint8_t>{253, 10, 0, static_cast<std::uint8_t>(doomed), 0, 33, 254}));
}

TEST_F(GameDataTest, DeletingAClassWithoutPiecesStillRemovesItsDefinitions) {
  int doomed = make_class("Empty", 1);
  stack_def_array = {{7, doomed, {2, 2, 2}, 200}, {30000, 30000, {0, 0, 0}, 0}};
  seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
  EXPECT_EQ(delete_class(doomed), 1);
  EXPECT_NE(seam.boxes()[0].text.str().find("(0 pieces affected)"), std::string::npos);
  ASSERT_EQ(stack_def_array.size(), 1u);
  EXPECT_EQ(stack_def_array[0].stack_symbol, 30000);
}

// A deleted class's slot, with the owner, hidden symbol and name replay shows its pieces
// by, is given to no new class while the history names it; once the history is begun
// afresh (Replay > Clear Replay) the next new class takes it.
TEST_F(GameDataTest, ADeletedClassKeepsItsSlotWhileTheHistoryNamesIt) {
  make_board(3);
  make_class("First", 1);
  const int sappers = make_class("Sappers", 2);
  class_array[static_cast<std::size_t>(sappers)].owner = 1;
  class_array[static_cast<std::size_t>(sappers)].hidden_symbol = 6;
  make_piece("Sapper Coy", sappers, 0);
  start_history();
  seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
  ASSERT_EQ(delete_class(sappers), 1);

  const int next = add_class();
  EXPECT_EQ(next, sappers + 1) << "a new slot, not the deleted class's";
  const class_struct& kept = class_array[static_cast<std::size_t>(sappers)];
  EXPECT_EQ(kept.symbol, class_free);
  EXPECT_EQ(record_text(kept.name), "Sappers");
  EXPECT_EQ(kept.owner, 1);
  EXPECT_EQ(kept.hidden_symbol, 6);
  class_array[static_cast<std::size_t>(next)].symbol = 4;  // saved

  start_history();
  EXPECT_EQ(add_class(), sappers) << "the history begun afresh names it no more";
}

// A full class array: the box says so, and when free slots are kept for deleted classes
// the history names, it says that too and how to free them. Nothing changes. What the box
// promises of Undo holds: a class deleted without pieces comes back, one deleted with its
// pieces does not.
TEST_F(GameDataTest, AFullClassArraySaysWhereItsFreeSlotsAre) {
  enum class deleted_with { nothing_deleted, no_piece, its_pieces };
  struct full_case {
    const char* what;
    deleted_with deletion;
    const char* text;
  };
  const char* const kept_text =
      "The maximum 30000 classes have already been defined.\n\r\n\rEvery class record holds a class in the game, or "
      "a deleted class\n\rthat the replay still names, so that it shows that class's pieces\n\ras they were.  "
      "Undo can bring back a class deleted without pieces.\n\rReplay > Clear Replay frees those records.  Nothing "
      "has been changed.";
  const full_case cases[] = {
      {"every slot holds a class", deleted_with::nothing_deleted, "The maximum 30000 classes have already been defined."},
      {"a class deleted without pieces", deleted_with::no_piece, kept_text},
      {"a class deleted with its pieces", deleted_with::its_pieces, kept_text},
  };
  constexpr int deleted = 17;
  for (const full_case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_game_data();
    make_board(3);
    class_array.assign(max_classes + 1, class_struct{});
    for (int i = 0; i < max_classes; ++i) class_array[static_cast<std::size_t>(i)].symbol = 1;
    class_array[max_classes].symbol = class_end;
    if (c.deletion == deleted_with::its_pieces) make_piece("Sapper Coy", deleted, 1);
    start_history();
    if (c.deletion != deleted_with::nothing_deleted) {
      seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
      ASSERT_EQ(delete_class(deleted), 1);
    }
    const std::vector<std::uint8_t> history_before = history_buffer;
    const std::size_t boxes_before = seam.boxes().size();
    seam.answer(WMessageBox::IdOK, WString("Limit Error"));
    EXPECT_EQ(add_class(), -1);
    ASSERT_EQ(seam.boxes().size(), boxes_before + 1);
    EXPECT_EQ(seam.boxes().back().text, c.text);
    EXPECT_EQ(class_array.size(), static_cast<std::size_t>(max_classes) + 1);
    EXPECT_EQ(class_array[deleted].symbol, c.deletion == deleted_with::nothing_deleted ? 1 : class_free);
    EXPECT_EQ(history_buffer, history_before);

    if (c.deletion == deleted_with::nothing_deleted) continue;
    const bool comes_back = c.deletion == deleted_with::no_piece;
    if (comes_back) seam.answer(WMessageBox::IdNo, WString("Last Action Information"));
    else seam.answer(WMessageBox::IdOK, WString("Last Action Deleted a Class"));
    undo_last_action();
    EXPECT_EQ(class_array[deleted].symbol, comes_back ? 1 : class_free) << "Undo does what the box says";
  }
}

TEST_F(GameDataTest, MovingAPieceInTheArrayShiftsThoseBetween) {
  const struct {
    int from, to;
    const char* order;
  } cases[] = {
      {3, 1, "ADBCE"}, {1, 3, "ACDBE"}, {0, 4, "BCDEA"}, {4, 0, "EABCD"},
      {2, 5, "ABCDE"},  // to equal to piece_count: nothing
      {2, 2, "ABCDE"}, {2, -1, "ABCDE"}, {7, 1, "ABCDE"},
  };
  for (const auto& c : cases) {
    reset_game_data();
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      int p = add_piece();
      set_record_text(piece_array[p].name, name);
      piece_array[p].location = 0;
    }
    move_piece_in_array(c.from, c.to, false);
    std::string order;
    for (int i = 0; i < piece_count; ++i) order += piece_array[i].name[0];
    EXPECT_EQ(order, c.order) << c.from << " -> " << c.to;
    // Each record followed through a real move by its number, and back: the history
    // names a record by the number it has when each of its records is written.
    const bool moved = order != "ABCDE";
    for (int before = 0; before < 5 && moved; ++before) {
      const int after = number_after_order_change(before, c.from, c.to);
      EXPECT_EQ(order[static_cast<std::size_t>(after)], "ABCDE"[before]) << c.from << " -> " << c.to << ", record " << before;
      EXPECT_EQ(number_before_order_change(after, c.from, c.to), before) << c.from << " -> " << c.to;
    }
  }
}

TEST_F(GameDataTest, BringingAClassToTopLeavesAtMostOneOtherMarkedPiecePerCell) {
  make_board(3);
  int chosen = make_class("Chosen", 1);
  int other = make_class("Other", 1);
  // Cell 0: two pieces of another class marked; cell 1: a chosen piece and a marked other;
  // cell 2: a pooled chosen piece does not count.
  int a = make_piece("a", other, 0);
  int b = make_piece("b", other, 0);
  int c = make_piece("c", other, 1);
  int d = make_piece("d", chosen, 1);
  int e = make_piece("e", other, 2);
  int pool = add_pool();
  int f = make_piece("f", chosen, pool, true);
  for (int p : {a, b, c, e}) piece_array[p].flags |= flag_on_top;

  mark_class_on_top(chosen);
  auto on_top = [](int p) { return (piece_array[p].flags & flag_on_top) != 0; };
  EXPECT_FALSE(on_top(a));
  EXPECT_TRUE(on_top(b));  // the later of the two keeps its mark
  EXPECT_FALSE(on_top(c));
  EXPECT_TRUE(on_top(d));
  EXPECT_TRUE(on_top(e));
  EXPECT_FALSE(on_top(f));

  dialog_result = 0;
  // No symbol set: the picker has no class to offer and hands over to the class editor,
  // which can make no class without piece symbols. Nothing changes.
  seam.answer(WMessageBox::IdOK, WString("Symbol Error"));
  bring_class_to_top();
  EXPECT_TRUE(on_top(d));
}

TEST_F(GameDataTest, PlacementListHoldsAtMostOneHundredEntries) {
  EXPECT_EQ(add_selection_entry(), 0);
  EXPECT_EQ(placement_list[1].count, -1);
  for (int i = 1; i < 99; ++i) {
    placement_list[i - 1].count = 1;
    EXPECT_EQ(add_selection_entry(), i);
  }
  placement_list[98].count = 1;
  EXPECT_EQ(add_selection_entry(), 99);
  placement_list[99] = {2, 5, 0};
  EXPECT_EQ(add_selection_entry(), 99);  // the last usable entry, again and again
  EXPECT_LE(placement_list.size(), 101u);

  // Which entries name pieces held in a pool.
  placement_list = {{1, 0, 0}, {1, 1, 1}, {1, 2, 0}, {-1, -1, 0}};
  make_board(1);
  int pool = add_pool();
  int unit = make_class("U", 1);
  make_piece("in pool", unit, pool, true);
  make_piece("also", unit, pool, true);
  make_piece("on board", unit, 0);
  EXPECT_EQ(count_selected_in_pool(pool), 2);
  EXPECT_TRUE(find_selected_piece(2));
  EXPECT_FALSE(find_selected_piece(3));
  placement_list.clear();
  EXPECT_EQ(count_selected_in_pool(pool), 0);
  EXPECT_FALSE(find_selected_piece(0));
}

TEST_F(GameDataTest, PieceListTexts) {
  make_board(1);
  player_array = {player_struct{}, player_struct{}, player_struct{}};
  set_record_text(player_array[0].name, "Red");
  set_record_text(player_array[1].name, "Blue");
  player_array[1].flags = player_pieces_hidden;
  int red = make_class("Rifles", 1);
  class_array[red].owner = 0;
  int blue = make_class("Lancers", 1);
  class_array[blue].owner = 1;
  int neutral = make_class("Fort", 1);
  class_array[neutral].owner = owner_all_players;

  int r = make_piece("1st", red, 0);
  piece_struct& rp = piece_array[r];
  set_number(rp, 0, 4);
  rp.value_kinds[1] = value_kind_text;
  std::memcpy(rp.values[1], "AB\0\0", 4);
  rp.value_kinds[2] = value_kind_yes_no;
  rp.values[2][0] = 1;
  rp.value_kinds[3] = value_kind_yes_no;  // "No"
  int b = make_piece("2nd", blue, 0);
  int n = make_piece("Keep", neutral, 0);
  for (int p : {b, n}) std::memset(piece_array[p].value_kinds, 0, 8);  // no values of their own

  const struct {
    int viewer;
    std::uint8_t viewer_flags;
    int piece;
    const char* text;
  } cases[] = {
      {0, 0, r, "1st  Rifles  4-AB-Yes-No"},
      {0, 0, b, "Unknown (Blue)"},
      {-1, 0, b, "Unknown (Blue)"},         // the visitor has no flags
      {1, 0, b, "2nd  Lancers  "},           // its own player
      {0, player_gamemaster, b, "2nd  Lancers  "},
      {0, 0, n, "Keep  Fort  "},             // all players' pieces are never hidden
  };
  for (const auto& c : cases) {
    current_player = c.viewer;
    if (c.viewer >= 0) player_array[c.viewer].flags = c.viewer_flags;
    EXPECT_EQ(piece_list_text(c.piece), c.text);
  }

  int pool = add_pool();
  set_record_text(pool_array[pool].name, "Reserve");
  int pooled = make_piece("3rd", red, pool, true);
  EXPECT_EQ(piece_pool_list_text(pooled), "3rd  Rifles  [Reserve]");
}

TEST_F(GameDataTest, RemovingAPieceWithoutAskingDeletesItAndUnlistsIt) {
  make_board(2);
  int unit = make_class("U", 1);
  int a = make_piece("a", unit, 1);
  int b = make_piece("b", unit, 1);
  listed_pieces[0] = a;
  listed_pieces[1] = b;
  listed_pieces[2] = -1;
  ask_remove_to_pool = auto_remove_to_pool = 0;
  remove_piece_from_board(a);
  EXPECT_EQ(piece_array[a].location, location_free);
  EXPECT_EQ(hex_piece_counts[1], 1);
  EXPECT_EQ(listed_pieces[0], b);
  EXPECT_EQ(listed_pieces[1], -1);
  EXPECT_EQ(selection_arg, a);
  ask_remove_to_pool = 1;
}

TEST_F(GameDataTest, CapacityMakesFreeRecordsUpToTheIndex) {
  EXPECT_EQ(ensure_piece_capacity(3), 2);
  EXPECT_EQ(piece_count, 4);
  EXPECT_EQ(piece_array[2].location, location_free);
  EXPECT_EQ(piece_array[4].location, location_end);
  EXPECT_EQ(ensure_piece_capacity(1), 1);
  EXPECT_EQ(ensure_piece_capacity(max_pieces), 0);  // past the limit: refused, nothing allocated
  EXPECT_EQ(piece_count, 4);

  EXPECT_EQ(ensure_class_capacity(2), 2);
  EXPECT_EQ(class_array[1].symbol, class_free);
  EXPECT_EQ(class_array[3].symbol, class_end);
  EXPECT_EQ(ensure_class_capacity(0), 1);
  EXPECT_EQ(ensure_class_capacity(-1), 0);
}

TEST_F(GameDataTest, ClassRecordsCountUpToTheEndRecord) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> symbols;
    int records;
  };
  const Case cases[] = {
      {"no array", {}, 0},
      {"only the end record", {class_end}, 0},
      {"free slots count", {5, class_free, 7, class_end}, 3},
      {"records behind the end record do not", {5, class_end, 6, class_end}, 1},
      {"no end record: the whole array", {5, 6}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    class_array.assign(c.symbols.size(), class_struct{});
    for (std::size_t i = 0; i < c.symbols.size(); ++i) class_array[i].symbol = c.symbols[i];
    EXPECT_EQ(class_records(), c.records);
  }
}

TEST_F(GameDataTest, ResetMakesTheEmptyGame) {
  EXPECT_EQ(piece_count, 0);
  ASSERT_EQ(piece_array.size(), 1u);
  EXPECT_EQ(piece_array[0].location, location_end);
  EXPECT_EQ(class_array[0].symbol, class_end);
  EXPECT_EQ(pool_array[0].piece_count, pool_end);
  EXPECT_EQ(flip_def_array[0].from_class, 30000);
  EXPECT_EQ(stack_def_array[0].stack_symbol, 30000);
  EXPECT_EQ(player_array[0].name[0], 0);
  EXPECT_EQ(turn_name(0), "Set-up");
  EXPECT_EQ(turn_name(1), "");
  EXPECT_EQ(dice_count, 1);
  EXPECT_EQ(dice_sides, 6);
  EXPECT_EQ(symbols_per_hex[2], 1);
  EXPECT_EQ(scroll_jump_by_zoom[0], 10);
  // The history header of an empty game: one slot (the end record) and turn 0.
  EXPECT_EQ(history_buffer, (std::vector<std::uint8_t>{0, 1, 0, 0, 252, 0, 0, 0, 0, 254}));
}

// A slot shows by its kind; an unknown kind shows nothing in the game's own lists, while
// a recorded value of any kind reads as text (the replay shows what the record holds).
TEST(ValueText, ASlotReadsByItsKind) {
  struct Case {
    const char* name;
    std::uint8_t kind;
    std::uint8_t bytes[4];
    const char* value_text;  // of the slot, through its kind
    const char* slot_text;   // of the four bytes read as the kind
  } cases[] = {
      {"a number", 1, {0, 0, 1, 44}, "300", "300"},
      {"a negative number", 1, {255, 255, 255, 244}, "-12", "-12"},
      {"text up to its zero", 2, {'L', 'T', 0, 'X'}, "LT", "LT"},
      {"text of four letters", 2, {'A', 'B', 'C', 'D'}, "ABCD", "ABCD"},
      {"yes", 3, {7, 0, 0, 0}, "Yes", "Yes"},
      {"no", 3, {0, 1, 1, 1}, "No", "No"},
      {"a slot not used", 0, {'A', 'B', 0, 0}, "", "AB"},
      {"an unknown kind", 9, {'Q', 0, 0, 0}, "", "Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint8_t values[8][4] = {};
    std::uint8_t kinds[8] = {};
    std::copy(std::begin(c.bytes), std::end(c.bytes), values[5]);
    kinds[5] = c.kind;
    EXPECT_EQ(value_text(values, kinds, 5), c.value_text);
    EXPECT_EQ(slot_value_text(c.bytes, c.kind), c.slot_text);
  }
  const std::uint8_t values[8][4] = {};
  const std::uint8_t kinds[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  for (int slot : {-1, 8}) EXPECT_EQ(value_text(values, kinds, slot), "") << "slot " << slot;
}

namespace {

// A piece record with the given place and flags, the rest as a piece in use has it.
piece_struct placed_piece(std::int32_t location, std::uint8_t flags) {
  piece_struct p{};
  set_record_text(p.name, "Scout");
  p.class_index = 3;
  p.values[0][3] = 7;
  p.value_kinds[0] = value_kind_number;
  p.hidden = information_hidden;
  p.spare = 11;
  p.location = location;
  p.flags = flags;
  p.facing = 4;
  return p;
}

}  // namespace

TEST_F(GameDataTest, APiecesPlaceIsACellAPoolFreeOrTheEnd) {
  make_board(5);
  struct place_case {
    const char* what;
    std::int32_t location;
    std::uint8_t flags;
    bool on_a_cell, in_a_pool, lies_on_2, held_in_pool_2, free, end;
  };
  const place_case cases[] = {
      {"cell 0", 0, 0, true, false, false, false, false, false},
      {"the last cell", 4, flag_moved, true, false, false, false, false, false},
      {"cell 2", 2, flag_on_top, true, false, true, false, false, false},
      {"hex_count", 5, 0, false, false, false, false, false, false},
      {"below the board", -1, 0, false, false, false, false, false, false},
      {"pool 2, the number of a cell", 2, flag_in_pool, false, true, false, true, false, false},
      {"pool 9, past the cells", 9, flag_in_pool, false, true, false, false, false, false},
      {"free", location_free, 0, false, false, false, false, true, false},
      {"the end record", location_end, 0, false, false, false, false, false, true},
  };
  for (const place_case& c : cases) {
    SCOPED_TRACE(c.what);
    const piece_struct p = placed_piece(c.location, c.flags);
    EXPECT_EQ(on_a_cell(p), c.on_a_cell);
    EXPECT_EQ(in_a_pool(p), c.in_a_pool);
    EXPECT_EQ(lies_on_cell(p, 2), c.lies_on_2);
    EXPECT_EQ(held_in_pool(p, 2), c.held_in_pool_2);
    EXPECT_EQ(is_free_record(p), c.free);
    EXPECT_EQ(is_end_record(p), c.end);
  }
  // Without a board no piece lies on a cell.
  make_board(0);
  EXPECT_FALSE(on_a_cell(placed_piece(0, 0)));
}

TEST_F(GameDataTest, ACellIsAskedOnTheBoardAndInTheArraysThatHoldIt) {
  make_board(5);
  hex_array.assign(3, hex_struct{});  // shorter than the board says
  hex_piece_counts.assign(4, 0);
  struct cell_case {
    std::int32_t cell;
    bool on_board, on_loaded_board, has_hex_record, has_piece_count;
  };
  const cell_case cases[] = {
      {0, true, true, true, true},       {2, true, true, true, true},     {3, true, true, false, true},
      {4, true, true, false, false},     {5, false, false, false, false}, {-1, false, false, false, false},
      {no_hex, false, false, false, false},
  };
  for (const cell_case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(on_board(c.cell), c.on_board);
    EXPECT_EQ(on_loaded_board(c.cell), c.on_loaded_board);
    EXPECT_EQ(has_hex_record(c.cell), c.has_hex_record);
    EXPECT_EQ(has_piece_count(c.cell), c.has_piece_count);
  }
  // A board whose cells are not loaded yet holds none for the menus.
  hex_array.clear();
  EXPECT_TRUE(on_board(0));
  EXPECT_FALSE(on_loaded_board(0));
}

TEST_F(GameDataTest, TheRecordsBeforeTheEndAndTheRecordsCountedAreTwoQuestions) {
  make_board(3);
  const int unit = make_class("U", 1);
  for (int i = 0; i < 4; ++i) make_piece("p", unit, 0);
  ASSERT_EQ(piece_array.size(), 5u);  // four pieces and the end record
  struct count_case {
    std::int32_t piece_count;
    int counted;
  };
  // The end record stays at 4 whatever piece_count says; the counted records follow
  // piece_count, within the array.
  for (const count_case c : {count_case{4, 4}, count_case{2, 2}, count_case{0, 0}, count_case{-3, 0},
                             count_case{9, 5}}) {
    SCOPED_TRACE(c.piece_count);
    piece_count = c.piece_count;
    EXPECT_EQ(piece_records_before_end(), 4);
    EXPECT_EQ(counted_piece_records(), c.counted);
    for (int p = -1; p <= 6; ++p) EXPECT_EQ(before_piece_end(p), p >= 0 && p < c.counted) << p;
  }
  piece_count = 4;
  piece_array[2].location = location_end;  // an end record earlier cuts the records short
  EXPECT_EQ(piece_records_before_end(), 2);
  EXPECT_EQ(counted_piece_records(), 4);
}

TEST(MarkPieceFree, TheRecordIsInNoPlaceAndKeepsTheRest) {
  for (const std::int32_t location : {0, 2}) {
    for (const std::uint8_t flags : {std::uint8_t{0}, std::uint8_t(flag_in_pool | flag_moved | flag_on_top)}) {
      SCOPED_TRACE(testing::Message() << "location " << location << " flags " << int{flags});
      const piece_struct before = placed_piece(location, flags);
      piece_struct p = before;
      mark_piece_free(p);
      EXPECT_TRUE(is_free_record(p));
      EXPECT_FALSE(in_a_pool(p));
      EXPECT_EQ(p.flags, flags & ~flag_in_pool);  // the other flags stay
      EXPECT_EQ(record_text(p.name), "Scout");
      EXPECT_EQ(p.class_index, before.class_index);
      EXPECT_EQ(std::memcmp(p.values, before.values, sizeof p.values), 0);
      EXPECT_EQ(std::memcmp(p.value_kinds, before.value_kinds, sizeof p.value_kinds), 0);
      EXPECT_EQ(p.hidden, before.hidden);
      EXPECT_EQ(p.spare, before.spare);
      EXPECT_EQ(p.facing, before.facing);
    }
  }
}

TEST_F(GameDataTest, FreeingARecordLowersTheCountOfItsCellOrPool) {
  make_board(3);
  const int pool = add_pool();
  const int unit = make_class("U", 1);
  const int on_cell = make_piece("a", unit, 1);
  make_piece("b", unit, 1);
  const int pooled = make_piece("c", unit, pool, true);
  piece_array[on_cell].flags |= flag_moved;

  free_piece_record(on_cell);
  EXPECT_TRUE(is_free_record(piece_array[on_cell]));
  EXPECT_EQ(piece_array[on_cell].flags, flag_moved);
  EXPECT_EQ(hex_piece_counts[1], 1);

  free_piece_record(pooled);
  EXPECT_TRUE(is_free_record(piece_array[pooled]));
  EXPECT_EQ(pool_array[pool].piece_count, 0);
  // The freed record of a pooled piece keeps its flag, as game files have always held it.
  EXPECT_EQ(piece_array[pooled].flags, flag_in_pool);

  // Freed twice, nothing is counted down twice.
  free_piece_record(on_cell);
  free_piece_record(pooled);
  EXPECT_EQ(hex_piece_counts[1], 1);
  EXPECT_EQ(pool_array[pool].piece_count, 0);
}

TEST_F(GameDataTest, ARecordFreedFromAPoolIsTakenAgainWithNoPlaceAndNoFlags) {
  make_board(3);
  const int pool = add_pool();
  const int unit = make_class("U", 1);
  make_piece("a", unit, 1);
  const int pooled = make_piece("c", unit, pool, true);
  piece_array[pooled].flags |= flag_moved;
  free_piece_record(pooled);

  const int again = add_piece();
  ASSERT_EQ(again, pooled);  // nothing names the freed record: it is reused
  EXPECT_FALSE(in_a_pool(piece_array[again]));
  EXPECT_EQ(piece_array[again].flags, 0);
  EXPECT_TRUE(is_free_record(piece_array[again]));  // the caller places it
  EXPECT_EQ(pool_array[pool].piece_count, 0);
}

// The free records at the array's end past all the history names are the ones a save
// leaves out (nothing can bring a piece back into them). A free record between pieces, or
// one the history names, keeps its place.
TEST_F(GameDataTest, TheFreeRecordsAtTheEndPastAllTheHistoryNamesAreTheOnesASaveLeavesOut) {
  struct free_case {
    const char* what;
    std::vector<int> freed;  // of the records 0 to 6; 0 to 4 the history began with
    bool name_last;          // a hidden-state change names record 6 before it is freed
    int saved;
  };
  const free_case cases[] = {
      {"nothing freed", {}, false, 7},
      {"the last record", {6}, false, 6},
      {"the last two", {5, 6}, false, 5},
      {"the last three: the header names the first", {4, 5, 6}, false, 5},
      {"one between pieces", {5}, false, 7},
      {"the last record, named by a record", {5, 6}, true, 7},
  };
  for (const free_case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_game_data();
    make_board(20);
    const int infantry = make_class("Infantry", 1);
    for (const char* name : {"A", "B", "C", "D", "E"}) make_piece(name, infantry, 1);
    start_history();
    for (const char* name : {"F", "G"}) make_piece(name, infantry, 2);
    if (c.name_last) record_hidden_change(0, 6, 0, 1);
    for (int p : c.freed) free_piece_record(p);
    const std::string before = game_record_dump();
    EXPECT_EQ(piece_records_saved(), c.saved);
    EXPECT_EQ(game_record_dump(), before) << "asking changes nothing";
  }
}

// What writes where the array ends takes the end a save keeps, as a game saved and opened
// again no longer holds the free records after it: a piece sorted to the end goes behind
// the last piece a save keeps, a history begun anew has no slot for those records (the
// end record's slot follows the last piece's), an auto-reveal lists no hidden state for
// them.
TEST_F(GameDataTest, WhatWritesWhereTheArrayEndsCountsNoRecordASaveLeavesOut) {
  const auto game_with_two_freed_at_the_end = [] {
    reset_game_data();
    make_board(20);
    const int infantry = make_class("Infantry", 1);
    for (const char* name : {"A", "B", "C"}) make_piece(name, infantry, 1);
    start_history();
    for (const char* name : {"D", "E"}) make_piece(name, infantry, 2);
    free_piece_record(3);
    free_piece_record(4);
  };

  game_with_two_freed_at_the_end();
  move_pieces_to_array_end({0});
  EXPECT_STREQ(piece_array[2].name, "A") << "the last record a save keeps";
  EXPECT_STREQ(piece_array[3].name, "D") << "the free records after it stay as they were";

  game_with_two_freed_at_the_end();
  start_history();
  // Three slots on the cell 1, the end record's, turn 0.
  EXPECT_EQ(history_buffer, (std::vector<std::uint8_t>{0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 252, 0, 0, 0, 0, 254}))
      << "three slots and the end record's";

  game_with_two_freed_at_the_end();
  record_range_reveal();
  history_walker walk(history_stream());
  history_record r;
  ASSERT_TRUE(walk.next(r));
  EXPECT_EQ(record_reader(history_stream(), r).get(records::auto_reveal::piece_count), 3);
}
