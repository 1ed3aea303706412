// Journey: two players take turns on one saved game after a piece has left it. Blue
// removes a piece from the game, moves two others and saves; Red opens the game, moves a
// piece and saves it under a name of its own; Blue opens Red's game, replays the turn and
// sees every move on the piece that made it, then takes Red's move back with Undo. The
// history and the saved pieces keep one numbering through both saves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_form.h"
#include "board/hex_geometry.h"
#include "data/game_data.h"
#include "demo/demo_board.h"
#include "demo/demo_game.h"
#include "files/saved_game.h"
#include "history/replay.h"
#include "play/play_state.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "play/unitactions_form_base.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_records.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

class NumberingJourney : public DemoJourney {
 protected:
  // The piece standing alone on the cell removed from the game through the piece form.
  void remove_from_game(main_form& form, std::int32_t cell) {
    seam.on_form("remove_unit_to_form", [](FormDriver& f) {
      f["remove_button"].pick();
      f["cb_2"].click();
    });
    seam.on_form("unitactions", [this](FormDriver& f) {
      seam.advance_ms(500);
      f.grid("grid").click(0, 1);
      f["remove_unit_button"].click();
      f["ok_button"].click();
    });
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
  }

  // In the pool editor: Add New Pieces, `count` pieces of the class whose row reads
  // `class_name`, into the pool of the row selected.
  void add_new_pieces(FormDriver& pools, const char* class_name, int count) {
    seam.on_form("get_units_to_place_form", [class_name, count](FormDriver& placing) {
      int row = -1;
      for (int r = 0; r < placing["lb_1"].rows(); ++r)
        if (placing["lb_1"].row(r).to_utf8().find(class_name) != std::string::npos) row = r;
      ASSERT_GE(row, 0) << class_name;
      placing["lb_1"].select_row(row);
      ControlDriver quantity = placing["qty_to_place_box"];
      quantity.press_key(VK_END);
      for (int i = quantity.text().length(); i > 0; --i) quantity.press_key(VK_BACK);
      quantity.type(std::to_string(count));
      placing["add_to_list_button"].click();
      placing["ok_button"].click();
    });
    pools["add_new_pieces_button"].click();
  }

  // The pool editor's piece of that row picked and placed on the cell (Place Now, then a
  // click on the map); the editor that opens again afterwards is closed.
  void place_from_pool_row(main_form& form, int row, std::int32_t cell) {
    seam.on_form("edit_pool_form", [row](FormDriver& pools) {
      pools["pool_list"].select_row(0);
      pools["piece_list"].select_row(row);
      pools["ok_button"].click();
    });
    FormDriver(form).menu_item(pools_item).click();
    seam.on_form("edit_pool_form", [](FormDriver& pools) { pools["cancel"].click(); });
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
  }

  static constexpr int pools_item = 1018;
};

