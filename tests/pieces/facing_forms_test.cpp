// The facing-set editor and the facing form of a piece, driven as a user drives them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/growth.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "pieces/facing.h"
#include "pieces/facing_options_form.h"
#include "pieces/set_unit_facing_form.h"
#include "platform/wcanvas.h"
#include "platform/wcombo.h"
#include "platform/wmessagebox.h"
#include "tests/pieces/facing_sets.h"
#include "tests/support/image_checks.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

// A game of the fixture symbol set (five unit symbols), a flat-topped board, classes
// Infantry (set 0), Armor (no set) and a free slot, and one piece of each class.
class FacingFormsTest : public UiTest {
 protected:
  // Sets up each test's data. Class 0's facing byte 1 names facing_set_array[0], because the byte
  // counts sets from one and 0 means none. The free slot and the end record give the editor's
  // apply-to-all case a record it must change and one it must skip.
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    loaded_symbol_set = make_fixture_symbol_set();
    set_standard_palette();
    form_back_color = WColor(200, 200, 200);
    grid_type = grid_hex_columns;
    map_columns = 4;
    map_rows = 3;
    hex_count = 12;
    class_array.assign(4, class_struct{});
    class_array[0].symbol = 0;
    class_array[0].facing_set = 1;
    class_array[1].symbol = 1;
    class_array[2].symbol = class_free;
    class_array[3].symbol = class_end;
    // The zero record after the two sets ends the list, so facing_set_count() gives 2. Arrows has
    // fill 12, outline 0 and sizes 3, 6, 9. Bars has fill 16, outline 14 and sizes 2, 4, 6; the
    // editor tests read these values back.
    facing_set_array = {make_set("Arrows", facing_both, mark_offset_arrow, 12, 0, {3, 6, 9}),
                        make_set("Bars", facing_sides, mark_piece_edge, 16, 14, {2, 4, 6}), facing_set_struct{}};
    piece_array.assign(3, piece_struct{});
    piece_array[0].class_index = 0;
    piece_array[1].class_index = 1;
    piece_array[0].location = piece_array[1].location = location_free;
    piece_array[2].location = location_end;
    piece_count = 2;
    // Cleared here so each test can see whether a form's OK set it.
    game_changed = 0;
  }
  // refuse_allocation is reset first so that a test that refuses memory cannot make the next
  // test's additions fail.
  void TearDown() override {
    refuse_allocation = nullptr;
    reset_game_data();
    loaded_symbol_set = symbol_set_state{};
    form_back_color = WColor();
    UiTest::TearDown();
  }

  // The script is registered under the form's name before create_form. The tests check the stored
  // values straight after this returns, so the script has run and the form has closed by then.
  void run_editor(HeadlessDriver::FormScript script) {
    seam.on_form("facing_options_form", std::move(script));
    facing_options_form editor;
    editor.create_form(nullptr);
  }
  void run_facing_form(int piece, HeadlessDriver::FormScript script) {
    seam.on_form("set_unit_facing_form", std::move(script));
    // The form reads the piece index from dialog_result, so it must be set before create_form.
    dialog_result = piece;
    set_unit_facing_form form;
    form.create_form(nullptr);
  }
  // type() adds to the text already in the box (elsewhere, typing "0" after "3" gives 30), so the
  // combo is emptied first to make the name exactly `name`.
  static void type_name(FormDriver& f, const std::string& name) {
    static_cast<WComboBox*>(f["set_name"].control())->set_text("");
    f["set_name"].type(name);
  }
  // Captions of the message boxes the seam recorded, in the order they were shown.
  std::vector<std::string> box_captions() const {
    std::vector<std::string> out;
    for (const BoxRecord& b : seam.boxes()) out.push_back(b.caption.to_utf8());
    return out;
  }
};

// ---- the facing form of a piece --------------------------------------------------------

struct facing_click {
  // A grid type and a set direction, a point on the 200 by 200 picture, and the facing code OK
  // must store.
  int grid, direction;
  WPoint at;
  int stored;
};

