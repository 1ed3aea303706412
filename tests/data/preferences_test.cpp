// The table of start values: what the program starts with, what a missing preferences
// file gives and what a new game gives. Before each occasion the preference holds a value
// of its own (`held`) that differs from what the occasion gives when it sets it, so an
// occasion that keeps a value it should set, or sets one it should keep, shows.
#include "data/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Occasions {
  const char* name;
  std::vector<int> (*read)();
  void (*hold)();  // sets the held value
  std::vector<int> at_start, file_missing, new_game;  // file_missing and new_game from the held value
};

std::vector<int> one(int value) { return {value}; }
std::vector<int> color_of(const WColor& c) { return c.valid ? std::vector<int>{c.red, c.green, c.blue} : std::vector<int>{}; }

const Occasions cases[] = {
    {"resizable_forms", [] { return one(resizable_forms); }, [] { resizable_forms = 2; }, {1}, {0}, {2}},
    {"dice_sides", [] { return one(dice_sides); }, [] { dice_sides = 20; }, {0}, {20}, {6}},
    {"dice_count", [] { return one(dice_count); }, [] { dice_count = 3; }, {0}, {3}, {1}},
    {"symbols_per_hex", [] { return std::vector<int>(std::begin(symbols_per_hex), std::end(symbols_per_hex)); },
     [] { std::fill(std::begin(symbols_per_hex), std::end(symbols_per_hex), 101); }, {0, 0, 0}, {101, 101, 101},
     {1, 1, 1}},
    {"show_pieces_markers", [] { return one(show_pieces_markers); }, [] { show_pieces_markers = 2; }, {0}, {2}, {1}},
    {"reveal_during_combat", [] { return one(reveal_during_combat); }, [] { reveal_during_combat = 2; }, {1}, {2}, {0}},
    {"roll_dice_automatically", [] { return one(roll_dice_automatically); }, [] { roll_dice_automatically = 1; }, {0},
     {3}, {1}},
    // Both occasions set the right button's mode to the start's: the held mode is another.
    {"right_button_mode", [] { return one(right_button_mode); }, [] { right_button_mode = 2; }, {0}, {0}, {0}},
    {"form_back_color", [] { return color_of(form_back_color); }, [] { form_back_color = WColor(1, 2, 3); }, {},
     {76, 181, 232}, {1, 2, 3}},
    {"auto_load_last_game", [] { return one(auto_load_last_game); }, [] { auto_load_last_game = 0; }, {1}, {1}, {0}},
    {"info_box_sizes", [] { return std::vector<int>(std::begin(info_box_sizes), std::end(info_box_sizes)); },
     [] {
       info_box_sizes[0] = 300;
       info_box_sizes[1] = 150;
     },
     {-1, -1}, {300, 150}, {300, 150}},
    {"window", [] { return std::vector<int>{window_left, window_top, window_width, window_height}; },
     [] {
       window_left = 10;
       window_top = 20;
       window_width = 700;
       window_height = 500;
     },
     {0, 0, 620, 440}, {202, 164, 620, 440}, {10, 20, 700, 500}},
};

TEST(PreferenceTable, EachOccasionGivesItsValue) {
  for (const Occasions& c : cases) {
    SCOPED_TRACE(c.name);
    reset_preferences();
    EXPECT_EQ(c.read(), c.at_start);
    c.hold();
    apply_missing_preferences_file(WSize{1024, 768});
    EXPECT_EQ(c.read(), c.file_missing);
    reset_preferences();
    c.hold();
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

// The colour a missing file gives, asked for a colour never read: the colour stays none.
TEST(PreferenceTable, TheColourAMissingFileGivesIsFoundWithoutSettingIt) {
  reset_preferences();
  EXPECT_EQ(missing_file_color(form_back_color), WColor(76, 181, 232));
  EXPECT_FALSE(form_back_color.valid);
  form_back_color = WColor(1, 2, 3);
  EXPECT_EQ(missing_file_color(form_back_color), WColor(76, 181, 232));
  EXPECT_EQ(form_back_color, WColor(1, 2, 3));
  reset_preferences();
}

// Named at run time, none named is none changed (not all, as an empty list of names is).
TEST(PreferenceTable, PreferencesNamedAtRunTimeTakeTheirMissingFileValues) {
  reset_preferences();
  resizable_forms = 1;
  auto_load_last_game = 0;
  apply_missing_preferences_to(WSize{1024, 768}, {});
  EXPECT_EQ(resizable_forms, 1);
  EXPECT_EQ(auto_load_last_game, 0);
  const std::vector<const void*> named = {&resizable_forms};
  apply_missing_preferences_to(WSize{1024, 768}, named);
  EXPECT_EQ(resizable_forms, 0);
  EXPECT_EQ(auto_load_last_game, 0);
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
