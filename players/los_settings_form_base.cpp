/*
 * Describes the line-of-sight settings dialog as a resource table, runs it for an owner window
 * through create_form, and in set_properties gives each box its length limit, ties each up-down to
 * its box with its range, and makes the group-box captions bold.
 */
#include "players/los_settings_form_base.h"

namespace {

// Each control's ID must match the ID given to bind_controls in the base class constructor, since
// that is how each member pointer finds its control; each entry gives the ID, the kind of control
// and its caption, then its placement and any style flags.
const wres::Dialog ID_los_settings_form{
    "ID_los_settings_form", "Set LOS Characteristics", "8.MS Sans Serif", 0, 0, 392, 236,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {114, wres::GroupBox, " General ", 5, 4, 382, 92},
        {118, wres::Label, "Points Required to Block the LOS (min=1).", 12, 18, 160, 10},
        {103, wres::TextBox, "", 260, 16, 32, 12, wres::TabStop | wres::Border | wres::Right},
        {104, wres::UpDown, "", 292, 16, 10, 12},
        {119, wres::Label, "Height Of An Elevation Level ", 12, 35, 110, 10},
        {105, wres::TextBox, "", 192, 33, 110, 12, wres::TabStop | wres::Border | wres::AutoHScroll},
        {120, wres::Label, "Hex Size:", 12, 54, 34, 10},
        {106, wres::TextBox, "", 48, 52, 34, 12, wres::TabStop | wres::Border | wres::Right},
        {121, wres::Label, "Units:", 90, 54, 24, 10},
        {107, wres::TextBox, "", 116, 52, 52, 12, wres::TabStop | wres::Border},
        {122, wres::Label, "(Ex:  100 meters)", 174, 54, 78, 10},
        {117, wres::Label, "Height and Hex Size Setings are optional.  Zero means NOT USED.", 12, 72, 238, 18},
        {115, wres::GroupBox, " Range Options ", 5, 100, 382, 56},
        {123, wres::Label, "Max Range (in hexes), or zero for \"unlimited\" ", 12, 114, 166, 10},
        {108, wres::TextBox, "", 248, 112, 44, 12, wres::TabStop | wres::Border | wres::Right},
        {109, wres::UpDown, "", 292, 112, 10, 12},
        {110, wres::CheckBox,
         "Degrade LOS For Range (block points are added for actual  range as a percentage of maximum range)", 12, 130,
         370, 20, wres::TabStop},
        {116, wres::GroupBox, " Smoothing Options ", 5, 160, 382, 50},
        {111, wres::CheckBox, "Use automatic ground level smoothing.", 12, 171, 200, 10, wres::TabStop},
        // The blanks carry "greater ..." onto the label's second line.
        {124, wres::Label,
         "Cliff Elevation    (changes of this amount or                                       greater are not "
         "smoothed)",
         12, 184, 200, 20},
        {112, wres::TextBox, "", 268, 182, 24, 12, wres::TabStop | wres::Border | wres::Right},
        {113, wres::UpDown, "", 292, 182, 10, 12},
        {101, wres::CommandButton, "OK", 122, 216, 60, 16, wres::TabStop | wres::Default},
        {102, wres::CommandButton, "Cancel", 208, 216, 60, 16, wres::TabStop},
    }};

}  // namespace

bool __los_settings_form_Base::create_form(WWindow* owner) { return run_from(ID_los_settings_form, owner); }

void __los_settings_form_Base::set_properties() {
  // The block points box takes four characters and its up-down runs from 1 to 9999, but ok_click
  // still turns an empty box or a typed 0 into 1.
  points_to_block_text->set_max_length(4);
  points_to_block_ud->set_buddy(points_to_block_text);
  points_to_block_ud->set_range(1, 9999);
  // The elevation text and the units are cut again to 20 and 10 characters when OK stores them.
  elev_text->set_max_length(20);
  // Five digits allow up to 99999, which is why ok_click refuses any hex size above 62499 before
  // storing it.
  hex_size_text->set_max_length(5);
  hex_units_text->set_max_length(10);
  // Ten characters leave room for the nine letters of "Unlimited", which the derived form writes
  // into this box.
  range->set_max_length(10);
  range_ud->set_buddy(range);
  // The range runs from 0 to 1000, and position 0 is what the derived form shows as "Unlimited"
  // and stores as no maximum.
  range_ud->set_range(0, 1000);
  cliff_text->set_max_length(3);
  cliff_ud->set_buddy(cliff_text);
  // The cliff elevation runs from 0 to 999, the most its three-character box can hold.
  cliff_ud->set_range(0, 999);
  for (WGroupBox* box : {groupb_1, groupb_2, groupb_3}) box->set_font("8.MS Sans Serif.Bold");
  set_cancel_button(cancel);
}
