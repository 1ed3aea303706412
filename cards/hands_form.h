#pragma once
// The hand list (Cards > Hand): the game's hands with their owners and card counts. A
// double click opens a hand's window, "Open All" every hand's, "Add New Hand" makes one
// (at most twenty).

#include <vector>

#include "cards/card_lists_form_base.h"

class hands_form : public __card_lists_form_Base {
 public:
  hands_form() : __card_lists_form_Base(card_list_kind::hands) {}

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool handlist_double_click(WWindow&, WObject&, WEventData&);
  bool done_click(WWindow&, WObject&, WEventData&);
  bool add_new_hand_click(WWindow&, WObject&, WEventData&);
  bool open_all_click(WWindow&, WObject&, WEventData&);

  std::vector<int> hands_;  // per row, the hand's pool index
};

// A hand's row: its name, owner and card count.
WString hand_row_text(int pool);
