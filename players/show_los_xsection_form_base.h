/*
 * Holds the result form's controls as pointers, which the constructor binds to the dialog's
 * control numbers. show_los_xsection_form adds the painting, resizing and button handlers.
 */
#pragma once
// The line-of-sight result form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __show_los_xsection_form_Base : public WDialog {
 public:
  __show_los_xsection_form_Base() {
    connect_form_events();
    // Each number must match the same control's number in the layout from xsection_dialog, which
    // both frame styles share.
    bind_controls({{label_1, 108, "label_1"},
                   {display_frame, 105, "display_frame"},
                   {label_2, 109, "label_2"},
                   {legend_frame, 106, "legend_frame"},
                   {groupb_1, 110, "groupb_1"},
                   {new_spot, 101, "new_spot"},
                   {new_tgt, 102, "new_tgt"},
                   {new_both, 103, "new_both"},
                   {groupb_2, 111, "groupb_2"},
                   {done, 104, "done"}});
  }
  // Closes the window whenever the form object is destroyed.
  ~__show_los_xsection_form_Base() override { close_window(); }
  // Sizable, or a fixed frame when the user's preference keeps forms at their size.
  bool create_form(WWindow* owner);

  // label_1 and label_2 are the titles above the cross-section frame and the legend frame;
  // set_properties makes them bold.
  WLabel* label_1 = nullptr;
  WFrame* display_frame = nullptr;
  WLabel* label_2 = nullptr;
  WFrame* legend_frame = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WCommandButton* new_spot = nullptr;
  WCommandButton* new_tgt = nullptr;
  WCommandButton* new_both = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WCommandButton* done = nullptr;

 protected:
  void set_properties() override;
};