// Each grid and direction: a click chooses the code OK stores.
TEST_F(FacingFormsTest, AClickOnThePictureChoosesTheFacingOKStores) {
  // The centre is (100, 100) and y grows downward. For example (151, 39) is 51 right and 61 up, so
  // atan2(61, 51) is about 50 degrees, which picks vertex 20 for a Side + Vertex set.
  const facing_click clicks[] = {
      {grid_hex_columns, facing_both, {100, 100}, 0},   // the centre box: none
      {grid_hex_columns, facing_both, {114, 21}, 10},   // 80 degrees: the north side
      {grid_hex_columns, facing_both, {151, 39}, 20},   // 50 degrees: the north-east vertex
      {grid_hex_columns, facing_sides, {199, 100}, 11}, // on the axes
      {grid_hex_columns, facing_sides, {100, 0}, 10},
      {grid_hex_columns, facing_sides, {0, 100}, 15},
      {grid_hex_columns, facing_sides, {100, 199}, 13},
      {grid_hex_columns, facing_vertices, {30, 150}, 23},
      {grid_hex_rows, facing_sides, {60, 160}, 33},
      {grid_hex_rows, facing_vertices, {100, 10}, 40},
      {grid_hex_rows, facing_both, {180, 60}, 41},
      {grid_squares, facing_sides, {20, 100}, 4},
      {grid_squares, facing_vertices, {190, 190}, 6},
      {grid_squares, facing_both, {170, 30}, 5},
  };
  for (const facing_click& c : clicks) {
    grid_type = static_cast<std::uint8_t>(c.grid);
    facing_set_array[0].direction = static_cast<std::uint8_t>(c.direction);
    // 99 is no facing code, so every case, the centre box's 0 included, is a change that OK must
    // store and mark.
    piece_array[0].facing = 99;  // no facing: shown as none
    game_changed = 0;
    // OK starts enabled because class 0 has a set.
    run_facing_form(0, [&](FormDriver& f) {
      EXPECT_TRUE(f["ok"].enabled());
      f["frame_1"].mouse_down(c.at);
      f["ok"].click();
    });
    const std::string what = "grid " + std::to_string(c.grid) + ", direction " + std::to_string(c.direction) +
                             ", (" + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ")";
    EXPECT_EQ(piece_array[0].facing, c.stored) << what;
    EXPECT_EQ(game_changed, 1) << what;
  }
}

TEST_F(FacingFormsTest, ShowsTheStyleAndTheFacingItOpenedWith) {
  // 24 is labelled "*W " in the label table.
  piece_array[0].facing = 24;
  run_facing_form(0, [&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Set Piece Facing");
    EXPECT_EQ(f["label_2"].text(), "Facing Style:\n\rSide + Vertex");
    EXPECT_EQ(f["label_3"].text(), "Current Facing:\n\r*W ");
    EXPECT_EQ(f["label_1"].text(), "Click on new facing direction:");
    const WBitmap picture = surface_copy(*f["frame_1"].control());
    ASSERT_EQ(picture.size(), (WSize{200, 200}));
    const palette_entry back = game_palette[9], cell = game_palette[11];
    EXPECT_EQ(pixel(picture, 20, 190), WColor(back.red, back.green, back.blue));
    EXPECT_EQ(pixel(picture, 100, 60), WColor(cell.red, cell.green, cell.blue));
    EXPECT_EQ(pixel(picture, 0, 0), WColor(255, 255, 255));
    // The current facing's label in yellow, the others in olive.
    EXPECT_GT(count(picture, {15, 95, 30, 16}, WColor(255, 255, 0)), 0);
    EXPECT_EQ(count(picture, {95, 25, 20, 16}, WColor(255, 255, 0)), 0);
    EXPECT_GT(count(picture, {95, 25, 20, 16}, WColor(128, 128, 0)), 0);
    save_form_picture(f.form(), "SetPieceFacing");
    // The label of the facing at opening stays while the user clicks.
    f["frame_1"].mouse_down({100, 10});
    EXPECT_EQ(f["label_3"].text(), "Current Facing:\n\r*W ");
    const WBitmap after = surface_copy(*f["frame_1"].control());
    EXPECT_GT(count(after, {95, 25, 20, 16}, WColor(255, 255, 0)), 0);
    EXPECT_EQ(count(after, {15, 95, 30, 16}, WColor(255, 255, 0)), 0);
    // cb_1 is Cancel.
    f["cb_1"].click();
  });
  EXPECT_EQ(piece_array[0].facing, 24) << "Cancel stores nothing";
  EXPECT_EQ(game_changed, 0);
}

