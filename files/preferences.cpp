/*
 * Defines the preference variables with the values they hold until the preferences file gives
 * others: most switches are bytes of 0 or 1, with the main window's place and size, five recent
 * game paths and two info box sizes beside them.
 */
#include "files/preferences.h"

default_path_names_struct default_paths;
WFilePath recent_game_paths[5];

std::uint8_t ask_place_from_pools = 1;
std::uint8_t ask_remove_to_pool = 1;
std::uint8_t auto_place_from_pool = 0;
std::uint8_t auto_remove_to_pool = 0;
std::uint8_t sort_classes_alphabetically = 1;
std::uint8_t roll_dice_automatically = 0;
std::uint8_t right_button_mode = 0;
WColor form_back_color;
std::uint8_t show_new_game_help = 1;
// The main window's left and top edges start at 0, and its size at 620 by 440.
std::int32_t window_left = 0, window_top = 0, window_width = 620, window_height = 440;
std::uint8_t default_comment_to_text = 0;
std::uint8_t autosave_minutes = 0;
std::uint8_t resizable_forms = 1;
// Both sizes start at -1.
std::int32_t info_box_sizes[2] = {-1, -1};
std::uint8_t auto_load_last_game = 1;

std::uint8_t reveal_during_combat = 1;
std::uint8_t grid_display = 0;
std::uint8_t show_hexsides = 0, show_hexlines = 0, show_placenames = 0;
std::uint8_t show_pieces_markers = 0;
std::uint8_t symbols_per_hex[3] = {0, 0, 0};
std::uint8_t reveal_when_moving_range = 0, reveal_when_moving_los = 0;
std::uint8_t sounds_on = 0;
std::uint8_t fast_draw = 0;
std::int32_t dice_sides = 0, dice_count = 0;
std::int32_t combat_class_value_mask = 0, combat_piece_value_mask = 0;
std::uint8_t use_elevations = 0;

std::uint8_t draw_entire_screen = 0;
