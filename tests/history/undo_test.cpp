// Undo of the last action, held to the saved game: the file's bytes before an action equal
// its bytes after doing and undoing it, except for the fields an undo leaves, each named
// where it is set back by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/history_records.h"
#include "data/players.h"
#include "data/pools.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "history/replay.h"
#include "play/placing.h"
#include "play/play_services.h"
#include "platform/wmessagebox.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/moves.h"
#include "tests/support/pool_actions.h"
#include "tests/support/record_bytes.h"
#include "tests/support/view_window.h"

namespace {

using namespace record_bytes;

std::string saved_bytes() { return game_file_bytes(current_game()); }

piece_struct& piece(int p) { return piece_array[static_cast<std::size_t>(p)]; }

// A piece placed as placing places it: a record made (a free one reused), set, recorded.
int place_piece(int class_index, int cell, const char* name) {
  const int p = add_piece();
  piece(p).class_index = class_index;
  piece(p).location = cell;
  set_record_text(piece(p).name, name, 25);
  ++hex_piece_counts[static_cast<std::size_t>(cell)];
  record_piece_added(p, class_index, 0, 0, cell);
  return p;
}

void append_record(const bytes& record) {
  history_buffer.pop_back();
  history_buffer.insert(history_buffer.end(), record.begin(), record.end());
  history_buffer.push_back(history_end_mark);
}

// A piece of a force pool placed on a cell, as placing from a pool places it.
void place_from_pool(int p, int cell) {
  const int pool = piece(p).location;
  piece(p).location = cell;
  piece(p).flags &= static_cast<std::uint8_t>(~flag_in_pool);
  --pool_array[static_cast<std::size_t>(pool)].piece_count;
  ++hex_piece_counts[static_cast<std::size_t>(cell)];
  record_piece_added(p, piece(p).class_index, 1, pool, cell);
}

class UndoTest : public MainWindowTest {
 protected:
  main_form& open_game() {
    main_form& form = open_with_game();
    FormDriver(form).open_menu(1);
    FormDriver(form).close_menus();
    start_history();
    // One free record stands ready, as in a game that has lost a piece: placing reuses it.
    const int spare = add_piece();
    (void)spare;
    return form;
  }

  // Undo through the Undo command, answered "No" (undo now).
  void undo_now() {
    seam.answer(WMessageBox::IdNo, "Last Action Information");
    undo_last_action();
  }

  // The card laid on cell 42 (the play puts it at the array's end and records that order
  // change), moved on to 43 and that move undone: the record the card is now.
  int lay_card_move_it_and_undo(int card) {
    piece(card).location = 42;
    piece(card).flags &= static_cast<std::uint8_t>(~flag_in_pool);
    ++hex_piece_counts[42];
    const int played = piece_count - 1;
    move_piece_in_array(card, played, true);
    finish_move_of({played}, {43});
    undo_now();
    return played;
  }
};

struct undo_case {
  const char* name;
  std::function<void()> act;
  // What the game holds before the action, made before the game is kept for comparing.
  std::function<void()> prepare = nullptr;
  // The fields the undo leaves as the action made them, set back to how they stood.
  std::function<void(const std::vector<piece_struct>& before)> leave = nullptr;
  // The answer to the undo's question: "No" (undo now), or OK to the order change's own.
  int answer = WMessageBox::IdNo;
};

// A freed piece record keeps what its piece last held but its location: set it back.
void free_record_as_before(const std::vector<piece_struct>& before, int p) {
  ASSERT_EQ(piece(p).location, location_free);
  piece(p) = before[static_cast<std::size_t>(p)];
}

// A removed piece leaves the game without a question while it lives; the preferences are
// put back after.
struct removals_unasked {
  std::uint8_t automatic = auto_remove_to_pool, asked = ask_remove_to_pool;
  removals_unasked() { auto_remove_to_pool = ask_remove_to_pool = 0; }
  ~removals_unasked() {
    auto_remove_to_pool = automatic;
    ask_remove_to_pool = asked;
  }
};

// The fixture game made afresh and its history begun: `before` runs before the history
// begins, `after` once it has.
void fresh_game(const std::function<void()>& before = nullptr, const std::function<void()>& after = nullptr) {
  make_test_game();
  rebuild_hex_piece_counts();
  if (before) before();
  start_history();
  if (after) after();
}

TEST_F(UndoTest, EveryUndoableActionDoneAndUndoneLeavesTheSavedGameAsItWas) {
  const undo_case cases[] = {
      {"a move of a stack", [] { finish_move_of({1, 8}, {15, 16, 76}); }},
      {"a combat",
       [] {
         attacker_list = {0, -1};
         defender_list = {2, -1};
         piece(0).flags |= flag_attacked;
         piece(2).flags |= flag_defended;
         record_combat();
         attacker_list[0] = -1;
         defender_list[0] = -1;
       }},
      {"a piece placed", [] { place_piece(0, 300, "Fresh Troops"); }, nullptr,
       [](const std::vector<piece_struct>& before) {
         // The placed piece's record goes back to free with its name and class.
         free_record_as_before(before, 9);
       }},
      // Placed as the placing form places them: the first in the free record, the second
      // behind the array's end, which moves on. Undone, the end record is as it was.
      {"a group of two placed",
       [] {
         placement_list = {{2, 1, 0}, {-1, -1, 0}};
         ASSERT_TRUE(place_group_at(301, false, true));
       },
       [] {
         // The end record as a saved game holds it: nothing but its location.
         piece_array[static_cast<std::size_t>(piece_count)] = piece_struct{};
         piece_array[static_cast<std::size_t>(piece_count)].location = location_end;
       },
       [](const std::vector<piece_struct>& before) { free_record_as_before(before, 9); }},
      {"a flip",
       [] {
         piece(3).class_index = 0;
         record_class_change(3, 1, 0);
       }},
      {"a piece value",
       [] {
         const std::uint8_t was[4] = {piece(4).values[5][0], piece(4).values[5][1], piece(4).values[5][2], piece(4).values[5][3]};
         const std::uint8_t kind = piece(4).value_kinds[5];
         std::memcpy(piece(4).values[5], "\0\0\x01\x2C", 4);
         piece(4).value_kinds[5] = value_kind_number;
         record_value_change('U', 5, was, kind, piece(4).values[5], 1, 4);
       }},
      {"a class value",
       [] {
         class_struct& c = class_array[1];
         const std::uint8_t was[4] = {c.values[2][0], c.values[2][1], c.values[2][2], c.values[2][3]};
         std::memcpy(c.values[2], "HVY", 4);
         record_value_change('C', 2, was, 2, c.values[2], 2, 1);
       }},
      {"a comment", [] { record_comment(1, "Hold the ford at all costs"); }},
      {"a class deleted",
       [] {
         const int symbol = class_array[4].symbol;
         class_array[4].symbol = class_free;
         record_class_deleted(4, symbol);
       },
       [] {
         class_array[4].symbol = 2;  // a class of its own, with no pieces
         set_record_text(class_array[4].name, "Engineers", 25);
       }},
      {"a run of order changes in one cell",
       [] {
         move_piece_in_array(1, 0, true);
         move_piece_in_array(8, 1, true);
       },
       nullptr, nullptr, WMessageBox::IdOK},
      {"a piece put into a pool",
       [] {
         record_piece_removed(4, 55, 1, 1);
         piece(4).location = 1;
         piece(4).flags |= flag_in_pool;
         ++pool_array[1].piece_count;
         --hex_piece_counts[55];
       }},
      // A deleted piece's record, still free, holds all it held: the piece comes back in
      // it whole, with its own values and flags.
      {"a piece deleted",
       [] {
         record_piece_removed(4, 55, 0, 0);
         piece(4).location = location_free;
         --hex_piece_counts[55];
       }},
      {"a piece removed in the old form of converted games",
       [] {
         append_record(record(253, 2, 0, num(4), num(2), num(2), num(55), 0, 0, name_field("Heavy Guns"),
                              name_field("Mechanized Infantry Regt.")));
         piece(4).location = location_free;
         --hex_piece_counts[55];
       }},
  };
  main_form& form = open_game();
  (void)form;
  for (const undo_case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.prepare) c.prepare();
    start_history();
    const std::string before = saved_bytes();
    const std::vector<piece_struct> pieces_before = piece_array;
    const std::size_t history_size = history_buffer.size();
    c.act();
    ASSERT_GT(history_buffer.size(), history_size);
    seam.answer(c.answer, "Last Action Information");
    undo_last_action();
    EXPECT_EQ(history_buffer.size(), history_size) << "the record is cut off";
    if (c.leave) c.leave(pieces_before);
    EXPECT_TRUE(saved_bytes() == before);
    rebuild_hex_piece_counts();
  }
}

