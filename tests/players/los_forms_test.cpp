// The line-of-sight settings form and the terrain values form, opened through the seam
// and driven as the user does.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "platform/qt/native.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "players/los_path.h"
#include "players/los_settings_form.h"
#include "players/los_terrain_vals_form.h"
#include "tests/players/los_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

namespace {

// Each test starts from a 10 by 10 board with four terrain symbols, new-game settings, elevation
// text "5 meters" and game_changed and use_elevations cleared. Checks on those flags therefore see
// only what the form did.
class LosFormsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Four terrain symbols to match the four terrain records, which is why terrain_box shows 4
    // rows.
    loaded_symbol_set = make_fixture_symbol_set({.terrain_count = 4});
    make_los_board({.columns = 10, .rows = 10, .terrains = 4});
    los_elevation_text = "5 meters";
    // Hex size 0 with no units, so the settings form opens showing "0" in hex_size_text.
    los_hex_size = 0;
    los_hex_size_units = WString();
    game_changed = 0;
    use_elevations = 0;
  }

  void run_settings(std::function<void(FormDriver&)> script) {
    run_scripted<los_settings_form>("los_settings_form", std::move(script));
  }
  void run_terrain_values(std::function<void(FormDriver&)> script) {
    run_scripted<los_terrain_vals_form>("los_terrain_vals_form", std::move(script));
  }

  // The game written into its bytes and read back onto the same board.
  static void save_and_reload() {
    // A round trip through the file bytes. Decoding uses terrain_symbol_count, so the terrain
    // records read back match the board's.
    const std::string bytes = game_file_bytes(current_game());
    saved_game_contents contents;
    std::vector<game_read_report> reports;
    ASSERT_EQ(decode_game_file(bytes, terrain_symbol_count, contents, reports), game_read_outcome::read);
    // Cleared before the install, so the values checked afterwards come from the file and not from
    // what stayed in memory.
    reset_line_of_sight_data();
    install_game(std::move(contents));
  }
};

// ---- settings ---------------------------------------------------------------------------

// The lines of text a label shows: the bands of pixel rows holding any dark pixel.
int text_lines_shown(const ControlDriver& label) {
  // A control without a widget counts as showing no lines.
  QWidget* widget = qt_widget(*label.control());
  if (!widget) return 0;
  const QImage shot = widget->grab().toImage();
  int lines = 0;
  bool in_line = false;
  for (int y = 0; y < shot.height(); ++y) {
    bool dark = false;
    // A pixel is dark when its grey level is below 96. The row scan stops at the first dark pixel.
    for (int x = 0; x < shot.width() && !dark; ++x) dark = qGray(shot.pixel(x, y)) < 96;
    // A line is counted at each change from a light row to a dark one. For example, dark rows 3 to
    // 10 and 15 to 22 give 2; two lines with no light row between them would count as one.
    if (dark && !in_line) ++lines;
    in_line = dark;
  }
  return lines;
}

TEST_F(LosFormsTest, TheCliffLabelBreaksAfterItsFirstClause) {
  run_settings([](FormDriver& f) {
    // The run of blanks moves the rest onto a second line.
    EXPECT_EQ(f["label_7"].text(), "Cliff Elevation    (changes of this amount or                                       "
                                   "greater are not smoothed)");
    EXPECT_EQ(text_lines_shown(f["label_7"]), 2);
    // Saved so the broken label can be looked at.
    save_form_picture(f.form(), "los_settings_form-cliff");
    f["cancel"].click();
  });
}

// A range of -1 and a range of 0 both show as "Unlimited", and both leave the up-down at 0.
TEST_F(LosFormsTest, SettingsShowUnlimitedForNoRangeAndForZero) {
  los_max_range = -1;
  run_settings([](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Set LOS Characteristics");
    EXPECT_EQ(f["range"].text(), "Unlimited");
    EXPECT_EQ(f["range_ud"].position(), 0);
    // Stepping 2 up from 0 shows "2"; stepping 2 down brings the position back to 0, which shows
    // as "Unlimited".
    f["range_ud"].step(2);
    EXPECT_EQ(f["range"].text(), "2");
    f["range_ud"].step(-2);
    EXPECT_EQ(f["range"].text(), "Unlimited") << "the up-down moved to 0";
    f["range_ud"].step(1);
    // The step leaves "1"; the backspace erases it and the typed 0 turns the box back to
    // "Unlimited", with the up-down at 0.
    f["range"].type("\b0");
    EXPECT_EQ(f["range"].text(), "Unlimited") << "0 typed";
    EXPECT_EQ(f["range_ud"].position(), 0);
    f["cancel"].click();
  });
  // Cancel leaves the game unchanged.
  EXPECT_EQ(game_changed, 0);

  los_max_range = 7;
  run_settings([](FormDriver& f) {
    EXPECT_EQ(f["range"].text(), "7");
    EXPECT_EQ(f["range_ud"].position(), 7);
    f["cancel"].click();
  });
}

