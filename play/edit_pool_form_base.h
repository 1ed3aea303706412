/*
 * Declares the force pool editor's window as a WDialog that holds one pointer for each control:
 * group boxes, frames, labels, the pool-name text box, three list boxes and the command buttons.
 * The constructor connects the form's events first. It then passes each pointer, with its numeric
 * resource id and its own name, to bind_controls. create_form opens the window for an owner,
 * set_properties is the override for control settings, and the destructor closes the window.
 */
#pragma once
// The force pool editor: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __edit_pool_form_Base : public WDialog {
 public:
  __edit_pool_form_Base() {
    // Form events are connected before any control is bound. Each bind entry pairs a field with an
    // id and the field's own name as text, and the ids do not follow the listing order (ok_button
    // is 101, cancel is 123).
    connect_form_events();
    // Group boxes and frames first, so that they lie beneath the controls they hold.
    bind_controls({{groupb_1, 114, "groupb_1"},
                   {groupb_2, 115, "groupb_2"},
                   {groupb_3, 116, "groupb_3"},
                   {frame_1, 124, "frame_1"},
                   {frame_2, 125, "frame_2"},
                   {frame_5, 126, "frame_5"},
                   {frame_6, 127, "frame_6"},
                   {frame_7, 129, "frame_7"},
                   {pool_name, 118, "pool_name"},
                   {label_2, 119, "label_2"},
                   {pool_list, 111, "pool_list"},
                   {label_6, 128, "label_6"},
                   {piece_list, 112, "piece_list"},
                   {card_piece_list, 131, "card_piece_list"},
                   {label_1, 117, "label_1"},
                   {selected_list, 113, "selected_list"},
                   {label_3, 120, "label_3"},
                   {newpool_button, 102, "newpool_button"},
                   {delete_pool_button, 104, "delete_pool_button"},
                   {cb_1, 130, "cb_1"},
                   {label_5, 122, "label_5"},
                   {select_all_button, 106, "select_all_button"},
                   {random_button, 105, "random_button"},
                   {add_new_pieces_button, 108, "add_new_pieces_button"},
                   {label_4, 121, "label_4"},
                   {clear_all_button, 103, "clear_all_button"},
                   {transfer_button, 107, "transfer_button"},
                   {delete_selected_pieces_button, 109, "delete_selected_pieces_button"},
                   {edit_piece_info_button, 110, "edit_piece_info_button"},
                   {ok_button, 101, "ok_button"},
                   {cancel, 123, "cancel"}});
  }
  // Closing on destruction means the window is not left open once this object and its control
  // pointers are gone.
  ~__edit_pool_form_Base() override { close_window(); }
  // Sizable when the resizable-forms preference is on as it opens, else a fixed frame.
  bool create_form(WWindow* owner);

  // Each control pointer starts as nullptr and gets its entry in the constructor's bind_controls
  // list.
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_5 = nullptr;
  WFrame* frame_6 = nullptr;
  WFrame* frame_7 = nullptr;
  WTextBox* pool_name = nullptr;
  WLabel* label_2 = nullptr;
  WListBox* pool_list = nullptr;
  WLabel* label_6 = nullptr;
  WListBox* piece_list = nullptr;
  // A WLabel, not a list box, although its name sits among the lists.
  WLabel* card_piece_list = nullptr;
  WLabel* label_1 = nullptr;
  WListBox* selected_list = nullptr;
  WLabel* label_3 = nullptr;
  WCommandButton* newpool_button = nullptr;
  WCommandButton* delete_pool_button = nullptr;
  WCommandButton* cb_1 = nullptr;
  WLabel* label_5 = nullptr;
  WCommandButton* select_all_button = nullptr;
  WCommandButton* random_button = nullptr;
  WCommandButton* add_new_pieces_button = nullptr;
  WLabel* label_4 = nullptr;
  WCommandButton* clear_all_button = nullptr;
  WCommandButton* transfer_button = nullptr;
  WCommandButton* delete_selected_pieces_button = nullptr;
  WCommandButton* edit_piece_info_button = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  // A protected override of WDialog's hook for control settings, so outside code cannot call it
  // directly.
  void set_properties() override;
};
