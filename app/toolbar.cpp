// The toolbar: its buttons by the loaded game and the interaction state, and their
// handlers (open, save, zoom, redraw, dice, comment, cycling through pieces, new, go to a
// place, screenshot, stop, undo, OK); the game menus shown and hidden with a game.
#include <algorithm>
#include <optional>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/main_form_menus.h"
#include "app/map_commands.h"
#include "app/prompt.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/saved_game_commands.h"
#include "files/settings_files.h"
#include "history/history_services.h"
#include "pieces/pieces_services.h"
#include "platform/wapp.h"
#include "play/play_services.h"
#include "players/players_services.h"
#include "ui/message_boxes.h"

namespace {

bool board_and_pieces_loaded() { return !hex_array.empty() && !piece_array.empty(); }

// The history holds no record after its header: the byte after the header is its end. A
// header that does not fit the stream leaves nothing to undo either.
bool history_has_no_record() {
  const history_walker walk(history_stream());
  if (walk.fault() != history_fault::none) return true;
  const std::size_t first = walk.first_record();
  return first >= history_buffer.size() || history_buffer[first] == history_end_mark;
}

// Undo's button in the normal state: lit while a record follows the header.
void light_undo_by_history(main_form& form) { form.undo_button->enable(!history_has_no_record()); }

bool has_moving_pieces() { return moving_pieces[1] >= 0; }

void show_and_enable(WWindow& control, bool on) {
  if (on) {
    control.show();
    control.enable();
  } else {
    control.hide();
    control.disable();
  }
}

// The wait cursor on the window and over the map while long work runs, and back.
void show_wait_cursors(main_form& form) {
  set_cursor(form, WCursor::wait());
  map_cursor = frame_cursor = WCursor::wait();
}

void show_normal_cursors(main_form& form) {
  set_cursor(form, WCursor::arrow());
  map_cursor = hand_cursor;
  frame_cursor = WCursor::arrow();
}

}  // namespace

void park_focus(main_form& form) {
  form.set_focus();
  // Not on a button: each passes the keys on too, but the focused one would also take the
  // space bar, and shows the focus mark as if the user had come to it.
  if (form.mapscreen_frame->enabled() && form.mapscreen_frame->visible()) form.mapscreen_frame->set_focus();
}

void update_zoom_buttons(main_form& form) {
  form.zoom_in_button->enable();
  form.zoom_out_button->enable();
  if (zoom_level == 0) form.zoom_out_button->disable();
  if (zoom_level == 2) form.zoom_in_button->disable();
}

void update_toolbar_for_state(main_form& form) {
  if (!board_and_pieces_loaded()) return;
  form.open_button->enable();
  form.save_button->enable(can_save != 0);
  update_zoom_buttons(form);
  for (WPictureButton* button : {form.roll_die_button, form.comment_button, form.cycle_button, form.new_button,
                                 form.goto_button, form.ScreenShot, form.undo_button, form.ok_button})
    button->enable();
  switch (interaction_state) {
    case normal:
      form.ok_button->disable();
      light_undo_by_history(form);
      show_prompt(form, prompt_normal);
      break;
    case zoom_in:
      form.ok_button->disable();
      show_prompt(form, prompt_zoom_in);
      break;
    case moving:
      if (move_path[1] == move_path_end) form.undo_button->disable();
      show_prompt(form, prompt_moving);
      break;
    case combat_pick:
      if (!has_moving_pieces()) form.undo_button->disable();
      show_prompt(form, prompt_combat);
      break;
    case pool_placing:
      if (form.gen_1->visible()) form.gen_1->hide();
      if (form.gen_2->visible()) form.gen_2->hide();
      show_and_enable(*form.gen_3, true);
      for (WPictureButton* button : {form.cycle_button, form.new_button, form.ok_button, form.undo_button})
        button->disable();
      show_prompt(form, prompt_pool_placing);
      break;
    case deck_card_placing:
    case hand_card_placing:
      for (WPictureButton* button :
           {form.undo_button, form.ok_button, form.zoom_in_button, form.cycle_button, form.new_button})
        button->disable();
      show_prompt(form, interaction_state == deck_card_placing ? prompt_deck_card : prompt_hand_card);
      break;
    default: break;
  }
}

void update_undo_for_history(main_form& form) {
  // A game being opened, made or logged on to is not shown yet: its view sets the toolbar
  // whole once it shows, and a failed opening leaves the game before it as it stood.
  if (!board_and_pieces_loaded() || !map_drawing_enabled || game_load_in_progress) return;
  if (interaction_state != normal || replay_running) return;
  light_undo_by_history(form);
}

