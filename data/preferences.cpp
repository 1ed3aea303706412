/*
 * Keeps the program's preference variables and one table that gives each of them three rules: its
 * start value, what a missing preferences file gives and what a new game gives. A rule is applied
 * to every element of its row through a typed pointer, with colours going through their packed int
 * form and back. Rows are found by the variable's address, so callers choose rows by passing the
 * addresses of the variables themselves. When a missing-file run touches the window's left or top,
 * the window rectangle is then clamped to the screen.
 */
#include "data/preferences.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

default_path_names_struct default_paths;
// Five recent game paths, all emptied by reset_preferences; no table row covers them.
WFilePath recent_game_paths[5];

// The start values are set by reset_preferences() from the table below; the
// initialisers here are only what the table also says, for code that runs before it.
std::int32_t print_settings[5] = {300, 10, 10, 7, 2};
std::uint8_t ask_place_from_pools = 1;
std::uint8_t ask_remove_to_pool = 1;
std::uint8_t auto_place_from_pool = 0;
std::uint8_t auto_remove_to_pool = 0;
std::uint8_t sort_classes_alphabetically = 1;
std::uint8_t roll_dice_automatically = 0;
std::uint8_t right_button_mode = 0;
WColor form_back_color;
std::uint8_t show_new_game_help = 1;
std::int32_t window_left = 0, window_top = 0, window_width = 620, window_height = 440;
std::uint8_t default_comment_to_text = 0;
std::uint8_t autosave_minutes = 0;
std::uint8_t resizable_forms = 1;
// Two elements, -1 at start; neither a missing file nor a new game changes them.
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

