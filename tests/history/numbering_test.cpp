// The history names pieces by their index in the piece array. A piece record freed in play
// (a piece deleted, the pieces of a deleted class, the pieces of a deleted pool) keeps its
// index for as long as the history names it, through saves and reopens: so the actions
// before and after a reopen are undone on the pieces that made them, replay moves those
// pieces, and a game played in one session ends as the same game played across a save.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/word_bytes.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "history/replay.h"
#include "platform/wmessagebox.h"
#include "play/edit_pool_form.h"
#include "play/placing.h"
#include "play/play_services.h"
#include "play/set_piece_order_form.h"
#include "play/unitactions_form_base.h"
#include "tests/history/replay_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/pool_actions.h"
#include "tests/support/moves.h"
#include "tests/support/test_records.h"
#include "tests/support/view_window.h"

// A namespace of its own: the test sources are compiled in batches.
namespace kept_numbering {

piece_struct& piece(int p) { return piece_array[static_cast<std::size_t>(p)]; }

// The fixture's pieces the actions use, and a piece of Red's added behind them, whose
// pieces Blue may not identify.
constexpr int first_infantry = 0, second_infantry = 1, supply_train = 7, general = 8, red_hq = 9;
constexpr int red_hq_cell = 70;

// All a piece holds, in one line.
std::string piece_line(const piece_struct& p) {
  std::string line = std::string(p.name, strnlen(p.name, 25)) + " class " + std::to_string(p.class_index) + " values";
  for (const auto& slot : p.values)
    for (std::uint8_t b : slot) line += " " + std::to_string(b);
  line += " kinds";
  for (std::uint8_t k : p.value_kinds) line += " " + std::to_string(k);
  return line + " hidden " + std::to_string(p.hidden) + " at " + std::to_string(p.location) + " flags " +
         std::to_string(p.flags);
}

// The pieces of the game as a save writes them and a reopen reads them.
std::vector<std::string> saved_pieces() {
  saved_game_contents game;
  std::vector<game_read_report> reports;
  if (decode_game_file(game_file_bytes(current_game()), terrain_symbol_count, game, reports) != game_read_outcome::read)
    return {"unreadable"};
  std::vector<std::string> lines;
  for (const piece_struct& p : game.pieces) lines.push_back(piece_line(p));
  return lines;
}

// Where every piece on a cell of the board stands, by index; -1 for the others.
std::vector<int> cells_of_pieces() {
  std::vector<int> cells;
  for (int p = 0; p < piece_count; ++p) {
    const piece_struct& at = piece(p);
    cells.push_back(!(at.flags & flag_in_pool) && at.location >= 0 && at.location < hex_count ? at.location : -1);
  }
  return cells;
}

void change_value(int p, int slot, std::int32_t to) {
  piece_struct& changed = piece(p);
  const std::uint8_t was[4] = {changed.values[slot][0], changed.values[slot][1], changed.values[slot][2], changed.values[slot][3]};
  const std::uint8_t kind = changed.value_kinds[slot];
  for (int i = 0; i < 4; ++i) changed.values[slot][i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(to) >> (24 - 8 * i));
  changed.value_kinds[slot] = value_kind_number;
  record_value_change('U', slot, was, kind, changed.values[slot], 1, p);
}

void fight(int attacker, int defender) {
  attacker_list = {attacker, -1};
  defender_list = {defender, -1};
  piece(attacker).flags |= flag_attacked;
  piece(defender).flags |= flag_defended;
  record_combat();
  attacker_list[0] = -1;
  defender_list[0] = -1;
}

void place_two_of(int class_index, int cell) {
  placement_list = {{2, class_index, 0}, {-1, -1, 0}};
  place_group_at(cell, false, true);
}

struct action {
  const char* name;
  std::function<void()> act;
};

// The actions of the game, the same whichever way a record was freed before them: moves,
// value changes, combats and group placings, of pieces before and after the freed records.
const std::vector<action>& before_the_save() {
  static const std::vector<action> actions = {
      {"the General moves", [] { finish_move_of({general}, {20, 21}); }},
      {"Red HQ's value changes", [] { change_value(red_hq, 5, 12); }},
      {"the General attacks Red HQ", [] { fight(general, red_hq); }},
      {"two supply pieces placed", [] { place_two_of(3, 301); }},
      {"Red HQ moves", [] { finish_move_of({red_hq}, {red_hq_cell + 1}); }},
  };
  return actions;
}
const std::vector<action>& after_the_save() {
  static const std::vector<action> actions = {
      {"the Supply Train moves", [] { finish_move_of({supply_train}, {101}); }},
      {"Red HQ moves again", [] { finish_move_of({red_hq}, {red_hq_cell + 2}); }},
      {"the General's value changes", [] { change_value(general, 5, 4); }},
      {"Red HQ attacks the Supply Train", [] { fight(red_hq, supply_train); }},
      {"a placed supply piece moves", [] { finish_move_of({10}, {302}); }},
      {"two more placed", [] { place_two_of(3, 303); }},
  };
  return actions;
}

// One way a record is freed in play.
struct freeing {
  const char* name;
  std::function<void()> free_records;
  std::vector<int> freed;
  bool undone_whole;  // undoing it gives back the game before it, byte for byte
};

// What a game played through showed and left.
struct played {
  std::vector<std::vector<std::string>> saved_before;  // before each action, the freeing first
  std::vector<std::vector<int>> cells_after;           // after each action
  std::vector<std::size_t> ends_after;                 // where the history ended after each
  std::vector<std::vector<WString>> boxes;             // Show All, as Blue sees it
  std::vector<std::string> at_the_end;
};

class NumberingTest : public ReplayTest {
 protected:
  // The fixture game with Red HQ behind its pieces, nobody asked where a removed piece
  // goes, the history begun anew.
  void make_game(const std::function<void()>& before_the_history = {}) {
    make_test_game();
    piece_struct hq = piece(3);
    set_record_text(hq.name, "Red HQ", 25);
    hq.location = red_hq_cell;
    hq.hidden = not_hidden;
    hq.flags = 0;
    piece_array.insert(piece_array.begin() + red_hq, hq);
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
    rebuild_hex_piece_counts();
    auto_remove_to_pool = 0;
    ask_remove_to_pool = 0;
    auto_edit_new_pieces = 0;
    current_player = 0;
    if (before_the_history) before_the_history();
    rebuild_hex_piece_counts();
    start_history();
  }

