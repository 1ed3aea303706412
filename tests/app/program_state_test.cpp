// One reset of the whole program: after a game was loaded, played and its preferences
// changed, reset_program_state leaves exactly what the program starts with.
#include "app/program_state.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "extras/extras_services.h"
#include "files/picture_loader.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "pieces/pieces_services.h"
#include "play/play_state.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "ui/dialog_values.h"

namespace {

// Every preference of the table, element by element (a colour as its three parts).
std::vector<long> preference_values() {
  std::vector<long> values;
  for (const preference_row& row : preference_table())
    std::visit(
        [&](auto* variable) {
          for (int i = 0; i < row.elements; ++i) {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(variable)>, WColor>)
              values.insert(values.end(), {variable[i].red, variable[i].green, variable[i].blue, variable[i].valid});
            else
              values.push_back(variable[i]);
          }
        },
        row.variable);
  return values;
}

// The values outside the saved game that a game and its play leave behind.
struct loose_values {
  WString game, map, symbols, card_set, info_pages, dialog_text;
  int selection, cycle, zoom, origin, view_w, picked_class, players, los_mode, terrains, hexes, dialog;
  std::size_t history;
  friend bool operator==(const loose_values&, const loose_values&) = default;
};

loose_values loose() {
  return {game_file_path.text(), map_file_path.text(), symbol_set_path.text(), card_set_path.text(),
          info_page_set_path.text(), dialog_text, selection_arg, cycle_position, zoom_level, view_origin_hex,
          view_width, last_picked_class, static_cast<int>(player_array.size()), los_mode,
          static_cast<int>(terrain_symbol_array.size()), hex_count, dialog_result, history_buffer.size()};
}

TEST(ProgramState, OneResetLeavesWhatTheProgramStartsWith) {
  reset_program_state();
  const std::string start_game = game_file_bytes(current_game());
  const std::vector<long> start_preferences = preference_values();
  const loose_values start_loose = loose();

  // A board and a game with everything in it, then play and preference changes.
  make_test_board();
  make_test_game();
  game_file_path = WFilePath("/games/WAR.OPS");
  map_file_path = WFilePath("/games/WAR.MAP");
  symbol_set_path = WFilePath("/games/WAR.SET");
  terrain_symbol_array.resize(4);
  card_set_path = WFilePath("/games/DECKS");
  info_page_set_path = WFilePath("/games/WAR.IPX");
  dialog_text = "Hill 203";
  dialog_result = 7;
  selection_arg = 3;
  cycle_position = 12;
  zoom_level = 2;
  view_origin_hex = 40;
  view_width = 800;
  last_picked_class = 5;
  los_mode = 2;
  resizable_forms = 0;
  dice_sides = 10;
  symbols_per_hex[1] = 4;
  form_back_color = WColor(1, 2, 3);
  window_width = 900;
  turn_options = turn_form_options{0, 0, 0};  // the turn form left with nothing to clear
  ASSERT_NE(game_file_bytes(current_game()), start_game);
  ASSERT_NE(preference_values(), start_preferences);
  ASSERT_NE(loose(), start_loose);

  reset_program_state();
  EXPECT_EQ(game_file_bytes(current_game()), start_game) << "the game in memory is as at the start";
  EXPECT_EQ(preference_values(), start_preferences);
  EXPECT_EQ(loose(), start_loose);
  EXPECT_EQ(resizable_forms, 1) << "forms are resizable until the preferences file says otherwise";
  EXPECT_EQ(dice_sides, 0) << "no dice until a game is made";
  EXPECT_EQ(turn_options.clear_replay + turn_options.clear_move_flags + turn_options.clear_combat_flags, 3)
      << "the turn form clears all three again";
}

TEST(ProgramState, TheNewGameAfterAResetIsTheOneEveryNewGameIs) {
  // A new game made at the start and one made after another game was loaded are the same.
  reset_program_state();
  reset_game_data();
  const std::string first = game_file_bytes(current_game());
  make_test_board();
  make_test_game();
  reset_program_state();
  reset_game_data();
  EXPECT_EQ(game_file_bytes(current_game()), first);
  EXPECT_EQ(dice_sides, 6);
  EXPECT_EQ(symbols_per_hex[0], 1);
  reset_program_state();
}

TEST(ProgramState, AResetPutsThePicturesBackUnderTheProgramsOwnBudget) {
  set_picture_budget(std::uint64_t{20} << 20);
  reset_program_state();
  EXPECT_EQ(picture_budget_in_force(), picture_budget);
}

}  // namespace
