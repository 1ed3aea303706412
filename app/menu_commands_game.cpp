// The main menu's commands of the Game, Info-Pages and Advanced menus: turns, how the
// board is drawn, sounds, auto-save, logging in again, the right mouse button, the info
// pages and the reveal and line-of-sight commands.
#include "app/menu_commands_game.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/prompt.h"
#include "app/set_autosave_timer_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/info_boxes.h"
#include "board/view_forms.h"
#include "cards/cards_services.h"
#include "convert/convert_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/preferences.h"
#include "extras/extras_services.h"
#include "files/binary_encoding.h"
#include "platform/files.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "play/play_services.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"

void show_game_to_viewer(main_form& form) {
  show_card_windows_to_viewer();
  // The piece box and the list the piece actions take from it were made for the player
  // before: nothing of them stays. The boxes show the cell they name again, as this player
  // may see it, listing its pieces for him; with no view to draw (none shown yet) the
  // next pointer move over a cell lists it.
  listed_pieces[0] = -1;
  forget_hover_cell();
  clear_unit_info_box();
  paint_unit_info_box();
  draw_board_view();
  refresh_info_boxes();
  form.unit_info_box->repaint_window();
}

void run_turn_form(main_form& form, int mode) {
  dialog_result = mode;
  run_form<advance_turn_form>(&form);
  refresh_info_boxes();
}

