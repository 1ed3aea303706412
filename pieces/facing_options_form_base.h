/*
 * Declares the facing-set editor's base window: one pointer per control of the layout plus
 * create_form and the set_properties override. Every pointer starts null and is filled when the
 * constructor binds it to its layout number. The derived form reaches each control only through
 * these pointers.
 */
#pragma once
// The facing-set editor: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __facing_options_form_Base : public WDialog {
 public:
  __facing_options_form_Base() {
    connect_form_events();
    // Each entry ties a pointer to a layout number and a name. The numbers follow the layout, not
    // the pointer order: OK is 138, Add As New 146, Restore Defaults 147 and Exit 139.
    bind_controls({{groupb_1, 140, "groupb_1"},   {groupb_2, 141, "groupb_2"},   {groupb_3, 142, "groupb_3"},
                   {groupb_4, 143, "groupb_4"},   {groupb_5, 144, "groupb_5"},   {groupb_6, 145, "groupb_6"},
                   {label_4, 101, "label_4"},     {set_name, 102, "set_name"},   {label_5, 103, "label_5"},
                   {hexside_b, 104, "hexside_b"}, {vertex_b, 105, "vertex_b"},   {both_b, 106, "both_b"},
                   {pictb_1, 107, "pictb_1"},     {pictb_2, 108, "pictb_2"},     {no_b, 109, "no_b"},
                   {edge_b, 110, "edge_b"},       {offset_b, 111, "offset_b"},   {overlay_b, 112, "overlay_b"},
                   {hexedge_b, 113, "hexedge_b"}, {pictb_3, 114, "pictb_3"},     {pictb_4, 115, "pictb_4"},
                   {pictb_5, 116, "pictb_5"},     {pictb_6, 117, "pictb_6"},     {pictb_7, 118, "pictb_7"},
                   {label_1, 119, "label_1"},     {combo_1, 120, "combo_1"},     {label_2, 121, "label_2"},
                   {combo_2, 122, "combo_2"},     {frame_1, 123, "frame_1"},     {z1_text, 124, "z1_text"},
                   {updown_1, 125, "updown_1"},   {z2_text, 126, "z2_text"},     {updown_2, 127, "updown_2"},
                   {z3_text, 128, "z3_text"},     {updown_3, 129, "updown_3"},   {z1_sizes, 130, "z1_sizes"},
                   {z2_sizes, 131, "z2_sizes"},   {z3_sizes, 132, "z3_sizes"},   {frame_2, 133, "frame_2"},
                   {frame_3, 134, "frame_3"},     {frame_4, 135, "frame_4"},     {label_3, 136, "label_3"},
                   {checkbox_1, 137, "checkbox_1"}, {ok, 138, "ok"},             {cb_2, 146, "cb_2"},
                   {cb_3, 147, "cb_3"},           {cb_4, 139, "cb_4"}});
  }
  // Destroying the object also closes its window, so a form that goes out of scope leaves no
  // window behind.
  ~__facing_options_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WGroupBox* groupb_1 = nullptr;  // " Direction "
  WGroupBox* groupb_2 = nullptr;  // " Display "
  WGroupBox* groupb_3 = nullptr;  // " Size "
  WGroupBox* groupb_4 = nullptr;  // " Zoom 1 " to " Zoom 3 "
  WGroupBox* groupb_5 = nullptr;
  WGroupBox* groupb_6 = nullptr;
  WLabel* label_4 = nullptr;
  // The name box has AutoHScroll but not DropList, unlike the colour lists, so the user can type a
  // new name as well as pick an existing one.
  WComboBox* set_name = nullptr;
  WLabel* label_5 = nullptr;
  // hexside_b carries the Group flag in the layout, so it starts the exclusive set of the three
  // direction choices.
  WOptionButton* hexside_b = nullptr;
  WOptionButton* vertex_b = nullptr;
  WOptionButton* both_b = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WPictureBox* pictb_2 = nullptr;
  // no_b also carries the Group flag, starting a second set, so choosing a display style does not
  // clear the chosen direction.
  WOptionButton* no_b = nullptr;
  WOptionButton* edge_b = nullptr;
  WOptionButton* offset_b = nullptr;
  WOptionButton* overlay_b = nullptr;
  WOptionButton* hexedge_b = nullptr;
  // One picture per display choice, in the same order as no_b to hexedge_b, each row 17 units
  // below the last.
  WPictureBox* pictb_3 = nullptr;
  WPictureBox* pictb_4 = nullptr;
  WPictureBox* pictb_5 = nullptr;
  WPictureBox* pictb_6 = nullptr;
  WPictureBox* pictb_7 = nullptr;
  WLabel* label_1 = nullptr;
  // combo_1 holds the fill colours and combo_2 the outline colours; both are drop lists, so only
  // listed colours can be chosen.
  WComboBox* combo_1 = nullptr;
  WLabel* label_2 = nullptr;
  WComboBox* combo_2 = nullptr;
  // frame_1 (123) is the sunken area beside the colour lists that shows the colour sample.
  WFrame* frame_1 = nullptr;
  // The size boxes are right-aligned, one per zoom group, each with its spinner after it.
  WTextBox* z1_text = nullptr;
  WUpDown* updown_1 = nullptr;
  WTextBox* z2_text = nullptr;
  WUpDown* updown_2 = nullptr;
  WTextBox* z3_text = nullptr;
  WUpDown* updown_3 = nullptr;
  // The three labels under the size boxes have empty captions in the layout; their text is filled
  // in at run time.
  WLabel* z1_sizes = nullptr;
  WLabel* z2_sizes = nullptr;
  WLabel* z3_sizes = nullptr;
  // One sunken frame per zoom level, below its size box, for that level's size sample.
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;
  WFrame* frame_4 = nullptr;
  WLabel* label_3 = nullptr;
  // When checked, OK also gives every class the set.
  WCheckBox* checkbox_1 = nullptr;
  WCommandButton* ok = nullptr;
  // cb_2 is Add As New (146) and cb_3 is Restore Defaults (147).
  WCommandButton* cb_2 = nullptr;
  WCommandButton* cb_3 = nullptr;
  WCommandButton* cb_4 = nullptr;

 protected:
  void set_properties() override;
};