// A chain of actions on the same piece and its cells, undone one by one from the last:
// after each undo the saved game is the one before that action, byte for byte, so that no
// undo leans on a state a later action changed (the moved flag of a piece that moved
// twice, a flip after a move, a value changed between them, a removal from the cell a
// move ended on).
TEST_F(UndoTest, AChainOfActionsUndoneOneByOneGivesBackEachSavedGameInTurn) {
  open_game();
  start_history();
  const int guns = 4, stack_top = 1, cavalry = 2;
  struct step {
    const char* name;
    std::function<void()> act;
    const char* answer_caption = "Last Action Information";
    int answer = WMessageBox::IdNo;
  };
  const step steps[] = {
      {"a move", [&] { finish_move_of({guns}, {56, 57}); }},
      {"a flip",
       [&] {
         const int was = piece(guns).class_index;
         piece(guns).class_index = 1;
         record_class_change(guns, was, 1);
       }},
      {"a piece value",
       [&] {
         const std::uint8_t was[4] = {piece(guns).values[5][0], piece(guns).values[5][1], piece(guns).values[5][2],
                                      piece(guns).values[5][3]};
         const std::uint8_t kind = piece(guns).value_kinds[5];
         std::memcpy(piece(guns).values[5], "\0\0\x00\x07", 4);
         piece(guns).value_kinds[5] = value_kind_number;
         record_value_change('U', 5, was, kind, piece(guns).values[5], 1, guns);
       }},
      {"a second move of the same piece", [&] { finish_move_of({guns}, {58}); }},
      {"a comment", [] { record_comment(1, "Guns in position"); }},
      {"the piece put into a pool from where it ended",
       [&] {
         record_piece_removed(guns, 58, 1, 1);
         piece(guns).location = 1;
         piece(guns).flags |= flag_in_pool;
         ++pool_array[1].piece_count;
         --hex_piece_counts[58];
       }},
      {"an order change in another cell", [&] { move_piece_in_array(stack_top, 0, true); }, "Last Action Information",
       WMessageBox::IdOK},
      {"another piece deleted",
       [&] {
         const int cell = piece(cavalry).location;
         record_piece_removed(cavalry, cell, 0, 0);
         piece(cavalry).location = location_free;
         --hex_piece_counts[static_cast<std::size_t>(cell)];
       }},
  };
  std::vector<std::string> before;
  for (const step& s : steps) {
    before.push_back(saved_bytes());
    s.act();
  }
  for (std::size_t i = std::size(steps); i-- > 0;) {
    SCOPED_TRACE(steps[i].name);
    seam.answer(steps[i].answer, steps[i].answer_caption);
    undo_last_action();
    EXPECT_TRUE(saved_bytes() == before[i]) << "the saved game is the one before this action";
  }
}

TEST_F(UndoTest, AnUndoneActionShowsOnTheBoardAfterAWholeRedraw) {
  // Cell 14 holds "2nd Infantry" (record 1) over "General" (record 8), their symbols
  // overlapping; a move takes the infantry out of the view's first cells.
  struct shown_case {
    const char* name;
    std::function<void()> act;
    std::vector<std::pair<int, const char*>> answers;  // (button, caption), in order
  };
  const shown_case cases[] = {
      {"a stacking order change",
       [] { move_piece_in_array(1, piece_count - 1, true); },
       {{WMessageBox::IdOK, "Last Action Information"}}},
      {"a move", [] { finish_move_of({1}, {134}); }, {{WMessageBox::IdNo, "Last Action Information"}}},
      {"a move viewed before it is undone",
       [] { finish_move_of({1}, {134}); },
       {{WMessageBox::IdYes, "Last Action Information"}, {WMessageBox::IdYes, "Undo Last Action"}}},
  };
  seam.on_form("control_replay_form", [this](FormDriver& f) {
    for (int ms = 0; ms < 20000 && f.form().is_open(); ++ms) seam.advance_ms(1);
  });
  open_game();
  const WRect view{0, 0, saved_view_bitmap.width(), saved_view_bitmap.height()};
  for (const shown_case& c : cases) {
    SCOPED_TRACE(c.name);
    start_history();
    draw_board_view();
    const WBitmap before = saved_view_bitmap;
    c.act();
    // The whole view is drawn again after the action, as a scroll or Redraw draws it.
    draw_board_view();
    ASSERT_FALSE(region_equals(saved_view_bitmap, view, before, {0, 0})) << "the action shows on the board";
    for (const auto& [button, caption] : c.answers) seam.answer(button, caption);
    undo_last_action();
    EXPECT_TRUE(region_equals(saved_view_bitmap, view, before, {0, 0})) << "the board shows the game as it was";
    dump_on_failure(saved_view_bitmap, "undone");
  }
}

TEST_F(UndoTest, MovedAndCombatFlagsComeFromTheEarlierRecords) {
  open_game();
  finish_move_of({0}, {20});
  finish_move_of({0, 2}, {21});
  undo_now();
  EXPECT_TRUE(piece(0).flags & flag_moved) << "it moved earlier in the history";
  EXPECT_FALSE(piece(2).flags & flag_moved) << "it moved only in the move undone";

  attacker_list = {0, -1};
  defender_list = {2, -1};
  record_combat();
  attacker_list = {2, -1};
  defender_list = {0, -1};
  for (int p : {0, 2}) piece(p).flags |= flag_attacked | flag_defended;
  record_combat();
  undo_now();
  EXPECT_EQ(piece(0).flags & (flag_attacked | flag_defended), flag_attacked);
  EXPECT_EQ(piece(2).flags & (flag_attacked | flag_defended), flag_defended);
}

// A combat, as finishing a combat selection leaves it.
void combat_of(const std::vector<int>& attackers, const std::vector<int>& defenders) {
  const auto list = [](auto& side, const std::vector<int>& pieces, std::uint8_t flag) {
    std::size_t i = 0;
    for (const int p : pieces) {
      piece(p).flags |= flag;
      side[i++] = p;
    }
    side[i] = -1;
  };
  list(attacker_list, attackers, flag_attacked);
  list(defender_list, defenders, flag_defended);
  record_combat();
  attacker_list[0] = -1;
  defender_list[0] = -1;
}
void combat_of(int attacker, int defender) { combat_of(std::vector<int>{attacker}, std::vector<int>{defender}); }

// Chains in which a change of the stacking order renumbers the pieces between two moves
// or combats: each undo gives back the saved game before its action, so that a flag an
// earlier record gave stays with the piece that earned it, under its new number, and no
// piece takes the flag of the one that held its number before.
TEST_F(UndoTest, FlagsFollowTheirPiecesThroughOrderChanges) {
  struct step {
    const char* name;
    std::function<void()> act;
    int answer = WMessageBox::IdNo;
  };
  struct chain {
    const char* name;
    std::vector<step> steps;
  };
  // 0 "1st Infantry" and 1 "2nd Infantry" stand on cell 14, 3 "B Cavalry" on cell 40.
  const chain chains[] = {
      {"combats",
       {{"2nd Infantry (record 1) attacks B Cavalry", [] { combat_of(1, 3); }},
        {"2nd Infantry goes to record 0, 1st Infantry to record 1", [] { move_piece_in_array(1, 0, true); }, WMessageBox::IdOK},
        {"1st Infantry (now 1) attacks 2nd Infantry (now 0)", [] { combat_of(1, 0); }}}},
      {"moves",
       {{"1st Infantry (record 0) moves", [] { finish_move_of({0}, {15}); }},
        {"2nd Infantry goes to record 0, 1st Infantry to record 1", [] { move_piece_in_array(1, 0, true); }, WMessageBox::IdOK},
        {"1st Infantry (now 1) moves again", [] { finish_move_of({1}, {16}); }},
        {"2nd Infantry (now 0) moves", [] { finish_move_of({0}, {13}); }}}},
      {"an order change that shifts a run of records",
       {{"2nd Infantry (record 1) moves", [] { finish_move_of({1}, {15}); }},
        {"1st Infantry goes to the array's end: 2nd Infantry to record 0, General to 7",
         [] { move_piece_in_array(0, piece_count - 1, true); }, WMessageBox::IdOK},
        {"2nd Infantry (now 0) and A Cavalry (now 1) in one combat", [] { combat_of(0, 1); }},
        {"2nd Infantry (now 0) moves again", [] { finish_move_of({0}, {16}); }}}},
  };
  open_game();
  for (const chain& c : chains) {
    SCOPED_TRACE(c.name);
    make_test_game();
    rebuild_hex_piece_counts();
    start_history();
    std::vector<std::string> before;
    for (const step& s : c.steps) {
      before.push_back(saved_bytes());
      s.act();
    }
    for (std::size_t i = c.steps.size(); i-- > 0;) {
      SCOPED_TRACE(c.steps[i].name);
      seam.answer(c.steps[i].answer, "Last Action Information");
      undo_last_action();
      EXPECT_TRUE(saved_bytes() == before[i]) << "the saved game is the one before this action";
    }
  }
}

