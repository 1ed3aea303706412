#include "app/map_commands.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/popup_menus.h"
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
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/pools.h"
#include "files/file_pickers.h"
#include "history/history_services.h"
#include "files/open_game.h"
#include "files/saved_game_commands.h"
#include "data/preferences.h"
#include "ui/game_sounds.h"
#include "ui/message_boxes.h"
#include "platform/files.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "play/play_services.h"
#include "players/players_services.h"

namespace {

constexpr int logged_in_form_place = 100;  // where the board-link and conversion forms open during a load

void show_normal_cursors(main_form& form) {
  set_cursor(form, WCursor::arrow());
  map_cursor = hand_cursor;
  frame_cursor = WCursor::arrow();
}

// Runs the log-on until someone, the visitor included, is logged on; false when the user
// gave up.
bool log_on(main_form& form, bool had_game) {
  for (;;) {
    player_logged_in = 0;
    show_prompt(form, prompt_log_in);
    log_on_form logon;
    logon.create_form(&form);
    if (player_logged_in) return true;
    if (!had_game) return false;
    const int again = WMessageBox::show(
        &form,
        "Your original game has been replaced by the new game just loaded. \n\rIf you do not Log-In to the new game it "
        "will be cleared from memory. \n\rWould you like to try and log-in again?",
        "Log-In Cancellation Warning", WMessageBox::YesNo | WMessageBox::Exclamation);
    if (again == WMessageBox::IdYes) continue;
    free_symbol_data();
    free_board_data();
    free_game_data();
    clear_board_view();
    set_can_save(false);
    show_no_game(form);
    return false;
  }
}

}  // namespace

bool load_game_and_log_in(main_form& form) {
  form.opening_started = 1;  // from now on the start-up auto-load stays away
  const bool had_game = !hex_array.empty();
  dialog_left = dialog_top = logged_in_form_place;
  set_cursor(form, WCursor::wait());
  map_cursor = frame_cursor = WCursor::wait();
  if (!open_game()) {
    dialog_left = dialog_top = 0;
    show_normal_cursors(form);
    return false;
  }
  form.splash_screen->hide();
  map_drawing_enabled = 0;
  clear_board_view();
  current_player = visitor_logged_on;
  bool logged_in = true;
  if (!player_array.empty() && player_array[0].name[0] != 0) logged_in = log_on(form, had_game);
  dialog_left = dialog_top = 0;
  if (!logged_in) {
    set_can_save(false);
    // A game the user gave up is gone; one opened in place of no game stays in view with
    // nobody logged on.
    if (!hex_array.empty()) show_game_view(form);
    show_normal_cursors(form);
    return !hex_array.empty();
  }
  enable_game_menus(form);
  zoom_level = 0;
  view_origin_hex = 0;
  if (logged_on_as_player() && current_player < static_cast<int>(player_array.size())) {
    const player_struct& player = player_array[static_cast<std::size_t>(current_player)];
    if (on_board(player.last_view_hex)) view_origin_hex = player.last_view_hex;
    if (player.zoom_level < 3) zoom_level = player.zoom_level;
    if (player.replay_delay <= 20) replay_delay = player.replay_delay;  // 20 is a delay like the others
  }
  set_can_save(true);
  show_game_view(form);
  board_picker_start = WFilePath(game_file_path.directory());
  wfile::set_current_folder(board_picker_start);
  park_focus(form);
  return true;
}

// ---- the map view's mouse, OK and Undo ----------------------------------------------

