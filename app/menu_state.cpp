// The menu-state refresh: each time the user opens the menu bar, the recent games, the
// check marks, texts and enabled states of the items are rewritten from the settings and
// the game. Nothing else keeps them current.
#include <algorithm>
#include <array>
#include <string>

#include "app/app_state.h"
#include "app/main_form.h"
#include "app/main_form_menus.h"
#include "app/menu_commands.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "extras/extras_services.h"
#include "files/settings_files.h"
#include "platform/files.h"
#include "platform/wstatusbar.h"

namespace {

constexpr int first_recent_item = 1010;

// One of the menu's items, or null.
WMenuItem* item(main_form& form, int id) { return form.main_menu->item(id); }

void check(main_form& form, int id, bool on) {
  if (WMenuItem* i = item(form, id)) i->set_checked(on);
}

void enable_item(main_form& form, int id, bool on) {
  if (WMenuItem* i = item(form, id)) i->enable(on);
}

void set_text(main_form& form, int id, const WString& text) {
  if (WMenuItem* i = item(form, id)) i->set_text(text);
}

// A zoom level's symbols-per-hex byte as the sub-menu's text shows it.
WString layout_label(int value) {
  switch (value) {
    case 1:
    case 101: return "1";
    case 4:
    case 104: return "4";
    case 200:
    case 201: return "1C";
    default: return WString();
  }
}

void refresh_recent_games(main_form& form) {
  read_recent_games();
  WMenu* file = form.main_menu->sub_menu(menu_file);
  if (!file) return;
  for (int k = 0; k < 5; ++k) file->remove_item(first_recent_item + k);
  for (int k = 0; k < 5 && !recent_game_paths[k].empty(); ++k) {
    const WString path = recent_game_paths[k].shown();
    if (WMenuItem* entry = file->append_item(first_recent_item + k, recent_game_item_text(path)))
      entry->set_hint(recent_game_hint_text(form.status_bar.get(), path));
  }
}

}  // namespace

WString path_shortened_to(const WString& path, std::size_t letters) {
  constexpr std::size_t dots = 3;
  // Room for a start, the dots and an end of a few letters each.
  letters = std::max<std::size_t>(letters, 3 * dots);
  std::string shown = path.str();
  if (shown.length() <= letters) return path;
  const std::size_t slash = shown.rfind('/');
  // The file name with the slash before it, whole when it leaves room for a start; the
  // start then ends after a folder's name where one ends within it.
  std::size_t tail = slash == std::string::npos ? 0 : shown.length() - slash;
  const bool whole_name = tail > 0 && tail <= letters / 2;
  if (!whole_name) tail = letters / 2;
  std::size_t head = letters - dots - tail;
  const std::size_t folder_end = shown.rfind('/', head - 1);
  if (whole_name && folder_end != std::string::npos && folder_end > 0) head = folder_end + 1;
  return WString(shown.substr(0, head) + "..." + shown.substr(shown.length() - tail));
}

WString recent_game_item_text(const WString& path) {
  const WString shown = path_shortened_to(path, recent_item_letters);
  std::string text;
  for (const char c : shown.str()) {
    text += c;
    if (c == '&') text += '&';
  }
  return WString(std::move(text));
}

WString recent_game_hint_text(const WStatusBar* bar, const WString& path) {
  if (!bar || bar->hint_fits(path)) return path;
  // The most letters that fit. The width grows with the letters nearly, not wholly (the
  // start may end early, after a folder's name, and letters differ in width), so the search
  // may settle a few letters short; what it finds fits, and a bar too narrow for the
  // shortest form shows that.
  std::size_t fewest = 0, most = path.length() - 1, best = 0;
  while (fewest <= most) {
    const std::size_t letters = fewest + (most - fewest) / 2;
    if (bar->hint_fits(path_shortened_to(path, letters))) {
      best = letters;
      fewest = letters + 1;
    } else {
      if (letters == 0) break;
      most = letters - 1;
    }
  }
  return path_shortened_to(path, best);
}

