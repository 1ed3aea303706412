/*
 * Declares the print appearance form's base, a dialog with one pointer member per control. Each
 * member stays null until bind_controls in the constructor ties it to the control with the listed
 * ID. The constructor also hooks the form's events, and the destructor closes the window.
 * print_screen_attributes derives from this class and handles the controls' events through these
 * members.
 */
#pragma once
// The print appearance form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wslider.h"
#include "platform/wupdown.h"

class __print_screen_attributes_Base : public WDialog {
 public:
  __print_screen_attributes_Base() {
    connect_form_events();
    // The IDs must match the resource: b75 through b2000 take 101 to 112 in order, and presets()
    // pairs each of them with the resolution its caption shows.
    bind_controls({{frame_1, 132, "frame_1"},     {frame_2, 134, "frame_2"},     {groupb_1, 130, "groupb_1"},
                   {groupb_2, 128, "groupb_2"},   {groupb_3, 129, "groupb_3"},   {b75, 101, "b75"},
                   {b100, 102, "b100"},           {b150, 103, "b150"},           {b200, 104, "b200"},
                   {b300, 105, "b300"},           {b400, 106, "b400"},           {b600, 107, "b600"},
                   {b800, 108, "b800"},           {b1000, 109, "b1000"},         {b1200, 110, "b1200"},
                   {b1600, 111, "b1600"},         {b2000, 112, "b2000"},         {b_other, 113, "b_other"},
                   {other, 114, "other"},         {init_vals, 115, "init_vals"}, {label_1, 118, "label_1"},
                   {xtext, 120, "xtext"},         {x_updown, 122, "x_updown"},   {label_2, 119, "label_2"},
                   {ytext, 121, "ytext"},         {y_updown, 123, "y_updown"},   {label_3, 124, "label_3"},
                   {scale, 125, "scale"},         {label_4, 126, "label_4"},     {picframe, 131, "picframe"},
                   {label_5, 127, "label_5"},     {total_pages, 133, "total_pages"}, {ok, 117, "ok"},
                   {cancel, 116, "cancel"}});
  }
  ~__print_screen_attributes_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WOptionButton* b75 = nullptr;
  WOptionButton* b100 = nullptr;
  WOptionButton* b150 = nullptr;
  WOptionButton* b200 = nullptr;
  WOptionButton* b300 = nullptr;
  WOptionButton* b400 = nullptr;
  WOptionButton* b600 = nullptr;
  WOptionButton* b800 = nullptr;
  WOptionButton* b1000 = nullptr;
  WOptionButton* b1200 = nullptr;
  WOptionButton* b1600 = nullptr;
  WOptionButton* b2000 = nullptr;
  WOptionButton* b_other = nullptr;
  WTextBox* other = nullptr;
  WCommandButton* init_vals = nullptr;
  WLabel* label_1 = nullptr;
  WTextBox* xtext = nullptr;
  WUpDown* x_updown = nullptr;
  WLabel* label_2 = nullptr;
  WTextBox* ytext = nullptr;
  WUpDown* y_updown = nullptr;
  WLabel* label_3 = nullptr;
  WSlider* scale = nullptr;
  WLabel* label_4 = nullptr;
  // picframe is the inner sunken frame, 131. The preview canvas draws on it, and its paint event
  // redraws the preview.
  WFrame* picframe = nullptr;
  WLabel* label_5 = nullptr;
  WLabel* total_pages = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};
