// Journeys: the whole program played as a user plays it. The real application object
// starts headless with no settings files, as `make run` starts it, on a program folder
// that holds the demo game as the build stages it; the user acts only through the menus,
// the toolbar, the keys, the map and the forms, and what he saved is read back from disk.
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
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "demo/demo_board.h"
#include "demo/demo_files.h"
#include "files/saved_game.h"
#include "data/history_walk.h"
#include "platform/files.h"
#include "platform/wcanvas.h"
#include "platform/wcombo.h"
#include "platform/wkeys.h"
#include "platform/wlistview.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_contents.h"
#include "tests/support/image_checks.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int first_recent_item = 1010;
constexpr const char* save_question = "Current Game Not Saved!";

// Where a piece of that name stands in a saved game; -1 when no piece has it.
std::int32_t location_of(const saved_game_contents& game, const char* name) {
  for (const piece_struct& piece : game.pieces)
    if (std::strncmp(piece.name, name, sizeof piece.name) == 0) return piece.location;
  return -1;
}

std::int32_t location_in_memory(const char* name) {
  for (int p = 0; p < piece_count; ++p)
    if (std::strncmp(piece_array[static_cast<std::size_t>(p)].name, name, sizeof piece_array[0].name) == 0)
      return piece_array[static_cast<std::size_t>(p)].location;
  return -1;
}

class Journey : public DemoJourney {
 protected:
  bool save_items_enabled(main_form& form) {
    return FormDriver(form).menu_item(save_item).enabled() && FormDriver(form).menu_item(save_as_item).enabled() &&
           form.save_button->enabled();
  }

  std::size_t boxes_captioned(const char* caption) const {
    std::size_t n = 0;
    for (const BoxRecord& box : seam.boxes()) n += box.caption == caption ? 1 : 0;
    return n;
  }

};

// The rifles of column 6, row 3, and the cell east of them.
const std::int32_t rifles_cell = demo_cell(6, 3), next_cell = demo_cell(7, 3);

TEST_F(Journey, AutoLoadMoveSaveSaveAsReopenFromTheRecentGamesAndLogOnAsTheOtherPlayer) {
  const fs::path copy = saved_games / "MYGAME.OPS";
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);  // Blue
    ASSERT_EQ(game_file_path.file_name(), "DEMO.OPS");
    EXPECT_EQ(current_player, 0);
    EXPECT_TRUE(save_items_enabled(form)) << "File > Save and Save As after the start-up's open";

    move_along(form, {rifles_cell, next_cell});
    EXPECT_EQ(location_in_memory("4/4 Rifles"), next_cell);
    EXPECT_EQ(game_changed, 1);

    FormDriver(form).press_key('S', ControlFlag);  // Ctrl+S
    EXPECT_EQ(game_changed, 0);
    EXPECT_EQ(location_of(decoded(demo), "4/4 Rifles"), next_cell) << "the move is in the saved game";

    // Save As, by the menu, under a new name beside it.
    seam.answer_file(path_of(copy).text());
    FormDriver(form).menu_item(save_as_item).click();
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(game_file_path.file_name(), "MYGAME.OPS");
    EXPECT_EQ(location_of(decoded(copy), "4/4 Rifles"), next_cell);
    EXPECT_TRUE(save_items_enabled(form));

    // The first of the recent games is the copy; opening it logs on again, as Red now.
    FormDriver(form).open_menu(0);  // the File menu shows the recent games as it opens
    EXPECT_EQ(FormDriver(form).menu_item(first_recent_item).text(), path_of(copy).text());
    FormDriver(form).close_menus();
    log_on_next(1);
    FormDriver(form).menu_item(first_recent_item).click();
    EXPECT_EQ(current_player, 1);
    EXPECT_EQ(game_file_path.file_name(), "MYGAME.OPS");
    EXPECT_EQ(location_in_memory("4/4 Rifles"), next_cell);
    EXPECT_TRUE(save_items_enabled(form)) << "File > Save and Save As after an open from the recent games";

    exit_program(form, false);
  });
  EXPECT_TRUE(fs::exists(home / "LASTGAME.LST")) << "the settings files are written beside the program";
  EXPECT_TRUE(fs::exists(home / "VXO_DFLT.LST"));
}

