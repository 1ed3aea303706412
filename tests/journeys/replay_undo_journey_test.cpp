// Journey: the demo game's history replayed from start-up through Replay > Show All, then a
// move made and taken back with Undo, the game saved, and the file read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/interaction.h"
#include "play/play_state.h"
#include "app/application.h"
#include "app/main_form.h"
#include "app/program_state.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/view_scroll.h"
#include "data/board_data.h"
#include "data/board_view_state.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "demo/demo_board.h"
#include "demo/demo_files.h"
#include "demo/demo_game.h"
#include "demo/demo_symbols.h"
#include "files/file_bytes.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "data/history_walk.h"
#include "history/recorders.h"
#include "history/replay.h"
#include "platform/wkeys.h"
#include "play/unitactions_form_base.h"
#include "platform/wmessagebox.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

std::int32_t location_of(const std::vector<piece_struct>& pieces, const char* name) {
  for (const piece_struct& piece : pieces)
    if (std::strncmp(piece.name, name, sizeof piece.name) == 0) return piece.location;
  return -1;
}

// The first piece standing on the cell; -1 for none.
int piece_at(std::int32_t cell) {
  for (int p = 0; p < piece_count; ++p)
    if (piece_array[static_cast<std::size_t>(p)].location == cell && on_a_cell(piece_array[static_cast<std::size_t>(p)]))
      return p;
  return -1;
}

std::vector<int> codes_of(const std::vector<std::uint8_t>& history) {
  std::vector<int> codes;
  history_walker walk(history);
  history_record record;
  while (walk.next(record)) codes.push_back(record.code);
  if (!walk.at_end()) codes.push_back(-1);
  return codes;
}

class ReplayJourney : public DemoJourney {
 protected:
  // Replay > Show All from the start, with no blinking, stopped after each shown action:
  // `at_pause` runs at each of the `pauses` pauses, which then goes on. A combat shows its
  // summary and its roll the dice form again, each closed; no further actions after it.
  void replay_stopped_after_each(main_form& form, int pauses, const std::function<void()>& at_pause) {
    seam.on_form("set_replay_delay_form", [](FormDriver& f) {
      f["stop_button"].pick();
      f["blink"].toggle();
      f["ok_button"].click();
    });
    seam.on_form("control_replay_form", [this](FormDriver& f) {
      for (int ms = 0; ms < 60000 && f.form().is_open(); ++ms) seam.advance_ms(1);
    });
    for (int i = 0; i < pauses; ++i)
      seam.on_form("replay_paused_form", [at_pause](FormDriver& f) {
        at_pause();
        f["cb_1"].click();
      });
    seam.on_form("RollDiceForm", [](FormDriver& f) { f["done_button"].click(); });
    seam.on_form("combat_summary_form", [](FormDriver& f) { f["cb_1"].click(); });
    seam.answer(WMessageBox::IdNo, "Further Actions");
    FormDriver(form).menu_item(1028).click();
  }
};