// A class without a set, or with a byte naming a set the game does not have.
TEST_F(FacingFormsTest, AClassWithoutASetIsUndefined) {
  // Byte 0 names no set. Byte 3 would be the third record, which is the end record. Byte 200 lies
  // far past the array. All three must be treated alike.
  for (std::uint8_t byte : {0, 3, 200}) {
    class_array[1].facing_set = byte;
    piece_array[1].facing = 9;
    run_facing_form(1, [&](FormDriver& f) {
      EXPECT_EQ(f["label_2"].text(), "Facing Style:\n\rUNDEFINED");
      EXPECT_EQ(f["label_3"].text(), "Current Facing:\n\rNone");
      EXPECT_FALSE(f["ok"].enabled());
      EXPECT_TRUE(f["ok"].visible()) << "greyed, not gone";
      // With OK greyed, Cancel becomes the default button.
      EXPECT_EQ(f.form().default_button(), static_cast<WCommandButton*>(f["cb_1"].control()));
      const WBitmap before = surface_copy(*f["frame_1"].control());
      f["frame_1"].mouse_down({100, 10});
      // The click neither changes the current facing nor redraws the picture.
      EXPECT_EQ(static_cast<set_unit_facing_form&>(f.form()).current_facing(), 9);
      EXPECT_TRUE(region_equals(surface_copy(*f["frame_1"].control()), {0, 0, 200, 200}, before, {0, 0}));
      f["cb_1"].click();
    });
    EXPECT_EQ(piece_array[1].facing, 9);
  }
}

TEST_F(FacingFormsTest, OKWithoutAChangeLeavesTheGameUnchanged) {
  piece_array[0].facing = 12;
  // The facing stored equals the one opened with, so game_changed stays 0.
  run_facing_form(0, [&](FormDriver& f) { f["ok"].click(); });
  EXPECT_EQ(piece_array[0].facing, 12);
  EXPECT_EQ(game_changed, 0);
}

// ---- the facing-set editor -------------------------------------------------------------

TEST_F(FacingFormsTest, WithoutSetsTheEditorOpensOnTheDefaults) {
  // An empty array stands for a game that never had sets.
  facing_set_array.clear();
  run_editor([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Facing Styles");
    EXPECT_EQ(f["set_name"].text(), "Default");
    EXPECT_EQ(f["set_name"].rows(), 0);
    EXPECT_TRUE(f["hexside_b"].checked());
    EXPECT_TRUE(f["edge_b"].checked());
    EXPECT_EQ(f["combo_1"].text(), "Yellow");
    EXPECT_EQ(f["combo_2"].text(), "Red");
    EXPECT_EQ(f["z1_text"].text(), "0");
    EXPECT_EQ(f["z2_text"].text(), "4");
    EXPECT_EQ(f["z3_text"].text(), "8");
    EXPECT_FALSE(f["checkbox_1"].checked());
    // 17 rows, one for each facing colour number 0 to 16; number 17 already maps to no colour.
    EXPECT_EQ(f["combo_1"].rows(), 17);
    // Size 0 draws no sample; 4 and 8 draw a yellow bar outlined in red.
    EXPECT_EQ(count(surface_copy(*f["frame_2"].control()), {0, 0, 200, 200}, WColor(255, 255, 0)), 0);
    EXPECT_GT(count(surface_copy(*f["frame_3"].control()), {0, 0, 200, 200}, WColor(255, 255, 0)), 0);
    EXPECT_GT(count(surface_copy(*f["frame_4"].control()), {0, 0, 200, 200}, WColor(255, 0, 0)), 0);
    save_form_picture(f.form(), "FacingStyles-defaults");
    // cb_4 is Exit: it closes without writing, so the empty array stays empty.
    f["cb_4"].click();
  });
  EXPECT_EQ(facing_set_count(), 0);
  EXPECT_EQ(game_changed, 0);
}

