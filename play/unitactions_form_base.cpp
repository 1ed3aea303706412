/*
 * Describes the piece-actions form as resource data and builds it. One list of controls, each with
 * its id, kind, text, position, size, style and, for some, a resize rule and tool tip, feeds two
 * dialog layouts that differ only in their frame styles. create_form picks the resizable or the
 * fixed layout from the resizable_forms preference, and set_properties then sets the label fonts
 * and loads the right-click menu. The control ids here are the ones the base class binds its
 * control pointers to.
 */
#include "play/unitactions_form_base.h"

#include "data/preferences.h"

namespace {

// The bottom row of buttons and the check box keep their distance to the bottom edge; the
// grid and its outline grow with the form; the rest stays where it is.
constexpr wres::ResizeRule to_bottom{0, 100, 0, 0};
constexpr wres::ResizeRule grows{0, 0, 100, 100};

// Built as a function so that each dialog below builds its own list from it. Controls given no
// resize rule keep their place and size when the form is resized.
std::vector<wres::Control> controls() {
  return {
      {114, wres::Frame, "", 4, 3, 330, 34, wres::Etched},
      {102, wres::Label, "To select pieces: Click on piece row or All ", 8, 6, 320, 14, 0},
      {103, wres::Label, "Double click to edit a piece's information field.", 8, 22, 320, 12, 0},
      {117, wres::PictureButton, "#160", 340, 3, 42, 34, wres::TabStop, {}, "Sort the pieces at this location."},
      {109, wres::PictureButton, "#134", 388, 3, 44, 34, wres::TabStop | wres::Default, {}, "Return to main screen."},
      {116, wres::Frame, "", 5, 41, 427, 118, wres::Border, grows},
      {111, wres::Grid, "", 6, 42, 425, 116, wres::TabStop, grows},
      {104, wres::PictureButton, "#128", 6, 163, 40, 28, wres::TabStop, to_bottom,
       "Flip piece(s).  [Only if flip sides are defined]"},
      {105, wres::PictureButton, "#124", 50, 163, 40, 28, wres::TabStop, to_bottom, "Move piece(s)."},
      {106, wres::PictureButton, "#125", 94, 163, 40, 28, wres::TabStop, to_bottom, "Attack with piece(s)."},
      {107, wres::PictureButton, "#126", 138, 163, 40, 28, wres::TabStop, to_bottom, "Defend with piece(s)."},
      {108, wres::PictureButton, "#123", 182, 163, 40, 28, wres::TabStop, to_bottom, "Add new piece(s)."},
      {110, wres::PictureButton, "#127", 226, 163, 40, 28, wres::TabStop, to_bottom, "Remove piece(s)."},
      {113, wres::PictureButton, "#133", 270, 163, 40, 28, wres::TabStop, to_bottom, "Mark every piece."},
      {112, wres::CheckBox,
       "Automatically Close Window After Add, Remove, or Flip Action (without clicking the OK button)", 6, 194,
       426, 10, wres::TabStop, to_bottom},
  };
}

// Resizable layout, with a sizing frame. The fixed one below drops that frame for a minimize box
// and keeps the same name, title, font, size and controls.
const wres::Dialog ID_unitactions{"ID_unitactions",
                                  "Select Pieces For Action",
                                  "8.MS Sans Serif",
                                  0,
                                  0,
                                  437,
                                  207,
                                  wres::Caption | wres::SysMenu | wres::ModalFrame | wres::SizingFrame |
                                      wres::MaximizeBox,
                                  controls()};
const wres::Dialog ID_unitactions_fixed{"ID_unitactions", "Select Pieces For Action", "8.MS Sans Serif", 0, 0, 437,
                                        207, wres::Caption | wres::SysMenu | wres::ModalFrame | wres::MinimizeBox |
                                                     wres::MaximizeBox,
                                        controls()};

// The command ids come from the base header, where the form's menu handlers look for them. The
// separator sets the stack command apart from the hidden-state ones.
const wres::Menu ID_unitactions_RMB{"ID_unitactions_RMB",
                                    {
                                        {piece_menu_not_hidden, "Not Hidden"},
                                        {piece_menu_info_hidden, "Unit Info Hidden"},
                                        {piece_menu_fully_hidden, "Piece Fully Hidden"},
                                        {piece_menu_for_all, "Change For All Pieces"},
                                        wres::Separator,
                                        {piece_menu_to_top, "Move to Top of Stack"},
                                    }};

}  // namespace

bool __unitactions_Base::create_form(WWindow* owner) {
  // The preference is read at each opening, so a change to it takes effect the next time the form
  // opens.
  return run_from(resizable_forms ? ID_unitactions : ID_unitactions_fixed, owner);
}

void __unitactions_Base::set_properties() {
  label_1->set_font("14.MS Sans Serif.Bold");
  label_2->set_font("12.MS Sans Serif.Bold");
  auto_close->set_font("8.MS Sans Serif.Bold");
  popup_menu = std::make_unique<WPopupMenu>();
  popup_menu->load(ID_unitactions_RMB);
}
