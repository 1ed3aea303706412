// The table of start values: what the program starts with, what a missing preferences
// file gives and what a new game gives, for the preferences whose three values differ.
#include "data/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Occasions {
  const char* name;
  std::vector<int> (*read)();
  std::vector<int> at_start, file_missing, new_game;  // each from the start values
};

std::vector<int> one(int value) { return {value}; }
std::vector<int> color_of(const WColor& c) { return c.valid ? std::vector<int>{c.red, c.green, c.blue} : std::vector<int>{}; }

const Occasions cases[] = {
    {"resizable_forms", [] { return one(resizable_forms); }, {1}, {0}, {1}},
    {"dice_sides", [] { return one(dice_sides); }, {0}, {0}, {6}},
    {"dice_count", [] { return one(dice_count); }, {0}, {0}, {1}},
    {"symbols_per_hex", [] { return std::vector<int>(std::begin(symbols_per_hex), std::end(symbols_per_hex)); },
     {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {"show_pieces_markers", [] { return one(show_pieces_markers); }, {0}, {0}, {1}},
    {"reveal_during_combat", [] { return one(reveal_during_combat); }, {1}, {1}, {0}},
    {"roll_dice_automatically", [] { return one(roll_dice_automatically); }, {0}, {2}, {0}},
    {"right_button_mode", [] { return one(right_button_mode); }, {0}, {0}, {0}},
    {"form_back_color", [] { return color_of(form_back_color); }, {}, {76, 181, 232}, {}},
    {"auto_load_last_game", [] { return one(auto_load_last_game); }, {1}, {1}, {1}},
    {"info_box_sizes", [] { return std::vector<int>(std::begin(info_box_sizes), std::end(info_box_sizes)); },
     {-1, -1}, {-1, -1}, {-1, -1}},
    {"window", [] { return std::vector<int>{window_left, window_top, window_width, window_height}; },
     {0, 0, 620, 440}, {202, 164, 620, 440}, {0, 0, 620, 440}},
};

TEST(PreferenceTable, EachOccasionGivesItsValue) {
  for (const Occasions& c : cases) {
    SCOPED_TRACE(c.name);
    reset_preferences();
    EXPECT_EQ(c.read(), c.at_start);
    apply_missing_preferences_file(WSize{1024, 768});
    EXPECT_EQ(c.read(), c.file_missing);
    reset_preferences();
    apply_new_game_preferences();
    EXPECT_EQ(c.read(), c.new_game);
  }
  reset_preferences();
}

TEST(PreferenceTable, ValuesKeptThroughAnOccasionStayAsTheyWere) {
  reset_preferences();
  default_comment_to_text = 1;
  autosave_minutes = 15;
  roll_dice_automatically = 1;
  dice_sides = 20;
  sounds_on = 1;
  apply_missing_preferences_file(WSize{1024, 768});
  EXPECT_EQ(default_comment_to_text, 1) << "a missing file keeps the comment type";
  EXPECT_EQ(autosave_minutes, 15) << "and the auto-save period";
  EXPECT_EQ(roll_dice_automatically, 3) << "the value 2 bit is set, the others kept";
  EXPECT_EQ(dice_sides, 20) << "the dice belong to the game";
  apply_new_game_preferences();
  EXPECT_EQ(sounds_on, 1) << "a new game keeps the sound switch";
  EXPECT_EQ(autosave_minutes, 15);
  EXPECT_EQ(dice_sides, 6);
  reset_preferences();
}

TEST(PreferenceTable, OnlyTheNamedPreferencesTakeTheirMissingFileValues) {
  reset_preferences();
  ask_place_from_pools = 0;
  resizable_forms = 1;
  window_left = 5000;  // off the screen
  apply_missing_preferences_file(WSize{1024, 768}, {&resizable_forms, &form_back_color});
  EXPECT_EQ(ask_place_from_pools, 0);
  EXPECT_EQ(resizable_forms, 0);
  EXPECT_EQ(form_back_color, WColor(76, 181, 232));
  EXPECT_EQ(window_left, 5000) << "the window was not named, so it is not fitted either";
  apply_missing_preferences_file(WSize{800, 600}, {&window_left, &window_top});
  EXPECT_EQ(window_left, 90) << "centred on the screen, then fitted: (800 - 620) / 2";
  EXPECT_EQ(window_top, 80);
  reset_preferences();
}

TEST(PreferenceTable, EveryRowNamesItsOwnVariable) {
  std::vector<const void*> seen;
  for (const preference_row& row : preference_table()) {
    const void* variable = std::visit([](auto* v) -> const void* { return v; }, row.variable);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), variable), 0) << row.name << " is in the table twice";
    seen.push_back(variable);
    EXPECT_GE(row.elements, 1) << row.name;
  }
}

}  // namespace