// Long histories of many pieces, made as a player makes them: moves of several pieces,
// combats, new pieces placed, and order changes of every span (a piece with its
// neighbour, to the array's end as the stacking order form moves them, to its start, any
// piece anywhere), each crossing many pieces of the last action. Undoing a last move or
// combat of many pieces gives each its flags as the saved game held them before.
TEST_F(UndoTest, AnActionOfManyPiecesGivesEachItsFlagsBackThroughLongHistories) {
  enum class step { move, combat, neighbours, to_end, to_start, anywhere, new_piece };
  struct history_case {
    const char* name;
    std::vector<step> steps;  // drawn from in turn
    unsigned seed;
    bool final_combat = false;
  };
  const history_case cases[] = {
      {"moves of several pieces", {step::move}, 1},
      {"moves and order changes of neighbours", {step::move, step::neighbours}, 2},
      {"moves and pieces taken to the array's end", {step::move, step::to_end}, 3},
      {"moves and pieces taken to the array's start", {step::move, step::to_start}, 4},
      {"moves, combats, new pieces and order changes of any span",
       {step::move, step::combat, step::anywhere, step::to_end, step::new_piece}, 5},
      {"moves, combats, new pieces and order changes of any span, then a combat of many",
       {step::combat, step::move, step::anywhere, step::to_start, step::new_piece}, 6, true},
      {"combats and order changes of neighbours, then a combat of many", {step::combat, step::neighbours}, 7, true},
  };
  constexpr int cells[] = {14, 15};
  open_game();
  for (const history_case& c : cases) {
    SCOPED_TRACE(c.name);
    make_test_game({.extra_pieces = 40});
    for (int p = 0; p < piece_count; ++p) {
      piece_struct& each = piece(p);
      each.flags &= static_cast<std::uint8_t>(~(flag_moved | flag_attacked | flag_defended));
      each.hidden = 0;
      if (!in_a_pool(each)) each.location = cells[p % 2];
    }
    rebuild_hex_piece_counts();
    start_history();
    std::mt19937 draw(c.seed);
    const auto pick = [&draw](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
    // Only pieces of classes 0 and 1 move and attack before the last action, so that it
    // holds pieces that earned its flag and pieces that did not.
    const auto standing_on = [](int cell, bool active_only) {
      std::vector<int> on;
      for (int p = 0; p < piece_count; ++p)
        if (piece_in_game(p) && !in_a_pool(piece(p)) && piece(p).location == cell && (!active_only || piece(p).class_index < 2))
          on.push_back(p);
      return on;
    };
    for (int i = 0; i < 150; ++i) {
      switch (c.steps[static_cast<std::size_t>(pick(static_cast<int>(c.steps.size())))]) {
        case step::move: {
          const int from = pick(2);
          std::vector<int> moving;
          for (const int p : standing_on(cells[from], true))
            if (pick(3) == 0) moving.push_back(p);
          if (!moving.empty()) finish_move_of(moving, {cells[1 - from]});
          break;
        }
        case step::combat: {
          const std::vector<int> on = standing_on(cells[pick(2)], true);
          if (on.size() >= 2) {
            const int a = pick(static_cast<int>(on.size())), d = (a + 1 + pick(static_cast<int>(on.size()) - 1)) % static_cast<int>(on.size());
            combat_of(on[static_cast<std::size_t>(a)], on[static_cast<std::size_t>(d)]);
          }
          break;
        }
        case step::neighbours: {
          const int p = pick(piece_count - 1);
          move_piece_in_array(p + pick(2), p + 1 - pick(2), true);
          break;
        }
        case step::to_end: move_piece_in_array(pick(piece_count), piece_count - 1, true); break;
        case step::to_start: move_piece_in_array(pick(piece_count), 0, true); break;
        case step::anywhere: move_piece_in_array(pick(piece_count), pick(piece_count), true); break;
        case step::new_piece: place_piece(0, cells[pick(2)], "Fresh Troops"); break;
      }
    }
    // The last action takes the pieces of the cell where more of them earned its flag.
    const std::uint8_t flag = c.final_combat ? flag_attacked : flag_moved;
    const auto flagged = [flag](const std::vector<int>& on) {
      return std::count_if(on.begin(), on.end(), [flag](int p) { return (piece(p).flags & flag) != 0; });
    };
    std::vector<int> attackers = standing_on(cells[0], false), defenders = standing_on(cells[1], false);
    if (flagged(defenders) > flagged(attackers)) std::swap(attackers, defenders);
    ASSERT_GE(flagged(attackers), 3) << "pieces of the last action that earned its flag before";
    ASSERT_LE(flagged(attackers) + 3, static_cast<std::ptrdiff_t>(attackers.size())) << "and pieces that did not";
    const std::string before = saved_bytes();
    if (c.final_combat) combat_of(attackers, defenders);
    else finish_move_of(attackers, {16});
    undo_now();
    EXPECT_TRUE(saved_bytes() == before) << "the saved game before the last action";
  }
}

// A piece placed as a new piece in the record of one deleted earlier has no part in what
// that piece did: undoing its move leaves it unmarked. New pieces no longer take a record
// that the history names; such a history comes from older games, made here by hand.
TEST_F(UndoTest, APiecePlacedInADeletedPiecesRecordTakesNoneOfItsFlags) {
  open_game();
  finish_move_of({3}, {41});
  record_piece_removed(3, 41, 0, 0);
  piece(3).location = location_free;
  --hex_piece_counts[41];
  EXPECT_NE(add_piece(), 3) << "the removal still names the deleted piece's record";
  piece(3).class_index = 0;
  piece(3).location = 42;
  set_record_text(piece(3).name, "Fresh Troops", 25);
  ++hex_piece_counts[42];
  record_piece_added(3, 0, 0, 0, 42);
  finish_move_of({3}, {43});
  undo_now();
  EXPECT_EQ(piece(3).location, 42);
  EXPECT_FALSE(piece(3).flags & flag_moved) << "only the deleted piece moved before";
}

// A card that moved, went back into its deck and was played again keeps the flag of its
// first move through the order change of the play; a shuffle of the deck between reorders
// the deck's cards among their records unrecorded, so the card played after it may be any
// of them and earns nothing of what the card in its record did before.
TEST_F(UndoTest, ACardFollowedThroughItsDeckKeepsItsFlagsUnlessTheDeckWasShuffled) {
  open_game();
  const int deck = 1, card = 3;
  for (const bool shuffled : {false, true}) {
    SCOPED_TRACE(shuffled ? "shuffled" : "not shuffled");
    make_test_game();
    rebuild_hex_piece_counts();
    pool_array[deck].kind = pool_kind_deck;
    start_history();
    finish_move_of({card}, {41});
    record_board_card_removed(deck, card, 41, 0);
    piece(card).location = deck;
    piece(card).flags |= flag_in_pool;
    --hex_piece_counts[41];
    if (shuffled) record_deck_shuffled(deck);
    record_deck_card_played(deck, card, 42, 1);
    const int played = lay_card_move_it_and_undo(card);
    EXPECT_EQ(piece(played).location, 42);
    EXPECT_EQ((piece(played).flags & flag_moved) != 0, !shuffled);
  }
}

// A card followed back through decks and hands keeps the flag of its move before them
// unless a deck it lay in was shuffled meanwhile: the card played after the shuffle may be
// any of the deck's. A card found later in a hand may have been dealt by any deal since:
// the record that last named it tells from which deck, and the card is lost to a shuffle
// of that deck before its latest deal, whatever other decks were shuffled or dealt; one
// that record put in a hand lay in no deck.
TEST_F(UndoTest, ACardFollowedThroughDecksAndHandsLosesItsFlagsOnlyToAShuffleOfADeckItLayIn) {
  constexpr int hand = 0, deck = 1, other_deck = 2, card = 3;
  const auto put_in = [](int pool) {
    --hex_piece_counts[static_cast<std::size_t>(piece(card).location)];
    record_board_card_removed(pool, card, piece(card).location, 0);
    piece(card).location = pool;
    piece(card).flags |= flag_in_pool;
  };
  const auto deal_to_hand = [](int from) {
    record_cards_dealt(from, 1, 0, 1);
    piece(card).location = hand;
  };
  struct card_case {
    const char* name;
    std::function<void()> between;  // after the card's move, before its play from `played_from`
    int played_from;
    bool keeps_flag;
    std::uint8_t pool_0_kind = pool_kind_hand;
  };
  const card_case cases[] = {
      {"put in its deck and played from it", [&] { put_in(deck); }, deck, true},
      {"its deck shuffled while the card lay in it", [&] { put_in(deck); record_deck_shuffled(deck); }, deck, false},
      {"its deck shuffled while the card stood on the board", [&] { record_deck_shuffled(deck); put_in(deck); }, deck, true},
      {"another deck shuffled while the card lay in its deck", [&] { put_in(deck); record_deck_shuffled(0); }, deck, true,
       pool_kind_deck},
      {"dealt from its deck to a hand", [&] { put_in(deck); deal_to_hand(deck); }, hand, true},
      {"its deck shuffled, then dealt to a hand",
       [&] { put_in(deck); record_deck_shuffled(deck); deal_to_hand(deck); }, hand, false},
      {"put in a hand while its deck was shuffled", [&] { put_in(hand); record_deck_shuffled(deck); }, hand, true},
      {"its deck shuffled, dealt to a hand, then another deck dealt",
       [&] { put_in(deck); record_deck_shuffled(deck); deal_to_hand(deck); record_cards_dealt(other_deck, 1, 0, 1); }, hand,
       false},
      {"its deck dealt to a hand, then another deck shuffled and dealt",
       [&] { put_in(deck); deal_to_hand(deck); record_deck_shuffled(other_deck); record_cards_dealt(other_deck, 1, 0, 1); },
       hand, true},
      {"its deck dealt, shuffled and dealt again: the card may be of the later deal",
       [&] { put_in(deck); deal_to_hand(deck); record_deck_shuffled(deck); record_cards_dealt(deck, 1, 0, 1); }, hand, false},
      {"put in a hand, then its deck shuffled and dealt",
       [&] { put_in(hand); record_deck_shuffled(deck); record_cards_dealt(deck, 1, 0, 1); }, hand, true},
      // The history names the card first as made with its deck: the move before is
      // another piece's, whose record the card took unrecorded (as older games may hold).
      {"made with its deck after the move, then dealt to a hand",
       [&] {
         --hex_piece_counts[41];
         piece(card).location = deck;
         piece(card).flags |= flag_in_pool;
         record_deck_added(deck, 1, 3);
         deal_to_hand(deck);
       },
       hand, false},
  };
  open_game();
  for (const card_case& c : cases) {
    SCOPED_TRACE(c.name);
    make_test_game();
    rebuild_hex_piece_counts();
    pool_array[deck].kind = pool_kind_deck;
    pool_array[0].kind = c.pool_0_kind;
    ASSERT_EQ(add_pool(), other_deck);
    pool_array[other_deck].kind = pool_kind_deck;
    start_history();
    finish_move_of({card}, {41});
    c.between();
    if (c.played_from == hand) record_hand_card_played(hand, card, 42, 1);
    else record_deck_card_played(deck, card, 42, 1);
    const int played = lay_card_move_it_and_undo(card);
    EXPECT_EQ(piece(played).location, 42);
    EXPECT_EQ((piece(played).flags & flag_moved) != 0, c.keeps_flag);
  }
}

TEST_F(UndoTest, RefusedAndUnknownCodesSayWhyAndChangeNothing) {
  struct refused {
    bytes record;
    const char* caption;
    const char* text;
  };
  const refused cases[] = {
      {record(253, 6, num(1), num(6), num(3), 0), "Last Action Is A Die Roll", "Die rolls can not be undone or erased from the replay."},
      {record(253, 9), "Last Action Is A Multiple Combat Definition", "Multiple combat blocks can not be undone or erased from the replay."},
      {record(253, 11, 0, 1, 1, num(2)), "Last Action Revealed Hidden Pieces", "Moves that reveal hidden pieces can not be undone."},
      {record(253, 12, 0, 0), "Last Action Revealed Hidden Pieces", "The change of a hidden piece's value to revel it, can not be undone."},
      {record(253, 13, 0, num(2), 2, 0), "Last Action Revealed Hidden Pieces", "Changes in a piece's hidden value can not be undone."},
      {record(253, 14, num(1), num(0)), "Last Action Delted a Pool", "Once deleted, a pool can not be brought back into the game."},
      {record(253, 15, 0, num(1), 2), "Last Action Involved Cards", "Card actions can not be undone."},
      {record(253, 16, 0, num(1), 5, num(200)), "Last Action Involved Cards", "Card actions can not be undone."},
      {record(253, 17, 0, num(1), 3, num(5), 0, 2), "Last Action Involved Cards", "Card actions can not be undone."},
      {record(253, 19, 0, num(1), 0), "Last Action Was an Auto-Reveal", "Auto-Reveal actions can not be undone."},
      {record(253, 20, 0, num(1), 0, 0, 0), "Last Action Was an Piece Selection", "The action of selecting a piece from a pool can not be undone."},
      {record(253, 21, 0, num(1), 0, 0, 0), "Last Action Was a Piece Return", "The action of returning a piece to a pool can not be undone."},
      {record(253, 22), "Last Action Information", "The last action was an Unknown (Code=22). The action can not be un-done."},
      {record(253, 8, num(2)), "Last Action Information", "The last action was an Unknown (Code=8). The action can not be un-done."},
      {record(253, 25, 0, num(1), 0), "Last Action Information", "The last action was an Unknown (Code=25). The action can not be un-done."},
      {record(253, 24, num(2), num(5), 0, num(1), num(0), num(2), num(9)), "Last Action Information",
       "The last action was an Unknown (Code=24). The action can not be un-done."},
  };
  open_game();
  for (const refused& c : cases) {
    SCOPED_TRACE(c.caption);
    start_history();
    append_record(c.record);
    const std::string before = saved_bytes();
    const std::size_t boxes = seam.boxes().size();
    seam.answer(WMessageBox::IdOK, std::string(c.caption));
    undo_last_action();
    ASSERT_EQ(seam.boxes().size(), boxes + 1);
    EXPECT_EQ(seam.boxes().back().text, c.text);
    EXPECT_TRUE(saved_bytes() == before);
  }
  start_history();
  seam.answer(WMessageBox::IdOK, "Replay Empty");
  undo_last_action();
  EXPECT_EQ(seam.boxes().back().text, "There are no actions in the replay \n\rfile to be undone");
}

TEST_F(UndoTest, TheQuestionNamesTheActionAndCancelChangesNothing) {
  open_game();
  struct named {
    std::function<void()> act;
    const char* word;
  };
  const named cases[] = {
      {[] { finish_move_of({0}, {30}); }, " Movement"},
      {[] { place_piece(0, 31, "One"); }, "n Add Piece"},
      {[] { record_comment(1, "Note"); }, "n Add Comment"},
      {[] { record_class_change(0, 0, 1); }, " Flip/Change Class"},
      {[] { append_record(record(253, 2, 0, num(4), num(2), num(2), num(55), 0, 0, name_field("Heavy Guns"),
                                 name_field("Mechanized Infantry Regt."))); },
       " Remove Piece"},
  };
  for (const named& c : cases) {
    start_history();
    c.act();
    const std::string before = saved_bytes();
    seam.answer(WMessageBox::IdCancel, "Last Action Information");
    undo_last_action();
    EXPECT_EQ(seam.boxes().back().text,
              "The last action was a" + std::string(c.word) +
                  " command.\n\rDo you want to view this action before undoing it?\n\r\n\r(Select Yes to view the action "
                  "first;  No to Undo now;  \n\ror Cancel to abort Undo)");
    EXPECT_TRUE(saved_bytes() == before);
  }
}

TEST_F(UndoTest, ViewingFirstShowsOnlyTheLastActionHiddenThenAsksAgain) {
  open_game();
  finish_move_of({0}, {40});
  finish_move_of({1}, {41, 42});
  for (bool still : {false, true}) {
    SCOPED_TRACE(still ? "undone after the view" : "kept after the view");
    const std::string before = saved_bytes();
    replay_delay = 7;
    bool window_visible = true;
    std::vector<WString> shown;
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      window_visible = f.form().visible();
      auto serial = last_replay_box().serial;
      for (int ms = 0; ms < 20000 && f.form().is_open(); ++ms) {
        seam.advance_ms(1);
        if (last_replay_box().serial != serial) {
          serial = last_replay_box().serial;
          shown.push_back(last_replay_box().lines[1]);
        }
      }
    });
    seam.answer(WMessageBox::IdYes, "Last Action Information");
    seam.answer(still ? WMessageBox::IdYes : WMessageBox::IdNo, "Undo Last Action");
    undo_last_action();
    EXPECT_FALSE(window_visible);
    ASSERT_EQ(shown.size(), 1u) << "only the last move";
    EXPECT_NE(shown[0].str().find("moving from"), std::string::npos);
    EXPECT_EQ(seam.boxes().back().text, "Do you still want to undo this action?");
    EXPECT_EQ(replay_delay, 7);
    if (!still) {
      EXPECT_TRUE(saved_bytes() == before) << "the view puts the game back";
    } else {
      EXPECT_EQ(piece(1).location, 14) << "back where the undone move began";
      EXPECT_EQ(record_bytes::recorded_codes(), (std::vector<int>{0}));
    }
  }
}

