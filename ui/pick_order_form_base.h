#pragma once
// The window and controls of a form that puts a list in a new order by picking (a hand's
// cards, a deck's cards, a cell's pieces): the old order's list and the new order's, a
// caption over each and a note under each, a note on the whole beside a picture, a frame,
// Save and Cancel; and, on a form whose layout has them, the option buttons that stack a
// pick on the top or at the bottom of the new order. Each form gives its own layout
// (caption, texts, places), with these ids, and its own looks.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wres.h"

class __pick_order_form_Base : public WDialog {
 public:
  // `layout` outlives the form (a table of the program's own).
  explicit __pick_order_form_Base(const wres::Dialog& layout) : layout_(layout) {
    connect_form_events();
    // The frame first, so it lies beneath what it surrounds; the option buttons come
    // between the lists and the buttons in the tab order too.
    bind_controls({{frame_1, 109, "frame_1"},
                   {pictb_1, 108, "pictb_1"},
                   {label_3, 105, "label_3"},
                   {label_4, 110, "label_4"},
                   {oldlist, 101, "oldlist"},
                   {label_1, 103, "label_1"},
                   {label_2, 104, "label_2"},
                   {newlist, 102, "newlist"},
                   {label_5, 111, "label_5"}});
    if (layout.control(112)) bind_controls({{top, 112, "top"}, {bottom, 113, "bottom"}});
    bind_controls({{ok, 106, "ok"}, {cancel, 107, "cancel"}});
  }
  ~__pick_order_form_Base() override { close_window(); }
  bool create_form(WWindow* owner) { return run_from(layout_, owner); }

  WListBox* oldlist = nullptr;
  WListBox* newlist = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* label_5 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WOptionButton* top = nullptr;     // null on a form without the choice
  WOptionButton* bottom = nullptr;  // likewise
  WPictureBox* pictb_1 = nullptr;
  WFrame* frame_1 = nullptr;

 private:
  const wres::Dialog& layout_;
};