void show_game_view(main_form& form) {
  for (WPictureButton* button : {form.roll_die_button, form.comment_button, form.cycle_button, form.new_button,
                                 form.goto_button, form.ScreenShot})
    button->show();
  form.mapscreen_frame->show();
  form.splash_screen->hide();
  if (zoom_level > 2) zoom_level = 0;
  if (!on_board(view_origin_hex)) view_origin_hex = 0;
  show_wait_cursors(form);
  draw_board_view();
  sync_scroll_positions();  // and the scroll bars with it
  show_normal_cursors(form);
  update_zoom_buttons(form);
  form.save_button->enable(can_save != 0);
  form.redraw_button->enable();
  show_prompt(form, prompt_normal);
  forget_hover_cell();
  interaction_state = normal;
  move_path.fill(move_path_end);
  moving_pieces.fill(-1);
  attacker_list.fill(-1);
  defender_list.fill(-1);
  map_drawing_enabled = 1;
  form.ok_button->disable();
  for (WPictureButton* button : {form.gen_1, form.gen_2, form.gen_3}) show_and_enable(*button, false);
  // The toolbar follows the game now shown, however it was opened or made: Undo lit by its
  // history, and the buttons a placing under way had greyed given back with its state.
  update_toolbar_for_state(form);
}

void show_no_game(main_form& form) {
  for (WPictureButton* button : {form.ok_button, form.save_button, form.undo_button, form.zoom_in_button,
                                 form.zoom_out_button, form.redraw_button})
    button->disable();
  for (WPictureButton* button : {form.roll_die_button, form.comment_button, form.cycle_button, form.new_button,
                                 form.goto_button, form.ScreenShot})
    button->hide();
  for (WPictureButton* button : {form.gen_1, form.gen_2, form.gen_3}) show_and_enable(*button, false);
  disable_game_menus(form);
  form.splash_screen->show();
  clear_unit_info_box();
  clear_hex_info_box();
  show_prompt(form, prompt_no_game);
}

void disable_game_menus(main_form& form) {
  WMenu& bar = *form.main_menu;
  if (form.game_menus_shown)
    for (int i = 0; i < game_menu_count; ++i) bar.remove_entry(menu_edit);
  for (int id : {1005, 1006, 1077})
    if (WMenuItem* item = bar.item(id)) item->disable();
  form.game_menus_shown = 0;
}

void enable_game_menus(main_form& form) {
  if (form.game_menus_shown) return;
  WMenu& bar = *form.main_menu;
  // The game menus in their order on the full bar: the entries after File, up to
  // Preferences, kept by the bar while they are off it.
  for (int i = 0; i < game_menu_count; ++i) {
    const int position = menu_edit + i;
    if (WMenu* menu = form.game_menus[static_cast<std::size_t>(i)]) bar.insert_entry(position, *menu);
    else if (WMenuItem* item = bar.item(1026)) bar.insert_entry(position, *item);  // Facing stands on the bar itself
  }
  update_save_items(form);
  if (WMenuItem* item = bar.item(1077)) item->enable();
  if (WMenuItem* item = bar.item(1056)) item->enable(grid_display != 0);
  bar.redraw();
  form.game_menus_shown = 1;
}

void update_save_items(main_form& form) {
  for (int id : {1005, 1006})
    if (WMenuItem* item = form.main_menu->item(id)) item->enable(can_save != 0);
  form.save_button->enable(can_save != 0);
}

void rebuild_map_view(main_form& form) {
  map_drawing_enabled = 0;
  show_wait_cursors(form);
  draw_board_view();
  sync_scroll_positions();  // and the scroll bars with it
  show_normal_cursors(form);
  map_drawing_enabled = 1;
}

// ---- the buttons ------------------------------------------------------------------

void keep_player_view() {
  if (!logged_on_as_player() || current_player >= static_cast<int>(player_array.size())) return;
  player_struct& player = player_array[static_cast<std::size_t>(current_player)];
  player.last_view_hex = view_origin_hex;
  player.zoom_level = zoom_level;
  player.replay_delay = replay_delay;
}

bool main_form::open_click(WWindow&, WObject&, WEventData&) {
  load_game_and_log_in(*this);
  park_focus(*this);
  return false;
}

bool main_form::save_click(WWindow&, WObject&, WEventData&) {
  if (!can_save) return false;
  // Refused before anything is recorded: the history is being played.
  if (refuse_save_during_replay()) return false;
  record_game_saved();
  keep_player_view();
  // A save that failed (and said so) leaves the game changed and out of the recent games.
  if (write_game_file()) {
    update_recent_games();
    game_changed = 0;
  }
  park_focus(*this);
  return false;
}

bool main_form::zoom_in_click(WWindow&, WObject&, WEventData&) {
  enter_zoom_mode();
  map_cursor = zoom_cursor;
  park_focus(*this);
  return false;
}

