/*
 * Holds the templates of the two windows, each control carrying the id its base class binds it by,
 * and opens them. The summary opens from a sizable or a fixed-frame template, chosen by
 * resizable_forms at the moment create_form runs; the pieces window always opens from its sizable
 * one. set_properties then gives some controls fonts other than the template's.
 */
#include "play/combat_summary_form_base.h"

#include "data/preferences.h"

namespace {

// Both summary templates share this one control list; only the window style passed in differs
// between them.
wres::Dialog summary_dialog(unsigned style) {
  return {"ID_combat_summary_form", "Combat Information", "12.MS Sans Serif.Bold", 0, 0, 136, 140, style,
          {
              {109, wres::Frame, "", 3, 20, 130, 114, wres::Etched},
              {106, wres::Frame, "", 5, 16, 126, 2, wres::Etched},
              {110, wres::Frame, "", 5, 44, 126, 70, wres::Etched},
              {103, wres::Label, "Combat Summary", 5, 3, 126, 12, wres::Center},
              {104, wres::Label, "", 6, 23, 124, 9, wres::Center},
              {105, wres::Label, "", 6, 33, 124, 9, wres::Center},
              {108, wres::Label, "Sums (of Unmodifed Values):", 8, 46, 120, 9},
              {101, wres::ListView, "", 8, 56, 120, 54, wres::TabStop | wres::Border},
              {102, wres::CommandButton, "OK", 8, 118, 54, 14, wres::TabStop | wres::Default},
              {107, wres::CommandButton, "Show Pieces", 74, 118, 54, 14, wres::TabStop},
          }};
}

const wres::Dialog ID_combat_summary_form =
    summary_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame | wres::SizingFrame);
const wres::Dialog ID_combat_summary_form_fixed = summary_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame);

// The lists and their boxes share the extra width; the attackers take the upper half of
// the extra height, the defenders the lower half; OK keeps to the bottom right corner.
constexpr wres::ResizeRule upper_half{0, 0, 100, 50};
constexpr wres::ResizeRule lower_half{0, 50, 100, 50};
constexpr wres::ResizeRule corner{100, 100, 0, 0};

// The ids here must match those bound in __show_combat_units_form_Base: 101 and 102 become a_list
// and d_list.
const wres::Dialog ID_show_combat_units_form{
    "ID_show_combat_units_form", "Combat Summary", "8.MS Sans Serif.Bold", 0, 0, 340, 250,
    wres::Caption | wres::SysMenu | wres::ModalFrame | wres::SizingFrame,
    {
        {104, wres::GroupBox, " Attacking Pieces ", 4, 3, 332, 106, 0, upper_half},
        {101, wres::ListView, "", 10, 16, 320, 87, wres::TabStop | wres::Border, upper_half},
        {105, wres::GroupBox, " Defending Pieces ", 4, 112, 332, 106, 0, lower_half},
        {102, wres::ListView, "", 10, 125, 320, 87, wres::TabStop | wres::Border, lower_half},
        {103, wres::CommandButton, "OK", 276, 226, 60, 18, wres::TabStop | wres::Default, corner},
    }};

}  // namespace

bool __combat_summary_form_Base::create_form(WWindow* owner) {
  // The preference is read on each call, so a change to it takes effect at the next opening.
  return run_from(resizable_forms ? ID_combat_summary_form : ID_combat_summary_form_fixed, owner);
}

void __combat_summary_form_Base::set_properties() {
  // These fonts replace the template's 12-point bold font for the list, the title and the two side
  // lines.
  list->set_font("10.Times New Roman");
  label_1->set_font("14.MS Sans Serif.Bold");
  a_text->set_font("10.MS Sans Serif.Bold");
  d_text->set_font("10.MS Sans Serif.Bold");
}

bool __show_combat_units_form_Base::create_form(WWindow* owner) { return run_from(ID_show_combat_units_form, owner); }

void __show_combat_units_form_Base::set_properties() {
  // Only the OK button and the two group boxes change; the lists keep the template's 8-point font.
  cb_1->set_font("12.MS Sans Serif.Bold");
  groupb_1->set_font("10.MS Sans Serif.Bold");
  groupb_2->set_font("10.MS Sans Serif.Bold");
}