// The view of the action runs the history again: should the history no longer let the
// action be undone when the user confirms, he is told why, as when undo began, and the
// game is as it was.
TEST_F(UndoTest, AnUndoTheHistoryNoLongerLetsAfterTheViewSaysWhy) {
  struct changed_case {
    const char* name;
    std::function<void()> meanwhile;
    const char* caption;
    const char* text;
  };
  const changed_case cases[] = {
      {"a roll recorded", [] { append_record(record(253, 6, num(1), num(6), num(3), 0)); }, "Last Action Is A Die Roll",
       "Die rolls can not be undone or erased from the replay."},
      {"the history emptied", [] { start_history(); }, "Replay Empty",
       "There are no actions in the replay \n\rfile to be undone"},
  };
  open_game();
  for (const changed_case& c : cases) {
    SCOPED_TRACE(c.name);
    start_history();
    finish_move_of({1}, {41, 42});
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      for (int ms = 0; ms < 20000 && f.form().is_open(); ++ms) seam.advance_ms(1);
      c.meanwhile();
    });
    seam.answer(WMessageBox::IdYes, "Last Action Information");
    seam.answer(WMessageBox::IdYes, "Undo Last Action");
    seam.answer(WMessageBox::IdOK, c.caption);
    undo_last_action();
    EXPECT_EQ(seam.boxes().back().caption, c.caption);
    EXPECT_EQ(seam.boxes().back().text, c.text);
    EXPECT_EQ(piece(1).location, 42) << "the move stays";
  }
}

