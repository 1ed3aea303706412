#pragma once
// The line-of-sight check form (Advanced > "Check Line Of Sight (LOS)"): a single check
// between two cells or an area check around one, the area's direction and radius, and the
// heights of the viewer and the target. OK starts the check mode (los_mode 1 or 2), which
// the main window turns into its spotter or area state; Cancel ends a running mode.

#include "players/get_los_check_values_form_base.h"

class get_los_check_values_form : public __get_los_check_values_form_Base {
 public:
  bool single_check_click(WWindow& form, WObject& source, WEventData& event);
  bool area_check_click(WWindow& form, WObject& source, WEventData& event);
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool cb_1_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  // The area options greyed for a single check, in their colours for an area check.
  void show_area_options(bool area);
};