namespace {

bool item_checked(main_form& form, int id) {
  const WMenuItem* item = form.main_menu->item(id);
  return item && item->checked();
}

// ---- turns --------------------------------------------------------------------------

void next_turn(main_form& form) {
  run_turn_form(form, 0);
  show_prompt(form, prompt_normal);
}

void edit_turn_names(main_form& form) {
  run_form<edit_turn_names_form>(&form);
  show_prompt(form, prompt_normal);
}

// ---- symbols per hex ----------------------------------------------------------------

// The first item of each zoom level's menu: its base items follow it (inside the hex,
// centred, four per hex), the overlay item stands four after it.
constexpr std::array<int, 3> first_layout_item = {1038, 1044, 1050};
constexpr int overlay_offset = 4;
// By base item: the byte without and with the stack drawn over the pieces.
constexpr std::array<std::uint8_t, 3> plain_layout = {1, 200, 4};
constexpr std::array<std::uint8_t, 3> overlaid_layout = {101, 201, 104};

// A base item sets its layout, overlaid while the overlay item is checked.
template <int zoom, int base>
void choose_layout(main_form& form) {
  const int first = first_layout_item[zoom];
  const bool overlaid = item_checked(form, first + overlay_offset);
  symbols_per_hex[zoom] = overlaid ? overlaid_layout[base] : plain_layout[base];
  rebuild_map_view(form);
}

// The overlay item turns the checked base item's layout into its other variant; the
// check marks are those the menu showed when it was opened.
template <int zoom>
void toggle_overlay(main_form& form) {
  const int first = first_layout_item[zoom];
  int base = -1;
  for (int b = 0; b < 3; ++b)
    if (item_checked(form, first + b)) base = b;  // the last checked wins
  if (base >= 0) {
    std::uint8_t& layout = symbols_per_hex[zoom];
    const bool plain = layout == 1 || layout == 4 || layout == 200;
    layout = plain ? overlaid_layout[static_cast<std::size_t>(base)] : plain_layout[static_cast<std::size_t>(base)];
  }
  rebuild_map_view(form);
}

// ---- display toggles ----------------------------------------------------------------

void toggle_grid(main_form&) {
  grid_display = grid_display == 1 ? 2 : 1;
  draw_board_view();
}

template <std::uint8_t& value>
void toggle_and_rebuild(main_form& form) {
  flip(value);
  rebuild_map_view(form);
}

template <std::uint8_t bit>
void toggle_pieces_markers_bit(main_form& form) {
  show_pieces_markers ^= bit;
  rebuild_map_view(form);
}

// ---- auto-save ----------------------------------------------------------------------

void auto_save(main_form& form) {
  if (autosave_minutes != 0) {
    if (WMessageBox::show(nullptr, "Do you really want to turn off the Auto-Save feature?", "Auto-Save Change",
                          WMessageBox::OKCancel | WMessageBox::Question) == WMessageBox::IdOK) {
      autosave_minutes = 0;
      form.autosave_timer->stop();
    }
  } else {
    run_form<set_autosave_timer_form>(&form);
    if (autosave_minutes != 0) arm_autosave(form);
  }
  if (WMenuItem* item = form.main_menu->item(1075)) item->set_checked(autosave_minutes != 0);
}

// ---- logging in again -----------------------------------------------------------------

void log_in_again(main_form& form) {
  // The view as it stands (with whatever is drawn straight onto it) and the image its
  // next paint shows, to put back when the same player logs on again.
  const WBitmap shown = surface_copy(*form.mapscreen_frame);
  const WBitmap saved = saved_view_bitmap;
  const std::int32_t before = current_player;
  clear_board_view();  // the map is hidden while the log-on form is up
  run_form<log_on_form>(&form);
  if (current_player != before) {
    // A placing the player before began is his to finish, not the new player's.
    end_pending_placing(form);
    show_game_to_viewer(form);
    show_prompt(form, prompt_normal);
    return;
  }
  if (saved_view_canvas && !saved.empty()) saved_view_canvas->copy({0, 0, saved.width(), saved.height()}, saved, {0, 0});
  if (view_canvas && !shown.empty()) view_canvas->copy({0, 0, shown.width(), shown.height()}, shown, {0, 0});
}

template <std::uint8_t mode>
void set_right_button_mode(main_form&) {
  right_button_mode = mode;
}

// ---- info pages ---------------------------------------------------------------------

bool file_there(const WFilePath& path) { return !path.empty() && wfile::exists(wfile::resolve_existing(path)); }

// The page a slot opens: its own page file while that is there, else a text page, else a
// picture page named after the page set (or the game) with the slot's digit; an empty
// path for a new page.
WFilePath info_page_file(int slot) {
  const ip_array_struct& page = info_page_array[static_cast<std::size_t>(slot)];
  if (page.kind != 0 && file_there(page.page_file)) return wfile::resolve_existing(page.page_file);
  const WFilePath base = file_there(info_page_set_path) ? info_page_set_path : game_file_path;
  if (base.empty()) return WFilePath();
  for (const char* kind : {".T", ".B"}) {
    WFilePath candidate = base;
    candidate.set_extension(WString(kind) + WString::format("%d", slot));
    if (file_there(candidate)) return wfile::resolve_existing(candidate);
  }
  return WFilePath();
}

template <int slot>
void open_info_page(main_form&) {
  WFormWindow*& window = info_page_windows[slot];
  if (window) {
    window->show();
    window->bring_to_top();
    return;
  }
  auto* page = new info_page;
  window = page;
  dialog_caption = info_page_file(slot).text();
  word_bytes[0] = slot;
  // The page stays open beside the main window; one that could not open is not kept.
  if (!page->create_form(nullptr) && info_page_windows[slot] == page) {
    delete page;
    info_page_windows[slot] = nullptr;
  }
}

// ---- reveals and line of sight ------------------------------------------------------

void reveal_by_line_of_sight(main_form& form) {
  if (!use_elevations) return;
  with_wait_cursor(form, los_reveal_all);
}

// Every cell keeps one piece shown and hides the rest: the first piece drawn on top, or
// else the first piece of the cell in the piece array. Cards lie on cells as pieces do.
void hide_all_but_top_pieces(main_form& form) {
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(std::max(hex_count, 0)), 0);
  const std::size_t end = static_cast<std::size_t>(piece_records_before_end());
  std::vector<std::uint8_t> kept(end, 0);
  for (std::size_t p = 0; p < end; ++p) {
    piece_struct& piece = piece_array[p];
    if (!on_a_cell(piece) || !(piece.flags & flag_on_top)) continue;
    std::uint8_t& cell = marked[static_cast<std::size_t>(piece.location)];
    if (cell) continue;
    piece.hidden = not_hidden;
    cell = 1;
    kept[p] = 1;
  }
  for (std::size_t p = 0; p < end; ++p) {
    piece_struct& piece = piece_array[p];
    if (kept[p] || !on_a_cell(piece)) continue;
    std::uint8_t& cell = marked[static_cast<std::size_t>(piece.location)];
    if (cell) {
      piece.hidden = fully_hidden;
    } else {
      piece.hidden = not_hidden;
      cell = 1;
    }
  }
  rebuild_map_view(form);
}