TEST_F(ReplayJourney, ShowAllPlaysTheDemosTurnThenAMoveIsUndoneAndTheSavedGameKeepsNoTrace) {
  const std::int32_t rifles = demo_cell(6, 3), east = demo_cell(7, 3);
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    ASSERT_EQ(game_file_path.file_name(), "DEMO.OPS");
    const std::vector<piece_struct> pieces_before = piece_array;

    // Replay > Show All: no pause, no blinking, from the start.
    std::vector<replay_box_text> shown;
    WString last_caption;
    seam.on_form("set_replay_delay_form", [](FormDriver& f) {
      EXPECT_NE(f["label_12"].text().str().find("\n\r7  Actions"), std::string::npos);
      f["no_delay_button"].pick();
      f["blink"].toggle();
      f["ok_button"].click();
    });
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      EXPECT_TRUE(f.form().visible());
      auto serial = last_replay_box().serial;
      for (int ms = 0; ms < 60000 && f.form().is_open(); ++ms) {
        seam.advance_ms(1);
        if (f.form().is_open()) last_caption = f.caption();
        if (last_replay_box().serial != serial) {
          serial = last_replay_box().serial;
          shown.push_back(last_replay_box());
        }
      }
    });
    // The roll after the combat is shown again in the dice form.
    WString roll_shown;
    seam.on_form("RollDiceForm", [&](FormDriver& f) {
      roll_shown = f["results_box"].text();
      f["done_button"].click();
    });
    // The combat shows its summary again, before its roll.
    WString attackers_shown, defenders_shown;
    seam.on_form("combat_summary_form", [&](FormDriver& f) {
      attackers_shown = f["a_text"].text();
      defenders_shown = f["d_text"].text();
      f["cb_1"].click();
    });
    seam.answer(WMessageBox::IdNo, "Further Actions");
    FormDriver(form).menu_item(1028).click();
    EXPECT_EQ(last_caption, " Replay Action: 7") << "seven actions played";
    EXPECT_EQ(attackers_shown, "1 Attacking Piece in 1 Hex");
    EXPECT_EQ(defenders_shown, "1 Defending Piece in 1 Hex");
    const std::vector<std::string> forms = seam.forms_run();
    const auto summary_at = std::find(forms.begin(), forms.end(), "combat_summary_form");
    EXPECT_LT(summary_at - forms.begin(), std::find(forms.begin(), forms.end(), "RollDiceForm") - forms.begin())
        << "the summary comes before the roll";
    EXPECT_EQ(roll_shown, "[Original Roll:  5]  ");
    ASSERT_EQ(shown.size(), 5u) << "the moves, the placing, the hide and the save; the combat writes no box";
    EXPECT_EQ(shown[0].lines[0], "Movement Replay");
    EXPECT_EQ(shown[0].lines[1], "1 piece moving from  [" + location_label(demo_cell(10, 10)) + "]  to  [" +
                                     location_label(demo_cell(13, 11)) + "]");
    EXPECT_EQ(shown[0].lines[2], "( 3 moves )");
    EXPECT_EQ(shown[1].lines[0], " Piece Added To Board ");
    EXPECT_EQ(shown[1].lines[1], "5/4 Rifles Blue Infantry  Added to  [" + location_label(demo_cell(12, 9)) + "]");
    EXPECT_EQ(shown[1].lines[2], "From pool:  Blue Reinforcements");
    EXPECT_EQ(shown[2].lines[0], "Movement Replay");
    EXPECT_EQ(shown[3].lines[0], "Piece Hidden Status Changed");
    EXPECT_EQ(shown[4].lines[1], "Game Saved");
    EXPECT_EQ(std::memcmp(pieces_before.data(), piece_array.data(), sizeof(piece_struct) * piece_array.size()), 0)
        << "the pieces are as before the replay";

    // A move of the rifles, taken back with the Undo key (once, though the key's command
    // moves the focus) and its question answered "No".
    move_along(form, {rifles, east});
    EXPECT_EQ(location_of(piece_array, "4/4 Rifles"), east);
    seam.answer(WMessageBox::IdNo, "Last Action Information");
    FormDriver(form).press_key('U');
    EXPECT_EQ(location_of(piece_array, "4/4 Rifles"), rifles);

    save_and_exit(form);
  });
  const saved_game_contents saved = decoded(demo);
  EXPECT_EQ(location_of(saved.pieces, "4/4 Rifles"), rifles);
  EXPECT_EQ(codes_of(saved.history), (std::vector<int>{0, 3, 0, 13, 1, 6, 22, 22})) << "the move undone, the save recorded";
}