TEST_F(FacingFormsTest, WithSetsTheEditorOpensOnTheFirst) {
  run_editor([&](FormDriver& f) {
    EXPECT_EQ(f["set_name"].rows(), 2);
    EXPECT_EQ(f["set_name"].text(), "Arrows");
    EXPECT_TRUE(f["both_b"].checked());
    EXPECT_FALSE(f["hexside_b"].checked());
    EXPECT_TRUE(f["offset_b"].checked());
    // Palette entry 12 appears as Blue and entry 0 as Black; sizes 3 and 9 fill the first and
    // third boxes.
    EXPECT_EQ(f["combo_1"].text(), "Blue");
    EXPECT_EQ(f["combo_2"].text(), "Black");
    EXPECT_EQ(f["z1_text"].text(), "3");
    EXPECT_EQ(f["z3_text"].text(), "9");
    // Another row loads its set.
    f["set_name"].pick_item(1);
    EXPECT_TRUE(f["hexside_b"].checked());
    EXPECT_TRUE(f["edge_b"].checked());
    EXPECT_EQ(f["combo_1"].text(), "Red");
    EXPECT_EQ(f["combo_2"].text(), "White");
    EXPECT_EQ(f["z2_text"].text(), "4");
    // Restore Defaults, then Exit: nothing stored.
    f["cb_3"].click();
    EXPECT_EQ(f["set_name"].text(), "Default");
    EXPECT_EQ(f["combo_1"].text(), "Yellow");
    EXPECT_EQ(f["z3_text"].text(), "8");
    f["cb_4"].click();
  });
  EXPECT_EQ(facing_set_name(facing_set_array[1]), "Bars");
  EXPECT_EQ(facing_set_array[1].fill_color, 16);
  EXPECT_EQ(game_changed, 0);
}

// The form opens on Arrows, so OK names an existing set and asks first. The whole records, name
// padding included, come back byte for byte, yet game_changed is still set.
TEST_F(FacingFormsTest, OKWithoutChangesWritesTheSameValuesAfterTheQuestion) {
  const std::vector<facing_set_struct> before = facing_set_array;
  seam.answer(OK, WString("Confirm Change"));
  run_editor([&](FormDriver& f) { f["ok"].click(); });
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Confirm changing this existing facing style's values?");
  ASSERT_EQ(facing_set_array.size(), before.size());
  EXPECT_EQ(std::memcmp(facing_set_array.data(), before.data(), before.size() * sizeof(facing_set_struct)), 0);
  EXPECT_EQ(game_changed, 1);
}

TEST_F(FacingFormsTest, CancelInTheOverwriteQuestionClosesWritingNothing) {
  seam.answer(Cancel, WString("Confirm Change"));
  run_editor([&](FormDriver& f) {
    // Typing "0" after "3" makes the size 30. Cancel in the question then closes the form, leaving
    // the old size 3.
    f["z1_text"].type("0");  // 30
    f["ok"].click();
    EXPECT_FALSE(f.form().is_open());
  });
  EXPECT_EQ(facing_set_array[0].mark_size[0], 3);
  EXPECT_EQ(game_changed, 0);
}

// The first cb_2 click (Add As New) adds Triangles as a third set without a question. The second
// click finds the name and asks to overwrite, so only the vertex direction changes. Orange is
// palette 27, and step 3 from the default 4 gives 7.
TEST_F(FacingFormsTest, AddAsNewTwiceAddsOnceThenAsksToOverwrite) {
  seam.answer(OK, WString("Confirm Change"));
  run_editor([&](FormDriver& f) {
    f["cb_3"].click();
    type_name(f, "Triangles");
    f["hexedge_b"].pick();
    f["combo_1"].pick_item(13);  // Orange
    f["updown_2"].step(3);
    f["cb_2"].click();
    EXPECT_TRUE(f.form().is_open());
    EXPECT_EQ(f["set_name"].rows(), 3);
    EXPECT_EQ(f["set_name"].row(2), "Triangles");
    EXPECT_TRUE(seam.boxes().empty());
    f["vertex_b"].pick();
    f["cb_2"].click();
    EXPECT_EQ(f["set_name"].rows(), 3);
    f["cb_4"].click();
  });
  EXPECT_EQ(box_captions(), (std::vector<std::string>{"Confirm Change"}));
  ASSERT_EQ(facing_set_count(), 3);
  const facing_set_struct& s = facing_set_array[2];
  EXPECT_EQ(facing_set_name(s), "Triangles");
  EXPECT_EQ(s.direction, facing_vertices);
  EXPECT_EQ(s.display_style, mark_hex_edge);
  EXPECT_EQ(s.fill_color, 27);
  EXPECT_EQ(s.outline_color, 16);
  EXPECT_EQ(s.mark_size[0], 0);
  EXPECT_EQ(s.mark_size[1], 7);
  EXPECT_EQ(s.mark_size[2], 8);
  // The fourth record is the new end record.
  EXPECT_EQ(facing_set_array[3].direction, 0);
  EXPECT_EQ(game_changed, 1);
}

