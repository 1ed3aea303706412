#pragma once
// The window and controls of a form that puts a list in a new order a row at a time: the
// list, the up and down buttons in their frame, the note under them and Done. Each form
// gives its own layout (caption, texts, places), with these ids, and its own looks.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wres.h"

class __reorder_form_Base : public WDialog {
 public:
  // `layout` outlives the form (a table of the program's own).
  explicit __reorder_form_Base(const wres::Dialog& layout) : layout_(layout) {
    connect_form_events();
    bind_controls({{frame_1, 106, "frame_1"}, {label_1, 105, "label_1"}, {symlist, 101, "symlist"},
                   {move_up_button, 103, "move_up_button"}, {move_down_button, 104, "move_down_button"},
                   {label_2, 109, "label_2"}, {done_button, 102, "done_button"}});
  }
  ~__reorder_form_Base() override { close_window(); }
  bool create_form(WWindow* owner) { return run_from(layout_, owner); }

  WListBox* symlist = nullptr;
  WCommandButton* done_button = nullptr;
  WPictureButton* move_up_button = nullptr;
  WPictureButton* move_down_button = nullptr;
  WLabel* label_1 = nullptr;
  WFrame* frame_1 = nullptr;
  WLabel* label_2 = nullptr;

 private:
  const wres::Dialog& layout_;
};