  void TearDown() override {
    ask_remove_to_pool = 1;
    ReplayTest::TearDown();
  }

  void delete_pool(int gone) { delete_pool_in_editor(seam, gone); }

  std::vector<freeing> freeings() {
    return {
        {"a piece deleted from the game", [] { remove_piece_from_board(second_infantry); }, {second_infantry}, true},
        {"a class deleted with its pieces",
         [this] {
           seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
           delete_class(0);  // the Infantry: two on the board, one in the pool
         },
         {first_infantry, second_infantry, 5},
         false},
        {"a pool deleted with its pieces", [this] { delete_pool(0); }, {5, 6}, false},
    };
  }

  // The game played from the start: the records freed, the actions before the save, a
  // save and reopen (or none), the actions after; then Show All as Blue.
  played play(main_form& form, const freeing& how, bool reopen) {
    played seen;
    make_game();
    const auto step = [&seen](const std::function<void()>& act) {
      seen.saved_before.push_back(saved_pieces());
      act();
      seen.cells_after.push_back(cells_of_pieces());
      seen.ends_after.push_back(history_buffer.size() - 1);
    };
    step(how.free_records);
    for (int p : how.freed) EXPECT_EQ(piece(p).location, location_free) << p;
    for (const action& a : before_the_save()) step(a.act);
    if (reopen) save_and_reopen();
    for (const action& a : after_the_save()) step(a.act);
    for (int p : how.freed) EXPECT_EQ(piece(p).location, location_free) << "no new piece took record " << p;

    for (int combat = 0; combat < 2; ++combat)  // each shows its summary again
      seam.on_form("combat_summary_form", [](FormDriver& f) { f["cb_1"].click(); });
    for (const replay_box_text& box : run_show_all(form, no_delay).boxes) seen.boxes.push_back(box.lines);
    seen.at_the_end = saved_pieces();
    return seen;
  }
};

TEST_F(NumberingTest, AGameSplitByASaveIsTheGamePlayedInOneSession) {
  main_form& form = open_game();
  for (const freeing& how : freeings()) {
    SCOPED_TRACE(how.name);
    const played one_session = play(form, how, false);
    const played across_a_save = play(form, how, true);
    EXPECT_EQ(across_a_save.at_the_end, one_session.at_the_end);
    EXPECT_EQ(across_a_save.cells_after, one_session.cells_after);
    EXPECT_EQ(across_a_save.boxes, one_session.boxes) << "the replay shows Blue the same actions";
  }
}

// After the reopen, undo takes back every action, those made after it and those before,
// each on the piece it recorded: after each undo every piece is as the game saved before
// that action held it.
TEST_F(NumberingTest, UndoAfterAReopenTakesBackEachActionOnItsOwnPiece) {
  main_form& form = open_game();
  for (const freeing& how : freeings()) {
    SCOPED_TRACE(how.name);
    const played game = play(form, how, true);
    const std::size_t actions = game.saved_before.size();
    for (std::size_t i = actions; i-- > 1;) {
      SCOPED_TRACE(i);
      seam.answer(WMessageBox::IdNo, "Last Action Information");
      undo_last_action();
      ASSERT_EQ(saved_pieces(), game.saved_before[i]) << "the game before the action undone";
    }
    if (how.undone_whole) {
      seam.answer(WMessageBox::IdNo, "Last Action Information");
      undo_last_action();
      EXPECT_EQ(saved_pieces(), game.saved_before[0]) << "the deleted piece back in its own record";
    }
  }
}

// Replay after the reopen applies each record, made before the save or after it, to the
// piece that made it: up to each action, the pieces on the board stand where they stood
// when it was made.
TEST_F(NumberingTest, ReplayAfterAReopenMovesThePiecesThatMoved) {
  main_form& form = open_game();
  for (const freeing& how : freeings()) {
    SCOPED_TRACE(how.name);
    const played game = play(form, how, true);
    for (std::size_t i = 0; i < game.ends_after.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(replay_begin());
      replay_start_mark = static_cast<std::int32_t>(game.ends_after[i]);
      ASSERT_TRUE(replay_fast_forward());
      std::vector<int> replayed = cells_of_pieces();
      replay_end();
      std::vector<int> played_cells = game.cells_after[i];
      // Pieces that left the board unrecorded (with their class) are not the replay's to
      // take off; compare the pieces the game had on the board.
      replayed.resize(played_cells.size(), -1);
      for (std::size_t p = 0; p < played_cells.size(); ++p)
        if (played_cells[p] < 0) replayed[p] = -1;
      EXPECT_EQ(replayed, played_cells);
    }
  }
}

// ---- a freed record and the order changes that shift it ----------------------------------

constexpr int shared_cell = 14;  // the 2nd Infantry's cell (the General steps off it)
constexpr int hand = 2;          // a card hand of Blue's, behind the fixture's two pools
constexpr int card = 6;          // the Reserve Guns, made a card in that hand
// Four pieces the player adds to Blue's pool after the history began (unrecorded, so that
// nothing names the records of the two left there): the scout, placed and then freed, and
// the last, placed on the shared cell.
constexpr int first_new = 10, scout = 11, last_new = 13;
constexpr int scout_cell = 20;

// The Reserve Guns become a card in a hand of Blue's, before the history begins.
void deal_a_card() {
  pool_struct blue_hand = pool_array[0];
  set_record_text(blue_hand.name, "Blue Hand", 25);
  blue_hand.kind = pool_kind_hand;
  blue_hand.piece_count = 1;
  pool_array.insert(pool_array.begin() + hand, blue_hand);
  piece(card).location = hand;
  piece(card).value_kinds[0] = card_value_kind;
  pool_array[0].piece_count = 1;
}

// The pieces of a pool's class placed as the pool editor's Add New Pieces places them.
void add_new_pieces_to_blue_pool(int count, int class_index) {
  placement_list = {{count, class_index, 0}, {-1, -1, 0}};
  place_group_at(0, true, true);
}

// A piece picked in the pool editor and placed on a cell (Place Now, then the click).
void place_from_pool(int p, std::int32_t cell) {
  const interaction_state_code before = interaction_state;
  interaction_state = pool_placing;
  placement_list = {{1, p, 0}, {-1, -1, 0}};
  place_from_pools_at(cell);
  interaction_state = before;
}

// One of the three actions that move a piece record to another place of the array, each
// through the form or the click the player uses; every record between the two places
// shifts by one, the scout's freed record among them.
struct order_changing {
  const char* name;
  std::function<void()> before_the_history;
  std::function<void(main_form&)> change;
  bool removal_undoable;  // a played card cannot be taken back: undo stops at it
};

// How the scout's record is freed: deleted from the game, or removed into a pool that is
// then deleted.
struct scout_leaving {
  const char* name;
  bool through_a_pool;
};

class OrderChangeNumberingTest : public NumberingTest {
 protected:
  bool box_shown(const char* caption) const {
    for (const BoxRecord& box : seam.boxes())
      if (box.caption == caption) return true;
    return false;
  }
  static void click_cell(main_form& form, std::int32_t cell) {
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
  }