// A game saved by an earlier version, whose history ends with a move of the 4/4 Rifles and
// then names the record of the 1/4 Rifles for a "6/4 Rifles" deleted from the game. Undo
// says that piece cannot be brought back and takes the removal off; the next Undo takes
// the move back; the game saved holds neither, and every other piece as it stood.
TEST_F(ReplayJourney, AnUndoThatCannotBringAPieceBackLetsTheNextUndoTakeBackTheActionBefore) {
  const std::int32_t rifles_from = demo_cell(6, 3), rifles_to = demo_cell(7, 3), removed_at = demo_cell(16, 12);
  {
    // The old game, written as the demo is written, with the two records added.
    ASSERT_TRUE(write_demo_game_set(saved_games, home).ok);
    const int rifles = static_cast<int>(
        std::find_if(piece_array.begin(), piece_array.end(),
                     [](const piece_struct& p) { return std::strncmp(p.name, "4/4 Rifles", sizeof p.name) == 0; }) -
        piece_array.begin());
    ASSERT_LT(rifles, piece_count);
    ASSERT_EQ(std::strncmp(piece_array[1].name, "1/4 Rifles", sizeof piece_array[1].name), 0);
    moving_pieces[1] = rifles;
    moving_pieces[2] = -1;
    move_path[1] = rifles_to;
    move_path[2] = location_end;
    record_move(0);
    piece_array[static_cast<std::size_t>(rifles)].location = rifles_to;
    piece_array[static_cast<std::size_t>(rifles)].flags |= flag_moved;
    using namespace record_bytes;
    const bytes removal = record(253, 23, 0, num(1), num(demo_class_blue_infantry), num(demo_blue_infantry),
                                 num(removed_at), 0, num(0), name_field("6/4 Rifles"), name_field("Blue Infantry"));
    history_buffer.pop_back();
    history_buffer.insert(history_buffer.end(), removal.begin(), removal.end());
    history_buffer.push_back(history_end_mark);
    ASSERT_TRUE(save_file_safely(game_file_path, game_file_bytes(current_game())));
    reset_program_state();
  }
  std::vector<piece_struct> pieces_before;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    ASSERT_EQ(location_of(piece_array, "4/4 Rifles"), rifles_to);
    pieces_before = piece_array;
    seam.answer(WMessageBox::IdNo, "Last Action Information");
    seam.answer(WMessageBox::IdOK, "Restore Piece Failed");
    FormDriver(form).press_key('U');
    ASSERT_FALSE(seam.boxes().empty());
    EXPECT_EQ(seam.boxes().back().caption, "Restore Piece Failed");
    EXPECT_NE(seam.boxes().back().text.str().find("Undo goes on"), std::string::npos) << seam.boxes().back().text.str();
    ASSERT_EQ(piece_array.size(), pieces_before.size());
    EXPECT_EQ(std::memcmp(pieces_before.data(), piece_array.data(), sizeof(piece_struct) * piece_array.size()), 0)
        << "no piece changes";

    seam.answer(WMessageBox::IdNo, "Last Action Information");
    FormDriver(form).press_key('U');
    EXPECT_EQ(location_of(piece_array, "4/4 Rifles"), rifles_from) << "the move before it is taken back";

    save_and_exit(form);
  });
  const saved_game_contents saved = decoded(demo);
  EXPECT_EQ(codes_of(saved.history), (std::vector<int>{0, 3, 0, 13, 1, 6, 22, 22}));
  EXPECT_EQ(location_of(saved.pieces, "4/4 Rifles"), rifles_from);
  EXPECT_EQ(location_of(saved.pieces, "1/4 Rifles"), location_of(pieces_before, "1/4 Rifles"));
  EXPECT_EQ(location_of(saved.pieces, "6/4 Rifles"), -1) << "the piece named only by the old removal stays gone";
}

