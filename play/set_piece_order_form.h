#pragma once
// The stacking order of the pieces of one cell (`cell`, set by the opener): the user picks them one by
// one into a new order, and "Save New Order" moves them within the piece array so that
// they stand last, in that order, recording each move (history code 18).

#include <cstdint>
#include <vector>

#include "board/hex_geometry.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "ui/pick_order.h"

// A piece's line in either list: "<DOT> " for a piece drawn on top, else three blanks;
// its name (as the information boxes name a piece known only by its class), two blanks
// and its class's name.
WString piece_order_line(int piece);

class __set_piece_order_form_Base : public WDialog {
 public:
  __set_piece_order_form_Base() {
    connect_form_events();
    bind_controls({{oldlist, 101, "oldlist"}, {newlist, 102, "newlist"}, {label_4, 110, "label_4"},
                   {label_1, 103, "label_1"}, {label_2, 104, "label_2"}, {label_5, 111, "label_5"},
                   {label_3, 105, "label_3"}, {pictb_1, 108, "pictb_1"}, {ok, 106, "ok"},
                   {cancel, 107, "cancel"},   {frame_1, 109, "frame_1"}});
  }
  ~__set_piece_order_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WListBox* oldlist = nullptr;
  WListBox* newlist = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* label_5 = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WFrame* frame_1 = nullptr;

 protected:
  void set_properties() override;
};

class set_piece_order_form : public __set_piece_order_form_Base {
 public:
  std::int32_t cell = no_hex;  // the cell whose pieces are put in order

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool oldlist_double_click(WWindow&, WObject&, WEventData&);
  bool newlist_double_click(WWindow&, WObject&, WEventData&);
  bool ok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);

  void fill_lists();

  pick_order order_;  // the cell's listed pieces
  int order_count_ = 0;
};