TEST_F(LosFormsTest, SettingsOkStoresWhatTheBoxesHold) {
  los_max_range = 12;
  run_settings([](FormDriver& f) {
    EXPECT_EQ(f["points_to_block_text"].text(), "100");
    EXPECT_EQ(f["cliff_text"].text(), "2");
    EXPECT_EQ(f["hex_size_text"].text(), "0");
    EXPECT_EQ(f["elev_text"].text(), "5 meters");
    EXPECT_TRUE(f["degrade"].checked());
    EXPECT_TRUE(f["smoothing"].checked());
    // Three backspaces erase "100" and 0 is typed, yet the check below expects 1, so OK does not
    // store a points-to-block of 0.
    f["points_to_block_text"].type("\b\b\b0");
    // 12 steps down from 12 reach position 0, which is stored as -1.
    f["range_ud"].step(-12);
    // The backspace erases "0"; of "12abc" only 12 reaches los_hex_size.
    f["hex_size_text"].type("\b12abc");
    // The units box starts empty, so these 10 characters are its whole text, just within what the
    // box takes.
    f["hex_units_text"].type("kilometres");  // exactly 10
    // Eight backspaces erase "5 meters", and all 20 digits are kept.
    f["elev_text"].type("\b\b\b\b\b\b\b\b12345678901234567890");
    f["degrade"].toggle();
    f["smoothing"].toggle();
    // The cliff goes from 2 up 3 steps to 5.
    f["cliff_ud"].step(3);
    f["ok"].click();
  });
  EXPECT_EQ(game_changed, 1);
  const auto check = [] {
    EXPECT_EQ(los_points_to_block, 1);
    EXPECT_EQ(los_max_range, -1);
    EXPECT_EQ(los_hex_size, 12);
    EXPECT_EQ(los_hex_size_units, "kilometres");
    EXPECT_EQ(los_elevation_text, "12345678901234567890");
    EXPECT_EQ(los_degrade_for_range, 0);
    EXPECT_EQ(los_smoothing, 0);
    EXPECT_EQ(los_cliff_elevation, 5);
  };
  check();
  // The same check before and after the round trip shows each value is both stored and saved.
  save_and_reload();
  check();
  run_settings([](FormDriver& f) {
    EXPECT_EQ(f["range"].text(), "Unlimited");
    EXPECT_EQ(f["points_to_block_text"].text(), "1");
    EXPECT_EQ(f["hex_size_text"].text(), "12");
    f["cancel"].click();
  });
}

TEST_F(LosFormsTest, SettingsRefuseAHexSizeTheGameCannotHold) {
  los_hex_size = 300;
  run_settings([this](FormDriver& f) {
    // Three backspaces erase "300".
    f["hex_size_text"].type("\b\b\b62500");
    // The answer is registered before the click that raises the box, and it is matched by the
    // box's title.
    seam.answer(WMessageBox::IdOK, "Execution message:");
    f["ok"].click();
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].text, "The Hex Size can be at most 62499.");
    // After the refusal the form stays open, so the value can be corrected and OK pressed again.
    EXPECT_TRUE(f.form().is_open());
    // Five backspaces clear the five digits of 62500.
    f["hex_size_text"].type("\b\b\b\b\b62499");
    f["ok"].click();
  });
  EXPECT_EQ(los_hex_size, 62499);
  save_and_reload();
  EXPECT_EQ(los_hex_size, 62499);
}

TEST_F(LosFormsTest, SettingsCutALongerUnitsText) {
  los_hex_size_units = "centimetres!";  // set by code: longer than the box takes
  run_settings([](FormDriver& f) { f["ok"].click(); });
  // "centimetres!" has 12 characters and OK keeps the first 10.
  EXPECT_EQ(los_hex_size_units, "centimetre");
}

// ---- terrain values ---------------------------------------------------------------------

