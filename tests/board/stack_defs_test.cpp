/*
 * Tests how a stack symbol is chosen for a cell and how the stack definition table grows. Each
 * test fills the global class, piece and definition arrays and then calls stack_symbol_for or
 * grow_stack_definitions on them. SetUp builds the class records before any case calls collect.
 * TearDown clears the allocation hook, so a hook that refuses memory in one test does not carry
 * over to later ones.
 */
#include "board/stack_defs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/growth.h"
#include "platform/wmessagebox.h"
#include "tests/board/board_test_values.h"
#include "tests/support/ui_test.h"

namespace {

// Classes by owner: 0 and 1 belong to players 0 and 1, 2 to all players, 3 to player 1.
const std::uint8_t class_owners[] = {0, 1, owner_all_players, 1};

class StackDefsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // One record more than there are owners: the last one carries class_end and closes the class
    // array.
    class_array.assign(std::size(class_owners) + 1, class_struct{});
    for (std::size_t c = 0; c < std::size(class_owners); ++c) class_array[c].owner = class_owners[c];
    class_array.back().symbol = class_end;
  }
  void TearDown() override {
    refuse_allocation = nullptr;
    UiTest::TearDown();
  }

  // One piece per class, collected for the cell in this order (bottom of the stack first).
  static void collect(const std::vector<int>& classes) {
    // The extra trailing piece gets location_end to close the piece array, and every drawn entry
    // is reset to -1 so that no entry past the collected pieces keeps a value from an earlier
    // case.
    piece_array.assign(classes.size() + 1, piece_struct{});
    drawn_pieces.fill({-1, -1, -1, -1});
    for (std::size_t i = 0; i < classes.size(); ++i) {
      piece_array[i].class_index = classes[i];
      drawn_pieces[i] = {static_cast<std::int32_t>(i), 1, 0, 3};
    }
    piece_array.back().location = location_end;
  }
};

// One row of the table test. A row fixes the definitions, the pieces in the cell, the n passed to
// stack_symbol_for, the zoom level, and the symbol expected back, where -1 means none.
struct StackCase {
  const char* name;
  std::vector<stack_def_struct> defs;  // the end record is added
  std::vector<int> classes;            // the classes of the collected pieces
  // Index of the top covered piece, so n + 1 pieces count against a minimum; for example, n = 1
  // covers the bottom two pieces.
  int n;
  // Selects which of the three minimum_by_zoom entries applies.
  int zoom;
  std::int32_t expected;
};