TEST_F(NumberingJourney, AfterAPieceLeftTheGameEachPlayerSeesEveryMoveOnItsOwnPiece) {
  const std::int32_t rifles_cell = demo_cell(14, 10), battery_from = demo_cell(9, 8), battery_to = demo_cell(10, 8);
  const std::int32_t hq_from = demo_cell(5, 10), hq_to = demo_cell(6, 10);
  const std::int32_t grenadiers_from = demo_cell(21, 9), grenadiers_to = demo_cell(21, 10);
  const std::int32_t red_hq_cell = demo_cell(22, 9);
  const fs::path reds = saved_games / "RED.OPS";

  // Blue's turn: the 1/4 Rifles (the second piece record) leave the game, the battery and
  // the headquarters move, the game is saved.
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    enlarge_window(form);
    ASSERT_EQ(index_of(piece_array, "1/4 Rifles"), 1);
    remove_from_game(form, rifles_cell);
    ASSERT_EQ(piece_array[1].location, location_free);
    move_along(form, {battery_from, battery_to});
    move_along(form, {hq_from, hq_to});
    EXPECT_EQ(piece_array[static_cast<std::size_t>(index_of(piece_array, "4th Field Battery"))].location, battery_to);
    FormDriver(form).menu_item(save_item).click();
    exit_program(form);
  });
  const saved_game_contents blues = decoded(demo);
  ASSERT_GT(blues.pieces.size(), 2u);
  EXPECT_EQ(blues.pieces[1].location, location_free) << "the removed piece's record keeps its place in the file";
  EXPECT_EQ(index_of(blues.pieces, "4th Field Battery"), 7);

  // Red's turn: the 1st Grenadiers step south, the game saved under Red's own name.
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 1);
    enlarge_window(form);
    EXPECT_EQ(index_of(piece_array, "1st Grenadiers"), 12);
    move_along(form, {grenadiers_from, grenadiers_to});
    save_as_and_exit(form, reds);
  });
  ASSERT_TRUE(fs::exists(reds));
  // Red saved after Blue, if within the same second of the clock.
  fs::last_write_time(reds, fs::last_write_time(demo) + std::chrono::seconds(2));

  // Blue opens Red's game and replays the whole history: after each move the piece that
  // moved stands at its end, and the others where they stood.
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    ASSERT_EQ(game_file_path, path_of(reds)) << "the newest saved game";
    const int battery = index_of(piece_array, "4th Field Battery"), hq = index_of(piece_array, "Blue HQ");
    const int grenadiers = index_of(piece_array, "1st Grenadiers"), red_hq = index_of(piece_array, "Red HQ");
    EXPECT_EQ(battery, 7);
    EXPECT_EQ(grenadiers, 12);

    // Each box of the playback, with where the four pieces stood when it was shown.
    struct seen {
      WString what;
      std::int32_t battery, hq, grenadiers, red_hq;
    };
    std::vector<seen> shown;
    const auto where = [](int p) { return piece_array[static_cast<std::size_t>(p)].location; };
    seam.on_form("set_replay_delay_form", [](FormDriver& f) {
      f["no_delay_button"].pick();
      f["blink"].toggle();
      f["ok_button"].click();
    });
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      auto serial = last_replay_box().serial;
      for (int ms = 0; ms < 60000 && f.form().is_open(); ++ms) {
        seam.advance_ms(1);
        if (last_replay_box().serial != serial) {
          serial = last_replay_box().serial;
          const replay_box_text& box = last_replay_box();
          shown.push_back({box.lines.size() > 1 ? box.lines[1] : WString(), where(battery), where(hq), where(grenadiers),
                           where(red_hq)});
        }
      }
    });
    seam.on_form("RollDiceForm", [](FormDriver& f) { f["done_button"].click(); });
    seam.on_form("combat_summary_form", [](FormDriver& f) { f["cb_1"].click(); });
    seam.answer(WMessageBox::IdNo, "Further Actions");
    FormDriver(form).menu_item(1028).click();

    const auto move_line = [](std::int32_t from, std::int32_t to) {
      return WString("1 piece moving from  [") + location_label(from) + "]  to  [" + location_label(to) + "]";
    };
    const auto box_of = [&](std::int32_t from, std::int32_t to) -> const seen* {
      for (const seen& s : shown)
        if (s.what == move_line(from, to)) return &s;
      return nullptr;
    };
    const seen* battery_move = box_of(battery_from, battery_to);
    const seen* hq_move = box_of(hq_from, hq_to);
    const seen* grenadiers_move = box_of(grenadiers_from, grenadiers_to);
    ASSERT_NE(battery_move, nullptr);
    ASSERT_NE(hq_move, nullptr);
    ASSERT_NE(grenadiers_move, nullptr);
    EXPECT_EQ(battery_move->battery, battery_to) << "the battery moved";
    EXPECT_EQ(battery_move->hq, hq_from);
    EXPECT_EQ(hq_move->hq, hq_to) << "the headquarters moved";
    EXPECT_EQ(hq_move->battery, battery_to);
    EXPECT_EQ(grenadiers_move->grenadiers, grenadiers_to) << "the grenadiers moved";
    EXPECT_EQ(grenadiers_move->red_hq, red_hq_cell) << "Red HQ stayed on its cell";

    // Red's move taken back: the grenadiers go back, nothing else moves.
    const std::vector<piece_struct> before = piece_array;
    seam.answer(WMessageBox::IdNo, "Last Action Information");
    FormDriver(form).press_key('U');
    for (std::size_t p = 0; p < before.size(); ++p) {
      if (static_cast<int>(p) == grenadiers) continue;
      EXPECT_EQ(std::memcmp(&before[p], &piece_array[p], sizeof(piece_struct)), 0) << "piece " << p;
    }
    EXPECT_EQ(where(grenadiers), grenadiers_from);
    EXPECT_EQ(where(red_hq), red_hq_cell);
    exit_program(form, true);
  });
}

