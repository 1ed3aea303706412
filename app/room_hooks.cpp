#include "app/room_hooks.h"

#include "app/application.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/app_state.h"
#include "app/interaction.h"
#include "app/program_state.h"
#include "board/base_bitmaps.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/info_boxes.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "convert/convert_services.h"
#include "data/current_files.h"
#include "data/history_buffer.h"
#include "data/record_hooks.h"
#include "extras/extras_services.h"
#include "files/file_hooks.h"
#include "history/recorders.h"
#include "history/replay.h"
#include "pieces/facing.h"
#include "pieces/pieces_services.h"
#include "play/combat.h"
#include "play/dice_roller_form.h"
#include "play/edit_pool_form.h"
#include "play/remove_unit_to_form.h"
#include "play/unitactions_form.h"
#include "players/los_check.h"
#include "players/los_map_checks.h"
#include "ui/message_boxes.h"

void install_room_hooks() {
  // Data: the records report in the program's message boxes, run the editors and pickers
  // of pieces/ and play/, record their changes in the history and redraw the board view.
  record_message_boxes = {.info = show_info_box,
                          .error = show_error_box,
                          .unit_creation_error = report_unit_creation_error,
                          .memory_error = report_memory_error,
                          .confirm = confirm_warning};
  record_editor_forms = {.edit_class = run_class_editor,
                         .edit_piece = run_piece_editor,
                         .pick_class = run_class_picker,
                         .ask_removal = ask_piece_removal};
  record_history_entries = {.class_deleted = record_class_deleted,
                            .piece_removed = record_piece_removed,
                            .piece_order_changed = record_piece_order_change};
  record_board_view = {.redraw = draw_board_view, .piece_left = forget_listed_piece};
  // Data: what releasing the symbol set, releasing a game and making a new one mean for
  // the rooms above the records, in the order app/program_state.cpp gives.
  symbol_data_freed = release_card_sets;
  game_data_freed = free_game_in_rooms;
  game_data_reset = reset_game_in_rooms;

  // Files: opening a game converts version-1 files, links the game's card sets and loads
  // its info pages, in the order the opening takes them, and loads a card set again for the
  // open game when another fails to open; the drawing lets go of the open game's pictures
  // with the game while another opens; the base bitmaps load with their status window; a
  // Save As copies the card sets; the preferences keep the size of the cell information box.
  v1_symbol_set_conversion = convert_v1_symbol_set;
  v1_board_conversion = convert_v1_board;
  v1_game_conversion = convert_v1_game;
  card_sets_linking = link_card_symbol_sets;
  card_set_loading = load_deck_card_symbols;
  drawn_pictures_forgetting = forget_drawn_pictures;
  info_pages_loading = load_info_page_set;
  loaded_card_symbols = loaded_card_symbol_count;
  card_files_copying = copy_card_symbol_files;
  base_bitmaps_with_status = load_base_bitmaps_with_status;
  info_box_size = hex_info_box_size;

  // Board: the pieces draw their facing marks on the board.
  link_facing_marks(draw_facing_mark);
}

void install_room_hooks(main_form&) {
  install_room_hooks();

  // The main window.
  // Its interaction state, lent to the rooms below: the board's redraws draw the marks of
  // what is under way, the piece-actions form starts moves and combats, the pool editor's
  // "Place Now" starts placing from the pools, a deck or hand window's play puts the
  // window into card placing, and replay marks the cells it shows.
  link_interaction_state(&interaction_state);
  // The piece-actions form lists the selected cell.
  link_piece_form(&selected_hex);
  // An auto-save that fell due during a replay is written once the game is back.
  link_replay_over([] {
    if (app_main_form) run_waiting_autosave(*app_main_form);
  });
  // The menus and the toolbar follow whether the game can be saved, the scroll bars the view.
  can_save_changed = [] {
    if (app_main_form) update_save_items(*app_main_form);
  };
  scroll_positions_synced = [] {
    if (app_main_form) set_scroll_bars(*app_main_form);
  };
  // Undo follows the history's records, whichever command, form or load changed them.
  history_changed = [] {
    if (app_main_form) update_undo_for_history(*app_main_form);
  };

  // History: a replayed combat, or one viewed before it is undone, shows its summary again;
  // a replayed die roll shows again in the dice roller.
  link_combat_summary(show_combat_summary);
  link_roll_display(show_recorded_roll);

  // Players: a shown line-of-sight check draws its line on the map and opens its result form.
  set_los_display(show_checked_line);
}

void remove_room_hooks() {
  link_interaction_state(nullptr);
  link_replay_over(nullptr);
  link_combat_summary(nullptr);
  set_los_display(nullptr);
  link_roll_display(nullptr);
  can_save_changed = nullptr;
  scroll_positions_synced = nullptr;
  history_changed = nullptr;
}