// The rows fix the search order. First comes a matching class definition whose required class lies
// among the covered pieces. Next is the default of the top covered piece's owner, then the first
// all-players default. Within each step the earlier record wins.
TEST_F(StackDefsTest, ChoosesTheSymbolByClassThenPlayerThenAllPlayers) {
  const StackCase cases[] = {
      {"no definitions", {}, {0, 0, 0}, 2, 0, -1},
      {"n = 0 never gives a symbol", {{11, none, {1, 1, 1}, all}}, {0, 0}, 0, 0, -1},
      {"negative n", {{11, none, {2, 2, 2}, all}}, {0, 0}, -1, 0, -1},
      {"two pieces take a minimum of 2, not 3", {{11, none, {3, 3, 3}, all}, {12, none, {2, 2, 2}, all}}, {0, 0}, 1, 0, 12},
      {"three pieces take the earlier minimum of 3", {{11, none, {3, 3, 3}, all}, {12, none, {2, 2, 2}, all}}, {0, 0, 0}, 2, 0, 11},
      {"the minimum of zoom 0", {{11, none, {2, 4, 6}, all}}, {0, 0}, 1, 0, 11},
      {"zoom 1 asks for four pieces", {{11, none, {2, 4, 6}, all}}, {0, 0, 0}, 2, 1, -1},
      {"zoom 1 with four pieces", {{11, none, {2, 4, 6}, all}}, {0, 0, 0, 0}, 3, 1, 11},
      {"zoom 2 asks for six pieces", {{11, none, {2, 4, 6}, all}}, {0, 0, 0, 0, 0}, 4, 2, -1},
      {"zoom 2 with six pieces", {{11, none, {2, 4, 6}, all}}, {0, 0, 0, 0, 0, 0}, 5, 2, 11},
      {"of two definitions for a class the earlier wins", {{21, 1, {2, 2, 2}, all}, {22, 1, {2, 2, 2}, all}}, {1, 1}, 1, 0, 21},
      {"moved up, the other one wins", {{22, 1, {2, 2, 2}, all}, {21, 1, {2, 2, 2}, all}}, {1, 1}, 1, 0, 22},
      {"a class definition beats an earlier default", {{11, none, {2, 2, 2}, all}, {21, 1, {2, 2, 2}, all}}, {0, 1}, 1, 0, 21},
      {"the required class may be anywhere among the covered", {{21, 1, {2, 2, 2}, all}}, {1, 0, 0}, 2, 0, 21},
      {"a class above the covered pieces does not count", {{21, 1, {2, 2, 2}, all}}, {0, 0, 1}, 1, 0, -1},
      {"a class definition below its minimum", {{21, 1, {3, 3, 3}, all}}, {1, 1}, 1, 0, -1},
      {"a class definition of the class's owner", {{21, 1, {2, 2, 2}, 1}}, {1, 1}, 1, 0, 21},
      {"a class definition of another owner", {{21, 1, {2, 2, 2}, 0}}, {1, 1}, 1, 0, -1},
      {"an all-players class matches an all-players definition", {{23, 2, {2, 2, 2}, all}}, {2, 2}, 1, 0, 23},
      {"an all-players class never matches a player's definition", {{23, 2, {2, 2, 2}, 1}}, {2, 2}, 1, 0, -1},
      {"the player default of the top covered piece's owner", {{30, none, {2, 2, 2}, 0}, {31, none, {2, 2, 2}, 1}}, {0, 1}, 1, 0, 31},
      {"the top covered piece, not the top of the cell", {{30, none, {2, 2, 2}, 0}, {31, none, {2, 2, 2}, 1}}, {0, 1, 0}, 1, 0, 31},
      {"a second default of the same player is never used", {{31, none, {2, 2, 2}, 1}, {32, none, {2, 2, 2}, 1}}, {3, 1}, 1, 0, 31},
      {"a player default below its minimum falls to all players", {{31, none, {3, 3, 3}, 1}, {40, none, {2, 2, 2}, all}}, {1, 1}, 1, 0, 40},
      {"an all-players owner finds the first all-players default", {{31, none, {2, 2, 2}, 1}, {40, none, {2, 2, 2}, all}}, {0, 2}, 1, 0, 40},
      {"no default of the owner: the all-players default", {{30, none, {2, 2, 2}, 0}, {40, none, {2, 2, 2}, all}}, {0, 1}, 1, 0, 40},
      {"nothing applies", {{30, none, {2, 2, 2}, 0}, {21, 3, {2, 2, 2}, all}}, {1, 1}, 1, 0, -1},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is replaced for each row, so no definition from an earlier row remains.
    stack_def_array = c.defs;
    stack_def_array.push_back(end_def);
    collect(c.classes);
    zoom_level = static_cast<std::uint8_t>(c.zoom);
    EXPECT_EQ(stack_symbol_for(c.n), c.expected);
  }
}