bool main_form::zoom_out_click(WWindow&, WObject&, WEventData&) {
  map_drawing_enabled = 0;
  show_wait_cursors(*this);
  zoom_out();
  if (zoom_level == 0) {
    park_focus(*this);
    zoom_out_button->disable();
  }
  zoom_in_button->enable();
  sync_scroll_positions();  // and the scroll bars with it
  show_normal_cursors(*this);
  forget_hover_cell();
  map_drawing_enabled = 1;
  return false;
}

bool main_form::redraw_click(WWindow&, WObject&, WEventData&) {
  rebuild_map_view(*this);
  return false;
}

bool main_form::roll_die_click(WWindow&, WObject&, WEventData&) {
  open_dice_roller();
  game_changed = 1;
  return false;
}

bool main_form::comment_click(WWindow&, WObject&, WEventData&) {
  add_comment_form form;
  form.create_form(this);
  game_changed = 1;
  return false;
}

bool main_form::cycle_click(WWindow&, WObject&, WEventData&) {
  cycle_units_form form;
  form.create_form(this);
  if (cycle_position < 0) return false;
  for (WPictureButton* button : {gen_1, gen_2, gen_3}) show_and_enable(*button, true);
  if (show_cycle_instructions) {
    instruction_mode = 2;
    additional_instruction_form instructions;
    instructions.create_form(this);
  }
  cycle_to_unit(*this, 0);
  return false;
}

bool main_form::new_click(WWindow&, WObject&, WEventData&) {
  hammer_menu->show(*this);
  return false;
}

bool main_form::goto_click(WWindow&, WObject&, WEventData&) {
  found_location = no_hex;
  find_map_loc_form form;
  form.create_form(this);
  if (found_location >= no_hex || found_location >= hex_count) return false;
  show_found_location(*this, found_location);
  return false;
}

namespace {

constexpr int blink_ms = 200;
constexpr int out_of_view_wait_ms = 800;

// The cell's square in the view, when it lies in the view.
std::optional<WRect> cell_square_in_view(std::int32_t cell) {
  int x = 0, y = 0;
  hex_to_view_point(cell, x, y);
  const int s = square_symbol_size(zoom_level < 3 ? zoom_level : 0);
  if (s <= 0 || x < 0 || y < 0 || x + s > view_width || y + s > view_height) return std::nullopt;
  return WRect{x, y, s, s};
}

}  // namespace

void move_pointer_to_hex(main_form& form, std::int32_t cell) {
  int x = 0, y = 0;
  hex_to_view_point(cell, x, y);
  const int half = square_symbol_size(zoom_level < 3 ? zoom_level : 0) / 2;
  // Set three times, as the pointer may be caught moving.
  for (int i = 0; i < 3; ++i) set_pointer_pos(*form.mapscreen_frame, WPoint{x + half, y + half});
}

void show_found_location(main_form& form, std::int32_t cell) {
  scroll_hex_into_view(cell);
  present_saved_view();
  const std::optional<WRect> square = cell_square_in_view(cell);
  if (!square || !saved_view_canvas) {
    pause_ms(out_of_view_wait_ms);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    saved_view_canvas->invert(*square);
    present_saved_view();
    pause_ms(blink_ms);
    saved_view_canvas->invert(*square);
    present_saved_view();
    pause_ms(blink_ms);
  }
  move_pointer_to_hex(form, cell);
}

bool main_form::screenshot_click(WWindow&, WObject&, WEventData&) {
  WFileDialog& dialog = *screen_save_dialog;
  dialog.set_start_folder(game_file_path.directory());
  dialog.set_file_name("Screenshot.BMP");
  if (!dialog.show(this)) return false;
  WFilePath file(dialog.path());
  file.set_extension(".BMP");
  compose_view_in_back_map();
  const bool saved = back_map_bitmap.save(file, 16);
  show_message(saved ? "Picture file saved OK." : "File Error: Windows could not save BMP to file.");
  return false;
}

bool main_form::cycle_back_click(WWindow&, WObject&, WEventData&) {
  if (cycle_position >= 0) cycle_to_unit(*this, -1);
  return false;
}

bool main_form::cycle_next_click(WWindow&, WObject&, WEventData&) {
  if (cycle_position >= 0) cycle_to_unit(*this, +1);
  return false;
}

void end_pending_placing(main_form& form) {
  if (interaction_state == pool_placing) {
    placement_list.clear();
    interaction_state = normal;
    show_and_enable(*form.gen_3, false);
    form.cycle_button->enable();
    form.new_button->enable();
    // Back to the normal mode's buttons and prompt, as after a placing click.
    update_toolbar_for_state(form);
    return;
  }
  if (interaction_state != deck_card_placing && interaction_state != hand_card_placing) return;
  WFormWindow* played_from = interaction_state == deck_card_placing ? deck_play_form : hand_play_form;
  interaction_state = normal;
  form.card_to_play = -1;
  update_toolbar_for_state(form);
  if (played_from) played_from->show();
}

