#pragma once
// The main window: the toolbar, the map view with its scroll bars, the two information
// boxes with the split bars between them, the status bar, the menu bar and the three
// pop-up menus. Its handlers are spread over the files of app/ by subject: start-up and
// exit (application.cpp), layout and posted commands (main_form.cpp), the toolbar's buttons
// (toolbar.cpp), the scroll bars and the split bars (scroll_and_split_bars.cpp), the keys
// (keyboard.cpp), the menu-state refresh (menu_state.cpp) and the prompt (prompt.cpp).

#include "app/main_form_base.h"
#include "board/interaction_marks.h"

class main_form : public __main_form_Base {
 public:
  // Set by a resize and the split-bar drags: the next paint of the map view draws the
  // whole board, the information boxes rebuild their images.
  std::int32_t full_redraw_pending = 0;
  std::uint8_t game_menus_shown = 1;     // the nine game menus are on the menu bar
  std::int32_t card_source = -1;         // the deck or hand the card to play comes from
  std::int32_t card_to_play = -1;
  std::int32_t top_card_at_click = -1;   // the topmost card on the clicked cell
  std::int32_t cards_at_click = 0;
  std::int32_t current_prompt_code = 0;
  std::uint8_t first_paint_pending = 0;  // the first paint starts the start-up timer
  // A game has been opened or made, or its opening is under way (the command line's, the
  // user's, the auto-load's own): the start-up auto-load has nothing to do.
  std::uint8_t opening_started = 0;
  std::uint8_t autosave_waiting = 0;     // an auto-save fell due while a replay held the game apart

  // Start-up and exit.
  bool on_first_paint(WWindow& form, WObject& source, WEventData& event);
  bool query_close(WWindow& form, WObject& source, WEventData& event);
  bool on_startup_timer(WWindow& form, WObject& source, WEventData& event);
  bool on_autosave_timer(WWindow& form, WObject& source, WEventData& event);

  // Layout and posted commands.
  bool on_main_window_resize(WWindow& form, WObject& source, WEventData& event);
  bool on_posted_command(WWindow& form, WObject& source, WEventData& event);

  // Keys: the form's and every control's KeyDownEvent.
  bool on_key_down(WWindow& form, WObject& source, WEventData& event);
  bool pass_key_down(WWindow& form, WObject& source, WEventData& event);

  // The menu bar is being opened.
  bool refresh_menu_state(WWindow& form, WObject& source, WEventData& event);

  // The toolbar.
  bool open_click(WWindow& form, WObject& source, WEventData& event);
  bool save_click(WWindow& form, WObject& source, WEventData& event);
  bool zoom_in_click(WWindow& form, WObject& source, WEventData& event);
  bool zoom_out_click(WWindow& form, WObject& source, WEventData& event);
  bool redraw_click(WWindow& form, WObject& source, WEventData& event);
  bool roll_die_click(WWindow& form, WObject& source, WEventData& event);
  bool comment_click(WWindow& form, WObject& source, WEventData& event);
  bool cycle_click(WWindow& form, WObject& source, WEventData& event);
  bool new_click(WWindow& form, WObject& source, WEventData& event);
  bool goto_click(WWindow& form, WObject& source, WEventData& event);
  bool screenshot_click(WWindow& form, WObject& source, WEventData& event);
  bool cycle_back_click(WWindow& form, WObject& source, WEventData& event);
  bool cycle_next_click(WWindow& form, WObject& source, WEventData& event);
  bool stop_click(WWindow& form, WObject& source, WEventData& event);
  bool undo_click(WWindow& form, WObject& source, WEventData& event);
  bool ok_click(WWindow& form, WObject& source, WEventData& event);

  // The map view's scroll bars, cursors and split bars.
  bool on_vertical_scroll(WWindow& form, WObject& source, WEventData& event);
  bool on_horizontal_scroll(WWindow& form, WObject& source, WEventData& event);
  bool frame_cursor_shown(WWindow& form, WObject& source, WEventData& event);
  bool on_vsplit_drag_end(WWindow& form, WObject& source, WEventData& event);
  bool on_hsplit_drag_end(WWindow& form, WObject& source, WEventData& event);

