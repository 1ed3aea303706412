/*
 * Builds the find form's dialog template and opens it. find_dialog lays out two frames, labels,
 * three option buttons, three combo boxes, two check boxes, the location text box and the GO! and
 * Cancel buttons in dialog units, with the same ids the base class binds. create_form picks the
 * sizable or the fixed template by resizable_forms at each opening. set_properties sets the fonts
 * and text limits and names the cancel button.
 */
#include "play/find_map_loc_form_base.h"

#include "data/preferences.h"

namespace {

wres::Dialog find_dialog(unsigned style) {
  // The empty label 119 is range_text, which show_section fills with the section's rule and range.
  return {"ID_find_map_loc_form", "Find/Goto Board Location", "8.MS Sans Serif", 0, 0, 300, 216, style,
          {
              {121, wres::Frame, "", 5, 4, 290, 98, wres::Etched},
              {115, wres::Label,
               "Finding Placenames and Pieces:  Click the down icon to pick from list, or type in a few letters "
               "and hit the Up/Down Arrow KEY.",
               10, 8, 280, 22, 0},
              {101, wres::OptionButton, "Find a Placename:", 10, 34, 86, 12, wres::TabStop | wres::Group},
              {107, wres::ComboBox, "", 98, 32, 192, 120, wres::TabStop},
              {103, wres::OptionButton, "Find a Piece:", 10, 52, 86, 12, wres::TabStop},
              {108, wres::ComboBox, "", 98, 50, 192, 120, wres::TabStop},
              {104, wres::CheckBox, "Sort Placenames/Piece Classes alphabetically.", 10, 70, 280, 12, wres::TabStop},
              {122, wres::CheckBox, "Sort Pieces by Class first, then individual ID.", 10, 85, 280, 12,
               wres::TabStop},
              {120, wres::Frame, "", 5, 106, 290, 78, wres::Etched},
              {116, wres::Label, "Select the mapsheet (if used), and type in the location/hex ID.", 10, 110, 280,
               12, 0},
              {102, wres::OptionButton, "Find a Location:", 10, 124, 86, 12, wres::TabStop},
              {117, wres::Label, "Mapsheet:", 10, 142, 44, 12, 0},
              {109, wres::ComboBox, "", 54, 140, 90, 100, wres::TabStop},
              {118, wres::Label, "Location #:", 152, 142, 48, 12, 0},
              {110, wres::TextBox, "", 200, 140, 60, 14, wres::TabStop | wres::Border},
              {119, wres::Label, "", 10, 160, 280, 20, 0},
              {106, wres::CommandButton, "GO!", 5, 190, 140, 22, wres::TabStop | wres::Default},
              {105, wres::CommandButton, "Cancel", 155, 190, 140, 22, wres::TabStop},
          }};
}

// The two templates are built once, at static initialisation, and differ only in SizingFrame.
const wres::Dialog ID_find_map_loc_form =
    find_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame | wres::SizingFrame);
const wres::Dialog ID_find_map_loc_form_fixed = find_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame);

}  // namespace

bool __find_map_loc_form_Base::create_form(WWindow* owner) {
  return run_from(resizable_forms ? ID_find_map_loc_form : ID_find_map_loc_form_fixed, owner);
}

void __find_map_loc_form_Base::set_properties() {
  go->set_font("12.MS Sans Serif.Bold");
  cancel->set_font("12.MS Sans Serif.Bold");
  // The combo boxes take at most 25, 25 and 10 characters, and the location box 10.
  name_cb->set_text_limit(25);
  unit_cb->set_text_limit(25);
  mapsheet_cb->set_text_limit(10);
  hex_text->set_max_length(10);
  set_cancel_button(cancel);
}