// Facing: a set made in the facing editor and given to every class, a piece turned to
// face north on the picture of its cell, its mark on the map, the whole saved and read
// back from disk.
TEST_F(Journey, AFacingSetForEveryClassAndAPieceFacingNorthAreSaved) {
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    ASSERT_EQ(game_changed, 0);
    seam.on_form("facing_options_form", [](FormDriver& f) {
      static_cast<WComboBox*>(f["set_name"].control())->set_text("");
      f["set_name"].type("Overlay");
      f["both_b"].pick();
      f["overlay_b"].pick();
      f["updown_1"].step(10);  // 10 at every zoom level
      f["updown_2"].step(6);
      f["updown_3"].step(2);
      f["checkbox_1"].toggle();
      save_form_picture(f.form(), "FacingJourney-editor");
      f["ok"].click();
    });
    seam.answer(WMessageBox::IdOK, "Confirm Change");
    FormDriver(form).menu_item(1026).click();  // Facing
    EXPECT_EQ(game_changed, 1) << "a new set asks to be saved";

    const WRect cell_box{point_in_cell(rifles_cell).x - 12, point_in_cell(rifles_cell).y - 12, 24, 24};
    const auto yellow_in_cell = [&] {
      return count(surface_copy(*form.mapscreen_frame), cell_box, WColor(255, 255, 0));
    };
    const int yellow_before = yellow_in_cell();
    seam.on_form("unitactions", [this](FormDriver& f) {
      seam.advance_ms(500);
      GridDriver g = f.grid("grid");
      EXPECT_EQ(g.header(1), "Facing");
      g.double_click(0, 1);
      // Back in the grid, Enter presses the form's default, "Return to main screen".
      f.press_key(VK_RETURN);
      EXPECT_FALSE(f.form().is_open());
    });
    seam.on_form("set_unit_facing_form", [](FormDriver& f) {
      EXPECT_EQ(f["label_2"].text(), "Facing Style:\n\rSide + Vertex");
      f["frame_1"].mouse_down({100, 5});  // straight up: the north side
      save_form_picture(f.form(), "FacingJourney-piece");
      f["ok"].click();
    });
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(rifles_cell));
    EXPECT_GT(yellow_in_cell(), yellow_before) << "the overlay arrow shows on the piece";
    save_form_picture(form, "FacingJourney-board");

    FormDriver(form).press_key('S', ControlFlag);
    EXPECT_EQ(game_changed, 0);
    exit_program(form, false);
  });
  const saved_game_contents game = decoded(demo);
  ASSERT_GE(game.facing_sets.size(), 2u);
  EXPECT_EQ(std::string(game.facing_sets[0].name), "Overlay");
  EXPECT_EQ(game.facing_sets[0].direction, 3);
  EXPECT_EQ(game.facing_sets[0].display_style, 3);
  EXPECT_EQ(game.facing_sets[0].mark_size[0], 10);
  EXPECT_EQ(game.facing_sets[0].mark_size[2], 10);
  EXPECT_EQ(game.facing_sets[1].direction, 0);
  for (const class_struct& c : game.classes) {
    if (c.symbol != class_end) {
      EXPECT_EQ(c.facing_set, 1) << c.name;
    }
  }
  for (const piece_struct& piece : game.pieces) {
    if (std::strncmp(piece.name, "4/4 Rifles", sizeof piece.name) == 0) {
      EXPECT_EQ(piece.facing, 10);
    }
  }
}

// New > Class: a class named by the user is saved with the game. The form's Delete, which
// cannot be used in a form opened for a new class, looks greyed before the save and still
// after its red flash, while the usable buttons beside it show the flash.
TEST_F(Journey, ANewClassIsSavedAndTheUnusableDeleteStaysGreyedThroughTheSaveFlash) {
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    seam.answer(WMessageBox::IdOK, "Class Saved OK");
    seam.on_form("new_class_form", [this](FormDriver& f) {
      static_cast<WTextBox*>(f["namebox"].control())->select_all();
      f["namebox"].type("Zeta");
      const WBitmap greyed = window_picture(*f["delete_button"].control());
      int flashed_red = 0;
      seam.on_pause([&](int) {
        flashed_red += count_near(window_picture(*f["cancel_button"].control()), WColor(255, 0, 0), 40);
      });
      f["ok_button"].click();
      seam.on_pause({});
      EXPECT_GT(flashed_red, 0) << "the usable buttons flash";
      EXPECT_FALSE(f["delete_button"].enabled());
      EXPECT_TRUE(same_picture(window_picture(*f["delete_button"].control()), greyed));
      save_form_picture(f.form(), "NewClassJourney-saved");
      f["cancel_button"].click();  // "Quit"
    });
    FormDriver(form).menu_item(1023).click();  // New > Class
    save_and_exit(form);
  });
  const saved_game_contents game = decoded(demo);
  const bool saved = std::any_of(game.classes.begin(), game.classes.end(), [](const class_struct& c) {
    return c.symbol < class_end && std::strncmp(c.name, "Zeta", sizeof c.name) == 0;
  });
  EXPECT_TRUE(saved);
}

