#pragma once
// The form that asks where a piece taken off the board goes: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __remove_unit_to_form_Base : public WDialog {
 public:
  __remove_unit_to_form_Base() {
    connect_form_events();
    bind_controls({{frame_3, 112, "frame_3"},         {frame_1, 109, "frame_1"},
                   {frame_2, 110, "frame_2"},         {unit_text, 111, "unit_text"},
                   {remove_button, 105, "remove_button"}, {place_to_pool_button, 106, "place_to_pool_button"},
                   {label_2, 108, "label_2"},         {pool_list, 103, "pool_list"},
                   {label_1, 107, "label_1"},         {piece_list, 104, "piece_list"},
                   {cb_2, 101, "cb_2"},               {cb_1, 102, "cb_1"}});
  }
  ~__remove_unit_to_form_Base() override { close_window(); }
  // Sizable when the resizable-forms preference is on as it opens, else a fixed frame.
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;
  WLabel* unit_text = nullptr;
  WOptionButton* remove_button = nullptr;
  WOptionButton* place_to_pool_button = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WListBox* pool_list = nullptr;
  WListBox* piece_list = nullptr;
  WCommandButton* cb_2 = nullptr;
  WCommandButton* cb_1 = nullptr;

 protected:
  void set_properties() override;
};