TEST_F(UndoTest, UndoingARollsCommentClearsTheRollsFlag) {
  open_game();
  const int results[] = {3, 5};
  const int flag = record_die_roll(6, results);
  const std::string roll_alone = saved_bytes();
  history_buffer[static_cast<std::size_t>(flag)] = 1;
  record_comment(1, "3 and 5: the ford holds");
  undo_now();
  EXPECT_EQ(history_buffer[static_cast<std::size_t>(flag)], 0);
  EXPECT_TRUE(saved_bytes() == roll_alone);
}

// A removal whose piece cannot be found: a deletion whose record holds another piece (as
// a history written before records kept their pieces may say), in the old form and the
// new, or a record past the array. The box says the piece cannot be brought back and
// that Undo goes on; the record goes, no piece changes, and the next Undo takes back the
// move made before the removal.
TEST_F(UndoTest, ARemovalWhosePieceCannotBeFoundGoesAndTheNextUndoTakesBackTheActionBefore) {
  const struct {
    const char* name;
    bytes removal;
  } cases[] = {
      {"the record holds another piece",
       record(253, 23, 0, num(4), num(2), num(2), num(55), 0, num(0), name_field("Heavy Guns"),
              name_field("Mechanized Infantry Regt."))},
      {"the old form, its record holding another piece",
       record(253, 2, 0, num(4), num(2), num(2), num(55), 0, 0, name_field("Heavy Guns"),
              name_field("Mechanized Infantry Regt."))},
      {"no such record",
       record(253, 23, 0, num(900), num(2), num(2), num(55), 0, num(0), name_field("Heavy Guns"),
              name_field("Mechanized Infantry Regt."))},
  };
  open_game();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_history();
    const std::string before_move = saved_bytes();
    finish_move_of({0}, {20});
    const std::string before = saved_bytes();
    append_record(c.removal);
    const std::vector<piece_struct> pieces = piece_array;
    seam.answer(WMessageBox::IdNo, "Last Action Information");
    seam.answer(WMessageBox::IdOK, "Restore Piece Failed");
    undo_last_action();
    EXPECT_EQ(seam.boxes().back().text,
              "The removed piece can not be found in the game\n\rand can not be brought back.\n\r\n\r"
              "The removal is taken off the replay: Undo goes on\n\rwith the actions before it.");
    EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{code_move}) << "the removal goes";
    ASSERT_EQ(piece_array.size(), pieces.size());
    EXPECT_EQ(std::memcmp(pieces.data(), piece_array.data(), sizeof(piece_struct) * pieces.size()), 0);
    EXPECT_TRUE(saved_bytes() == before) << "nothing else changes";
    undo_now();
    EXPECT_TRUE(saved_bytes() == before_move) << "the next Undo takes back the move";
  }
}

// A run of order changes is one place's: one cell's, or one pool's. A pooled piece's
// location is its pool's index, which a cell's number may equal: the run stops there as
// it stops at another cell. The undo takes back the run and leaves the changes before it.
TEST_F(UndoTest, ARunOfOrderChangesStopsWhereThePlaceChanges) {
  // Cell 0 holds the infantry (records 0 and 1), pool 0 the reserves (5 and 6), cell 27
  // the cavalry (2 and 3).
  const auto swap = [](int from, int to) { return [from, to] { move_piece_in_array(from, to, true); }; };
  const struct {
    const char* name;
    std::vector<std::function<void()>> kept, run;
  } cases[] = {
      {"a cell's change after a change in the pool of its number", {swap(6, 5)}, {swap(1, 0)}},
      {"a pool's change after a change in the cell of its number", {swap(1, 0)}, {swap(6, 5)}},
      {"a run in a cell after a change in the pool of its number", {swap(5, 6)}, {swap(1, 0), swap(0, 1)}},
      {"a run in a pool after a change in the cell of its number", {swap(0, 1)}, {swap(6, 5), swap(5, 6)}},
      {"a run in a cell after another cell's change", {swap(3, 2)}, {swap(1, 0), swap(1, 0)}},
      {"a run in one pool, from the first record", {}, {swap(5, 6), swap(6, 5)}},
  };
  open_game();
  for (int p : {0, 1}) piece(p).location = 0;
  piece(3).location = 27;
  rebuild_hex_piece_counts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_history();
    for (const auto& change : c.kept) change();
    const std::string before = saved_bytes();
    const std::size_t size = history_buffer.size();
    for (const auto& change : c.run) change();
    seam.answer(WMessageBox::IdOK, "Last Action Information");
    undo_last_action();
    EXPECT_EQ(history_buffer.size(), size) << "the run's records go, and only they";
    EXPECT_TRUE(saved_bytes() == before) << "the pieces stand in the order before the run";
  }
}

// What Undo did to the deletion of a class with pieces before it kept such deletions: the
// class back, its pieces left out of the game, the record taken off. Games saved since
// hold their history so.
void class_deletion_undone_the_old_way() {
  constexpr std::size_t deletion_bytes = 6;  // 253, 10, the class and its symbol
  ASSERT_FALSE(record_bytes::recorded_codes().empty());
  ASSERT_EQ(record_bytes::recorded_codes().back(), code_class_deleted);
  const std::size_t mark = history_buffer.size() - 1 - deletion_bytes;
  history_record r;
  history_fault fault = history_fault::none;
  ASSERT_TRUE(history_record_at(history_stream(), mark, r, fault));
  const record_reader in(history_stream(), r);
  class_array[static_cast<std::size_t>(in.get(records::class_deleted::deleted_class))].symbol =
      in.get(records::class_deleted::former_symbol);
  history_buffer.resize(mark + 1);
  history_buffer[mark] = history_end_mark;
}

// A piece placed from a pool and then deleted with its class, in a game whose history an
// older Undo left without the deletion: it stays out of the game when its placing is
// undone, and the counts of its cell and pool stay those of the pieces in them.
TEST_F(UndoTest, APlacingWhosePieceLeftWithItsClassSinceChangesNoCount) {
  open_game();
  constexpr int reserve_guns = 6, cell = 14;
  const int stacked = hex_piece_counts[cell];
  place_from_pool(reserve_guns, cell);
  seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
  ASSERT_EQ(delete_class(2), 1);
  ASSERT_EQ(piece(reserve_guns).location, location_free);
  class_deletion_undone_the_old_way();  // the class came back, its pieces did not
  const std::int32_t pooled = pool_array[0].piece_count;
  seam.answer(WMessageBox::IdNo, "Last Action Information");
  seam.answer(WMessageBox::IdOK, "Pieces Stay Out of the Game");
  undo_last_action();
  EXPECT_EQ(seam.boxes().back().caption, "Pieces Stay Out of the Game") << "the box says the piece is not put back";
  EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{});
  EXPECT_EQ(piece(reserve_guns).location, location_free);
  EXPECT_EQ(hex_piece_counts[cell], stacked) << "the pieces that stand on the cell";
  EXPECT_EQ(pool_array[0].piece_count, pooled);
}

// ---- pieces that left the game after the action undone ----------------------------

// How the piece of an action leaves the game after it, before the action is undone.
enum class leaving { class_deleted, removed, pool_deleted };

const char* leaving_name(leaving how) {
  switch (how) {
    case leaving::class_deleted: return "its class deleted";
    case leaving::removed: return "it is removed from the game";
    default: return "it is put into a pool that is then deleted";
  }
}

// The piece's record as it holds the piece, its place aside: where it stands, and whether
// a pool holds it (a freed record keeps either as its freeing left it).
piece_struct without_place(piece_struct p) {
  p.location = 0;
  p.flags &= static_cast<std::uint8_t>(~flag_in_pool);
  return p;
}

