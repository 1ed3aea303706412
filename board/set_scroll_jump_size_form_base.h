/*
 * Declares the base of the scroll-jump form: a dialog whose controls are one frame, one label,
 * three group boxes, eighteen option buttons and OK and Cancel buttons, each held as a pointer
 * that starts null. The constructor first connects the form's events and then hands bind_controls
 * every control field with a number and its name. create_form takes the owning window, and
 * set_properties is the override a derived form fills in. The destructor closes the window.
 */
#pragma once
// The scroll-jump form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __set_scroll_jump_size_form_Base : public WDialog {
 public:
  __set_scroll_jump_size_form_Base() {
    connect_form_events();
    // Each of the 25 fields below appears here once, with its own number and its field name. The
    // numbers run from 101 to 125 but not in field order: label_1 takes 101 and frame_1 takes 102.
    bind_controls({{frame_1, 102, "frame_1"},   {label_1, 101, "label_1"},   {groupb_1, 103, "groupb_1"},
                   {groupb_2, 104, "groupb_2"}, {groupb_3, 105, "groupb_3"}, {optb_1, 106, "optb_1"},
                   {optb_2, 107, "optb_2"},     {optb_3, 108, "optb_3"},     {optb_4, 109, "optb_4"},
                   {optb_5, 110, "optb_5"},     {optb_6, 111, "optb_6"},     {optb_7, 112, "optb_7"},
                   {optb_8, 113, "optb_8"},     {optb_9, 114, "optb_9"},     {optb_10, 115, "optb_10"},
                   {optb_11, 116, "optb_11"},   {optb_12, 117, "optb_12"},   {optb_13, 118, "optb_13"},
                   {optb_14, 119, "optb_14"},   {optb_15, 120, "optb_15"},   {optb_16, 121, "optb_16"},
                   {optb_17, 122, "optb_17"},   {optb_18, 123, "optb_18"},   {ok, 124, "ok"},
                   {cancel, 125, "cancel"}});
  }
  ~__set_scroll_jump_size_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WLabel* label_1 = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WOptionButton* optb_1 = nullptr;
  WOptionButton* optb_2 = nullptr;
  WOptionButton* optb_3 = nullptr;
  WOptionButton* optb_4 = nullptr;
  WOptionButton* optb_5 = nullptr;
  WOptionButton* optb_6 = nullptr;
  WOptionButton* optb_7 = nullptr;
  WOptionButton* optb_8 = nullptr;
  WOptionButton* optb_9 = nullptr;
  WOptionButton* optb_10 = nullptr;
  WOptionButton* optb_11 = nullptr;
  WOptionButton* optb_12 = nullptr;
  WOptionButton* optb_13 = nullptr;
  WOptionButton* optb_14 = nullptr;
  WOptionButton* optb_15 = nullptr;
  WOptionButton* optb_16 = nullptr;
  WOptionButton* optb_17 = nullptr;
  WOptionButton* optb_18 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};