namespace {

constexpr int after_pool_placing_ms = 300;  // the placed pieces stay in sight before the pool editor returns
constexpr int after_area_check_ms = 500;    // the area check's marks stay in sight before the question



// The cell under a view point; no_hex for a point on no cell or without a board, so that
// every reader of selected_hex finds it off the board.
std::int32_t cell_at(const WPoint& point) {
  const std::int32_t cell = hex_at_view_point(point.x, point.y);
  return on_board(cell) ? cell : no_hex;
}

// Entry 1 holding the path's end means no step yet.
bool path_has_step() { return move_path[1] != move_path_end; }
bool combat_selected() { return attacker_list[0] != -1 || defender_list[0] != -1; }

// Ends every click that did not return for a cell off the board.
void finish_click(main_form& form) {
  map_cursor = hand_cursor;
  frame_cursor = WCursor::arrow();
  update_toolbar_for_state(form);
}

// The zoom state's click: one level closer around the point, then the state it interrupted.
void zoom_in_click(main_form& form) {
  set_cursor(form, WCursor::wait());
  map_cursor = frame_cursor = WCursor::wait();
  map_drawing_enabled = 0;
  interaction_state = saved_interaction_state;
  zoom_in_at_point(mouse_view_point[0], mouse_view_point[1]);
  sync_scroll_positions();  // and the scroll bars with it
  update_zoom_buttons(form);
  forget_hover_cell();
  map_drawing_enabled = 1;
  set_cursor(form, WCursor::arrow());
}

// After a single line-of-sight check: the user is done, or picks a new target, or a new
// spotter when the check let the spotter go.
void after_single_check(main_form& form) {
  if (los_mode < 0) {
    interaction_state = normal;
    show_prompt(form, prompt_normal);
  } else if (on_board(los_spotter_hex)) {
    interaction_state = los_target;
    show_prompt(form, prompt_los_target);
  } else {
    interaction_state = los_spotter;
    show_prompt(form, prompt_los_spotter);
  }
}

// Puts the card being played from a deck or hand on the cell, on top of its stack.
void place_card(main_form& form, std::int32_t cell) {
  const bool from_deck = interaction_state == deck_card_placing;
  const int card = form.card_to_play;
  interaction_state = normal;
  // A card that is no longer a piece of the game, or no longer in its deck or hand (its
  // cards deleted meanwhile), leaves nothing to place.
  if (!before_piece_end(card) || !in_a_pool(piece_array[static_cast<std::size_t>(card)])) {
    show_prompt(form, prompt_normal);
    return;
  }
  piece_struct& piece = piece_array[static_cast<std::size_t>(card)];
  form.card_source = piece.location;
  lower_pool_count(piece.location);
  piece.location = cell;
  if (static_cast<std::size_t>(cell) < hex_piece_counts.size()) ++hex_piece_counts[static_cast<std::size_t>(cell)];
  play_card_sound();
  piece.flags &= static_cast<std::uint8_t>(~flag_in_pool);
  show_prompt(form, prompt_normal);
  const int face_up = piece.hidden != card_face_down ? 1 : 0;
  if (from_deck) record_deck_card_played(form.card_source, card, cell, face_up);
  else record_hand_card_played(form.card_source, card, cell, face_up);
  move_pieces_to_array_end({card});
  repaint_view(form);
  redraw_hex(cell);
  show_acted_cell(cell);
  if (WFormWindow* window = from_deck ? deck_play_form : hand_play_form) {
    window->bring_to_top();
    post_user_event(*window, 1);  // the window shows its new card count
  }
}

// A piece outside any container on the cell that the viewer sees at least in part.
bool cell_has_visible_piece(std::int32_t cell) {
  const int records = counted_piece_records();
  for (int p = 0; p < records; ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (lies_on_cell(piece, cell) && piece_visibility(p) != visible_nothing) return true;
  }
  return false;
}

}  // namespace

int count_cards_at(main_form& form, int cell) {
  int count = 0, top = -1;
  const std::size_t records = static_cast<std::size_t>(piece_records_before_end());
  for (std::size_t p = 0; p < records; ++p) {
    const piece_struct& piece = piece_array[p];
    if (!lies_on_cell(piece, cell) || !is_card(piece)) continue;
    ++count;
    top = static_cast<int>(p);
  }
  form.top_card_at_click = top;
  form.cards_at_click = count;
  return count;
}