// The 25 characters fill the name field with no terminating zero, and the lookup must still match
// them.
TEST_F(FacingFormsTest, AFullNameOf25CharactersIsStoredWithoutZeroAndFound) {
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  seam.answer(OK, WString("Confirm Change"));
  run_editor([&](FormDriver& f) {
    // The box keeps the first 25 characters, so this adds the name; the second entry of the same
    // 25 characters then finds it and asks.
    type_name(f, name + "Z");  // the box takes 25
    f["cb_2"].click();
    type_name(f, name);
    f["cb_2"].click();
    f["cb_4"].click();
  });
  EXPECT_EQ(box_captions(), (std::vector<std::string>{"Confirm Change"}));
  ASSERT_EQ(facing_set_count(), 3);
  EXPECT_EQ(std::string(facing_set_array[2].name, 25), name);
  // A new set takes its fields from the form, which opened on Arrows.
  EXPECT_EQ(facing_set_array[2].direction, facing_both);  // as the first set the form opened on
}

TEST_F(FacingFormsTest, The251stSetIsRefusedAndThe250thAccepted) {
  // 249 sets plus the end record leave room for exactly one more.
  facing_set_array.assign(249, make_set("Set", 1, 1, 0, 0, {1, 1, 1}));
  facing_set_array.push_back(facing_set_struct{});
  run_editor([&](FormDriver& f) {
    type_name(f, "Number 250");
    // The 250th set is added without a box and the form stays open.
    f["cb_2"].click();
    EXPECT_TRUE(f.form().is_open());
    f["cb_4"].click();
  });
  EXPECT_EQ(facing_set_count(), 250);
  EXPECT_TRUE(seam.boxes().empty());
  seam.answer(OK, WString("Limit Reached Error"));
  seam.answer(OK, WString("Operation Error"));
  run_editor([&](FormDriver& f) {
    type_name(f, "Number 251");
    // The 251st is refused: Limit Reached, then Operation Error, and the form closes.
    f["cb_2"].click();
    EXPECT_FALSE(f.form().is_open());
  });
  EXPECT_EQ(box_captions(), (std::vector<std::string>{"Limit Reached Error", "Operation Error"}));
  EXPECT_EQ(seam.boxes()[1].text, "Can't add a new facing definition.\n\rOperation aborted.");
  EXPECT_EQ(facing_set_count(), 250);
}

TEST_F(FacingFormsTest, MemoryRunningOutOnOKClosesWithBothBoxes) {
  // Refusing every size makes any growth of the array fail. OK with a new name must add a set, so
  // both boxes appear.
  refuse_allocation = [](std::size_t) { return true; };
  seam.answer(OK, WString("Memory Allocation Error"));
  seam.answer(OK, WString("Operation Error"));
  run_editor([&](FormDriver& f) {
    type_name(f, "New");
    f["ok"].click();
  });
  EXPECT_EQ(box_captions(), (std::vector<std::string>{"Memory Allocation Error", "Operation Error"}));
  EXPECT_EQ(facing_set_count(), 2);
}