namespace {

// The three auto-reveal items, by the first player who uses hidden pieces.
void refresh_auto_reveal(main_form& form) {
  for (int id : {1119, 1121, 1123}) enable_item(form, id, false);
  for (const player_struct& player : player_array) {
    if (player.name[0] == 0) break;
    if (!(player.flags & player_uses_hidden)) continue;
    for (int id : {1119, 1121, 1123}) enable_item(form, id, true);
    set_text(form, 1121, reveal_when_moving_range ? "Auto-Reveal When &Moving (Range): ON"
                                                  : "Auto-Reveal When &Moving (Range): OFF");
    check(form, 1121, reveal_when_moving_range != 0);
    set_text(form, 1122, reveal_when_moving_los ? "Auto-Reveal When Moving (L&OS): ON"
                                                : "Auto-Reveal When Moving (L&OS): OFF");
    check(form, 1122, reveal_when_moving_los != 0);
    set_text(form, 1123, reveal_during_combat ? "Auto-Reveal &During Combat: ON" : "Auto-Reveal &During Combat: OFF");
    check(form, 1123, reveal_during_combat != 0);
    return;
  }
}

void refresh_symbols_per_hex(main_form& form) {
  if (form.symbols_per_hex_menu)
    form.symbols_per_hex_menu->set_text("Symbols per Hex: " + layout_label(symbols_per_hex[0]) + "/" +
                                        layout_label(symbols_per_hex[1]) + "/" + layout_label(symbols_per_hex[2]));
  constexpr std::array<int, 3> first_item = {1038, 1044, 1050};
  for (int zoom = 0; zoom < 3; ++zoom) {
    const int base = first_item[static_cast<std::size_t>(zoom)];
    for (int offset : {0, 1, 2}) check(form, base + offset, false);
    const int overlay = base + 4;
    switch (symbols_per_hex[zoom]) {
      case 1: check(form, base, true); check(form, overlay, false); break;
      case 101: check(form, base, true); check(form, overlay, true); break;
      case 4: check(form, base + 2, true); check(form, overlay, false); break;
      case 104: check(form, base + 2, true); check(form, overlay, true); break;
      case 200: check(form, base + 1, true); check(form, overlay, false); break;
      case 201: check(form, base + 1, true); check(form, overlay, true); break;
      default: break;  // no base item, the overlay mark as it was
    }
  }
}

void refresh_right_button(main_form& form) {
  struct mode {
    std::uint8_t value;
    const char* text;
    int id;
  };
  static constexpr std::array<mode, 7> modes = {{
      {right_button_normal, "Right Mouse Button (Normal)", 1084},
      {right_button_move, "Right Mouse Button: (Move)", 1086},
      {right_button_zoom, "Right Mouse Button: (Zoom)", 1089},
      {right_button_single_los, "Right Mouse Button: (Single LOS)", 1092},
      {right_button_area_los, "Right Mouse Button: (Area LOS)", 1093},
      {right_button_redraw, "Right Mouse Button: (Redraw)", 1090},
      {right_button_place, "Right Mouse Button: (Place Pieces)", 1087},
  }};
  for (const mode& m : modes) check(form, m.id, false);
  // A mode the program does not know (a damaged preferences file) shows as the normal one.
  const mode* chosen = &modes[0];
  for (const mode& m : modes)
    if (m.value == right_button_mode) chosen = &m;
  if (form.right_button_options_menu) form.right_button_options_menu->set_text(chosen->text);
  check(form, chosen->id, true);
}

void refresh_info_pages(main_form& form) {
  for (int k = 0; k < info_page_slots; ++k) {
    const ip_array_struct& page = info_page_array[static_cast<std::size_t>(k)];
    const WString text = !page.name.empty()                              ? WString::format("%d: ", k) + page.name
                         : info_page_windows[static_cast<std::size_t>(k)] ? WString::format("%d: * New - Editing *", k)
                                                                          : WString::format("%d:  (Empty)", k);
    set_text(form, 1095 + k, text);
  }
}

}  // namespace

bool main_form::refresh_menu_state(WWindow&, WObject&, WEventData&) {
  refresh_recent_games(*this);
  check(*this, 1138, auto_load_last_game != 0);
  check(*this, 1140, ask_place_from_pools != 0);
  check(*this, 1141, ask_remove_to_pool != 0);
  check(*this, 1142, auto_place_from_pool != 0);
  check(*this, 1143, auto_remove_to_pool != 0);
  check(*this, 1145, sort_classes_alphabetically != 0);
  check(*this, 1147, dice_form_opens_after_combat());
  if (!can_save) main_menu->enable_entry(menu_printouts, false);
  if (piece_array.empty() || class_array.empty() || !map_drawing_enabled) {
    main_menu->redraw();
    return false;
  }

  refresh_auto_reveal(*this);
  refresh_symbols_per_hex(*this);
  if (terrain_mask_mode == 0 && grid_symbol <= terrain_symbol_count) {
    enable_item(*this, 1056, true);
    check(*this, 1056, grid_display == 1);
  } else {
    enable_item(*this, 1056, false);
    check(*this, 1056, false);
    grid_display = 0;
  }
  check(*this, 1063, draw_entire_screen != 0);
  check(*this, 1069, sounds_on != 0);
  check(*this, 1070, sounds_on == 0);
  check(*this, 1072, fast_draw != 0);
  check(*this, 1073, fast_draw == 0);
  check(*this, 1075, autosave_minutes != 0);
  check(*this, 1077, combat_class_value_mask != 0 || combat_piece_value_mask != 0);
  check(*this, 1149, default_comment_to_text != 0);
  for (int id : {1128, 1129, 1120, 1122}) enable_item(*this, id, use_elevations != 0);
  check(*this, 1126, use_elevations != 0);
  check(*this, 1058, show_hexsides != 0);
  check(*this, 1057, show_hexlines != 0);
  check(*this, 1059, show_placenames != 0);
  check(*this, 1060, (show_pieces_markers & 1) != 0);
  check(*this, 1061, (show_pieces_markers & 2) == 0);
  refresh_right_button(*this);
  refresh_info_pages(*this);
  check(*this, 1105, info_bitmaps_real_size == 0);
  // The help pages: an item whose page is missing stays greyed for the run.
  if (!wfile::exists(wfile::program_folder().joined(help_index_page))) enable_item(*this, 1159, false);
  if (!wfile::exists(wfile::program_folder().joined(help_manual_page))) enable_item(*this, 1160, false);
  check(*this, 1155, resizable_forms != 0);
  main_menu->redraw();
  return false;
}
