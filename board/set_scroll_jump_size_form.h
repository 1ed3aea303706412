#pragma once
// How far a click inside a scroll bar (not on its arrows) moves the view, per zoom level:
// scroll_jump_by_zoom goes in and, on OK, comes back out; OK also writes the preferences
// file.

#include <array>
#include <cstdint>

#include "board/set_scroll_jump_size_form_base.h"

class set_scroll_jump_size_form : public __set_scroll_jump_size_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  // A zoom level's option buttons with the jump each stands for.
  struct jump_choice {
    WOptionButton* button;
    std::uint8_t cells;
  };
  std::array<jump_choice, 6> choices(int zoom) const;
};