TEST_F(LosFormsTest, TerrainValuesIgnoreEditsInTheFirstHalfSecond) {
  // Terrain 1 gets block points 20 and height 3, with the default shares of 30 and 60.
  set_terrain_values(1, 20, 3);
  run_terrain_values([this](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Set Terrain LOS Values");
    EXPECT_EQ(f["terrain_box"].rows(), 4);
    EXPECT_EQ(f["block_label"].text(), "Block Points   (100 points block LOS.)");
    EXPECT_EQ(f["label_5"].text(), "Note: Each elevation level represents 5 meters");
    // The button is off at the first terrain; from terrain 1 it goes back to terrain 0.
    EXPECT_FALSE(f["last"].enabled());
    // These edits on terrain 0 come before 500 ms have passed: they stay in the boxes but mark
    // nothing, so neither reset button turns on.
    f["blockpts_text"].type("5");
    f["agl_ud"].step(1);
    EXPECT_FALSE(f["reset"].enabled());
    EXPECT_FALSE(f["reset_all"].enabled());
    // At 499 ms an edit still marks nothing; one more millisecond reaches the 500 after which
    // edits count.
    seam.advance_ms(499);
    f["gl_text"].type("1");
    EXPECT_FALSE(f["reset"].enabled());
    seam.advance_ms(1);
    f["next"].click();
    EXPECT_EQ(f["agl_text"].text(), "3");
    EXPECT_EQ(f["blockpts_text"].text(), "20");
    EXPECT_FALSE(f["reset"].enabled());
    f["spot_percent_ud"].step(1);
    // One step moves the share by 5, from 30 to 35, and marks terrain 1.
    EXPECT_EQ(f["spot_percent_text"].text(), "35");
    EXPECT_TRUE(f["reset"].enabled());
    EXPECT_TRUE(f["reset_all"].enabled());
    f["last"].click();
    EXPECT_EQ(f["blockpts_text"].text(), "5") << "typed early, still in the box";
    // Only terrain 1 is marked, so Reset All stays on while Reset is off for terrain 0.
    EXPECT_FALSE(f["reset"].enabled()) << "terrain 0 was never marked";
    EXPECT_TRUE(f["reset_all"].enabled());
    f["cancel"].click();
  });
  // Cancel leaves the stored share at 30 and does not touch use_elevations.
  EXPECT_EQ(los_terrain_array[1].spotting_percent, 30) << "Cancel drops the working copy";
  EXPECT_EQ(use_elevations, 0);

  // Opened again: nothing marked.
  run_terrain_values([this](FormDriver& f) {
    seam.advance_ms(500);
    EXPECT_FALSE(f["reset"].enabled());
    EXPECT_FALSE(f["reset_all"].enabled());
    f["cancel"].click();
  });
}

// OK with nothing edited raises no box, turns on use_elevations and marks the game changed.
// Terrain elevations stay off and the block points stay as they were.
TEST_F(LosFormsTest, TerrainValuesOkUnchangedSetsUseElevationsWithoutAQuestion) {
  const std::vector<los_terrain_struct> before = los_terrain_array;
  run_terrain_values([](FormDriver& f) { f["ok"].click(); });
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(use_elevations, 1);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(use_terrain_elevations, 0);
  ASSERT_EQ(los_terrain_array.size(), before.size());
  for (std::size_t t = 0; t < before.size(); ++t) EXPECT_EQ(los_terrain_array[t].block_points, before[t].block_points);
}

TEST_F(LosFormsTest, TerrainGroundLevelsAskBeforeReplacingTheMapElevations) {
  // Cell (3, 3) stands at map level 4, so the replacement by terrain elevations can be seen there.
  set_elevation(3, 3, 4);
  run_terrain_values([this](FormDriver& f) {
    seam.advance_ms(500);
    // Terrain 0's ground level goes from 0 to 2, which triggers the question on OK.
    f["gl_ud"].step(2);
    seam.answer(WMessageBox::IdCancel, "Replace Map Elevations with Terrain?");
    f["ok"].click();
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].text,
              "One or more terrain types was given a base elevation greater then zero.  \n\rIf you click OK to "
              "continue, terrain elevations will replace any elevations \n\rentered as part of the map. \n\r\n\rContinue?");
    // Cancel in the question keeps the form open with the edit still in its box.
    EXPECT_TRUE(f.form().is_open());
    EXPECT_EQ(f["gl_text"].text(), "2");
    seam.answer(WMessageBox::IdOK, "Replace Map Elevations with Terrain?");
    f["ok"].click();
  });
  EXPECT_EQ(los_terrain_array[0].ground_level, 2);
  EXPECT_EQ(use_terrain_elevations, 1);
  EXPECT_EQ(use_elevations, 1);
  // Terrain 0 covers the board: every cell now stands at level 2.
  EXPECT_EQ(ground_elevation(cell_at(3, 3)), 2);
  // Once in use, no further question.
  seam.boxes();
  const std::size_t asked = seam.boxes().size();
  run_terrain_values([](FormDriver& f) { f["ok"].click(); });
  EXPECT_EQ(seam.boxes().size(), asked);
}

