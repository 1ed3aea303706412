// The form that chooses the summary's value slots: its labels, ticks and enabled boxes
// from the game, the masks OK stores, and Cancel.
#include "play/set_combat_sum_vals_form.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/game_data.h"
#include "data/preferences.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"

namespace {

// Fixture that gives each test a small game: a few named value slots, three class records and
// three piece records each ending in an end marker, and a cleared changed flag, so a test only
// sets the two masks before running the form.
class CombatValuesFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    // Clearing both name tables leaves every slot not named below empty, and the form shows an
    // empty name as "(Not Named)", as class slot 1 and piece slot 0 show in the first test.
    std::memset(class_value_names, 0, sizeof class_value_names);
    std::memset(piece_value_names, 0, sizeof piece_value_names);
    set_record_text(class_value_names[0], "Attack", 15);
    // The text is longer than the 15-character limit passed here, so only its first 15 characters
    // are stored and the box later reads "A name of fifte".
    set_record_text(class_value_names[2], "A name of fifteen", 15);
    set_record_text(piece_value_names[5], "Morale", 15);
    // A class with slot 0 a number and slot 1 a text; a free class with slot 2 a number.
    class_array.assign(3, class_struct{});
    class_array[0].symbol = 1;
    class_array[0].value_kinds[0] = value_kind_number;
    class_array[0].value_kinds[1] = value_kind_text;
    // The free class has a number in slot 2, yet class box 2 must stay disabled, so the form has
    // to skip free records when it looks for number slots.
    class_array[1].symbol = class_free;
    class_array[1].value_kinds[2] = value_kind_number;
    // The end marker is where the form's scan of the class records must stop.
    class_array[2].symbol = class_end;
    // A piece with slot 5 a number; a removed piece with slot 6 a number.
    piece_array.assign(3, piece_struct{});
    piece_array[0].location = 4;
    piece_array[0].value_kinds[5] = value_kind_number;
    // Like the free class, this removed piece's slot 6 number must not enable piece box 6; only
    // the live piece's slot 5 does.
    piece_array[1].location = location_free;
    piece_array[1].value_kinds[6] = value_kind_number;
    piece_array[2].location = location_end;
    // Counts the live piece and the removed one, the two records before the end marker.
    piece_count = 2;
    // Starts at 0 so each test can tell whether OK marked the game changed.
    game_changed = 0;
  }

  // The form with the script as the user.
  void run(std::function<void(FormDriver&, set_combat_sum_vals_form&)> script) {
    // The script runs while the form is open, and the form is cast from the driver so the script
    // can reach the class and piece box arrays.
    seam.on_form("set_combat_sum_vals_form", [script](FormDriver& f) {
      script(f, static_cast<set_combat_sum_vals_form&>(f.form()));
    });
    set_combat_sum_vals_form form;
    form.create_form(nullptr);
    // Fails the test if the registered script never ran, that is, if the form did not open.
    seam.check_all_used();
  }
};

TEST_F(CombatValuesFormTest, LabelsTicksAndEnabledBoxesComeFromTheGame) {
  // Both ticked class slots lie on disabled boxes, since only class slot 0 holds a number, which
  // is what the final mask check relies on.
  combat_class_value_mask = 0b10000010;  // slot 1 and slot 7, neither of them a number
  combat_piece_value_mask = 0b00100000;
  run([](FormDriver& f, set_combat_sum_vals_form& form) {
    EXPECT_EQ(f.caption(), "Set Combat Summay Values");
    EXPECT_EQ(f["groupb_1"].text(), " Class Values ");
    EXPECT_EQ(f["groupb_2"].text(), " Piece Values ");
    EXPECT_EQ(f["label_1"].text(), "Note:  If no values are checked, the Combat Summary will not be shown.");
    const auto classes = form.class_boxes();
    const auto pieces = form.piece_boxes();
    EXPECT_EQ(classes[0]->text(), "Attack");
    EXPECT_EQ(classes[1]->text(), "(Not Named)");
    EXPECT_EQ(classes[2]->text(), "A name of fifte") << "a name holds 15 characters";
    EXPECT_EQ(pieces[5]->text(), "Morale");
    EXPECT_EQ(pieces[0]->text(), "(Not Named)");
    // Only class slot 0 and piece slot 5 hold numbers on live records, so exactly those boxes are
    // enabled, while the ticks follow the masks bit by bit.
    for (int j = 0; j < 8; ++j) {
      EXPECT_EQ(classes[static_cast<std::size_t>(j)]->enabled(), j == 0) << "class slot " << j;
      EXPECT_EQ(pieces[static_cast<std::size_t>(j)]->enabled(), j == 5) << "piece slot " << j;
      EXPECT_EQ(classes[static_cast<std::size_t>(j)]->checked(), j == 1 || j == 7);
      EXPECT_EQ(pieces[static_cast<std::size_t>(j)]->checked(), j == 5);
    }
    save_form_picture(f.form(), "set_combat_sum_vals_form");
    f["ok_button"].click();
  });
  // OK with nothing toggled stores the same masks, keeping bits 1 and 7 even though the user
  // cannot tick those boxes, and leaves game_changed at 0.
  EXPECT_EQ(combat_class_value_mask, 0b10000010) << "disabled boxes keep and count their ticks";
  EXPECT_EQ(combat_piece_value_mask, 0b00100000);
  EXPECT_EQ(game_changed, 0) << "nothing changed";
}

TEST_F(CombatValuesFormTest, PieceSlotFiveAloneGivesMask32AndMarksTheGameChanged) {
  combat_class_value_mask = 1;
  combat_piece_value_mask = 0;
  run([](FormDriver& f, set_combat_sum_vals_form&) {
    // The expected masks show c1 toggles class bit 0 and u6 piece bit 5: the class mask goes from
    // 1 to 0 and the piece mask from 0 to 1 << 5 = 32.
    f["c1"].toggle();
    f["u6"].toggle();
    f["ok_button"].click();
  });
  EXPECT_EQ(combat_class_value_mask, 0);
  EXPECT_EQ(combat_piece_value_mask, 32);
  EXPECT_EQ(game_changed, 1) << "the masks are saved with the game";
}

TEST_F(CombatValuesFormTest, CancelKeepsTheMasks) {
  combat_class_value_mask = 1;
  combat_piece_value_mask = 32;
  run([](FormDriver& f, set_combat_sum_vals_form&) {
    f["c1"].toggle();
    f["u6"].toggle();
    // The same two toggles followed by Cancel must leave both masks and the changed flag as they
    // were.
    f["cancel_button"].click();
  });
  EXPECT_EQ(combat_class_value_mask, 1);
  EXPECT_EQ(combat_piece_value_mask, 32);
  EXPECT_EQ(game_changed, 0);
}

}  // namespace
