/*
 * Defines the picker's layout and runs it as a dialog in one of four variants: hand or deck
 * picture, with a sizable or fixed frame as the resizable_forms preference says. set_properties
 * then sets the window's colours and button fonts and makes Cancel the cancel button.
 */
#include "cards/generic_list_form_base.h"

#include "data/preferences.h"

namespace {

constexpr WColor navy{0, 0, 128};
constexpr WColor opening_back{76, 181, 232};

// The list grows with the form; the buttons keep to its bottom.
constexpr wres::ResizeRule grows{0, 0, 100, 100};
// Each rule gives, in percent, how far the control moves with the form's width and height change
// and then how much it grows. For example, bottom_middle moves the Random button by half the width
// change and by all of the height change.
constexpr wres::ResizeRule grows_wide{0, 0, 100, 0};
constexpr wres::ResizeRule keeps_bottom{0, 100, 100, 0};
constexpr wres::ResizeRule bottom_left{0, 100, 0, 0};
constexpr wres::ResizeRule bottom_middle{50, 100, 0, 0};
constexpr wres::ResizeRule bottom_right{100, 100, 0, 0};

// One layout for all four variants; only the frame style and the picture resource differ.
wres::Dialog picker_dialog(unsigned style, const char* picture) {
  return {"ID_generic_list_form", "Generic List Form", "8.MS Sans Serif.Bold", 0, 0, 200, 182, style,
          {
              {107, wres::Frame, "", 4, 150, 192, 28, wres::Etched, keeps_bottom},
              {105, wres::PictureBox, picture, 8, 6, 24, 24, 0},
              {106, wres::Label, "Double-click or highlight and click OK", 36, 10, 158, 18, wres::Center, grows_wide},
              {101, wres::ListBox, "", 8, 34, 184, 112, wres::TabStop | wres::Border, grows},
              {102, wres::CommandButton, "OK", 10, 155, 56, 18, wres::TabStop | wres::Default, bottom_left},
              {104, wres::CommandButton, "Random", 72, 155, 56, 18, wres::TabStop, bottom_middle},
              {103, wres::CommandButton, "Cancel", 134, 155, 56, 18, wres::TabStop, bottom_right},
          }};
}

// sizing adds the sizable frame that fixed lacks; both keep the minimize and maximize boxes.
constexpr unsigned sizing = wres::Caption | wres::SysMenu | wres::SizingFrame | wres::MinimizeBox | wres::MaximizeBox;
constexpr unsigned fixed = wres::Caption | wres::SysMenu | wres::MinimizeBox | wres::MaximizeBox;

// Built once at load, so each opening reuses one of the four.
const wres::Dialog ID_generic_list_form_hands = picker_dialog(sizing, "#144");
const wres::Dialog ID_generic_list_form_decks = picker_dialog(sizing, "#143");
const wres::Dialog ID_generic_list_form_hands_fixed = picker_dialog(fixed, "#144");
const wres::Dialog ID_generic_list_form_decks_fixed = picker_dialog(fixed, "#143");

}  // namespace

bool __generic_list_form_Base::create_form(WWindow* owner, bool hands) {
  // resizable_forms is read at each opening, so a changed preference applies to the next picker.
  if (resizable_forms) return run_from(hands ? ID_generic_list_form_hands : ID_generic_list_form_decks, owner);
  return run_from(hands ? ID_generic_list_form_hands_fixed : ID_generic_list_form_decks_fixed, owner);
}

void __generic_list_form_Base::set_properties() {
  set_back_color(opening_back);
  lb->set_fore_color(navy);
  label_1->set_fore_color(navy);
  for (WCommandButton* b : {ok, cancel, random_button}) b->set_font("12.MS Sans Serif.Bold");
  set_cancel_button(cancel);
}
