#include "app/room_hooks.h"

#include "app/application.h"
#include "app/main_form.h"
#include "app/app_state.h"
#include "app/interaction.h"
#include "board/cell_pieces.h"
#include "board/info_boxes.h"
#include "board/interaction_marks.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "data/current_files.h"
#include "history/replay.h"
#include "pieces/facing.h"
#include "play/combat.h"
#include "play/dice_roller_form.h"
#include "play/edit_pool_form.h"
#include "play/unitactions_form.h"
#include "players/los_check.h"
#include "players/los_map_checks.h"

void install_room_hooks() {
  // Board: the pieces draw their facing marks on the board.
  link_facing_marks(draw_facing_mark);
}

void install_room_hooks(main_form&) {
  install_room_hooks();

  // The main window.
  // The board's redraws draw the marks of what is under way.
  set_interaction_state_source(&interaction_state);
  // The piece-actions form lists the selected cell and starts moves.
  link_piece_form(&selected_hex, &interaction_state);
  // The pool editor's "Place Now" starts placing from the pools.
  link_pool_editor(&interaction_state);
  // A deck window's play of its top card puts the main window into card placing.
  link_card_windows(&interaction_state);
  link_replay(&interaction_state);
  // The menus and the toolbar follow whether the game can be saved, the scroll bars the view.
  can_save_changed = [] {
    if (app_main_form) update_save_items(*app_main_form);
  };
  scroll_positions_synced = [] {
    if (app_main_form) set_scroll_bars(*app_main_form);
  };

  // History: a replayed combat, or one viewed before it is undone, shows its summary again.
  link_combat_summary(show_combat_summary);

  // Players: a shown line-of-sight check draws its line on the map and opens its result form.
  set_los_display(show_checked_line);

  // History: a replayed die roll shows again in the dice roller.
  link_roll_display(show_recorded_roll);
}

void remove_room_hooks() {
  set_interaction_state_source(nullptr);
  link_replay(nullptr);
  link_combat_summary(nullptr);
  set_los_display(nullptr);
  link_roll_display(nullptr);
  can_save_changed = nullptr;
  scroll_positions_synced = nullptr;
}
