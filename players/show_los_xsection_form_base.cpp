/*
 * Builds the result form twice from one layout, once with a sizing frame and once with a fixed
 * frame, and create_form picks one by the resizable_forms preference. Each control carries a rule
 * for how it follows a change in the form's size. set_properties makes both titles and both group
 * boxes bold.
 */
#include "players/show_los_xsection_form_base.h"

#include "data/preferences.h"

namespace {

// The cross-section takes the whole change of width and half the change of height, the
// legend below it the other half; the buttons keep to the bottom edge.
constexpr wres::ResizeRule display_grows{0, 0, 100, 50};
// Moves down by half the change of height and grows by the other half. For example, with the form
// 40 taller the display grows by 20, and the legend moves down 20 and grows 20, so its bottom goes
// from 250 to 270.
constexpr wres::ResizeRule legend_follows{0, 50, 100, 50};
constexpr wres::ResizeRule widens{0, 0, 100, 0};
constexpr wres::ResizeRule widens_lower{0, 50, 100, 0};
// Moves down by the whole change of height and keeps its size, so in the same example the buttons
// and group boxes move down 40.
constexpr wres::ResizeRule keeps_bottom{0, 100, 0, 0};

wres::Dialog xsection_dialog(unsigned style) {
  return {"ID_show_los_xsection_form", "LOS Results", "8.MS Sans Serif", 0, 0, 400, 296, style,
          {
              {108, wres::Label, "LOS Cross-Section Display", 5, 4, 390, 10, 0, widens},
              {105, wres::Frame, "", 5, 16, 390, 158, wres::Sunken, display_grows},
              {109, wres::Label, "Terrain Legend:", 5, 178, 390, 10, 0, widens_lower},
              {106, wres::Frame, "", 5, 190, 390, 60, wres::Sunken, legend_follows},
              {110, wres::GroupBox, " Check Another LOS ", 5, 254, 290, 38, 0, keeps_bottom},
              {101, wres::CommandButton, "Pick New Spotter", 12, 268, 86, 16, wres::TabStop, keeps_bottom},
              {102, wres::CommandButton, "Pick New Target", 105, 268, 86, 16, wres::TabStop, keeps_bottom},
              {103, wres::CommandButton, "Pick Both", 198, 268, 86, 16, wres::TabStop, keeps_bottom},
              {111, wres::GroupBox, " Quit ", 300, 254, 95, 38, 0, keeps_bottom},
              {104, wres::CommandButton, "Done", 308, 268, 80, 16, wres::TabStop | wres::Default, keeps_bottom},
          }};
}

const wres::Dialog ID_show_los_xsection_form = xsection_dialog(wres::Caption | wres::SysMenu | wres::SizingFrame);
const wres::Dialog ID_show_los_xsection_form_fixed = xsection_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame);

}  // namespace

bool __show_los_xsection_form_Base::create_form(WWindow* owner) {
  return run_from(resizable_forms ? ID_show_los_xsection_form : ID_show_los_xsection_form_fixed, owner);
}

void __show_los_xsection_form_Base::set_properties() {
  for (WLabel* label : {label_1, label_2}) label->set_font("8.MS Sans Serif.Bold");
  for (WGroupBox* box : {groupb_1, groupb_2}) box->set_font("8.MS Sans Serif.Bold");
}
