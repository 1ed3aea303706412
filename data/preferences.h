#pragma once
// The program-wide preferences: every user setting held in memory. Those marked "file"
// live in the preferences file beside the program, those marked "game" in the saved
// game; the rest are not stored. Each value's start, what a missing preferences file
// gives it and what a new game gives it come from one table (preference_table), so the
// three can never disagree.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <variant>

#include "platform/wcolor.h"
#include "platform/wevents.h"
#include "platform/wfilepath.h"

// The program folder and the five default folders the file forms start in.
struct default_path_names_struct {
  WFilePath program_folder;
  WFilePath pictures_folder;
  WFilePath sounds_folder;
  WFilePath saved_games_folder;
  WFilePath player_pictures_folder;
  WFilePath video_clips_folder;
};

extern default_path_names_struct default_paths;  // the default-folders file
extern WFilePath recent_game_paths[5];           // the recent-games file; 0 the newest

// file
extern std::int32_t print_settings[5];           // resolution (dpi), width and height aspect (1-50), two values the board printing reads
extern std::uint8_t ask_place_from_pools;        // ask whether placed pieces come from a force pool
extern std::uint8_t ask_remove_to_pool;          // ask whether removed pieces go to a force pool
extern std::uint8_t auto_place_from_pool;        // place from the pool without asking
extern std::uint8_t auto_remove_to_pool;         // remove to the pool without asking
extern std::uint8_t sort_classes_alphabetically; // class lists are sorted by name
extern std::uint8_t roll_dice_automatically;     // bit dice_form_after_combat: the dice form opens after a combat
extern std::uint8_t right_button_mode;           // what a right click on the map does (also game)
extern WColor form_back_color;                   // background of most forms; none until the file is read
extern std::uint8_t show_new_game_help;          // show the new-game help on File > New Game
extern std::int32_t window_left, window_top, window_width, window_height;  // the main window
extern std::uint8_t default_comment_to_text;     // new comments start as text comments
extern std::uint8_t autosave_minutes;            // auto-save period, 0 off
extern std::uint8_t resizable_forms;             // dialog forms may be resized
extern std::int32_t info_box_sizes[2];           // information-box height and hex box width; <= 0 none (also game)
extern std::uint8_t auto_load_last_game;         // load the newest game two seconds after start

// game
extern std::uint8_t reveal_during_combat;        // reveal hidden pieces during combat
extern std::uint8_t grid_display;                // 1 the grid symbol is drawn, 2 not
extern std::uint8_t show_hexsides, show_hexlines, show_placenames;
extern std::uint8_t show_pieces_markers;         // value 1 bit pieces drawn, value 2 bit markers hidden
extern std::uint8_t symbols_per_hex[3];          // per zoom level: 1, 200, 4; 101, 201, 104 with the stack overlaid
extern std::uint8_t reveal_when_moving_range, reveal_when_moving_los;
extern std::uint8_t sounds_on;                   // play the game sounds
extern std::uint8_t fast_draw;                   // fast drawing of the map
extern std::int32_t dice_sides, dice_count;      // 1 to 100 each
extern std::int32_t combat_class_value_mask, combat_piece_value_mask;  // bit i: value i totalled
extern std::uint8_t use_elevations;              // elevations are used (also board file)

// not stored
extern std::uint8_t draw_entire_screen;          // scrolls and partial redraws become full redraws

// The bit of roll_dice_automatically by which the dice form opens after a combat.
inline constexpr std::uint8_t dice_form_after_combat = 2;
inline bool dice_form_opens_after_combat() { return (roll_dice_automatically & dice_form_after_combat) != 0; }

// What a right click on the map does (right_button_mode): shows the right-button menu;
// moves the cell's pieces; zooms out; starts a single or an area line of sight from the
// cell; redraws the map; places pieces on the cell.
inline constexpr std::uint8_t right_button_normal = 0;
inline constexpr std::uint8_t right_button_move = 1;
inline constexpr std::uint8_t right_button_zoom = 2;
inline constexpr std::uint8_t right_button_single_los = 3;
inline constexpr std::uint8_t right_button_area_los = 4;
inline constexpr std::uint8_t right_button_redraw = 5;
inline constexpr std::uint8_t right_button_place = 6;

// ---- the table of start values --------------------------------------------------------

// What one occasion does to a value.
struct preference_rule {
  enum kind_t {
    keep,            // leaves the value as it is
    set,             // sets it to `value`
    set_bits,        // sets the bits of `value`, keeping the others
    centred_width,   // (screen width - value) / 2: the left edge of a centred window
    centred_height,  // (screen height - value) / 2: its top edge
  } kind = keep;
  std::int32_t value = 0;
};

// A colour in the table: red * 65536 + green * 256 + blue; -1 for none.
constexpr std::int32_t table_color(int red, int green, int blue) { return red * 65536 + green * 256 + blue; }
inline constexpr std::int32_t no_color = -1;

// One preference (all elements of an array alike): where it lives and its three values.
struct preference_row {
  const char* name;
  std::variant<std::uint8_t*, std::int32_t*, WColor*> variable;
  int elements;
  std::int32_t at_start;
  preference_rule file_missing;  // a missing (or unreadable) preferences file
  preference_rule new_game;      // the game reset of a new or loaded game
};

// Every preference above but the folders and the recent games, in the order of the list.
std::span<const preference_row> preference_table();

// Sets every preference to its start value, as the program begins.
void reset_preferences();
// What a missing preferences file gives, to every preference of the file or only to those
// named (by their variable); a centred window rectangle is then fitted to the screen.
void apply_missing_preferences_file(WSize screen, std::initializer_list<const void*> only = {});
// The same to the preferences named (none when none is).
void apply_missing_preferences_to(WSize screen, std::span<const void* const> variables);
// What a missing preferences file gives the colour `variable`, which keeps its own value.
WColor missing_file_color(const WColor& variable);
// What a new game gives the preferences that belong to a game.
void apply_new_game_preferences();

// Fits window_left, window_top, window_width and window_height to the whole screen: at
// least 560 by 300, at most the screen's width and its height less 30, moved so that it
// lies on the screen. The minimums win over the screen, so on a screen narrower than 560
// pixels the window is 560 wide at left 0.
void clamp_window_rect(WSize screen);
