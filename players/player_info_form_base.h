/*
 * Declares the player editor's base window. Its constructor binds each control pointer to a
 * control id from the dialog resource, and the derived editor then uses those pointers and wires
 * its own events.
 */
#pragma once
// The player editor: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __player_info_form_Base : public WDialog {
 public:
  // Each entry pairs a pointer member with the resource id it is bound to; the ids must match
  // those in ID_player_info_form.
  __player_info_form_Base() {
    connect_form_events();
    bind_controls({{groupb_1, 130, "groupb_1"}, {groupb_2, 131, "groupb_2"}, {groupb_3, 132, "groupb_3"},
                   {groupb_4, 133, "groupb_4"}, {label_3, 123, "label_3"}, {name, 101, "name"},
                   {use_pass, 102, "use_pass"}, {change_pass, 103, "change_pass"}, {use_hidden, 104, "use_hidden"},
                   {place_hidden, 105, "place_hidden"}, {pools_hidden, 106, "pools_hidden"},
                   {default_sym, 107, "default_sym"}, {combo_1, 108, "combo_1"}, {frame_1, 109, "frame_1"},
                   {sort_syms, 110, "sort_syms"}, {syms_unsorted, 111, "syms_unsorted"},
                   {syms_sorted, 112, "syms_sorted"}, {label_1, 115, "label_1"}, {rangetext, 113, "rangetext"},
                   {updown_1, 114, "updown_1"}, {label_2, 116, "label_2"}, {pictb_1, 117, "pictb_1"},
                   {no_pic_label, 118, "no_pic_label"}, {browse, 119, "browse"}, {cb_1, 120, "cb_1"},
                   {cb_2, 121, "cb_2"}, {cb_3, 122, "cb_3"}});
  }
  // The window is closed when the object goes, so a form made on the stack ends with its scope.
  ~__player_info_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WTextBox* name = nullptr;
  WCheckBox* use_pass = nullptr;
  WCommandButton* change_pass = nullptr;
  WCheckBox* use_hidden = nullptr;
  WCheckBox* place_hidden = nullptr;
  WCheckBox* pools_hidden = nullptr;
  WCheckBox* default_sym = nullptr;
  WComboBox* combo_1 = nullptr;
  WFrame* frame_1 = nullptr;
  WCheckBox* sort_syms = nullptr;
  // The hidden lists the combo is filled from: one in symbol order, the other alphabetical.
  WListBox* syms_unsorted = nullptr;
  WListBox* syms_sorted = nullptr;
  WTextBox* rangetext = nullptr;
  WUpDown* updown_1 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WLabel* no_pic_label = nullptr;
  WCommandButton* browse = nullptr;
  // Bound to ids 120, 121 and 122, the Clear Picture, Save and Cancel buttons.
  WCommandButton* cb_1 = nullptr;
  WCommandButton* cb_2 = nullptr;
  WCommandButton* cb_3 = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WGroupBox* groupb_4 = nullptr;

 protected:
  void set_properties() override;
};
