/*
 * Describes the piece totals form as a dialog table and opens it. One builder makes two tables
 * that differ only in frame style, sizable or fixed. create_form chooses between them by the
 * resizable_forms preference and hands the choice to run_from. set_properties then sets what the
 * table does not hold: a text limit, a font and the cancel button.
 */
#include "pieces/piece_totals_form_base.h"

#include "data/preferences.h"

namespace {

// The list grows with the form; the button keeps to its lower right corner.
constexpr wres::ResizeRule grows{0, 0, 100, 100};
constexpr wres::ResizeRule grows_wide{0, 0, 100, 0};
constexpr wres::ResizeRule keeps_corner{100, 100, 0, 0};

// Both tables below come from this one builder, so their controls, ids and resize rules can never
// drift apart; only the frame style differs.
wres::Dialog totals_dialog(unsigned style) {
  return {"ID_TotalOfUnitsOnMap", "Total Quantity of Pieces On Map By Class", "8.MS Sans Serif", 0, 0, 292, 236, style,
          {
              {101, wres::Label, "Show Pieces for Player:", 8, 10, 84, 10, 0},
              {102, wres::ComboBox, "", 94, 8, 150, 120, wres::TabStop | wres::DropList, {},
               "List the classes of one player only"},
              {103, wres::CheckBox, "Only show classes with at least one value assigned (i.e., not markers)", 8, 26,
               276, 10, wres::TabStop, grows_wide},
              {104, wres::CheckBox, "Only show pieces on the map/board.", 8, 39, 276, 10, wres::TabStop, grows_wide},
              {105, wres::ListBox, "", 8, 54, 276, 154, wres::TabStop | wres::Border, grows},
              {106, wres::CommandButton, "Close", 224, 214, 60, 16, wres::TabStop | wres::Default, keeps_corner},
          }};
}

const wres::Dialog ID_TotalOfUnitsOnMap = totals_dialog(wres::Caption | wres::SysMenu | wres::SizingFrame);
const wres::Dialog ID_TotalOfUnitsOnMap_fixed = totals_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame);

}  // namespace

bool __TotalOfUnitsOnMap_Base::create_form(WWindow* owner) {
  // The result of run_from is returned unchanged.
  return run_from(resizable_forms ? ID_TotalOfUnitsOnMap : ID_TotalOfUnitsOnMap_fixed, owner);
}

void __TotalOfUnitsOnMap_Base::set_properties() {
  // Caps the player box at 30 characters and gives the list the fixed-pitch Courier New font. The
  // Close button also serves as the form's cancel button.
  PlayerList->set_text_limit(30);
  lb_1->set_font("8.Courier New");
  set_cancel_button(OK);
}