TEST_F(LosFormsTest, TerrainHeightZeroGreysTheColour) {
  set_terrain_values(0, 10, 2);
  // A colour set directly, so that the frame's middle pixel can be compared with it.
  los_terrain_array[0].color[0] = 200;
  los_terrain_array[0].color[1] = 10;
  los_terrain_array[0].color[2] = 30;
  run_terrain_values([this](FormDriver& f) {
    // Delivers the window events so the frames are painted before they are read.
    deliver_window_events();
    EXPECT_TRUE(f["change_color"].enabled());
    EXPECT_EQ(f["groupb_4"].control()->fore_color(), black);
    WBitmap colour = surface_copy(*f["color_frame"].control());
    ASSERT_FALSE(colour.empty());
    EXPECT_EQ(pixel(colour, colour.width() / 2, colour.height() / 2), WColor(200, 10, 30));
    save_form_picture(f.form(), "los_terrain_vals_form-height-2");
    seam.advance_ms(500);
    // After the 500 ms, the backspace erases "2" and 0 is typed; height 0 greys the frame and the
    // group box and turns off the colour button.
    f["agl_text"].type("\b0");
    EXPECT_FALSE(f["change_color"].enabled());
    EXPECT_EQ(f["groupb_4"].control()->fore_color(), grey);
    colour = surface_copy(*f["color_frame"].control());
    EXPECT_EQ(pixel(colour, colour.width() / 2, colour.height() / 2), grey);
    // Height 1 turns the colour button back on.
    f["agl_ud"].step(1);
    EXPECT_TRUE(f["change_color"].enabled());
    // The colour is answered before the click that opens the dialog; only its blue part, 3, is
    // checked after OK.
    seam.answer_color(WColor(1, 2, 3));
    f["change_color"].click();
    ASSERT_EQ(seam.color_dialogs().size(), 1u);
    EXPECT_EQ(seam.color_dialogs()[0].title, "Select Color For LOS Display");
    f["ok"].click();
  });
  EXPECT_EQ(los_terrain_array[0].height_above_ground, 1);
  EXPECT_EQ(los_terrain_array[0].color[2], 3);
}

TEST_F(LosFormsTest, TerrainSymbolIsShownEnlargedOnItsBackground) {
  run_terrain_values([](FormDriver& f) {
    deliver_window_events();
    for (int terrain : {0, 1}) {
      SCOPED_TRACE(terrain);
      if (terrain == 1) f["next"].click();
      const WBitmap shown = surface_copy(*f["sym_frame"].control());
      ASSERT_FALSE(shown.empty());
      // The enlarged symbol fills the middle of the frame, while the corner shows the fixed
      // background colour.
      EXPECT_EQ(pixel(shown, shown.width() / 2, shown.height() / 2), fixture_terrain_color(terrain));
      EXPECT_EQ(pixel(shown, 1, 1), WColor(76, 181, 232));
    }
    f["cancel"].click();
  });
}

TEST_F(LosFormsTest, TerrainResetsAndTheSettingsButton) {
  run_terrain_values([this](FormDriver& f) {
    seam.advance_ms(500);
    // Two steps take the block points from 0 to 10, so one step adds 5.
    f["blockpts_ud"].step(2);
    EXPECT_EQ(f["blockpts_text"].text(), "10");
    f["reset"].click();
    EXPECT_EQ(f["blockpts_text"].text(), "0");
    EXPECT_FALSE(f["reset"].enabled());
    f["blockpts_ud"].step(1);
    // A Cancel answer to the verification leaves the one-step value of 5.
    seam.answer(WMessageBox::IdCancel, "Action Verification");
    f["reset_all"].click();
    EXPECT_EQ(f["blockpts_text"].text(), "5") << "Cancel changes nothing";
    seam.answer(WMessageBox::IdOK, "Action Verification");
    f["reset_all"].click();
    EXPECT_EQ(f["blockpts_text"].text(), "0");
    EXPECT_FALSE(f["reset_all"].enabled());

    // Registered before the click, this script runs on the settings form that edit_los opens.
    seam.on_form("los_settings_form", [](FormDriver& s) {
      s["points_to_block_text"].type("\b\b\b40");
      // Eight backspaces erase "5 meters".
      s["elev_text"].type("\b\b\b\b\b\b\b\b10 feet");
      s["ok"].click();
    });
    f["edit_los"].click();
    // The labels follow the new points and elevation text as soon as the settings form closes.
    EXPECT_EQ(f["block_label"].text(), "Block Points   (40 points block LOS.)");
    EXPECT_EQ(f["label_5"].text(), "Note: Each elevation level represents 10 feet");
    f["cancel"].click();
  });
  // The settings form's OK is kept even though the terrain form was cancelled.
  EXPECT_EQ(los_points_to_block, 40);
}

}  // namespace
