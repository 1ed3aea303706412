#pragma once
// The name and owner of a new hand, asked as the hand is made: "Open to All", "Hidden to
// All" or one of the players. dialog_arg brings the hand's pool index in and takes it
// back out on OK, -1 otherwise; OK records "Hand Added to Game".

#include "cards/set_hand_owning_player_form_base.h"

class set_hand_owning_player_form : public __set_hand_owning_player_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool ok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);

  int hand_ = -1;
};