  // The map view and the information boxes.
  bool repaint_map_view(WWindow& form, WObject& source, WEventData& event);
  bool map_cursor_shown(WWindow& form, WObject& source, WEventData& event);
  bool on_map_left_button(WWindow& form, WObject& source, WEventData& event);
  bool on_map_right_button(WWindow& form, WObject& source, WEventData& event);
  bool on_map_mouse_moved(WWindow& form, WObject& source, WEventData& event);
  bool repaint_hex_info(WWindow& form, WObject& source, WEventData& event);
  bool repaint_unit_info(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  // The program's start-up, run while the window is being created.
  void form_created() override;

 private:
  // The information boxes' sizes as they now stand, for the images drawn into them.
  void remember_info_box_sizes();
};

// The toolbar and the game menus by the loaded game and the interaction state.
void update_toolbar_for_state(main_form& form);
// Undo's button by what the history holds, where the history decides it: with a game
// shown (not while one is being opened, made or logged on to), in the normal state and
// outside a replay (which holds the buttons itself). Run whenever the history's records
// change, whoever wrote them.
void update_undo_for_history(main_form& form);
void update_zoom_buttons(main_form& form);
void show_game_view(main_form& form);
// The main window as it is with no game: the start picture, the game's buttons and menus
// gone, empty information boxes, the no-game prompt.
void show_no_game(main_form& form);
void disable_game_menus(main_form& form);
void enable_game_menus(main_form& form);
// The scroll bars' ranges and thumbs from the view.
void set_scroll_bars(main_form& form);
// File > Save, Save As and the toolbar's save button, by can_save.
void update_save_items(main_form& form);
// The view the logged-on player leaves (its first cell, zoom and replay delay) kept in
// the player's record, as every save does before it writes the game.
void keep_player_view();
// Brings a found cell into view, blinks it three times and puts the pointer on it; waits
// instead when it is still out of view.
void show_found_location(main_form& form, std::int32_t cell);
// Puts the mouse pointer on the centre of a cell of the view.
void move_pointer_to_hex(main_form& form, std::int32_t cell);
// Ends a placing that waits for a click on the map: pool pieces (the placement list
// emptied) or a card of a deck or hand (it stays there, and the window that played it
// shows again). What was to be placed stays where it is; the toolbar is as in normal mode.
void end_pending_placing(main_form& form);
// Cycles through the pieces of cycle_list: -1 back, 0 the current one, +1 on.
void cycle_to_unit(main_form& form, int direction);
// Gives no control the focus, then the map view (while it shows): where the keyboard's
// commands act on the map, and the space bar or Enter press no button of the toolbar.
void park_focus(main_form& form);
// The whole board view drawn again, with the wait cursor meanwhile.
void rebuild_map_view(main_form& form);
// The board view painted again from what is drawn, as its own paint event does, but on
// purpose: the area check's marks, which lie on the view alone, are cleared away.
inline void repaint_view(main_form& form) {
  forget_area_los_marks();
  WEventData none;
  form.repaint_map_view(form, form, none);
}
// The status bar for a prompt code (app/prompt.h).
void show_prompt(main_form& form, int code);
// A path of more than `letters` letters shortened in its middle to "...", to that many
// letters: its start and its file name kept, the file name whole when it takes no more than
// half of them (else its end), the start ending after a folder's name where one ends
// within it. A shorter path stays whole.
WString path_shortened_to(const WString& path, std::size_t letters);
// A recent game's path as its item of the File menu shows it: up to recent_item_letters
// letters, a longer one shortened in its middle, so that the menu stays narrow. An "&"
// shows as itself, not as the item's mnemonic.
inline constexpr std::size_t recent_item_letters = 80;
WString recent_game_item_text(const WString& path);
// The same path as the item's hint in the status bar shows it while the pointer is on the
// item: whole when it fits the bar, else shortened in its middle as the item is, to the
// most letters the bar shows whole in its font at its width, so that the file name shows.
WString recent_game_hint_text(const WStatusBar* bar, const WString& path);