// Blue moves the 3/4 Rifles and deletes their class in Edit > Classes; Undo says the class
// can not come back without its pieces and changes nothing: the class stays deleted, the
// rifles stay out of the game, no cell counts them again, and the history still ends
// with the move and the deletion, so that replay shows them leave. Then a deck is made
// and its top card played onto the rifles' old cell; Undo says card actions can not be
// undone, and the card stays there on top. The saved game holds no rifles on the board
// and ends with the play.
TEST_F(ReplayJourney, UndoLeavesThePiecesOfADeletedClassOutAndRefusesACardPlayWhole) {
  const std::int32_t from = demo_cell(15, 13), to = demo_cell(14, 13);
  write_army_set(4);
  std::int32_t card = -1;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    enlarge_window(form);
    ASSERT_EQ(location_of(piece_array, "3/4 Rifles"), from);
    move_along(form, {from, to});
    ASSERT_EQ(location_of(piece_array, "3/4 Rifles"), to);

    seam.on_form("get_unit_class", [](FormDriver& f) {
      f["textb_1"].press_key('A', ControlFlag);
      f["textb_1"].type("Blue Infantry");
      f["select_button"].click();
    });
    seam.on_form("new_class_form", [this](FormDriver& f) {
      seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
      f["delete_button"].click();
    });
    seam.on_form("get_unit_class", [](FormDriver& f) { f["cancel_button"].click(); });
    FormDriver(form).menu_item(1017).click();
    ASSERT_EQ(location_of(piece_array, "3/4 Rifles"), location_free);
    const std::vector<std::int32_t> counts = hex_piece_counts;

    seam.answer(WMessageBox::IdOK, "Last Action Deleted a Class");
    FormDriver(form).press_key('U');
    EXPECT_EQ(seam.boxes().back().text,
              "The pieces deleted with this class are gone for good,\n\rand the class can not be brought back without them.");
    EXPECT_EQ(class_array[demo_class_blue_infantry].symbol, class_free) << "the class stays deleted";
    EXPECT_EQ(location_of(piece_array, "3/4 Rifles"), location_free) << "the rifles stay out of the game";
    EXPECT_EQ(hex_piece_counts, counts) << "no cell counts them again";
    EXPECT_EQ(codes_of(history_buffer), (std::vector<int>{0, 3, 0, 13, 1, 6, 22, 0, 10}));

    make_army_deck(form);
    FormDriver(*deck_windows[0])["play_top_card"].click();
    deliver_posted_events();
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(from));
    deliver_posted_events();
    card = piece_count - 1;
    ASSERT_EQ(piece_array[static_cast<std::size_t>(card)].location, from) << "the card on top of the cell";
    const std::vector<piece_struct> played = piece_array;
    seam.answer(WMessageBox::IdOK, "Last Action Involved Cards");
    FormDriver(form).press_key('U');
    EXPECT_EQ(seam.boxes().back().text, "Card actions can not be undone.");
    ASSERT_EQ(piece_array.size(), played.size());
    EXPECT_EQ(std::memcmp(played.data(), piece_array.data(), sizeof(piece_struct) * played.size()), 0)
        << "the card stays on top of its cell";

    save_and_exit(form);
  });
  const saved_game_contents saved = decoded(demo);
  EXPECT_EQ(location_of(saved.pieces, "3/4 Rifles"), location_free);
  for (const piece_struct& piece : saved.pieces)
    if (piece.class_index == demo_class_blue_infantry && piece.location != location_end) {
      EXPECT_EQ(piece.location, location_free) << piece.name;
    }
  ASSERT_GT(saved.pieces.size(), static_cast<std::size_t>(card));
  EXPECT_EQ(saved.pieces[static_cast<std::size_t>(card)].location, from);
  const std::vector<int> codes = codes_of(saved.history);
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(std::vector<int>(codes.end() - 3, codes.end()), (std::vector<int>{15, 18, 22}))
      << "the card's play and its order change, then the save";
}

