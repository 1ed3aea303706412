#pragma once
// The print appearance form: the printer resolution, the aspect correction and the scale
// of a map printout, with a preview of how the image falls onto pages. It reads and writes
// the print settings and the page sizes of extras/print_state.h; OK keeps them (and writes
// the preferences file), Cancel or the close box puts them back and leaves
// print_scale_position at -1.

#include <array>
#include <cstdint>

#include "extras/print_screen_attributes_base.h"
#include "platform/wcanvas.h"

class print_screen_attributes : public __print_screen_attributes_Base {
 public:
  bool resolution_click(WWindow& form, WObject& source, WEventData& event);
  bool other_click(WWindow& form, WObject& source, WEventData& event);
  bool other_change(WWindow& form, WObject& source, WEventData& event);
  bool init_vals_click(WWindow& form, WObject& source, WEventData& event);
  bool aspect_delta(WWindow& form, WObject& source, WEventData& event);
  bool scale_scroll(WWindow& form, WObject& source, WEventData& event);
  bool picframe_paint(WWindow& form, WObject& source, WEventData& event);
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

  void select_resolution_button();
  void show_settings();
  void refresh_preview();

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;

 private:
  struct preset {
    WOptionButton* button;
    int dpi;
  };
  std::array<preset, 12> presets() const;
  void restore_opening_values();

  std::int32_t opening_resolution_ = 0, opening_aspect_x_ = 0, opening_aspect_y_ = 0;
  int confirmed_ = 0;
  WCanvas preview_;
};