// File > Open with unsaved changes, each answer to the save question.
TEST_F(Journey, OpenWithChangesAndEachAnswerToTheSaveQuestion) {
  const std::string demo_before = read_bytes(demo);
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    move_along(form, {rifles_cell, next_cell});
    ASSERT_EQ(game_changed, 1);

    // Cancel: nothing happens, no picker, the changes still marked.
    seam.answer(WMessageBox::IdCancel, save_question);
    FormDriver(form).menu_item(1003).click();
    EXPECT_TRUE(seam.file_dialogs().empty());
    EXPECT_EQ(game_changed, 1);

    // No, then Cancel in the picker: the game stays, with its changes marked.
    seam.answer(WMessageBox::IdNo, save_question);
    seam.cancel_file();
    FormDriver(form).menu_item(1003).click();
    EXPECT_EQ(game_changed, 1) << "the old game was not replaced: its changes are still to be asked about";
    EXPECT_EQ(location_in_memory("4/4 Rifles"), next_cell);
    EXPECT_EQ(read_bytes(demo), demo_before) << "nothing was saved";
    EXPECT_TRUE(save_items_enabled(form));

    // Yes: the game is saved under its name, then the picker opens; the demo is opened again.
    seam.answer(WMessageBox::IdYes, save_question);
    seam.answer_file(path_of(demo).text());  // Save As's name: the game's own
    seam.answer_file(path_of(demo).text());  // the game to open
    log_on_next(1);
    FormDriver(form).menu_item(1003).click();
    EXPECT_EQ(location_of(decoded(demo), "4/4 Rifles"), next_cell) << "Yes saved the changes";
    EXPECT_EQ(current_player, 1);
    EXPECT_EQ(game_changed, 0);
    EXPECT_TRUE(save_items_enabled(form));

    // No, and another game opened: the changes are dropped with the game they belonged to.
    move_along(form, {demo_cell(21, 3), demo_cell(22, 3)});
    ASSERT_EQ(game_changed, 1);
    seam.answer(WMessageBox::IdNo, save_question);
    seam.answer_file(path_of(demo).text());
    log_on_next(0);
    FormDriver(form).menu_item(1003).click();
    EXPECT_EQ(game_changed, 0);
    EXPECT_EQ(location_in_memory("4th Grenadiers"), demo_cell(21, 3));

    exit_program(form, false);
  });
}

// Exit with changes: the save question comes first; No leaves the file as it was, and
// Cancel keeps the program open with the changes.
TEST_F(Journey, ExitWithAndWithoutChanges) {
  const std::string demo_before = read_bytes(demo);
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    move_along(form, {rifles_cell, next_cell});

    seam.answer(WMessageBox::IdCancel, save_question);
    FormDriver(form).menu_item(1008).click();
    EXPECT_NE(app_main_form, nullptr) << "Cancel keeps the program open";
    EXPECT_EQ(game_changed, 1);

    // An auto-save writes only its copy: the game itself still has changes to ask about.
    seam.on_form("set_autosave_timer_form", [](FormDriver& f) {
      while (f["updown_1"].position() < 5) f["updown_1"].step(1);
      f["ok"].click();
    });
    FormDriver(form).menu_item(1075).click();  // Game > Auto-Save: every five minutes
    seam.advance_ms(5 * 60'000);
    EXPECT_TRUE(fs::exists(saved_games / "DEMO-AUTOSAVE.OPS"));
    EXPECT_EQ(location_of(decoded(saved_games / "DEMO-AUTOSAVE.OPS"), "4/4 Rifles"), next_cell);
    EXPECT_EQ(game_changed, 1);

    exit_program(form, true, WMessageBox::IdNo);
  });
  EXPECT_EQ(read_bytes(demo), demo_before);
  EXPECT_EQ(boxes_captioned(save_question), 2u);

  // Without changes, only the exit question.
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 1);
    exit_program(form, false);
  });
}