// Red deletes the class of his artillery while the Red Heavy Guns stand on the board,
// then moves the 4th Grenadiers and saves under his own name. Blue opens that game and
// replays it, stopped after each action: the guns stand as they stood up to the deletion
// (after the game's saved mark) and are gone after it (with the grenadiers' move).
TEST_F(ReplayJourney, AClassDeletedWithAPieceOnTheBoardIsReplayedWithThePieceUntilTheDeletion) {
  const fs::path reds = saved_games / "RED.OPS";
  const std::int32_t guns = demo_cell(20, 13), grenadiers_from = demo_cell(21, 3), grenadiers_to = demo_cell(21, 4);
  drawn_cell with_guns, without_guns;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 1);
    enlarge_window(form);
    ASSERT_EQ(location_of(piece_array, "Red Heavy Guns"), guns);
    // The view brought to the guns, as a user scrolls there to look.
    scroll_hex_into_view(guns);
    draw_board_view();
    with_guns = drawn_cell::now(guns);
    // Edit > Classes: Red Artillery picked, deleted, confirmed; the picker shown after it cancelled.
    seam.on_form("get_unit_class", [](FormDriver& f) {
      f["textb_1"].press_key('A', ControlFlag);
      f["textb_1"].type("Red Artillery");
      f["select_button"].click();
    });
    seam.on_form("new_class_form", [this](FormDriver& f) {
      EXPECT_EQ(f["namebox"].text(), "Red Artillery");
      seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
      f["delete_button"].click();
    });
    seam.on_form("get_unit_class", [](FormDriver& f) { f["cancel_button"].click(); });
    FormDriver(form).menu_item(1017).click();
    ASSERT_EQ(location_of(piece_array, "Red Heavy Guns"), location_free);
    draw_board_view();
    without_guns = drawn_cell::now(guns);
    ASSERT_FALSE(with_guns.same_as(without_guns)) << "the guns were drawn, and are gone";
    move_along(form, {grenadiers_from, grenadiers_to});
    save_as_and_exit(form, reds);
  });
  ASSERT_TRUE(fs::exists(reds));
  // The newest saved game, should it have been written within the demo's second.
  fs::last_write_time(reds, fs::last_write_time(demo) + std::chrono::seconds(2));
  EXPECT_EQ(codes_of(decoded(reds).history), (std::vector<int>{0, 3, 0, 13, 1, 6, 22, 10, 0}));

  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    ASSERT_EQ(game_file_path, path_of(reds)) << "the newest saved game";
    enlarge_window(form);
    // At each pause: the last action's title, and the guns' cell as the view shows it.
    struct paused {
      WString title;
      bool guns_drawn, cell_empty;
    };
    std::vector<paused> pauses;
    // Paused after the shown actions: the combat and its roll pass without a pause.
    replay_stopped_after_each(form, 6, [&] {
      const drawn_cell now = drawn_cell::now(guns);
      const std::vector<WString>& lines = last_replay_box().lines;
      pauses.push_back({lines.size() > 1 && lines[0].empty() ? lines[1] : lines.empty() ? WString() : lines[0],
                        with_guns.same_as(now), without_guns.same_as(now)});
    });
    ASSERT_GE(pauses.size(), 2u);
    const paused& saved_mark = pauses[pauses.size() - 2];
    const paused& last_move = pauses.back();
    EXPECT_EQ(saved_mark.title, "Game Saved");
    EXPECT_TRUE(saved_mark.guns_drawn) << "the guns stand as they stood before the deletion";
    EXPECT_EQ(last_move.title, "Movement Replay");
    EXPECT_TRUE(last_move.cell_empty) << "the deletion took them off";
    EXPECT_FALSE(last_move.guns_drawn);
    for (const paused& p : pauses) EXPECT_FALSE(p.guns_drawn && p.cell_empty);
    exit_program(form);
  });
}