TEST_F(StackDefsTest, DamagedDataGivesNoSymbolInsteadOfReadingPastTheArrays) {
  // A table without its end record is read to its last record.
  stack_def_array = {{11, none, {2, 2, 2}, all}};
  collect({0, 0});
  // With no end record the search stops at the array's last record, and that record still matches.
  EXPECT_EQ(stack_symbol_for(1), 11);

  // Records behind the end record are not definitions.
  stack_def_array = {end_def, {11, none, {2, 2, 2}, all}};
  // The search ends at the first end record, so the definition after it is never reached.
  EXPECT_EQ(stack_symbol_for(1), -1);

  // A piece whose class is not in the class array matches nothing but the all-players
  // default; n past the collected pieces reads no entry beyond them.
  stack_def_array = {{21, 99, {2, 2, 2}, all}, {31, none, {2, 2, 2}, 1}, end_def};
  collect({0, 99});
  // Class 99 has no class record, and player 1's default does not apply, so nothing matches.
  EXPECT_EQ(stack_symbol_for(1), -1);
  EXPECT_EQ(stack_symbol_for(5), -1);
  EXPECT_EQ(stack_symbol_for(1000), -1);
  // Inserted ahead of the end record, an all-players default is found and turns -1 into 40.
  stack_def_array.insert(stack_def_array.end() - 1, {40, none, {2, 2, 2}, all});
  EXPECT_EQ(stack_symbol_for(1), 40);

  // A zoom level out of range.
  zoom_level = 3;
  // There are only three minimum_by_zoom entries, so zoom level 3 gives no symbol.
  EXPECT_EQ(stack_symbol_for(1), -1);
}

TEST_F(StackDefsTest, GrowingAddsOneRecordBehindTheLastAndKeepsTheOthers) {
  stack_def_array = {end_def};
  // The return is the new record's index: 0 here, because the table held only its end record.
  EXPECT_EQ(grow_stack_definitions(nullptr), 0);
  ASSERT_EQ(stack_def_array.size(), 2u);
  EXPECT_EQ(stack_def_array[1].stack_symbol, stack_def_end);
  // Not filled yet, the new record still ends the table.
  EXPECT_EQ(stack_definition_count(), 0);
  stack_def_array[0] = {11, none, {2, 3, 4}, 1};

  // The next growth lands at index 1, behind the record just filled in, which keeps its values.
  EXPECT_EQ(grow_stack_definitions(nullptr), 1);
  stack_def_array[1] = {12, 2, {5, 5, 5}, all};
  ASSERT_EQ(stack_definition_count(), 2);
  EXPECT_EQ(stack_def_array[0].stack_symbol, 11);
  EXPECT_EQ(stack_def_array[0].minimum_by_zoom[2], 4);
  EXPECT_EQ(stack_def_array[1].required_class, 2);
  EXPECT_EQ(stack_def_array[2].stack_symbol, stack_def_end);

  // A game without any table gets one.
  stack_def_array.clear();
  // An empty table ends up with two records, the new one and an end record behind it.
  EXPECT_EQ(grow_stack_definitions(nullptr), 0);
  EXPECT_EQ(stack_def_array.size(), 2u);
  // A successful growth shows no message box.
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(StackDefsTest, WithoutMemoryTheBoxIsShownAndTheTableStaysAsItWas) {
  stack_def_array = {{11, none, {2, 2, 2}, all}, {12, 1, {3, 3, 3}, 0}, end_def};
  const std::vector<stack_def_struct> before = stack_def_array;
  // This hook refuses every allocation, whatever size is asked for.
  refuse_allocation = [](std::size_t) { return true; };
  // Queues the OK answer for the "Allocation Failure" box that the failed growth shows.
  seam.answer(WMessageBox::IdOK, WString("Allocation Failure"));
  // -1 reports the failure and no index is returned.
  EXPECT_EQ(grow_stack_definitions(nullptr), -1);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Memory for the new definition could not be allocated. \n\rOperation aborted.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Stop);
  ASSERT_EQ(stack_def_array.size(), before.size());
  // Checking each stack_symbol shows that no record was moved, dropped or added.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(stack_def_array[i].stack_symbol, before[i].stack_symbol);
  EXPECT_EQ(stack_definition_count(), 2);
}

}  // namespace
