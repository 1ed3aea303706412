/*
 * Holds the progress window's layout, a progress bar over a centred red label, and gives both
 * their fonts and colours.
 */
#include "ui/prog_bar_base.h"

namespace {

const wres::Dialog ID_prog_bar{
    "ID_prog_bar", "Progress of Current Operation", "12.Times New Roman.Bold", 0, 0, 158, 43,
    wres::Caption | wres::SysMenu | wres::SizingFrame,
    {
        {101, wres::ProgressBar, "", 5, 5, 145, 10, 0},
        {102, wres::Label, "Converting VXO version 1 symbol files, please wait...", 5, 20, 146, 10, wres::Center},
    }};

}  // namespace

bool __prog_bar_Base::create_form(WWindow* owner) { return open_from(ID_prog_bar, owner); }

void __prog_bar_Base::set_properties() {
  bar->set_font("10.MS Sans Serif.Bold");
  // The bar starts at 50 of a 0 to 160 range, one step per tick, showing its percent.
  bar->set_range(0, 160);
  bar->set_position(50);
  bar->set_step(1);
  bar->set_back_color(WColor(255, 255, 255));
  bar->set_bar_color(WColor(0, 0, 128));
  bar->set_show_percent(true);
  label_1->set_font("8.MS Sans Serif.Bold");
  label_1->set_fore_color(WColor(255, 0, 0));
}
