#pragma once
// The result of a shown line-of-sight check: the outcome in the caption, the cross-section
// and its legend (players/los_cross_section.h), and what to do next: pick a new spotter, a
// new target, both, or stop. The form opens where and as large as it last closed.

#include <array>
#include <cstdint>

#include "players/show_los_xsection_form_base.h"

// The user's choice: 0 done (also when the form is closed by its close box), 2 a new
// target, 4 a new spotter, 6 both.
extern std::int32_t los_pick_again;
// Left, top, width and height of the form when it last closed; left -1: never closed.
extern std::array<std::int32_t, 4> los_result_form_rect;

class show_los_xsection_form : public __show_los_xsection_form_Base {
 public:
  bool new_spot_click(WWindow& form, WObject& source, WEventData& event);
  bool new_tgt_click(WWindow& form, WObject& source, WEventData& event);
  bool new_both_click(WWindow& form, WObject& source, WEventData& event);
  bool done_click(WWindow& form, WObject& source, WEventData& event);
  bool display_frame_paint(WWindow& form, WObject& source, WEventData& event);
  bool legend_frame_paint(WWindow& form, WObject& source, WEventData& event);
  bool form_resized(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;

 private:
  void paint_display();
  void paint_legend();
  void close_with(std::int32_t choice);
  void remember_place();
};
