// Undo of the last action, held to the saved game: the file's bytes before an action equal
// its bytes after doing and undoing it, except for the fields an undo leaves, each named
// where it is set back by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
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
#include "tests/support/record_bytes.h"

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

// A combat of one attacker and one defender, as finishing a combat selection leaves it.
void combat_of(int attacker, int defender) {
  piece(attacker).flags |= flag_attacked;
  piece(defender).flags |= flag_defended;
  attacker_list = {attacker, -1};
  defender_list = {defender, -1};
  record_combat();
  attacker_list[0] = -1;
  defender_list[0] = -1;
}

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
    piece(card).location = 42;
    piece(card).flags &= static_cast<std::uint8_t>(~flag_in_pool);
    ++hex_piece_counts[42];
    const int played = piece_count - 1;
    move_piece_in_array(card, played, true);
    finish_move_of({played}, {43});
    undo_now();
    EXPECT_EQ(piece(played).location, 42);
    EXPECT_EQ((piece(played).flags & flag_moved) != 0, !shuffled);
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

// A piece placed from a pool and then deleted with its class stays out of the game when
// its placing is undone (the class's undo does not bring its pieces back), and the counts
// of its cell and pool stay those of the pieces in them.
TEST_F(UndoTest, APlacingWhosePieceLeftWithItsClassSinceChangesNoCount) {
  open_game();
  constexpr int reserve_guns = 6, cell = 14;
  const int stacked = hex_piece_counts[cell];
  piece(reserve_guns).location = cell;
  piece(reserve_guns).flags &= static_cast<std::uint8_t>(~flag_in_pool);
  --pool_array[0].piece_count;
  ++hex_piece_counts[cell];
  record_piece_added(reserve_guns, 2, 1, 0, cell);
  seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
  ASSERT_EQ(delete_class(2), 1);
  ASSERT_EQ(piece(reserve_guns).location, location_free);
  undo_now();  // the class comes back, its pieces do not
  const std::int32_t pooled = pool_array[0].piece_count;
  undo_now();
  EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{});
  EXPECT_EQ(piece(reserve_guns).location, location_free);
  EXPECT_EQ(hex_piece_counts[cell], stacked) << "the pieces that stand on the cell";
  EXPECT_EQ(pool_array[0].piece_count, pooled);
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

}  // namespace