bool main_form::stop_click(WWindow&, WObject&, WEventData&) {
  if (interaction_state == pool_placing) {
    end_pending_placing(*this);
    edit_pool_form pools;
    pools.create_form(this);
    if (interaction_state == pool_placing) update_toolbar_for_state(*this);
    return false;
  }
  cycle_position = -1;
  for (WPictureButton* button : {gen_1, gen_2, gen_3}) show_and_enable(*button, false);
  // The banner goes: the boxes show again the cell they were last filled for.
  refill_info_boxes();
  return false;
}

bool main_form::undo_click(WWindow&, WObject&, WEventData&) {
  undo_command(*this);
  return false;
}

bool main_form::ok_click(WWindow&, WObject&, WEventData&) {
  ok_command(*this);
  return false;
}

namespace {

constexpr int cycle_blink_ms = 200;
constexpr int cycle_last_blink_ms = 500;

// Shows the cycled piece on its cell: the cell's pieces drawn straight onto the view,
// the piece blinked three times in its slot, and the view put back.
void blink_cycled_piece(int piece, std::int32_t cell) {
  scroll_hex_into_view(cell);
  const std::optional<WRect> square = cell_square_in_view(cell);
  if (!square || !view_canvas) {
    pause_ms(out_of_view_wait_ms);
    return;
  }
  draw_hex_pieces(cell, square->left, square->top, *view_canvas);
  std::int32_t slot = -1;
  for (const drawn_piece_entry& entry : drawn_pieces) {
    if (entry.piece < 0) break;
    if (entry.piece == piece) slot = entry.slot;
  }
  if (slot >= 0) {
    for (int i = 0; i < 3; ++i) {
      highlight_piece_symbol(piece, slot, square->left, square->top, *view_canvas);
      if (i == 2) {
        pause_ms(cycle_last_blink_ms);
        break;
      }
      pause_ms(cycle_blink_ms);
      draw_hex_pieces(cell, square->left, square->top, *view_canvas);
      pause_ms(cycle_blink_ms);
    }
  }
  present_saved_view();
  redraw_hex(cell);
}

}  // namespace

void cycle_to_unit(main_form& form, int direction) {
  if (cycle_position < 0) return;
  constexpr int last_entry = static_cast<int>(std::tuple_size_v<decltype(play_state_values::cycle_list)>) - 1;
  // Two kinds of piece are passed over. One the player may no longer see at all: when the
  // first of those comes up again, cycling has nothing left for this player and stops with
  // a box. One that has gone into a pool or off the board: a whole lap of only such pieces
  // ends the step quietly and cycling goes on, as pieces may come back to the board.
  int first_skipped = -1, first_unseen = -1;
  for (;;) {
    if (direction > 0) {
      ++cycle_position;
      if (cycle_position > last_entry || cycle_list[static_cast<std::size_t>(cycle_position)] < 0) cycle_position = 0;
    } else if (direction < 0) {
      if (cycle_position == 0) {
        int last = 0;
        while (last < last_entry && cycle_list[static_cast<std::size_t>(last) + 1] >= 0) ++last;
        cycle_position = last;
      } else {
        --cycle_position;
      }
    }
    const int piece = cycle_list[static_cast<std::size_t>(cycle_position)];
    if (!in_piece_array(piece)) return;
    const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
    // The banner names the piece and its class: only a piece the logged-on player knows
    // fully is shown, as the list was made of such pieces. A list made before another
    // player logged on, or before a piece was hidden, counts the others as unseen.
    const bool on_board = on_a_cell(p);
    const bool unseen = on_board && piece_visibility(piece) != visible_all;
    if (on_board && !unseen) {
      show_cycling_banner(piece);
      blink_cycled_piece(piece, p.location);
      return;
    }
    if (unseen && piece == first_unseen) {
      show_info_box("No Units Found",
                    "There were no known units found meeting the specificiations. \n\rClick Ok to Cancel the cycle "
                    "operation.");
      WEventData none;
      form.stop_click(form, form, none);
      return;
    }
    // A lap passed over pool and off-board pieces only; with a piece the player cannot see
    // in it, the lap goes on to that piece's box.
    if (piece == first_skipped && first_unseen < 0) return;
    if (first_skipped < 0) first_skipped = piece;
    if (unseen && first_unseen < 0) first_unseen = piece;
    if (direction == 0) direction = 1;  // a skip moves on, also from the current entry
  }
}