bool same_record(const piece_struct& a, const piece_struct& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What each pool holds, counted from the pieces.
std::vector<std::int32_t> pooled_counts() {
  std::vector<std::int32_t> counts;
  for (int pool = 0; pool < pool_records(); ++pool) {
    std::int32_t n = 0;
    for (int p = 0; p < piece_count; ++p)
      if (held_in_pool(piece(p), pool)) ++n;
    counts.push_back(n);
  }
  return counts;
}

std::vector<std::int32_t> pool_counts() {
  std::vector<std::int32_t> counts;
  for (int pool = 0; pool < pool_records(); ++pool) counts.push_back(pool_array[static_cast<std::size_t>(pool)].piece_count);
  return counts;
}

// Each undoable action on a piece, then the piece leaves the game: with its class (which
// Undo keeps deleted; an older Undo brought it back, but not its pieces, and games saved
// since hold that), by its removal, or with the pool it was put into. Undone twice (the
// leaving, then the action), no piece that left the game stands
// on the board again but by its removal's own undo; every other piece is as it was before
// the action, a freed record holds its piece as it was then (but for its place), the
// cells and pools count the pieces they hold, and the game reads back as it stands.
TEST_F(UndoTest, UndoNeverPutsAPieceThatLeftTheGameSinceBackOnTheBoard) {
  constexpr int second_infantry = 1, b_cavalry = 3, heavy_guns = 4, reserve_guns = 6, general = 8, spare = 9;
  constexpr int empty_pool = 1;
  const char* const stays_out = "Pieces Stay Out of the Game";
  struct action_case {
    const char* name;
    std::function<void()> act;
    int piece;  // the action's piece, by its record after the action
    // What undoing the action says besides its question when its piece left with its class.
    std::vector<const char*> boxes_after_class_deleted;
    bool on_board_after = true;  // the piece stands on the board after the action
    int answer = WMessageBox::IdNo;
  };
  const action_case actions[] = {
      {"a move", [] { finish_move_of({heavy_guns}, {56, 57}); }, heavy_guns, {stays_out}},
      {"a move of a stack, the piece of another class going back",
       [] { finish_move_of({second_infantry, general}, {15}); }, general, {stays_out}},
      {"a combat", [] { combat_of(general, b_cavalry); }, general, {stays_out}},
      {"a flip to another class",
       [] {
         piece(heavy_guns).class_index = 1;
         record_class_change(heavy_guns, 2, 1);
       },
       heavy_guns, {stays_out}},
      {"a piece value",
       [] {
         const std::uint8_t was[4] = {piece(heavy_guns).values[5][0], piece(heavy_guns).values[5][1],
                                      piece(heavy_guns).values[5][2], piece(heavy_guns).values[5][3]};
         const std::uint8_t kind = piece(heavy_guns).value_kinds[5];
         std::memcpy(piece(heavy_guns).values[5], "\0\0\x00\x09", 4);
         piece(heavy_guns).value_kinds[5] = 1;
         record_value_change('U', 5, was, kind, piece(heavy_guns).values[5], 1, heavy_guns);
       },
       heavy_guns, {stays_out}},
      {"an order change in a stack", [] { move_piece_in_array(general, 0, true); }, 0, {}, true, WMessageBox::IdOK},
      {"a new piece placed", [] { place_piece(2, 300, "Fresh Guns"); }, spare, {}},
      {"a piece placed from a pool", [] { place_from_pool(reserve_guns, 14); }, reserve_guns, {stays_out}},
      {"a group placed",
       [] {
         placement_list = {{2, 2, 0}, {-1, -1, 0}};
         ASSERT_TRUE(place_group_at(301, false, true));
       },
       spare, {}},
      {"a piece deleted", [] { remove_piece_from_board(heavy_guns); }, heavy_guns, {}, false},
      {"a piece put into a pool", [this] { remove_piece_into_pool(seam, heavy_guns, empty_pool); }, heavy_guns, {}, false},
  };
  open_game();
  const removals_unasked no_question;
  for (const action_case& a : actions)
    for (const leaving how : {leaving::class_deleted, leaving::removed, leaving::pool_deleted})
      for (const bool reopened : {false, true}) {
        if (!a.on_board_after && how != leaving::class_deleted) continue;  // it has left already
        SCOPED_TRACE(std::string(a.name) + ", then " + leaving_name(how) + (reopened ? ", saved and reopened" : ""));
        make_test_game();
        rebuild_hex_piece_counts();
        current_player = 1;  // the gamemaster, whom no pool hides a piece from
        add_piece();         // a free record stands ready, as in a game that has lost a piece
        start_history();
        const std::vector<piece_struct> before = piece_array;
        const std::vector<class_struct> classes_before = class_array;
        const int pieces_before = piece_count;

        a.act();
        std::vector<int> in_play;
        for (int p = 0; p < piece_count; ++p)
          if (!is_free_record(piece(p))) in_play.push_back(p);
        switch (how) {
          case leaving::class_deleted:
            seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
            ASSERT_EQ(delete_class(piece(a.piece).class_index), 1);
            break;
          case leaving::removed: remove_piece_from_board(a.piece); break;
          case leaving::pool_deleted:
            remove_piece_into_pool(seam, a.piece, empty_pool);
            delete_pool_in_editor(seam, empty_pool);
            break;
        }
        // The pieces the leaving took out of the game, by name: an order change undone
        // gives them back their records before the action.
        std::vector<std::string> left;
        for (int p : in_play)
          if (is_free_record(piece(p))) left.emplace_back(piece(p).name);
        ASSERT_FALSE(left.empty());
        // A removal's own undo brings its piece back, wherever it went since.
        if (!a.on_board_after) std::erase(left, std::string(piece(a.piece).name));
        if (reopened) {
          ASSERT_TRUE(reopen_saved_game());
        }

        if (how == leaving::class_deleted) {
          seam.answer(WMessageBox::IdOK, "Last Action Deleted a Class");
          const std::string kept = saved_bytes();
          undo_last_action();
          EXPECT_TRUE(saved_bytes() == kept) << "the class stays deleted";
          class_deletion_undone_the_old_way();
        } else {
          undo_now();  // the removal
        }
        seam.answer(a.answer, "Last Action Information");
        const bool class_gone = how == leaving::class_deleted;
        const std::vector<const char*> told = class_gone ? a.boxes_after_class_deleted : std::vector<const char*>{};
        for (const char* box : told) seam.answer(WMessageBox::IdOK, WString(box));
        const std::size_t boxes = seam.boxes().size();
        undo_last_action();
        EXPECT_EQ(seam.boxes().size(), boxes + 1 + told.size()) << "the question and what undo then does";
        EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{}) << "both undone";

        // The pieces that left with their class stay out, their records holding them as
        // they were before the action; every other piece is as it was then, and a record
        // free then is free now. A removal's own undo brings its piece back.
        for (int p = 0; p < piece_count; ++p) {
          SCOPED_TRACE("record " + std::to_string(p));
          const piece_struct* was = p < pieces_before ? &before[static_cast<std::size_t>(p)] : nullptr;
          if (!was || is_free_record(*was)) {
            EXPECT_TRUE(is_free_record(piece(p)));
          } else if (class_gone && std::find(left.begin(), left.end(), std::string(was->name)) != left.end()) {
            EXPECT_TRUE(is_free_record(piece(p))) << "it left the game with its class";
            EXPECT_TRUE(same_record(without_place(piece(p)), without_place(*was)))
                << "its record holds it as it was before the action";
          } else {
            EXPECT_TRUE(same_record(piece(p), *was)) << "as it was before the action";
          }
        }
        EXPECT_EQ(class_array.size(), classes_before.size());
        EXPECT_EQ(std::memcmp(class_array.data(), classes_before.data(),
                              sizeof(class_struct) * std::min(class_array.size(), classes_before.size())),
                  0)
            << "the class is back as it was";
        const std::vector<std::int32_t> counts = hex_piece_counts;
        rebuild_hex_piece_counts();
        EXPECT_EQ(hex_piece_counts, counts) << "each cell counts the pieces standing on it";
        EXPECT_EQ(pool_counts(), pooled_counts()) << "each pool counts the pieces it holds";

        const std::string game = saved_bytes();
        ASSERT_TRUE(reopen_saved_game());
        EXPECT_TRUE(saved_bytes() == game) << "the game reads back as it stands";
        EXPECT_EQ(hex_piece_counts, counts);
      }
}

// A removed piece's place, or the cell a move began on, as a damaged or hostile file may
// give it: a number that is no cell of the board. Undo reads it as replay does.
struct no_place {
  const char* name;
  bytes field;
};
std::vector<no_place> numbers_of_no_place() {
  return {{"the end mark", num(location_end)},
          {"the free mark", num(location_free)},
          {"a pooled piece's mark", num(location_in_pool_history)},
          {"60000", num(60000)},
          {"a -1 in two bytes", {255, 255}},
          {"the board's count of cells", num(hex_count)}};
}

// Overwrites a field of the history's last record.
void write_into_last_record(record_field field, const bytes& value) {
  history_walker walk(history_buffer);
  history_record r, last;
  while (walk.next(r)) last = r;
  const std::size_t at = record_reader(history_bytes(history_buffer.data(), history_buffer.size()), last).offset(field);
  std::copy(value.begin(), value.end(), history_buffer.begin() + static_cast<std::ptrdiff_t>(at));
}

