#pragma once
// The facing form of a piece: dialog_result holds the piece. The user clicks a direction
// on a picture of the cell (the board's grid, the labels of the directions the class's
// facing set allows); OK stores the chosen facing in the piece, Cancel nothing. A piece
// whose class has no facing set shows "UNDEFINED" and takes no click.

#include <cstdint>

#include "pieces/set_unit_facing_form_base.h"

class set_unit_facing_form : public __set_unit_facing_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cb_1_click(WWindow& form, WObject& source, WEventData& event);
  bool frame_1_paint(WWindow& form, WObject& source, WEventData& event);
  bool frame_1_left_down(WWindow& form, WObject& source, WEventData& event);

  int current_facing() const { return facing_; }
  int direction() const { return direction_; }

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  void draw_picture();

  std::int32_t piece_ = -1;
  int facing_ = 0;     // as chosen so far
  int direction_ = 0;  // of the class's set; 0 undefined
};
