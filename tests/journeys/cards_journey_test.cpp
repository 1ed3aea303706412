// The cards journey: the program from start-up on the demo game; Cards > Decks makes a
// deck from a symbol set, its window plays the top card face up onto the map, the game is
// saved, and the next run of the program finds the deck, its set beside the game and the
// card on the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/app_state.h"
#include "app/application.h"
#include "app/main_form.h"
#include "app/program_state.h"
#include "cards/cards_services.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "demo/demo_board.h"
#include "demo/demo_files.h"
#include "files/saved_game.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

WFilePath file_path(const fs::path& p) { return WFilePath(WString::from_utf8(p.string())); }

class CardsJourney : public DemoJourney {
 protected:
  void SetUp() override {
    DemoJourney::SetUp();
    symbol_fixture_options options;
    options.name = "ARMY";
    options.terrain_count = 2;
    options.unit_count = 11;
    write_symbol_fixture(home / "sets", options);
    reset_program_state();
  }
};

}  // namespace

TEST_F(CardsJourney, MakeADeckPlayItsTopCardSaveAndFindItAllAgain) {
  const std::int32_t cell = demo_cell(5, 4);
  std::string played;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    ASSERT_EQ(game_file_path.file_name(), "DEMO.OPS");

    // Cards > Decks: a new deck from the set, two of each card, known to all; then its window.
    seam.on_form("card_deck_form", [&](FormDriver& list) {
      EXPECT_EQ(list.caption(), "Card Decks");
      seam.answer_file(file_path(home / "sets" / "ARMY.SET").text());
      seam.on_form("set_num_cards_to_add_form", [](FormDriver& add) {
        add["known_to_all"].pick();
        add["updown_1"].step(1);
        add["mainok"].click();
      });
      list["cb_2"].click();
      ASSERT_EQ(list["decklist"].rows(), 1);
      EXPECT_EQ(list["decklist"].row(0), "ARMY (Open to All - 20 Cards)");
      save_form_picture(list.form(), "deck-list");
      list["decklist"].double_click_row(0);
    });
    FormDriver(form).menu_item(1133).click();
    ASSERT_NE(deck_windows[0], nullptr);
    FormDriver deck(*deck_windows[0]);
    EXPECT_EQ(deck["label_1"].text(), "This deck currently contains 20 cards.");
    EXPECT_TRUE(fs::exists(saved_games / "DEMO-C1.SET"));

    // The top card, face up, onto the map.
    deck["shuffle"].click();
    deck["faceup"].toggle();
    deck["play_top_card"].click();
    deliver_posted_events();
    played = seen_class_name(card_command_arg).str();
    EXPECT_EQ(form.status_bar->text(0).str(), "Placing Card From Deck -> Click anywhere on the board to place the " + played);
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    deliver_posted_events();
    EXPECT_EQ(deck["label_1"].text(), "This deck currently contains 19 cards.");
    save_form_picture(deck.form(), "deck-window");
    save_form_picture(form, "main-window-with-card");

    FormDriver(form).press_key('S', ControlFlag);
    EXPECT_EQ(game_changed, 0);

    // Save As into another folder takes the card sets along, under the new name.
    const fs::path other = home / "Campaigns";
    fs::create_directories(other);
    seam.answer_file(file_path(other / "CAMPAIGN.OPS").text());
    seam.answer(WMessageBox::IdOK, "Copying Card Symbol Files");
    seam.answer(WMessageBox::IdNo, "Copy Map and Symbol Files?");
    FormDriver(form).menu_item(1006).click();
    for (const char* file : {"CAMPAIGN.OPS", "CAMPAIGN-C1.SET", "CAMPAIGN-C1.SDX", "CAMPAIGN-C11.BMP", "CAMPAIGN-C12.BMP",
                             "CAMPAIGN-C13.BMP"})
      EXPECT_TRUE(fs::exists(other / file)) << file;
    EXPECT_EQ(card_set_path.text(), file_path(other / "CAMPAIGN").text());
    exit_program(form);
  });

  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    EXPECT_EQ(card_set_path.text(), file_path(saved_games / "DEMO").text());
    ASSERT_EQ(card_set_symbols[0].size(), 12u) << "eleven cards and the end record";
    const std::vector<int> decks = card_containers(pool_kind_deck);
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_EQ(container_cards(decks[0]).size(), 19u);
    int on_board = -1;
    for (int p = 0; p < piece_count; ++p)
      if (is_card_piece(p) && piece_array[static_cast<std::size_t>(p)].location == cell) on_board = p;
    ASSERT_GE(on_board, 0);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(on_board)].hidden, 0) << "face up";
    EXPECT_EQ(seen_class_name(on_board).str(), played);
    exit_program(form);
  });
}