// Removals in both forms, into a pool and out of the game, and a move, whose record names
// no place to bring the piece back to: the box says the piece can not be brought back,
// the record goes and nothing else changes (no mark is written into a piece, which would
// end the piece array or take the piece off the board), and the next Undo takes back the
// move made before.
TEST_F(UndoTest, ARecordThatNamesNoPlaceBringsNothingBackAndTheNextUndoGoesOn) {
  constexpr int first_infantry = 0, heavy_guns = 4, general = 8, empty_pool = 1;
  const WString removal_text =
      "The place the piece was removed from is not on the board\n\rand the piece can not be brought back.\n\r\n\r"
      "The removal is taken off the replay: Undo goes on\n\rwith the actions before it.";
  const WString move_text =
      "The cell the pieces moved from is not on the board\n\rand they can not be moved back.\n\r\n\r"
      "The move is taken off the replay: Undo goes on\n\rwith the actions before it.";
  struct record_case {
    const char* name;
    std::function<void()> act;
    record_field place;
    const char* caption;
    const WString& text;
  };
  const record_case records_of_no_place[] = {
      {"a piece deleted", [] { remove_piece_from_board(heavy_guns); }, records::piece_removed::location,
       "Restore Piece Failed", removal_text},
      {"a piece put into a pool", [this] { remove_piece_into_pool(seam, heavy_guns, empty_pool); },
       records::piece_removed::location, "Restore Piece Failed", removal_text},
      {"a piece removed in the old form of converted games",
       [] {
         append_record(record(253, 2, 0, num(heavy_guns), num(2), num(2), num(55), 0, 0, name_field("Heavy Guns"),
                              name_field("Mechanized Infantry Regt.")));
         piece(heavy_guns).location = location_free;
         --hex_piece_counts[55];
       },
       records::piece_added::location, "Restore Piece Failed", removal_text},
      {"a move", [] { finish_move_of({general}, {15, 16}); }, records::move::origin, "Undo Move Failed", move_text},
  };
  open_game();
  const removals_unasked no_question;
  for (const record_case& c : records_of_no_place)
    for (const no_place& place : numbers_of_no_place()) {
      SCOPED_TRACE(std::string(c.name) + ", its place " + place.name);
      make_test_game();
      rebuild_hex_piece_counts();
      current_player = 1;
      start_history();
      const int first_cell = piece(first_infantry).location;
      finish_move_of({first_infantry}, {20});
      c.act();
      write_into_last_record(c.place, place.field);
      const std::vector<piece_struct> pieces = piece_array;
      const std::vector<std::int32_t> counts = hex_piece_counts;
      const std::vector<std::int32_t> pools = pool_counts();

      seam.answer(WMessageBox::IdNo, "Last Action Information");
      seam.answer(WMessageBox::IdOK, WString(c.caption));
      undo_last_action();
      EXPECT_EQ(seam.boxes().back().text, c.text);
      EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{code_move}) << "the record goes";
      ASSERT_EQ(piece_array.size(), pieces.size());
      EXPECT_EQ(std::memcmp(piece_array.data(), pieces.data(), sizeof(piece_struct) * pieces.size()), 0)
          << "no piece changes";
      EXPECT_EQ(hex_piece_counts, counts);
      EXPECT_EQ(pool_counts(), pools);
      const int records = piece_count;
      ASSERT_TRUE(reopen_saved_game());
      EXPECT_EQ(piece_count, records) << "every piece record reads back";

      undo_now();
      EXPECT_EQ(piece(first_infantry).location, first_cell) << "the move before is taken back";
      EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{});
    }
}

// A record naming a class past the class array, or a flip of a piece past the piece array
// (as a damaged file may): no piece is given the class. A flip is not taken back, a
// deleted piece is not made again; the box says so, the record goes and no piece changes.
TEST_F(UndoTest, ARecordNamingNoClassOrNoPieceGivesTheClassToNoPiece) {
  constexpr int heavy_guns = 4, no_class = 9000, no_piece = 30000;
  const struct {
    const char* name;
    bytes record;
    bool piece_deleted;
    const char* caption;
    const char* text;
  } cases[] = {
      {"a flip from no class",
       record(253, 4, 0, num(heavy_guns), num(no_class), num(2), num(2), num(2), num(55), name_field("Heavy Guns"),
              name_field("Lost"), name_field("Mechanized Infantry Regt.")),
       false, "Undo Flip Failed",
       "The class the piece had before is not in the game\n\rand the piece can not be changed back.\n\r\n\r"
       "The class change is taken off the replay: Undo goes on\n\rwith the actions before it."},
      {"a flip of no piece",
       record(253, 4, 0, num(no_piece), num(2), num(2), num(2), num(2), num(55), name_field("Heavy Guns"),
              name_field("Light Infantry Bn."), name_field("Mechanized Infantry Regt.")),
       false, "Undo Flip Failed",
       "The changed piece can not be found in the game\n\rand can not be changed back.\n\r\n\r"
       "The class change is taken off the replay: Undo goes on\n\rwith the actions before it."},
      {"a deletion of a piece of no class",
       record(253, 23, 0, num(heavy_guns), num(no_class), num(2), num(55), 0, num(0), name_field("Heavy Guns"),
              name_field("Lost")),
       true, "Restore Piece Failed",
       "The removed piece can not be found in the game\n\rand can not be brought back.\n\r\n\r"
       "The removal is taken off the replay: Undo goes on\n\rwith the actions before it."},
  };
  open_game();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_test_game();
    rebuild_hex_piece_counts();
    start_history();
    if (c.piece_deleted) {
      piece(heavy_guns).location = location_free;
      --hex_piece_counts[55];
    }
    append_record(c.record);
    const std::vector<piece_struct> pieces = piece_array;
    seam.answer(WMessageBox::IdNo, "Last Action Information");
    seam.answer(WMessageBox::IdOK, WString(c.caption));
    undo_last_action();
    EXPECT_EQ(seam.boxes().back().text, c.text);
    EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{}) << "the record goes";
    ASSERT_EQ(piece_array.size(), pieces.size());
    EXPECT_EQ(std::memcmp(piece_array.data(), pieces.data(), sizeof(piece_struct) * pieces.size()), 0)
        << "no piece changes";
  }
}

// A deck and a hand of cards: the Blue pool a deck holding the Reserve Infantry, the Red
// pool a hand holding the Reserve Guns, both made cards.
constexpr int card_in_deck = 5, card_in_hand = 6;
void deal_cards() {
  pool_array[0].kind = pool_kind_deck;
  pool_array[1].kind = pool_kind_hand;
  for (int p : {card_in_deck, card_in_hand}) piece(p).value_kinds[0] = card_value_kind;
  piece(card_in_hand).location = 1;
  pool_array[0].piece_count = 1;
  pool_array[1].piece_count = 1;
}

// A card played onto the board goes on top of its cell, to the end of the piece array, and
// the order change is recorded after the play: the two are one card action, which undo
// refuses whole, from a deck or a hand, face up or down; an order change of the cell's
// stack made after the play is undone alone.
TEST_F(UndoTest, ACardPlayIsOneCardActionWithItsOrderChange) {
  constexpr int cell = 14;  // the 2nd Infantry's and the General's
  struct play_case {
    const char* name;
    int card;
    interaction_state_code placing;
    std::uint8_t face;
    int code;
  };
  const play_case plays[] = {
      {"from a deck, face up", card_in_deck, deck_card_placing, 0, code_deck},
      {"from a deck, face down", card_in_deck, deck_card_placing, card_face_down, code_deck},
      {"from a hand, face up", card_in_hand, hand_card_placing, 0, code_hand},
      {"from a hand, face down", card_in_hand, hand_card_placing, card_face_down, code_hand},
  };
  main_form& form = open_game();
  for (const play_case& c : plays)
    for (const bool restacked : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (restacked ? ", the stack set in another order after it" : ""));
      make_test_game();
      deal_cards();
      rebuild_hex_piece_counts();
      start_history();
      piece(c.card).hidden = c.face;
      form.card_to_play = c.card;
      interaction_state = c.placing;
      FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
      ASSERT_EQ(record_bytes::recorded_codes(), (std::vector<int>{c.code, code_order_change}));
      ASSERT_EQ(piece(piece_count - 1).location, cell) << "the card on top of the cell";
      const std::string played = saved_bytes();
      if (restacked) {
        move_piece_in_array(1, piece_count - 1, true);  // the 2nd Infantry over the card
        ASSERT_EQ(piece(piece_count - 1).location, cell);
        seam.answer(WMessageBox::IdOK, "Last Action Information");
        undo_last_action();
        EXPECT_EQ(seam.boxes().back().text, "The last action was a sort order change.  Click OK to undo it.");
        EXPECT_TRUE(saved_bytes() == played) << "the stack's new order undone, the card's play kept whole";
      }
      seam.answer(WMessageBox::IdOK, "Last Action Involved Cards");
      undo_last_action();
      EXPECT_EQ(seam.boxes().back().text, "Card actions can not be undone.");
      EXPECT_TRUE(saved_bytes() == played) << "nothing changes";
    }
}

// Flags that no record of the history gave: earned before it began (Clear Replay keeps
// the flags unless told to clear them), or cleared by a turn since the record that gave
// them. An undone action takes back only the flag it gives each of its pieces (a move
// the moved flag, a combat the attacked flag of its attackers and the defended flag of
// its defenders), and leaves the others as they stand.
TEST_F(UndoTest, AnUndoneActionLeavesTheFlagsItDoesNotGive) {
  constexpr int first_infantry = 0, a_cavalry = 2, b_cavalry = 3;
  main_form& form = open_game();
  const auto clear_combat_flags_for_a_new_turn = [&form, this] {
    seam.on_form("advance_turn_form", [](FormDriver& f) {
      if (f["clear_replay"].checked()) f["clear_replay"].toggle();
      if (f["clear_move_flags"].checked()) f["clear_move_flags"].toggle();
      if (!f["clear_combat_flags"].checked()) f["clear_combat_flags"].toggle();
      f["ok"].click();
    });
    FormDriver(form).menu_item(1030).click();  // Replay > Clear Replay
  };
  struct flag_case {
    const char* name;
    std::function<void()> before_the_history, earlier, act;
  };
  const flag_case cases[] = {
      {"an attacker keeps the defended flag it had", [] { piece(first_infantry).flags = flag_defended; }, {},
       [] { combat_of(first_infantry, b_cavalry); }},
      {"a defender keeps the attacked flag it had", [] { piece(b_cavalry).flags = flag_attacked; }, {},
       [] { combat_of(first_infantry, b_cavalry); }},
      {"a piece in a combat keeps its moved flag", [] { piece(first_infantry).flags = flag_moved; }, {},
       [] { combat_of(first_infantry, a_cavalry); }},
      {"a moved piece keeps its combat flags", [] { piece(first_infantry).flags = flag_attacked | flag_defended; }, {},
       [] { finish_move_of({first_infantry}, {15}); }},
      {"a defended flag a turn cleared since the combat that gave it stays cleared", {},
       [&] {
         combat_of(b_cavalry, first_infantry);
         clear_combat_flags_for_a_new_turn();
       },
       [] { combat_of(first_infantry, a_cavalry); }},
  };
  for (const flag_case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game(c.before_the_history, c.earlier);
    const std::string before = saved_bytes();
    c.act();
    undo_now();
    EXPECT_TRUE(saved_bytes() == before) << "the flags as they were before the action";
  }
}