// Two questions are answered: overwrite the set, then apply it to every class.
TEST_F(FacingFormsTest, ApplyToAllClassesGivesEveryClassRecordTheSet) {
  seam.answer(OK, WString("Confirm Change"));
  seam.answer(OK, WString("Confirm Change"));
  run_editor([&](FormDriver& f) {
    // Row 1 is Bars, so each class byte becomes 2, because bytes count from one.
    f["set_name"].pick_item(1);
    f["checkbox_1"].toggle();
    f["ok"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 2u);
  // The question text ends in two spaces.
  EXPECT_EQ(seam.boxes()[1].text, "Confirm changing all classes to use facing: Bars?  ");
  EXPECT_EQ(class_array[0].facing_set, 2);
  EXPECT_EQ(class_array[1].facing_set, 2);
  EXPECT_EQ(class_array[2].facing_set, 2) << "the free slot too";
  EXPECT_EQ(class_array[3].facing_set, 0) << "not the end record";

  // Cancel in the second question keeps the classes; the set is written all the same.
  seam.answer(OK, WString("Confirm Change"));
  // The form opens on Arrows (byte 1), so classes still at 2 show that the second Cancel changed
  // none.
  seam.answer(Cancel, WString("Confirm Change"));
  run_editor([&](FormDriver& f) {
    f["checkbox_1"].toggle();
    f["ok"].click();
  });
  EXPECT_EQ(class_array[0].facing_set, 2);
}

// Palette 200 and 201 match no colour, so both combos show Black, colour number 0. Only the
// outline is picked again, so the fill keeps 200 and Gray is stored as palette 1.
TEST_F(FacingFormsTest, APaletteIndexOutsideTheTableShowsBlackAndIsKept) {
  facing_set_array[0].fill_color = 200;
  facing_set_array[0].outline_color = 201;
  seam.answer(OK, WString("Confirm Change"));
  run_editor([&](FormDriver& f) {
    EXPECT_EQ(f["combo_1"].text(), "Black");
    EXPECT_EQ(f["combo_2"].text(), "Black");
    f["combo_2"].pick_item(6);  // Gray
    f["ok"].click();
  });
  EXPECT_EQ(facing_set_array[0].fill_color, 200);
  EXPECT_EQ(facing_set_array[0].outline_color, 1);
}

TEST_F(FacingFormsTest, SizesStayWithin0To40) {
  seam.answer(OK, WString("Confirm Change"));
  run_editor([&](FormDriver& f) {
    // 9 + 40 = 49 is held at 40.
    f["updown_3"].step(40);
    EXPECT_EQ(f["z3_text"].text(), "40");
    // 3 - 5 = -2 is held at 0.
    f["updown_1"].step(-5);
    EXPECT_EQ(f["z1_text"].text(), "0");
    // "5" after "6" makes 65, which is held at 40.
    f["z2_text"].type("5");  // 65
    EXPECT_EQ(f["z2_text"].text(), "40");
    f["ok"].click();
  });
  EXPECT_EQ(facing_set_array[0].mark_size[0], 0);
  EXPECT_EQ(facing_set_array[0].mark_size[1], 40);
  EXPECT_EQ(facing_set_array[0].mark_size[2], 40);
}

// Each size label gives that zoom level's cell size (16, 32 or 48) and the smallest and largest
// unit symbol side at that level; z3 uses zoom index 2.
TEST_F(FacingFormsTest, SizeLabelsGiveTheHexAndThePieceSymbols) {
  run_editor([&](FormDriver& f) {
    int smallest = 1000, largest = 0;
    for (int k = 0; k < 5; ++k)
      for (int side : {fixture_unit_width(k, 2), fixture_unit_height(k, 2)}) {
        smallest = std::min(smallest, side);
        largest = std::max(largest, side);
      }
    EXPECT_EQ(f["z3_sizes"].text(), WString::format("Hex:  48\n\rPiece: %d - %d", smallest, largest));
    EXPECT_TRUE(f["z1_sizes"].text().starts_with("Hex:  16\n\rPiece: "));
    f["cb_4"].click();
  });
  // Without piece symbols; and with a symbol of more than 99 pixels the parts join closer.
  loaded_symbol_set.units.clear();
  // The count in info is cleared along with the list, so the label shows "(None)".
  loaded_symbol_set.info[info_unit_count] = 0;
  run_editor([&](FormDriver& f) {
    EXPECT_EQ(f["z2_sizes"].text(), "Hex:  32\n\rPieces:  (None)");
    f["cb_4"].click();
  });
  loaded_symbol_set = make_fixture_symbol_set();
  // This makes symbol 0 120 pixels wide at zoom index 1, the z2 label's level.
  loaded_symbol_set.units[0].right[1] = loaded_symbol_set.units[0].left[1] + 119;
  run_editor([&](FormDriver& f) {
    EXPECT_TRUE(f["z2_sizes"].text().ends_with("-120")) << f["z2_sizes"].text().to_utf8();
    f["cb_4"].click();
  });
}

TEST_F(FacingFormsTest, TheDirectionPicturesTurnTheirButtonOn) {
  run_editor([&](FormDriver& f) {
    // A press on a direction picture checks its radio button and unchecks the others.
    f["pictb_1"].mouse_down({2, 2});
    EXPECT_TRUE(f["hexside_b"].checked());
    f["pictb_2"].mouse_down({2, 2});
    EXPECT_TRUE(f["vertex_b"].checked());
    EXPECT_FALSE(f["hexside_b"].checked());
    f["cb_4"].click();
  });
}

TEST_F(FacingFormsTest, AGameWithoutClassesClosesTheEditorAtOnce) {
  // With only the end record there is no class. The editor closes during create_form without a
  // box, so no script is registered.
  class_array = {class_struct{}};
  class_array[0].symbol = class_end;
  facing_options_form editor;
  editor.create_form(nullptr);
  EXPECT_FALSE(editor.is_open());
  EXPECT_TRUE(seam.boxes().empty());
}

}  // namespace
