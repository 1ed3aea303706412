#include "extras/info_page_form_base.h"

namespace {

// The view layout's three small buttons are placed by the window itself; the table gives
// the edit layout, whose frame and its controls take the window's top.
const wres::Dialog ID_info_page{
    "ID_info_page", "(Not Named)", "8.MS Sans Serif.Bold", 0, 0, 281, 246,
    wres::Caption | wres::SysMenu | wres::SizingFrame | wres::MinimizeBox,
    {
        {114, wres::Frame, "", 2, 2, 277, 48, wres::Etched, {0, 0, 100, 0}},
        {101, wres::TextBox, "", 6, 8, 120, 12, wres::TabStop | wres::Border | wres::AutoHScroll},
        {109, wres::OptionButton, "Text", 132, 9, 36, 10, wres::TabStop | wres::Group},
        {110, wres::OptionButton, "Picture", 170, 9, 44, 10, wres::TabStop},
        {104, wres::CommandButton, "Load A Picture", 6, 27, 60, 15, wres::TabStop},
        {105, wres::CommandButton, "Delete Page", 70, 27, 58, 15, wres::TabStop},
        {102, wres::CommandButton, "OK", 132, 27, 36, 15, wres::TabStop | wres::Default},
        {103, wres::CommandButton, "Cancel", 172, 27, 42, 15, wres::TabStop},
        {106, wres::CommandButton, "Edit More", 6, 1, 52, 14, wres::TabStop},
        {107, wres::CommandButton, "OK", 66, 1, 52, 14, wres::TabStop},
        {108, wres::CommandButton, "Cancel", 126, 1, 52, 14, wres::TabStop},
        {111, wres::TextBox, "", 0, 58, 275, 186, wres::TabStop | wres::Border | wres::MultiLine, {0, 0, 100, 100}},
        {112, wres::PictureBox, "", 0, 58, 275, 186, wres::Border | wres::Hidden, {0, 0, 100, 100}},
        {116, wres::PictureBox, "", 0, 58, 275, 186, wres::Border | wres::Hidden, {0, 0, 100, 100}},
    }};

// The page's own colours: a pale page and dark blue name on the tool-tip background.
constexpr WColor page_paper{250, 250, 230};
constexpr WColor name_ink{0, 0, 128};

}  // namespace

bool __info_page_Base::open_info_page(WWindow* owner) { return open_from(ID_info_page, owner); }

void __info_page_Base::set_properties() {
  pagename->set_max_length(30);
  pagename->set_back_color(tool_tip_background);
  pagename->set_fore_color(name_ink);
  for (WCommandButton* button : {ok, cancel, del_page}) button->set_font("10.MS Sans Serif.Bold");
  textbox->set_font("10.Times New Roman");
  textbox->set_back_color(page_paper);
  textbox->set_max_length(1000);
  set_cancel_button(cancel);
}