// Blue hides his pieces, hides the 1st Lancers fully and moves them, then moves the 4/4
// Rifles; Blue deletes the Blue Armour class, and Red, logged on at the same machine, at
// once makes a class of his own, "Red Rangers". Saved and opened again by each player and
// replayed, stopped after each action: at the pause after the rifles' move the lancers'
// cell shows each player what he saw there in play, Red only Blue's hidden piece.
TEST_F(ReplayJourney, ADeletedClassesHiddenPieceIsReplayedToEachPlayerAsHeSawIt) {
  constexpr int blue = 0, red = 1;
  constexpr int players_item = 1016, classes_item = 1017, new_class_item = 1023, log_in_item = 1081;
  const std::int32_t lancers_from = demo_cell(13, 11), lancers_to = demo_cell(14, 11);
  const std::int32_t rifles_from = demo_cell(6, 3), rifles_to = demo_cell(7, 3);
  drawn_cell seen_live[2];
  const auto log_on = [this](main_form& form, int player) {
    log_on_next(player);
    FormDriver(form).menu_item(log_in_item).click();
    deliver_posted_events();
    ASSERT_EQ(current_player, player);
  };
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, blue);
    enlarge_window(form);
    ASSERT_EQ(location_of(piece_array, "1st Lancers"), lancers_from);
    // Edit > Players: Blue hides his pieces.
    seam.on_form("select_player_form", [&](FormDriver& list) {
      list["playerbox"].pick_item(blue);
      seam.on_form("player_info_form", [](FormDriver& editor) {
        editor["use_hidden"].toggle();
        editor["cb_2"].click();
      });
      list["cb_1"].click();
      list["cancel"].click();
    });
    FormDriver(form).menu_item(players_item).click();
    ASSERT_TRUE(player_array[blue].flags & player_uses_hidden);
    // The lancers fully hidden in their piece form, then moved on; the rifles moved.
    seam.on_form("unitactions", [this](FormDriver& f) {
      seam.advance_ms(500);
      seam.choose(piece_menu_fully_hidden);
      f.grid("grid").right_click(0);
      f["ok_button"].click();
    });
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(lancers_from));
    move_along(form, {lancers_from, lancers_to});
    move_along(form, {rifles_from, rifles_to});
    ASSERT_EQ(location_of(piece_array, "1st Lancers"), lancers_to);
    ASSERT_EQ(location_of(piece_array, "4/4 Rifles"), rifles_to);
    // What each saw of the lancers, less the moved mark, which replay never sets.
    piece_struct& lancers = piece_array[static_cast<std::size_t>(piece_at(lancers_to))];
    const std::uint8_t flags = lancers.flags;
    lancers.flags &= static_cast<std::uint8_t>(~flag_moved);
    draw_board_view();
    seen_live[blue] = drawn_cell::now(lancers_to);
    ASSERT_NO_FATAL_FAILURE(log_on(form, red));
    draw_board_view();
    seen_live[red] = drawn_cell::now(lancers_to);
    lancers.flags = flags;
    draw_board_view();
    ASSERT_FALSE(seen_live[blue].same_as(seen_live[red])) << "Red sees only Blue's hidden piece";

    // Blue deletes his armour (Edit > Classes); the picker shown after it is cancelled.
    ASSERT_NO_FATAL_FAILURE(log_on(form, blue));
    seam.on_form("get_unit_class", [](FormDriver& f) {
      f["textb_1"].press_key('A', ControlFlag);
      f["textb_1"].type("Blue Armour");
      f["select_button"].click();
    });
    seam.on_form("new_class_form", [this](FormDriver& f) {
      seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
      f["delete_button"].click();
    });
    seam.on_form("get_unit_class", [](FormDriver& f) { f["cancel_button"].click(); });
    FormDriver(form).menu_item(classes_item).click();
    ASSERT_EQ(class_array[demo_class_blue_armour].symbol, class_free);

    // Red at once makes a class of his own (New > Class).
    ASSERT_NO_FATAL_FAILURE(log_on(form, red));
    seam.answer(WMessageBox::IdOK, "Class Saved OK");
    seam.on_form("new_class_form", [&](FormDriver& f) {
      static_cast<WTextBox*>(f["namebox"].control())->select_all();
      f["namebox"].type("Red Rangers");
      f["player_list"].pick_item(red);
      f["ok_button"].click();
      f["cancel_button"].click();  // "Quit"
    });
    FormDriver(form).menu_item(new_class_item).click();
    save_and_exit(form);
  });
  const saved_game_contents saved = decoded(demo);
  EXPECT_EQ(codes_of(saved.history), (std::vector<int>{0, 3, 0, 13, 1, 6, 22, 13, 0, 0, 10, 22}));
  ASSERT_GT(saved.classes.size(), std::size_t{demo_class_blue_armour});
  const class_struct& armour = saved.classes[demo_class_blue_armour];
  EXPECT_EQ(armour.symbol, class_free);
  EXPECT_STREQ(armour.name, "Blue Armour") << "the deleted class keeps its slot while the history names it";
  EXPECT_EQ(armour.owner, blue);
  const auto rangers = std::find_if(saved.classes.begin(), saved.classes.end(),
                                    [](const class_struct& c) { return std::strncmp(c.name, "Red Rangers", 25) == 0; });
  ASSERT_NE(rangers, saved.classes.end());
  EXPECT_EQ(rangers->owner, red);

  for (const int player : {red, blue}) {
    SCOPED_TRACE(player == red ? "Red" : "Blue");
    run_program([&](main_form& form) {
      auto_load_and_log_on(form, player);
      enlarge_window(form);
      // At each pause: the last action's title, and the lancers' cell as the view shows it.
      std::vector<std::pair<WString, drawn_cell>> pauses;
      // Paused after the nine shown actions: the combat and its roll pass without a pause,
      // and so does the deletion.
      replay_stopped_after_each(form, 9, [&] {
        const std::vector<WString>& lines = last_replay_box().lines;
        pauses.emplace_back(lines.empty() ? WString() : lines[0], drawn_cell::now(lancers_to));
      });
      // The rifles' move is the history's last move: the lancers stand beside it, unmarked.
      const auto last_move = std::find_if(pauses.rbegin(), pauses.rend(),
                                          [](const auto& p) { return p.first == "Movement Replay"; });
      ASSERT_NE(last_move, pauses.rend());
      EXPECT_TRUE(last_move->second.same_as(seen_live[player])) << "the lancers as this player saw them in play";
      exit_program(form);
    });
  }
}

