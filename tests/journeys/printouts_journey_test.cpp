// The printouts and the preferences played as a user keeps them: the forms' colour and the
// pictures folder set from the Preferences menu, the class list saved from the Printouts
// menu, the screen printed and saved there; at the next start the colour and the folder
// are still in effect.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/hex_geometry.h"
#include "cards/cards_services.h"
#include "data/card_pictures.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "demo/demo_board.h"
#include "extras/print_state.h"
#include "platform/wapp.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;
namespace MB = WMessageBox;

constexpr int screen_item = 1107, pieces_item = 1110, classes_item = 1111, color_item = 1151, folders_item = 1153;
constexpr int log_in_item = 1081, hands_item = 1134;
constexpr int blue = 0, red = 1;

class PrintoutsJourney : public DemoJourney {
 protected:
  void TearDown() override {
    reset_print_state();
    DemoJourney::TearDown();
  }
};

TEST_F(PrintoutsJourney, PreferencesSetFromTheMenuLastAndTheListsAndScreenComeOut) {
  const fs::path pictures = home / "My Pictures";
  fs::create_directories(pictures);
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);

    // A new colour for the forms, and the pictures folder typed in.
    seam.answer_color(WColor(250, 240, 200));
    seam.on_form("set_form_back_color_form", [](FormDriver& f) {
      f["cb_2"].click();
      f["ok"].click();
    });
    FormDriver(form).menu_item(color_item).click();
    seam.on_form("set_default_dirs_form", [&](FormDriver& f) {
      EXPECT_EQ(f.form().back_color(), WColor(250, 240, 200));  // a form opened afterwards
      f["textb_1"].control()->set_text(path_of(pictures).text());
      f["textb_5"].control()->set_focus();  // leaving the box ends the folder with "/"
      // The program's own first folders are folders that exist (the sounds folder beside
      // the program's folder is not there: none): OK questions none of them.
      seam.answer(MB::IdOK, "Action Complete");
      f["ok"].click();
    });
    FormDriver(form).menu_item(folders_item).click();
    for (const auto& box : seam.boxes()) EXPECT_NE(box.caption, "Path Does not exist") << box.text;

    // The class list saved as text beside the game.
    seam.answer_print({1, 1, 1, true});
    seam.answer_file(path_of(saved_games / "Class List.TXT").text());
    FormDriver(form).menu_item(classes_item).click();
    const std::string list = read_bytes(saved_games / "Class List.TXT");
    EXPECT_TRUE(list.starts_with("Game: DEMO\r\nCurrently Defined Piece Classes\r\n")) << list.substr(0, 80);

    // The screen printed on one page, then saved into the pictures folder.
    seam.on_form("print_screen_attributes", [](FormDriver& f) { f["ok"].click(); });
    seam.answer_print({1, 1, 1, false});
    FormDriver(form).menu_item(screen_item).click();
    ASSERT_EQ(seam.printed().size(), 1u);
    EXPECT_EQ(seam.print_dialogs().back().max_page, 1);
    seam.on_form("print_screen_attributes", [](FormDriver& f) { f["ok"].click(); });
    seam.answer_print({1, 1, 1, true});
    seam.answer_file(path_of(pictures / "caston").text());
    seam.answer(MB::IdOK, "File Saved");
    FormDriver(form).menu_item(screen_item).click();
    EXPECT_EQ(seam.file_dialogs().back().start_folder, path_of(pictures).text() + "/");
    EXPECT_TRUE(read_bytes(pictures / "caston.BMP").starts_with("BM"));
    exit_program(form);
  });

  // The next start reads both back.
  form_back_color = WColor();
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    EXPECT_EQ(form_back_color, WColor(250, 240, 200));
    EXPECT_EQ(default_paths.pictures_folder.text(), path_of(pictures).text() + "/");
    exit_program(form);
  });
}

// Blue plays a card of his hand face down onto the map; Red, logged on after him, saves
// the piece list: the card is listed by the back the map shows, not by its face.
TEST_F(PrintoutsJourney, ACardPlayedFaceDownIsListedByItsBack) {
  write_army_set(11);
  const std::int32_t cell = demo_cell(6, 5);
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, blue);
    ASSERT_NO_FATAL_FAILURE(make_army_deck(form));
    seam.on_form("hands_form", [&](FormDriver& hands) {
      seam.on_form("set_hand_owning_player_form", [](FormDriver& f) {
        f["combo_1"].pick_item(2 + blue);
        f["ok"].click();
      });
      hands["cb_2"].click();
      hands["cb_3"].click();  // Open All
    });
    FormDriver(form).menu_item(hands_item).click();
    ASSERT_NE(hand_windows[0], nullptr);
    deal_whole_first_deck();

    FormDriver hand(*hand_windows[0]);
    EXPECT_FALSE(hand["faceup"].checked());
    hand["cardlist"].select_row(0);
    hand["play_card_to_board"].click();
    deliver_posted_events();
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    deliver_posted_events();
    int card = -1;
    for (int p = 0; p < piece_count; ++p)
      if (is_card_piece(p) && piece_array[static_cast<std::size_t>(p)].location == cell) card = p;
    ASSERT_GE(card, 0);
    ASSERT_NE(piece_array[static_cast<std::size_t>(card)].hidden, 0) << "face down";
    const class_struct& face = class_array[static_cast<std::size_t>(piece_array[static_cast<std::size_t>(card)].class_index)];
    const std::string face_name = record_text(face.name).str();
    const std::string back_name =
        record_text(class_array[static_cast<std::size_t>(deck_back_class[static_cast<std::size_t>(face.value_kinds[1])])].name).str();
    ASSERT_NE(face_name, back_name);

    log_on_next(red);
    FormDriver(form).menu_item(log_in_item).click();
    deliver_posted_events();
    ASSERT_EQ(current_player, red);
    seam.on_form("print_pieces_options_form", [](FormDriver& options) { options["ok"].click(); });
    seam.answer_print({1, 1, 1, true});
    const fs::path printed = saved_games / "Piece List.TXT";
    seam.answer_file(path_of(printed).text());
    FormDriver(form).menu_item(pieces_item).click();
    const std::string list = read_bytes(printed);
    EXPECT_NE(list.find("Known to Red"), std::string::npos) << list;
    const std::string entry = "Generic " + back_name + "  (All Players)\r\nLocation: " + location_label(cell).str();
    EXPECT_NE(list.find(entry), std::string::npos) << list;
    EXPECT_EQ(list.find(face_name + "  "), std::string::npos) << list;
    exit_program(form, true);
  });
}

}  // namespace