TEST_F(UndoTest, ARestoredClassWhoseSlotWasTakenSaysSoAndTheRecordGoes) {
  open_game();
  record_class_deleted(3, 3);  // class 3 is in use: its slot is not free
  seam.answer(WMessageBox::IdNo, "Last Action Information");
  seam.answer(WMessageBox::IdOK, "Restore Piece Class Failed");
  undo_last_action();
  EXPECT_EQ(seam.boxes().back().text, "The piece class has already been overwritten\n\rand can not be restored");
  EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{});
}

// The pieces of the class that stand in play at the end of the replay (free records aside).
int replayed_pieces_of_class(int c) {
  replay_start_mark = static_cast<std::int32_t>(history_buffer.size() - 1);
  if (!replay_begin()) return -1;
  int n = -1;
  if (replay_fast_forward()) {
    n = 0;
    for (int p = 0; p < piece_count; ++p) n += !is_free_record(piece(p)) && piece(p).class_index == c ? 1 : 0;
  }
  replay_end();
  return n;
}

// A class deleted with pieces: they are gone for good, so Undo brings the class back no
// more either, and says so; the history keeps the deletion, so that replay goes on taking
// the pieces off with it (Undo would otherwise leave them standing to the replay's end),
// and nothing in the game changes. The pieces on the board, in a pool made since the
// history began (which only the deletion knew of), or a game saved and opened since (the
// history tells). A class deleted without pieces comes back, in a game opened since too.
TEST_F(UndoTest, AClassDeletedWithPiecesStaysDeletedAndTheReplayKeepsThemLeavingWithIt) {
  constexpr int cavalry = 1, leader = 5, general = 8, red_pool = 1;
  struct deletion_case {
    const char* name;
    int doomed;
    std::function<void()> prepare;  // before the history begins again
    std::function<void()> act;      // after it, before the deletion
    bool reopened;
    bool with_pieces;
  };
  const deletion_case cases[] = {
      {"pieces on the board", cavalry, nullptr, nullptr, false, true},
      {"pieces on the board, saved and opened again", cavalry, nullptr, nullptr, true, true},
      {"a piece made in a pool since the history began", leader,
       [] { remove_piece_from_board(general); },
       [] {
         placement_list = {{1, leader, 0}, {-1, -1, 0}};
         ASSERT_TRUE(place_group_at(red_pool, true, true));
       },
       false, true},
      {"no piece, saved and opened again", leader, [] { remove_piece_from_board(general); }, nullptr, true, false},
  };
  open_game();
  const removals_unasked no_question;
  for (const deletion_case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game(c.prepare, c.act);
    const std::int32_t symbol = class_array[static_cast<std::size_t>(c.doomed)].symbol;
    seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
    ASSERT_EQ(delete_class(c.doomed), 1);
    if (c.with_pieces) {
      EXPECT_NE(seam.boxes().back().text.str().find("UNDO can not restore a class whose pieces were removed with it"),
                std::string::npos)
          << "the box says what Undo will not do";
    }
    if (c.reopened) {
      ASSERT_TRUE(reopen_saved_game());
    }
    const std::string before = saved_bytes();
    const std::vector<std::uint8_t> history = history_buffer;

    if (c.with_pieces) seam.answer(WMessageBox::IdOK, "Last Action Deleted a Class");
    else seam.answer(WMessageBox::IdNo, "Last Action Information");
    undo_last_action();
    if (c.with_pieces) {
      EXPECT_EQ(seam.boxes().back().text,
                "The pieces deleted with this class are gone for good,\n\rand the class can not be brought back without them.");
      EXPECT_TRUE(history_buffer == history) << "the deletion stays in the history";
      EXPECT_TRUE(saved_bytes() == before) << "nothing changes";
      EXPECT_EQ(replayed_pieces_of_class(c.doomed), 0) << "the replay takes the pieces off with their class";
    } else {
      EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{}) << "the deletion is undone";
      EXPECT_EQ(class_array[static_cast<std::size_t>(c.doomed)].symbol, symbol) << "the class is back";
    }
  }
}

// A piece placed from a pool is given the hidden state its owner places with; undone, it
// lies in its pool hidden as it lay there before, and the game is the game before the
// placing: a piece hidden in its pool placed in view, one in view placed hidden.
TEST_F(UndoTest, APlacingFromAPoolUndoneLeavesThePieceInItsPoolHiddenAsItWas) {
  constexpr int reserve_infantry = 5, reserve_guns = 6, infantry = 0, blue = 0, cell = 33;
  const struct {
    const char* name;
    int piece;
    std::uint8_t in_pool, placed;
  } cases[] = {
      {"hidden in its pool, placed in view", reserve_guns, fully_hidden, not_hidden},
      {"in view in its pool, placed hidden", reserve_infantry, not_hidden, fully_hidden},
      {"partly hidden in its pool, placed hidden", reserve_infantry, information_hidden, fully_hidden},
  };
  main_form& form = open_game();
  (void)form;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_game([&c] {
      // Blue places his pieces hidden; the guns belong to all players.
      class_array[infantry].owner = blue;
      player_array[blue].flags |= player_place_hidden;
      piece(c.piece).hidden = c.in_pool;
    });
    const std::string before = saved_bytes();

    interaction_state = pool_placing;
    placement_list = {{1, c.piece, 0}, {-1, 0, 0}};
    ASSERT_TRUE(place_from_pools_at(cell));
    interaction_state = normal;
    ASSERT_EQ(piece(c.piece).location, cell);
    ASSERT_EQ(piece(c.piece).hidden, c.placed);

    undo_now();
    EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{});
    EXPECT_TRUE(held_in_pool(piece(c.piece), 0));
    EXPECT_EQ(piece(c.piece).hidden, c.in_pool) << "hidden as it lay in its pool";
    EXPECT_TRUE(saved_bytes() == before) << "the game before the placing";
  }
}

// A group placing whose records take a piece from a pool (as an older program could write
// them) is undone whole or refused whole: with its pool kept, the new piece leaves the
// game and the other goes back into its pool; with its pool deleted since, the box says
// why and nothing changes, in a game saved and opened since too.
TEST_F(UndoTest, AGroupWithAPieceFromAPoolDeletedSinceIsRefusedWhole) {
  constexpr int reserve_guns = 6, guns_class = 2, cell = 300, guns_pool = 0;
  open_game();
  for (const bool pool_deleted : {false, true})
    for (const bool reopened : {false, true}) {
      SCOPED_TRACE(std::string(pool_deleted ? "the pool deleted" : "the pool kept") + (reopened ? ", reopened" : ""));
      fresh_game([] { add_piece(); });  // a free record for the new piece, as placing finds one
      current_player = 1;
      ASSERT_TRUE(held_in_pool(piece(reserve_guns), guns_pool));
      const std::string at_start = saved_bytes();
      placement_list = {{2, guns_class, 0}, {-1, -1, 0}};
      const int made = add_piece();
      piece(made).class_index = guns_class;
      piece(made).location = cell;
      ++hex_piece_counts[cell];
      // The piece from the pool first: the last record, the new piece's, alone says nothing.
      record_group_placement(cell, reserve_guns);
      place_from_pool(reserve_guns, cell);
      record_piece_added(made, guns_class, 0, 0, cell);
      placement_list.clear();
      if (pool_deleted) delete_pool_in_editor(seam, guns_pool);
      if (reopened) {
        ASSERT_TRUE(reopen_saved_game());
      }
      ASSERT_EQ(record_bytes::recorded_codes(), (std::vector<int>{code_group_placed, code_piece_added, code_piece_added}));
      const std::string before = saved_bytes();
      const std::size_t boxes = seam.boxes().size();
      if (pool_deleted) {
        seam.answer(WMessageBox::IdOK, "Piece Stays on the Board");
        undo_last_action();
        ASSERT_EQ(seam.boxes().size(), boxes + 1);
        EXPECT_EQ(seam.boxes().back().text,
                  "A pool that pieces of this group were placed from has since been\n\rdeleted, so the pieces stay "
                  "where they are and their placing\n\rcan not be undone.");
        EXPECT_TRUE(saved_bytes() == before) << "nothing changes";
        EXPECT_EQ(piece(made).location, cell);
        EXPECT_EQ(piece(reserve_guns).location, cell);
      } else {
        undo_now();
        EXPECT_NE(seam.boxes().back().text.str().find("n Add Multiple Pieces (all will be deleted)"), std::string::npos);
        EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{}) << "the group record and both pieces' go";
        EXPECT_TRUE(saved_bytes() == at_start) << "both pieces as they were before the group";
      }
    }
}

}  // namespace
