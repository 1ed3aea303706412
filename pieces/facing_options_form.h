#pragma once
// The facing-set editor: the user names a set, chooses its directions, its mark, the
// mark's colours and its size at each zoom level. OK stores the form into the set of
// that name (asking first when it exists, adding it when it does not) and closes; Add As
// New does the same and stays open; Exit closes without storing. With the check box on,
// OK also gives every class the set. Each change marks the game changed.

#include <array>

#include "pieces/facing_options_form_base.h"

class WOptionButton;

class facing_options_form : public __facing_options_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cb_2_click(WWindow& form, WObject& source, WEventData& event);
  bool cb_3_click(WWindow& form, WObject& source, WEventData& event);
  bool cb_4_click(WWindow& form, WObject& source, WEventData& event);
  bool set_name_select(WWindow& form, WObject& source, WEventData& event);
  bool display_click(WWindow& form, WObject& source, WEventData& event);
  bool direction_picture_down(WWindow& form, WObject& source, WEventData& event);
  bool colour_select(WWindow& form, WObject& source, WEventData& event);
  bool size_change(WWindow& form, WObject& source, WEventData& event);
  bool frame_paint(WWindow& form, WObject& source, WEventData& event);

  int fill_index() const { return fill_; }
  int outline_index() const { return outline_; }

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  std::array<WOptionButton*, 3> direction_buttons() const { return {hexside_b, vertex_b, both_b}; }
  std::array<WOptionButton*, 5> display_buttons() const { return {no_b, edge_b, offset_b, overlay_b, hexedge_b}; }

  void restore_defaults();
  void load_set(int index);
  void write_set(int index);
  // The size a zoom level's box holds, within 0 to 40.
  int size_at(int zoom) const;
  void write_size_labels();
  void draw_pictures();
  void draw_colour_sample();
  void draw_size_sample(int zoom);
  void draw_size_samples();
  // Looks for the set the name box names; not there, adds one (-1 after the error box,
  // the form then closed). *found tells which.
  int set_for_name(bool* found);

  int fill_ = 17;     // palette indexes
  int outline_ = 16;
  bool sizing_ = false;  // a size box is being held to its range
};
