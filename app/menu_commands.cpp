// The main menu's commands of the File, Edit, New, Replay, Printouts, Cards, Preferences
// and Help menus, and the connection of every item of the menu bar to its command.
#include "app/menu_commands.h"

#include <algorithm>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/menu_commands_game.h"
#include "app/popup_menus.h"
#include "app/prompt.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/view_forms.h"
#include "cards/card_deck_form.h"
#include "cards/cards_services.h"
#include "cards/hands_form.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "extras/extras_services.h"
#include "files/board_load.h"
#include "files/file_pickers.h"
#include "files/open_game.h"
#include "files/saved_game_commands.h"
#include "files/settings_files.h"
#include "history/history_services.h"
#include "pieces/pieces_services.h"
#include "platform/files.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "play/play_services.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/edit_text_form.h"

namespace {

// Exit posts this code to the main window: the close request runs once the menu's own
// handler has returned, as a click on the window's close box would.
constexpr int command_close_request = 1008;

// Players up to the first record with an empty name; 0 without a player array.
int named_player_count() {
  int count = 0;
  for (const player_struct& player : player_array) {
    if (player.name[0] == 0) break;
    ++count;
  }
  return count;
}

bool game_has_classes() { return !class_array.empty(); }

// ---- File ---------------------------------------------------------------------------

void show_game_or_no_game_prompt(main_form& form) { show_prompt(form, game_has_classes() ? prompt_normal : prompt_no_game); }

// Opens the new-game help without an owner. Its object is made once; a window the user
// closed opens again from it.
void open_new_game_help() {
  if (!new_game_help_window) new_game_help_window = new new_game_help_form;
  auto* help = static_cast<new_game_help_form*>(new_game_help_window);
  if (help->is_open()) {
    help->show();
    help->bring_to_top();
    return;
  }
  if (!help->create_form(nullptr) && new_game_help_window == help) {
    delete help;  // no window came up: nothing to keep
    new_game_help_window = nullptr;
  }
}

void new_game(main_form& form) {
  form.opening_started = 1;  // a game is being made: the start-up auto-load stays away
  if (game_changed) {
    query_save_game();
    if (dialog_result == 0) return;
  }
  show_prompt(form, prompt_new_game);
  // Without a file name the entry form asks for the name of a new game. Given no name, the
  // open game keeps its own: else the status line would name no game, and its next save
  // would write a file named only ".OPS".
  const WFilePath open_game_path = game_file_path;
  game_file_path.set_file_name(WString());
  dialog_text = WString();
  run_form<edit_text_form>(&form);
  if (dialog_text.empty()) {
    game_file_path = open_game_path;
    show_game_or_no_game_prompt(form);
    return;
  }
  game_file_path = default_paths.saved_games_folder;
  game_file_path.set_file_name(dialog_text);

  // While the game is being made the auto-save keeps off it.
  struct making_scope {
    making_scope() { game_load_in_progress = 1; }
    ~making_scope() { game_load_in_progress = 0; }
  } making;
  reset_game_data();
  file_picked = 0;  // the board is asked for, unless one of the name lies beside the program
  board_picker_start = !hex_array.empty() ? map_file_path : default_paths.saved_games_folder;
  if (!load_board_file()) {
    show_game_or_no_game_prompt(form);
    return;
  }
  hex_piece_counts.assign(static_cast<std::size_t>(std::max(hex_count, 0)), 0);
  // The first reset let the old game go before the board was asked for, so a board
  // refused leaves no half game; this one starts the new game, its defaults and the rooms'
  // (the view, the plays under way, the history's header, the card sets) on the board
  // now loaded, whatever its loading did on the way.
  reset_game_data();
  reset_los_settings();
  view_origin_hex = 0;
  zoom_level = 0;
  current_player = visitor_logged_on;
  // A new game is a game that can be saved, also when none was open before.
  set_can_save(true);
  show_game_view(form);
  show_prompt(form, prompt_normal);
  enable_game_menus(form);
  park_focus(form);  // as after a game is opened
  // The new game lives beside its board, under the name typed.
  game_file_path.set_folder(map_file_path.directory());
  if (show_new_game_help) open_new_game_help();
}

void open_game_command(main_form& form) {
  // The opening asks the save question itself; the changed mark is cleared only when the
  // old game is really replaced, so a question answered No and a picker cancelled leave it.
  load_game_and_log_in(form);
}

void save_game_command(main_form& form) {
  if (!form.save_button->enabled()) return;
  WEventData none;
  form.save_click(form, *form.save_button, none);
}

void save_game_as_command(main_form& form) {
  if (!can_save || refuse_save_during_replay()) return;
  keep_player_view();
  // Only a game that was written is recorded as saved and listed among the recent games.
  if (save_game_as()) {
    update_recent_games();
    record_game_saved();
    game_changed = 0;
  }
  show_prompt(form, form.current_prompt_code);
}

void exit_command(main_form& form) { post_user_event(form, command_close_request); }

bool on_close_request(main_form& form, WEventData& event) {
  if (event.code != command_close_request) return false;
  if (form.is_open()) form.raise(CloseEvent);
  return true;
}

template <int entry>
void open_recent_game(main_form& form) {
  game_to_open = entry;
  load_game_and_log_in(form);
  game_to_open = open_game_asked;
}

// ---- Edit and New -------------------------------------------------------------------

void new_player(main_form& form) {
  dialog_result = named_player_count();
  run_form<player_info_form>(&form);
}

void edit_players(main_form& form) {
  if (!player_array.empty() && player_array[0].name[0] != 0) run_form<select_player_form>(&form);
  else new_player(form);
  // A player's hidden options, or the logged-on player himself, may have changed.
  show_game_to_viewer(form);
}

void new_class(main_form& form) {
  dialog_result = -1;
  run_form<new_class_form>(&form);
}

void edit_pools(main_form& form) {
  run_form<edit_pool_form>(&form);
  const bool has_pool = pool_records() > 0;
  if (has_pool && interaction_state == pool_placing) update_toolbar_for_state(form);
}

// ---- Replay -------------------------------------------------------------------------

void show_replay(main_form& form) {
  const WRect window = form.rect();
  main_window_edges[0] = window.left;
  main_window_edges[1] = window.left + window.width;
  main_window_edges[2] = window.top;
  main_window_edges[3] = window.top + window.height;
  const std::vector<WPictureButton*> held = {form.open_button,     form.save_button,  form.zoom_in_button,
                                             form.zoom_out_button, form.redraw_button, form.roll_die_button,
                                             form.comment_button,  form.cycle_button, form.undo_button,
                                             form.new_button,      form.goto_button,  form.ScreenShot};
  for (WPictureButton* button : held) button->disable();
  replay_running = 1;
  start_replay();
  // The game is back as it was: the boxes show the cell they name as it is, not what the
  // replay showed last.
  refresh_info_boxes();
  if (WMessageBox::show(&form,
                        "Do you want to clear the replay and/or reset \n\rpiece flags, or adjust the current turn?",
                        "Further Actions", WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdYes)
    run_turn_form(form, 1);
  show_prompt(form, prompt_normal);
  replay_running = 0;
  for (WPictureButton* button : held) button->enable();
  form.save_button->enable(can_save != 0);
  form.ok_button->enable();
  update_toolbar_for_state(form);
}

void clear_replay(main_form& form) {
  run_turn_form(form, 1);
  show_prompt(form, prompt_normal);
  draw_board_view();
  update_toolbar_for_state(form);
}

// ---- Printouts ----------------------------------------------------------------------

// Printing may move the view to reach every part of the board: the view stays where it was.
void print_board(main_form& form, void (*print)()) {
  const std::int32_t origin = view_origin_hex;
  with_wait_cursor(form, print);
  view_origin_hex = origin;
}

// ---- Cards --------------------------------------------------------------------------

void remove_hands_and_decks(main_form& form) {
  if (WMessageBox::show(&form,
                        "Are you sure you want to delete all of the decks, hands and cards in the game?  \n\r(Note: "
                        "this will not delete card BMP files in your game folder,  \n\ronly cards, decks and hands in "
                        "play)",
                        "Confirm Deletion", WMessageBox::OKCancel | WMessageBox::Exclamation) != WMessageBox::IdOK)
    return;
  remove_all_cards();
  // The cards that lay on the board are gone from it: the view and the boxes follow.
  draw_board_view();
  refresh_info_boxes();
}

// ---- Help ---------------------------------------------------------------------------

WFilePath help_document(const char* name) { return wfile::program_folder().joined(name); }

// The desktop opens a help page in its web browser. Where it cannot (no opener installed,
// an opener that finds no graphical browser, or the page gone), a click on Help must not
// look as if it did something: the user is told which page to open and what Help needs.
void report_help_not_opened(main_form& form, const WFilePath& page) {
  const WString why = wfile::exists(page)
                          ? WString("The desktop could not open the help page:  \n\r")
                          : WString("The help page is not there:  \n\r");
  WMessageBox::show(&form,
                    why + page.shown() +
                        "  \n\r\n\rHelp opens its pages in a graphical web browser through the desktop's "
                        "opener (xdg-open, of the package xdg-utils).  ",
                    "Help", WMessageBox::OK | WMessageBox::Information);
}

// Asks the desktop to open a help page; false when no opener could start. An opener that
// starts and then finds no browser it can use is reported when it ends, as one that could
// not start is, while the window is still there to own the box.
bool open_help_document(main_form& form, const WFilePath& page) {
  return open_document(page, [&form, alive = form.lifetime(), page] {
    if (!alive.expired()) report_help_not_opened(form, page);
  });
}

void open_help_page(main_form& form, const char* name) {
  const WFilePath page = help_document(name);
  if (!open_help_document(form, page)) report_help_not_opened(form, page);
}

void quick_help(main_form& form) {
  const WFilePath page = help_document(quick_help_page);
  WFilePath first;
  for (const char* extension : {".html", ".doc"}) {
    WFilePath document = page;
    document.set_extension(extension);
    if (open_help_document(form, document)) return;
    if (first.empty()) first = document;
  }
  report_help_not_opened(form, first);
}

// ---- the items ----------------------------------------------------------------------

const menu_command other_commands[] = {
    // File
    {1001, new_game},
    {1003, open_game_command},
    {1005, save_game_command},
    {1006, save_game_as_command},
    {1008, exit_command},
    {1010, open_recent_game<0>},
    {1011, open_recent_game<1>},
    {1012, open_recent_game<2>},
    {1013, open_recent_game<3>},
    {1014, open_recent_game<4>},
    // Edit and New
    {1016, edit_players},
    {1017, [](main_form& form) { edit_class_command(form); }},
    {1018, edit_pools},
    {1019, [](main_form& form) { run_form<edit_flip_def>(&form); }},
    {1020, [](main_form& form) { run_form<edit_stack_symbols_form>(&form); }},
    {1022, new_player},
    {1023, new_class},
    {1024, [](main_form& form) { add_pieces_command(form); }},
    {1025, edit_pools},  // New > Force Pool: the same editor, which may leave pieces to place
    {1026, [](main_form& form) { run_form<facing_options_form>(&form); }},
    // Replay
    {1028, show_replay},
    {1030, clear_replay},
    // Printouts
    {1107, [](main_form& form) { print_board(form, [] { print_board_image(1); }); }},
    {1108, [](main_form& form) { print_board(form, [] { print_board_image(2); }); }},
    {1110, [](main_form& form) { with_wait_cursor(form, print_piece_list); }},
    {1111, [](main_form& form) { with_wait_cursor(form, print_class_list); }},
    {1113, [](main_form& form) { run_form<TotalOfUnitsOnMap>(&form); }},
    // Cards
    {1133, [](main_form& form) { run_form<card_deck_form>(&form); }},
    {1134, [](main_form&) { run_form<hands_form>(nullptr); }},
    {1136, remove_hands_and_decks},
    // Preferences: some reach the preferences file at once, the others at exit.
    {1138, [](main_form&) { flip(auto_load_last_game); }},
    {1140, [](main_form&) { flip(ask_place_from_pools), write_preferences(); }},
    {1141, [](main_form&) { flip(ask_remove_to_pool), write_preferences(); }},
    {1142, [](main_form&) { flip(auto_place_from_pool), write_preferences(); }},
    {1143, [](main_form&) { flip(auto_remove_to_pool), write_preferences(); }},
    // Any value but 1 (a settings file may hold another) turns the sorting on.
    {1145, [](main_form&) { sort_classes_alphabetically = sort_classes_alphabetically == 1 ? 0 : 1, write_preferences(); }},
    {1147, [](main_form&) { flip(roll_dice_automatically, dice_form_after_combat), write_preferences(); }},
    {1149, [](main_form&) { flip(default_comment_to_text); }},
    {1151, [](main_form& form) { run_form<set_form_back_color_form>(&form), write_preferences(); }},
    {1153, [](main_form& form) { run_form<set_default_dirs_form>(&form); }},
    {1155, [](main_form&) { flip(resizable_forms); }},
    // Help
    {1157, quick_help},
    {1159, [](main_form& form) { open_help_page(form, help_index_page); }},
    {1160, [](main_form& form) { open_help_page(form, help_manual_page); }},
    {1162, [](main_form& form) { run_form<AboutBox>(&form); }},
};

void connect_item(main_form& form, const menu_command& command, bool connect) {
  WMenuItem* item = form.main_menu->item(command.id);
  if (!item) return;
  const WObject::Key key = WObject::key_of(&form, command.id);
  if (!connect) {
    item->disconnect(ClickEvent, key);
    return;
  }
  item->connect(ClickEvent, key, [&form, run = command.run](WObject&, WEventData&) {
    run(form);
    return false;
  });
}

}  // namespace

void connect_menu_commands(main_form& form, bool connect) {
  if (!form.main_menu) return;
  for (const menu_command& command : other_commands) connect_item(form, command, connect);
  for (const menu_command& command : game_menu_commands()) connect_item(form, command, connect);

  const WObject::Key close_key = WObject::key_of(&form, &on_close_request);
  if (!connect) {
    form.disconnect(UserEvent, close_key);
    return;
  }
  form.connect(UserEvent, close_key, [&form](WObject&, WEventData& event) { return on_close_request(form, event); });
}
