/*
 * Keeps one pointer per control, each set to null and listed in bind_controls with the id and name
 * of its control. The constructor connects the form events and binds the controls before
 * create_form runs the dialog. The derived form reads the edge amounts through the optb and updown
 * pairs and wires ok_button and cb_2.
 */
#pragma once
// The board-resize form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __adjust_map_size_form_Base : public WDialog {
 public:
  __adjust_map_size_form_Base() {
    connect_form_events();
    // Each id here must match the dialog table's entry for the same control, or the field is bound
    // to the wrong control.
    bind_controls({{label_9, 101, "label_9"},     {current_size, 102, "current_size"}, {label_2, 103, "label_2"},
                   {optb_1, 104, "optb_1"},       {optb_2, 105, "optb_2"},             {textb_1, 106, "textb_1"},
                   {updown_1, 107, "updown_1"},   {label_1, 108, "label_1"},           {label_4, 109, "label_4"},
                   {optb_3, 110, "optb_3"},       {optb_4, 111, "optb_4"},             {textb_2, 112, "textb_2"},
                   {updown_2, 113, "updown_2"},   {label_3, 114, "label_3"},           {label_6, 115, "label_6"},
                   {optb_5, 116, "optb_5"},       {optb_6, 117, "optb_6"},             {textb_3, 118, "textb_3"},
                   {updown_3, 119, "updown_3"},   {label_5, 120, "label_5"},           {label_8, 121, "label_8"},
                   {optb_7, 122, "optb_7"},       {optb_8, 123, "optb_8"},             {textb_4, 124, "textb_4"},
                   {updown_4, 125, "updown_4"},   {label_7, 126, "label_7"},           {label_10, 127, "label_10"},
                   {ok_button, 128, "ok_button"}, {cb_2, 129, "cb_2"},                 {frame_1, 130, "frame_1"},
                   {pictb_1, 131, "pictb_1"}});
  }
  // Destroying the form also closes its window.
  ~__adjust_map_size_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WLabel* label_9 = nullptr;
  // Filled in by form_created with the board's current width and height.
  WLabel* current_size = nullptr;
  // label_1, label_3, label_5 and label_7 are the rows' "Hexes" labels; label_9 and label_10 are
  // the top text and the note.
  WLabel *label_1 = nullptr, *label_2 = nullptr, *label_3 = nullptr, *label_4 = nullptr;
  WLabel *label_5 = nullptr, *label_6 = nullptr, *label_7 = nullptr, *label_8 = nullptr, *label_10 = nullptr;
  WOptionButton *optb_1 = nullptr, *optb_2 = nullptr, *optb_3 = nullptr, *optb_4 = nullptr;
  WOptionButton *optb_5 = nullptr, *optb_6 = nullptr, *optb_7 = nullptr, *optb_8 = nullptr;
  WTextBox *textb_1 = nullptr, *textb_2 = nullptr, *textb_3 = nullptr, *textb_4 = nullptr;
  WUpDown *updown_1 = nullptr, *updown_2 = nullptr, *updown_3 = nullptr, *updown_4 = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cb_2 = nullptr;
  WFrame* frame_1 = nullptr;
  WPictureBox* pictb_1 = nullptr;

 protected:
  void set_properties() override;
};
