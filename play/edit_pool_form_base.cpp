/*
 * Builds the force pool editor's dialog template in two versions from one function: a resizable
 * window with sizing frame and maximise box, and a fixed modal one. The controls and resize rules
 * are the same in both. create_form picks the version by the resizable_forms preference.
 * set_properties then applies bold fonts, the icon, the 25-character limit on the name box and the
 * cancel button.
 */
#include "play/edit_pool_form_base.h"

#include "data/preferences.h"

namespace {

// Three columns share a change of the form's width: the pools, the pieces of the pool
// and the pieces selected for action. The lists take a change of the height; the button
// frames below them keep their distance to the bottom edge.
constexpr wres::ResizeRule left_grows{0, 0, 33, 100};
// Read as move across, move down, widen and heighten shares of the form's size change. Widening
// the form by 30 grows the left column about 10, moves the middle about 10 and grows it about 10,
// and moves the right about 20 and grows it about 10.
constexpr wres::ResizeRule left_wide{0, 0, 33, 0};
constexpr wres::ResizeRule middle_grows{33, 0, 33, 100};
constexpr wres::ResizeRule middle_wide{33, 0, 33, 0};
// The right column takes 34 so the three width shares add up to the whole change: 33 + 33 + 34.
constexpr wres::ResizeRule right_grows{66, 0, 34, 100};
constexpr wres::ResizeRule right_wide{66, 0, 34, 0};
constexpr wres::ResizeRule left_below{0, 100, 33, 0};
constexpr wres::ResizeRule middle_below{33, 100, 33, 0};
constexpr wres::ResizeRule right_below{66, 100, 34, 0};
// Buttons only move with their column and the bottom edge; their size never changes.
constexpr wres::ResizeRule left_button{0, 100, 0, 0};
constexpr wres::ResizeRule middle_button{33, 100, 0, 0};
constexpr wres::ResizeRule right_button{66, 100, 0, 0};

constexpr unsigned list_style = wres::TabStop | wres::Border;
// The piece and picked lists allow several selected rows; the pool list selects one.
constexpr unsigned picks_style = wres::TabStop | wres::Border | wres::MultiSelect;

wres::Dialog edit_pool_dialog(unsigned style) {
  // Label 131 covers the same rectangle as piece list 112 and starts hidden; it is the note shown
  // in place of that list for card hands and decks.
  return {
      "ID_edit_pool_form", "Create or Edit Force Pools", "8.MS Sans Serif", 0, 0, 472, 260, style,
      {
          {114, wres::GroupBox, "Enter Name / Select Pool", 4, 2, 152, 176, 0, left_grows},
          {115, wres::GroupBox, "Select Pieces For Action", 160, 2, 152, 176, 0, middle_grows},
          {116, wres::GroupBox, "List Selected for Action", 316, 2, 152, 176, 0, right_grows},
          {124, wres::Frame, "", 4, 182, 152, 50, wres::Etched, left_below},
          {125, wres::Frame, "", 160, 182, 152, 50, wres::Etched, middle_below},
          {126, wres::Frame, "", 316, 182, 152, 50, wres::Etched, right_below},
          {127, wres::Frame, "", 160, 236, 152, 21, wres::Etched, middle_below},
          {129, wres::Frame, "", 316, 236, 152, 21, wres::Etched, right_below},
          {118, wres::TextBox, "", 10, 13, 140, 12, wres::TabStop | wres::Border | wres::AutoHScroll, left_wide},
          {119, wres::Label, "(Double-Click to edit name)", 10, 27, 140, 9, wres::Center, left_wide},
          {111, wres::ListBox, "", 10, 37, 140, 137, list_style, left_grows},
          {128, wres::Label, "(Click to add to List Selected)", 166, 13, 140, 9, wres::Center, middle_wide},
          {112, wres::ListBox, "", 166, 24, 140, 150, picks_style, middle_grows},
          {131, wres::Label,
           "Cards can not be placed or modified from this form.  Instead,  select \"Cards\" from the main menu and "
           "either \"Decks\" or \"Hands\".",
           166, 24, 140, 150, wres::Border | wres::Hidden, middle_grows},
          {117, wres::Label, "(Click to de-select)", 322, 13, 140, 9, wres::Center, right_wide},
          {113, wres::ListBox, "", 322, 24, 140, 150, picks_style, right_grows},
          {120, wres::Label, "Pool Options", 10, 185, 140, 9, 0, left_below},
          {102, wres::CommandButton, "Make New Pool", 10, 196, 68, 14, wres::TabStop, left_button,
           "Add a new pool to this game."},
          {104, wres::CommandButton, "Delete Pool", 82, 196, 68, 14, wres::TabStop, left_button,
           "Delete the selected (highlighted) pool."},
          {130, wres::CommandButton, "Set Display Order", 10, 214, 140, 14, wres::TabStop, left_button},
          {122, wres::Label, "Select Options", 166, 185, 140, 9, 0, middle_below},
          {106, wres::CommandButton, "Select All", 166, 196, 68, 14, wres::TabStop, middle_button},
          {105, wres::CommandButton, "Random Pick", 238, 196, 68, 14, wres::TabStop, middle_button,
           "Selects a piece randomly from pool"},
          {108, wres::CommandButton, "Add New Pieces", 166, 214, 140, 14, wres::TabStop, middle_button,
           "Add new pieces to selected pool."},
          {121, wres::Label, "List Options", 322, 185, 140, 9, 0, right_below},
          {103, wres::CommandButton, "Clear List", 322, 196, 68, 14, wres::TabStop, right_button,
           "All pieces on list returned to pools."},
          {107, wres::CommandButton, "Transfer Pieces", 394, 196, 68, 14, wres::TabStop, right_button,
           "Transfer pieces on list to another pool."},
          {109, wres::CommandButton, "Delete Pieces", 322, 214, 68, 14, wres::TabStop, right_button,
           "Deletes all pieces on list from the game."},
          {110, wres::CommandButton, "Edit Piece Info", 394, 214, 68, 14, wres::TabStop, right_button,
           "Edit piece values and information."},
          {101, wres::CommandButton, "Place Now", 166, 239, 140, 14, wres::TabStop, middle_below,
           "Place listed pieces on the board."},
          {123, wres::CommandButton, "Done/Cancel", 322, 239, 140, 14, wres::TabStop, right_below,
           "Close form and return."},
      }};
}

// Both templates are built once, when the program starts, from the same control list.
const wres::Dialog ID_edit_pool_form =
    edit_pool_dialog(wres::Caption | wres::SysMenu | wres::SizingFrame | wres::MinimizeBox | wres::MaximizeBox);
const wres::Dialog ID_edit_pool_form_fixed =
    edit_pool_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame | wres::MinimizeBox);

}  // namespace

bool __edit_pool_form_Base::create_form(WWindow* owner) {
  // The preference is read on every opening, so a change applies the next time the editor opens.
  return run_from(resizable_forms ? ID_edit_pool_form : ID_edit_pool_form_fixed, owner);
}

void __edit_pool_form_Base::set_properties() {
  set_icon(100);
  for (WControl* c : std::initializer_list<WControl*>{groupb_1, groupb_2, groupb_3, label_3, label_4, label_5})
    c->set_font("8.MS Sans Serif.Bold");
  ok_button->set_font("8.MS Sans Serif.Bold");
  // Keeps typed pool names within the 25 characters a pool record's name field holds.
  pool_name->set_max_length(25);
  // The Done/Cancel button becomes the dialog's cancel button, so cancel_click handles it.
  set_cancel_button(cancel);
}