  std::vector<order_changing> order_changes() {
    return {
        {"Move to Top of Stack", [] {},
         [this](main_form& form) {
           // The piece-action form of the cell: the last new piece's row (the second), its
           // pop-up: from the array's end to the cell's first record.
           seam.on_form("unitactions", [this](FormDriver& f) {
             seam.advance_ms(500);
             ASSERT_EQ(f.grid("grid").rows(), 2);
             seam.choose(piece_menu_to_top);
             f.grid("grid").right_click(1);
             f["ok_button"].click();
           });
           click_cell(form, shared_cell);
         },
         true},
        {"Set Piece Order", [] {},
         [this](main_form&) {
           seam.on_form("set_piece_order_form", [](FormDriver& f) {
             f["oldlist"].double_click_row(0);  // the 2nd Infantry first: it goes to the end
             f["ok"].click();
           });
           set_piece_order_form order;
           order.cell = shared_cell;
           order.create_form(nullptr);
         },
         true},
        {"a card played from a hand", deal_a_card,
         [this](main_form& form) {
           form.card_to_play = card;
           interaction_state = hand_card_placing;
           click_cell(form, shared_cell);
         },
         false},
    };
  }

  // The scout leaves the game; with `through_a_pool`, into the Red pool (Blue's in this
  // game) that Blue then deletes.
  void scout_leaves(const scout_leaving& how) {
    if (!how.through_a_pool) {
      remove_piece_from_board(scout);
      return;
    }
    ask_remove_to_pool = 1;
    seam.on_form("remove_unit_to_form", [](FormDriver& f) {
      f["place_to_pool_button"].pick();
      f["pool_list"].select_row(1);
      f["cb_2"].click();
    });
    remove_piece_from_board(scout);
    ask_remove_to_pool = 0;
    ASSERT_EQ(piece(scout).location, 1);
    delete_pool(1);
  }
};

// New pieces are added to a pool; the scout among them is placed, given Attack 77 and
// leaves the game; an order change shifts its freed record past a new piece's record that
// nothing names; the player adds another piece to the pool. The new piece takes no record
// of the scout's, and undo brings the scout back in its own record with its own 77, in one
// session and with a save and reopen after every step.
TEST_F(OrderChangeNumberingTest, AFreedRecordAnOrderChangeShiftsStaysItsPiecesAndUndoFindsIt) {
  main_form& form = open_game();
  for (const order_changing& order : order_changes())
    for (const scout_leaving& how : {scout_leaving{"deleted", false}, scout_leaving{"into a pool deleted", true}})
      for (const bool reopen : {false, true}) {
        SCOPED_TRACE(std::string(order.name) + ", " + how.name + (reopen ? ", a save and reopen after each step" : ""));
        make_game([&] {
          pool_array[1].owner = 0;
          piece(general).location = shared_cell + 1;
          order.before_the_history();
        });
        const auto step_done = [reopen] {
          if (reopen) save_and_reopen();
        };
        add_new_pieces_to_blue_pool(4, 0);
        ASSERT_EQ(piece_count, last_new + 1);
        set_record_text(piece(scout).name, "Scout", 25);
        place_from_pool(scout, scout_cell);
        place_from_pool(last_new, shared_cell);
        change_value(scout, 0, 77);
        scout_leaves(how);
        ASSERT_EQ(piece(scout).location, location_free);
        step_done();
        order.change(form);
        const int shifted_to = index_of(piece_array, "Scout");
        ASSERT_GE(shifted_to, first_new);
        ASSERT_NE(shifted_to, scout) << "the order change shifted the freed record";
        step_done();

        // Edit > Pools, Add New Pieces: one piece of the guns' class into Blue's pool.
        const auto guns_in_blue_pool = [] {
          int n = 0;
          for (int p = 0; p < piece_count; ++p)
            n += piece(p).class_index == 2 && (piece(p).flags & flag_in_pool) && piece(p).location == 0;
          return n;
        };
        const int guns_before = guns_in_blue_pool();
        add_new_pieces_to_blue_pool(1, 2);
        const int scout_now = index_of(piece_array, "Scout");
        EXPECT_EQ(scout_now, shifted_to) << "the new piece took the scout's record";
        if (scout_now >= 0) {
          EXPECT_EQ(piece(scout_now).location, location_free);
        }
        step_done();

        if (!order.removal_undoable) {
          // The card's order change is half of its play, a card action: undo refuses both.
          seam.answer(WMessageBox::IdOK, "Last Action Involved Cards");
          undo_last_action();
          EXPECT_EQ(seam.boxes().back().text, "Card actions can not be undone.");
          EXPECT_EQ(index_of(piece_array, "Scout"), shifted_to) << "the order change stays with the play";
          continue;
        }
        seam.answer(WMessageBox::IdOK, "Last Action Information");
        undo_last_action();
        EXPECT_STREQ(piece(scout).name, "Scout") << "the order change undone: the record is back";
        EXPECT_EQ(piece(scout).location, location_free);
        EXPECT_EQ(join_word(piece(scout).values[0]), 77);
        seam.answer(WMessageBox::IdNo, "Last Action Information");
        undo_last_action();
        EXPECT_FALSE(box_shown("Restore Piece Failed"));
        EXPECT_STREQ(piece(scout).name, "Scout");
        EXPECT_EQ(piece(scout).location, scout_cell) << "the scout is back on its cell";
        EXPECT_EQ(piece(scout).flags & flag_in_pool, 0);
        EXPECT_EQ(join_word(piece(scout).values[0]), 77) << "with its own Attack";
        EXPECT_EQ(guns_in_blue_pool(), guns_before + 1) << "the new piece stays in its pool";
      }
}

// A record free when the history began is named by nothing. An order change shifts the
// freed record of a removed piece into it; a new piece placed on the board must not take
// it: three undos bring the piece back with the value it was given, not its class's.
TEST_F(OrderChangeNumberingTest, APieceRemovedAfterAnOrderChangeComesBackWithItsOwnValues) {
  open_game();  // the undo boxes belong to the main window
  constexpr int free_at_start = 3, heavy_guns = 4, guns_cell = 55;
  for (const bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "a save and reopen after each step" : "one session");
    make_game([] { piece(free_at_start).location = location_free; });
    const auto step_done = [reopen] {
      if (reopen) save_and_reopen();
    };
    change_value(heavy_guns, 0, 77);
    step_done();
    remove_piece_from_board(heavy_guns);
    step_done();
    move_piece_in_array(1, general, true);  // the 2nd Infantry under the General
    ASSERT_STREQ(piece(free_at_start).name, "Heavy Guns") << "the freed record shifted into the free one's place";
    step_done();
    placement_list = {{1, 0, 0}, {-1, -1, 0}};
    ASSERT_TRUE(place_group_at(30, false, true));
    step_done();

    seam.answer(WMessageBox::IdNo, "Last Action Information");  // the placing
    undo_last_action();
    seam.answer(WMessageBox::IdOK, "Last Action Information");  // the order change
    undo_last_action();
    seam.answer(WMessageBox::IdNo, "Last Action Information");  // the removal
    undo_last_action();
    EXPECT_FALSE(box_shown("Restore Piece Failed"));
    EXPECT_STREQ(piece(heavy_guns).name, "Heavy Guns");
    EXPECT_EQ(piece(heavy_guns).location, guns_cell);
    EXPECT_EQ(join_word(piece(heavy_guns).values[0]), 77) << "the value it was given, not its class's";
  }
}

