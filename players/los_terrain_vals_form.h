#pragma once
// The line-of-sight values of each terrain symbol, edited one terrain at a time in a
// working copy: block points, ground level, height above the ground, the shares that
// count in the spotter's and the target's own cells, and the colour in the cross-section.
// OK stores the copy (asking first before terrain ground levels replace the map's
// elevations) and turns "Use Elevations" on; Cancel drops it. Edits made in the first
// 500 ms after the form opens are not taken as changes.

#include <cstdint>
#include <vector>

#include "data/line_of_sight.h"
#include "players/los_terrain_vals_form_base.h"

// Set 500 ms after the form opens; until then its boxes mark nothing changed.
extern std::uint8_t los_terrain_form_ready;

class los_terrain_vals_form : public __los_terrain_vals_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool last_click(WWindow& form, WObject& source, WEventData& event);
  bool next_click(WWindow& form, WObject& source, WEventData& event);
  bool terrain_box_drop_down(WWindow& form, WObject& source, WEventData& event);
  bool terrain_box_select(WWindow& form, WObject& source, WEventData& event);
  bool value_change(WWindow& form, WObject& source, WEventData& event);
  bool value_step(WWindow& form, WObject& source, WEventData& event);
  bool agl_text_change(WWindow& form, WObject& source, WEventData& event);
  bool agl_ud_position_changed(WWindow& form, WObject& source, WEventData& event);
  bool change_color_click(WWindow& form, WObject& source, WEventData& event);
  bool reset_click(WWindow& form, WObject& source, WEventData& event);
  bool reset_all_click(WWindow& form, WObject& source, WEventData& event);
  bool edit_los_click(WWindow& form, WObject& source, WEventData& event);
  bool sym_frame_paint(WWindow& form, WObject& source, WEventData& event);
  bool color_frame_paint(WWindow& form, WObject& source, WEventData& event);
  bool on_timer(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  los_terrain_struct& selected_values();
  // The five up-downs into the selected terrain's working record.
  void store_boxes();
  // The selected terrain's values, symbol and colour, and the buttons' states.
  void show_selected();
  void select_terrain(int terrain);
  void mark_changed();
  void set_button_states();
  // "Change" and the colour group follow a height: greyed below 1.
  void show_colour_state(int height);
  void set_labels();
  void paint_symbol();
  void paint_colour();

  std::vector<los_terrain_struct> working_;
  std::vector<std::uint8_t> changed_;
  int selected_ = -1;
  bool filling_ = false;  // the boxes are being filled by the form itself
};
