/*
 * Builds the facing-set editor's window from one fixed layout and then gives its controls the
 * settings the layout cannot hold. Each layout entry gives a control's number, kind, caption,
 * position and size, and may add style flags and a tooltip; the base header binds those numbers to
 * the named control pointers. create_form runs the dialog from the layout for its owner.
 * set_properties works through the bound pointers, so it needs them filled.
 */
#include "pieces/facing_options_form_base.h"

namespace {

// Left: the name, the direction and the display style, each choice with its picture.
// Right: the colours with their sample, and the size of each zoom level with its sample.
const wres::Dialog ID_facing_options_form{
    "ID_facing_options_form", "Facing Styles", "8.MS Sans Serif.Bold", 0, 0, 352, 262,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {140, wres::GroupBox, " Direction ", 6, 30, 152, 62},
        {141, wres::GroupBox, " Display ", 6, 96, 152, 102},
        {142, wres::GroupBox, " Size ", 164, 96, 166, 102},
        {143, wres::GroupBox, " Zoom 1 ", 168, 106, 52, 88},
        {144, wres::GroupBox, " Zoom 2 ", 223, 106, 52, 88},
        {145, wres::GroupBox, " Zoom 3 ", 278, 106, 48, 88},
        {101, wres::Label, "Style Name:", 6, 9, 52, 12},
        {102, wres::ComboBox, "", 60, 7, 120, 120, wres::TabStop | wres::AutoHScroll},
        {103, wres::Label,
         "To set up a new facing style, fill in all the fields as desired (including the name), and click 'Add As "
         "New'.",
         186, 4, 160, 26},
        {104, wres::OptionButton, "Flat Sides", 14, 42, 100, 12, wres::TabStop | wres::Group},
        {105, wres::OptionButton, "Vertex (Angles)", 14, 58, 100, 12},
        {106, wres::OptionButton, "Both (Side + Vertex)", 14, 74, 100, 12},
        {107, wres::PictureBox, "", 120, 40, 30, 16, wres::Sunken},
        {108, wres::PictureBox, "", 120, 57, 30, 16, wres::Sunken},
        {109, wres::OptionButton, "None", 14, 108, 100, 12, wres::TabStop | wres::Group},
        {110, wres::OptionButton, "Piece Edge", 14, 125, 100, 12},
        {111, wres::OptionButton, "Offset Arrow ", 14, 142, 100, 12},
        {112, wres::OptionButton, "Overlay Arrow", 14, 159, 100, 12},
        {113, wres::OptionButton, "Hex Edge", 14, 176, 100, 12},
        {114, wres::PictureBox, "", 120, 106, 30, 16, wres::Sunken},
        {115, wres::PictureBox, "", 120, 123, 30, 16, wres::Sunken},
        {116, wres::PictureBox, "", 120, 140, 30, 16, wres::Sunken},
        {117, wres::PictureBox, "", 120, 157, 30, 16, wres::Sunken},
        {118, wres::PictureBox, "", 120, 174, 30, 16, wres::Sunken},
        {119, wres::Label, "Fill Color:", 164, 34, 80, 10},
        {120, wres::ComboBox, "", 164, 44, 80, 150, wres::TabStop | wres::DropList},
        {121, wres::Label, "Outline Color:", 164, 62, 80, 10},
        {122, wres::ComboBox, "", 164, 72, 80, 150, wres::TabStop | wres::DropList},
        {123, wres::Frame, "", 252, 36, 78, 52, wres::Sunken},
        {124, wres::TextBox, "", 173, 118, 22, 12, wres::TabStop | wres::Border | wres::Right},
        {125, wres::UpDown, "", 195, 118, 9, 12, 0},
        {126, wres::TextBox, "", 228, 118, 22, 12, wres::TabStop | wres::Border | wres::Right},
        {127, wres::UpDown, "", 250, 118, 9, 12, 0},
        {128, wres::TextBox, "", 283, 118, 22, 12, wres::TabStop | wres::Border | wres::Right},
        {129, wres::UpDown, "", 305, 118, 9, 12, 0},
        {130, wres::Label, "", 172, 133, 46, 18, 0},
        {131, wres::Label, "", 227, 133, 46, 18, 0},
        {132, wres::Label, "", 282, 133, 42, 18, 0},
        {133, wres::Frame, "", 172, 153, 44, 37, wres::Sunken},
        {134, wres::Frame, "", 227, 153, 44, 37, wres::Sunken},
        {135, wres::Frame, "", 282, 153, 44, 37, wres::Sunken},
        {136, wres::Label,
         "Size is set in pixels for each zoom level.  A size of zero causes no symbol to be drawn. (Maximum size = 40)",
         6, 202, 340, 18},
        {137, wres::CheckBox,
         "If this box is checked, all classes will be set to use the currently selected facing style when 'OK' is "
         "clicked.",
         6, 220, 340, 18, wres::TabStop},
        {138, wres::CommandButton, "OK", 6, 242, 82, 16, wres::TabStop | wres::Default,
         {}, "Save this set and return."},
        {146, wres::CommandButton, "Add As New", 92, 242, 82, 16, wres::TabStop, {},
         "Save this set information, and add/edit another."},
        {147, wres::CommandButton, "Restore Defaults", 178, 242, 82, 16, wres::TabStop, {},
         "Return set values to the defaults."},
        {139, wres::CommandButton, "Exit", 264, 242, 82, 16, wres::TabStop, {}, "Do not save this set, and return."},
    }};

}  // namespace

// The window comes from the one layout, which has no sizing frame, so unlike the flip editor this
// form does not read the resize preference; the result is whatever run_from returns.
bool __facing_options_form_Base::create_form(WWindow* owner) { return run_from(ID_facing_options_form, owner); }

void __facing_options_form_Base::set_properties() {
  // label_4 is the "Style Name:" caption (101), raised from the dialog's 8-point bold default to
  // 10-point bold.
  label_4->set_font("10.MS Sans Serif.Bold");
  // The name box uses a plain 10-point font to match the caption beside it.
  set_name->set_font("10.MS Sans Serif");
  // Caps the name the user can type in the box at 25 characters.
  set_name->set_text_limit(25);
  // The range of 0 to 40 is the one the help text under the size group states: zero draws no
  // symbol and 40 is the largest size.
  for (WUpDown* u : {updown_1, updown_2, updown_3}) u->set_range(0, 40);
  // Each spinner is paired with the text box just before it in the same zoom group: 125 with 124,
  // 127 with 126, 129 with 128.
  updown_1->set_buddy(z1_text);
  updown_2->set_buddy(z2_text);
  updown_3->set_buddy(z3_text);
  // cb_4 is Exit (139), the button that closes without storing, so the form's cancel action
  // matches it.
  set_cancel_button(cb_4);
}