// ---- a full game ----------------------------------------------------------------------------

// In a game of 32,000 piece records a new piece finds no record: the box says so, and when
// records are kept for removed pieces the history names, it says that too and how to free
// them. Nothing changes; after Replay > Clear Replay the next placing takes the freed record.
TEST_F(NumberingTest, AFullGameSaysWhereItsRecordsAreAndClearReplayFreesThem) {
  main_form& form = open_game();
  constexpr int removed = 100, cell = 30;
  struct full_case {
    const char* name;
    bool remove_one;
    const char* text;
  };
  const full_case cases[] = {
      {"every record holds a piece", false, "Error Code: Max 32000 Units Already Defined"},
      {"a removed piece the history names", true,
       "Error Code: Max 32000 Units Already Defined\n\r\n\rEvery piece record holds a piece in the game, or a removed "
       "piece\n\rthat the replay still names so that Undo can bring it back.\n\rReplay > Clear Replay frees those "
       "records.  Nothing has been changed."},
  };
  for (const full_case& c : cases) {
    SCOPED_TRACE(c.name);
    test_game_options largest = largest_test_game_options();
    largest.hex_count = hex_count;  // the largest game, on the board the window shows
    make_test_game(largest);
    rebuild_hex_piece_counts();
    ASSERT_EQ(piece_count, max_pieces);
    current_player = 0;
    ask_remove_to_pool = 0;
    auto_remove_to_pool = 0;
    auto_edit_new_pieces = 0;
    start_history();
    if (c.remove_one) remove_piece_from_board(removed);

    const std::string game_before = game_record_dump();
    const std::vector<std::uint8_t> history_before = history_buffer;
    const std::size_t boxes_before = seam.boxes().size();
    seam.answer(WMessageBox::IdOK, "Unit Creation Error");
    placement_list = {{1, 0, 0}, {-1, -1, 0}};
    place_group_at(cell, false, true);
    ASSERT_EQ(seam.boxes().size(), boxes_before + 1);
    EXPECT_EQ(seam.boxes().back().text, c.text);
    EXPECT_TRUE(game_record_dump() == game_before) << "nothing changed";
    EXPECT_TRUE(history_buffer == history_before);
    if (!c.remove_one) continue;

    seam.on_form("advance_turn_form", [](FormDriver& f) { f["ok"].click(); });
    FormDriver(form).menu_item(1030).click();  // Replay > Clear Replay
    placement_list = {{1, 0, 0}, {-1, -1, 0}};
    ASSERT_TRUE(place_group_at(cell, false, true));
    EXPECT_EQ(seam.boxes().size(), boxes_before + 1) << "no second box";
    EXPECT_EQ(piece(removed).location, cell) << "the new piece took the freed record";
    EXPECT_EQ(piece_count, max_pieces);
  }
}

}  // namespace kept_numbering
