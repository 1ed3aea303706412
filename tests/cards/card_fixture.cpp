/*
 * Prepares and clears the card tests' world: game and set folders under the test home, emptied
 * game and card state, a 100-cell board and the visitor logged on. Decks come from scripting the
 * file picker and add-cards form, then calling create_card_deck.
 */
#include "tests/cards/card_fixture.h"

#include <fstream>
#include <iterator>

#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "tests/support/symbol_fixture.h"

void CardTest::SetUp() {
  UiTest::SetUp();
  games = home / "games";
  sets = home / "sets";
  fs::create_directories(games);
  fs::create_directories(sets);
  reset_game_data();
  reset_cards_state();
  hex_count = 100;
  // Sized to match hex_count, so indexing any cell from 0 to 99 stays in range.
  hex_piece_counts.assign(100, 0);
  current_player = visitor_logged_on;
  game_file_path = path_of(games / "BATTLE.OPS");
  game_changed = 0;
}

void CardTest::TearDown() {
  close_card_windows();
  reset_cards_state();
  reset_game_data();
  hex_count = 0;
  hex_piece_counts.clear();
  game_file_path = WFilePath();
  UiTest::TearDown();
}

fs::path CardTest::write_set(const std::string& name, int types, bool sdx) {
  symbol_fixture_options options;
  options.name = name;
  options.terrain_count = 2;
  // One more unit symbol than card types: types 8 writes 9.
  options.unit_count = types + 1;
  options.mask_count = 1;
  options.write_sdx = sdx;
  const symbol_fixture written = write_symbol_fixture(sets, options);
  EXPECT_FALSE(written.set_path.empty());
  return sets / (name + ".SET");
}

void CardTest::script_new_deck(const fs::path& set, int each, const char* option) {
  seam.answer_file(path_of(set).text());
  seam.on_form("set_num_cards_to_add_form", [each, option](FormDriver& form) {
    form[option].pick();
    // The spinner is stepped each - 1 times: each 2 steps it once.
    form["updown_1"].step(each - 1);
    form["mainok"].click();
  });
}

int CardTest::new_deck(const fs::path& set, int each, const char* option) {
  // The script must be queued before create_card_deck opens the picker and the form.
  script_new_deck(set, each, option);
  return create_card_deck();
}
