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

#include "app/main_form.h"
#include "data/board_data.h"
#include "data/game_data.h"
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
#include "tests/history/replay_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/moves.h"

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

// The game saved and opened again, as another copy of the program reads it.
void save_and_reopen() {
  saved_game_contents game;
  std::vector<game_read_report> reports;
  ASSERT_EQ(decode_game_file(game_file_bytes(current_game()), terrain_symbol_count, game, reports), game_read_outcome::read);
  install_game(std::move(game));
  rebuild_hex_piece_counts();
}

void change_value(int p, int slot, std::int32_t to) {
  piece_struct& changed = piece(p);
  const std::uint8_t was[4] = {changed.values[slot][0], changed.values[slot][1], changed.values[slot][2], changed.values[slot][3]};
  const std::uint8_t kind = changed.value_kinds[slot];
  for (int i = 0; i < 4; ++i) changed.values[slot][i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(to) >> (24 - 8 * i));
  changed.value_kinds[slot] = 1;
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
  void make_game() {
    make_test_game();
    piece_struct hq = piece(3);
    set_record_text(hq.name, "Red HQ", 25);
    hq.location = red_hq_cell;
    hq.hidden = 0;
    hq.flags = 0;
    piece_array.insert(piece_array.begin() + red_hq, hq);
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
    rebuild_hex_piece_counts();
    auto_remove_to_pool = 0;
    ask_remove_to_pool = 0;
    auto_edit_new_pieces = 0;
    current_player = 0;
    start_history();
  }

  void TearDown() override {
    ask_remove_to_pool = 1;
    ReplayTest::TearDown();
  }

  void delete_pool(int gone) {
    seam.on_form("edit_pool_form", [this, gone](FormDriver& f) {
      f["pool_list"].select_row(gone);
      seam.answer(WMessageBox::IdYes, WString("Pool is not Empty!"));
      f["delete_pool_button"].click();
      f["cancel"].click();
    });
    edit_pool_form editor;
    editor.create_form(nullptr);
  }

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

}  // namespace kept_numbering