namespace {

// One function for each state's click on a cell of the board, which is in selected_hex.

void extend_move_path(main_form& form) {
  add_move_path_step(selected_hex);
  form.undo_button->enable(path_has_step());
  game_changed = 1;
}

void place_group_clicked(main_form& form) {
  const std::int32_t cell = selected_hex;
  place_group_at(cell, false, true);
  repaint_view(form);
  redraw_hex(cell);
  form.ok_button->enable();
  game_changed = 1;
  if (place_group_once) ok_command(form);
  // The boxes take the cell with its new pieces, the prompt then stands over the piece
  // box, and the pointer's next move shows the cell again, even within the same cell.
  show_acted_cell(cell);
  show_placing_prompt(2);
  forget_hover_cell();
}

void place_from_pools_clicked(main_form& form) {
  const std::int32_t cell = selected_hex;
  place_from_pools_at(cell);
  repaint_view(form);
  redraw_hex(cell);
  show_acted_cell(cell);
  form.cycle_button->enable();
  form.new_button->enable();
  form.gen_3->disable();
  form.gen_3->hide();
  game_changed = 1;
  interaction_state = normal;
  pause_ms(after_pool_placing_ms);
  update_toolbar_for_state(form);
  edit_pool_form pools;
  pools.create_form(&form);
  if (interaction_state == pool_placing) update_toolbar_for_state(form);
  show_acted_cell(cell);
}

void los_spotter_clicked(main_form& form) {
  los_spotter_hex = selected_hex;
  repaint_view(form);
  redraw_hex(selected_hex);
  // A target that names no cell of the board (a stale one from a saved game) is none.
  if (!on_board(los_target_hex)) {
    los_target_hex = no_los_cell;
    interaction_state = los_target;
    show_prompt(form, prompt_los_target);
  } else {
    single_los_check();
    after_single_check(form);
  }
}

void area_los_clicked(main_form& form) {
  los_spotter_hex = selected_hex;
  los_target_hex = no_los_cell;
  repaint_view(form);
  redraw_hex(selected_hex);
  area_los_check();
  pause_ms(after_area_check_ms);
  if (WMessageBox::show(&form, "Would you like to check another area LOS?", "Check Another LOS?",
                        WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdNo &&
      los_mode > 0)
    los_mode = -los_mode;
  if (los_mode < 0) {
    interaction_state = normal;
    show_prompt(form, prompt_normal);
  } else {
    interaction_state = area_los;
    show_prompt(form, prompt_los_spotter);
  }
}

void los_target_clicked(main_form& form) {
  los_target_hex = selected_hex;
  repaint_view(form);
  redraw_hex(selected_hex);
  single_los_check();
  after_single_check(form);
}

// normal, combat_pick, undo_preview: the card menu for a cell with cards, else the unit
// actions.
void cell_clicked(main_form& form) {
  const std::int32_t cell = selected_hex;
  if (count_cards_at(form, cell) != 0) {
    prepare_card_menu(form);
    form.card_menu->show(form);
  } else {
    unitactions actions;
    actions.create_form(&form);
  }
  if (interaction_state == moving || interaction_state == combat_pick) form.ok_button->enable();
  if (interaction_state == moving) form.undo_button->disable();
  if (interaction_state == combat_pick) form.undo_button->enable(combat_selected());
  game_changed = 1;
  redraw_hex(cell);
}

// The clicked cell into selected_hex; false when the click is off the board, where it does
// nothing, not even what follows every click.
bool take_clicked_cell(const WEventData& event) {
  selected_hex = cell_at(event.point);
  return on_board(selected_hex);
}

}  // namespace

void on_map_click(main_form& form, WEventData& event) {
  hex_redraw_suppressed = 0;
  mouse_view_point[0] = event.point.x;
  mouse_view_point[1] = event.point.y;
  // Before a board is loaded a click changes nothing.
  if (!board_is_loaded()) {
    finish_click(form);
    return;
  }
  switch (interaction_state) {
    case zoom_in: zoom_in_click(form); break;
    case moving:
      if (!take_clicked_cell(event)) return;
      extend_move_path(form);
      break;
    case placing_group:
      if (!take_clicked_cell(event)) return;
      place_group_clicked(form);
      break;
    case pool_placing:
      if (!take_clicked_cell(event)) return;
      place_from_pools_clicked(form);
      break;
    case los_spotter:
      if (!take_clicked_cell(event)) return;
      los_spotter_clicked(form);
      break;
    case area_los:
      if (!take_clicked_cell(event)) return;
      area_los_clicked(form);
      break;
    case los_target:
      if (!take_clicked_cell(event)) return;
      los_target_clicked(form);
      break;
    case deck_card_placing:
    case hand_card_placing:
      // A click off the board keeps the card in hand for the next click.
      if (take_clicked_cell(event)) place_card(form, selected_hex);
      break;
    default:  // normal, combat_pick, undo_preview
      if (piece_array.empty()) break;
      if (!take_clicked_cell(event)) return;
      cell_clicked(form);
      break;
  }
  finish_click(form);
}

void on_map_right_click(main_form& form, WEventData& event) {
  hex_redraw_suppressed = 0;
  mouse_view_point[0] = event.point.x;
  mouse_view_point[1] = event.point.y;
  right_click_event = event;
  selected_hex = cell_at(event.point);
  // Before a board is loaded there is nothing to act on, nor to zoom or redraw.
  if (!board_is_loaded()) return;
  const bool cell_on_board = on_board(selected_hex);

  if (interaction_state == moving && !path_has_step() && cell_on_board) add_move_path_step(selected_hex);
  if (interaction_state == moving || interaction_state == combat_pick) {
    ok_command(form);
    return;
  }

  switch (right_button_mode) {
    case right_button_move:
      if (cell_on_board && cell_has_visible_piece(selected_hex)) move_all_pieces_command(form);
      else form.right_button_menu->show(form);
      break;
    case right_button_zoom:
      if (zoom_level >= 2) {
        form.zoom_out_click(form, form, event);
      } else {
        enter_zoom_mode();
        on_map_click(form, event);
      }
      break;
    case right_button_single_los:
      if (!use_elevations) {
        form.right_button_menu->show(form);
        break;
      }
      // A single check waiting for its target gives up its spotter: its mark goes.
      if (interaction_state == los_target && on_board(los_spotter_hex)) {
        const std::int32_t old_spotter = los_spotter_hex;
        los_spotter_hex = no_los_cell;
        repaint_view(form);
        redraw_hex(old_spotter);
      }
      if (!cell_on_board) break;
      interaction_state = los_spotter;
      los_mode = 1;
      on_map_click(form, event);
      break;
    case right_button_area_los:
      if (!use_elevations) {
        form.right_button_menu->show(form);
        break;
      }
      if (!cell_on_board) break;
      interaction_state = area_los;
      los_mode = 2;
      on_map_click(form, event);
      break;
    case right_button_redraw: rebuild_map_view(form); break;
    case right_button_place:
      if (cell_on_board) add_pieces_here_command(form);
      break;
    default: form.right_button_menu->show(form); break;
  }
}

void on_map_mouse_move(main_form&, WEventData& event) {
  mouse_view_point[0] = event.point.x;
  mouse_view_point[1] = event.point.y;
  if (!board_is_loaded() || !map_drawing_enabled) return;
  show_hover_info(event.point.x, event.point.y);
  paint_unit_info_box();
  paint_hex_info_box();
}

void refresh_info_boxes() {
  // Not the cell under the pointer: the pointer may rest on a window over the map, or on
  // the view beyond the board, and the boxes would take a cell hidden under it, or keep
  // what the cell held before.
  if (board_is_loaded() && map_drawing_enabled) refill_info_boxes();
}

void show_acted_cell(std::int32_t cell) {
  if (board_is_loaded() && map_drawing_enabled) show_cell_info(cell);
}

void ok_command(main_form& form) {
  hex_redraw_suppressed = 0;
  if (replay_running) return;
  switch (interaction_state) {
    case moving:
      finish_move();
      game_changed = 1;
      paint_unit_info_box();
      break;
    case combat_pick:
      finish_combat_selection();
      game_changed = 1;
      break;
    case placing_group:
      // The next group is chosen; the mode ends only when none is.
      game_changed = 1;
      form.ok_button->disable();
      add_pieces_command(form);
      return;
    case zoom_in:
      map_cursor = hand_cursor;  // the zoom ends: the zoom cursor goes with it
      break;
    default: break;
  }
  interaction_state = normal;
  move_path[1] = move_path_end;
  attacker_list[0] = -1;
  defender_list[0] = -1;
  moving_pieces[1] = -1;
  form.ok_button->disable();
  update_toolbar_for_state(form);
  show_prompt(form, prompt_normal);
}

void enter_zoom_mode() {
  if (interaction_state != zoom_in) saved_interaction_state = interaction_state;
  interaction_state = zoom_in;
}

void undo_command(main_form& form) {
  switch (interaction_state) {
    case zoom_in:
      interaction_state = saved_interaction_state;
      map_cursor = hand_cursor;  // the zoom ends: the zoom cursor goes with it
      break;
    case moving:
      play_delete_sound();
      undo_move_step();
      if (!path_has_step()) form.undo_button->disable();
      break;
    case combat_pick:
      play_delete_sound();
      undo_combat_selection();
      if (!combat_selected()) interaction_state = normal;
      break;
    default:
      play_delete_sound();
      undo_last_action();
      break;
  }
  park_focus(form);  // the button lets the focus go, back to the map
  update_toolbar_for_state(form);
  refresh_info_boxes();
}

void run_startup_load(main_form& form) {
  // The tick can come while a game is being opened or made (a box, a picker or the log-on
  // of the command line's or the user's opening is waiting): the game the user asked for
  // is neither replaced nor opened twice over. Once one has been opened, it stays too.
  if (!auto_load_last_game || form.opening_started) return;
  const WFilePath newest = find_newest_saved_game();
  if (newest.empty() || !wfile::exists(newest)) return;
  form.disable();
  show_info_box("Ready To Auto-Load Most Current Game Found:",
                "The game file:  " + newest.shown_name() +
                    "   is the most recent found.  \n\rIt will automatically be loaded now.  \n\r\n\rTo toggle this "
                    "auto-load feature, go to 'Main Menu | Preferences'.  ");
  form.enable();
  game_to_open = open_game_file_path;
  game_file_path = newest;
  load_game_and_log_in(form);
  game_to_open = open_game_asked;
}

void run_waiting_autosave(main_form& form) {
  if (form.autosave_waiting && !game_set_aside) run_autosave(form);
}

void arm_autosave(main_form& form) {
  if (autosave_minutes != 0) form.autosave_timer->start(autosave_minutes * 60'000, 2);
}

void run_autosave(main_form& form) {
  // While a replay holds the game apart the pieces in memory are the replay's: the copy
  // waits for the replay to put the game back (run_waiting_autosave).
  if (game_set_aside) {
    form.autosave_waiting = 1;
    return;
  }
  form.autosave_waiting = 0;
  // A game still being opened is not a game to keep: the tick waits for the next one.
  if (can_save && !game_load_in_progress) {
    // Only the copy is written: the game itself still holds unsaved changes, and exit
    // must still ask about them.
    const WFilePath kept = game_file_path;
    const std::uint8_t changed = game_changed;
    game_file_path.set_name(kept.name() + "-AUTOSAVE");
    write_game_file(game_write::copy);
    game_file_path = kept;
    game_changed = changed;
  } else if (!can_save) {
    return;
  }
  arm_autosave(form);
}
