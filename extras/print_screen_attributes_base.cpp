/*
 * Describes the print appearance form as a dialog resource and sets up its controls at run time.
 * The resource holds twelve preset resolution buttons in three columns of four, an Other button
 * with its text box, a Reset button, two aspect text boxes each with an up-down, the scale slider
 * with a label of marks, the preview frames, the page total, and OK and Cancel. The base class
 * binds its members by these same IDs.
 */
#include "extras/print_screen_attributes_base.h"

namespace {

// Only 101 carries Group, so the presets and Other share one group up to the text box 114;
// select_resolution_button also unticks them by hand.
const wres::Dialog ID_print_screen_attributes{
    "ID_print_screen_attributes", "Print Appearance Options (not used when saving to a file)", "8.MS Sans Serif",
    0, 0, 336, 238, wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {130, wres::GroupBox, " Printer Resolution (dots per inch) ", 5, 4, 156, 96},
        {101, wres::OptionButton, "75", 14, 18, 40, 12, wres::TabStop | wres::Group},
        {102, wres::OptionButton, "100", 14, 32, 40, 12},
        {103, wres::OptionButton, "150", 14, 46, 40, 12},
        {104, wres::OptionButton, "200", 14, 60, 40, 12},
        {105, wres::OptionButton, "300", 62, 18, 40, 12},
        {106, wres::OptionButton, "400", 62, 32, 40, 12},
        {107, wres::OptionButton, "600", 62, 46, 40, 12},
        {108, wres::OptionButton, "800", 62, 60, 40, 12},
        {109, wres::OptionButton, "1000", 110, 18, 44, 12},
        {110, wres::OptionButton, "1200", 110, 32, 44, 12},
        {111, wres::OptionButton, "1600", 110, 46, 44, 12},
        {112, wres::OptionButton, "2000", 110, 60, 44, 12},
        {113, wres::OptionButton, "Other:", 14, 80, 36, 12},
        {114, wres::TextBox, "", 52, 79, 40, 13, wres::TabStop | wres::Border | wres::Group, {},
         "Enter A Resolution Not Shown"},
        {115, wres::CommandButton, "Reset", 106, 78, 48, 16, wres::TabStop},
        {128, wres::GroupBox, " Aspect Ratio Adjustment  ", 5, 104, 156, 108},
        {118, wres::Label, "Width  (X-Axis):", 14, 120, 62, 10},
        {120, wres::TextBox, "", 80, 118, 22, 13, wres::TabStop | wres::Border | wres::ReadOnly | wres::Group},
        {122, wres::UpDown, "", 102, 118, 10, 13},
        {119, wres::Label, "Height  (Y-Axis):", 14, 138, 62, 10},
        {121, wres::TextBox, "", 80, 136, 22, 13, wres::TabStop | wres::Border | wres::ReadOnly | wres::Group},
        {123, wres::UpDown, "", 102, 136, 10, 13},
        {124, wres::Label,
         "This adjustment is used to correct for hardware related distortions which compress or  elongate "
         "features (for example,  when a square prints out as a rectangle)",
         14, 154, 140, 54},
        {129, wres::GroupBox, " Scale Factor ", 166, 4, 165, 46},
        {125, wres::Slider, "", 172, 15, 153, 18, wres::TabStop | wres::Group},
        {126, wres::Label, "-15     -10      -5       1      x5      x10     x15", 172, 35, 153, 10},
        {132, wres::Frame, "", 166, 54, 165, 130, wres::Etched},
        {131, wres::Frame, "", 170, 58, 157, 122, wres::Sunken},
        {127, wres::Label, "Blue: screen/board area    White: print pages", 166, 190, 165, 10, wres::Center},
        {134, wres::Frame, "", 5, 216, 326, 1, wres::Etched},
        {133, wres::Label, "6 Total Pages", 8, 222, 90, 10},
        {117, wres::CommandButton, "OK", 196, 219, 60, 16, wres::TabStop | wres::Default | wres::Group},
        {116, wres::CommandButton, "Cancel", 266, 219, 60, 16, wres::TabStop},
    }};

}  // namespace

bool __print_screen_attributes_Base::create_form(WWindow* owner) { return run_from(ID_print_screen_attributes, owner); }

void __print_screen_attributes_Base::set_properties() {
  set_default_button(ok);
  set_cancel_button(cancel);
  // Five characters are enough for the highest resolution, 62499.
  other->set_max_length(5);
  // Two characters are enough for the aspects, which run from 1 to 50.
  xtext->set_max_length(2);
  ytext->set_max_length(2);
  // This range matches the clamp in aspect_delta.
  x_updown->set_range(1, 50);
  y_updown->set_range(1, 50);
  x_updown->set_buddy(xtext);
  y_updown->set_buddy(ytext);
  // The slider runs from 1 to 30 and print_scale_factor turns a position into a scale: 15 is 1, 20
  // is 6, 30 is 16, 10 is 1/6 and 1 is 1/15.
  scale->set_range(1, 30);
  scale->set_page_size(1);
  scale->set_tick_frequency(1);
  // The slider starts at 15, a scale of 1, and show_settings then moves it to
  // print_scale_position.
  scale->set_position(15);
  total_pages->set_font("8.MS Sans Serif.Bold");
}
