/*
 * Describes the terrain line-of-sight dialog as a resource table and runs it for an owner window
 * through create_form. set_properties then limits the combo box text, and for each of the five
 * number fields sets the box length, ties the up-down to its box and gives it a range and step. It
 * also makes the four group-box captions bold.
 */
#include "players/los_terrain_vals_form_base.h"

namespace {

// Each control's ID must match the ID given to bind_controls in the base class constructor; each
// entry gives the ID, the kind of control and its caption, then its placement and any style flags.
const wres::Dialog ID_los_terrain_vals_form{
    "ID_los_terrain_vals_form", "Set Terrain LOS Values", "8.MS Sans Serif", 0, 0, 300, 274,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {125, wres::GroupBox, " Terrain ", 5, 4, 290, 64},
        {101, wres::ComboBox, "", 12, 16, 150, 120, wres::TabStop | wres::DropList},
        {103, wres::CommandButton, " <<  Last", 12, 40, 70, 16, wres::TabStop},
        {104, wres::CommandButton, "  >>  Next", 90, 40, 70, 16, wres::TabStop},
        {102, wres::Frame, "", 212, 12, 74, 52, wres::Sunken},
        {126, wres::GroupBox, " Base Elevation ", 5, 72, 290, 38},
        {128, wres::Label, "Ground Level  (only when used as Primary terrain; this value is ignored when Secondary)",
         12, 84, 214, 20},
        {105, wres::TextBox, "", 236, 86, 36, 12, wres::TabStop | wres::Border | wres::Right},
        {106, wres::UpDown, "", 272, 86, 10, 12},
        {127, wres::GroupBox, " Other Terrain Properties ", 5, 114, 290, 100},
        {129, wres::Label,
         "Terrain Height Above Ground Level (AGL).  For example, the height of trees, buildings, etc.", 12, 126, 214,
         20},
        {107, wres::TextBox, "", 236, 128, 36, 12, wres::TabStop | wres::Border | wres::Right},
        {108, wres::UpDown, "", 272, 128, 10, 12},
        {115, wres::Label, "Block Points", 12, 150, 214, 10},
        {109, wres::TextBox, "", 236, 148, 36, 12, wres::TabStop | wres::Border | wres::Right},
        {110, wres::UpDown, "", 272, 148, 10, 12},
        {130, wres::Label, "% when spotting location", 12, 166, 214, 10},
        {111, wres::TextBox, "", 236, 164, 36, 12, wres::TabStop | wres::Border | wres::Right},
        {112, wres::UpDown, "", 272, 164, 10, 12},
        {131, wres::Label, "% when target location", 12, 182, 214, 10},
        {113, wres::TextBox, "", 236, 180, 36, 12, wres::TabStop | wres::Border | wres::Right},
        {114, wres::UpDown, "", 272, 180, 10, 12},
        {124, wres::Label, "Note: Each elevation level represents ", 12, 198, 276, 10},
        {116, wres::GroupBox, "AGL Display Color", 5, 218, 126, 32},
        {118, wres::Frame, "", 12, 230, 54, 14, wres::Sunken},
        {117, wres::CommandButton, "Change", 72, 229, 52, 15, wres::TabStop},
        {121, wres::CommandButton, "Reset This Terrain", 140, 220, 74, 15, wres::TabStop},
        {122, wres::CommandButton, "Reset All", 220, 220, 74, 15, wres::TabStop},
        {123, wres::CommandButton, "LOS Characteristics", 140, 238, 154, 15, wres::TabStop},
        {119, wres::CommandButton, "OK", 76, 256, 66, 15, wres::TabStop | wres::Default},
        {120, wres::CommandButton, "Cancel", 158, 256, 66, 15, wres::TabStop},
    }};

}  // namespace

// The dialog table defined above is the only layout this form runs from.
bool __los_terrain_vals_form_Base::create_form(WWindow* owner) { return run_from(ID_los_terrain_vals_form, owner); }

void __los_terrain_vals_form_Base::set_properties() {
  terrain_box->set_text_limit(30);
  // For each number field: most is the top of the up-down's range, which always starts at 0;
  // characters is the box's length limit; step is how far one click of the up-down moves.
  struct field {
    WTextBox* box;
    WUpDown* updown;
    int most, characters, step;
  };
  // Ground level and height above ground run up to 29999 in five characters, one per click. Block
  // points run up to 999 and the two percentages up to 100, in three characters and steps of 5.
  // For example, a block point value of 20 goes to 25 with one click up.
  for (const field& f : {field{gl_text, gl_ud, 29999, 5, 1}, field{agl_text, agl_ud, 29999, 5, 1},
                         field{blockpts_text, blockpts_ud, 999, 3, 5}, field{spot_percent_text, spot_percent_ud, 100, 3, 5},
                         field{tgt_percent_text, tgt_percent_ud, 100, 3, 5}}) {
    // The length is set before the up-down is tied to the box, so the limit is already in place
    // when the up-down writes into it.
    f.box->set_max_length(f.characters);
    f.updown->set_buddy(f.box);
    f.updown->set_range(0, f.most);
    f.updown->set_step(f.step);
  }
  for (WGroupBox* box : {groupb_1, groupb_2, groupb_3, groupb_4}) box->set_font("8.MS Sans Serif.Bold");
  // Cancel is registered as the dialog's cancel button, and its click handler drops the working
  // copy.
  set_cancel_button(cancel);
}
