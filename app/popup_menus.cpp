#include "app/popup_menus.h"

#include <cstddef>
#include <cstdint>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/menu_commands_game.h"
#include "app/popup_menus_steps.h"
#include "app/prompt.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/view_forms.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/play_lists.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "history/history_services.h"
#include "pieces/pieces_services.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "play/play_services.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/game_sounds.h"

namespace {

// Item ids of the hammer menu.
constexpr int hammer_edit_class = 10000, hammer_edit_pool = 10001, hammer_edit_players = 10002,
              hammer_add_class = 10004, hammer_add_pool = 10005, hammer_add_player = 10006,
              hammer_add_pieces = 10007;
// Item ids of the right-button menu.
constexpr int rmb_move_all = 10000, rmb_remove_all = 10001, rmb_add_pieces = 10002, rmb_flip_all = 10003,
              rmb_zoom_in = 10005, rmb_zoom_out = 10006, rmb_redraw = 10007, rmb_single_los = 10009,
              rmb_area_los = 10010;
// Item ids of the card menu.
constexpr int card_flip = 10000, card_to_deck = 10002, card_to_hand = 10003, card_move = 10005,
              card_remove = 10007, card_piece_form = 10009;

// What a card picker is asked for.
constexpr int pick_deck = 3, pick_hand = 1;
// The user event that makes a deck or hand window show its cards again.
constexpr int refresh_card_window = 1;

// A piece on the cell that the logged-on player sees in some way.
bool seen_on(std::size_t p, std::int32_t cell) {
  return lies_on_cell(piece_array[p], cell) && piece_visibility(static_cast<int>(p)) != visible_nothing;
}

bool cell_has_seen_piece(std::int32_t cell) {
  if (!on_loaded_board(cell)) return false;
  const std::size_t n = static_cast<std::size_t>(piece_records_before_end());
  for (std::size_t p = 0; p < n; ++p)
    if (seen_on(p, cell)) return true;
  return false;
}

bool card_on_board(int card) {
  return card >= 0 && card < piece_records_before_end() &&
         !in_a_pool(piece_array[static_cast<std::size_t>(card)]) &&
         on_loaded_board(piece_array[static_cast<std::size_t>(card)].location);
}

bool has_classes() { return class_records() > 0; }

bool has_pools() { return pool_records() > 0; }

// Players counted up to the first empty name.
int player_count() {
  int n = 0;
  while (static_cast<std::size_t>(n) < player_array.size() && player_array[static_cast<std::size_t>(n)].name[0] != 0)
    ++n;
  return n;
}

void open_new_class_form(main_form& form) {
  dialog_result = -1;
  new_class_form editor;
  editor.create_form(&form);
}

void open_pool_editor(main_form& form) {
  edit_pool_form pools;
  pools.create_form(&form);
}

void open_player_editor_for_new_player(main_form& form) {
  dialog_result = player_count();
  player_info_form editor;
  editor.create_form(&form);
}

// The path of a move that starts on the cell, with no step yet.
void start_path_at(std::int32_t cell) {
  move_path[0] = cell;
  move_path[1] = move_path_end;
}

// ---- hammer menu ----------------------------------------------------------------------

void edit_pool_command(main_form& form) {
  open_pool_editor(form);
  // The editor's "Place Now" leaves the pieces to be placed from the pools.
  if (has_pools() && interaction_state == pool_placing) update_toolbar_for_state(form);
}

void edit_players_command(main_form& form) {
  if (player_count() > 0) {
    select_player_form players;
    players.create_form(&form);
  } else {
    open_player_editor_for_new_player(form);
  }
  // A player's hidden options, or the logged-on player himself, may have changed.
  show_game_to_viewer(form);
}

void add_class_command(main_form& form) { open_new_class_form(form); }
void add_pool_command(main_form& form) { edit_pool_command(form); }
void add_player_command(main_form& form) { open_player_editor_for_new_player(form); }

// ---- right-button menu ----------------------------------------------------------------

void remove_all_pieces_command(main_form& form) {
  const std::int32_t cell = selected_hex;
  if (!on_loaded_board(cell)) return;
  // Each removal may ask where the piece goes; the records stay where they are.
  const std::size_t n = static_cast<std::size_t>(piece_records_before_end());
  for (std::size_t p = 0; p < n; ++p)
    if (seen_on(p, cell)) remove_piece_from_board(static_cast<int>(p));
  repaint_view(form);
  redraw_hex(cell);
  show_acted_cell(cell);
}

// Flips every piece of the cell, also those the player cannot see: a piece whose class has
// no flip may get a flip definition, or else a new class once.
void flip_all_pieces_command(main_form& form) {
  const std::int32_t cell = selected_hex;
  if (!on_loaded_board(cell)) return;
  const std::size_t n = static_cast<std::size_t>(piece_records_before_end());
  for (std::size_t p = 0; p < n; ++p) {
    if (!lies_on_cell(piece_array[p], cell)) continue;
    const int piece = static_cast<int>(p);
    if (flip_piece(piece)) {
      play_flip_sound();
      continue;
    }
    const int class_index = piece_array[p].class_index;
    if (ask_add_permanent_flip(class_index)) {
      edit_flip_definition(class_index);
      // The sound tells that the piece flipped: not when the new definition does not flip it.
      if (flip_piece(piece)) play_flip_sound();
    } else {
      change_piece_class_once(piece);
    }
  }
  repaint_view(form);
  redraw_hex(cell);
  show_acted_cell(cell);
}

void zoom_in_command(main_form& form) {
  enter_zoom_mode();
  on_map_click(form, right_click_event);
}

void zoom_out_command(main_form& form) {
  WEventData event;
  form.zoom_out_click(form, form, event);
}

void redraw_command(main_form& form) { rebuild_map_view(form); }

void single_los_command(main_form& form) {
  // A check waiting for its target starts again from the new spotter: the old mark goes.
  if (interaction_state == los_target && on_loaded_board(los_spotter_hex)) {
    const std::int32_t old_spotter = los_spotter_hex;
    los_spotter_hex = no_los_cell;
    repaint_view(form);
    redraw_hex(old_spotter);
  }
  if (!on_loaded_board(selected_hex)) return;
  interaction_state = los_spotter;
  los_mode = 1;
  on_map_click(form, right_click_event);
}

void area_los_command(main_form& form) {
  if (!on_loaded_board(selected_hex)) return;
  interaction_state = area_los;
  los_mode = 2;
  on_map_click(form, right_click_event);
}

// ---- card menu ------------------------------------------------------------------------

void flip_card_command(main_form& form) {
  const int card = form.top_card_at_click;
  if (!card_on_board(card)) return;
  piece_struct& piece = piece_array[static_cast<std::size_t>(card)];
  const int old_face = piece.hidden;
  piece.hidden = old_face == card_face_up ? card_face_down : card_face_up;
  record_board_card_flipped(card, old_face, piece.hidden);
  repaint_view(form);
  redraw_hex(piece.location);
  show_acted_cell(piece.location);
}

// Asks for a deck (or hand) and puts the card into it.
void card_to_container(main_form& form, int picker_mode) {
  const int card = form.top_card_at_click;
  if (!card_on_board(card)) return;
  const int pool = run_card_picker(picker_mode, &form);
  if (pool < 0) return;
  put_card_into_pool(form, card, pool);
}

void card_to_deck_command(main_form& form) { card_to_container(form, pick_deck); }
void card_to_hand_command(main_form& form) { card_to_container(form, pick_hand); }

void move_card_command(main_form& form) {
  const int card = form.top_card_at_click;
  if (!card_on_board(card)) return;
  const std::int32_t cell = piece_array[static_cast<std::size_t>(card)].location;
  moving_pieces[1] = card;
  moving_pieces[2] = -1;
  start_path_at(cell);
  interaction_state = moving;
  // The marks go straight onto the view, over the composed image.
  compose_in_back_map = 0;
  if (view_canvas) {
    draw_hex_pieces_marked(cell, *view_canvas);
    draw_path_step_marker(cell, 0, *view_canvas);
  }
  update_toolbar_for_state(form);
}

// The card's record stays, as a removed one; the removal is neither recorded nor counted
// as a change of the game.
void remove_card_command(main_form& form) {
  const int card = form.top_card_at_click;
  if (!card_on_board(card)) return;
  if (WMessageBox::show(&form, "Permanently remove this card from the game?", "Confirm Deletion",
                        WMessageBox::OKCancel | WMessageBox::Question) != WMessageBox::IdOK)
    return;
  piece_struct& piece = piece_array[static_cast<std::size_t>(card)];
  const std::int32_t cell = piece.location;
  lower_hex_piece_count(cell);
  mark_piece_free(piece);
  repaint_view(form);
  redraw_hex(cell);
  show_acted_cell(cell);
}

void piece_form_command(main_form& form) {
  unitactions actions;
  actions.create_form(&form);
}

// ---- wiring ---------------------------------------------------------------------------

using command = void (*)(main_form&);

// The command run on the source's event (none without a source); connect false takes it off.
void wire_command(main_form& form, WObject* source, WEventId event, command run, bool connect) {
  if (!source) return;
  const WObject::Key key = WObject::key_of(&form, run);
  if (!connect) {
    source->disconnect(event, key);
    return;
  }
  source->connect(event, key, [&form, run](WObject&, WEventData&) {
    run(form);
    return false;
  });
}

void wire_item(main_form& form, WMenu* menu, int id, command run, bool connect) {
  wire_command(form, menu ? menu->item(id) : nullptr, ClickEvent, run, connect);
}

void wire_preparation(main_form& form, WMenu* menu, command run, bool connect) {
  wire_command(form, menu, InitPopupMenuEvent, run, connect);
}

}  // namespace