// Blue turns the auto-save on and leaves a replay paused after its first action while the
// period ends: the copy waits for the replay, and then holds the game itself (its names,
// its pooled pieces in their pool, its marks), not the pieces the replay was rebuilding.
TEST_F(ReplayJourney, AnAutoSaveDuringAPausedReplayWritesTheGame) {
  const fs::path copy = saved_games / "DEMO-AUTOSAVE.OPS";
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    seam.on_form("set_autosave_timer_form", [](FormDriver& f) {
      while (f["updown_1"].position() < 5) f["updown_1"].step(1);
      f["ok"].click();
    });
    FormDriver(form).menu_item(1075).click();  // Game > Auto-Save: every five minutes
    const std::string game = game_file_bytes(current_game());

    seam.on_form("set_replay_delay_form", [](FormDriver& f) {
      f["stop_button"].pick();
      f["ok_button"].click();
    });
    seam.on_form("control_replay_form", [this](FormDriver& f) {
      for (int ms = 0; ms < 60000 && f.form().is_open(); ++ms) seam.advance_ms(1);
    });
    bool written_while_paused = true;
    seam.on_form("replay_paused_form", [&](FormDriver& f) {
      seam.advance_ms(5 * 60'000 + 1000);  // the paused replay is left open past the period
      written_while_paused = fs::exists(copy);
      seam.answer(WMessageBox::IdNo, "Further Actions");
      f["cb_2"].click();  // Quit
    });
    FormDriver(form).menu_item(1028).click();
    EXPECT_FALSE(written_while_paused) << "the copy waits while the replay holds the pieces";
    ASSERT_TRUE(fs::exists(copy)) << "and is written once the replay is over";
    EXPECT_TRUE(read_bytes(copy) == game);
    const saved_game_contents saved = decoded(copy);
    for (const piece_struct& piece : saved.pieces) {
      if (piece.location == location_end) break;
      EXPECT_NE(piece.name[0], 0) << "every piece keeps its name";
      if (piece.flags & flag_in_pool) {
        EXPECT_LT(piece.location, 2) << "a pooled piece stays in its pool";
      }
    }
    exit_program(form);
  });
}