// A game saved before its first recorded action holds a history of its end mark alone.
// Whichever way the program first asks what that history names (a save, a Save As, the
// auto-save's copy, opening another game, making a new piece while a freed record waits),
// the removal made next is saved with its piece's record kept in place, and after a reopen
// Undo brings the piece back in it. (The game is saved under a new name after the removal:
// Save As records the save after writing the file, so the removal is the file's last action.)
TEST_F(NumberingJourney, AfterAnEmptyHistoryARemovedPieceComesBackInItsOwnRecord) {
  const std::int32_t rifles_cell = demo_cell(15, 13);
  const fs::path other = saved_games / "OTHER.OPS", copy = saved_games / "COPY.OPS";
  const fs::path after = saved_games / "AFTER.OPS";
  const fs::path autosaved = saved_games / "DEMO-AUTOSAVE.OPS";
  constexpr int autosave_item = 1075, open_item = 1003;
  struct first_ask {
    const char* name;
    std::function<void(main_form&)> ask;
  };
  const first_ask ways[] = {
      {"File > Save",
       [&](main_form& form) {
         FormDriver(form).menu_item(save_item).click();
       }},
      {"File > Save As",
       [&](main_form& form) {
         seam.answer_file(path_of(copy).text());
         FormDriver(form).menu_item(save_as_item).click();
         EXPECT_TRUE(fs::exists(copy));
       }},
      {"the auto-save's copy",
       [&](main_form& form) {
         seam.on_form("set_autosave_timer_form", [](FormDriver& f) {
           while (f["updown_1"].position() < 5) f["updown_1"].step(1);
           f["ok"].click();
         });
         FormDriver(form).menu_item(autosave_item).click();
         seam.advance_ms(5 * 60'000 + 1000);
         EXPECT_TRUE(fs::exists(autosaved));
         seam.answer(WMessageBox::IdOK, "Auto-Save Change");
         FormDriver(form).menu_item(autosave_item).click();  // off again
       }},
      {"opening another game",
       [&](main_form& form) {
         seam.answer_file(path_of(other).text());
         log_on_next(0);
         FormDriver(form).menu_item(open_item).click();
         EXPECT_EQ(game_file_path, path_of(other));
       }},
      {"a new piece made while a record is free",
       [&](main_form& form) {
         // Deleting Red's pool frees its pieces' records, unrecorded; the new piece added to
         // Blue's pool takes the first of them.
         seam.on_form("edit_pool_form", [this](FormDriver& pools) {
           pools["pool_list"].select_row(1);
           seam.answer(WMessageBox::IdYes, "Pool is not Empty!");
           pools["delete_pool_button"].click();
           seam.on_form("get_units_to_place_form", [](FormDriver& placing) {
             placing["lb_1"].select_row(0);
             placing["add_to_list_button"].click();
             placing["ok_button"].click();
           });
           pools["pool_list"].select_row(0);
           pools["add_new_pieces_button"].click();
           pools["cancel"].click();
         });
         const int before = piece_count;
         FormDriver(form).menu_item(pools_item).click();
         EXPECT_EQ(piece_count, before) << "the new piece took a freed record";
       }},
  };
  // The demo as saved before its first action: its history the end mark alone.
  {
    saved_game_contents game = decoded(demo);
    game.history = {254};
    write_bytes(demo, game_file_bytes(game));
    write_bytes(other, game_file_bytes(game));
    fs::last_write_time(other, fs::last_write_time(demo) - std::chrono::seconds(10));
  }
  const std::string empty_game = read_bytes(demo);
  for (const first_ask& way : ways) {
    SCOPED_TRACE(way.name);
    for (const fs::path& made : {copy, autosaved, after})
      if (fs::exists(made)) fs::remove(made);
    write_bytes(demo, empty_game);
    write_bytes(other, empty_game);
    fs::last_write_time(other, fs::last_write_time(demo) - std::chrono::seconds(10));
    run_program([&](main_form& form) {
      auto_load_and_log_on(form, 0);
      enlarge_window(form);
      ASSERT_EQ(game_file_path, path_of(demo));
      ASSERT_EQ(index_of(piece_array, "3/4 Rifles"), 3);
      way.ask(form);
      remove_from_game(form, rifles_cell);
      ASSERT_EQ(piece_array[3].location, location_free);
      save_as_and_exit(form, after);
    });
    const saved_game_contents written = decoded(after);
    ASSERT_GT(written.pieces.size(), 4u);
    EXPECT_EQ(written.pieces[3].location, location_free) << "the removed piece's record keeps its place";
    EXPECT_EQ(index_of(written.pieces, "4/4 Rifles"), 4);
    // Written last, within the same second as the others perhaps: the next start opens it.
    fs::last_write_time(after, fs::last_write_time(demo) + std::chrono::seconds(20));

    run_program([&](main_form& form) {
      auto_load_and_log_on(form, 0);
      ASSERT_EQ(game_file_path, path_of(after));
      seam.answer(WMessageBox::IdNo, "Last Action Information");
      FormDriver(form).press_key('U');
      for (const BoxRecord& box : seam.boxes()) EXPECT_NE(box.caption, "Restore Piece Failed");
      EXPECT_STREQ(piece_array[3].name, "3/4 Rifles") << "back in its own record";
      EXPECT_EQ(piece_array[3].location, rifles_cell);
      EXPECT_STREQ(piece_array[4].name, "4/4 Rifles");
      exit_program(form, true);
    });
  }
}

// Blue adds three infantry to the reinforcements and places the first and the last, the
// first on an empty cell and the last on the 5/4 Rifles' cell; the first leaves the game;
// Move to Top of Stack puts the last above the Rifles, which shifts the freed record;
// an artillery piece is added to the pool. The artillery takes another record, and two
// undos bring the infantry back on its cell in its own record, in one session and after a
// save and reopen.
TEST_F(NumberingJourney, AfterMoveToTopUndoBringsBackThePieceThatLeftTheGame) {
  const std::int32_t lone_cell = demo_cell(4, 14), rifles_cell = demo_cell(12, 9);
  const fs::path chain = saved_games / "CHAIN.OPS";
  constexpr int first = 23, last = 25;
  for (const bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "saved and reopened before the undos" : "one session");
    if (fs::exists(chain)) fs::remove(chain);
    int artillery = -1;
    const auto undo_both = [&](main_form& form) {
      seam.answer(WMessageBox::IdOK, "Last Action Information");  // the order change
      FormDriver(form).press_key('U');
      seam.answer(WMessageBox::IdNo, "Last Action Information");  // the removal
      FormDriver(form).press_key('U');
      for (const BoxRecord& box : seam.boxes()) EXPECT_NE(box.caption, "Restore Piece Failed");
      const piece_struct& back = piece_array[first];
      EXPECT_EQ(back.location, lone_cell) << "the infantry is back on its cell in its own record";
      EXPECT_EQ(back.class_index, demo_class_blue_infantry);
      EXPECT_EQ(back.flags & flag_in_pool, 0);
      ASSERT_GE(artillery, 0);
      EXPECT_NE(piece_array[static_cast<std::size_t>(artillery)].flags & flag_in_pool, 0)
          << "the artillery stays in the pool";
    };
    run_program([&](main_form& form) {
      auto_load_and_log_on(form, 0);
      enlarge_window(form);
      ASSERT_EQ(piece_count, first);
      seam.on_form("edit_pool_form", [this](FormDriver& pools) {
        pools["pool_list"].select_row(0);  // Blue Reinforcements
        add_new_pieces(pools, "Blue Infantry", 3);
        pools["cancel"].click();
      });
      FormDriver(form).menu_item(pools_item).click();
      ASSERT_EQ(piece_count, last + 1);
      // The pool lists its two pieces left, then the new ones.
      place_from_pool_row(form, 2, lone_cell);
      ASSERT_EQ(piece_array[first].location, lone_cell);
      place_from_pool_row(form, 3, rifles_cell);
      ASSERT_EQ(piece_array[last].location, rifles_cell);

      remove_from_game(form, lone_cell);
      ASSERT_EQ(piece_array[first].location, location_free);
      seam.on_form("unitactions", [this](FormDriver& f) {
        seam.advance_ms(500);
        ASSERT_EQ(f.grid("grid").rows(), 2);
        seam.choose(piece_menu_to_top);
        f.grid("grid").right_click(1);  // the nameless row
        f["ok_button"].click();
      });
      FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(rifles_cell));
      ASSERT_EQ(piece_array[first + 1].location, location_free) << "the freed record moved up one";

      seam.on_form("edit_pool_form", [this](FormDriver& pools) {
        pools["pool_list"].select_row(0);
        add_new_pieces(pools, "Blue Artillery", 1);
        pools["cancel"].click();
      });
      FormDriver(form).menu_item(pools_item).click();
      for (int p = 0; p < piece_count; ++p)
        if (piece_array[static_cast<std::size_t>(p)].class_index == demo_class_blue_artillery &&
            piece_array[static_cast<std::size_t>(p)].name[0] == 0)
          artillery = p;
      EXPECT_EQ(artillery, last + 1) << "the new piece takes a record of its own";
      EXPECT_EQ(piece_array[first + 1].location, location_free);
      if (!reopen) {
        undo_both(form);
        exit_program(form, true);
        return;
      }
      save_as_and_exit(form, chain);
    });
    if (!reopen) continue;
    fs::last_write_time(chain, fs::last_write_time(demo) + std::chrono::seconds(20));
    run_program([&](main_form& form) {
      auto_load_and_log_on(form, 0);
      ASSERT_EQ(game_file_path, path_of(chain));
      undo_both(form);
      exit_program(form, true);
    });
  }
}

}  // namespace
