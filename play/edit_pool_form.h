#pragma once
// The force pool editor: force pools are made, renamed, deleted and filled with new
// pieces here, and the pieces they hold are picked into placement_list (data/game_data.h)
// to be placed on the board ("Place Now"), moved to another pool, deleted from the game
// or edited. Card hands and decks stand in the pool list too, but it takes no cards.
//
// A piece can be picked from its pool while it is in the pool, not picked yet, and the
// logged-on player may know it. A piece freed here (its pool deleted, or "Delete Pieces")
// leaves its pool for good: its in-pool flag goes, and so does its entry of the list.
//
// "Place Now" leaves the main window in the pool-placing state with the picks listed;
// "Done/Cancel" drops the picks; the close box keeps them. Every way of closing counts
// the pieces of every pool again.

#include <cstdint>

#include "play/edit_pool_form_base.h"
#include "play/pool_pick_forms.h"

// "Place Now" leaves the main window's interaction state (data/interaction_state.h) in
// pool_placing, while a main window lends it.

class edit_pool_form : public __edit_pool_form_Base {
 public:
  bool ok_button_click(WWindow& form, WObject& source, WEventData& event);
  bool newpool_button_click(WWindow& form, WObject& source, WEventData& event);
  bool clear_all_button_click(WWindow& form, WObject& source, WEventData& event);
  bool delete_pool_button_click(WWindow& form, WObject& source, WEventData& event);
  bool random_button_click(WWindow& form, WObject& source, WEventData& event);
  bool select_all_button_click(WWindow& form, WObject& source, WEventData& event);
  bool transfer_button_click(WWindow& form, WObject& source, WEventData& event);
  bool add_new_pieces_button_click(WWindow& form, WObject& source, WEventData& event);
  bool delete_selected_pieces_button_click(WWindow& form, WObject& source, WEventData& event);
  bool edit_piece_info_button_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool cb_1_click(WWindow& form, WObject& source, WEventData& event);
  bool pool_list_double_click(WWindow& form, WObject& source, WEventData& event);
  bool pool_list_select(WWindow& form, WObject& source, WEventData& event);
  bool piece_list_select(WWindow& form, WObject& source, WEventData& event);
  bool selected_list_select(WWindow& form, WObject& source, WEventData& event);
  bool pool_name_change(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;

 private:
  // The pool rows, one per pool in use in the order of the array (a free slot is no pool
  // and has no row), the selection kept (row 0 when the selected row is gone).
  void fill_pool_list();
  // The pool of the selected row; -1 for none.
  int selected_pool() const;
  // Selects the pool's row; none when it has no row.
  void select_pool(int pool);
  // The pieces of the pool row that can be picked, with pool_row_map made for them; for a
  // card hand or deck the note about cards in place of the list.
  void fill_piece_list(int pool);
  // The pool rows made again with the pool selected and its pieces listed.
  void show_pool(int pool);
  // One row per entry of placement_list.
  void rebuild_selected_list();
  // After a change of the picks: the picked list, the pool's pieces, the pool rows with
  // their counts (the same pool selected again) and the buttons.
  void show_picks_changed();
  // Adds one pick to placement_list (the hundredth entry is replaced once it is full).
  void add_pick(std::int32_t piece, std::uint8_t random);
  void update_buttons();
  void update_newpool_button();
  // A transfer waits for its destination: the buttons, labels and lists say so, or go
  // back to normal.
  void show_transfer_waiting(bool waiting);
  void transfer_to(int pool);
  // Every pool's count made again from its pieces, the geometry kept, and the window gone.
  void close_editor();

  pool_rows rows_;                 // the pool of each row of pool_list
  int listed_count_ = 0;           // rows of piece_list
  bool transfer_waiting_ = false;  // "Transfer Pieces" waits for the destination pool
};