void connect_popup_commands(main_form& form, bool connect) {
  const struct {
    WMenu* menu;
    int id;
    command run;
  } items[] = {
      {form.hammer_menu.get(), hammer_edit_class, edit_class_command},
      {form.hammer_menu.get(), hammer_edit_pool, edit_pool_command},
      {form.hammer_menu.get(), hammer_edit_players, edit_players_command},
      {form.hammer_menu.get(), hammer_add_class, add_class_command},
      {form.hammer_menu.get(), hammer_add_pool, add_pool_command},
      {form.hammer_menu.get(), hammer_add_player, add_player_command},
      {form.hammer_menu.get(), hammer_add_pieces, add_pieces_command},
      {form.right_button_menu.get(), rmb_move_all, move_all_pieces_command},
      {form.right_button_menu.get(), rmb_remove_all, remove_all_pieces_command},
      {form.right_button_menu.get(), rmb_add_pieces, add_pieces_here_command},
      {form.right_button_menu.get(), rmb_flip_all, flip_all_pieces_command},
      {form.right_button_menu.get(), rmb_zoom_in, zoom_in_command},
      {form.right_button_menu.get(), rmb_zoom_out, zoom_out_command},
      {form.right_button_menu.get(), rmb_redraw, redraw_command},
      {form.right_button_menu.get(), rmb_single_los, single_los_command},
      {form.right_button_menu.get(), rmb_area_los, area_los_command},
      {form.card_menu.get(), card_flip, flip_card_command},
      {form.card_menu.get(), card_to_deck, card_to_deck_command},
      {form.card_menu.get(), card_to_hand, card_to_hand_command},
      {form.card_menu.get(), card_move, move_card_command},
      {form.card_menu.get(), card_remove, remove_card_command},
      {form.card_menu.get(), card_piece_form, piece_form_command},
  };
  for (const auto& entry : items) wire_item(form, entry.menu, entry.id, entry.run, connect);
  wire_preparation(form, form.right_button_menu.get(), prepare_right_button_menu, connect);
  wire_preparation(form, form.card_menu.get(), prepare_card_menu, connect);
}