// After Replay > Clear Replay (Undo greys), each command that writes a record lights Undo
// the moment it is done, before anything else refreshes the toolbar: the toolbar's comment
// and dice, a new deck and a new hand from the Cards menu, a deck window's Deal, and a
// class value changed in Edit > Classes. The record each wrote is checked too, so that a
// lit Undo answers a record that is there. A hand deleted, which starts the history afresh
// as Clear Replay does, greys Undo as soon.
TEST_F(ReplayJourney, EveryCommandThatWritesARecordLightsUndoAtOnceAndClearReplayGreysIt) {
  write_army_set(4);
  struct writer {
    const char* name;
    int code;                                     // the code of a record it writes
    std::function<void(main_form&)> before, act;  // before: run ahead of Clear Replay
  };
  const writer writers[] = {
      {"the toolbar's comment", 7, {},
       [this](main_form& form) { add_text_comment(form, "Hold the ford"); }},
      {"the toolbar's dice, Roll Now!", 6, {},
       [this](main_form& form) {
         seam.on_form("RollDiceForm", [](FormDriver& f) {
           f["roll_now_button"].click();
           f["done_button"].click();
         });
         FormDriver(form)["roll_die_button"].click();
       }},
      {"Cards > Decks > Add New Deck", 15, {},
       [this](main_form& form) {
         seam.on_form("card_deck_form", [this](FormDriver& list) {
           seam.answer_file(path_of(home / "sets" / "ARMY.SET").text());
           seam.on_form("set_num_cards_to_add_form", [](FormDriver& add) { add["mainok"].click(); });
           list["cb_2"].click();
           list["cb_1"].click();
         });
         FormDriver(form).menu_item(1133).click();
       }},
      {"Cards > Hands > Add New Hand", 16, {},
       [this](main_form& form) { add_hand(form, "Scouts"); }},
      {"a deck window's Deal", 15,
       [this](main_form& form) {
         seam.on_form("card_deck_form", [](FormDriver& list) { list["decklist"].double_click_row(0); });
         FormDriver(form).menu_item(1133).click();
         ASSERT_NE(deck_windows[0], nullptr);
       },
       [this](main_form&) {
         ASSERT_NE(deck_windows[0], nullptr) << "the deck's window stays open through Clear Replay";
         seam.on_form("deal_cards_form", [](FormDriver& deal) {
           deal["deal_all"].pick();
           deal["ok"].click();
         });
         FormDriver(*deck_windows[0])["deal"].click();
       }},
      {"a class value changed in Edit > Classes", 5, {},
       [this](main_form& form) {
         seam.on_form("get_unit_class", [](FormDriver& f) {
           f["textb_1"].press_key('A', ControlFlag);
           f["textb_1"].type("Blue Infantry");
           f["select_button"].click();
         });
         seam.on_form("new_class_form", [](FormDriver& f) {
           static_cast<WTextBox*>(f["text1"].control())->select_all();
           f["text1"].type("9");
           f["ok_button"].click();
         });
         FormDriver(form).menu_item(1017).click();
       }},
  };
  run_program([&](main_form& form) {
    FormDriver toolbar(form);
    // The game read before its log-on is not shown yet: Undo waits for its view.
    seam.answer(WMessageBox::IdOK, auto_load_caption);
    seam.on_form("log_on_form", [&toolbar](FormDriver& f) {
      EXPECT_FALSE(toolbar["undo_button"].enabled()) << "no game in view while the player logs on";
      f["playerbox"].pick_item(0);
      f["log_in"].click();
    });
    form.repaint_window();
    seam.advance_ms(2000);
    enlarge_window(form);
    ASSERT_TRUE(toolbar["undo_button"].enabled()) << "the demo's history holds its turn";
    for (const writer& w : writers) {
      SCOPED_TRACE(w.name);
      if (w.before) w.before(form);
      seam.on_form("advance_turn_form", [](FormDriver& f) {
        if (!f["clear_replay"].checked()) f["clear_replay"].toggle();
        f["ok"].click();
      });
      FormDriver(form).menu_item(1030).click();  // Replay > Clear Replay
      ASSERT_EQ(codes_of(history_buffer), std::vector<int>{}) << "nothing left to undo";
      EXPECT_FALSE(toolbar["undo_button"].enabled()) << "Clear Replay greys Undo";
      w.act(form);
      const std::vector<int> codes = codes_of(history_buffer);
      EXPECT_NE(std::ranges::find(codes, w.code), codes.end()) << "the command wrote its record";
      EXPECT_TRUE(toolbar["undo_button"].enabled()) << "Undo lit as soon as the record is there";
      deliver_posted_events();
    }

    // A hand deleted starts the history afresh: Undo greys as it goes.
    ASSERT_TRUE(toolbar["undo_button"].enabled());
    seam.on_form("hands_form", [](FormDriver& hands) { hands["handlist"].double_click_row(0); });
    FormDriver(form).menu_item(1134).click();
    ASSERT_NE(hand_windows[0], nullptr);
    seam.answer(WMessageBox::IdOK, "Confirm Deletion");
    seam.answer(WMessageBox::IdOK, "Confirm Deletion Again");
    FormDriver(*hand_windows[0])["delete_hand"].click();
    EXPECT_EQ(codes_of(history_buffer), std::vector<int>{});
    EXPECT_FALSE(toolbar["undo_button"].enabled()) << "nothing left to undo";
    deliver_posted_events();
    exit_program(form, true);
  });
}

}  // namespace