// A file that is no game at all, named like one, is refused with a message, and the
// game that was open stays open.
TEST_F(Journey, AFileThatIsNoGameIsSaidToBeNone) {
  const fs::path text = saved_games / "NOTES.OPS";
  std::ofstream(text) << "Bring the maps on Friday.\n";
  fs::last_write_time(text, fs::last_write_time(demo) - std::chrono::hours(1));  // the demo stays the newest
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    seam.answer_file(path_of(text).text());
    seam.answer(WMessageBox::IdOK, "Game File Error");
    FormDriver(form).menu_item(1003).click();
    ASSERT_FALSE(seam.boxes().empty());
    EXPECT_EQ(seam.boxes().back().text, "Error Code: The selected file is not a game file!");
    EXPECT_EQ(game_file_path.file_name(), "DEMO.OPS");
    EXPECT_TRUE(save_items_enabled(form));
    exit_program(form, false);
  });
}

// The settings kept apart by VEXILLO_HOME: the program still finds its demo beside
// itself, and writes its three settings files there and nowhere else.
TEST_F(Journey, SettingsKeptApartStillAutoLoadTheDemo) {
  const fs::path settings = home / "settings";
  fs::create_directories(settings);
  setenv("VEXILLO_HOME", settings.c_str(), 1);
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    EXPECT_EQ(game_file_path.file_name(), "DEMO.OPS");
    FormDriver(form).menu_item(1138).click();  // Auto-Load off: the preferences change
    exit_program(form, false);
  });
  for (const char* name : {"LASTGAME.LST", "VXO_DFLT.LST"}) {
    EXPECT_TRUE(fs::exists(settings / name)) << name;
    EXPECT_FALSE(fs::exists(home / name)) << name << " is not written beside the program";
  }
}

// The program folder copied elsewhere, the first one still in place: the copy's demo
// opens with the board beside it, not the board of the folder it was copied from.
TEST_F(Journey, ACopiedProgramFolderOpensTheDemoWithItsOwnBoard) {
  const fs::path copied = home / "copied";
  fs::create_directories(copied);
  fs::copy(saved_games, copied / "Saved Games", fs::copy_options::recursive);
  for (const std::string& name : demo_set_file_names()) fs::copy_file(home / name, copied / name);
  wfile::set_program_folder(path_of(copied));
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    EXPECT_EQ(game_file_path.text(), path_of(copied / "Saved Games" / "DEMO.OPS").text());
    EXPECT_EQ(map_file_path.text(), path_of(copied / "Saved Games" / "DEMO.MAP").text());
    EXPECT_EQ(boxes_captioned("Updating New Links"), 0u) << "nothing needed linking anew";
    exit_program(form, false);
  });
}

}  // namespace

// Line of sight: the terrain values and then the settings, through the Game menu (the
// terrain form's OK turns "Use Elevations" on, which the settings item needs); saved with
// the game and there again when the program opens it the next time.
TEST_F(Journey, LineOfSightTerrainValuesAndSettingsAreSavedWithTheGame) {
  const saved_game_contents before = decoded(demo);
  ASSERT_GE(before.los.terrains.size(), 2u);
  const los_terrain_struct second = before.los.terrains[1];
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    seam.on_form("los_terrain_vals_form", [this](FormDriver& f) {
      seam.advance_ms(500);
      f["next"].click();
      f["agl_ud"].step(3);
      f["spot_percent_text"].type("\b\b\b\b5");
      f["ok"].click();
    });
    FormDriver(form).menu_item(1127).click();
    EXPECT_TRUE(FormDriver(form).menu_item(1126).checked()) << "Use Elevations";
    EXPECT_EQ(game_changed, 1);
    seam.on_form("los_settings_form", [](FormDriver& f) {
      f["points_to_block_text"].type("\b\b\b\b60");
      f["range"].type("\b\b\b\b\b\b\b\b\b\b8");
      f["ok"].click();
    });
    FormDriver(form).menu_item(1128).click();
    FormDriver(form).menu_item(save_item).click();
    EXPECT_EQ(game_changed, 0);
    exit_program(form, false);
  });
  const saved_game_contents saved = decoded(demo);
  EXPECT_EQ(saved.los.points_to_block, 60);
  EXPECT_EQ(saved.los.max_range, 8);
  EXPECT_EQ(saved.use_elevations, 1);
  ASSERT_GE(saved.los.terrains.size(), 2u);
  EXPECT_EQ(saved.los.terrains[1].height_above_ground, std::min(second.height_above_ground + 3, 29999));
  EXPECT_EQ(saved.los.terrains[1].spotting_percent, 5);

  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 1);
    EXPECT_EQ(los_points_to_block, 60);
    EXPECT_EQ(los_max_range, 8);
    EXPECT_EQ(los_terrain_array[1].spotting_percent, 5);
    exit_program(form, false);
  });
}