int class_to_preselect() {
  const auto classes = static_cast<std::size_t>(class_records());
  // A free slot (symbol 30001) and a class whose symbol the set lacks cannot be shown.
  auto usable = [classes](std::int64_t c) {
    return c >= 0 && c < static_cast<std::int64_t>(classes) && class_array[static_cast<std::size_t>(c)].symbol >= 0 &&
           class_array[static_cast<std::size_t>(c)].symbol < unit_symbol_count;
  };
  if (usable(last_picked_class)) return last_picked_class;
  for (std::size_t c = 0; c < classes; ++c) {
    if (usable(static_cast<std::int64_t>(c))) {
      last_picked_class = static_cast<std::int32_t>(c);
      return last_picked_class;
    }
  }
  return -1;
}

void edit_class_command(main_form& form) {
  const int preselect = has_classes() ? class_to_preselect() : -1;
  if (preselect < 0) {
    open_new_class_form(form);
    return;
  }
  dialog_result = preselect;
  dialog_arg = 1;  // the picker's "Select Class to Edit"
  get_unit_class picker;
  picker.create_form(&form);
  if (dialog_result >= 0) open_class_form(dialog_result);
}

void add_pieces_command(main_form& form) {
  if (!has_classes()) {
    WMessageBox::show(&form, "Before you can make/place pieces, you need to define some piece classes.",
                      "No Classes Defined", WMessageBox::OK | WMessageBox::Exclamation);
    // The classes may have gone while a group was being placed: with nothing left to
    // choose, the placing ends, else OK (disabled now) would be the only way out of it.
    if (interaction_state == placing_group) {
      interaction_state = normal;
      placement_list.clear();
      update_toolbar_for_state(form);
      show_prompt(form, prompt_normal);
    }
    return;
  }
  interaction_state = placing_group;
  choose_group_to_place();
  if (placement_list.empty() || placement_list[0].count == -1) {
    interaction_state = normal;
    show_prompt(form, prompt_normal);
    return;
  }
  // The clicks on the map place the group.
  form.ok_button->enable();
  show_prompt(form, prompt_placing_group);
}

