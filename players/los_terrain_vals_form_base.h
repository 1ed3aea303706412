/*
 * Declares the base dialog of the terrain line-of-sight values: one member pointer per control,
 * each bound in the constructor to the control with the same ID as in the dialog table, plus the
 * timer the derived form uses. create_form runs the dialog and set_properties sets the field
 * limits. The derived form overrides connect_control_events and form_created to wire the handlers,
 * build its working copy and start the timer.
 */
#pragma once
// The terrain line-of-sight values form: its window and controls.

#include "platform/wapp.h"
#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __los_terrain_vals_form_Base : public WDialog {
 public:
  // Form events are connected before the controls are bound. These IDs and the dialog table must
  // be changed together, since a mismatch would tie a pointer to the wrong control.
  __los_terrain_vals_form_Base() {
    connect_form_events();
    bind_controls({{terrain_box, 101, "terrain_box"},
                   {sym_frame, 102, "sym_frame"},
                   {last, 103, "last"},
                   {next, 104, "next"},
                   {gl_text, 105, "gl_text"},
                   {gl_ud, 106, "gl_ud"},
                   {agl_text, 107, "agl_text"},
                   {agl_ud, 108, "agl_ud"},
                   {blockpts_text, 109, "blockpts_text"},
                   {blockpts_ud, 110, "blockpts_ud"},
                   {spot_percent_text, 111, "spot_percent_text"},
                   {spot_percent_ud, 112, "spot_percent_ud"},
                   {tgt_percent_text, 113, "tgt_percent_text"},
                   {tgt_percent_ud, 114, "tgt_percent_ud"},
                   {block_label, 115, "block_label"},
                   {groupb_4, 116, "groupb_4"},
                   {change_color, 117, "change_color"},
                   {color_frame, 118, "color_frame"},
                   {ok, 119, "ok"},
                   {cancel, 120, "cancel"},
                   {reset, 121, "reset"},
                   {reset_all, 122, "reset_all"},
                   {edit_los, 123, "edit_los"},
                   {label_5, 124, "label_5"},
                   {groupb_1, 125, "groupb_1"},
                   {groupb_2, 126, "groupb_2"},
                   {groupb_3, 127, "groupb_3"},
                   {label_1, 128, "label_1"},
                   {label_2, 129, "label_2"},
                   {label_3, 130, "label_3"},
                   {label_4, 131, "label_4"}});
  }
  // The window is closed in the destructor as well, so it goes when the form object does.
  ~__los_terrain_vals_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // Every pointer is null until bind_controls sets it in the constructor; paint_symbol and
  // paint_colour still check their frame pointer before drawing.
  WComboBox* terrain_box = nullptr;
  WFrame* sym_frame = nullptr;
  WCommandButton* last = nullptr;
  WCommandButton* next = nullptr;
  WTextBox* gl_text = nullptr;
  WUpDown* gl_ud = nullptr;
  WTextBox* agl_text = nullptr;
  WUpDown* agl_ud = nullptr;
  WTextBox* blockpts_text = nullptr;
  WUpDown* blockpts_ud = nullptr;
  WTextBox* spot_percent_text = nullptr;
  WUpDown* spot_percent_ud = nullptr;
  WTextBox* tgt_percent_text = nullptr;
  WUpDown* tgt_percent_ud = nullptr;
  WLabel* block_label = nullptr;
  // The colour group whose caption show_colour_state turns black or grey.
  WGroupBox* groupb_4 = nullptr;
  WCommandButton* change_color = nullptr;
  WFrame* color_frame = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WCommandButton* reset = nullptr;
  WCommandButton* reset_all = nullptr;
  WCommandButton* edit_los = nullptr;
  WLabel* label_5 = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;

  WTimer timer;  // arms the edits 500 ms after the form opens

 protected:
  // Called to set the control limits and fonts; the derived form relies on the up-down buddies set
  // here when show_selected writes through buddy().
  void set_properties() override;
};
