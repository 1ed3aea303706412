/*
 * Lays out the line-of-sight dialog as a table of controls keyed by resource id. In set_properties
 * it fills the direction list, pairs each text box with its up-down and range, and makes the group
 * captions bold. The ids match the ones the base class's constructor binds. The direction entries'
 * order is the one get_los_check_values_form maps to los_area_direction 1 to 5.
 */
#include "players/get_los_check_values_form_base.h"

namespace {

const wres::Dialog ID_get_los_check_values_form{
    "ID_get_los_check_values_form", "Check Line Of Sight", "8.MS Sans Serif", 0, 0, 262, 206,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {114, wres::GroupBox, " LOS Type ", 5, 4, 252, 40},
        {101, wres::OptionButton, "Single LOS (between two locations)", 12, 16, 236, 10, wres::TabStop | wres::Group},
        {102, wres::OptionButton, "Area check (highlight all locations in/out of LOS)", 12, 29, 236, 10,
         wres::TabStop},
        {115, wres::GroupBox, " Area Check Options ", 5, 48, 252, 50},
        {118, wres::Label, "Direction", 12, 62, 110, 10},
        {103, wres::ComboBox, "", 150, 60, 98, 80, wres::TabStop | wres::DropList},
        {117, wres::Label, "Radius to show (in 'hexes')", 12, 80, 120, 10},
        {104, wres::TextBox, "", 188, 78, 50, 12, wres::TabStop | wres::Border | wres::Right},
        {105, wres::UpDown, "", 238, 78, 10, 12},
        {116, wres::GroupBox, " Height Modifiers ", 5, 102, 252, 64},
        {119, wres::Label, "Spotter's height above ground level.", 12, 116, 160, 10},
        {106, wres::TextBox, "", 188, 114, 50, 12, wres::TabStop | wres::Border | wres::Right},
        {107, wres::UpDown, "", 238, 114, 10, 12},
        {120, wres::Label, "Target's height above ground level (not used for area LOS checks).", 12, 134, 160, 20},
        {108, wres::TextBox, "", 188, 136, 50, 12, wres::TabStop | wres::Border | wres::Right},
        {109, wres::UpDown, "", 238, 136, 10, 12},
        {112, wres::CommandButton, "        LOS        Characteristics", 5, 174, 110, 16, wres::TabStop},
        {110, wres::CommandButton, "OK", 130, 174, 60, 16, wres::TabStop | wres::Default},
        {111, wres::CommandButton, "Cancel", 197, 174, 60, 16, wres::TabStop},
    }};

}  // namespace

bool __get_los_check_values_form_Base::create_form(WWindow* owner) {
  return run_from(ID_get_los_check_values_form, owner);
}

void __get_los_check_values_form_Base::set_properties() {
  // The order is fixed: row r stands for los_area_direction r + 1, so All is 5 and any value
  // outside 1 to 4 reopens on it.
  for (const char* entry : {"Up (North)", "Right (East)", "Down (South)", "Left (West)", "All"}) direction->add(entry);
  // Three digits are enough for the radius range's top, 100.
  radius->set_max_length(3);
  radius_ud->set_buddy(radius);
  radius_ud->set_range(1, 100);
  // Five digits are enough for 32000, the top of both height ranges.
  for (WTextBox* box : {spot_agl_text, tgt_agl_text}) box->set_max_length(5);
  spot_agl_ud->set_buddy(spot_agl_text);
  spot_agl_ud->set_range(0, 32000);
  tgt_agl_ud->set_buddy(tgt_agl_text);
  tgt_agl_ud->set_range(0, 32000);
  // These are the LOS Type, Area Check Options and Height Modifiers boxes, in that order.
  for (WGroupBox* box : {groupb_1, groupb_3, groupb_4}) box->set_font("8.MS Sans Serif.Bold");
  set_cancel_button(cancel);
}
