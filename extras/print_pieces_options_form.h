#pragma once
// The piece list's filter: where the pieces are, whether they moved or fought, and whose
// they are. OK writes every flag of the filter (extras/print_state.h); Cancel sets
// player_filter to -1. It always opens with every piece let through.

#include "extras/print_pieces_options_form_base.h"

class print_pieces_options_form : public __print_pieces_options_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
};
