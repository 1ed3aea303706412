/*
 * Declares the game import form's base dialog: pointers to its nineteen controls, bound by ID, and
 * the template's settings, with import_from_another_game_form adding the behaviour.
 */
#pragma once
// The game import form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __import_from_another_game_form_Base : public WDialog {
 public:
  __import_from_another_game_form_Base() {
    connect_form_events();
    bind_controls({{label_1, 101, "label_1"},   {cb_2, 102, "cb_2"},         {groupb_1, 103, "groupb_1"},
                   {optb_1, 104, "optb_1"},     {optb_4, 105, "optb_4"},     {optb_2, 106, "optb_2"},
                   {optb_3, 107, "optb_3"},     {textb_1, 108, "textb_1"},   {updown_1, 109, "updown_1"},
                   {cb_1, 110, "cb_1"},         {groupb_2, 111, "groupb_2"}, {optb_5, 112, "optb_5"},
                   {optb_8, 113, "optb_8"},     {optb_6, 114, "optb_6"},     {optb_7, 115, "optb_7"},
                   {label_2, 116, "label_2"},   {ok, 117, "ok"},             {cancel, 118, "cancel"},
                   {lb_1, 119, "lb_1"}});
  }
  // The window is closed when the form is destroyed, so it is never left open.
  ~__import_from_another_game_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WLabel* label_1 = nullptr;
  WCommandButton* cb_2 = nullptr;
  WGroupBox* groupb_1 = nullptr;
  // The class group: optb_1, optb_2, optb_3 and optb_4 are bound to IDs 104, 106, 107 and 105.
  WOptionButton *optb_1 = nullptr, *optb_2 = nullptr, *optb_3 = nullptr, *optb_4 = nullptr;
  WTextBox* textb_1 = nullptr;
  WUpDown* updown_1 = nullptr;
  WCommandButton* cb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  // The piece group: optb_5, optb_6, optb_7 and optb_8 are bound to IDs 112, 114, 115 and 113.
  WOptionButton *optb_5 = nullptr, *optb_6 = nullptr, *optb_7 = nullptr, *optb_8 = nullptr;
  WLabel* label_2 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WListBox* lb_1 = nullptr;

 protected:
  void set_properties() override;
};
