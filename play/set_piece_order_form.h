#pragma once
// The stacking order of the pieces of one cell (`cell`, set by the opener): the user picks them one by
// one into a new order, and "Save New Order" moves them within the piece array so that
// they stand last, in that order, recording each move (history code 18).

#include <cstdint>
#include <vector>

#include "board/hex_geometry.h"
#include "ui/pick_order.h"
#include "ui/pick_order_form_base.h"

// A piece's line in either list: "<DOT> " for a piece drawn on top, else three blanks;
// its name (as the information boxes name a piece known only by its class), two blanks
// and its class's name.
WString piece_order_line(int piece);

class __set_piece_order_form_Base : public __pick_order_form_Base {
 protected:
  __set_piece_order_form_Base();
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