void prepare_right_button_menu(main_form& form) {
  WMenu& menu = *form.right_button_menu;
  const bool pieces = cell_has_seen_piece(selected_hex);
  for (int id : {rmb_move_all, rmb_remove_all, rmb_flip_all})
    if (WMenuItem* item = menu.item(id)) item->enable(pieces);
  for (int id : {rmb_single_los, rmb_area_los})
    if (WMenuItem* item = menu.item(id)) item->enable(use_elevations != 0);
  if (WMenuItem* item = menu.item(rmb_zoom_out)) item->enable(zoom_level != 0);
  if (WMenuItem* item = menu.item(rmb_zoom_in)) item->enable(zoom_level != 2);
  for (int id : {rmb_add_pieces, rmb_redraw})
    if (WMenuItem* item = menu.item(id)) item->enable();
}

void prepare_card_menu(main_form& form) {
  show_prompt(form, prompt_card_menu);
  const bool several = form.cards_at_click > 1;
  const struct {
    int id;
    const char* top_card;
    const char* this_card;
  } texts[] = {
      {card_flip, "&Flip Top Card", "&Flip This Card"},
      {card_to_deck, "Return Top Card to &Deck", "Return This Card to &Deck"},
      {card_move, "&Move Top Card on Board", "&Move This Card on Board"},
      {card_remove, "&Remove Top Card From Game", "&Remove This Card From Game"},
  };
  for (const auto& t : texts)
    if (WMenuItem* item = form.card_menu->item(t.id)) item->set_text(several ? t.top_card : t.this_card);
}

void move_all_pieces_command(main_form& form) {
  const std::int32_t cell = selected_hex;
  if (!on_loaded_board(cell)) return;
  // A cell with more pieces than one move takes moves the first of them.
  std::size_t movers = 0;
  const std::size_t n = static_cast<std::size_t>(piece_records_before_end());
  for (std::size_t p = 0; p < n && movers < static_cast<std::size_t>(most_moving_pieces); ++p)
    if (seen_on(p, cell)) moving_pieces[++movers] = static_cast<std::int32_t>(p);
  moving_pieces[movers + 1] = -1;
  if (movers == 0) return;
  start_path_at(cell);
  interaction_state = moving;
  redraw_hex(cell);
  update_toolbar_for_state(form);
}

void add_pieces_here_command(main_form& form) {
  const std::int32_t cell = selected_hex;
  if (!on_loaded_board(cell)) return;
  dialog_result = last_placed_class;  // the placement form's preselected class row
  place_pieces_at(cell, false);
  repaint_view(form);
  redraw_hex(cell);
  show_acted_cell(cell);
}

void put_card_into_pool(main_form& form, int card, int pool) {
  // Only decks and hands in use hold cards.
  if (!card_on_board(card) || !is_card_container(pool)) return;
  if (!check_pool_room(pool)) return;

  piece_struct& piece = piece_array[static_cast<std::size_t>(card)];
  const std::int32_t cell = piece.location;
  lower_hex_piece_count(cell);
  piece.location = pool;
  piece.flags |= flag_in_pool;
  raise_pool_count(pool);
  repaint_view(form);
  redraw_hex(cell);
  record_board_card_removed(pool, card, cell, piece.hidden);
  set_card_face_for_container(card, pool);
  show_acted_cell(cell);

  // The deck's (hand's) window is found by the number the card windows are kept by.
  if (WFormWindow* window = container_window(pool)) post_user_event(*window, refresh_card_window);
}