void check_line_of_sight(main_form& form) {
  los_spotter_hex = no_los_cell;
  los_target_hex = no_los_cell;
  run_form<get_los_check_values_form>(&form);
  if (los_mode <= 0) return;
  // The form's OK starts the mode: the spotter of a single check or the centre of an area.
  interaction_state = los_mode == 1 ? los_spotter : area_los;
  update_toolbar_for_state(form);
  show_prompt(form, prompt_los_spotter);
}

const menu_command commands[] = {
    // Game
    {1032, next_turn},
    {1033, edit_turn_names},
    {1038, choose_layout<0, 0>},
    {1039, choose_layout<0, 1>},
    {1040, choose_layout<0, 2>},
    {1042, toggle_overlay<0>},
    {1044, choose_layout<1, 0>},
    {1045, choose_layout<1, 1>},
    {1046, choose_layout<1, 2>},
    {1048, toggle_overlay<1>},
    {1050, choose_layout<2, 0>},
    {1051, choose_layout<2, 1>},
    {1052, choose_layout<2, 2>},
    {1054, toggle_overlay<2>},
    {1056, toggle_grid},
    {1057, toggle_and_rebuild<show_hexlines>},
    {1058, toggle_and_rebuild<show_hexsides>},
    {1059, toggle_and_rebuild<show_placenames>},
    {1060, toggle_pieces_markers_bit<1>},
    {1061, toggle_pieces_markers_bit<2>},
    {1063, [](main_form&) { flip(draw_entire_screen); }},
    {1065, [](main_form&) { bring_class_to_top(); }},
    {1067, [](main_form& form) { run_form<StatusDotsForm>(&form), rebuild_map_view(form); }},
    {1069, [](main_form&) { sounds_on = 1; }},
    {1070, [](main_form&) { sounds_on = 0; }},
    {1072, [](main_form&) { fast_draw = 1; }},
    {1073, [](main_form&) { fast_draw = 0; }},
    {1075, auto_save},
    {1077, [](main_form& form) { if (!class_array.empty()) run_form<set_combat_sum_vals_form>(&form); }},
    {1079, [](main_form& form) { run_form<set_scroll_jump_size_form>(&form); }},
    {1081, log_in_again},
    {1084, set_right_button_mode<right_button_normal>},
    {1086, set_right_button_mode<right_button_move>},
    {1087, set_right_button_mode<right_button_place>},
    {1089, set_right_button_mode<right_button_zoom>},
    {1090, set_right_button_mode<right_button_redraw>},
    {1092, set_right_button_mode<right_button_single_los>},
    {1093, set_right_button_mode<right_button_area_los>},
    // Info-Pages
    {1095, open_info_page<0>},
    {1096, open_info_page<1>},
    {1097, open_info_page<2>},
    {1098, open_info_page<3>},
    {1099, open_info_page<4>},
    {1100, open_info_page<5>},
    {1101, open_info_page<6>},
    {1102, open_info_page<7>},
    {1103, open_info_page<8>},
    {1104, open_info_page<9>},
    {1105, [](main_form&) { flip(info_bitmaps_real_size); }},
    // Advanced
    {1115, [](main_form& form) { run_form<import_form>(&form); }},
    {1116, [](main_form& form) { run_form<import_from_another_game_form>(&form); }},
    {1117, [](main_form& form) { run_form<adjust_map_size_form>(&form); }},
    {1119, [](main_form&) { run_range_auto_reveal(); }},
    {1120, reveal_by_line_of_sight},
    {1121, [](main_form&) { flip(reveal_when_moving_range); }},
    {1122, [](main_form&) { flip(reveal_when_moving_los); }},
    {1123, [](main_form&) { flip(reveal_during_combat); }},
    {1124, hide_all_but_top_pieces},
    {1126, [](main_form&) { flip(use_elevations); }},
    {1127, [](main_form& form) { run_form<los_terrain_vals_form>(&form); }},
    {1128, [](main_form& form) { run_form<los_settings_form>(&form); }},
    {1129, check_line_of_sight},
    {1131,
     [](main_form& form) {
       run_form<allies_form>(&form);
       show_game_to_viewer(form);
     }},
};

}  // namespace

std::span<const menu_command> game_menu_commands() { return commands; }

void with_wait_cursor(main_form& form, void (*work)()) {
  set_cursor(form, WCursor::wait());
  map_cursor = frame_cursor = WCursor::wait();
  work();
  set_cursor(form, WCursor::arrow());
  map_cursor = hand_cursor;
  frame_cursor = WCursor::arrow();
}