namespace {

// The codes of a saved history's records, in order.
std::vector<int> history_codes(const std::vector<std::uint8_t>& history) {
  std::vector<int> codes;
  history_walker walk(history);
  history_record record;
  while (walk.next(record)) codes.push_back(record.code);
  return codes;
}

std::int32_t flags_of(const saved_game_contents& game, const char* name) {
  for (const piece_struct& piece : game.pieces)
    if (std::strncmp(piece.name, name, sizeof piece.name) == 0) return piece.flags;
  return -1;
}

}  // namespace

// A combat: the summary's value chosen by its menu item, dice set to roll after a combat,
// the rifles attack, the battery defends, OK shows the summary and the roller, the roll
// gets a comment; the save keeps the masks, the flags and the records.
TEST_F(Journey, ACombatWithItsSummaryAndItsRollIsSavedAndReadBack) {
  const std::int32_t battery_cell = demo_cell(9, 8);
  WString attackers, attack_total, comment;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);  // Blue
    enlarge_window(form);
    // The demo totals its classes' Attack and Defence: Defence goes, the pieces' Attack joins.
    seam.on_form("set_combat_sum_vals_form", [](FormDriver& f) {
      f["c2"].toggle();
      f["u1"].toggle();
      f["ok_button"].click();
    });
    FormDriver(form).menu_item(1077).click();
    EXPECT_TRUE(FormDriver(form).menu_item(1147).checked()) << "dice roll after a combat from the start";

    for (auto [cell, button] : {std::pair{rifles_cell, "attack_button"}, std::pair{battery_cell, "defend_button"}}) {
      seam.on_form("unitactions", [this, button](FormDriver& f) {
        seam.advance_ms(500);
        f[button].click();
      });
      // The combat explains itself as its first group is picked.
      if (show_combat_instructions && interaction_state != combat_pick)
        seam.on_form("additional_instruction_form", [](FormDriver& f) { f["cb_1"].click(); });
      FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    }
    seam.on_form("combat_summary_form", [&](FormDriver& f) {
      attackers = f["a_text"].text();
      attack_total = static_cast<WListView*>(f["list"].control())->cell(0, 1);
      f["cb_1"].click();
    });
    seam.on_form("RollDiceForm", [&](FormDriver& f) {
      f["results_box"].type("Storming the ford");
      f["roll_now_button"].click();
      comment = static_cast<WTextBox*>(f["results_box"].control())->text();
      f["done_button"].click();
    });
    FormDriver(form)["ok_button"].click();
    save_and_exit(form);
  });
  seam.check_all_used();
  EXPECT_EQ(attackers, "1 Attacking Piece in 1 Hex");
  EXPECT_FALSE(attack_total.empty());
  EXPECT_NE(attack_total, "-") << "the rifles' class carries an attack value";
  const saved_game_contents game = decoded(demo);
  EXPECT_EQ(game.combat_class_value_mask, 1);
  EXPECT_EQ(game.combat_piece_value_mask, 1);
  EXPECT_EQ(flags_of(game, "4/4 Rifles") & flag_attacked, flag_attacked);
  EXPECT_EQ(flags_of(game, "4th Field Battery") & flag_defended, flag_defended);
  const std::vector<int> codes = history_codes(game.history);
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(std::vector<int>(codes.end() - 4, codes.end()), (std::vector<int>{1, 6, 7, 22}))
      << "the combat, its roll and the roll's comment, then the save";
  EXPECT_EQ(comment.str().rfind("Storming the ford  Roll Results:  ", 0), 0u);
}
