/*
 * Declares the windows of the replay settings dialog and the pause dialog. Each constructor
 * connects the form's events and then binds every pointer member to the control with the matching
 * id in the layout tables. Until that binding, the members are null. The destructors close the
 * window, so destroying a form also takes down its window.
 */
#pragma once
// The replay's two small forms: the settings asked before a replay, and the pause shown
// after each action when the replay stops after each one. Their windows and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wslider.h"

class __set_replay_delay_form_Base : public WDialog {
 public:
  // Every id here must exist in ID_set_replay_delay_form: 1 and 2 are the command buttons, and the
  // rest follow the table's numbering.
  __set_replay_delay_form_Base() {
    connect_form_events();
    bind_controls({{groupb_1, 120, "groupb_1"},         {frame_2, 121, "frame_2"},
                   {groupb_2, 122, "groupb_2"},         {frame_1, 123, "frame_1"},
                   {label_1, 101, "label_1"},           {no_delay_button, 102, "no_delay_button"},
                   {stop_button, 103, "stop_button"},   {set_button, 104, "set_button"},
                   {slider, 105, "slider"},             {label_2, 106, "label_2"},
                   {label_3, 107, "label_3"},           {label_4, 108, "label_4"},
                   {label_5, 109, "label_5"},           {label_6, 110, "label_6"},
                   {label_7, 111, "label_7"},           {portion_slide, 112, "portion_slide"},
                   {label_8, 113, "label_8"},           {label_9, 114, "label_9"},
                   {label_10, 115, "label_10"},         {label_11, 116, "label_11"},
                   {label_12, 117, "label_12"},         {blink, 118, "blink"},
                   {ok_button, 1, "ok_button"},         {cancel_button, 2, "cancel_button"}});
  }
  // Closing on destruction means a form object must outlive any use of its window.
  ~__set_replay_delay_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WGroupBox* groupb_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WFrame* frame_1 = nullptr;
  WLabel* label_1 = nullptr;
  WOptionButton* no_delay_button = nullptr;
  WOptionButton* stop_button = nullptr;
  WOptionButton* set_button = nullptr;
  WSlider* slider = nullptr;
  // label_2 is the pause heading (106). label_3 to label_7 are the scale numerals "4", "2", "0",
  // "1" and "3" under positions 19, 10, 1, 5 and 15. slider_focus recolours all six.
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* label_5 = nullptr;
  WLabel* label_6 = nullptr;
  WLabel* label_7 = nullptr;
  WSlider* portion_slide = nullptr;
  // label_8 to label_10 read Full, Half and None, from left to right, and label_11 is their
  // caption. portion_focus recolours these four.
  WLabel* label_8 = nullptr;
  WLabel* label_9 = nullptr;
  WLabel* label_10 = nullptr;
  WLabel* label_11 = nullptr;
  // Rewritten by show_start_point with the number of actions skipped.
  WLabel* label_12 = nullptr;
  WCheckBox* blink = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;

 protected:
  void set_properties() override;
};

class __replay_paused_form_Base : public WDialog {
 public:
  __replay_paused_form_Base() {
    connect_form_events();
    bind_controls({{label_1, 101, "label_1"}, {cb_1, 1, "cb_1"}, {cb_2, 2, "cb_2"}});
  }
  ~__replay_paused_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // cb_1 is OK (id 1), which only closes the form. cb_2 is Quit (id 2), which also sets
  // replay_stop_requested.
  WLabel* label_1 = nullptr;
  WCommandButton* cb_1 = nullptr;
  WCommandButton* cb_2 = nullptr;

 protected:
  void set_properties() override;
};