namespace {

// The rule builders used in the table; keep is the default rule, and apply returns at once on it.
constexpr preference_rule keep{};
constexpr preference_rule set(std::int32_t value) { return {preference_rule::set, value}; }
constexpr preference_rule set_bits(std::int32_t bits) { return {preference_rule::set_bits, bits}; }
constexpr preference_rule centred_width(std::int32_t width) { return {preference_rule::centred_width, width}; }
constexpr preference_rule centred_height(std::int32_t height) { return {preference_rule::centred_height, height}; }

// The sizes window_width and window_height start with. Centring subtracts them from the screen
// size.
constexpr int default_window_width = 620, default_window_height = 440;

// name, variable, elements, at start, a missing preferences file, a new game
const std::array preferences{
    preference_row{"resolution", &print_settings[0], 1, 300, set(300), keep},
    preference_row{"width aspect", &print_settings[1], 1, 10, set(10), keep},
    preference_row{"height aspect", &print_settings[2], 1, 10, set(10), keep},
    preference_row{"first print value", &print_settings[3], 1, 7, set(7), keep},
    preference_row{"second print value", &print_settings[4], 1, 2, set(2), keep},
    preference_row{"ask_place_from_pools", &ask_place_from_pools, 1, 1, set(1), keep},
    preference_row{"ask_remove_to_pool", &ask_remove_to_pool, 1, 1, set(1), keep},
    preference_row{"auto_place_from_pool", &auto_place_from_pool, 1, 0, set(0), keep},
    preference_row{"auto_remove_to_pool", &auto_remove_to_pool, 1, 0, set(0), keep},
    preference_row{"sort_classes_alphabetically", &sort_classes_alphabetically, 1, 1, set(1), keep},
    preference_row{"roll_dice_automatically", &roll_dice_automatically, 1, 0, set_bits(dice_form_after_combat), keep},
    preference_row{"right_button_mode", &right_button_mode, 1, 0, set(0), set(0)},
    preference_row{"form_back_color", &form_back_color, 1, no_color, set(table_color(76, 181, 232)), keep},
    preference_row{"show_new_game_help", &show_new_game_help, 1, 1, set(1), keep},
    preference_row{"window_left", &window_left, 1, 0, centred_width(default_window_width), keep},
    preference_row{"window_top", &window_top, 1, 0, centred_height(default_window_height), keep},
    preference_row{"window_width", &window_width, 1, default_window_width, set(default_window_width), keep},
    preference_row{"window_height", &window_height, 1, default_window_height, set(default_window_height), keep},
    preference_row{"default_comment_to_text", &default_comment_to_text, 1, 0, keep, keep},
    preference_row{"autosave_minutes", &autosave_minutes, 1, 0, keep, keep},
    preference_row{"resizable_forms", &resizable_forms, 1, 1, set(0), keep},
    preference_row{"info_box_sizes", info_box_sizes, 2, -1, keep, keep},
    preference_row{"auto_load_last_game", &auto_load_last_game, 1, 1, set(1), keep},

    preference_row{"reveal_during_combat", &reveal_during_combat, 1, 1, keep, set(0)},
    preference_row{"grid_display", &grid_display, 1, 0, keep, keep},  // the board load sets it
    preference_row{"show_hexsides", &show_hexsides, 1, 0, keep, set(1)},
    preference_row{"show_hexlines", &show_hexlines, 1, 0, keep, set(1)},
    preference_row{"show_placenames", &show_placenames, 1, 0, keep, set(1)},
    preference_row{"show_pieces_markers", &show_pieces_markers, 1, 0, keep, set(1)},
    preference_row{"symbols_per_hex", symbols_per_hex, 3, 0, keep, set(1)},
    preference_row{"reveal_when_moving_range", &reveal_when_moving_range, 1, 0, keep, set(0)},
    preference_row{"reveal_when_moving_los", &reveal_when_moving_los, 1, 0, keep, set(0)},
    preference_row{"sounds_on", &sounds_on, 1, 0, keep, keep},
    preference_row{"fast_draw", &fast_draw, 1, 0, keep, set(0)},
    preference_row{"dice_sides", &dice_sides, 1, 0, keep, set(6)},
    preference_row{"dice_count", &dice_count, 1, 0, keep, set(1)},
    preference_row{"combat_class_value_mask", &combat_class_value_mask, 1, 0, keep, keep},
    preference_row{"combat_piece_value_mask", &combat_piece_value_mask, 1, 0, keep, keep},
    preference_row{"use_elevations", &use_elevations, 1, 0, keep, set(0)},

    preference_row{"draw_entire_screen", &draw_entire_screen, 1, 0, keep, keep},
};

// Red comes from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so 0x102030 gives (16,
// 32, 48). Any negative value gives a default-constructed colour.
WColor color_of(std::int32_t value) {
  if (value < 0) return WColor();
  return WColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

std::int32_t value_of(const WColor& color) {
  // An invalid colour becomes no_color; any other has its channels packed by table_color.
  return color.valid ? table_color(color.red, color.green, color.blue) : no_color;
}

// Applies a rule to every element of a row.
void apply(const preference_row& row, const preference_rule& rule, WSize screen) {
  // A kept row is not touched at all, not even converted through a colour's packed value.
  if (rule.kind == preference_rule::keep) return;
  auto result = [&](std::int32_t old) -> std::int32_t {
    switch (rule.kind) {
      case preference_rule::set: return rule.value;
      // ORs the bits in: roll_dice_automatically keeps what it held and gains
      // dice_form_after_combat.
      case preference_rule::set_bits: return old | rule.value;
      // Centres the window: a 1920-wide screen and a width of 620 give (1920 - 620) / 2 = 650.
      case preference_rule::centred_width: return (screen.width - rule.value) / 2;
      case preference_rule::centred_height: return (screen.height - rule.value) / 2;
      case preference_rule::keep: break;
    }
    return old;
  };
  // Visits the row's pointer alternative, so each element is read and written as its own type. A
  // WColor is turned into its packed int, ruled on and turned back; any other type is cast from
  // the rule's int32 result.
  std::visit(
      [&](auto* variable) {
        for (int i = 0; i < row.elements; ++i) {
          using T = std::remove_pointer_t<decltype(variable)>;
          if constexpr (std::is_same_v<T, WColor>) variable[i] = color_of(result(value_of(variable[i])));
          else variable[i] = static_cast<T>(result(variable[i]));
        }
      },
      row.variable);
}

// The row's variable as an untyped address, the key that the functions below match rows by.
const void* address_of(const preference_row& row) {
  return std::visit([](auto* v) -> const void* { return v; }, row.variable);
}

}  // namespace

std::span<const preference_row> preference_table() { return preferences; }

void reset_preferences() {
  // Every row gets its at-start value; the screen size is passed empty because a set rule ignores
  // it.
  for (const preference_row& row : preferences) apply(row, set(row.at_start), WSize{});
  for (WFilePath& recent : recent_game_paths) recent = WFilePath();
  default_paths = default_path_names_struct{};
}

void apply_missing_preferences_file(WSize screen, std::initializer_list<const void*> only) {
  std::vector<const void*> all;
  // An empty list stands for every row: the addresses of all the table's variables are gathered
  // into all.
  if (only.size() == 0)
    for (const preference_row& row : preferences) all.push_back(address_of(row));
  apply_missing_preferences_to(screen, only.size() != 0 ? std::span<const void* const>(only.begin(), only.size())
                                                        : std::span<const void* const>(all));
}

void apply_missing_preferences_to(WSize screen, std::span<const void* const> variables) {
  bool window_moved = false;
  for (const preference_row& row : preferences) {
    const void* variable = address_of(row);
    if (std::find(variables.begin(), variables.end(), variable) == variables.end()) continue;
    apply(row, row.file_missing, screen);
    // Only left and top trigger the clamp. With a 1024 x 768 screen, width 620 and height 440,
    // they become (1024 - 620) / 2 = 202 and (768 - 440) / 2 = 164, and the clamp keeps them.
    window_moved |= variable == &window_left || variable == &window_top;
  }
  if (window_moved) clamp_window_rect(screen);
}

WColor missing_file_color(const WColor& variable) {
  // Runs the colour row's missing-file rule on a copy pointed at value, so the variable itself is
  // left as it is. With no matching row, or a keep rule, the copy comes back unchanged.
  WColor value = variable;
  for (const preference_row& row : preferences)
    if (address_of(row) == &variable) {
      preference_row own = row;
      own.variable = &value;
      apply(own, row.file_missing, WSize{});
    }
  return value;
}

void apply_new_game_preferences() {
  // Most rows keep their value; a new game sets dice_sides to 6, dice_count to 1 and the hexside,
  // hexline and placename displays to 1.
  for (const preference_row& row : preferences) apply(row, row.new_game, WSize{});
}

void clamp_window_rect(WSize screen) {
  // With a 500 x 300 screen, width 620 is cut to 500 then raised to 560, and left becomes -60 then
  // 0. Height 440 is cut to 270 then raised to 300, and top becomes -30 then 0.
  constexpr int min_width = 560;
  constexpr int min_height = 300;
  constexpr int bottom_margin = 30;  // room below the window for the task bar
  // The order matters: the minimums are applied after the screen's limits and the
  // left and top edges are fixed last, so a too-small screen gives the minimum size
  // at the top left corner.
  if (window_width > screen.width) window_width = screen.width;
  if (window_width < min_width) window_width = min_width;
  // The sum is taken in 64 bits, so a large window_left plus the width cannot overflow int32.
  if (std::int64_t{window_left} + window_width > screen.width) window_left = screen.width - window_width;
  if (window_left < 0) window_left = 0;
  if (window_height > screen.height - bottom_margin) window_height = screen.height - bottom_margin;
  if (window_height < min_height) window_height = min_height;
  if (std::int64_t{window_top} + window_height + bottom_margin > screen.height)
    window_top = screen.height - bottom_margin - window_height;
  if (window_top < 0) window_top = 0;
}
