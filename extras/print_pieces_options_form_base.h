/*
 * Declares the filter form's base, a dialog with one pointer member per control. Each member stays
 * null until bind_controls in the constructor ties it to the control with the listed ID and name.
 * The constructor also hooks the form's own events, and the destructor closes the window.
 */
#pragma once
// The piece list's filter form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __print_pieces_options_form_Base : public WDialog {
 public:
  // The IDs here must match the resource. groupb_3 takes 115, the Player box, and groupb_4 takes
  // 116, the Combat box, so these names do not follow the boxes' order on screen.
  __print_pieces_options_form_Base() {
    connect_form_events();
    bind_controls({{groupb_1, 113, "groupb_1"},     {groupb_2, 114, "groupb_2"}, {groupb_3, 115, "groupb_3"},
                   {groupb_4, 116, "groupb_4"},     {all_locs, 103, "all_locs"}, {in_pool, 104, "in_pool"},
                   {on_board, 105, "on_board"},     {moved, 106, "moved"},       {all_move, 107, "all_move"},
                   {not_moved, 108, "not_moved"},   {player, 109, "player"},     {combat, 110, "combat"},
                   {all_combat, 111, "all_combat"}, {no_combat, 112, "no_combat"}, {label_1, 117, "label_1"},
                   {ok, 102, "ok"},                 {cancel, 101, "cancel"}});
  }
  ~__print_pieces_options_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WGroupBox* groupb_4 = nullptr;
  WOptionButton* all_locs = nullptr;
  WOptionButton* in_pool = nullptr;
  WOptionButton* on_board = nullptr;
  WOptionButton* moved = nullptr;
  WOptionButton* all_move = nullptr;
  WOptionButton* not_moved = nullptr;
  WComboBox* player = nullptr;
  WOptionButton* combat = nullptr;
  WOptionButton* all_combat = nullptr;
  WOptionButton* no_combat = nullptr;
  WLabel* label_1 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};
